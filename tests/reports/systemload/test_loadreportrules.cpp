// The sums and roundings of the system load reports, each by a table of
// the cases where a rule could go wrong.
#include "reports/systemload/loadreportrules.h"

#include "data/errors.h"

#include <gtest/gtest.h>

#include <limits>

using namespace corvane;
using namespace corvane::reports;

TEST(LoadReportRules, AreaSumsKeepWholeSquareFeetWithHalvesToEven)
{
    // 20 x 15 = 300, then 300 + 100 = 400. The next two cases sit on a half: 0.5 goes down to 0
    // and 1.5 up to 2, both to the even neighbour.
    EXPECT_EQ(AddRoomArea(AddRoomArea(0, 20 * 15), 10 * 10), 400);
    EXPECT_EQ(AddRoomArea(0, 0.5), 0);
    EXPECT_EQ(AddRoomArea(0, 1.5), 2);
    EXPECT_EQ(AddRoomArea(AddRoomArea(0, 10.4), 10.4), 20); // 10, then 10 + 10.4 = 20.4 -> 20 (not 20.8 -> 21)
    EXPECT_EQ(AreaText(400), "400 Sq.Ft.");
    EXPECT_EQ(AreaText(0), "0 Sq.Ft.");
}

TEST(LoadReportRules, ElectricKwBaseboardAndTons)
{
    // The step from 1 to 2 kW lies between 3447 and 3448, and no load gives 0 rather than a
    // started kW.
    EXPECT_EQ(ElectricKw(3447), 1);
    EXPECT_EQ(ElectricKw(3448), 2);
    EXPECT_EQ(ElectricKw(0), 0);
    EXPECT_EQ(BaseboardFeet(30600, 510), std::optional<double>(60));
    // 30600 / 100 would be 306, yet a rate of 100 gives no figure; 101 is the first whole rate
    // that does.
    EXPECT_EQ(BaseboardFeet(30600, 100), std::nullopt);
    EXPECT_EQ(BaseboardFeet(30600, 101), std::optional<double>(303)); // 302.97 rounds up
    // 25000 / 12000 = 2.0833, kept to two decimals.
    EXPECT_EQ(NominalTons(25000, kBtuhPerTon), std::optional<double>(2.08));
    EXPECT_EQ(NominalTons(20000, 9000), std::optional<double>(2.22));
    EXPECT_EQ(NominalTons(1500, kBtuhPerTon), std::optional<double>(0.12)); // 0.125: half to even
    EXPECT_EQ(NominalTons(1620, kBtuhPerTon), std::optional<double>(0.14)); // 0.135: half to even
    // A divisor of zero or less yields no value, so nothing is divided by it.
    EXPECT_EQ(NominalTons(20000, 0), std::nullopt);
    EXPECT_EQ(NominalTons(20000, -1), std::nullopt);
}

TEST(LoadReportRules, InternalGainAlertFiresOnlyStrictlyBelowTheMinimum)
{
    // One below the minimum fires; the minimum itself does not.
    EXPECT_TRUE(InternalGainBelowMinimum(2859, 2860));
    EXPECT_FALSE(InternalGainBelowMinimum(2860, 2860));
    EXPECT_EQ(InternalGainAlertText(2860, "System 1"),
              "Your Internal Sensible Cooling Gain is below 2860 BTUH for System 1");
}

TEST(LoadReportRules, ZoneSumsRoundEachAdditionAndGoBeyondSixteenBits)
{
    // 1200.4 is stored as 1200, then 1200 + 800.6 = 2000.6 becomes 2001.
    EXPECT_EQ(AddZoneLoad(AddZoneLoad(0, 1200.4), 800.6), 2001);
    EXPECT_EQ(AddZoneLoad(0, 0.5), 0);
    EXPECT_EQ(AddZoneLoad(0, 1.5), 2);
    // 32767 is the largest signed 16-bit value, so this sum needs a wider type.
    EXPECT_EQ(AddZoneLoad(32767, 20000), 52767);
    EXPECT_EQ(AddZoneLoad(0, -2.5), -2);
    try {
        // Infinity fits no whole number and must raise the overflow error; FAIL catches a silent
        // return.
        AddZoneLoad(0, std::numeric_limits<double>::infinity());
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorNumber::Overflow);
    }
}

TEST(LoadReportRules, PieLabelsAreWholePercentsOfTheirOwnPie)
{
    EXPECT_EQ(PieLabel(1, 7), "14%");
    EXPECT_EQ(PieLabel(7, 7), "100%");
    EXPECT_EQ(PieLabel(0, 7), "0%");
    // An empty pie has a total of 0 and still gets a label instead of a division by zero.
    EXPECT_EQ(PieLabel(0, 0), "0%");
    EXPECT_EQ(PieLabel(1, 8), "13%"); // 12.5 rounds half up
}

TEST(LoadReportRules, EquipmentVerdicts)
{
    // A capacity equal to the load is enough, while a heat pump equal to the furnace does not take
    // over the heating.
    EXPECT_EQ(CoolingVerdict(20000, 20000), Verdict::Sufficient);
    EXPECT_EQ(CoolingVerdict(19999, 20000), Verdict::NotSufficient);
    EXPECT_EQ(CoolingVerdict(0, 0), Verdict::Sufficient);
    EXPECT_TRUE(HeatPumpCarriesHeating(40000, 52000));
    EXPECT_FALSE(HeatPumpCarriesHeating(40000, 40000));
    EXPECT_EQ(HeatingVerdict(50000, 52000, 52000), Verdict::Sufficient);
    EXPECT_EQ(HeatingVerdict(50000, 50000, 0), Verdict::Sufficient);
    EXPECT_EQ(HeatingVerdict(50001, 50000, 0), Verdict::NotSufficient);
    EXPECT_EQ(VerdictText(Verdict::Sufficient), "Sufficient");
    EXPECT_EQ(VerdictText(Verdict::NotSufficient), "Not Sufficient");
    EXPECT_EQ(VerdictColor(Verdict::Sufficient), 0x00C000u);
    EXPECT_EQ(VerdictColor(Verdict::NotSufficient), 0xFF0000u);
    EXPECT_EQ(SeerLine("13", "11.2"), "13  -  11.2");
}

TEST(LoadReportRules, WorksheetLatentAndRatioCells)
{
    // The same difference of 1000.5 gives 1001 rounded up and 1000 rounded to the nearest even
    // number.
    EXPECT_EQ(LatentRoundedUp(2000.5, 1000), 1001);
    EXPECT_EQ(LatentToNearest(2000.5, 1000), 1000);
    EXPECT_EQ(LatentToNearest(2001.5, 1000), 1002);
    // The difference is -100.5, and rounding up moves it towards zero, not away from it.
    EXPECT_EQ(LatentRoundedUp(1000, 1100.5), -100);
    EXPECT_EQ(LatentRoundedUp(1000.005, 0), 1000); // below 0.01 is dropped
    EXPECT_EQ(SensibleHeatRatio(750, 1000), std::optional<double>(0.75));
    // 0.751 goes up to 0.76 where rounding to the nearest would give 0.75; an exact 0.75 stays.
    EXPECT_EQ(SensibleHeatRatio(751, 1000), std::optional<double>(0.76));
    EXPECT_EQ(SensibleHeatRatio(750, 0), std::nullopt);
}
