// What the user enters for a door, and what the door editor shows of its
// calculation, as plain values: read from the door's row, turned into the
// job's item edit, and the results the editor shows. Core: Qt Core only.
#pragma once

#include "calc/components/itemloads.h"
#include "job/itemedit.h"
#include "job/jobrows.h"

#include <QString>

#include <optional>

namespace corvane {

class ComponentLoads;

struct DoorInputs {
    QString name;
    int listOrder = 0;        // the drill-down's level order (DDIndex)
    QString construction;     // the doors row id chosen ("" for none)
    QString constructionPath; // the drill-down path of the choice
    double width = 0;         // feet
    double height = 0;        // feet
    // The last pick of the list named no construction (its heading): the
    // door keeps no heat-transfer factors.
    bool noConstructionPicked = false;
};

// The inputs as stored; a row never stored by an editor gives the row's
// name only (the editor shows its defaults).
DoorInputs DoorInputsOf(const NodeRow &row);

// The edit that stores the inputs. A door without construction (or whose
// last pick named none) stores no heat-transfer factors. `lookUp` is set when the construction changed: the
// calculation then looks its factors up before the load.
ItemEdit EditOf(const DoorInputs &door, ComponentLoads *loads, bool lookUp);

// Width, height and a construction.
bool DoorComplete(const DoorInputs &door);

struct DoorResults {
    std::optional<double> heatingU; // HTGuValue; nullopt when not stored
    std::optional<double> tableHtm; // CLGHTM as the table gives it
    // The cooling load over the door's area (Btuh per sq ft), two decimals;
    // nullopt unless load and sizes are positive.
    std::optional<double> effectiveHtm;
};
DoorResults DoorResultsOf(const NodeRow &row);

// The door's loads: its area (width x height, to 1 decimal, halves up) times
// U x HTD for heating, and times U x the stored CLTD (to 1 decimal, halves
// up) for cooling.
ItemLoads LoadsOf(const DoorInputs &door, const LoadFactors &factors, const ItemTemperatures &temperatures);

} // namespace corvane
