// Windows and skylights through the component load dispatcher (latitude 40,
// July, 16 F cooling and 69 F heating difference).

#include "glassfixture.h"
#include "shownloadstext.h"

#include "data/errors.h"
#include "data/numbers.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::testing::GlassFixture;
using corvane::testing::ShownLoadsText;

namespace {

// A 3 x 4 ft clear wood window (U 0.89, SHGC 0.64) without screen or shade on
// a south wall: CLGHTM 0.89 x 16 + 149 x 0.24 x 0.64 / 0.87 = 40.55, and
// CLGHTMNorth 0.89 x 16 + 35 x 0.48 x 0.64 / 0.87 = 26.6. The shade line of a
// July south window at this latitude lies 2.6 x the overhang width down.
const char *const kJob = R"(
0 - load
1 0 system LoadMonth=0
2 1 room Type="Conditioned Area"
3 2 wall Direction=4 Length=20 Height=8 HTGuValue=0.1 CLGHTM=20
4 3 window Type=1 Construction="Wood or Vinyl|Window|Clear|1 Pane|NA" isNFRC=0 shade=0 Angle=1 Width=3 Height=4 overwidth=0 overheight=0 Direction=7 shadedd="No Screen|Grass or Normal Ground|None|NA|NA"
5 2 ceiling Width=20 Length=20 HTGuValue=0.05 CLGHTM=40
6 5 skylight Direction=4 Width=2 Height=2 Angle=0 CurbHeight=4 isNFRC=-1 NFRCuvalue=0.5 SHGC=0.6 skycurbconst="Wood Curb" skyknownsa=0 skyhaslight=1 skylightconst="Plywood Shaft" skylightheight=2
7 2 wall Direction=0 Length=10 Height=8
8 7 window Type=1 Construction="Wood or Vinyl|Window|Clear|1 Pane|NA" isNFRC=0 shade=0 Angle=1 Width=3 Height=4 overwidth=2 overheight=0 shadedd="No Screen|Grass or Normal Ground|None|NA|NA"
)";

class GlassDispatchTest : public ::testing::Test {
protected:
    void SetUp() override { f.addItems(kJob); }
    GlassFixture f;
};

struct OverhangCase {
    double width;
    double drop;
    double sensible;
};

TEST_F(GlassDispatchTest, WindowCoolingIsSplitByTheShadeLineOfTheLoadMonth)
{
    const OverhangCase cases[] = {
        {0, 0, 487},   // all sunlit: 12 x 40.55 = 486.6
        {1, 0.6, 403}, // line 2.6 ft down, 0.6 ft above the glass: 6 sq ft each, 243.3 + 159.6
        {2, 0, 319},   // line 5.2 ft down, below the sill: 12 x 26.6 = 319.2
    };
    for (const OverhangCase &c : cases) {
        f.set(4, "overwidth", c.width);
        f.set(4, "overheight", c.drop);
        f.loads().CalcNodeLoad("n4");
        SCOPED_TRACE(c.width);
        EXPECT_EQ(f.number(4, "CLGHTM"), 40.55);
        EXPECT_EQ(f.number(4, "CLGHTMNorth"), 26.6);
        EXPECT_EQ(f.number(4, "CoolLoadSens"), c.sensible);
        EXPECT_EQ(f.number(4, "HeatLoad"), 737); // the whole glass: 12 x 0.89 x 69 = 736.92
        EXPECT_EQ(ShownLoadsText(f.state().dbLoadData, 4), QStringLiteral("737/%1/0").arg(c.sensible));
    }
    // The window takes its wall's direction, and the wall's net area follows.
    EXPECT_EQ(f.number(4, "Direction"), 4);
    EXPECT_EQ(f.number(3, "netarea"), 148);
    EXPECT_GT(f.number(4, "AEDPeak"), 0);
    EXPECT_EQ(f.number(4, "reCalculate"), 0);

    // North glass has no shade line: the overhang changes nothing.
    f.loads().CalcNodeLoad("8");
    EXPECT_EQ(f.number(8, "CoolLoadSens"), 319); // 12 x 26.6
}

TEST_F(GlassDispatchTest, WindowAreaKeepsTwoDecimals)
{
    // 3 x 6.83 = 20.49 sq ft (a door would take 20.5): 20.49 x 0.89 x 69 = 1258.29,
    // where 20.5 would give 1258.9.
    f.set(8, "Height", 6.83);
    f.loads().CalcNodeLoad("8");
    EXPECT_EQ(f.number(8, "HeatLoad"), 1258);
    EXPECT_EQ(f.number(8, "CoolLoadSens"), 545); // 20.49 x 26.6 = 545.03
}

TEST_F(GlassDispatchTest, WindowInAVariableVolumeSystemShowsItsPeakGlassLoad)
{
    f.set(1, "VAV", 1);
    f.loads().CalcNodeLoad("4");
    EXPECT_EQ(f.number(4, "CoolLoadSens"), 487);
    EXPECT_EQ(ShownLoadsText(f.state().dbLoadData, 4),
              QStringLiteral("737/%1/0").arg(RoundHalfUp(f.number(4, "AEDPeak"), 0)));
}

TEST_F(GlassDispatchTest, WindowOnAWallWithoutDirectionFailsAndKeepsItsLoads)
{
    f.set(4, "HeatLoad", 5.0);
    f.set(3, "Direction", Value());
    EXPECT_THROW(f.loads().CalcNodeLoad("4"), Error);
    EXPECT_EQ(f.number(4, "HeatLoad"), 5);
}

TEST_F(GlassDispatchTest, SkylightLoadsAndItsCeilingFollow)
{
    // U 0.5 + wood curb 0.37 x 0.75 + plywood shaft 0.503 x 4 = 2.7895; flat
    // glass: CLGHTM 247 x 0.68 x 0.6 / 0.87 + (16 + 15) x 2.7895 = 202.31.
    f.loads().GetDBData("n6");
    f.loads().CalcNodeLoad("n6");
    EXPECT_EQ(f.number(6, "seswindowarea"), 4);
    EXPECT_EQ(f.number(6, "HeatLoad"), 770);     // 4 x 2.7895 x 69 = 769.9
    EXPECT_EQ(f.number(6, "CoolLoadSens"), 809); // 4 x 202.31 = 809.2
    EXPECT_EQ(f.number(5, "netarea"), 396);
    EXPECT_EQ(f.number(5, "seswindowarea"), 4);
    EXPECT_EQ(ShownLoadsText(f.state().dbLoadData, 6), "770/809/0");
}

TEST_F(GlassDispatchTest, WholeJobRecalculationReachesWindowsAndSkylights)
{
    for (int id : {3, 4, 5, 6, 7, 8}) {
        f.set(id, "reCalculate", true);
        f.set(id, "unsaved", false);
    }
    f.loads().RecalcAllSystems();
    EXPECT_EQ(f.number(4, "CoolLoadSens"), 487);
    EXPECT_EQ(f.number(8, "CoolLoadSens"), 319);
    EXPECT_EQ(f.number(6, "CoolLoadSens"), 809);
    EXPECT_EQ(f.number(5, "netarea"), 396);
    EXPECT_GT(f.number(6, "AEDPeak"), 0);
    EXPECT_GT(f.number(8, "AEDDAL"), 0);
    for (int id : {4, 6, 8})
        EXPECT_EQ(f.number(id, "reCalculate"), 0) << id;
    EXPECT_TRUE(f.errorLog().isEmpty()) << f.errorLog().data();
}

} // namespace
