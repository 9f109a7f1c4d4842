// The AED graph window: gathering the glass hours below an item and drawing
// the hourly curve with its average and the two limits.
#include "formfixture.h"

#include "data/database.h"
#include "ui/editors/frmaed.h"

#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

namespace {

class AedGraphWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Database &db = f.state().dbLoadData;
        // Adding a column that exists is an error, so only the absent ones of aed8 to aed20 are
        // added.
        for (int hour = 8; hour <= 20; ++hour)
            if (!db.columnExists(QStringLiteral("nodes"), QStringLiteral("aed%1").arg(hour)))
                db.execute(QStringLiteral("ALTER TABLE nodes ADD COLUMN aed%1 DOUBLE").arg(hour));
        // Room 2 > wall 3 > window 4 and door 5; room 2 > ceiling 6 > skylight 7.
        f.addNode(1, 0, "system");
        f.addNode(2, 1, "room");
        f.addNode(3, 2, "wall");
        f.addNode(4, 3, "window");
        f.addNode(5, 3, "door");
        f.addNode(6, 2, "ceiling");
        f.addNode(7, 6, "skylight");
        f.addNode(8, 1, "room"); // no glass
    }
    // Hour 20 gets its own value so that a test can tell whether a result includes it.
    void setHours(int id, double value, double at20)
    {
        for (int hour = 8; hour <= 20; ++hour)
            f.setNodeValue(id, QStringLiteral("aed%1").arg(hour), hour == 20 ? at20 : value);
    }
    static std::vector<double> ys(const QLineSeries *line)
    {
        std::vector<double> values;
        for (const QPointF &p : line->points())
            values.push_back(p.y());
        return values;
    }
    FormFixture f;
};

} // namespace

TEST_F(AedGraphWindow, GathersEveryWindowAndSkylightBelowTheItem)
{
    setHours(4, 100, 200);
    // A door's columns are no glass and count for nothing.
    setHours(5, 1000, 1000);
    FrmAED graph(f.state().dbLoadData);
    struct Case {
        const char *key;
        double hour8;
        double hour20;
    };
    // Keys work with or without the leading "n". Item 1 reaches window 4 through room 2 and wall
    // 3, the window counts itself, and room 8 has no glass below it and stays 0.
    const Case cases[] = {{"n2", 100, 200}, {"3", 100, 200}, {"n4", 100, 200}, {"n8", 0, 0}, {"n1", 100, 200}};
    for (const Case &c : cases) {
        // AddAED adds to what the array holds, so each case starts from zeros.
        AedHours hours{};
        graph.AddAED(hours, QLatin1String(c.key));
        EXPECT_EQ(hours[8], c.hour8) << c.key;
        EXPECT_EQ(hours[20], c.hour20) << c.key;
    }
    // The skylight hangs below the ceiling, not the wall: hour 8 becomes 100 + 50 = 150 and hour
    // 20 becomes 200 + 50 = 250, which the second gathering doubles to 300 and 500.
    setHours(7, 50, 50);
    AedHours hours{};
    graph.AddAED(hours, QStringLiteral("n2"));
    EXPECT_EQ(hours[8], 150);
    graph.AddAED(hours, QStringLiteral("n2")); // gathering adds: twice doubles
    EXPECT_EQ(hours[8], 300);
    EXPECT_EQ(hours[20], 500);
}

TEST_F(AedGraphWindow, DrawsTheCurveTheAverageAndTheTwoLimits)
{
    setHours(4, 100, 200);
    FrmAED graph(f.state().dbLoadData);
    graph.CalcAEDGraph(QStringLiteral("n2"), true);
    EXPECT_FALSE(graph.isVisible());
    EXPECT_EQ(graph.windowTitle(), "AED Graph");
    EXPECT_EQ(graph.chart()->title(), "AED Graph");
    const auto series = graph.series();
    const char *names[4] = {"Hourly Fenestration Load Curve", "DAL", "1.3", "1.5"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(series[i]->name(), QLatin1String(names[i]));
        // Hours 8 to 20 inclusive make 13 points. This is an assertion because at(12) needs the
        // last one to exist.
        ASSERT_EQ(series[i]->count(), 13);
        EXPECT_EQ(series[i]->at(0).x(), 8);
        EXPECT_EQ(series[i]->at(12).x(), 20);
    }
    // Hours 8 to 19 are the twelve values of 100, and hour 20 is the last point.
    std::vector<double> curve(12, 100.0);
    curve.push_back(200);
    EXPECT_EQ(ys(series[0]), curve);
    // The average leaves hour 20 out.
    EXPECT_EQ(ys(series[1]), std::vector<double>(13, 100.0));
    // The limits are 1.3 and 1.5 times the average of 100. With hour 20 counted the average would
    // be 1400 / 13, about 107.7, and all three lines would move.
    EXPECT_EQ(ys(series[2]), std::vector<double>(13, 130.0));
    EXPECT_EQ(ys(series[3]), std::vector<double>(13, 150.0));
    // value(0) yields a null pointer when there is no horizontal axis, so the test stops at the
    // assertion below.
    auto *x = qobject_cast<QValueAxis *>(graph.chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->titleText(), "Hour");
    EXPECT_EQ(x->min(), 8);
    EXPECT_EQ(x->max(), 20);
    // 13 ticks over the 12 hours between 8 and 20 put one tick on each whole hour.
    EXPECT_EQ(x->tickCount(), 13);

    // No glass: four flat lines at 0, the curve named as the editors show it.
    graph.UpdateAEDGraph(AedHours{}, false);
    EXPECT_EQ(series[0]->name(), "AED Curve");
    for (const QLineSeries *line : series)
        EXPECT_EQ(ys(line), std::vector<double>(13, 0.0));
}
