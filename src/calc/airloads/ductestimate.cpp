#include "ductestimate.h"

namespace corvane {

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
