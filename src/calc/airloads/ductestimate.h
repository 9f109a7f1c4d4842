// The duct surface-area estimate of a system from its floor area and its
// number of returns: supply ducts 0.27 sq ft per sq ft of floor, return
// ducts 0.05 sq ft per sq ft of floor and return.
#pragma once

namespace corvane {

inline constexpr double kSupplyDuctAreaPerSqFt = 0.27;
inline constexpr double kReturnDuctAreaPerSqFt = 0.05;

// The floor area an estimate starts from: the larger of the system's
// heated and cooled area.
double EstimateFloorArea(double heatedArea, double cooledArea);
// Supply duct surface area, sq ft, unrounded.
double EstimateSupplyDuctArea(double floorArea);
// Return duct surface area, sq ft, unrounded.
double EstimateReturnDuctArea(double returns, double floorArea);
// The estimate takes one to five returns (fractions allowed); a house with
// more returns is estimated with five.
bool ValidReturnCount(double returns);

} // namespace corvane
