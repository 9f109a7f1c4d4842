// Design temperature differences of components, read from the live design
// conditions, the working copy and the method-table cache at every call.
#pragma once

#include <QString>

namespace corvane {

// Yearly range (summer outdoor - winter outdoor) rounded to the nearest
// multiple of 5, halves upward: the key of the October adjustments.
int YearlyRangeKey(double summerOutdoor, double winterOutdoor);
// The October adjustment in `column` of AEDTempGrainsOct ("OTA" degrees F,
// "OGA" grains) for the yearly-range key of the live design conditions; 0 when
// the table has no row for that key.
double OctoberAdjustment(const QString &column);
// Summer outdoor design temperature plus the October adjustment of its
// yearly-range key.
double OctoberOutdoorTemperature();

// What an item's temperature differences depend on besides the design
// conditions: its own partition differences, the adjacent-space type of its
// room and the load month of its system. Calculations that hold the job's
// rows in memory fill it from them; GetHeatingTD / GetCoolingTD read them.
struct ItemTDInputs {
    bool partition = false;     // partwtd and partstd both set and both other than -999
    double partitionWinter = 0; // partwtd
    double partitionSummer = 0; // partstd
    QString roomType;           // Type of the item's room ("Conditioned Area", ...)
    bool october = false;       // the item's system takes its loads for October
};
// The rules of GetHeatingTD and GetCoolingTD over given inputs (the HTD
// message included).
double HeatingTD(const ItemTDInputs &item);
double CoolingTD(const ItemTDInputs &item);

// Heating temperature difference of a component (0 when its room is not
// heated). A winter indoor temperature below the outdoor one shows
// "Error calculating HTD!" and gives 0.
double GetHeatingTD(const QString &nodeKey);
// Peak cooling temperature difference (0 when its room is not cooled).
double GetCoolingTD(const QString &nodeKey);
// Cooling temperature difference at an hour from 8 to 20 (October when
// october is non-zero), with the hourly adjustment of the daily range.
double GetHourlyCoolingTD(int october, int hour);
// Daily range class of the job's weather city, case as stored; "" without a city.
QString GetDailyRange();
// Construction-table column temperature (0, 10 ... 35) of a whole-number
// cooling temperature difference for a daily range class.
double TableCTD(const QString &dailyRange, int coolingTD);
double GetTableCTD(int coolingTD);
// Name of the construction-table HTM column the component calculation reads:
// the column temperature followed by the daily range class as GetDailyRange
// returns it (25 and "M" name "25M"; column names match in any case).
QString HtmColumnName(double columnTemperature, const QString &dailyRange);

// While one of these lives (a whole-job recalculation), "Error calculating
// HTD!" is shown at most once; outside, every call that meets the fault shows it.
class HtdMessageScope {
public:
    HtdMessageScope();
    ~HtdMessageScope();
    HtdMessageScope(const HtdMessageScope &) = delete;
    HtdMessageScope &operator=(const HtdMessageScope &) = delete;
};

} // namespace corvane
