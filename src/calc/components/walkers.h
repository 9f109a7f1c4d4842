// The recalculation walkers: bring many items up to date at once by running
// the construction lookup, the load dispatcher and the glass-load step over
// part of the job tree.
#pragma once

#include "calc/components/componentcontext.h"

#include <QString>

namespace corvane::components {

// Every marked item of every system, with the busy pointer shown (and
// taken back on every way out). One
// transaction: a failure leaves every row as it was and passes on.
void RecalcAllSystems(ComponentContext &ctx);
// The marked, saved items of one subtree other than systems and rooms,
// children before their parent. An item's mark is read before its children
// are done, so a wall or ceiling that its openings recompute on the way is
// still looked up and recomputed itself.
void RecalcTree(ComponentContext &ctx, int nodeId);
// The windows and doors of one wall: their loads, then their glass loads.
void RecalcWallGlass(ComponentContext &ctx, const QString &wallKey);
// Every item below a room, marked or not, each before its children: lookup,
// loads and glass loads.
void RecalcRoomGlass(ComponentContext &ctx, const QString &roomKey);

} // namespace corvane::components
