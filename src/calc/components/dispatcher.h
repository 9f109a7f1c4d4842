// The component load dispatcher (CalcNodeLoad): computes and stores one
// item's heating loss and sensible cooling gain from its dimensions and the
// multipliers the construction lookup stored in its row, by the item's tag,
// keeps an opening's wall or ceiling current, and shows the loads in the
// main window's read-outs unless the whole job is being recalculated.
//
// Units: feet, square feet (per ft of exposed edge for a slab floor), Btuh.
// Heating loads are rounded to whole numbers halves to even, cooling loads
// halves up; areas half up to 2 decimals (a door's to 1).
#pragma once

#include "calc/components/componentcontext.h"

#include <QString>

namespace corvane::components {

// The radiant floor constructions whose heating multiplier takes the design
// difference plus this many degrees F.
inline constexpr double kRadiantFloorExtraTD = 25;

// Throws on failure (a missing row, an empty dimension, a missing floor
// construction); what was stored before the failure stays.
void CalcNodeLoad(ComponentContext &ctx, const QString &nodeKey);
// The same for a bare node id.
void CalcNodeLoad(ComponentContext &ctx, int id);

} // namespace corvane::components
