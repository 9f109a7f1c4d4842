// Infiltration by the square-foot method, the blower-door test and component
// leakage.
#include "airloadsfixture.h"

#include "data/errors.h"
#include "data/numbers.h"

#include "calc/airloads/componentleakage.h"
#include "calc/airloads/infiltration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace corvane::testing {
namespace {

// Checks how infiltration airflows and loads come about, first in the two arithmetic helpers and
// then through CalcCurInf, which works on a whole record. CalcCurInf reads the record's method,
// areas and settings, looks up the tables and writes the results back into the same record. The
// square-foot method multiplies volume by air changes, while the blower-door and component methods
// first find a leakage area and derive the airflow from it. Tests often change one record several
// times, so results and settings from an earlier step are still there in the next.
TEST(CalcInfTest, FireplaceAllowanceAndAirChanges)
{
    struct Case {
        std::int16_t fireplaces;
        double heatingCFM;
    };
    // 12000 cu ft at 0.5 ACH and a table fireplace CFM of 20.
    for (const Case c : {Case{0, 100}, Case{1, 120}, Case{2, 127}, Case{3, 130}, Case{4, 130}, Case{-1, 120}}) {
        // One fireplace adds the table's 20 CFM, two add 27 and three or more add 30. A count of
        // -1 is taken as one.
        std::int16_t fireplaceCFM = 20;
        double h = 0, cl = 0;
        CalcInf(12000, 6000, 0.5, 0.3, c.fireplaces, fireplaceCFM, h, cl);
        EXPECT_DOUBLE_EQ(h, c.heatingCFM) << c.fireplaces;
        EXPECT_DOUBLE_EQ(cl, 30) << "fireplaces never enter the cooling airflow";
    }
    // Only 2 below the largest 16-bit value, so the addition for a second fireplace overflows.
    // That must throw and not wrap round to a negative airflow.
    std::int16_t big = 32765;
    double h = 0, cl = 0;
    EXPECT_THROW(CalcInf(0, 0, 0, 0, 2, big, h, cl), Error);
}

TEST(CalcInfTest, UnbalancedVentilationCorrection)
{
    struct Case {
        double airflow, exhaust, ventilation, corrected;
    };
    // The flows combine as squares: 120 with 50 more exhaust gives the root of 14400 + 2500, which
    // is 130, and 50 more supply turns 130 into 120. Where the supply surplus reaches the
    // infiltration the result is 0, never the root of a negative number. Equal flows change
    // nothing.
    const Case cases[] = {{120, 50, 0, 130}, {130, 0, 50, 120}, {40, 0, 50, 0}, {50, 0, 50, 0}, {77, 20, 20, 77}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(UnbalancedVentilation(c.airflow, c.exhaust, c.ventilation), c.corrected) << c.airflow;
}

class InfiltrationTest : public ::testing::Test {
protected:
    InfiltrationTest()
    {
        f.addJob("system 1 0\ninf 2 1");
        r = NewAirLoadRecord(f.mj8(), 2, 1);
        // The job has no rooms, so areas and volumes are set here; CalcCurInf takes them from the
        // record.
        r.heatedArea = r.cooledArea = 1600;
        r.heatedVolume = r.cooledVolume = 12800;
        r.exposures = "1-2";
        r.fireplaces = 1;
        r.floors = "One";
        r.shielding = "4";
    }

    AirLoadsFixture f;
    AirLoadRecord r;
};

TEST_F(InfiltrationTest, SquareFootMethod)
{
    // Average construction, 1600 sq ft: 0.43 heating and 0.23 cooling ACH, one
    // fireplace of 20 CFM; HTD 70, CTD 20, 40 grains.
    CalcCurInf(r, f.sources());
    EXPECT_DOUBLE_EQ(r.totalHeatingCFM, 112);
    EXPECT_DOUBLE_EQ(r.totalCoolingCFM, 49);
    EXPECT_DOUBLE_EQ(r.sqftHeatLoad, 8603);
    EXPECT_DOUBLE_EQ(r.sqftSensLoad, 1080);
    EXPECT_DOUBLE_EQ(r.sqftLatLoad, 1335);
    EXPECT_EQ(r.minInfiltration, 49);

    // A tightness no row covers leaves the fireplace alone.
    r.envTight = "Drafty";
    CalcCurInf(r, f.sources());
    EXPECT_DOUBLE_EQ(r.totalHeatingCFM, 20);
    EXPECT_DOUBLE_EQ(r.totalCoolingCFM, 0);
    // Unlike a gap in the leakage tables, an unknown tightness is not reported.
    EXPECT_TRUE(f.prompt().messages().isEmpty());
}

TEST_F(InfiltrationTest, HalfDegreeHeatingDifferenceByMethod)
{
    // The square-foot method uses the difference as it is, the leakage-area
    // method rounds it half to even.
    struct Case {
        double winterOutdoor;
        double sqftLoad;
        double leakHtd;
    };
    // An outdoor temperature of -0.5 makes the difference 70.5 and -1.5 makes it 71.5; half to
    // even gives 70 and 72, so the two cases round in opposite directions.
    for (const Case c : {Case{-0.5, 8665, 70}, Case{-1.5, 8788, 72}}) {
        f.setTemperatures(c.winterOutdoor, 95, 70, 75);
        r.method = kMethodSquareFoot;
        CalcCurInf(r, f.sources());
        EXPECT_DOUBLE_EQ(r.sqftHeatLoad, c.sqftLoad) << c.winterOutdoor;
        r.method = kMethodBlowerDoor;
        // The single-point option keeps the ELA4 given here; the multipoint option would replace
        // it with a computed one.
        r.bdType = 0;
        r.bdELA = 10;
        CalcCurInf(r, f.sources());
        // Wind squared times Cw plus the difference times Cs, then the root times the leakage
        // area: 0.864 + 1.05 = 1.914, and 1.3835 x 10 = 13.83 CFM. The fireplace adds nothing in
        // this method.
        const double hi = std::sqrt(15 * 15 * 0.00384 + c.leakHtd * 0.015) * 10;
        EXPECT_NEAR(r.heatingICFM, hi, 1e-9) << c.winterOutdoor;
    }
}

TEST_F(InfiltrationTest, MultipointBlowerDoorTest)
{
    r.method = kMethodBlowerDoor;
    r.bdType = 1;
    r.bdC = 100;
    r.bdN = 0.65;
    CalcCurInf(r, f.sources());
    // Air density 0.07489 lb/cu ft at 50 ft; Cs 0.015, Cw 0.00384 (one story,
    // heavy shielding); wind 15 and 7.5 mph.
    EXPECT_NEAR(r.bdELA, 69.779088, 1e-6);
    EXPECT_DOUBLE_EQ(r.componentELA, r.bdELA);
    EXPECT_NEAR(r.heatingICFM, 96.537546, 1e-6);
    EXPECT_NEAR(r.coolingICFM, 50.124510, 1e-6);
    // Leakage loads keep two decimals, while the square-foot loads are whole numbers: 1.1 x
    // 96.5375 x 70 = 7433.39.
    EXPECT_DOUBLE_EQ(r.leakHeatLoad, 7433.39);
    EXPECT_DOUBLE_EQ(r.leakSensLoad, 1102.74);
    EXPECT_DOUBLE_EQ(r.leakLatLoad, 1363.39);
    // These accessors return the values of the selected method, here the leakage ones.
    EXPECT_DOUBLE_EQ(r.infHeatLoad(), 7433.39);
    EXPECT_NEAR(r.infHeatingCFM(), 96.537546, 1e-6);

    r.bdN = 0.5;
    CalcCurInf(r, f.sources());
    // An exponent of 0.5 reduces the pressure term to 1 and leaves 292.9 x 0.1935 = 56.68. The
    // 0.65 above multiplies that by 4 to the power 0.15, or 1.231, which gives 69.78.
    EXPECT_NEAR(r.bdELA, 2.929 * 100 * std::sqrt(0.07489 / 2), 1e-9);

    // A single-point test takes the typed ELA4 and leaves it.
    r.bdType = 0;
    r.bdELA = 40;
    CalcCurInf(r, f.sources());
    EXPECT_DOUBLE_EQ(r.bdELA, 40);
    // The airflow is proportional to the leakage area, so the multipoint result can be scaled.
    EXPECT_NEAR(r.heatingICFM, 96.537546 * 40 / 69.779088, 1e-5);
}

TEST(ComponentLeakageQuantityTextTest, TwoDecimalsHalfUpAndBlankForZero)
{
    // 1.005 has no exact binary form and lies slightly below the tie, so plain rounding would give
    // 1.00. Trailing zeros are dropped.
    const std::pair<double, QString> cases[] = {{0, ""},           {3, "3"},        {1.005, "1.01"},
                                                {12.344, "12.34"}, {0.125, "0.13"}, {2.5, "2.5"}};
    for (const auto &[quantity, text] : cases)
        EXPECT_EQ(ComponentLeakageQuantityText(quantity), text) << quantity;
}

TEST_F(InfiltrationTest, ComponentLeakage)
{
    r.method = kMethodComponentLeakage;
    // Each quantity stands in front of its rate, and a rate without one adds nothing. A unit after
    // the number is ignored: 1000 x 0.0114 + 50 x 0.0709 + 2 x 0.1 = 15.145.
    r.compLeak = "\tCeilings\tGeneral\tCeiling\t1000\t0.0114\t\t\t0.0259\t\t\t\r\n"
                 "\tWalls\tJoints\tJoint\t\t0.0236\t\t50 ft\t0.0709\t\t2\t0.1";
    EXPECT_NEAR(ComponentLeakageELA(r.compLeak), 15.145, 1e-12);
    CalcCurInf(r, f.sources());
    EXPECT_NEAR(r.componentELA, 15.145, 1e-12);
    EXPECT_NEAR(r.heatingICFM, 96.537546 * 15.145 / 69.779088, 1e-5);
    // With the multipoint option the blower-door ELA4 shows the component ELA.
    EXPECT_NEAR(r.bdELA, 15.145, 1e-12);

    // The fresh table has every component's rates and no quantities.
    r.compLeak = FreshComponentLeakageText(f.mj8());
    const QStringList rows = r.compLeak.split("\r\n");
    EXPECT_EQ(rows.size(), 11);
    EXPECT_EQ(rows[0], "\tCeilings\tGeneral\tCeiling, general (per sq ft of ceiling)\t\t0.0114\t\t\t0.0259\t\t\t");
    // The same record held leakage results a moment ago, so an empty table must bring them back to
    // zero.
    CalcCurInf(r, f.sources());
    EXPECT_DOUBLE_EQ(r.componentELA, 0);
    EXPECT_DOUBLE_EQ(r.heatingICFM, 0);
    EXPECT_DOUBLE_EQ(r.leakLatLoad, 0);
}

TEST_F(InfiltrationTest, MissingMethodTableRowsAreReportedAndGiveNoLoads)
{
    r.method = kMethodBlowerDoor;
    r.bdType = 0;
    r.bdELA = 40;
    CalcCurInf(r, f.sources());
    ASSERT_GT(r.leakHeatLoad, 0);

    struct Case {
        const char *what;
        double elevation;
        QString shielding;
        const char *message;
    };
    const Case cases[] = {{"above every air density row", 15000, "4", "airdensity"},
                          {"an unknown shielding class", 50, "9", "ShieldingCw"}};
    for (const Case &c : cases) {
        // Clearing the prompt lets the count below refer to this case alone.
        f.prompt().clear();
        f.setElevation(c.elevation);
        r.shielding = c.shielding;
        // Nonzero values are put in first, because a failed lookup has to clear old results and
        // not just skip the calculation.
        r.leakHeatLoad = r.leakSensLoad = r.leakLatLoad = r.heatingICFM = 123;
        CalcCurInf(r, f.sources());
        ASSERT_EQ(f.prompt().messages().size(), 1) << c.what;
        EXPECT_TRUE(f.prompt().messages()[0].contains(c.message)) << f.prompt().messages()[0].toStdString();
        EXPECT_DOUBLE_EQ(r.leakHeatLoad, 0) << c.what;
        EXPECT_DOUBLE_EQ(r.leakSensLoad, 0) << c.what;
        EXPECT_DOUBLE_EQ(r.leakLatLoad, 0) << c.what;
        EXPECT_DOUBLE_EQ(r.heatingICFM, 0) << c.what;
    }
}

TEST_F(InfiltrationTest, ARequiredVentilationOverflowKeepsTheLoads)
{
    r.codeCFM = 40000;
    CalcCurInf(r, f.sources());
    ASSERT_EQ(f.prompt().messages().size(), 1);
    EXPECT_TRUE(f.prompt().messages()[0].contains("CalcCurInf"));
    // The loads are worked out before the required ventilation, so a failure there is reported
    // without losing them.
    EXPECT_DOUBLE_EQ(r.sqftHeatLoad, 8603);
}

TEST_F(InfiltrationTest, StoriesThatNameNoColumnAreReported)
{
    r.method = kMethodBlowerDoor;
    r.bdType = 0;
    r.bdELA = 40;
    // The number of stories names a table column, so a text that is no column name makes the
    // lookup fail.
    r.floors = "One\" FROM ShieldingCs; --";
    r.leakHeatLoad = 55;
    CalcCurInf(r, f.sources());
    ASSERT_EQ(f.prompt().messages().size(), 1);
    EXPECT_TRUE(f.prompt().messages()[0].contains("CalcCurInf"));
    // The failure clears the old leakage load. CalcDuct differs here: it keeps the previous
    // factors.
    EXPECT_DOUBLE_EQ(r.leakHeatLoad, 0);
}

TEST(InfiltrationChoicesTest, ListsComeInOrderAndAMissingTableGivesNone)
{
    AirLoadsFixture f;
    // Each exposure class stands on many rows of the air-change table.
    InfiltrationChoices choices = ReadInfiltrationChoices(f.mj8());
    // Repeated classes are listed once.
    EXPECT_EQ(choices.exposures, (QStringList{"1-2", "3-4, 1 Story", "3-4, 2+ Stories"}));
    QStringList classes;
    for (const ShieldingChoice &c : choices.shielding)
        classes << c.shieldingClass;
    EXPECT_EQ(classes, (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(choices.shielding[0].description, "No obstructions or local shielding");

    EXPECT_EQ(ShieldingDescription(f.mj8(), "1"), std::optional<QString>("No obstructions or local shielding"));
    EXPECT_EQ(ShieldingDescription(f.mj8(), "9"), std::nullopt);

    f.mj8().execute("DROP TABLE HtgACH");
    f.mj8().execute("DROP TABLE ShieldingCw");
    // Reading again without the tables gives empty lists and no exception, so a caller can still
    // go on with nothing to choose from.
    choices = ReadInfiltrationChoices(f.mj8());
    EXPECT_TRUE(choices.exposures.isEmpty());
    EXPECT_TRUE(choices.shielding.isEmpty());
    EXPECT_EQ(ShieldingDescription(f.mj8(), "1"), std::nullopt);
}

} // namespace
} // namespace corvane::testing
