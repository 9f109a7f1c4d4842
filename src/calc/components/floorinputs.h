// What the user enters for a floor and what the floor editor shows of its
// calculation, as plain values: read from the floor's row, turned into the
// job's item edit, and the results the editor shows; the construction's
// description and face (slab or not), and a slab's perimeter from its room's
// walls. Core: Qt Core only.
#pragma once

#include "calc/components/envelopeinputs.h"
#include "data/database.h"
#include "job/itemedit.h"
#include "job/jobrows.h"

#include <QString>

#include <optional>

namespace corvane {

class ComponentLoads;

struct FloorInputs {
    QString name;
    QString construction;     // the floors row id chosen ("" or "0" for none)
    QString constructionPath; // the drill-down path of the choice
    double length = 0;        // feet; a slab's exposed perimeter
    double width = 0;         // feet; not used by a slab
    bool slab = false;        // the construction gives an F-value per foot of edge
    QString floorType;        // the construction's floor type ("" stores "Passive")
    PartitionInputs partition;
    bool autoAdd = false; // a new floor still to copy its room's dimensions
    // The last pick of the list named no construction (its heading): the
    // floor keeps no heat-transfer factors.
    bool noConstructionPicked = false;
};

// The inputs as stored; a row never stored by an editor gives the row's name
// and its copy mark only (the editor keeps what it shows).
FloorInputs FloorInputsOf(const NodeRow &row);

// The edit that stores the inputs. A floor without construction (the key 0
// is the drill-down's "no record chosen") stores no construction, no
// heat-transfer factors and a heating multiplier of 0, so it computes to 0.
// `lookUp`: the construction's factors are looked up before the load.
ItemEdit EditOf(const FloorInputs &floor, ComponentLoads *loads, bool lookUp);

// A construction ("0" is none), a length, and a width unless it is a slab.
bool FloorComplete(const FloorInputs &floor);

// What the editor shows of a floors row.
struct FloorConstruction {
    QString description;
    QString floorType;
    bool usesFValue = false; // a slab
};
// nullopt for no construction or one the table does not hold.
std::optional<FloorConstruction> FloorConstructionOf(Database &tables, const QString &key);

struct FloorResults {
    double grossArea = 0;           // length x width
    double perimeter = 0;           // the length, a slab's exposed edge
    std::optional<double> heatingU; // HTGuValue (an F-value for a slab)
    std::optional<double> tableHtm; // CLGHTM
};
FloorResults FloorResultsOf(const NodeRow &row);

// The heating HTM a floor's load is computed with: the HTM its construction
// look-up stored (HTGHTM: the U-value times the temperature difference the
// table gives for the space under it, or times the heating TD), else the
// heating U-value (a slab's F-value) times the heating TD. A radiant floor
// adds its own temperature difference in the load step.
double FloorHeatingHtm(double storedHtm, double heatingU, double heatingTD);

// The exposed perimeter of a slab in the room: the sum of its walls'
// lengths; nullopt when the room has no wall.
std::optional<double> RoomSlabPerimeter(Database &loadData, int room);

} // namespace corvane
