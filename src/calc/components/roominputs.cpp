#include "calc/components/roominputs.h"

#include "data/database.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/jobservices.h"
#include "job/nodekey.h"
#include "job/nodelookups.h"

namespace corvane::components {

namespace {

constexpr int kApplianceColumns = 6;
constexpr int kDescriptionColumn = 1;
constexpr int kAvgOutputColumn = 4;
constexpr int kUsedColumn = 5;

} // namespace

const QStringList &RoomSpaceTypes()
{
    static const QStringList types{QStringLiteral("Conditioned Area"), QStringLiteral("Heated, not Cooled Area"),
                                   QStringLiteral("Cooled, not Heated Area"), QStringLiteral("Unconditioned Area")};
    return types;
}

QList<QStringList> WithDefaultFactors(QList<QStringList> rows)
{
    for (QStringList &row : rows) {
        while (row.size() < kApplianceColumns)
            row << QString();
        for (int c : {kAvgOutputColumn, kUsedColumn})
            if (row[c].isEmpty())
                row[c] = QStringLiteral("1");
    }
    return rows;
}

RoomInputs RoomInputsOf(const NodeRow &row)
{
    RoomInputs room;
    room.name = row.name();
    if (IsUnsavedRow(row))
        return room;
    const int level = int(row.number(QLatin1String(nodecol::Direction)));
    room.level = level >= kBasementLevel && level <= kThirdFloorLevel ? level : kBasementLevel;
    const QString type = row.text(QLatin1String(nodecol::Type));
    room.spaceType = RoomSpaceTypes().contains(type) ? type : RoomSpaceTypes().first();
    room.length = StoredNumber(row, nodecol::Length);
    room.width = StoredNumber(row, nodecol::Width);
    room.height = StoredNumber(row, nodecol::Height);
    room.occupants = StoredNumber(row, nodecol::Angle);
    room.guests = StoredNumber(row, nodecol::slab);
    room.smallPlants = StoredNumber(row, nodecol::numpeople);
    room.mediumPlants = StoredNumber(row, nodecol::rise);
    room.largePlants = StoredNumber(row, nodecol::Run);
    QList<QStringList> rows = ApplianceRows(row.text(QLatin1String(nodecol::roomloads)));
    rows.removeFirst(); // the headings
    room.appliances = WithDefaultFactors(std::move(rows));
    return room;
}

bool ApplianceCellAccepted(int column, const QString &text)
{
    return column == kDescriptionColumn || IsNumeric(text);
}

QString ApplianceQuantityShown(const QString &text)
{
    return Val(text) == 0 ? QString() : text;
}

QString ApplianceQuantityShown(double quantity)
{
    const double value = RoundHalfUp(quantity, 2);
    return value != 0 ? NumberText(value) : QString();
}

RoomGainInputs GainInputsOf(const RoomInputs &room)
{
    RoomGainInputs gains;
    gains.spaceType = room.spaceType;
    gains.occupants = room.occupants.value_or(0);
    gains.guests = room.guests.value_or(0);
    gains.smallPlants = room.smallPlants.value_or(0);
    gains.mediumPlants = room.mediumPlants.value_or(0);
    gains.largePlants = room.largePlants.value_or(0);
    gains.appliances = ApplianceRows(QString()); // the headings
    gains.appliances << room.appliances;
    return gains;
}

bool RoomDimensionsSet(const RoomInputs &room)
{
    return room.length.value_or(0) != 0 && room.width.value_or(0) != 0 && room.height.value_or(0) != 0;
}

void CalcRoomGains(Database &jobDb, const QString &roomKey)
{
    JobRows rows(jobDb);
    const int id = NodeIdOf(roomKey);
    const std::optional<NodeRow> room = rows.node(id);
    if (!room)
        return;
    const RoomGains gains = UpdateTotals(StoredRoomGainInputs(*room));
    const std::int16_t system = GetSystemNode(jobDb, roomKey);
    const std::optional<NodeRow> systemRow = system ? rows.node(system) : std::nullopt;
    const int internalGain = systemRow ? ToInt32(systemRow->number(QLatin1String(nodecol::internalgain))) : 0;
    rows.write(id, {{QLatin1String(nodecol::CoolLoadSens), gains.sensible},
                    {QLatin1String(nodecol::CoolLoadLat), gains.latent},
                    {QLatin1String(nodecol::internalgain), internalGain}});
}

std::function<void(const QString &key)> RoomCalculation(Database &jobDb, ComponentLoads *loads, bool spaceTypeChanged)
{
    return [&jobDb, loads, spaceTypeChanged](const QString &key) {
        CalcRoomGains(jobDb, key);
        if (spaceTypeChanged && loads)
            loads->RecalcRoomGlass(key);
    };
}

ItemEdit EditOf(const RoomInputs &room, std::function<void(const QString &key)> calculate)
{
    ItemEdit edit;
    edit.name = room.name;
    edit.tag = QStringLiteral("room");
    const double width = room.width.value_or(0);
    const double length = room.length.value_or(0);
    edit.inputs = {{QLatin1String(nodecol::Width), width},
                   {QLatin1String(nodecol::Length), length},
                   {QLatin1String(nodecol::Height), room.height.value_or(0)},
                   {QLatin1String(nodecol::SesFloorArea), width * length}};
    if (room.level)
        edit.inputs.emplace_back(QLatin1String(nodecol::Direction), *room.level);
    const RoomGainInputs gains = GainInputsOf(room);
    edit.inputs.insert(edit.inputs.end(), {{QLatin1String(nodecol::Type), gains.spaceType},
                                           {QLatin1String(nodecol::Angle), gains.occupants},
                                           {QLatin1String(nodecol::slab), gains.guests},
                                           {QLatin1String(nodecol::numpeople), gains.smallPlants},
                                           {QLatin1String(nodecol::rise), gains.mediumPlants},
                                           {QLatin1String(nodecol::Run), gains.largePlants},
                                           {QLatin1String(nodecol::roomloads), ApplianceGridText(gains.appliances)}});
    edit.calculate = std::move(calculate);
    return edit;
}

int QuickWallDirection(int side, bool diagonal)
{
    return 2 * side + (diagonal ? 1 : 0);
}

double QuickWallLength(const RoomInputs &room, int side)
{
    return (side == kNorthSide || side == kSouthSide ? room.length : room.width).value_or(0);
}

RoomResults RoomResultsOf(const NodeRow &row)
{
    return {row.number(QLatin1String(nodecol::CoolLoadSens)), row.number(QLatin1String(nodecol::CoolLoadLat))};
}

} // namespace corvane::components
