// The rules the envelope editors apply to what the user enters, apart from
// the load calculation itself: wall and ceiling areas, completeness, the name
// prefix of a wall direction, the slab perimeter from a room's walls,
// construction descriptions and the size suffix of a door's name. Core: Qt
// Core only.
#pragma once

#include "data/database.h"
#include "job/jobrows.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace corvane {

class ComponentLoads;

// --- Constructions ------------------------------------------------------------------------

// The pick names a construction: a key that is a construction
// (components::NoConstructionChosen) and a last pick of the list that was no
// heading.
bool ConstructionNamed(const QString &construction, bool noConstructionPicked);
// HTGuValue and CLGHTM as Null: an item without construction keeps no
// heat-transfer factors.
void AddNoConstructionFactors(std::vector<ColumnValue> &inputs);

// An item edit's calculation: the construction's factors looked up first when
// `lookUp` is set, the wall's windows and doors recalculated when `wallGlass`
// is set, then the item's load. Nothing runs without component loads.
std::function<void(const QString &key)> ConstructionCalculation(ComponentLoads *loads, bool lookUp,
                                                                bool wallGlass = false);

// --- Partitions ---------------------------------------------------------------------------

// A wall, ceiling or floor next to a space at its own temperatures: its
// cooling (STD, partstd) and heating (WTD, partwtd) temperature differences.
struct PartitionInputs {
    bool partition = false;
    double coolingTD = 0;
    double heatingTD = 0;
};
// As stored: a partition only when both differences are set and neither is
// the no-partition mark (IsPartitionPair); else unticked with both 0.
PartitionInputs PartitionInputsOf(const NodeRow &row);
// partstd and partwtd as stored: the differences, or the no-partition mark.
void AddPartitionInputs(std::vector<ColumnValue> &inputs, const PartitionInputs &partition);

// The length and width of a room as stored, as texts ("" for none).
struct RoomSize {
    QString length;
    QString width;
};
RoomSize RoomSizeOf(const std::optional<NodeRow> &room);

// --- Walls --------------------------------------------------------------------------------

// Gross area less openings, as shown (may be negative, which shows the fault).
double WallNetArea(double gross, double openings);
// What is stored as netarea: the net area rounded half up to 2 decimals, never
// below 0 (openings larger than the wall leave no wall to compute).
double StoredWallNetArea(double gross, double openings);

struct WallInputs {
    bool hasConstruction = false;
    double length = 0;   // feet
    double height = 0;   // feet
    int direction = 8;   // 0..7, 8 none
    double openings = 0; // the area of its windows and doors
    QString name;
    QString namePrefix;       // the direction's prefix shown before the name
    int listOrder = 0;        // the drill-down's level order (DDIndex)
    QString construction;     // the walls row id chosen ("" for none)
    QString constructionPath; // the drill-down path of the choice
    bool shaded = false;      // completely shaded
    PartitionInputs partition;
    std::array<bool, 4> scenarios{}; // the partition scenario ticked (garage0..3)
    // The last pick of the list named no construction (its heading): the
    // wall keeps no heat-transfer factors.
    bool noConstructionPicked = false;
};
// Construction, length > 0, height > 0, a direction, and openings that fit
// into the wall.
bool WallComplete(const WallInputs &wall);
// Why an incomplete wall is incomplete, in the order the form shows its
// inputs; "" for a complete wall.
QString WallIncompleteReason(const WallInputs &wall);

// The name prefix of walls of a direction (0..7): value1 of the settings row
// frmSetup/Wallnames/<direction>; "" when there is no such row.
QString WallNamePrefix(Database &settings, int direction);

// The description of a walls row: "<Number> <number2> - <Wall Type>, Cavity:
// ..., Board: ..., Exterior: ..., Depth: ...".
QString WallDescription(const Recordset &row);

// --- Ceilings -----------------------------------------------------------------------------

// The area of the sloped plane over length x width: divided by cos(atan(rise /
// run)) when both are non-zero, else length x width. Not rounded.
double CeilingGrossArea(double length, double width, double rise, double run);
// Gross area less the skylights (rounded to a whole number, halves to even);
// 0 when nothing is left.
double CeilingNetArea(double gross, double skylights);
QString CeilingDescription(const Recordset &row);

// --- Floors -------------------------------------------------------------------------------

// Exposed perimeter of a slab floor: the sum of the lengths of the room's
// walls (leading-number rule); nullopt when the room has no wall.
std::optional<double> SlabPerimeter(const std::vector<double> &wallLengths);
QString FloorDescription(const Recordset &row);

// --- Doors --------------------------------------------------------------------------------

// The size suffix text: "36x80" for the texts "36" and "80".
QString DoorSizeText(const QString &width, const QString &height);
// The name with its size: everything from the first "-" on is replaced by
// "-<w>x<h>" ("Door-A-30x80" -> "Door-36x80", "Front Door" ->
// "Front Door-36x80", "" -> "-36x80").
QString DoorNameWithSize(const QString &name, const QString &width, const QString &height);
QString DoorDescription(const Recordset &row);

// The effective HTM of a stored item: its sensible cooling load over its net
// area (Btuh per sq ft), rounded half up to `decimals`; nullopt unless both
// are positive.
std::optional<double> StoredEffectiveHtm(const NodeRow &row, int decimals);

} // namespace corvane
