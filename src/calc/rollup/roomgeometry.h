// Measures of a room's walls, floors and ceilings, which the report dialog
// compares with the room's own dimensions to warn about entries that do not
// match. They only read the working job.
//
// Each takes the room's tree key or bare id; a key that names no room gives
// the empty result. Empty lengths, widths and slab marks read 0.
#pragma once

#include <QString>

#include <cstdint>

namespace corvane {

class JobRows;

// True when the wall lengths of opposite exposures match (N = S, E = W,
// NE = SW, SE = NW) and N + S + E + W + SE + NW is not 0.
bool OppositeWallsMatch(const JobRows &rows, const QString &roomKey);
// The floors' Length x Width, or Length alone for a slab floor (its exposed
// perimeter).
double SumFloorArea(const JobRows &rows, const QString &roomKey);
// 0 without a floor, 2 with more than one, else the one floor's slab mark.
std::int16_t GetRoomFloorSlab(const JobRows &rows, const QString &roomKey);
// The ceilings' Length x Width.
double SumCeilingArea(const JobRows &rows, const QString &roomKey);

} // namespace corvane
