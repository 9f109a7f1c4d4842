/*
 * Works out facts about one room from its stored walls, floors and ceilings: whether opposite
 * walls balance, its floor and ceiling sums, and a slab value for its floors. Each query turns the
 * room key into an id, picks the room's direct children of one kind and reads their stored
 * numbers. Nothing is written or kept between calls.
 */
#include "calc/rollup/roomgeometry.h"

#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "job/nodekey.h"

#include <array>

namespace corvane {

namespace {

// The room's id by the leading-number rule: 0, the job root, which holds no
// walls, floors or ceilings, for a key that is no number.
int roomId(const QString &roomKey)
{
    return int(Val(StripKeyPrefix(roomKey)));
}

std::vector<NodeRow> childrenTagged(const JobRows &rows, int id, ItemKind kind)
{
    std::vector<NodeRow> found;
    for (NodeRow &child : rows.children(id))
        if (child.kind() == kind)
            found.push_back(std::move(child));
    return found;
}

double lengthTimesWidth(const NodeRow &row)
{
    return row.number(QLatin1String(nodecol::Length)) * row.number(QLatin1String(nodecol::Width));
}

} // namespace

bool OppositeWallsMatch(const JobRows &rows, const QString &roomKey)
{
    const int id = roomId(roomKey);
    std::array<double, 8> length{}; // by Direction: N, NE, E, SE, S, SW, W, NW
    for (const NodeRow &wall : childrenTagged(rows, id, ItemKind::Wall)) {
        // An empty direction would read 0 and count as north.
        if (wall.isEmpty(QLatin1String(nodecol::Direction)))
            continue;
        const double direction = wall.number(QLatin1String(nodecol::Direction));
        // The range test keeps the index inside the array; a direction of 2.5 or 8 adds nothing.
        if (direction >= 0 && direction <= 7 && direction == int(direction))
            length[std::size_t(direction)] += wall.number(QLatin1String(nodecol::Length));
    }
    const auto [n, ne, e, se, s, sw, w, nw] = length;
    // Sums are compared exactly: north walls of 12 and 8 match one south wall of 20, not 20.5.
    if (n != s || e != w || ne != sw || se != nw)
        return false;
    // The northeast and southwest pair does not enter the total.
    return n + s + e + w + se + nw != 0;
}

double SumFloorArea(const JobRows &rows, const QString &roomKey)
{
    const int id = roomId(roomKey);
    double sum = 0;
    // With slab 0 or empty, 12 by 10 adds 120; with another slab value, Length alone is added and
    // Width ignored.
    for (const NodeRow &floor : childrenTagged(rows, id, ItemKind::Floor))
        sum += floor.number(QLatin1String(nodecol::slab)) == 0 ? lengthTimesWidth(floor)
                                                               : floor.number(QLatin1String(nodecol::Length));
    return sum;
}

std::int16_t GetRoomFloorSlab(const JobRows &rows, const QString &roomKey)
{
    const int id = roomId(roomKey);
    const std::vector<NodeRow> floors = childrenTagged(rows, id, ItemKind::Floor);
    if (floors.empty())
        return 0;
    // Several floors give 2 whatever their own slab values.
    if (floors.size() > 1)
        return 2;
    return ToInt16(floors.front().number(QLatin1String(nodecol::slab)));
}

double SumCeilingArea(const JobRows &rows, const QString &roomKey)
{
    const int id = roomId(roomKey);
    double sum = 0;
    for (const NodeRow &ceiling : childrenTagged(rows, id, ItemKind::Ceiling))
        sum += lengthTimesWidth(ceiling);
    return sum;
}

} // namespace corvane
