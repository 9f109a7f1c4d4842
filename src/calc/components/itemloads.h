// What an item's load step takes besides its own sizes, and what it gives
// back: the heat-transfer factors the construction lookup stored in the
// item's row, its design temperature difference, and the loads and areas
// the step stores. Each kind's step (LoadsOf beside its inputs struct) is
// pure: the dispatcher (dispatcher.h) reads the row, calls it and writes.
//
// Units: square feet, degrees F, Btuh. Heating loads are whole numbers
// rounded halves to even, cooling loads halves up.
#pragma once

#include <optional>

namespace corvane {

// The factors stored in the item's row.
struct LoadFactors {
    double heatingU = 0;   // HTGuValue (a slab floor's F-value)
    double coolingHtm = 0; // CLGHTM: the table's cooling HTM, or an exterior item's CLTD
    double heatingHtm = 0; // HTGHTM: a floor's heating multiplier (0: U x HTD)
    // Both partition differences hold the no-partition mark: the cooling
    // factor of a wall or ceiling is a temperature difference, taken times U.
    bool exterior = false;
    // A radiant floor construction: its heating difference is
    // kRadiantFloorExtraTD higher.
    bool radiantFloor = false;
};

// The radiant floor constructions' heating multiplier takes the design
// difference plus this many degrees F.
inline constexpr double kRadiantFloorExtraTD = 25;

// The item's design temperature differences, degrees F, not rounded.
struct ItemTemperatures {
    double heating = 0;
};

// What an item's step stores.
struct ItemLoads {
    double heat = 0;                   // HeatLoad
    double sensible = 0;               // CoolLoadSens
    std::optional<double> netArea;     // netarea, stored when set
    std::optional<double> openingArea; // seswindowarea, stored when set
};

// area x heating HTM and cooling HTM x area, rounded as above.
ItemLoads AreaLoads(double area, double heatingHtm, double coolingHtm);

// An item without area of its own (system, zone, room, air-load items):
// both loads 0.
ItemLoads TreeItemLoadsOf(const LoadFactors &factors, const ItemTemperatures &temperatures);

} // namespace corvane
