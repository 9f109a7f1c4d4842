// The design rules that need no database: table columns, latitude bands,
// elevation buckets, partition presets and the yearly-range key.
#include "calc/design/designquantities.h"
#include "calc/design/designtds.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(DesignRules, TableColumnTemperatureByDailyRange)
{
    struct Case {
        const char *range;
        int td;
        double column;
    } cases[] = {
        {"L", 11, 10}, {"L", 12, 15}, {"L", 16, 15}, {"L", 17, 20}, {"L", 30, 20}, {"l", 12, 15},
        {"M", 11, 10}, {"M", 21, 20}, {"M", 22, 25}, {"m", 40, 25}, {"H", 16, 15}, {"H", 17, 20},
        {"H", 26, 25}, {"H", 27, 30}, {"H", 32, 35}, {"h", -5, 15}, {"", 20, 0},   {"X", 20, 0},
    };
    // The column is a multiple of 5 that moves up once the difference is 2 past the last one: 11
    // gives 10, 12 gives 15, 16 stays at 15 and 17 gives 20. Each class limits the result: L stops
    // at 20, M at 25, and H does not go below 15, even for -5. A blank or unknown class gives 0.
    for (const Case &c : cases)
        EXPECT_EQ(TableCTD(c.range, c.td), c.column) << c.range << " " << c.td;
    EXPECT_EQ(HtmColumnName(TableCTD("M", 22), "M"), "25M");
    EXPECT_EQ(HtmColumnName(TableCTD("l", 12), "l"), "15l"); // a user city's class as stored
}

TEST(DesignRules, LatitudeBands)
{
    struct Case {
        double latitude;
        int glass;
        int shadeLine;
    } cases[] = {
        {9.5, 28, 25}, {27.9, 28, 25}, {30.99, 28, 30}, {31, 34, 30}, {37, 40, 35},
        {43, 46, 45},  {48, 46, 50},   {49, 52, 50},    {56, 60, 50}, {61.2, 60, 50},
    };
    // The two band sets differ, so one latitude can fall differently in each: 37 gives 40 for
    // glass but 35 for the shade line. A glass limit belongs to the upper band, as 30.99 gives 28
    // and 31 gives 34.
    for (const Case &c : cases) {
        EXPECT_EQ(LatitudeBand(c.latitude), c.glass) << c.latitude;
        EXPECT_EQ(SLMLatitudeBand(c.latitude), c.shadeLine) << c.latitude;
    }
}

TEST(DesignRules, ElevationBuckets)
{
    // Rounds down to the whole thousand, so 1999.5 is still "1000", and stops at "12000".
    EXPECT_EQ(ElevationBucket(0), "0");
    EXPECT_EQ(ElevationBucket(999), "0");
    EXPECT_EQ(ElevationBucket(1000), "1000");
    EXPECT_EQ(ElevationBucket(1999.5), "1000");
    EXPECT_EQ(ElevationBucket(2000), "2000");
    EXPECT_EQ(ElevationBucket(12000), "12000");
    EXPECT_EQ(ElevationBucket(14000), "12000");
}

TEST(DesignRules, PartitionPresets)
{
    // The result is the indoor temperature less the space temperature: 70 - 61 = 9.
    EXPECT_EQ(PartitionHeatingTD(-5, 70), 9);    // space 61
    EXPECT_EQ(PartitionHeatingTD(5, 70), 10);    // space 60
    EXPECT_EQ(PartitionHeatingTD(-9.5, 70), 11); // -9.5 rounds to the even -10: space 59
    EXPECT_EQ(PartitionHeatingTD(20, 70), 6);
    EXPECT_EQ(PartitionHeatingTD(-20, 70), 13);
    EXPECT_EQ(PartitionCoolingTD(100, 75), 4);
    EXPECT_EQ(PartitionCoolingTD(111, 75), 6);
    EXPECT_EQ(PartitionCoolingTD(90, 75), 3);
}

TEST(DesignRules, YearlyRangeKeyRoundsHalvesUp)
{
    // The difference goes to the nearest 5: 83 gives 85, 82 gives 80, and the halfway 82.5 goes up
    // to 85. A negative winter temperature widens the range: 90 + 12.5 = 102.5 gives 105.
    EXPECT_EQ(YearlyRangeKey(93, 10), 85);
    EXPECT_EQ(YearlyRangeKey(92.5, 10), 85);
    EXPECT_EQ(YearlyRangeKey(92, 10), 80);
    EXPECT_EQ(YearlyRangeKey(90, -12.5), 105);
}
