// The component load dispatcher (CalcNodeLoad): reads one item's row, hands
// its sizes, the multipliers the construction lookup stored in it and its
// heating design difference to its kind's load step (LoadsOf beside the
// kind's inputs struct, itemloads.h) and stores what the step gives. It keeps
// an opening's wall or ceiling current. It shows nothing: the main window's
// read-outs follow the stored loads (ShownLoadsOf, shownloads.h).
//
// Units: feet, square feet (per ft of exposed edge for a slab floor), Btuh.
#pragma once

#include "calc/components/componentcontext.h"
#include "calc/components/itemloads.h"

#include <QString>

namespace corvane::components {

// Throws on failure (a missing row, an empty dimension, a missing floor
// construction, Error 13 for a key that names no item); what was stored
// before the failure stays.
void CalcNodeLoad(ComponentContext &ctx, const QString &nodeKey);
// The same for a bare node id.
void CalcNodeLoad(ComponentContext &ctx, int id);

} // namespace corvane::components
