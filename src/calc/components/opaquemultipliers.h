// The opaque branches of the construction lookup: ceilings, doors, floors and
// walls. Each looks its construction up in the MJ8 construction tables
// (`ceilings`, `doors`, `floors`, `walls` with `WallCLTDs`; rows by `ID` =
// the item's `Type`), sets the factors handed back to the caller and stores
// the item's heat-transfer values in one write of its row.
//
// Units: U-values (F-values for slab floors) in Btuh per sq ft (per ft of
// edge) and degree F. `CLGHTM` holds a cooling temperature difference (F)
// for exterior walls, exterior ceilings and doors, which the load step
// multiplies by the U-value, and a cooling HTM (Btuh per sq ft) for
// partitions and floors; floors also get their heating HTM `HTGHTM`.
// Rounding: half up (RoundHalfUp) to 2 decimals where a product is stored.
//
// The construction tables are Manual J 8th edition Table 4A (construction
// numbers with U-value, cooling temperature difference or HTM, and the wall
// group letter); `WallCLTDs` holds the cooling temperature differences by
// wall group (the letters of Table 4A) and daily range.
#pragma once

#include "calc/components/componentcontext.h"
#include "calc/components/constructionlookup.h"
#include "calc/components/steprunner.h"
#include "job/jobservices.h"

#include <QString>

namespace corvane::components {

// The message of a floor whose heating step lies below the tables' first column.
inline const QString kLowHtdMessage = QStringLiteral("Design temperature difference too low for MJ8 charts!");

void CeilingMultipliers(ComponentContext &ctx, StepRunner &steps, const ItemRow &item, const LookupQuantities &q,
                        ConstructionFactors &f);
void DoorMultipliers(ComponentContext &ctx, StepRunner &steps, const ItemRow &item, const LookupQuantities &q,
                     ConstructionFactors &f);
void FloorMultipliers(ComponentContext &ctx, StepRunner &steps, const ItemRow &item, const LookupQuantities &q,
                      ConstructionFactors &f);
void WallMultipliers(ComponentContext &ctx, StepRunner &steps, const ItemRow &item, const LookupQuantities &q,
                     ConstructionFactors &f);

// The heating-column step of a floor whose table values are partition
// differences: the heating temperature difference to the nearest 5 F
// (halves up), e.g. 18 -> 20, 22 -> 20, 23 -> 25.
int FloorHeatingStep(int htd);

// Writes the one error.log line of an item whose construction its table
// ("walls", "floors", ...) does not hold.
void LogMissingConstruction(const ItemRow &item, const QString &table);

} // namespace corvane::components
