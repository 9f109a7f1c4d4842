// The AED curve report: the verdict in words at the strict limits, the
// scope rules and the four series.

#include "reports/designers/aedcurvereport.h"
#include "rollupfixture.h"

#include "job/jobrows.h"

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::testing;

namespace {

class AedCurveReportTest : public RollUpFixture {
protected:
    // One window whose hours 8..19 average `average` and whose hour 16 is `peak`.
    void job(double average, double peak)
    {
        QString hours;
        // Eleven hours at a, hour 16 at peak: 11a + peak = 12 x average.
        const double a = (12 * average - peak) / 11;
        for (int h = 8; h <= 20; ++h)
            hours += QStringLiteral("; aed%1=%2").arg(h).arg(h == 16 ? peak : h == 20 ? 0 : a, 0, 'f', 6);
        loadJob("0 | | load | 2. Corvane\n"
                "1 | 0 | system | System 1 |\n"
                "2 | 1 | zone | Zone 1 |\n"
                "3 | 2 | room | Room |\n"
                "4 | 3 | wall | Wall |\n"
                "5 | 4 | window | Window | AEDPeak=1"
                + hours + "\n");
    }
    AedCurveReport build(int node, const QString &tag)
    {
        return BuildAedCurveReport(JobRows(db()), node, tag,
                                   [this](int id) { return std::optional<QString>(text(id, "Name")); });
    }
};

TEST_F(AedCurveReportTest, StrongExcursion)
{
    job(12000, 19200);
    const AedCurveReport r = build(1, "system");
    EXPECT_TRUE(r.verdictShown);
    EXPECT_EQ(r.heading, "System 1");
    EXPECT_EQ(r.excursion, "3600 btuh");
    EXPECT_EQ(r.flag, kStrongAedMessage);
    EXPECT_EQ(r.status, "System does NOT have Adequate Exposure Diversity.");
    EXPECT_EQ(r.graph.series[0].label, "AED Curve");
    EXPECT_EQ(r.graph.series[1].label, "DAL");
    EXPECT_NEAR(r.graph.series[2].y[0], 15600, 1e-3);
    EXPECT_NEAR(r.graph.series[3].y[12], 18000, 1e-3);
}

TEST_F(AedCurveReportTest, LimitsAreStrict)
{
    AedCurveReport r;
    AedFigures f;
    f.level = AedLevel::Moderate; // exactly 1.5 x the average
    f.excursion = 2400;
    WordAedVerdict("Zone", f, r);
    EXPECT_EQ(r.flag, kModerateAedMessage);
    EXPECT_EQ(r.excursion, "2400 btuh");

    job(12000, 15600); // exactly 1.3 x the average
    r = build(2, "zone");
    EXPECT_EQ(r.excursion, "0 btuh");
    EXPECT_EQ(r.flag, "No AED Flag.");
    EXPECT_EQ(r.status, "Zone has Adequate Exposure Diversity.");
}

TEST_F(AedCurveReportTest, RoomAndEmptyScopes)
{
    job(1000, 1000);
    const AedCurveReport room = build(3, "room");
    EXPECT_FALSE(room.verdictShown);
    EXPECT_EQ(room.graph.series[0].label, "Hourly Fenestration Load Curve");
    // The hour-20 load is the peak only, never part of the average.
    set(5, "aed20", 50000.0);
    const AedCurveReport late = build(3, "room");
    EXPECT_DOUBLE_EQ(late.figures.peak, 50000);
    EXPECT_DOUBLE_EQ(late.figures.average, 1000);

    const AedCurveReport wall = build(4, "wall");
    EXPECT_FALSE(wall.verdictShown);
}

TEST(AedCurveValueAxis, WholeDistinctLabelsAboveTheHighestPoint)
{
    struct Case {
        double highest, top;
    } cases[] = {
        {0, 4},       // no glass: 0 1 2 3 4, not 0 0 1 1 1
        {1, 4},       // 1.1 raised to the next multiple of 4
        {2.5, 4},     // 2.75
        {100, 112},   // 110
        {1409, 1552}, // 1549.9
        {1600, 1760}, // exactly 10 % above, already a multiple of 4
    };
    for (const Case &c : cases) {
        AedGraph graph;
        graph.series[3].y[4] = c.highest; // the 1.5 limit counts as any line
        const AedValueAxis axis = AedCurveValueAxis(graph);
        EXPECT_DOUBLE_EQ(axis.top, c.top) << c.highest;
        EXPECT_EQ(axis.labels, 5);
    }
}

} // namespace
