/*
 * Multiplies an area by its two HTMs with different rounding: a product of 2.5 gives heat 2 but
 * sensible 3, and area 0 gives zeros.
 */
#include "calc/components/itemloads.h"

#include "data/numbers.h"

namespace corvane {

ItemLoads AreaLoads(double area, double heatingHtm, double coolingHtm)
{
    ItemLoads loads;
    loads.heat = RoundHalfEven(area * heatingHtm, 0);
    loads.sensible = RoundHalfUp(coolingHtm * area, 0);
    return loads;
}

ItemLoads TreeItemLoadsOf(const LoadFactors &factors, const ItemTemperatures &temperatures)
{
    return AreaLoads(0, factors.heatingU * temperatures.heating, factors.coolingHtm);
}

} // namespace corvane
