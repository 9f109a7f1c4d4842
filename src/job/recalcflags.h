#pragma once
// Recalculation marks: set `reCalculate` True on rows of the open job whose
// stored loads are out of date. The component-load recalculation reads the
// mark, recomputes the item and clears it; nothing here computes a load.
//
// The item argument is a tree key or a bare id. Each call marks in one
// statement or one transaction: either every row it means is marked or, on a
// database error (which reaches the caller), none. Rows already marked are
// not written again.

#include "data/database.h"

#include <QString>

namespace corvane {

// Marks every item below the item (not the item itself), at any depth; with a
// non-empty tag only the items of that tag (exact comparison), although the
// walk passes through the others.
void MarkChildrenRecalc(Database &jobDb, const QString &item, const QString &tag = QString());
// Marks the item directly above the item; nothing when the item has no row or
// no parent.
void MarkParentRecalc(Database &jobDb, const QString &item);
// Marks every system of the open job and every item below each system; the
// job root stays unmarked.
void MarkAllSystemsRecalc(Database &jobDb);

// Whether an item below the item, at any depth, waits for the component
// recalculation: marked and saved. Rooms and systems are left out, since
// the recalculation neither reads nor clears their marks; while such an
// item waits, the totals stored above it are out of date.
bool RecalcPendingBelow(Database &jobDb, const QString &item);

} // namespace corvane
