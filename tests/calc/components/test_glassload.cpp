// Hourly glass loads of windows from their stored multipliers, on the shipped
// tables (latitude 40, July, high daily range, 16 F cooling difference).

#include "glassfixture.h"

#include "data/errors.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::testing::GlassFixture;

namespace {

// Five 2 x 5 ft windows with a shading coefficient of 1 (SHGC 0.87) and
// U 0.5, no screen, correction or interior shade: on the north wall (4), on
// the south wall without (6) and under a deep overhang (7), on the south-east
// wall without (9) and under an overhang that shades it around noon only (10).
const char *const kJob = R"(
0 - load
1 0 system LoadMonth=0
2 1 room Type="Conditioned Area"
3 2 wall Direction=0 Length=20 Height=8
4 3 window UValue=0.5 SHGC=0.87 ISC=1 CShaded=0 CScreen=1 CProjAss=1 shade=0 Angle=1 Width=2 Height=5 overwidth=0 overheight=0
5 2 wall Direction=4 Length=20 Height=8
6 5 window UValue=0.5 SHGC=0.87 ISC=1 CShaded=0 CScreen=1 CProjAss=1 shade=0 Angle=1 Width=2 Height=5 overwidth=0 overheight=0
7 5 window UValue=0.5 SHGC=0.87 ISC=1 CShaded=0 CScreen=1 CProjAss=1 shade=0 Angle=1 Width=2 Height=5 overwidth=30 overheight=0
8 2 wall Direction=3 Length=20 Height=8
9 8 window UValue=0.5 SHGC=0.87 ISC=1 CShaded=0 CScreen=1 CProjAss=1 shade=0 Angle=1 Width=2 Height=5 overwidth=0 overheight=0
10 8 window UValue=0.5 SHGC=0.87 ISC=1 CShaded=0 CScreen=1 CProjAss=1 shade=0 Angle=1 Width=2 Height=5 overwidth=2 overheight=2
11 5 door Width=3 Height=7 UValue=0.4
12 2 ceiling Width=10 Length=10
13 12 skylight Width=2 Height=2 aed8=5
)";

class GlassLoadTest : public ::testing::Test {
protected:
    void SetUp() override { f.addItems(kJob); }

    QList<double> run(int id)
    {
        f.glass().CalcGlassLoad(id);
        return f.hourly(id);
    }

    GlassFixture f;
};

TEST_F(GlassLoadTest, UnshadedWindowTakesItsOrientationsHtmEveryHour)
{
    const QList<double> south = run(6);
    // Hour 15: (149 x 0.59 x 1 x 1 + 16 x 0.5) x 10 sq ft = (87.91 + 8) x 10.
    EXPECT_DOUBLE_EQ(south[15 - 8], 959.1);
    double peak = 0;
    for (double load : south)
        peak = std::max(peak, load);
    EXPECT_EQ(f.number(6, "AEDPeak"), peak);
    EXPECT_GT(f.number(6, "AEDDAL"), 0);
    EXPECT_LT(f.number(6, "AEDDAL"), peak);

    // October loads: peak shade factor 335, and 91 F less the October
    // adjustment of a 90 F yearly range (10 F) over 75 F indoors: 6 F.
    f.set(1, "LoadMonth", 1);
    EXPECT_DOUBLE_EQ(run(6)[15 - 8], 2006.5); // (335 x 0.59 + 6 x 0.5) x 10
}

TEST_F(GlassLoadTest, ShadeLineFollowsTheOverhangThroughTheDay)
{
    const QList<double> north = run(4);
    const QList<double> southOpen = run(6);
    const QList<double> southShaded = run(7);
    const QList<double> southEastOpen = run(9);
    const QList<double> southEastNoon = run(10);

    // The deep overhang shades the south glass all day: it gains like north glass.
    EXPECT_EQ(southShaded, north);
    EXPECT_NE(southOpen, north);
    EXPECT_EQ(f.number(7, "AEDPeak"), f.number(4, "AEDPeak"));

    // Around noon (hours 11 to 13, shade line 2.6 x 2 ft) 3.2 ft of the 5 ft
    // are shaded: 6.4 sq ft take the north HTM, 3.6 sq ft the south-east one.
    // At 9 the line (0.9 x 2 ft) stays above the glass; from 14 on the table
    // has no shade line.
    for (int hour = 8; hour <= 19; ++hour) {
        const int i = hour - 8;
        if (hour >= 11 && hour <= 13)
            EXPECT_NEAR(southEastNoon[i], 6.4 * north[i] / 10 + 3.6 * southEastOpen[i] / 10, 0.01) << hour;
        else
            EXPECT_EQ(southEastNoon[i], southEastOpen[i]) << hour;
    }
}

TEST_F(GlassLoadTest, NorthWindowIsNotChangedByAnOverhang)
{
    const QList<double> open = run(4);
    f.set(4, "overwidth", 30);
    EXPECT_EQ(run(4), open);
}

TEST_F(GlassLoadTest, SunScreenAndInteriorShadeScaleTheSolarPart)
{
    const QList<double> north = run(4);
    // A sun screen of 0 gives the sunlit glass the north HTM too.
    f.set(9, "Angle", 0);
    EXPECT_EQ(run(9), north);
    // Glass fully behind a shade of coefficient 0 keeps only its conduction:
    // hour 15 is 16 F x 0.5 x 10 sq ft.
    f.set(9, "Angle", 1);
    f.set(9, "shade", 100);
    f.set(9, "ISC", 0);
    EXPECT_DOUBLE_EQ(run(9)[15 - 8], 80);
}

TEST_F(GlassLoadTest, DailyAverageIsTheRunningRoundedSumOverTwelveHours)
{
    // 1 sq ft of glass without solar gain, U 0.0075, 20 F cooling difference:
    // the hourly loads 0.0075 x (20 + adjustment) sum to 1.2465, but rounded
    // to cents hour by hour the running sum reaches 1.27: 1.27 / 12 = 0.11.
    f.design().summerOutdoor = 95;
    f.set(9, "UValue", 0.0075);
    f.set(9, "SHGC", 0);
    f.set(9, "Width", 1);
    f.set(9, "Height", 1);
    run(9);
    EXPECT_EQ(f.number(9, "AEDDAL"), 0.11);
    EXPECT_EQ(f.number(9, "aed8"), 0.01); // 0.0075 x 1.1 = 0.00825
}

TEST_F(GlassLoadTest, NegativeHoursCountInTheAverageButNeverAsPeak)
{
    // Hourly temperature differences below 0 all day and no solar gain.
    f.changeReference("UPDATE AEDHTAdr SET High = High - 2");
    f.design().summerOutdoor = 76;
    f.set(9, "SHGC", 0);
    run(9);
    EXPECT_EQ(f.number(9, "aed15"), -5); // (1 - 2) F x 0.5 x 10 sq ft
    EXPECT_EQ(f.number(9, "AEDPeak"), 0);
    EXPECT_LT(f.number(9, "AEDDAL"), 0);
}

TEST_F(GlassLoadTest, NoCoolingDifferenceGivesZeroLoads)
{
    run(6);
    f.design().summerOutdoor = 75.4; // rounds to no cooling difference
    EXPECT_EQ(run(6), QList<double>(12, 0.0));
    EXPECT_EQ(f.number(6, "AEDPeak"), 0);
    EXPECT_EQ(f.number(6, "AEDDAL"), 0);
}

TEST_F(GlassLoadTest, HourTwentyIsNeverWritten)
{
    f.set(6, "aed20", 123.0);
    run(6);
    EXPECT_EQ(f.number(6, "aed20"), 123);
}

TEST_F(GlassLoadTest, OtherItemsAreLeftAloneAndOnlyNonGlassIsLogged)
{
    const QStringList door = f.snapshot(11);
    const QStringList skylight = f.snapshot(13);
    f.glass().CalcGlassLoad(13);
    EXPECT_EQ(f.snapshot(13), skylight);
    EXPECT_TRUE(f.errorLog().isEmpty());

    f.glass().CalcGlassLoad(11);
    EXPECT_EQ(f.snapshot(11), door);
    f.glass().CalcGlassLoad(99);
    const QByteArray log = f.errorLog();
    EXPECT_TRUE(log.contains("Item n11 is a door, not a window")) << log.data();
    EXPECT_TRUE(log.contains("Item n99 is not in the open job")) << log.data();
    EXPECT_TRUE(f.prompt().records().empty());
}

TEST_F(GlassLoadTest, MissingInputFailsAndKeepsTheEarlierLoads)
{
    run(6);
    const QStringList before = f.snapshot(6);
    for (const char *column : {"Angle", "UValue", "overheight"}) {
        const double kept = f.number(6, column);
        f.set(6, column, Value());
        EXPECT_THROW(f.glass().CalcGlassLoad(6), Error) << column;
        f.set(6, column, kept);
        EXPECT_EQ(f.snapshot(6), before) << column;
    }
}

} // namespace
