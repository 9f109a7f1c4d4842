#include "designtds.h"

#include "designconditions.h"
#include "designquantities.h"
#include "methodtablecache.h"
#include "weathercities.h"

#include "data/appstate.h"
#include "data/database.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "job/nodekey.h"
#include "job/nodelookups.h"

namespace corvane {

namespace {

constexpr double kNotSet = -999;

int g_htdScopes = 0;
bool g_htdShownInScope = false;

void showHtdError()
{
    if (g_htdScopes > 0) {
        if (g_htdShownInScope)
            return;
        g_htdShownInScope = true;
    }
    prompt().message(QStringLiteral("Error calculating HTD!"), PromptIcon::Exclamation);
}

// partwtd and partstd of the node's row; both set makes it a partition.
struct PartitionTDs {
    bool partition = false;
    double winter = 0;
    double summer = 0;
};

PartitionTDs partitionTDs(const QString &nodeKey)
{
    Recordset rs = appState().dbLoadData.openRecordset(
        "SELECT partwtd, partstd FROM nodes WHERE job = ? AND Node = ?",
        {kWorkingJob, Value(static_cast<int>(NodeIdOf(nodeKey)))});
    const Value w = rs.field("partwtd"); // no row: "No current record."
    const Value s = rs.field("partstd");
    PartitionTDs p;
    p.partition = !w.isNull() && !s.isNull() && w.number() != kNotSet && s.number() != kNotSet;
    p.winter = w.number();
    p.summer = s.number();
    return p;
}

QString roomType(const QString &nodeKey)
{
    const int room = GetRoomNode(nodeKey);
    return appState()
        .dbLoadData.scalar("SELECT Type FROM nodes WHERE job = ? AND Node = ?", {kWorkingJob, Value(room)})
        .text();
}

enum class Season { Heating, Cooling };

// A design temperature difference after the item's own overrides: a partition
// takes its stored difference, and a room that the season does not condition
// (unconditioned, or conditioned for the other season only) takes 0.
double withRoomOverrides(const QString &nodeKey, double td, Season season)
{
    const PartitionTDs p = partitionTDs(nodeKey);
    if (p.partition)
        td = season == Season::Heating ? p.winter : p.summer;
    const QString type = roomType(nodeKey);
    const char *otherSeasonOnly = season == Season::Heating ? "Cooled, not Heated Area" : "Heated, not Cooled Area";
    if (type == "Unconditioned Area" || type == otherSeasonOnly)
        td = 0;
    return td;
}

} // namespace

HtdMessageScope::HtdMessageScope()
{
    if (g_htdScopes++ == 0)
        g_htdShownInScope = false;
}

HtdMessageScope::~HtdMessageScope()
{
    --g_htdScopes;
}

int YearlyRangeKey(double summerOutdoor, double winterOutdoor)
{
    return static_cast<int>(RoundHalfUp((summerOutdoor - winterOutdoor) / 5.0, 0)) * 5;
}

double OctoberAdjustment(const QString &column)
{
    const DesignConditions &dc = designConditions();
    MethodTableCache &cache = methodTables();
    const auto row = cache.octoberRow(YearlyRangeKey(dc.summerOutdoor, dc.winterOutdoor));
    return row ? cache.vsTDGAOct.number(*row, column) : 0.0;
}

double OctoberOutdoorTemperature()
{
    return designConditions().summerOutdoor + OctoberAdjustment(QStringLiteral("OTA"));
}

double GetHeatingTD(const QString &nodeKey)
{
    const DesignConditions &dc = designConditions();
    const double td = dc.winterIndoor - dc.winterOutdoor;
    if (td < 0) {
        showHtdError();
        return 0;
    }
    return withRoomOverrides(nodeKey, td, Season::Heating);
}

double GetCoolingTD(const QString &nodeKey)
{
    const DesignConditions &dc = designConditions();
    const double outdoor = GetLoadMonth(nodeKey) == 1 ? OctoberOutdoorTemperature() : dc.summerOutdoor;
    const double td = outdoor - dc.summerIndoor;
    return withRoomOverrides(nodeKey, td < 0 ? 0 : td, Season::Cooling);
}

double GetHourlyCoolingTD(int october, int hour)
{
    const DesignConditions &dc = designConditions();
    const double outdoor = october != 0 ? OctoberOutdoorTemperature() : dc.summerOutdoor;
    const double td = outdoor - dc.summerIndoor;
    if (td < 0)
        return 0;
    const QString range = dc.dailyRange.toUpper();
    QString column;
    if (range == "L")
        column = "Low";
    else if (range == "M")
        column = "medium";
    else if (range == "H")
        column = "High";
    else
        return 0;
    MethodTableCache &cache = methodTables();
    const auto row = cache.hourRow(hour);
    if (!row)
        return td;
    return td + cache.vsHTAdr.number(*row, column);
}

QString GetDailyRange()
{
    const auto city = JobWeatherCity();
    return city ? city->Range : QString();
}

double TableCTD(const QString &dailyRange, int td)
{
    const QString range = dailyRange.toLower();
    if (range == "l")
        return td <= 11 ? 10 : td <= 16 ? 15 : 20;
    if (range == "m")
        return td <= 11 ? 10 : td <= 16 ? 15 : td <= 21 ? 20 : 25;
    if (range == "h")
        return td <= 16 ? 15 : td <= 21 ? 20 : td <= 26 ? 25 : td <= 31 ? 30 : 35;
    return 0;
}

double GetTableCTD(int coolingTD)
{
    return TableCTD(GetDailyRange(), coolingTD);
}

QString HtmColumnName(double columnTemperature, const QString &dailyRange)
{
    return NumberText(columnTemperature) + dailyRange;
}

} // namespace corvane
