#pragma once
// The equipment altitude correction tables ACRHtg (heating) and ACRClg
// (cooling) of the user's weather database: one factor per 1000-foot bucket,
// in `Sorder` order. Only the factors are ever written.

#include "data/database.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace corvane::setup {

enum class AltitudeTable { Heating, Cooling };

// "ACRHtg" or "ACRClg".
QString AltitudeTableName(AltitudeTable table);

// (Feet, ACF) of every row in Sorder order, a column without value as "".
std::vector<std::pair<QString, QString>> ReadAltitudeTable(Database &weatherCust, AltitudeTable table);

// Writes factors[i] into the ACF of the (i+1)-th row in Sorder order, each row
// on its own; rows beyond the list keep their factor.
void SaveAltitudeFactors(Database &weatherCust, AltitudeTable table, const QStringList &factors);

} // namespace corvane::setup
