// What the user enters for a skylight, and what the skylight editor shows of
// its calculation, as plain values: read from the skylight's row, turned into
// the job's item edit, and the read-outs computed from the stored row.
// Core: Qt Core only.
#pragma once

#include "data/database.h"
#include "job/itemedit.h"
#include "job/jobrows.h"

#include <QString>

#include <array>
#include <optional>

namespace corvane {

class ComponentLoads;

// Curb heights a skylight's curb can have, inches.
inline constexpr std::array<int, 5> kSkylightCurbHeights{4, 6, 8, 10, 12};

struct SkylightInputs {
    QString name;
    int listOrder = 0;           // the drill-down's level order (DDIndex)
    QString construction;        // the skylightchoices row id chosen
    QString constructionPath;    // the drill-down path of the choice
    double width = 0;            // feet
    double length = 0;           // feet (stored in Height)
    std::optional<double> angle; // degrees from the horizontal
    bool nfrc = false;           // rated: the NFRC U-value and SHGC count
    std::optional<double> nfrcU;
    std::optional<double> shgc;
    bool curbAreaKnown = false; // the curb's surface area replaces its height
    bool hasShaft = false;      // a light shaft below the skylight
    QString curbConstruction;
    double curbArea = 0; // sq ft
    double curbRValue = 0;
    QString shaftConstruction;
    std::optional<double> shaftHeight; // feet
    double shaftRValue = 0;
    std::optional<int> curbHeight; // inches, one of kSkylightCurbHeights
    std::optional<int> direction;  // 0 north .. 7 northwest
    // The factors as last stored, written back so that a store keeps them.
    double heatingU = 0;
    double coolingHtm = 0;
};

// The inputs as stored; a row never stored by an editor gives the row's
// name only (the editor shows the inputs it holds).
SkylightInputs SkylightInputsOf(const NodeRow &row);

// The edit that stores the inputs and computes the skylight: with `lookUp`
// the construction's factors are looked up first (they depend on the size,
// curb, shaft, angle and direction), then the load.
ItemEdit EditOf(const SkylightInputs &skylight, ComponentLoads *loads, bool lookUp);

// The edit that stores the inputs only (the job saving the open editor). A
// new size changes the ceiling's net area: the ceiling is then marked for
// recalculation. `stored` is the skylight's row before the store.
ItemEdit StoreOnlyEditOf(const SkylightInputs &skylight, const std::optional<NodeRow> &stored, Database &jobDb);

// Width and length above 0, an angle, a construction (or NFRC U-value and
// SHGC above 0) and, unless the curb's surface area is known, a direction
// and a curb height.
bool SkylightComplete(const SkylightInputs &skylight);

struct SkylightResults {
    double heatingU = 0;   // HTGuValue as stored
    double coolingHtm = 0; // CLGHTM as stored
    // As the editors show factors: a U-value to three decimals, a heat
    // transfer multiplier to two.
    double shownHeatingU = 0;
    double shownCoolingHtm = 0;
    double heatingHtm = 0; // HTGHTM
};
SkylightResults SkylightResultsOf(const NodeRow &row);

// The description of a picked skylights row under the list's levels
// ("|"-separated): number and subtype, then each level's value (", NA" left
// out).
QString SkylightDescription(const Recordset &row, const QString &levels);

} // namespace corvane
