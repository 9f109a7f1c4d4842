#include "designtds.h"

#include "designconditions.h"
#include "designtemperatures.h"
#include "designquantities.h"
#include "partitionscenarios.h"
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

constexpr const char *kOtherSeasonOnly[] = {"Cooled, not Heated Area", "Heated, not Cooled Area"};

// A design temperature difference after the item's own overrides: a partition
// takes its stored difference, and a room that the season does not condition
// (unconditioned, or conditioned for the other season only) takes 0.
enum class Season { Heating = 0, Cooling = 1 };

double withRoomOverrides(const ItemTDInputs &item, double td, Season season)
{
    if (item.partition)
        td = season == Season::Heating ? item.partitionWinter : item.partitionSummer;
    if (item.roomType == QLatin1String("Unconditioned Area")
        || item.roomType == QLatin1String(kOtherSeasonOnly[static_cast<int>(season)]))
        td = 0;
    return td;
}

// The inputs of an item as stored in the working copy.
ItemTDInputs storedInputs(const QString &nodeKey, bool withLoadMonth)
{
    ItemTDInputs item;
    Recordset rs = appState().dbLoadData.openRecordset("SELECT partwtd, partstd FROM nodes WHERE job = ? AND Node = ?",
                                                       {kWorkingJob, Value(static_cast<int>(NodeIdOf(nodeKey)))});
    const Value w = rs.field("partwtd"); // no row: "No current record."
    const Value s = rs.field("partstd");
    item.partition = IsPartitionPair(s, w);
    item.partitionWinter = w.number();
    item.partitionSummer = s.number();
    const int room = GetRoomNode(nodeKey);
    item.roomType = appState()
                        .dbLoadData
                        .scalar("SELECT Type FROM nodes WHERE job = ? AND Node = ?", {kWorkingJob, Value(room)})
                        .text();
    if (withLoadMonth)
        item.october = GetLoadMonth(nodeKey) != 0;
    return item;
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

double HeatingTD(const ItemTDInputs &item)
{
    const DesignConditions &dc = designConditions();
    RequireFiniteDesignTemperatures(dc);
    const double td = dc.winterIndoor - dc.winterOutdoor;
    if (td < 0) {
        showHtdError();
        return 0;
    }
    return withRoomOverrides(item, td, Season::Heating);
}

double CoolingTD(const ItemTDInputs &item)
{
    const DesignConditions &dc = designConditions();
    RequireFiniteDesignTemperatures(dc);
    const double outdoor = item.october ? OctoberOutdoorTemperature() : dc.summerOutdoor;
    const double td = outdoor - dc.summerIndoor;
    return withRoomOverrides(item, td < 0 ? 0 : td, Season::Cooling);
}

double GetHeatingTD(const QString &nodeKey)
{
    const DesignConditions &dc = designConditions();
    RequireFiniteDesignTemperatures(dc);
    if (dc.winterIndoor - dc.winterOutdoor < 0) {
        showHtdError();
        return 0;
    }
    return HeatingTD(storedInputs(nodeKey, false));
}

double GetCoolingTD(const QString &nodeKey)
{
    return CoolingTD(storedInputs(nodeKey, true));
}

double GetHourlyCoolingTD(int october, int hour)
{
    const DesignConditions &dc = designConditions();
    RequireFiniteDesignTemperatures(dc);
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
