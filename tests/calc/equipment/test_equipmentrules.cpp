// The equipment selection rules over plain values.
#include "calc/equipment/equipmentrules.h"

#include "data/errors.h"
#include "data/numbers.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::equipment;

namespace {

TEST(BlowerHeat, CasesAndUnits)
{
    struct Case {
        BlowerCase blower;
        double rating;
        const char *units;
        double heat;
        std::optional<double> column;
        double readout; // rounded half up
    };
    const Case cases[] = {
        {BlowerCase::Adjusted, 900, "Watts", 0, 0.0, 0},
        {BlowerCase::Unknown500W, 0, "", 1707, 1707.0, 1707},
        {BlowerCase::KnownMotor, 250, "Watts", 853.25, 853.25, 853},
        {BlowerCase::KnownMotor, 0.75, "Kilowatts", 2559.75, 2559.75, 2560},
        {BlowerCase::KnownMotor, 0.5, "Kilowatts", 1706.5, 1706.5, 1707},
        {BlowerCase::KnownMotor, 1.5, "HP", 5400, 5400.0, 5400},
        {BlowerCase::KnownMotor, 1, "HP", 3600, 3600.0, 3600},
        // An unknown unit (letter case counts) leaves the column and adds nothing.
        {BlowerCase::KnownMotor, 250, "watts", 0, std::nullopt, 0},
        {BlowerCase::None, 250, "Watts", 0, std::nullopt, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rating << " " << c.units);
        const BlowerHeat b = ComputeBlowerHeat(c.blower, c.rating, QString::fromLatin1(c.units));
        EXPECT_DOUBLE_EQ(b.heat, c.heat);
        EXPECT_EQ(b.column.has_value(), c.column.has_value());
        if (b.column && c.column) {
            EXPECT_DOUBLE_EQ(*b.column, *c.column);
        }
        EXPECT_EQ(ComputeOwnLoads(0, 0, b.heat).coolSensible, c.readout);
    }
}

TEST(PipeLoss, LinesTotalAndOwnLoads)
{
    EXPECT_EQ(PipeLineLoss(20, 0.5, 180, 70), 1210);
    // Water colder than the room gives a negative loss.
    EXPECT_EQ(PipeLineLoss(10, 0.5, 60, 70), -55);
    // Halves go to the even neighbour: 1 x 1.1 x 5 x 0.5 = 2.75 -> 3; 2.5 -> 2.
    EXPECT_EQ(PipeLineLoss(1, 2.5 / 1.1, 71, 70), 2);

    EXPECT_EQ(PipeLinesTotal({"100", "200", "301"}), "601");
    EXPECT_EQ(PipeLinesTotal({}), "");
    const SystemOwnLoads none = ComputeOwnLoads(Val(PipeLinesTotal({})), 0, 0);
    EXPECT_EQ(none.pipeLoss, 0);
    EXPECT_EQ(ComputeOwnLoads(601, 0, 0).heatLoad, 601);
    EXPECT_EQ(ComputeOwnLoads(601, 250, 0).heatLoad, 851);
    EXPECT_EQ(ComputeOwnLoads(600.5, 0, 0).pipeLoss, 601);
}

TEST(DesignValues, ShrTdAndAirflow)
{
    struct Case {
        double sensible, latent;
        double shr, td, cfm;
    };
    const Case cases[] = {
        {18000, 4500, 0.8, 21, 779}, {20000, 3000, 0.87, 17, 1070}, {15000, 2800, 0.84, 19, 718},
        {15000, 0, 1, 17, 802},      {17000, 3000, 0.85, 17, 909},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sensible);
        const auto d = DeriveDesignAirflow(c.sensible, c.sensible + c.latent);
        ASSERT_TRUE(d);
        EXPECT_DOUBLE_EQ(d->shr, c.shr);
        EXPECT_EQ(d->td, c.td);
        EXPECT_EQ(d->cfm, c.cfm);
    }
    EXPECT_FALSE(DeriveDesignAirflow(0, 3000));
    EXPECT_FALSE(DeriveDesignAirflow(0, 0));

    EXPECT_EQ(DesignReturnAirWetBulb("45%"), "62");
    EXPECT_EQ(DesignReturnAirWetBulb("50%"), "63");
    EXPECT_EQ(DesignReturnAirWetBulb("55%"), "64");
    EXPECT_EQ(DesignReturnAirWetBulb("50"), "");
}

TEST(CapacitySplit, ByShrAndExcessLatentCredit)
{
    const double total = DeratedCapacity(36000, 0.03);
    EXPECT_EQ(NumberText(total), "34920");
    const auto split = SplitCapacity(total, 75);
    ASSERT_TRUE(split);
    EXPECT_EQ(NumberText(split->sensible), "26190");
    EXPECT_EQ(NumberText(split->latent), "8730");
    EXPECT_FALSE(SplitCapacity(0, 75));

    for (double shr : {39.0, 91.0})
        EXPECT_FALSE(ShrPercentAccepted(shr)) << shr;
    for (double shr : {40.0, 75.0, 90.0})
        EXPECT_TRUE(ShrPercentAccepted(shr)) << shr;

    const CapacitySplit more = CreditExcessLatent(26000, 8000, 5000);
    EXPECT_EQ(more.sensible, 27500);
    EXPECT_EQ(more.latent, 6500);
    const CapacitySplit shortfall = CreditExcessLatent(26000, 8000, 9000);
    EXPECT_EQ(shortfall.sensible, 25500);
    EXPECT_EQ(shortfall.latent, 8500);

    EXPECT_TRUE(CapacityCovers(30000, 30000));
    EXPECT_FALSE(CapacityCovers(29999, 30000));
    EXPECT_EQ(NumberText(ElectricHeatingCapacity(10)), "34130");
}

TEST(HeatPumpOutput, LineThroughRatingPoints)
{
    struct Case {
        double c47, c17, t, output;
    };
    const Case cases[] = {
        {34000, 20000, 47, 34000}, {34000, 20000, 17, 20000}, {34000, 20000, 5, 14396}, // slope 467
        {34000, 20000, 30, 26071},                                                      // between the rating points
        {34000, 20000, 57, 38670},                                                      // above 47
        {34000, 20000, -40, 0},                                                         // never negative
        {36000, 35985, 0, 35985},                                                       // slope 0.5 rounds to 0
    };
    for (const Case &c : cases)
        EXPECT_EQ(HeatPumpOutput(c.c47, c.c17, c.t), c.output) << c.t;
    EXPECT_THROW(HeatPumpOutput(2000000, 0, 5), Error);
}

TEST(SearchRanges, ProposedFromLoadsAndCorrected)
{
    const ProposedRange ac = ProposeRange("24000", RangeKind::AirConditioner);
    EXPECT_EQ(ac.low, "24000");
    EXPECT_EQ(ac.high, "27600");
    EXPECT_EQ(ProposeRange("24000", RangeKind::HeatPump).high, "30000");
    EXPECT_EQ(ProposeRange("40000", RangeKind::Furnace).high, "56000");
    EXPECT_EQ(ProposeRange("23456", RangeKind::AirConditioner).high, "26974.4");
    const ProposedRange zero = ProposeRange("0", RangeKind::Furnace);
    EXPECT_EQ(zero.low, "0");
    EXPECT_EQ(zero.high, "0");

    EXPECT_EQ(CorrectedBound(18000, 0.12), 20160);
    EXPECT_EQ(CorrectedBound(24000, 0.05), 25200);
    EXPECT_EQ(CorrectedBound(27600, 0.05), 28980);
    EXPECT_EQ(CorrectedBound(27600, 0), 27600);
}

} // namespace
