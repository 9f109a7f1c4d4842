/*
 * Fills several rooms or walls in one go by adding items through Job and typing values into
 * whichever item the editor then holds. Both bulk functions compare the editor's key before and
 * after each add, since that is their only sign that a new item was really opened. Sizes and wall
 * directions are worked out separately, without touching the job.
 */
#include "job/quickentry.h"

#include "data/numbers.h"
#include "job/job.h"

#include <QStringList>

namespace corvane {

double BlockRoomRow::area() const
{
    return Val(width) * Val(length);
}

BlockAreas BlockRoomAreas(const std::array<double, 5> &widths, const std::array<double, 5> &lengths)
{
    BlockAreas areas;
    for (std::size_t r = 0; r < areas.rows.size(); ++r) {
        areas.rows[r] = lengths[r] * widths[r];
        // The total adds what each row shows.
        areas.total += Val(NumberText(areas.rows[r]));
    }
    return areas;
}

const std::array<int, 5> &blockRowOrder()
{
    static const std::array<int, 5> order{0, 4, 3, 2, 1};
    return order;
}

namespace {

bool holdsRoom(const Job &job, const QString &key)
{
    return !key.isEmpty() && job.tree().contains(key) && job.tree().kind(key) == ItemKind::Room;
}

} // namespace

QStringList AddRoomsFromBlock(Job &job, RoomEntry &editor, const std::array<BlockRoomRow, 5> &rows)
{
    QStringList written;
    for (const int index : blockRowOrder()) {
        const BlockRoomRow &row = rows[index];
        // Written as a negation so that an area that is not a number is skipped along with zero
        // and negative ones.
        if (!(row.area() > 0))
            continue;
        if (index > 0) {
            const QString before = editor.roomKey();
            job.AddRoom();
            const QString opened = editor.roomKey();
            // A refused add, or a new room the main window did not open,
            // leaves the editor on the room it held: that room keeps its
            // values.
            if (opened == before || !holdsRoom(job, opened))
                continue;
        } else if (!holdsRoom(job, editor.roomKey())) {
            continue;
        }
        // The texts must be entered before SaveNode, which the editor applies to the room it holds
        // at that moment.
        editor.enterRoom(row.width, row.length, row.height, row.name);
        editor.SaveNode();
        written << editor.roomKey();
    }
    // Runs once after all rows, and also when no row was used.
    job.SortSystem();
    return written;
}

std::vector<QuickWall> QuickEntryWalls(int direction, double firstLength, double roomWidth, double roomLength)
{
    if (direction < 0 || direction > 7)
        return {};
    double side = roomLength;
    double opposite = roomWidth;
    // For a first wall of 12 facing 6 (W) in a room 12 wide and 15 long, the result is 0 (N) with
    // 15, 2 (E) with 12 and 4 (S) with 15. If the length matches neither dimension, the starting
    // values above stay.
    if (firstLength == roomWidth) {
        side = roomLength;
        opposite = firstLength;
    } else if (firstLength == roomLength) {
        side = roomWidth;
        opposite = firstLength;
    }
    std::vector<QuickWall> walls;
    // Each step of 2 is a quarter turn, and the remainder by 8 wraps past NW. The second wall
    // faces the first and so takes its dimension.
    for (int k = 1; k <= 3; ++k)
        walls.push_back({(direction + 2 * k) % 8, k == 2 ? opposite : side});
    return walls;
}

void AddWallsFromQuickEntry(Job &job, WallEntry &editor, std::int16_t direction, double firstLength, double roomWidth,
                            double roomLength)
{
    for (const QuickWall &wall : QuickEntryWalls(direction, firstLength, roomWidth, roomLength)) {
        const QString before = editor.wallKey();
        job.AddWall(-1);
        const QString opened = editor.wallKey();
        // Skipping here protects the wall the editor still holds, often the first wall, from being
        // overwritten.
        if (opened == before || !job.tree().contains(opened) || job.tree().kind(opened) != ItemKind::Wall)
            continue;
        // The direction is set first, so the recalculation that follows the length already uses
        // it.
        editor.pressDirection(wall.direction);
        editor.enterLength(NumberText(wall.length));
    }
}

} // namespace corvane
