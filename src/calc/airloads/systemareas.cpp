#include "systemareas.h"

#include "job/jobrows.h"

namespace corvane {

namespace {

const QString kRoom = QStringLiteral("room");
const QString kZone = QStringLiteral("zone");

// The rooms directly under the system and directly under each of its zones,
// in tree order.
std::vector<NodeRow> systemRooms(const JobRows &rows, int systemId)
{
    std::vector<NodeRow> rooms;
    for (const NodeRow &child : rows.children(systemId)) {
        if (child.tag() == kRoom) {
            rooms.push_back(child);
        } else if (child.tag() == kZone) {
            for (const NodeRow &room : rows.children(child.id()))
                if (room.tag() == kRoom)
                    rooms.push_back(room);
        }
    }
    return rooms;
}

void addAreas(const std::vector<NodeRow> &rooms, double &heatedArea, double &heatedVolume, double &cooledArea,
              double &cooledVolume)
{
    for (const NodeRow &room : rooms) {
        const QString type = room.text("Type");
        const double area = room.number("Length") * room.number("Width");
        const double volume = area * room.number("Height");
        if (IsHeatedRoomType(type)) {
            heatedArea += area;
            heatedVolume += volume;
        }
        if (IsCooledRoomType(type)) {
            cooledArea += area;
            cooledVolume += volume;
        }
    }
}

std::vector<AreaRow> areaRows(const std::vector<NodeRow> &rooms)
{
    std::vector<AreaRow> table;
    for (const NodeRow &room : rooms) {
        const QString type = room.text("Type");
        const bool heated = IsHeatedRoomType(type);
        const bool cooled = IsCooledRoomType(type);
        if (!heated && !cooled && type != kUnconditionedArea)
            continue;
        const double l = room.number("Length");
        const double w = room.number("Width");
        const double h = room.number("Height");
        AreaRow a;
        a.name = room.name();
        if (heated) {
            a.htgSqFt = l * w;
            a.htgHeight = h;
            a.htgVolume = l * w * h;
        }
        if (cooled) {
            a.clgSqFt = l * w;
            a.clgHeight = h;
            a.clgVolume = l * w * h;
        }
        table.push_back(a);
    }
    return table;
}

// Adds the rooms below parentId, through zones at any depth, to the level sums.
void addLevelAreas(const JobRows &rows, int parentId, LevelAreas &sums)
{
    for (const NodeRow &child : rows.children(parentId)) {
        if (child.tag() == kZone) {
            addLevelAreas(rows, child.id(), sums);
        } else if (child.tag() == kRoom) {
            const double level = child.number("Direction");
            for (int l = 0; l < 4; ++l) {
                if (level != l)
                    continue;
                const QString type = child.text("Type");
                const double area = child.number("Width") * child.number("Length");
                if (IsHeatedRoomType(type))
                    sums.heated[l] += area;
                if (IsCooledRoomType(type))
                    sums.cooled[l] += area;
            }
        }
    }
}

} // namespace

bool IsHeatedRoomType(const QString &type)
{
    return type == kConditionedArea || type == kHeatedNotCooled;
}

bool IsCooledRoomType(const QString &type)
{
    return type == kConditionedArea || type == kCooledNotHeated;
}

void GetSystemAreas(const JobRows &rows, int systemId, double &heatedArea, double &heatedVolume,
                    double &cooledArea, double &cooledVolume)
{
    addAreas(systemRooms(rows, systemId), heatedArea, heatedVolume, cooledArea, cooledVolume);
}

LevelAreas SystemLevelAreas(const JobRows &rows, int systemId)
{
    LevelAreas sums;
    addLevelAreas(rows, systemId, sums);
    return sums;
}

LevelAreas GetLevelAreas(const JobRows &rows, int nodeId)
{
    return SystemLevelAreas(rows, rows.systemOf(nodeId));
}

double GetLevelArea(const JobRows &rows, int nodeId, int level, bool heating)
{
    if (level < 0 || level > 3)
        return 0;
    const LevelAreas sums = GetLevelAreas(rows, nodeId);
    return heating ? sums.heated[level] : sums.cooled[level];
}

std::vector<AreaRow> BuildAreaRows(const JobRows &rows, int systemId)
{
    return areaRows(systemRooms(rows, systemId));
}

void RefreshSystemAreas(const JobRows &rows, AirLoadRecord &r)
{
    // The table and the totals count the same rooms: read them once.
    const std::vector<NodeRow> rooms = systemRooms(rows, r.systemId);
    r.areas = areaRows(rooms);
    r.heatedArea = r.heatedVolume = r.cooledArea = r.cooledVolume = 0;
    addAreas(rooms, r.heatedArea, r.heatedVolume, r.cooledArea, r.cooledVolume);
}

} // namespace corvane
