// Infiltration of a system by the square-foot (air change) method, the
// blower-door test or component leakage, corrected for unbalanced
// ventilation, over the air-load record.
//
// The air changes per hour of the square-foot method are Manual J 8th
// edition Table 5A (single-family detached) and Table 5B (multifamily),
// by construction tightness, floor area and exposures; the blower-door
// method's shielding and height factors are those of Tables 5D and 5E; the
// component-leakage rates are Table 5C (componentleakage.h).
#pragma once

#include "airloadrecord.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace corvane {

class Database;

// The square-foot airflows. fireplaceCFM (the table's CFM of one fireplace)
// becomes the fireplace allowance: 0 for no fireplaces, the table value for
// one (or a negative count), +7 for two, +10 for three or more; Error 6 when
// that passes 32767. heatingCFM = heated volume x heating ACH / 60 plus the
// allowance; coolingCFM = cooling ACH x cooled volume / 60.
void CalcInf(double heatedVolume, double cooledVolume, double heatingACH, double coolingACH, std::int16_t fireplaces,
             std::int16_t &fireplaceCFM, double &heatingCFM, double &coolingCFM);

// The airflow corrected for unbalanced mechanical ventilation, d = exhaust -
// ventilation: sqrt(x^2 + d^2) for more exhaust, sqrt(x^2 - d^2) (0 when that
// is not positive) for more ventilation.
double UnbalancedVentilation(double airflow, double exhaust, double ventilation);

// Recomputes the infiltration of the record by its method from the method
// tables (mj8) and the job's design quantities, then the required
// ventilation (FreshAirCFM and CodeCFM). A method table without the row it
// needs (air density for the job's elevation, the stack or wind coefficient)
// is reported and gives 0 loads. Any other failure is reported through
// ReportError ("CalcCurInf"), also in debug mode: in the infiltration it
// leaves 0 loads, in the required ventilation the loads just computed. The
// editor calls it only when no tree-wide operation runs.
struct AirDesign;
struct AirDesignSources;
void CalcCurInf(AirLoadRecord &record, const AirDesignSources &sources);
// The same with the design quantities already read.
void CalcCurInf(AirLoadRecord &record, Database &mj8, const AirDesign &design);

// The exposure classes of the square-foot air-change table (HtgACH),
// distinct and in order.
QStringList ExposureClasses(Database &mj8);

// A shielding class of the wind-coefficient table (ShieldingCw) with its
// description.
struct ShieldingChoice {
    QString shieldingClass;
    QString description;
};

// The choices the infiltration inputs offer from the method tables: the
// exposure classes and the distinct shielding classes with their
// descriptions, in class order. A list whose table the method tables lack
// is empty.
struct InfiltrationChoices {
    QStringList exposures;
    QList<ShieldingChoice> shielding;
};
InfiltrationChoices ReadInfiltrationChoices(Database &mj8);

// The description of a shielding class; none when the method tables lack
// the shielding table or it holds no such class.
std::optional<QString> ShieldingDescription(Database &mj8, const QString &shieldingClass);

} // namespace corvane
