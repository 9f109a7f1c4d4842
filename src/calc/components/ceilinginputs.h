// What the user enters for a ceiling and what the ceiling editor shows of
// its calculation, as plain values: read from the ceiling's row, turned into
// the job's item edit, and the results the editor shows. Core: Qt Core only.
#pragma once

#include "calc/components/envelopeinputs.h"
#include "calc/components/itemloads.h"
#include "job/itemedit.h"
#include "job/jobrows.h"

#include <QString>

#include <optional>

namespace corvane {

class ComponentLoads;

struct CeilingInputs {
    QString name;
    int listOrder = 0;        // the drill-down's level order (DDIndex)
    QString construction;     // the ceilings row id chosen ("" for none)
    QString constructionPath; // the drill-down path of the choice
    double length = 0;        // horizontal projection, feet
    double width = 0;
    double rise = 0; // the roof slope; 0 for a flat ceiling
    double run = 0;
    PartitionInputs partition;
    // The last pick of the list named no construction (its heading): the
    // ceiling keeps no heat-transfer factors.
    bool noConstructionPicked = false;
};

// The inputs as stored; a row never stored by an editor gives the row's name
// only (the editor keeps what it shows). A row without construction keeps
// the one the editor shows too (a new ceiling takes the last one).
CeilingInputs CeilingInputsOf(const NodeRow &row);

// The edit that stores the inputs; a ceiling without construction stores no
// heat-transfer factors. `lookUp`: the construction's factors are looked up
// before the load.
ItemEdit EditOf(const CeilingInputs &ceiling, ComponentLoads *loads, bool lookUp);

bool CeilingComplete(const CeilingInputs &ceiling);

struct CeilingResults {
    double grossArea = 0;           // on the slope
    double netArea = 0;             // less the skylights
    std::optional<double> heatingU; // HTGuValue
    std::optional<double> tableHtm; // CLGHTM
    // The cooling load per net square foot (2 decimals), else the table HTM.
    std::optional<double> shownHtm;
};
CeilingResults CeilingResultsOf(const NodeRow &row, double skylights);

// The ceiling's loads over its net area, which the step stores with the
// skylights' area: width x length less the skylights, on the slope when rise
// and run are both set, to 2 decimals, halves up; U x HTD for heating; for
// cooling U x the stored CLTD (to 2 decimals, halves up) on an exterior
// ceiling, the stored HTM on a partition.
ItemLoads LoadsOf(const CeilingInputs &ceiling, double skylights, const LoadFactors &factors,
                  const ItemTemperatures &temperatures);

} // namespace corvane
