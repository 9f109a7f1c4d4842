// The duct surface-area estimate: supply 0.27 and return 0.05 per return of
// the floor area, unrounded, and the one-to-five range of returns.
#include "calc/airloads/ductestimate.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(DuctEstimate, AreasFromFloorAreaAndReturns)
{
    struct Case {
        double floorArea;
        double returns;
        double supply;
        double ret;
    };
    for (const Case &c : {Case{1800, 1, 486, 90}, Case{1234, 1, 333.18, 61.7}, Case{2000, 3, 540, 300},
                          Case{2000, 2.5, 540, 250}, Case{0, 1, 0, 0}}) {
        SCOPED_TRACE(c.floorArea);
        EXPECT_NEAR(EstimateSupplyDuctArea(c.floorArea), c.supply, 1e-9);
        EXPECT_NEAR(EstimateReturnDuctArea(c.returns, c.floorArea), c.ret, 1e-9);
    }
}

TEST(DuctEstimate, OneToFiveReturns)
{
    for (const double n : {1.0, 2.5, 5.0})
        EXPECT_TRUE(ValidReturnCount(n)) << n;
    for (const double n : {0.0, 0.99, 5.01, 6.0, -1.0})
        EXPECT_FALSE(ValidReturnCount(n)) << n;
}

} // namespace
} // namespace corvane
