// The skylight branch of the construction lookup (latitude 40, July, high
// daily range; 69 F heating difference).

#include "glassfixture.h"

#include "calc/components/steprunner.h"
#include "data/errors.h"

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;
using corvane::glass::SkylightOpeningArea;
using corvane::testing::GlassFixture;

namespace {

// A 2 x 2 ft south skylight with an NFRC rating of U 0.5, SHGC 0.6, on a
// 4 in wood curb (opening class 4: a large curb) with a 2 ft plywood shaft.
const char *const kJob = R"(
0 - load
1 0 system LoadMonth=0
2 1 room Type="Conditioned Area"
3 2 ceiling Width=20 Length=20
4 3 skylight Direction=4 Width=2 Height=2 Angle=0 CurbHeight=4 isNFRC=-1 NFRCuvalue=0.5 SHGC=0.6 skycurbconst="Wood Curb" skycurbsa=0 skycurbrvalue=0 skyknownsa=0 skyhaslight=1 skylightconst="Plywood Shaft" skylightheight=2 skylightrvalue=0
5 2 door Width=3 Height=7
)";

const char *const kTypeSelection = "Flat Glass|Clear|1 Pane|Wood or Vinyl Frame|Uninsulated Metal Curb";

class SkylightTest : public ::testing::Test {
protected:
    void SetUp() override { f.addItems(kJob); }

    // The construction lookup of the skylight (16 F cooling, 69 F heating difference).
    ConstructionFactors lookup() { return f.loads().GetDBData("n4"); }

    GlassFixture f;
};

TEST(SkylightOpeningArea, RoundsToFourSquareFeetBetweenFourAndFiftySix)
{
    const double cases[][2] = {
        {0, 4},   {3, 4},      {5.99, 4}, {6, 8},      {9.99, 8}, {10, 12}, {13.99, 12}, {14, 16},
        {15, 16}, {17.99, 16}, {18, 20},  {53.99, 52}, {54, 56},  {64, 56}, {500, 56},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SkylightOpeningArea(c[0]), c[1]) << c[0];
}

TEST_F(SkylightTest, CatalogueUValueFollowsTheCurbClassOfTheOpening)
{
    f.set(4, "isNFRC", false);
    f.set(4, "DDIndex", 0);
    f.set(4, "Construction", kTypeSelection);
    // 4 in curb: opening 4 is a large curb, 12 a medium one, 16 a small one.
    const double cases[][3] = {{2, 2, 2.35}, {2, 5, 2.03}, {3, 5, 1.77}};
    for (const auto &c : cases) {
        f.set(4, "Width", c[0]);
        f.set(4, "Height", c[1]);
        EXPECT_DOUBLE_EQ(lookup().heatFactor, c[2]) << c[0] << " x " << c[1];
        EXPECT_DOUBLE_EQ(f.number(4, "HTGuValue"), c[2]);
        EXPECT_DOUBLE_EQ(f.number(4, "UValue"), c[2]);
        EXPECT_DOUBLE_EQ(f.number(4, "SHGC"), 0.64); // the catalogue's, replacing the typed 0.6
    }
    // The number selection: 6 A with a wood curb, large.
    f.set(4, "Width", 2);
    f.set(4, "Height", 2);
    f.set(4, "DDIndex", 1);
    f.set(4, "Construction", "6|A|Wood Curb");
    EXPECT_DOUBLE_EQ(lookup().heatFactor, 1.75);
}

TEST_F(SkylightTest, CatalogueWithoutAConstructionStoresNothing)
{
    f.set(4, "isNFRC", false);
    const std::pair<int, const char *> cases[] = {
        {0, ""},
        {0, "SelPath|Glass|Panes|Construction|Curb Construction"},
        {0, "Flat Glass|Clear|1 Pane"},
        {0, "Flat Glass|Clear|1 Pane|No Such Frame|Wood Curb"},
        {1, "six|A|Wood Curb"},
        {1, "6|A"},
    };
    for (const auto &[ddIndex, construction] : cases) {
        f.set(4, "DDIndex", ddIndex);
        f.set(4, "Construction", construction);
        const QStringList before = f.snapshot(4);
        components::LookupQuantities q;
        q.ctd = 16;
        q.htd = 69;
        ConstructionFactors values{7, 9, false};
        f.lookup(4, q, values);
        EXPECT_EQ(f.snapshot(4), before) << construction;
        EXPECT_EQ(values.heatFactor, 7);
        EXPECT_EQ(values.coolFactor, 9);
    }
}

// The catalogue's rows are by curb size: a skylight without a curb height
// yet looks nothing up and logs nothing; a selection the catalogue lacks for
// a known curb size is logged once a lookup.
TEST_F(SkylightTest, CatalogueLooksUpOnlyOnceTheCurbSizeIsKnown)
{
    f.set(4, "isNFRC", false);
    f.set(4, "DDIndex", 0);
    f.set(4, "Construction", kTypeSelection);
    f.set(4, "CurbHeight", Value());
    const QStringList before = f.snapshot(4);
    lookup();
    EXPECT_EQ(f.snapshot(4), before);
    EXPECT_TRUE(f.errorLog().isEmpty()) << f.errorLog().data();
    f.set(4, "Construction", "Flat Glass|Clear|1 Pane|No Such Frame|Uninsulated Metal Curb");
    lookup();
    EXPECT_TRUE(f.errorLog().isEmpty()) << f.errorLog().data();
    f.set(4, "CurbHeight", 4);
    f.set(4, "Construction", "Flat Glass|Clear|1 Pane|No Such Frame|Uninsulated Metal Curb");
    lookup();
    EXPECT_EQ(f.errorLog().count("is not in the table 'skylights'"), 1) << f.errorLog().data();
}

struct NfrcCase {
    const char *what;
    std::vector<std::pair<const char *, Value>> changes;
    double u;
};

TEST_F(SkylightTest, NfrcUValueAddsCurbAndShaftConduction)
{
    // Wood curb 0.367 (0.37) x large-curb ratio 0.75 + plywood shaft 0.503 x
    // its four 2 x 2 ft walls per 4 sq ft of glass (4).
    const NfrcCase cases[] = {
        {"curb and shaft", {}, 0.5 + 0.37 * 0.75 + 0.503 * 4},
        {"curb surface given", {{"skyknownsa", 1}, {"skycurbsa", 2}}, 0.5 + 0.37 * 0.5 + 0.503 * 4},
        {"curb R-value 5", {{"skycurbconst", "Specify R-Value"}, {"skycurbrvalue", 5}}, 0.5 + 0.2 * 0.75 + 0.503 * 4},
        {"curb R-value 0", {{"skycurbconst", "Specify R-Value"}}, 0.5 + 0.503 * 4},
        {"shaft R-value 10",
         {{"skylightconst", "Specify R-Value"}, {"skylightrvalue", 10}},
         0.5 + 0.37 * 0.75 + 0.1 * 4},
        {"shaft of height 0", {{"skylightheight", 0}}, 0.5 + 0.37 * 0.75},
        {"no shaft", {{"skyhaslight", 0}}, 0.5 + 0.37 * 0.75},
        // Without a width the given curb surface and the shaft are not used.
        {"no width", {{"Width", 0}, {"skyknownsa", 1}, {"skycurbsa", 2}}, 0.5 + 0.37 * 0.75},
    };
    for (const NfrcCase &c : cases) {
        GlassFixture fresh;
        fresh.addItems(kJob);
        for (const auto &[column, value] : c.changes)
            fresh.set(4, column, value);
        const ConstructionFactors values = fresh.loads().GetDBData("4");
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(values.heatFactor, c.u);
        EXPECT_DOUBLE_EQ(fresh.number(4, "HTGuValue"), c.u);
        EXPECT_DOUBLE_EQ(fresh.number(4, "UValue"), c.u);
        EXPECT_EQ(fresh.number(4, "SHGC"), 0.6);
    }
    lookup();
    EXPECT_EQ(f.number(4, "HTGHTM"), 192.48); // 69 x 2.7895, rounded half up
}

// The worked example's glass factors: peak shade factors 200 horizontal and
// 40 south, average cooling load factors 0.8 and 0.7, at hour 13 hourly
// factors 0.9 and 0.5 and an hourly difference of 18 F (20 F - 2 F).
void useWorkedExampleFactors(GlassFixture &f)
{
    f.changeReference("UPDATE clgpsf SET Horiz = 200, S = 40 WHERE Latitude = 40");
    f.changeReference("UPDATE ClgCLFavg SET Horiz = 0.8, S = 0.7 WHERE shade = 'No'");
    f.changeReference("UPDATE ClgCLFHrly SET Horiz = 0.9, S = 0.5 WHERE time = 13 AND Shade = 0");
    f.design().summerOutdoor = 95;
    f.addItems(
        R"(6 3 skylight Direction=4 Width=4 Height=3 Angle=30 CurbHeight=4 isNFRC=-1 NFRCuvalue=0.5 SHGC=0.6 skycurbconst="Specify R-Value" skylightconst="Specify R-Value" skyhaslight=0)");
}

TEST_F(SkylightTest, WorkedExampleThroughTiltedGlass)
{
    useWorkedExampleFactors(f);
    struct {
        double tilt;
        double htm;
        double hour13;
    } const cases[] = {
        // (cos 30 x 200 x 0.8 + sin 30 x 40 x 0.7) x 0.6 / 0.87 + 35 x 0.5; hour 13:
        // 12 x ((0.866 x 200 x 0.9 + 0.5 x 40 x 0.5) x 0.6 / 0.87 + 33 x 0.5) = 1570.8
        {30, 122.7166, 1571},
        {0, 127.8448, 1688}, // flat: the horizontal factors only
        {90, 36.8103, 364},  // upright: the directional factors only
    };
    for (const auto &c : cases) {
        f.set(6, "Angle", c.tilt);
        const ConstructionFactors values = f.loads().GetDBData("6");
        SCOPED_TRACE(c.tilt);
        EXPECT_NEAR(values.coolFactor, c.htm, 0.0001);
        EXPECT_NEAR(f.number(6, "CLGHTM"), c.htm, 0.0001);
        EXPECT_EQ(f.number(6, "aed13"), c.hour13);
    }
}

TEST(SkylightPeakShadeFactor, DirectionalFactorIsAWholeNumberHalvesToEven)
{
    // Upright glass takes only the directional part: PSF x 0.7 x 0.6 / 0.87 + 35 x 0.5.
    const double cases[][2] = {{32.5, 32}, {33.5, 34}, {33.4, 33}};
    for (const auto &c : cases) {
        GlassFixture f;
        f.addItems(kJob);
        useWorkedExampleFactors(f);
        f.changeReference(QStringLiteral("UPDATE clgpsf SET S = %1 WHERE Latitude = 40").arg(c[0]));
        f.set(6, "Angle", 90);
        f.loads().GetDBData("6");
        EXPECT_NEAR(f.number(6, "CLGHTM"), c[1] * 0.7 * 0.6 / 0.87 + 17.5, 1e-9) << c[0];
    }
}

TEST(SkylightDailyAverage, TwelveHoursAveragedHalfToEven)
{
    // 1 sq ft, no solar gain, U 5, 5 F cooling difference: each hour gains
    // 5 x (5 + 15) = 100 Btuh, hour 8 more by its adjustment.
    const double cases[][3] = {{1.2, 1206, 100}, {3.6, 1218, 102}, {2.4, 1212, 101}};
    for (const auto &c : cases) {
        GlassFixture f;
        f.changeReference("UPDATE AEDHTAdr SET High = 0");
        f.changeReference(QStringLiteral("UPDATE AEDHTAdr SET High = %1 WHERE time = 8").arg(c[0]));
        f.design().summerOutdoor = 80;
        f.addItems(R"(
0 - load
1 0 system LoadMonth=0
2 1 room Type="Conditioned Area"
3 2 ceiling Width=20 Length=20
4 3 skylight Direction=4 Width=1 Height=1 Angle=0 CurbHeight=4 isNFRC=-1 NFRCuvalue=5 SHGC=0 skycurbconst="Specify R-Value" skylightconst="Specify R-Value" skyhaslight=0 aed20=7
)");
        f.loads().GetDBData("4");
        double sum = 0;
        for (double load : f.hourly(4))
            sum += load;
        EXPECT_EQ(sum, c[1]);
        EXPECT_EQ(f.number(4, "AEDDAL"), c[2]) << c[1];
        EXPECT_EQ(f.number(4, "AEDPeak"), c[1] - 1100);
        EXPECT_EQ(f.number(4, "aed20"), 7);
    }
}

TEST_F(SkylightTest, NoCoolingLoadStoresZeroGainsAndTheUValue)
{
    f.set(4, "Angle", 30);
    f.design().summerOutdoor = 75;
    const ConstructionFactors values = lookup();
    EXPECT_EQ(values.coolFactor, 0);
    EXPECT_EQ(f.number(4, "CLGHTM"), 0);
    EXPECT_EQ(f.hourly(4), QList<double>(12, 0.0));
    EXPECT_EQ(f.number(4, "AEDPeak"), 0);
    EXPECT_EQ(f.number(4, "AEDDAL"), 0);
    EXPECT_DOUBLE_EQ(f.number(4, "UValue"), 2.7895);
    EXPECT_EQ(f.number(4, "HTGHTM"), 192.48);
}

TEST_F(SkylightTest, SouthWestReadsSouthEastAveragesAndItsOwnHourlyFactors)
{
    f.set(4, "Angle", 60);
    f.set(4, "Direction", 3);
    lookup();
    const double southEastHtm = f.number(4, "CLGHTM");
    const QList<double> southEast = f.hourly(4);
    f.set(4, "Direction", 5);
    lookup();
    EXPECT_EQ(f.number(4, "CLGHTM"), southEastHtm);
    EXPECT_NE(f.hourly(4), southEast);
    // Afternoon sun on the south-west glass.
    EXPECT_GT(f.number(4, "aed16"), southEast[16 - 8]);
}

TEST_F(SkylightTest, DoorKeyChangesNothing)
{
    const QStringList door = f.snapshot(5);
    components::StepRunner steps("GetDBData", "5");
    const components::ItemRow item(*f.rows().node(5));
    ConstructionFactors values;
    f.glass().GetSkylightData(steps, item, components::LookupQuantities{}, values);
    f.glass().GetWindowData(steps, item, components::LookupQuantities{}, values);
    f.glass().CalcGlassLoad(5);
    EXPECT_EQ(f.snapshot(5), door);
    EXPECT_EQ(values.heatFactor, 0);
    EXPECT_THROW(f.glass().CalcWindowLoad(5, 69), Error);
    EXPECT_THROW(f.glass().CalcSkylightLoad(5, 69), Error);
    EXPECT_EQ(f.snapshot(5), door);
}

} // namespace
