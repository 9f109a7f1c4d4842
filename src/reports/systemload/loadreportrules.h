// The small sums and roundings of the system load reports, each on its own:
// floor-area sums, the electric kW and baseboard figures, nominal tons, the
// internal-gain alert, the zone sums, the pie-chart shares, the equipment
// verdicts and the computed cells of the expanded Manual S worksheet.
//
// Everything here is arithmetic on values the calculation stored; the report
// builders call these instead of computing on their own.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane::reports {

// --- Areas and totals -----------------------------------------------------

// Adds one room's area (square feet) to a floor-area sum, the new sum taken
// to the nearest whole square foot (a half to the even one), as the report
// keeps it after every room. Error 6 beyond the 32-bit range.
std::int32_t AddRoomArea(std::int32_t sum, double area);
// "400 Sq.Ft."
QString AreaText(std::int32_t squareFeet);

// Electric heat in kW for a heat loss (Btuh): heat / 3413, rounded up unless
// the fraction is below 0.01 kW. 3447 gives 1, 3448 gives 2.
double ElectricKw(double heatBtuh);
// Linear feet of hydronic baseboard: heat / btuPerFoot rounded up as above;
// nothing when btuPerFoot is 100 or less (the figure is then hidden).
std::optional<double> BaseboardFeet(double heatBtuh, int btuPerFoot);
// Nominal tons: btuh / btuhPerTon to 2 decimals, a half to the even digit.
// Total cooling uses 12000 Btuh per ton; sensible cooling the user's
// figure. Nothing when btuhPerTon is 0 or less.
inline constexpr double kBtuhPerTon = 12000;
std::optional<double> NominalTons(double btuh, double btuhPerTon);

// The internal-gain alert: the rooms' internal sensible gain is strictly
// below the user's minimum.
bool InternalGainBelowMinimum(double internalSensible, double minimumBtuh);
// Its message for the system's tree text.
QString InternalGainAlertText(double minimumBtuh, const QString &systemText);

// --- Zone sums --------------------------------------------------------------

// The ventilation, duct and system sensible loads shared out to the rooms of
// a zone, indexes 1..7: ventheat, ventcoolsens, ventcoollat, ductheat,
// ductcoolsens, ductcoollat, SysCoolSens. Index 0 is unused.
using ZoneSums = std::array<double, 8>;
// Adds a room's value to a zone sum, the new sum taken to the nearest whole
// Btuh with a half to the even one. Sums are not limited to 16 bits: a zone
// of more than 32767 Btuh is common. Error 6 for a result that is not finite.
double AddZoneLoad(double sum, double value);

// --- Load percentage charts -------------------------------------------------

// The share of one slice in whole percent, as its label prints: "23%".
// value / total x 100 rounded half up; "0%" for a pie whose values add up
// to 0.
QString PieLabel(double value, double total);

// --- Equipment capacity section ---------------------------------------------

enum class Verdict { Sufficient, NotSufficient };
inline constexpr quint32 kSufficientColor = 0x00C000;    // RGB 0, 192, 0
inline constexpr quint32 kNotSufficientColor = 0xFF0000; // RGB 255, 0, 0
QString VerdictText(Verdict verdict);
quint32 VerdictColor(Verdict verdict);

// A cooling row: sufficient when the capacity reaches the load.
Verdict CoolingVerdict(double capacity, double load);
// The heating capacity printed: the heat pump's output when it is larger than
// the furnace's, else the furnace's (the two are never added).
bool HeatPumpCarriesHeating(double furnaceOutput, double heatPumpOutput);
// Heating: not sufficient only when the loss exceeds both the capacity and
// the heat pump's output.
Verdict HeatingVerdict(double loss, double capacity, double heatPumpOutput);
// "13  -  11.2": SEER and EER as stored, joined by two blanks, a hyphen and
// two blanks.
QString SeerLine(const QString &seer, const QString &eer);

// --- Expanded Manual S worksheet --------------------------------------------

// Latent capacity of a performance row rounded up (table A and the design
// airflow row): total - sensible by the report's round-up rule.
double LatentRoundedUp(double total, double sensible);
// Latent capacity of a performance row of table B: total - sensible to the
// nearest whole Btuh, a half to the even one.
double LatentToNearest(double total, double sensible);
// Sensible heat ratio sensible / total rounded up to 2 decimals; nothing when
// the total is 0 (the cell stays empty).
std::optional<double> SensibleHeatRatio(double sensible, double total);

} // namespace corvane::reports
