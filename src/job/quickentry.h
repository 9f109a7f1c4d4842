#pragma once
// Adding several items at once by driving the ordinary add commands and the
// editors as a user would: up to five rooms from the rows of "Add Rooms/Wings",
// and the three other walls of a rectangular room from its first wall.
//
// The editors are reached through the two small interfaces below, so that the
// logic runs (and is tested) without a display. A row or wall whose item was
// not opened in its editor (the add was refused, or the pending-input lock
// kept the main window from opening it) is skipped: its values never reach
// the item the editor still holds.

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace corvane {

class Job;

// The room editor as the bulk room add fills it.
class RoomEntry {
public:
    virtual ~RoomEntry() = default;
    // The tree key of the room the editor holds ("" or "Text1" when none).
    virtual QString roomKey() const = 0;
    // Puts the texts into the width, length and height fields and the name
    // box, in that order, as a user would type them.
    virtual void enterRoom(const QString &width, const QString &length, const QString &height, const QString &name) = 0;
    virtual void SaveNode() = 0;
};

// The wall editor as the quick wall entry drives it.
class WallEntry {
public:
    virtual ~WallEntry() = default;
    // The tree key of the wall the editor holds.
    virtual QString wallKey() const = 0;
    // Presses the direction button 0..7 (N, NE, ... NW); the editor stores it.
    virtual void pressDirection(int direction) = 0;
    // Puts the length text into the wall length field; the editor stores and
    // recomputes the wall.
    virtual void enterLength(const QString &length) = 0;
};

// One row of "Add Rooms/Wings": the field texts as typed.
struct BlockRoomRow {
    QString height;
    QString width;
    QString length;
    QString name;
    // Width times length, read as numbers; a row is used when this is above 0.
    double area() const;
};

// What "Add Rooms/Wings" shows beside its rows: each row's width times
// length (the fields' numbers) and the total of the areas as shown.
struct BlockAreas {
    std::array<double, 5> rows{};
    double total = 0;
};
BlockAreas BlockRoomAreas(const std::array<double, 5> &widths, const std::array<double, 5> &lengths);

// The rows 1..5 in the order they are used: 1 first (the room being edited),
// then 5, 4, 3, 2 (each a new room next to it), so that after the re-sort the
// rooms stand in the order of their rows.
const std::array<int, 5> &blockRowOrder();

// Row 0 goes to the room the editor holds; every further used row adds a room
// (Job::AddRoom, which opens it in the editor) and fills it. The system of
// the selection is sorted afterwards. Returns the keys of the rooms written,
// in the order they were written.
QStringList AddRoomsFromBlock(Job &job, RoomEntry &editor, const std::array<BlockRoomRow, 5> &rows);

// The three walls that complete a rectangle from its first wall: direction
// and length of each, a quarter, a half and three quarters turn clockwise.
struct QuickWall {
    int direction = 0;
    double length = 0;
};
// Empty when direction is outside 0..7. The first wall's length decides
// which room dimension runs along it (exact comparison: A = width, then
// A = length, else the width is taken as the opposite side).
std::vector<QuickWall> QuickEntryWalls(int direction, double firstLength, double roomWidth, double roomLength);

// Adds the three walls of QuickEntryWalls under the room of the selected item,
// each opened in the wall editor, given its direction and length.
void AddWallsFromQuickEntry(Job &job, WallEntry &editor, std::int16_t direction, double firstLength, double roomWidth,
                            double roomLength);

} // namespace corvane
