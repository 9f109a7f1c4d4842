// The AED test over hour values, the gathering of glass hours below an item,
// the glass peak sums, the system's stored excursion and the graph figures.

#include "calc/rollup/aed.h"

#include "calc/rollup/rollup.h"
#include "job/jobrows.h"
#include "rollupfixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

// Hours 8 to 19 as given, hour 20 as the last value.
AedHours hoursOf(std::initializer_list<double> values)
{
    AedHours h;
    // Starts at the first hour and does not check the end, so the list may hold at most 13 values,
    // for hours 8 to 20.
    int hour = kFirstAedHour;
    for (const double v : values)
        h[hour++] = v;
    return h;
}

AedHours repeated(double value, std::initializer_list<std::pair<int, double>> changes = {}, double hour20 = 0)
{
    AedHours h;
    for (int hour = kFirstAedHour; hour < kLastAedHour; ++hour)
        h[hour] = value;
    h[kLastAedHour] = hour20;
    // Applied last, so a change wins over both the repeated value and hour20.
    for (const auto &[hour, v] : changes)
        h[hour] = v;
    return h;
}

TEST(AedTest, PeakAgainstTheDaytimeAverage)
{
    struct Case {
        const char *what;
        AedHours hours;
        int lastPeakHour;
        double peak, average, excursion;
        AedLevel level;
    };
    // The changed hours offset each other to keep the average round. In "strong", (10 x 11000 +
    // 19200 + 14800) / 12 = 12000, so the limits are 15600 and 18000; the peak of 19200 passes
    // both, and the excursion is 19200 - 15600 = 3600. A peak equal to the 1.3 limit is still
    // within. Excursions are whole numbers: 142.5 - 130 = 12.5 gives 13, 12.49 gives 12. With
    // negative hours the peak is 0 and the limit -65, which makes an excursion of 65.
    const Case cases[] = {
        {"no glass", AedHours{}, 20, 0, 0, 0, AedLevel::Within},
        {"strong", repeated(11000, {{12, 19200}, {13, 14800}}), 20, 19200, 12000, 3600, AedLevel::Strong},
        {"exactly 1.3 x", repeated(1000, {{12, 1300}, {13, 700}}), 20, 1300, 1000, 0, AedLevel::Within},
        {"moderate", repeated(100, {{12, 140}, {13, 60}}), 20, 140, 100, 10, AedLevel::Moderate},
        {"half rounds up", repeated(100, {{12, 142.5}, {13, 57.5}}), 20, 142.5, 100, 13, AedLevel::Moderate},
        {"below a half", repeated(100, {{12, 142.49}, {13, 57.51}}), 20, 142.49, 100, 12, AedLevel::Moderate},
        // Hour 20 counts for the peak of an item's test, never for the average...
        {"hour 20", repeated(100, {}, 200), 20, 200, 100, 70, AedLevel::Strong},
        // ... and not at all in the zone and system test.
        {"hour 20, zone test", repeated(100, {}, 200), 19, 100, 100, 0, AedLevel::Within},
        {"negative hours", repeated(-50), 20, 0, -50, 65, AedLevel::Strong},
    };
    for (const Case &c : cases) {
        const AedFigures f = AedTest(c.hours, c.lastPeakHour);
        EXPECT_DOUBLE_EQ(f.peak, c.peak) << c.what;
        EXPECT_DOUBLE_EQ(f.average, c.average) << c.what;
        EXPECT_DOUBLE_EQ(f.limit13, 1.3 * c.average) << c.what;
        EXPECT_DOUBLE_EQ(f.limit15, 1.5 * c.average) << c.what;
        EXPECT_EQ(f.excursion, c.excursion) << c.what;
        EXPECT_EQ(f.level, c.level) << c.what;
    }
    EXPECT_EQ(AedMessage(AedLevel::Within), "");
    EXPECT_TRUE(AedMessage(AedLevel::Moderate).startsWith("This application has glass areas that produce relatively"));
    EXPECT_TRUE(
        AedMessage(AedLevel::Strong).endsWith("Single speed equipment may not be suitable for this application."));
}

TEST(AedTest, GraphDrawsTheHourlyCurveAndThreeFlatLines)
{
    // The first twelve values add up to 12000, for an average of 1000. The 3000 of hour 20 is
    // drawn on the curve but does not raise the flat lines.
    const AedHours hours = hoursOf({400, 400, 400, 600, 800, 1000, 1200, 1600, 2400, 1600, 1000, 600, 3000});
    const AedGraph graph = UpdateAEDGraph(hours, false);
    EXPECT_EQ(graph.title, "AED Graph");
    EXPECT_EQ(graph.xTitle, "Hour");
    EXPECT_EQ(graph.yTitle, "BTU/Hr");
    EXPECT_EQ(graph.xMin, 8);
    EXPECT_EQ(graph.xMax, 20);
    EXPECT_EQ(graph.xMajorDivisions, 12);
    const QString labels[4] = {"AED Curve", "DAL", "1.3", "1.5"};
    // The first entry is unused, since series 0 is compared with the hours themselves.
    const double levels[4] = {0, 1000, 1300, 1500};
    for (int s = 0; s < 4; ++s) {
        const AedGraphSeries &series = graph.series[std::size_t(s)];
        EXPECT_EQ(series.label, labels[s]);
        for (int hour = 8; hour <= 20; ++hour) {
            EXPECT_EQ(series.x[std::size_t(hour - 8)], hour);
            EXPECT_DOUBLE_EQ(series.y[std::size_t(hour - 8)], s == 0 ? hours[hour] : levels[s]) << s << " " << hour;
        }
    }
    EXPECT_EQ(UpdateAEDGraph(hours, true).series[0].label, "Hourly Fenestration Load Curve");
}

class AedJobTest : public RollUpFixture {
protected:
    void SetUp() override
    {
        // The base class must run first: it creates the database and the table that the job's
        // items go into.
        RollUpFixture::SetUp();
        loadJobFile("house.job");
    }
    // Built with the fixture object, before SetUp puts the database in place, so the tests rely on
    // it seeing the database assigned later.
    JobRows jobRows{db()};
};

TEST_F(AedJobTest, GatheringAddsTheGlassBelowAnItem)
{
    // The South Window is the Kitchen's only glass: room, wall and window
    // give the same hours, by tree key or bare id.
    AedHours window;
    AddAED(jobRows, window, "8");
    for (const char *key : {"n6", "6", "n7"}) {
        AedHours h;
        AddAED(jobRows, h, key);
        EXPECT_EQ(h.slot, window.slot) << key;
    }
    EXPECT_EQ(window[16], 2400);
    EXPECT_EQ(window[20], 3000);
    // AddAED adds to what the hours already hold, so a second call doubles 2400 to 4800. A caller
    // who wants one item's hours must begin with an empty AedHours.
    AddAED(jobRows, window, "n8");
    EXPECT_EQ(window[16], 4800);

    AedHours system;
    AddAED(jobRows, system, "1");
    // The window's 2400 plus 100 and 50 from the other glass in the system.
    EXPECT_EQ(system[16], 2400 + 100 + 50);
    // Hour 20 counts here: its 3000 is the peak, the average is 1000, and 3000 - 1300 = 1700.
    EXPECT_EQ(GetAEDExcursion(jobRows, "n6"), 1700);
    EXPECT_EQ(GetAEDExcursion(jobRows, "11"), 0); // no glass
    EXPECT_EQ(CalcAEDGraph(jobRows, "n6", false).series[1].y[0], 1000);
}

TEST_F(AedJobTest, PeakSumsCountTheirOwnKindOfGlass)
{
    // These sums come from the stored AEDPeak column and not from the hours, whose highest value
    // for this window is 3000.
    EXPECT_EQ(SumGlassAEDPeak(jobRows, 6), 2500);
    EXPECT_EQ(SumGlassAEDPeak(jobRows, 1), 2500 + 100 + 50);
    // Windows give 2500 + 100 and skylights 50, which together make the 2650 of all glass above.
    EXPECT_EQ(SumWindowAEDPeak(jobRows, 1), 2600);
    EXPECT_EQ(SumSkylightAEDPeak(jobRows, 1), 50);
    EXPECT_EQ(SumSkylightAEDPeak(jobRows, 21), 50);
    EXPECT_EQ(SumGlassAEDPeak(jobRows, 11), 0);
    set(8, "AEDPeak", "");
    // An empty text in the column counts as 0.
    EXPECT_EQ(SumGlassAEDPeak(jobRows, 6), 0);
}

TEST_F(AedJobTest, TheSystemAboveAnItemAnswersWithItsStoredExcursion)
{
    // Nothing is stored until a roll-up has run, so the same question has to be asked before and
    // after it.
    EXPECT_FALSE(HasSystemAEDExcursion(jobRows, "n8"));
    QString key = "1";
    double heat = 0, sens = 0, lat = 0;
    RollUp(db(), {}).RollUpLoads(key, heat, sens, lat);
    for (const char *item : {"n8", "8", "1", "n5"}) {
        EXPECT_TRUE(HasSystemAEDExcursion(jobRows, item)) << item;
        // The answer is the same from any item in the system, the system itself included. It
        // agrees with a test that leaves out hour 20: 2550 at hour 16 less 1.3 x 1150 is 1055.
        EXPECT_EQ(GetSystemAEDExcursion(jobRows, item), 1055) << item;
    }
    EXPECT_FALSE(HasSystemAEDExcursion(jobRows, "32")); // System 2 has no glass
    // An id that is not in the job is answered with false and 0, not with a failure.
    EXPECT_FALSE(HasSystemAEDExcursion(jobRows, "999"));
    EXPECT_EQ(GetSystemAEDExcursion(jobRows, "999"), 0);
}

} // namespace
