// A wall's net area and loads after one of its openings changed
// (CalcWallLoad), and the gross area of the above-grade exterior walls below
// a system, zone or room (SumAboveGradeWallArea).
//
// Units: feet and square feet; loads in Btuh, whole numbers (heating halves to
// even, cooling halves up). Net area to 2 decimals, half up; the exterior
// wall's cooling multiplier U x CLTD to 2 decimals, half up.
#pragma once

#include "calc/components/componentcontext.h"

#include <QString>

namespace corvane::components {

// Stores HeatLoad, CoolLoadSens, reCalculate (cleared) and netarea; nothing
// when the wall has no row or a gross area of 0.
void CalcWallLoad(ComponentContext &ctx, const QString &wallKey);
// The same for a bare node id.
void CalcWallLoad(ComponentContext &ctx, int wallId);

double SumAboveGradeWallArea(ComponentContext &ctx, int nodeId);

} // namespace corvane::components
