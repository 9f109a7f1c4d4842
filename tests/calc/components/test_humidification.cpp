// Humidification and pipe loss on the system row, over the shipped humidity
// table (altitude step 0 for Napa, altitude factor 1).
#include "componentfixture.h"

#include "calc/components/humidification.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

using components::HumidityAltitudeStep;
using components::RoundHumidityTemp;

TEST(HumidityTables, TemperatureSteps)
{
    const std::pair<double, int> cases[] = {{-20, -10}, {-10, -10}, {-5, -1}, {3, 0},   {4, 5},   {13, 10},
                                            {19, 20},   {42, 40},   {43, 45}, {101, 0}, {3.5, 0}, {-0.5, 0},
                                            {-101, 0},  {100, 45},  {27, 25}, {28, 30}};
    for (const auto &[temperature, step] : cases)
        EXPECT_EQ(RoundHumidityTemp(temperature), step) << temperature;
}

TEST(HumidityTables, AltitudeSteps)
{
    const std::pair<double, const char *> cases[] = {{2500, "0"},     {2501, "3000"},   {4500, "3000"}, {7500, "6000"},
                                                     {10500, "9000"}, {10501, "12000"}, {-50, "0"}};
    for (const auto &[elevation, step] : cases)
        EXPECT_EQ(HumidityAltitudeStep(elevation), step) << elevation;
}

class Humidification : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.addHouse();
        f.set(1, "dohum", 1);
        f.set(1, "humrh", 35);
        f.set(1, "pipeloss", 300.0);
        f.set(2, "htginfcfm", 60.0);
        f.set(2, "htgventcfm", 40.0);
        // The worked case: 10 grains outdoors at 30 F, 40 indoors at 35 %.
        Database &db = f.state().dbInternalLoads;
        db.execute(
            "UPDATE humidity SET Grains = 10 WHERE airlocation = 'outdoor' AND humtemp = '30' AND altitude = '0'");
        db.execute(
            "UPDATE humidity SET Grains = 40 WHERE airlocation = 'indoor' AND humtemp = '35' AND altitude = '0'");
    }
    ComponentFixture f;
};

TEST_F(Humidification, WorkedCaseOnTheSystemRow)
{
    f.loads().CalcNodeLoad("n2");                     // the air-load item
    EXPECT_DOUBLE_EQ(f.number(1, "humidloss"), 2040); // 0.68 x 100 x 30
    EXPECT_DOUBLE_EQ(f.number(1, "HeatLoad"), 2340);  // replaced, not added to
    f.loads().RecalcNodeHeatLoad("2");
    EXPECT_DOUBLE_EQ(f.number(1, "HeatLoad"), 2340);
    EXPECT_DOUBLE_EQ(f.number(2, "HeatLoad"), 0);
    EXPECT_TRUE(f.errorLog().isEmpty());
}

TEST_F(Humidification, WithoutHumidificationOnlyThePipeLoss)
{
    f.set(1, "dohum", 0);
    f.set(1, "pipeloss", 1200.0);
    f.loads().RecalcNodeHeatLoad("n2");
    EXPECT_DOUBLE_EQ(f.number(1, "humidloss"), 0);
    EXPECT_DOUBLE_EQ(f.number(1, "HeatLoad"), 1200);
}

TEST_F(Humidification, EmptyOrNegativeAirflowsCountAsZero)
{
    f.set(2, "htginfcfm", Value());
    f.set(2, "htgventcfm", -40.0);
    f.set(1, "pipeloss", Value());
    f.loads().RecalcNodeHeatLoad("n2");
    EXPECT_DOUBLE_EQ(f.number(2, "htginfcfm"), 0);
    EXPECT_FALSE(f.get(2, "htginfcfm").isNull());
    EXPECT_DOUBLE_EQ(f.number(2, "htgventcfm"), 0);
    EXPECT_DOUBLE_EQ(f.number(1, "HeatLoad"), 0);
}

TEST_F(Humidification, MissingHumidityRowGivesZeroAndOneLogLine)
{
    f.set(1, "humrh", "35\" OR \"1\"=\"1"); // bound as a value: finds no row
    EXPECT_DOUBLE_EQ(f.loads().LookupGrains("Indoor", "n2"), 0);
    f.loads().RecalcNodeHeatLoad("n2");
    EXPECT_DOUBLE_EQ(f.number(1, "humidloss"), 0);
    EXPECT_DOUBLE_EQ(f.number(1, "HeatLoad"), 300);
    const QStringList log = f.errorLog();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains("RecalcNodeHeatLoad") && log[0].contains("indoor")) << log[0].toStdString();
    EXPECT_TRUE(f.prompt().messages().isEmpty());
}

TEST_F(Humidification, FractionalOutdoorTemperaturesRoundToWholeDegreesFirst)
{
    // Shipped outdoor grains at altitude 0: step 0 holds 3.8, step 5 holds 5.
    const std::pair<double, double> cases[] = {{3.6, 5}, {3.5, 5}, {2.5, 3.8}, {4, 5}};
    for (const auto &[temperature, grains] : cases) {
        f.design().winterOutdoor = temperature;
        EXPECT_DOUBLE_EQ(f.loads().LookupGrains("Outdoor", "n1"), grains) << temperature;
    }
}

} // namespace
} // namespace corvane::testing
