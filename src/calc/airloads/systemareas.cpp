/*
 * Walks the tree below a system once and turns its rooms into floor areas and volumes, for the
 * record's totals, its area table and the sums per floor level. readRooms fills a SystemRooms with
 * two views of the same walk, which differ in how deep they reach into nested zones. The table and
 * the totals both come from the counted rooms, in tree order, so they describe the same set, while
 * the level areas are summed during the walk itself.
 */
#include "systemareas.h"

#include "calc/design/storedinputs.h"
#include "data/schema/nodecolumns.h"

namespace corvane {

namespace {

// The level is compared as a double with each slot, so a stored 1.5 or 7 matches none and the room
// adds to no level, and no stored number can index past the four slots.
void addToLevels(const NodeRow &room, LevelAreas &sums)
{
    const double level = room.number(QLatin1String(nodecol::Direction));
    for (int l = 0; l < 4; ++l) {
        if (level != l)
            continue;
        const QString type = room.text(QLatin1String(nodecol::Type));
        const double area = room.number(QLatin1String(nodecol::Width)) * room.number(QLatin1String(nodecol::Length));
        if (IsHeatedRoomType(type))
            sums.heated[l] += area;
        if (IsCooledRoomType(type))
            sums.cooled[l] += area;
    }
}

// The rooms among children and below them; zoneDepth counts the zones
// passed on the way.
void readRooms(const JobRows &rows, const std::vector<NodeRow> &children, int zoneDepth, SystemRooms &out)
{
    // Direct children of the system are read at depth 0, the rooms of its zones at depth 1, and
    // those of a zone inside a zone at depth 2.
    for (const NodeRow &child : children) {
        if (child.kind() == ItemKind::Room) {
            // A room with a bad stored dimension adds no area or volume (the
            // roll-up names it).
            if (FirstBadStoredNumber(child, StoredInputRules(ItemKind::Room)))
                continue;
            // At depth 2 or more a room is left out of the totals and the table but still reaches
            // the level areas, so the four levels together can add up to more than the system's
            // total.
            if (zoneDepth <= 1)
                out.counted.push_back(child);
            addToLevels(child, out.levels);
        } else if (child.kind() == ItemKind::Zone) {
            readRooms(rows, rows.children(child.id(), kSystemRoomColumns), zoneDepth + 1, out);
        }
    }
}

// Adds to what the totals already hold. A conditioned room of 10 x 12 x 8 ft adds 120 to both
// areas and 960 to both volumes; a heated-only one adds them on the heating side alone.
void addAreas(const std::vector<NodeRow> &rooms, double &heatedArea, double &heatedVolume, double &cooledArea,
              double &cooledVolume)
{
    for (const NodeRow &room : rooms) {
        const QString type = room.text(QLatin1String(nodecol::Type));
        const double area = room.number(QLatin1String(nodecol::Length)) * room.number(QLatin1String(nodecol::Width));
        const double volume = area * room.number(QLatin1String(nodecol::Height));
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
        const QString type = room.text(QLatin1String(nodecol::Type));
        const bool heated = IsHeatedRoomType(type);
        const bool cooled = IsCooledRoomType(type);
        // An unconditioned room passes this test and gets a row with its name, its heating and
        // cooling figures left at the defaults of AreaRow.
        if (!heated && !cooled && type != kUnconditionedArea)
            continue;
        const double l = room.number(QLatin1String(nodecol::Length));
        const double w = room.number(QLatin1String(nodecol::Width));
        const double h = room.number(QLatin1String(nodecol::Height));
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

} // namespace

bool IsHeatedRoomType(const QString &type)
{
    return type == kConditionedArea || type == kHeatedNotCooled;
}

bool IsCooledRoomType(const QString &type)
{
    return type == kConditionedArea || type == kCooledNotHeated;
}

SystemRooms ReadSystemRooms(const JobRows &rows, const std::vector<NodeRow> &systemChildren)
{
    SystemRooms rooms;
    readRooms(rows, systemChildren, 0, rooms);
    return rooms;
}

SystemRooms ReadSystemRooms(const JobRows &rows, int systemId)
{
    return ReadSystemRooms(rows, rows.children(systemId, kSystemRoomColumns));
}

// The totals are not cleared here: the caller sets them to zero first, or passes running sums on
// purpose.
void GetSystemAreas(const JobRows &rows, int systemId, double &heatedArea, double &heatedVolume, double &cooledArea,
                    double &cooledVolume)
{
    addAreas(ReadSystemRooms(rows, systemId).counted, heatedArea, heatedVolume, cooledArea, cooledVolume);
}

double GetLevelArea(const JobRows &rows, int nodeId, int level, bool heating)
{
    // Checked before the rooms are read, because level indexes arrays of four; any other level has
    // no area.
    if (level < 0 || level > 3)
        return 0;
    const LevelAreas sums = ReadSystemRooms(rows, rows.systemOf(nodeId)).levels;
    return heating ? sums.heated[level] : sums.cooled[level];
}

std::vector<AreaRow> BuildAreaRows(const JobRows &rows, int systemId)
{
    return areaRows(ReadSystemRooms(rows, systemId).counted);
}

void RefreshSystemAreas(const SystemRooms &rooms, AirLoadRecord &r)
{
    r.areas = areaRows(rooms.counted);
    // addAreas accumulates, so without this reset a second refresh of the same record would double
    // its totals.
    r.heatedArea = r.heatedVolume = r.cooledArea = r.cooledVolume = 0;
    addAreas(rooms.counted, r.heatedArea, r.heatedVolume, r.cooledArea, r.cooledVolume);
}

void RefreshSystemAreas(const JobRows &rows, AirLoadRecord &r)
{
    RefreshSystemAreas(ReadSystemRooms(rows, r.systemId), r);
}

} // namespace corvane
