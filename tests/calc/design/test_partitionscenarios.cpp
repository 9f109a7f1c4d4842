// The partition rule and the garage and sunroom scenarios.
#include "designfixture.h"

#include "calc/design/partitionscenarios.h"
#include "data/appstate.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

TEST(PartitionRule, BothValuesSetAndNeitherNotSet)
{
    struct Case {
        Value std, wtd;
        bool partition;
    };
    const Case cases[] = {
        {Value(20.0), Value(30.0), true},
        {Value(0.0), Value(0.0), true},
        {Value(-999.0), Value(-999.0), false},
        {Value(-999.0), Value(30.0), false},
        {Value(20.0), Value(-999.0), false},
        {Value(), Value(), false},
        {Value(), Value(30.0), false},
        {Value(QString()), Value(QString()), false},
        {Value(QStringLiteral("-999")), Value(QStringLiteral("-999")), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsPartitionPair(c.std, c.wtd), c.partition)
            << c.std.text().toStdString() << "/" << c.wtd.text().toStdString();
}

TEST(PartitionScenarios, OffsetsByDailyRange)
{
    const ScenarioTemperatures t{95, 75, 10, 70};
    struct Case {
        int box;
        const char *range;
        int summer, winter;
    };
    const Case cases[] = {
        {0, "M", 37, 60},
        {1, "M", 26, 55},
        {2, "M", 42, 60},
        {3, "M", 29, 60},
        {0, "L", 42, 60},
        {3, "L", 34, 60},
        {1, "H", 21, 55},
        {2, "H", 37, 60},
        // A city added by the user stores its range in lower case.
        {0, "m", 37, 60},
        {1, "h", 21, 55},
        {3, "l", 34, 60},
    };
    for (const Case &c : cases) {
        const auto tds = ScenarioTDs(c.box, t, QString::fromLatin1(c.range));
        ASSERT_TRUE(tds.has_value()) << c.box << c.range;
        EXPECT_EQ(tds->summer, c.summer) << c.box << c.range;
        EXPECT_EQ(tds->winter, c.winter) << c.box << c.range;
    }
}

TEST(PartitionScenarios, NoWeatherCityGivesNoScenario)
{
    const ScenarioTemperatures t{95, 75, 10, 70};
    for (const char *range : {"", "X"})
        EXPECT_FALSE(ScenarioTDs(0, t, QString::fromLatin1(range)).has_value()) << range;
    EXPECT_FALSE(ScenarioTDs(4, t, "M").has_value());
    EXPECT_TRUE(NoCityForScenarioMessage().contains(QLatin1String("weather city")));
}

TEST(PartitionScenarios, TemperaturesReadAsWholeNumbersHalvesToEven)
{
    DesignFixture f;
    EXPECT_EQ(ReadScenarioTemperatures(f.state().dbLoadData).summerOutdoor, 0); // no job row
    f.setJobCity("CA", "Napa", "10.5", "94.5", 70, 75);
    const ScenarioTemperatures t = ReadScenarioTemperatures(f.state().dbLoadData);
    EXPECT_EQ(t.summerOutdoor, 94);
    EXPECT_EQ(t.summerIndoor, 75);
    EXPECT_EQ(t.winterOutdoor, 10);
    EXPECT_EQ(t.winterIndoor, 70);
}

} // namespace
} // namespace corvane::testing
