#include "designtds.h"

#include "designconditions.h"
#include "jobinforecord.h"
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
        "SELECT partwtd, partstd FROM nodes WHERE job = 'working' AND Node = ?",
        {Value(static_cast<int>(NodeIdOf(nodeKey)))});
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
        .dbLoadData.scalar("SELECT Type FROM nodes WHERE job = 'working' AND Node = ?", {Value(room)})
        .text();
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

double OctoberOutdoorTemperature()
{
    const DesignConditions &dc = designConditions();
    MethodTableCache &cache = methodTables();
    double ota = 0;
    if (const auto row = cache.octoberRow(YearlyRangeKey(dc.summerOutdoor, dc.winterOutdoor)))
        ota = cache.vsTDGAOct.number(*row, "OTA");
    return dc.summerOutdoor + ota;
}

double GetHeatingTD(const QString &nodeKey)
{
    const DesignConditions &dc = designConditions();
    double td = dc.winterIndoor - dc.winterOutdoor;
    if (td < 0) {
        showHtdError();
        return 0;
    }
    const PartitionTDs p = partitionTDs(nodeKey);
    if (p.partition)
        td = p.winter;
    const QString type = roomType(nodeKey);
    if (type == "Unconditioned Area" || type == "Cooled, not Heated Area")
        td = 0;
    return td;
}

double GetCoolingTD(const QString &nodeKey)
{
    const DesignConditions &dc = designConditions();
    const double outdoor = GetLoadMonth(nodeKey) == 1 ? OctoberOutdoorTemperature() : dc.summerOutdoor;
    double td = outdoor - dc.summerIndoor;
    if (td < 0)
        td = 0;
    const PartitionTDs p = partitionTDs(nodeKey);
    if (p.partition)
        td = p.summer;
    const QString type = roomType(nodeKey);
    if (type == "Unconditioned Area" || type == "Heated, not Cooled Area")
        td = 0;
    return td;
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
    const auto info = ReadWorkingJobInfo(appState().dbLoadData);
    if (!info)
        return QString();
    const auto city = FindWeatherCity(appState().dbWeather, info->BinState.text(), info->BinCity.text());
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
