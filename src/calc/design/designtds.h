// Design temperature differences of components, from the design conditions
// and the method-table cache the caller hands in, and the item's inputs (as
// the caller holds them, or as stored in the job database it hands in).
#pragma once

#include "data/database.h"

#include <QString>

namespace corvane {

class Database;
struct DesignConditions;
class MethodTableCache;

// Yearly range (summer outdoor - winter outdoor) rounded to the nearest
// multiple of 5, halves upward: the key of the October adjustments.
int YearlyRangeKey(double summerOutdoor, double winterOutdoor);
// The October adjustment in `column` of AEDTempGrainsOct ("OTA" degrees F,
// "OGA" grains) for the yearly-range key of the design conditions; 0 when
// the table has no row for that key.
double OctoberAdjustment(const DesignConditions &dc, MethodTableCache &tables, const QString &column);
// Summer outdoor design temperature plus the October adjustment of its
// yearly-range key.
double OctoberOutdoorTemperature(const DesignConditions &dc, MethodTableCache &tables);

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
// The inputs with an item's partition differences (partwtd, partstd) filled
// in; the rest is left to the caller.
ItemTDInputs PartitionTDInputs(const Value &partwtd, const Value &partstd);

// "Error calculating HTD!" through the prompt when a winter indoor
// temperature lies below the outdoor one. While a Once lives (a whole-job
// recalculation) it is shown at most once; outside, at every fault. The
// component service keeps the one its calculations share; a caller outside
// it shows the message at every fault with one of its own.
class HtdMessage {
public:
    void show();

    class Once {
    public:
        explicit Once(HtdMessage &message);
        ~Once();
        Once(const Once &) = delete;
        Once &operator=(const Once &) = delete;

    private:
        HtdMessage &m_message;
    };

private:
    int m_scopes = 0;
    bool m_shownInScope = false;
};

// The rules of GetHeatingTD and GetCoolingTD over given inputs (the HTD
// message included).
double HeatingTD(const DesignConditions &dc, const ItemTDInputs &item, HtdMessage &message);
double CoolingTD(const DesignConditions &dc, MethodTableCache &tables, const ItemTDInputs &item);

// The inputs of an item as stored in the job database's working copy, its
// system's load month with withLoadMonth. Error 3021 "No current record."
// when the item has no row.
ItemTDInputs StoredTDInputs(Database &jobDb, const QString &nodeKey, bool withLoadMonth);

// Heating temperature difference of a component (0 when its room is not
// heated). A winter indoor temperature below the outdoor one shows
// "Error calculating HTD!" and gives 0.
double GetHeatingTD(Database &jobDb, const DesignConditions &dc, const QString &nodeKey, HtdMessage &message);
// Peak cooling temperature difference (0 when its room is not cooled).
double GetCoolingTD(Database &jobDb, const DesignConditions &dc, MethodTableCache &tables, const QString &nodeKey);
// Cooling temperature difference at an hour from 8 to 20 (October when
// october is non-zero), with the hourly adjustment of the daily range.
double GetHourlyCoolingTD(const DesignConditions &dc, MethodTableCache &tables, int october, int hour);
// Daily range class of the job's weather city (JobWeatherCity), case as
// stored; "" without a city.
QString JobDailyRange(Database &jobDb, Database &weather);
// Construction-table column temperature (0, 10 ... 35) of a whole-number
// cooling temperature difference for a daily range class.
double TableCTD(const QString &dailyRange, int coolingTD);
// Name of the construction-table HTM column the component calculation reads:
// the column temperature followed by the daily range class as JobDailyRange
// returns it (25 and "M" name "25M"; column names match in any case).
QString HtmColumnName(double columnTemperature, const QString &dailyRange);

} // namespace corvane
