// What the user enters for a wall and what the wall editor shows of its
// calculation, as plain values: read from the wall's row, turned into the
// job's item edit, and the results the editor shows. Core: Qt Core only.
#pragma once

#include "calc/components/envelopeinputs.h"
#include "calc/components/itemloads.h"
#include "job/itemedit.h"
#include "job/jobrows.h"

#include <optional>

namespace corvane {

class ComponentLoads;

// The wall's inputs as stored, with the area of its openings; a row never
// stored by an editor gives the row's name only (the editor keeps what it
// shows).
WallInputs WallInputsOf(const NodeRow &row, double openings);

// What a new wall takes from its row: the room's height, and the room's
// width and length for the quick entry presets (0 when none).
struct NewWallSizes {
    double height = 0;
    double roomWidth = 0;
    double roomLength = 0;
};
NewWallSizes NewWallSizesOf(const NodeRow &row);

// What the wall's calculation runs besides its load.
struct WallCalculation {
    bool lookUp = false; // the construction's factors are looked up first
    bool glass = false;  // its windows are recomputed (their direction changed)
};

// The edit that stores the inputs: the gross area (seswallarea) and the net
// area as stored, and no heat-transfer factors for a wall without
// construction.
ItemEdit EditOf(const WallInputs &wall, ComponentLoads *loads, WallCalculation calculation);

struct WallResults {
    double grossArea = 0;               // length x height
    double netArea = 0;                 // less the openings, as shown (may be negative)
    std::optional<double> heatingU;     // HTGuValue; nullopt when not stored
    std::optional<double> tableHtm;     // CLGHTM as the table gives it
    std::optional<double> effectiveHtm; // the cooling load per net square foot, 3 decimals
};
WallResults WallResultsOf(const NodeRow &row, double openings);
// The areas of what the fields hold, before anything is stored.
WallResults WallAreasOf(const WallInputs &wall);

// The wall's loads over its net area as stored (StoredWallNetArea of length x
// height and its openings), which the step stores too: U x HTD for heating;
// for cooling U x the stored CLTD (to 3 decimals, halves up) on an exterior
// wall, the stored HTM on a partition.
ItemLoads LoadsOf(const WallInputs &wall, const LoadFactors &factors, const ItemTemperatures &temperatures);

} // namespace corvane
