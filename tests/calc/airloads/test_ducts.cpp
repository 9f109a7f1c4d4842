// Duct factors and duct loads of the four duct runs.
#include "airloadsfixture.h"

#include "data/errors.h"
#include "data/numbers.h"

#include "calc/airloads/ducts.h"
#include "job/jobrows.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

// Checks the duct calculation from table lookup to load. A run's path names a duct system, the
// design temperatures, grains and floor area choose the row and column of its base factors, and
// the run's location and surface area scale them. The resulting factors are multiplied by the
// system loads to give the duct loads. The DuctTest methods share one record: choose() sets up a
// run and calc() recomputes the record in place, so results of an earlier calc() stay until a
// later one overwrites them.
const QString kDarkShingles = "Radial|Attic, Vented|Asphalt Shingles|Dark|Same Space as Supply";   // system 1
const QString kLightShingles = "Radial|Attic, Vented|Asphalt Shingles|Light|Same Space as Supply"; // system 2

TEST(DuctRowsTest, TemperatureAndGrainsRows)
{
    struct Case {
        int (*row)(double);
        double x;
        int expected;
    };
    // Values go to the nearest ten and a tie to the lower row: 5 gives 0, 95 gives 90 and -15
    // gives -20. Values beyond the table take its end row, so 100 F for heating gives 70.
    const Case cases[] = {
        {GetHtgOat, -40, -20}, {GetHtgOat, -16, -20}, {GetHtgOat, -15, -20}, {GetHtgOat, -10, -10},
        {GetHtgOat, 4.9, 0},   {GetHtgOat, 5, 0},     {GetHtgOat, 10, 10},   {GetHtgOat, 100, 70},
        {GetClgOat, 50, 60},   {GetClgOat, 90, 90},   {GetClgOat, 95, 90},   {GetClgOat, 100, 100},
        {GetClgOat, 110, 110}, {GetClgOat, 170, 160}, {GetAdjGrain, -5, 10}, {GetAdjGrain, 20, 20},
        {GetAdjGrain, 25, 20}, {GetAdjGrain, 30, 30}, {GetAdjGrain, 80, 70},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.row(c.x), c.expected) << c.x;

    // The design values are rounded half up before they are put into rows.
    struct KeyCase {
        QString (*key)(double);
        double x;
        const char *row;
    };
    // Because of that rounding, a tie can end up one row higher than in the functions above: 5 F
    // gives "10" where GetHtgOat gives 0, and 25 grains give "30" where GetAdjGrain gives 20.
    const KeyCase keys[] = {
        {DuctHeatingRow, -15, "-10"}, {DuctHeatingRow, -16, "-20"},  {DuctHeatingRow, 4.9, "0"},
        {DuctHeatingRow, 5, "10"},    {DuctHeatingRow, 100, "70"},   {DuctCoolingRow, 92.4, "90"},
        {DuctCoolingRow, 92.5, "90"}, {DuctCoolingRow, 97.5, "100"}, {DuctCoolingRow, 107.5, "110"},
        {DuctCoolingRow, 50, "60"},   {DuctGrainsRow, 24, "20"},     {DuctGrainsRow, 25, "30"},
        {DuctGrainsRow, -12, "10"},   {DuctGrainsRow, 80, "70"},
    };
    for (const KeyCase &c : keys)
        EXPECT_EQ(c.key(c.x), c.row) << c.x;
}

TEST(DuctRowsTest, ReferenceFloorAreaAndItsColumn)
{
    struct Case {
        double a0, a1, a2;
        double reference;
        const char *column;
    };
    // The arguments are the basement, first and second floor. A first floor more than three times
    // the basement plus one counts alone, if there is no second floor: 1800 / 401 = 4.5 gives
    // 1800. Otherwise three quarters of the sum count: 0.75 x (1200 + 1000) = 1650. The added one
    // keeps the division defined without a basement.
    const Case cases[] = {
        {0, 1200, 1000, 1650, "1500"}, // two stories
        {1000, 1500, 0, 1875, "2000"}, // basement: 1500 / 1001 is not above 3
        {0, 1800, 0, 1800, "2000"},    // no basement
        {400, 1800, 0, 1800, "2000"},  // a small basement
        {900, 0, 0, 675, "1000"},      // basement only
        {0, 40000, 0, 40000, "3000"},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(ReferenceFloorArea(c.a0, c.a1, c.a2), c.reference) << c.a0 << " " << c.a1;
        EXPECT_EQ(DuctAreaColumn(c.reference), c.column) << c.reference;
    }
    // Columns are 500 sq ft apart and change halfway, with the halfway value going up. The area
    // must not be rounded first: 1249.9 would become 1250 and move to "1500".
    const std::pair<double, const char *> bounds[] = {{1249.9, "1000"}, {1250, "1500"},   {1749.75, "1500"},
                                                      {1750, "2000"},   {2749.5, "2500"}, {2750, "3000"}};
    for (const auto &[area, column] : bounds)
        EXPECT_EQ(DuctAreaColumn(area), column) << area;
}

class DuctTest : public ::testing::Test {
protected:
    DuctTest()
    {
        // 1600 sq ft on the first floor: column "1500"; 0 F gives row "0",
        // 95 F row "90", 40 grains row "40".
        f.addJob(R"(
system 1 0
inf 2 1
room 3 1 Type="Conditioned Area" Length=40 Width=40 Height=8 Direction=1
)");
        r = NewAirLoadRecord(f.mj8(), 2, 1);
        // A new record has its first run at 100 percent. Clearing that leaves the choice of mode
        // to each test.
        r.ducts[0].percentMode = false;
        r.ducts[0].percent = 0;
    }

    // A percent of 0 selects measured areas, so a test that wants a share of 0 percent has to set
    // percentMode itself.
    void choose(int run, const QString &path, const QString &location, double percent = 0)
    {
        DuctRun &d = r.ducts[run];
        d.ductType = Value(path);
        d.ddIndex = Value(0);
        d.location = location;
        d.percentMode = percent > 0;
        d.percent = percent;
    }

    // The job rows are built for each call, so changes a test makes to the nodes table beforehand
    // take effect.
    void calc() { CalcDuct(r, JobRows(f.jobDb()), f.sources()); }

    AirLoadsFixture f;
    AirLoadRecord r;
};

TEST_F(DuctTest, FactorsByLocation)
{
    // System 1, R6, 0.12/0.24: base factors 0.14 (heat loss), 0.15 (sensible)
    // and 367 Btuh (latent), every correction 1.
    choose(0, kDarkShingles, kUnconditionedArea, 88.18);
    choose(1, kDarkShingles, kHeatedNotCooled, 50);
    choose(2, kDarkShingles, kCooledNotHeated);
    r.ducts[2].supplyArea = "183"; // the default areas: both ratios 1
    r.ducts[2].returnArea = "60";
    choose(3, kDarkShingles, kConditionedArea, 100);
    // Equal system loads on the four runs leave path, location and area as the only sources of
    // difference.
    for (DuctRun &d : r.ducts) {
        d.systemHeatLoad = 40000;
        d.systemSensLoad = 20000;
    }
    calc();
    struct Expected {
        double heat, sens, latent, heatLoss, sensGain;
    };
    // Factors are rounded to four decimals before they are multiplied: 40000 x 0.1235 = 4940,
    // where the unrounded 0.123452 would give 4938. A heated but not cooled space keeps the
    // sensible factor alone, 0.15 x 50 % = 0.075, and no latent gain.
    const Expected expected[] = {
        {0.1235, 0.1323, 324, 4940, 2646}, // 0.123452, 0.13227, 323.62
        {0, 0.075, 0, 0, 1500},
        {0.14, 0, 367, 5600, 0},
        {0, 0, 0, 0, 0},
    };
    for (int k = 0; k < kDuctRuns; ++k) {
        EXPECT_DOUBLE_EQ(r.ducts[k].heatFactor, expected[k].heat) << k;
        EXPECT_DOUBLE_EQ(r.ducts[k].sensFactor, expected[k].sens) << k;
        EXPECT_DOUBLE_EQ(r.ducts[k].latentGain, expected[k].latent) << k;
        EXPECT_DOUBLE_EQ(r.ducts[k].heatLoss, expected[k].heatLoss) << k;
        EXPECT_DOUBLE_EQ(r.ducts[k].sensGain, expected[k].sensGain) << k;
    }
    EXPECT_TRUE(f.prompt().messages().isEmpty());

    // An unchosen run or an unknown location has no duct loads.
    r.ducts[0].ductType = Value();
    r.ducts[2].location = "Attic";
    calc();
    EXPECT_DOUBLE_EQ(r.ducts[0].heatFactor + r.ducts[0].sensFactor + r.ducts[0].latentGain, 0);
    EXPECT_DOUBLE_EQ(r.ducts[2].heatFactor + r.ducts[2].latentGain, 0);
}

TEST_F(DuctTest, SurfaceAreaFactors)
{
    struct Case {
        const char *what;
        bool percentMode;
        const char *supply, *ret;
        double defaultSupply;
        double heat, latent;
    };
    // Measured areas against the default areas 183 and 60 sq ft, Ks 0.717, KR 0.283.
    const Case cases[] = {
        {"a share of 0 %", true, "183", "60", 183, 0, 0},
        {"half the default areas", false, "91.5", "30", 183, 0.07, 184},
        {"no default supply area", false, "100", "60", 0, 0.0396, 367}, // 0.14 x 0.283
        {"return area only", false, "0", "60", 183, 0.0396, 367},
    };
    for (const Case &c : cases) {
        // The default is written for each case, since the zero of one case would otherwise remain
        // for the next. A zero default must not lead to a division by zero.
        f.mj8().execute("UPDATE DuctSysDDWSA SET sup1500 = ? WHERE number = '1'", {Value(c.defaultSupply)});
        choose(0, kDarkShingles, kUnconditionedArea);
        // Set after choose(), which has just switched the mode off. In the first case the typed
        // areas equal the defaults and would give the full 0.14 if they were used.
        r.ducts[0].percentMode = c.percentMode;
        r.ducts[0].percent = 0;
        r.ducts[0].supplyArea = c.supply;
        r.ducts[0].returnArea = c.ret;
        calc();
        EXPECT_DOUBLE_EQ(r.ducts[0].heatFactor, c.heat) << c.what;
        EXPECT_DOUBLE_EQ(r.ducts[0].latentGain, c.latent) << c.what;
    }
}

TEST_F(DuctTest, DuctLoadOfAnEighthOfTheSystemLoad)
{
    // 10 F and a small house: base heat-loss factor 0.1, at 125 % 0.125.
    f.setTemperatures(10, 95, 70, 75);
    // 30 x 40 = 1200 sq ft lies below the 1250 bound, which moves the house to column "1000".
    f.jobDb().execute("UPDATE nodes SET Length = 30 WHERE Node = 3");
    choose(0, kDarkShingles, kUnconditionedArea, 125);
    r.ducts[0].systemHeatLoad = 40000;
    calc();
    EXPECT_DOUBLE_EQ(r.ducts[0].heatFactor, 0.125);
    EXPECT_DOUBLE_EQ(r.ducts[0].heatLoss, 5000);
}

TEST_F(DuctTest, ADuctSystemMissingFromATableIsReportedAndGetsNoLoads)
{
    f.mj8().execute("DELETE FROM DuctSysBLG WHERE number = '2'");
    choose(0, kDarkShingles, kUnconditionedArea, 100);
    choose(1, kLightShingles, kUnconditionedArea, 100);
    // Filled with a value no table gives, so that a run that was merely skipped would be noticed.
    r.ducts[1].heatFactor = r.ducts[1].latentGain = 9;
    calc();
    EXPECT_DOUBLE_EQ(r.ducts[0].latentGain, 367);
    EXPECT_DOUBLE_EQ(r.ducts[1].heatFactor, 0);
    EXPECT_DOUBLE_EQ(r.ducts[1].sensFactor, 0);
    EXPECT_DOUBLE_EQ(r.ducts[1].latentGain, 0);
    // The missing row costs only its own run its loads. Messages count runs from 1, so ducts[1] is
    // "Duct 2".
    ASSERT_EQ(f.prompt().messages().size(), 1);
    EXPECT_TRUE(f.prompt().messages()[0].contains("Duct 2 (duct system 2): no row in DuctSysBLG"))
        << f.prompt().messages()[0].toStdString();
}

TEST_F(DuctTest, NothingChangesWithoutAReferenceAreaOrOnAFailure)
{
    choose(0, kDarkShingles, kUnconditionedArea, 100);
    r.ducts[0].heatFactor = 0.5;
    // With this Direction the only room adds nothing to the reference area. The calculation then
    // ends quietly and leaves the earlier factor, unlike a missing table row, which sets it to
    // zero.
    f.jobDb().execute("UPDATE nodes SET Direction = 3 WHERE Node = 3");
    calc();
    EXPECT_DOUBLE_EQ(r.ducts[0].heatFactor, 0.5);
    EXPECT_TRUE(f.prompt().messages().isEmpty());

    // An insulation that names no column of the tables is reported.
    f.jobDb().execute("UPDATE nodes SET Direction = 1 WHERE Node = 3");
    r.ducts[0].insulation = "R6\" FROM DuctSysWIFHL; --";
    calc();
    // The failure is caught inside CalcDuct and reported under its name, and the run keeps its
    // previous result.
    EXPECT_DOUBLE_EQ(r.ducts[0].heatFactor, 0.5);
    ASSERT_EQ(f.prompt().messages().size(), 1);
    EXPECT_TRUE(f.prompt().messages()[0].contains("CalcDuct"));
}

TEST_F(DuctTest, TheChosenPathNamesTheDuctSystem)
{
    struct Case {
        Value path;
        Value order;
        const char *number;
    };
    // The order value tells how the levels of the path are arranged, and Null counts as 0. A path
    // must lead to exactly one system: one that stops early, has an empty level or matches nothing
    // gives an empty number, not the first match.
    const Case cases[] = {
        {Value(kDarkShingles), Value(0), "1"},
        {Value(kLightShingles), Value(), "2"},
        {Value("7B-R|Asphalt Shingles, Dark"), Value(1), "1"},
        {Value("Radial"), Value(0), ""}, // many systems
        {Value("Radial||Asphalt Shingles|Dark|Same Space as Supply"), Value(0), ""},
        {Value(""), Value(0), ""},
        {Value(), Value(0), ""},
        {Value("Radial|x' OR '1'='1"), Value(0), ""},
    };
    for (const Case &c : cases) {
        DuctRun d;
        d.ductType = c.path;
        d.ddIndex = c.order;
        EXPECT_EQ(DuctSystemNumber(f.mj8(), d), c.number) << c.path.text().toStdString();
    }
}

TEST_F(DuctTest, PercentageModeAreasAreTheShareOfTheDefaults)
{
    choose(0, kDarkShingles, kUnconditionedArea, 50);
    choose(2, kDarkShingles, kUnconditionedArea, 40);
    choose(1, kDarkShingles, kUnconditionedArea);
    r.ducts[1].supplyArea = "77";
    struct Case {
        double area;
        const char *supply0, *return0, *supply2;
    };
    // sup1500 183, ret1500 60; sup3000 355, ret3000 106.
    for (const Case c : {Case{1600, "91.5", "30", "73.2"}, Case{40000, "177.5", "53", "142"}}) {
        // The areas follow the record's own heated area, not the job's rooms: 1600 reads column
        // "1500" and 183 x 40 % = 73.2, while 40000 reads "3000" and 355 x 40 % = 142. The small
        // cooled area must not decide the column.
        r.heatedArea = c.area;
        r.cooledArea = 10;
        RefreshDuctRunAreas(r, f.mj8());
        EXPECT_EQ(r.ducts[0].supplyArea, c.supply0) << c.area;
        EXPECT_EQ(r.ducts[0].returnArea, c.return0) << c.area;
        EXPECT_EQ(r.ducts[2].supplyArea, c.supply2) << c.area;
        EXPECT_EQ(r.ducts[1].supplyArea, "77") << "measured areas stay";
    }
}

} // namespace
} // namespace corvane::testing
