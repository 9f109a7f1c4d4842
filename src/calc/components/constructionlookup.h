// The construction lookup (GetDBData): turns an item's chosen construction
// into the heat-transfer values its load step needs and stores them in the
// item's row. This file holds what every kind shares: the design quantities
// prepared first, the dispatch on the tag and the name of the cooling column;
// the opaque kinds are in opaquemultipliers.cpp, windows and skylights in the
// glass steps.
//
// Units: temperature differences in degrees F, rounded to whole degrees with
// halves to even and held as 16-bit numbers; U-values in Btuh per sq ft and
// degree F (F-values per ft of slab edge).
//
// Every step runs under the continue-on-failure rule (steprunner.h): the
// lookup never throws and shows no box of its own; a skipped step is logged.
#pragma once

#include "calc/components/componentcontext.h"
#include "calc/components/steprunner.h"
#include "job/jobservices.h"

#include "data/database.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::components {

// The design quantities of one lookup, computed before the item's kind is
// known. Each stays 0 (or empty) when its step fails.
struct LookupQuantities {
    QString dailyRange; // L, M or H as the city table stores it; "" without a city
    int ctd = 0;        // cooling temperature difference (partition: partstd as stored)
    int tableCtd = 0;   // construction-table column temperature of ctd and the daily range
    int htd = 0;        // heating temperature difference
    // The cooling column of the construction tables: "25M" for table CTD 25
    // and range M; "0" when the range is none of L, M, H.
    QString coolingColumn() const;
};

ConstructionFactors GetDBData(ComponentContext &ctx, const QString &nodeKey);
// The same for a bare node id.
ConstructionFactors GetDBData(ComponentContext &ctx, int id);

// A pick that names no construction yet: an empty key, the key "0" (the
// drill-down's cleared choice) or the favourites list's heading "IDText".
bool NoConstructionChosen(const QString &key);

// The row of a construction table ("walls", "ceilings", "doors", "floors")
// with the chosen key as its ID, for the editors' description of the pick;
// nullopt when nothing is chosen, the tables are not open or the table holds
// no such row.
std::optional<Recordset> ConstructionTableRow(Database &tables, const QString &table, const QString &key);

// The entries (`Item`) of a reference list table in order, such as the
// skylight curb and shaft values; empty when the tables are closed or have
// no such table.
QStringList ReferenceListItems(Database &tables, const QString &table);

} // namespace corvane::components
