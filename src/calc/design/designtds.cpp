/*
 * Turns design temperatures into the heating and cooling differences of an item. For a stored
 * item, StoredTDInputs gathers its partition values, room type and load month, and HeatingTD or
 * CoolingTD applies them; callers that hold the rows themselves can enter at that second step.
 * Both compute the plain design difference first and pass it through withRoomOverrides last. The
 * hourly difference takes no item inputs, so no override applies to it.
 */
#include "designtds.h"

#include "designconditions.h"
#include "designtemperatures.h"
#include "designquantities.h"
#include "partitionscenarios.h"
#include "methodtablecache.h"
#include "weathercities.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "job/nodekey.h"
#include "job/nodelookups.h"

namespace corvane {

namespace {

// Indexed by Season, so the order must match the enum: entry 0 is the room type that takes no
// heating, entry 1 the one that takes no cooling.
constexpr const char *kOtherSeasonOnly[] = {"Cooled, not Heated Area", "Heated, not Cooled Area"};

// A design temperature difference after the item's own overrides: a partition
// takes its stored difference, and a room that the season does not condition
// (unconditioned, or conditioned for the other season only) takes 0.
enum class Season { Heating = 0, Cooling = 1 };

double withRoomOverrides(const ItemTDInputs &item, double td, Season season)
{
    if (item.partition)
        td = season == Season::Heating ? item.partitionWinter : item.partitionSummer;
    // Tested after the partition so that the room wins: a partition in an unconditioned room gets
    // 0, not its stored difference.
    if (item.roomType == QLatin1String("Unconditioned Area")
        || item.roomType == QLatin1String(kOtherSeasonOnly[static_cast<int>(season)]))
        td = 0;
    return td;
}

} // namespace

void HtdMessage::show()
{
    if (m_scopes > 0) {
        if (m_shownInScope)
            return;
        m_shownInScope = true;
    }
    prompt().message(QStringLiteral("Error calculating HTD!"), PromptIcon::Exclamation);
}

HtdMessage::Once::Once(HtdMessage &message)
    : m_message(message)
{
    // Only the outermost Once clears the flag, so a nested one does not let the message appear a
    // second time.
    if (m_message.m_scopes++ == 0)
        m_message.m_shownInScope = false;
}

HtdMessage::Once::~Once()
{
    --m_message.m_scopes;
}

ItemTDInputs PartitionTDInputs(const Value &partwtd, const Value &partstd)
{
    ItemTDInputs item;
    // IsPartitionPair takes the summer value first, the reverse of this function's own order.
    item.partition = IsPartitionPair(partstd, partwtd);
    item.partitionWinter = partwtd.number();
    item.partitionSummer = partstd.number();
    return item;
}

ItemTDInputs StoredTDInputs(Database &jobDb, const QString &nodeKey, bool withLoadMonth)
{
    const JobRows rows(jobDb);
    const std::optional<NodeRow> row = rows.node(NodeIdOf(nodeKey));
    if (!row)
        throw makeError(ErrorNumber::NoCurrentRecord, QStringLiteral("Database"));
    ItemTDInputs item = PartitionTDInputs(row->value(QLatin1String(nodecol::partwtd)),
                                          row->value(QLatin1String(nodecol::partstd)));
    const int room = GetRoomNode(jobDb, nodeKey);
    // An item that is itself the room reuses the row already read. Without a room row the type
    // stays empty, which matches none of the excluded types.
    if (const std::optional<NodeRow> roomRow = room == row->id() ? row : rows.node(room))
        item.roomType = roomRow->text(QLatin1String(nodecol::Type));
    if (withLoadMonth)
        item.october = GetLoadMonth(jobDb, nodeKey) != 0;
    return item;
}

int YearlyRangeKey(double summerOutdoor, double winterOutdoor)
{
    // 95 and 7.5 differ by 87.5, and 17.5 rounds up to 18, giving key 90; a difference of 87 gives
    // 17.4, then 17 and key 85.
    return static_cast<int>(RoundHalfUp((summerOutdoor - winterOutdoor) / 5.0, 0)) * 5;
}

double OctoberAdjustment(const DesignConditions &dc, MethodTableCache &tables, const QString &column)
{
    const auto row = tables.octoberRow(YearlyRangeKey(dc.summerOutdoor, dc.winterOutdoor));
    return row ? tables.vsTDGAOct.number(*row, column) : 0.0;
}

double OctoberOutdoorTemperature(const DesignConditions &dc, MethodTableCache &tables)
{
    return dc.summerOutdoor + OctoberAdjustment(dc, tables, QStringLiteral("OTA"));
}

double HeatingTD(const DesignConditions &dc, const ItemTDInputs &item, HtdMessage &message)
{
    RequireFiniteDesignTemperatures(dc);
    const double td = dc.winterIndoor - dc.winterOutdoor;
    // Tested before the overrides, so even a partition with its own stored difference gets 0 and
    // the message.
    if (td < 0) {
        message.show();
        return 0;
    }
    return withRoomOverrides(item, td, Season::Heating);
}

double CoolingTD(const DesignConditions &dc, MethodTableCache &tables, const ItemTDInputs &item)
{
    RequireFiniteDesignTemperatures(dc);
    const double outdoor = item.october ? OctoberOutdoorTemperature(dc, tables) : dc.summerOutdoor;
    const double td = outdoor - dc.summerIndoor;
    // The floor at 0 applies to the design difference only; a partition's stored value replaces it
    // afterwards and is not floored.
    return withRoomOverrides(item, td < 0 ? 0 : td, Season::Cooling);
}

double GetHeatingTD(Database &jobDb, const DesignConditions &dc, const QString &nodeKey, HtdMessage &message)
{
    RequireFiniteDesignTemperatures(dc);
    // Repeats HeatingTD's test so that a fault returns 0 before the item's row is read, and a
    // missing row then raises no error.
    if (dc.winterIndoor - dc.winterOutdoor < 0) {
        message.show();
        return 0;
    }
    return HeatingTD(dc, StoredTDInputs(jobDb, nodeKey, false), message);
}

double GetCoolingTD(Database &jobDb, const DesignConditions &dc, MethodTableCache &tables, const QString &nodeKey)
{
    return CoolingTD(dc, tables, StoredTDInputs(jobDb, nodeKey, true));
}

double GetHourlyCoolingTD(const DesignConditions &dc, MethodTableCache &tables, int october, int hour)
{
    RequireFiniteDesignTemperatures(dc);
    const double outdoor = october != 0 ? OctoberOutdoorTemperature(dc, tables) : dc.summerOutdoor;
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
    const auto row = tables.hourRow(hour);
    // An hour without a row falls back to the unadjusted difference, while an unknown range class
    // has already given 0.
    if (!row)
        return td;
    return td + tables.vsHTAdr.number(*row, column);
}

QString JobDailyRange(Database &jobDb, Database &weather)
{
    const auto city = JobWeatherCity(jobDb, weather);
    return city ? city->Range : QString();
}

double TableCTD(const QString &dailyRange, int td)
{
    // Each limit is the last whole difference that its column takes, and the class sets the lowest
    // and highest column: 22 gives 20 for "l" but 25 for "m" and "h".
    const QString range = dailyRange.toLower();
    if (range == "l")
        return td <= 11 ? 10 : td <= 16 ? 15 : 20;
    if (range == "m")
        return td <= 11 ? 10 : td <= 16 ? 15 : td <= 21 ? 20 : 25;
    if (range == "h")
        return td <= 16 ? 15 : td <= 21 ? 20 : td <= 26 ? 25 : td <= 31 ? 30 : 35;
    return 0;
}

QString HtmColumnName(double columnTemperature, const QString &dailyRange)
{
    return NumberText(columnTemperature) + dailyRange;
}

} // namespace corvane
