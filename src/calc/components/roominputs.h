// What the user enters for a room, and what the room editor shows of its
// calculation, as plain values: read from the room's row, turned into the
// job's item edit, and the results the editor shows. The room's calculation
// is its internal gains (roomgains.h), stored with the system's choice of
// internal gains; a change of the space type also recomputes the room's
// glass. Core: Qt Core only.
#pragma once

#include "calc/components/roomgains.h"
#include "job/itemedit.h"
#include "job/jobrows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace corvane {

class ComponentLoads;
class Database;

namespace components {

// The space types in list order; the first is the one a room without a
// known type gets.
const QStringList &RoomSpaceTypes();

// The floor levels (Direction) in list order.
enum RoomLevel { kBasementLevel = 0, kFirstFloorLevel = 1, kSecondFloorLevel = 2, kThirdFloorLevel = 3 };

struct RoomInputs {
    QString name;
    QString spaceType;        // one of RoomSpaceTypes()
    std::optional<int> level; // RoomLevel; nullopt: none chosen (not stored)
    // Feet; nullopt: not stored (shown blank).
    std::optional<double> length;
    std::optional<double> width;
    std::optional<double> height;
    // Counts of people and plants; nullopt: not stored.
    std::optional<double> occupants;
    std::optional<double> guests;
    std::optional<double> smallPlants;
    std::optional<double> mediumPlants;
    std::optional<double> largePlants;
    // The appliance rows (no heading row), cells as text in the columns
    // Quantity, Description, Sensible, Latent, Avg Output, %Used/Hour; an
    // empty Avg Output or %Used/Hour reads 1. Empty: none stored (the editor
    // offers the reference rows).
    QList<QStringList> appliances;
};

// The inputs as stored; a row never stored by an editor gives the row's
// name only (the editor shows its start values). A level outside 0..3 reads
// as the basement, an unknown space type as the first.
RoomInputs RoomInputsOf(const NodeRow &row);

// The rows with each row padded to the six columns and an empty Avg Output
// or %Used/Hour read as 1, as the editor shows them.
QList<QStringList> WithDefaultFactors(QList<QStringList> rows);

// An appliance cell takes the text: any text as the description, a number
// in the other columns.
bool ApplianceCellAccepted(int column, const QString &text);
// The quantity as the grid shows it: blank for 0 (or no number); a number
// from the calculator is rounded to two decimals.
QString ApplianceQuantityShown(const QString &text);
QString ApplianceQuantityShown(double quantity);

// What the gain rule reads of the inputs (missing counts are 0).
RoomGainInputs GainInputsOf(const RoomInputs &room);

// Length, width and height are all set (not 0): the dimension lock is off.
bool RoomDimensionsSet(const RoomInputs &room);

// The room's calculation run after its inputs are stored: the internal gains
// from the stored inputs and the internal-gain choice of its system, stored
// in the room's row (CoolLoadSens, CoolLoadLat, internalgain).
void CalcRoomGains(Database &jobDb, const QString &roomKey);

// The calculation an edit of the room runs: CalcRoomGains, then, when the
// space type changed, the recalculation of the room's glass (skipped without
// loads).
std::function<void(const QString &key)> RoomCalculation(Database &jobDb, ComponentLoads *loads, bool spaceTypeChanged);

// The edit that stores the inputs (with the floor area, length times width)
// and runs `calculate`.
ItemEdit EditOf(const RoomInputs &room, std::function<void(const QString &key)> calculate);

// The quick-add buttons' sides, in button order.
enum RoomSide { kNorthSide = 0, kEastSide = 1, kSouthSide = 2, kWestSide = 3 };
// The direction (0 N, 1 NE, ... 7 NW) of the wall added on a side; the
// diagonal set turns each a further 45 degrees (NE, SE, SW, NW).
int QuickWallDirection(int side, bool diagonal);
// Its length: the north and south walls run along the room's length, the
// east and west walls along its width.
double QuickWallLength(const RoomInputs &room, int side);

struct RoomResults {
    double sensible = 0; // the internal gains as stored, Btuh
    double latent = 0;
};
RoomResults RoomResultsOf(const NodeRow &row);

} // namespace components
} // namespace corvane
