/*
 * Turns one floor area into duct surface estimates by plain multiplication: 2000 sq ft gives 540
 * supply and, with 2 returns, 200 return.
 */
#include "ductestimate.h"

#include <algorithm>

namespace corvane {

double EstimateFloorArea(double heatedArea, double cooledArea)
{
    return std::max(heatedArea, cooledArea);
}

double EstimateSupplyDuctArea(double floorArea)
{
    return floorArea * kSupplyDuctAreaPerSqFt;
}

double EstimateReturnDuctArea(double returns, double floorArea)
{
    return returns * floorArea * kReturnDuctAreaPerSqFt;
}

bool ValidReturnCount(double returns)
{
    return returns >= 1 && returns <= 5;
}

} // namespace corvane
