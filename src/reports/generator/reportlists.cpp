#include "reports/generator/reportlists.h"

#include "calc/rollup/roomgeometry.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "job/jobservices.h"
#include "job/nodekey.h"

namespace corvane::reports {

namespace {

struct Item {
    int node = 0;
    QString name;
};

// The working rows with that tag under parent (0: any parent), by name.
std::vector<Item> childrenByName(Database &db, const QString &tag, std::optional<int> parent)
{
    std::vector<Item> items;
    QString sql = QStringLiteral("SELECT Node, Name FROM nodes WHERE job = ? AND Tag = ?");
    Params params{Value(QStringLiteral("working")), Value(tag)};
    if (parent) {
        sql += QStringLiteral(" AND Parent = ?");
        params.push_back(Value(*parent));
    }
    sql += QStringLiteral(" ORDER BY Name COLLATE NOCASE, Name, +Node");
    Recordset rows = db.openRecordset(sql, params);
    for (; !rows.eof(); rows.moveNext())
        items.push_back({int(rows.field(QLatin1String(nodecol::Node)).number()),
                         rows.field(QLatin1String(nodecol::Name)).text()});
    return items;
}

QString join(std::initializer_list<QString> names)
{
    return QStringList(names).join(QStringLiteral(", "));
}

const char *flagColumn(RoomCheck check)
{
    switch (check) {
    case RoomCheck::Walls: return "AutoChkwall";
    case RoomCheck::Floor: return "AutoChkfloor";
    case RoomCheck::Ceiling: break;
    }
    return "AutoChkceil";
}

} // namespace

bool GetRoomCheck(Database &names, const QString &roomName, RoomCheck check)
{
    if (!names.isOpen() || !names.tableExists(QStringLiteral("room"))
        || !names.columnExists(QStringLiteral("room"), QLatin1String(flagColumn(check))))
        return false;
    Recordset rows = names.openRecordset(
        QStringLiteral("SELECT %1 FROM room WHERE name = ? LIMIT 1").arg(QLatin1String(flagColumn(check))),
        {Value(roomName)});
    return !rows.eof() && rows.field(QLatin1String(flagColumn(check))).toBool();
}

QStringList RoomGeometryWarnings(const JobRows &rows, int roomNode, const QString &roomName, const QString &systemName,
                                 bool walls, bool floor, bool ceiling)
{
    QStringList warnings;
    const std::optional<NodeRow> room = rows.node(roomNode);
    const double length = room ? room->number(QLatin1String(nodecol::Length)) : 0;
    const double width = room ? room->number(QLatin1String(nodecol::Width)) : 0;
    const QString key = QString::number(roomNode);
    const QString flag = QStringLiteral(" This is just a warning flag, calculations will be completed.");
    if (walls && !OppositeWallsMatch(rows, key))
        warnings << QStringLiteral("Directional walls for ") + roomName + QStringLiteral(" in ") + systemName
                        + QStringLiteral(" not equal lengths or not entered, please check your entries.") + flag;
    if (floor) {
        const int kind = GetRoomFloorSlab(rows, key);
        if (kind == 0 && length * width != SumFloorArea(rows, key))
            warnings << QStringLiteral("Floor area does not equal area of the ") + roomName + QLatin1Char('.') + flag;
        else if (kind == 1 && 2 * (length + width) != SumFloorArea(rows, key))
            warnings << QStringLiteral("Floor perimeter does not equal perimeter of the ") + roomName + QLatin1Char('.')
                            + flag;
    }
    if (ceiling && length * width != SumCeilingArea(rows, key))
        warnings << QStringLiteral("Ceiling area does not equal area of the ") + roomName + QLatin1Char('.') + flag;
    return warnings;
}

void RecalcAndRollUp(LoadRollUp &loads)
{
    loads.RecalcAndRollUp(0, true);
}

ReportLists BuildReportLists(Database &jobDb, Database &names, const std::function<void(int)> &rollUp,
                             const std::function<void(const QString &)> &warn)
{
    ReportLists lists;
    const JobRows rows(jobDb);
    const std::vector<Item> systems = childrenByName(jobDb, QStringLiteral("system"), std::nullopt);
    for (const Item &system : systems) {
        if (rollUp)
            rollUp(system.node);
        lists.systems.push_back({system.name, system.node});
    }
    for (const Item &system : systems)
        for (const Item &zone : childrenByName(jobDb, QStringLiteral("zone"), system.node))
            lists.zones.push_back({join({system.name, zone.name}), zone.node});
    for (const Item &system : systems) {
        for (const Item &room : childrenByName(jobDb, QStringLiteral("room"), system.node)) {
            const bool walls = GetRoomCheck(names, room.name, RoomCheck::Walls);
            const bool floor = GetRoomCheck(names, room.name, RoomCheck::Floor);
            const bool ceiling = GetRoomCheck(names, room.name, RoomCheck::Ceiling);
            if (walls || floor || ceiling)
                for (const QString &warning :
                     RoomGeometryWarnings(rows, room.node, room.name, system.name, walls, floor, ceiling))
                    if (warn)
                        warn(warning);
            lists.rooms.push_back({join({system.name, room.name}), room.node});
        }
        for (const Item &zone : childrenByName(jobDb, QStringLiteral("zone"), system.node))
            for (const Item &room : childrenByName(jobDb, QStringLiteral("room"), zone.node))
                lists.rooms.push_back({join({system.name, zone.name, room.name}), room.node});
    }
    return lists;
}

} // namespace corvane::reports
