// Design quantities and temperature differences read from a small open job.
#include "designfixture.h"

#include "calc/design/designquantities.h"
#include "calc/design/designtds.h"
#include "calc/design/weathercities.h"
#include "job/nodelookups.h"

#include "data/appstate.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

namespace {

// The job is in Denver, with a short tree from system to window. The live conditions differ from
// the stored record on purpose: winter outdoor is 0 here but 10 in the record, so a heating
// difference read from the wrong one would be 60 instead of 70.
class DesignLookups : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last three arguments are the grains at 45, 50 and 55 percent, so the 50% humidity
        // set below selects 5.
        f.addCity("Colorado", "Denver", 5283, 39.8, "H", 10, 5, 0);
        f.addCity("Florida", "Miami", 7, 25.8, "L", 60, 53, 46);
        f.setJobCity("Colorado", "Denver");
        // system 1 > room 2 > wall 3 > window 4, door 5
        f.addNode(0, -1, "load");
        f.addNode(1, 0, "system");
        f.addNode(2, 1, "room", "Conditioned Area");
        f.addNode(3, 2, "wall");
        f.addNode(4, 3, "window");
        f.addNode(5, 3, "door");
        DesignConditions &dc = f.conditions();
        dc.winterOutdoor = 0;
        dc.summerOutdoor = 90;
        dc.winterIndoor = 70;
        dc.summerIndoor = 75;
        dc.humidity = "50%";
        dc.dailyRange = "H";

        Database &mj8 = f.state().dbMJ8Tables;
        // An `acf` row holds elevations from its first number up to, but not including, its
        // second. The space between 2000 and 5000 is left open for the nearest-band test. The
        // October rows are keyed by yearly range and give a temperature and a grains adjustment:
        // for 90, -9 and +15.
        mj8.executeScript("INSERT INTO acf VALUES (-1000, 1000, 1.0);"
                          "INSERT INTO acf VALUES (1000, 2000, 0.97);"
                          "INSERT INTO acf VALUES (5000, 6000, 0.84);"
                          "INSERT INTO AEDTempGrainsOct VALUES (80, -7, 12);"
                          "INSERT INTO AEDTempGrainsOct VALUES (90, -9, 15);");
        // The three range classes get different adjustments, so a result tells which column was
        // read. Low runs from -12 at hour 8 to 0 at hour 20, medium is -2 and High is -3
        // throughout.
        for (int hour = 8; hour <= 20; ++hour)
            mj8.execute("INSERT INTO AEDHTAdr VALUES (?, ?, ?, ?)",
                        {Value(hour), Value(-1.0 * (20 - hour)), Value(-2.0), Value(-3.0)});
    }

    double heatingTD(const QString &key) { return GetHeatingTD(f.state().dbLoadData, f.conditions(), key, htdMessage); }
    double coolingTD(const QString &key) { return GetCoolingTD(f.state().dbLoadData, f.conditions(), f.tables(), key); }
    double hourlyTD(int october, int hour) { return GetHourlyCoolingTD(f.conditions(), f.tables(), october, hour); }
    // The job city's quantities, from the folder's job and weather databases.
    std::optional<WeatherCityRecord> city() { return JobWeatherCity(f.state().dbLoadData, f.state().dbWeather); }
    double elevation() { return JobElevation(f.state().dbLoadData, f.state().dbWeather); }
    double altitudeFactor() { return AltitudeFactor(f.state().dbMJ8Tables, elevation()); }
    // An unknown job city gives latitude 0, which the band rules turn into their lowest bands.
    double latitude() { return city() ? city()->Latitude : 0.0; }
    QString dailyRange() { return JobDailyRange(f.state().dbLoadData, f.state().dbWeather); }
    double grains(bool october) { return DesignGrains(f.conditions(), f.tables(), city(), october); }
    // The grains of the item's system: October when its load month is not 0.
    double itemGrains(const QString &key) { return grains(GetLoadMonth(f.state().dbLoadData, key) != 0); }
    QString heatingAcf() { return HeatingEquipmentACF(f.state().dbWeatherCust, elevation()); }
    QString coolingAcf() { return CoolingEquipmentACF(f.state().dbWeatherCust, elevation()); }

    DesignFixture f;
    // Passed to each heating lookup of the test, so that a Once guard on it can hold back repeated
    // messages.
    HtdMessage htdMessage;
};

TEST_F(DesignLookups, HeatingAndCoolingDifferencesFollowRoomTypeAndPartitions)
{
    // Heating is 70 - 0 = 70 and cooling 90 - 75 = 15. Keys work with or without the leading n.
    EXPECT_EQ(heatingTD("n4"), 70);
    EXPECT_EQ(coolingTD("4"), 15);

    f.setNodeValue(3, "partwtd", Value(20.0)); // one column set is not a partition
    EXPECT_EQ(heatingTD("n3"), 70);
    f.setNodeValue(3, "partstd", Value(15.0));
    // With both columns set, the wall's own partwtd replaces the 70 worked out from the
    // conditions.
    EXPECT_EQ(heatingTD("n3"), 20);
    EXPECT_EQ(coolingTD("n3"), 15);

    struct Case {
        const char *type;
        double heating;
        double cooling;
    } cases[] = {
        {"Cooled, not Heated Area", 0, 15},
        {"Heated, not Cooled Area", 70, 0},
        {"Unconditioned Area", 0, 0},
        {"", 70, 15},
    };
    for (const Case &c : cases) {
        // The type is set on room 2 but read for window 4, so the lookup has to climb through the
        // wall to the room. A blank type counts as conditioned both ways.
        f.setNodeValue(2, "Type", Value(c.type));
        EXPECT_EQ(heatingTD("n4"), c.heating) << c.type;
        EXPECT_EQ(coolingTD("n4"), c.cooling) << c.type;
    }
    EXPECT_TRUE(f.prompt().records().empty());
}

TEST_F(DesignLookups, NegativeHeatingDifferenceShowsOncePerWholeJobRecalculation)
{
    f.conditions().winterIndoor = 70;
    f.conditions().winterOutdoor = 70;
    EXPECT_EQ(heatingTD("n4"), 0); // exactly 0 is accepted
    EXPECT_TRUE(f.prompt().records().empty());

    f.conditions().winterIndoor = 68;
    f.conditions().winterOutdoor = 72;
    // 68 - 72 = -4 is reported and returned as 0. Outside a Once guard each call reports again,
    // hence two messages for two calls.
    EXPECT_EQ(heatingTD("n4"), 0);
    EXPECT_EQ(heatingTD("n5"), 0);
    EXPECT_EQ(f.prompt().messages(), QStringList({"Error calculating HTD!", "Error calculating HTD!"}));

    f.prompt().clear();
    {
        // While the guard lives, three failing lookups share one message. The block ends its life
        // before the count is checked.
        HtdMessage::Once wholeJob(htdMessage);
        for (int id : {3, 4, 5})
            EXPECT_EQ(heatingTD(QString::number(id)), 0);
    }
    EXPECT_EQ(f.prompt().messages(), QStringList({"Error calculating HTD!"}));
}

TEST_F(DesignLookups, OctoberAndHourlyCoolingDifferences)
{
    // Yearly range 90 - 0 = 90: October outdoor 90 - 9 = 81.
    f.setNodeValue(1, "LoadMonth", Value(1));
    // 81 - 75 = 6. The month flag sits on system 1, and the window finds it through its ancestors.
    EXPECT_EQ(coolingTD("n4"), 6);
    f.setNodeValue(1, "LoadMonth", Value(2)); // any non-zero month flag is October
    EXPECT_EQ(coolingTD("n4"), 6);
    f.setNodeValue(1, "LoadMonth", Value(1));
    // The first argument selects October. The High column takes 3 off either base: 6 in October,
    // 15 in summer.
    EXPECT_EQ(hourlyTD(1, 8), 6 - 3);
    EXPECT_EQ(hourlyTD(0, 20), 15 - 3);

    f.conditions().dailyRange = "m"; // a user city's lower-case class
    // The class is matched without regard to case: medium gives 15 - 2 = 13.
    EXPECT_EQ(hourlyTD(0, 8), 13);
    f.conditions().dailyRange = "L";
    EXPECT_EQ(hourlyTD(0, 8), 15 - 12);
    f.conditions().dailyRange = "";
    // An unknown class gives 0, not the unadjusted 15.
    EXPECT_EQ(hourlyTD(0, 8), 0);

    f.conditions().dailyRange = "H";
    // Turns October off again, so the last cooling check works from the summer outdoor
    // temperature.
    f.setNodeValue(1, "LoadMonth", Value(0));
    f.conditions().summerOutdoor = 70; // below indoor: no adjustment either
    EXPECT_EQ(hourlyTD(0, 12), 0);
    // 70 - 75 is negative; unlike heating, cooling returns 0 without a message.
    EXPECT_EQ(coolingTD("n4"), 0);
    EXPECT_TRUE(f.prompt().records().empty());
}

TEST_F(DesignLookups, MissingOctoberKeyOrHourIsReportedOnceAndTheNearestRowUsed)
{
    f.conditions().summerOutdoor = 95; // yearly range 95: the table holds 80 and 90
    // The nearest key to 95 is 90, so its -9 applies: 95 - 9 = 86. The second call gives the same
    // value and adds no message.
    EXPECT_EQ(OctoberOutdoorTemperature(f.conditions(), f.tables()), 95 - 9);
    EXPECT_EQ(OctoberOutdoorTemperature(f.conditions(), f.tables()), 95 - 9);
    EXPECT_EQ(f.prompt().messages().size(), 1);
    EXPECT_TRUE(f.prompt().messages().first().contains("95"));

    f.prompt().clear();
    // The base is now 95 - 75 = 20, and the High column takes off 3.
    EXPECT_EQ(hourlyTD(0, 21), 20 - 3); // hour 21 uses hour 20
    EXPECT_EQ(hourlyTD(0, 21), 20 - 3);
    EXPECT_EQ(f.prompt().messages().size(), 1);
}

TEST_F(DesignLookups, CityQuantities)
{
    EXPECT_DOUBLE_EQ(elevation(), 5283);
    // 5283 falls in the band from 5000 to 6000.
    EXPECT_DOUBLE_EQ(altitudeFactor(), 0.84);
    EXPECT_EQ(LatitudeBand(latitude()), 40);
    EXPECT_EQ(SLMLatitudeBand(latitude()), 40);
    EXPECT_EQ(dailyRange(), "H");
    EXPECT_EQ(TableCTD(dailyRange(), 30), 30);
    EXPECT_DOUBLE_EQ(itemGrains("n4"), 5);

    f.setNodeValue(1, "LoadMonth", Value(1));
    // The yearly range is 90 - 0 = 90, whose October row adds 15 to the 5 for 50% humidity.
    EXPECT_DOUBLE_EQ(itemGrains("n4"), 5 + 15);
    f.setNodeValue(1, "LoadMonth", Value(2)); // any non-zero month flag is October
    EXPECT_DOUBLE_EQ(itemGrains("n4"), 5 + 15);
    EXPECT_DOUBLE_EQ(grains(false), 5);
    f.setNodeValue(1, "LoadMonth", Value(1));
    f.conditions().humidity = "";
    EXPECT_DOUBLE_EQ(itemGrains("n4"), 15); // October adjustment alone

    // Without a matching city the elevation is 0, which the band from -1000 to 1000 holds, hence a
    // factor of 1.0. The blank range gives a table column of 0.
    f.setJobCity("Nowhere", "None");
    EXPECT_DOUBLE_EQ(elevation(), 0);
    EXPECT_DOUBLE_EQ(altitudeFactor(), 1.0);
    EXPECT_EQ(LatitudeBand(latitude()), 28);
    EXPECT_EQ(SLMLatitudeBand(latitude()), 25);
    EXPECT_EQ(dailyRange(), "");
    EXPECT_EQ(TableCTD(dailyRange(), 30), 0);
}

TEST_F(DesignLookups, AltitudeBandsAreInclusiveBelowAndNearestWhenNoneHoldsTheElevation)
{
    f.addCity("Test", "AtThousand", 1000, 40, "M");
    f.addCity("Test", "InGap", 3000, 40, "M");    // no band from 2000 to 5000
    f.addCity("Test", "TooHigh", 14000, 40, "M"); // above every band
    f.setJobCity("Test", "AtThousand");
    // 1000 ends one band and starts the next; the one that starts there wins, so the factor is
    // 0.97 and not 1.0.
    EXPECT_DOUBLE_EQ(altitudeFactor(), 0.97);
    f.setJobCity("Test", "InGap");
    EXPECT_DOUBLE_EQ(altitudeFactor(), 0.97); // 1000 ft from 2000, 2000 ft from 5000
    f.setJobCity("Test", "TooHigh");
    // The closest edge to 14000 is 6000, so the top band is used.
    EXPECT_DOUBLE_EQ(altitudeFactor(), 0.84);
}

TEST_F(DesignLookups, EquipmentFactorsByElevationBucket)
{
    Database &cust = f.state().dbWeatherCust;
    cust.executeScript("INSERT INTO ACRHtg VALUES (1, '0', '1');"
                       "INSERT INTO ACRHtg VALUES (6, '5000', '.83');"
                       "INSERT INTO ACRClg VALUES (6, '5000', '.9');");
    // Elevation 5283 falls in bucket "5000", and the factor comes back as the stored text, ".83"
    // rather than "0.83".
    EXPECT_EQ(heatingAcf(), ".83");
    EXPECT_EQ(coolingAcf(), ".9");
    f.setJobCity("Florida", "Miami");
    EXPECT_EQ(heatingAcf(), "1");
    // Miami's bucket is "0". Only the heating table has such a row, so the cooling factor is an
    // empty text.
    EXPECT_EQ(coolingAcf(), "");
}

TEST_F(DesignLookups, PartitionPresetsReadTheStoredJobRecord)
{
    f.setJobCity("Colorado", "Denver", "-5", "100", 70, 75);
    // Uses the record's outdoor -5 and 100, not the live 0 and 90.
    EXPECT_EQ(JobPartitionHeatingTD(f.state().dbLoadData), 9);
    EXPECT_EQ(JobPartitionCoolingTD(f.state().dbLoadData), 4);
    f.state().dbLoadData.execute("DELETE FROM custdata");
    EXPECT_EQ(JobPartitionHeatingTD(f.state().dbLoadData), -60); // no record: 0 indoor, 0 outdoor
}

TEST_F(DesignLookups, OpeningAreaOfAWall)
{
    f.setNodeValue(4, "Width", Value(3.0));
    f.setNodeValue(4, "Height", Value(4.0));
    f.setNodeValue(5, "Width", Value(3.0));
    f.setNodeValue(5, "Height", Value(6.8));
    // Adds the wall's window and door: 3 x 4 = 12 and 3 x 6.8 = 20.4. The window has no openings
    // below it, so its own sum is 0.
    EXPECT_DOUBLE_EQ(SumOpeningArea(f.state().dbLoadData, "n3"), 32.4);
    EXPECT_DOUBLE_EQ(SumOpeningArea(f.state().dbLoadData, "3"), 32.4);
    EXPECT_DOUBLE_EQ(SumOpeningArea(f.state().dbLoadData, "n4"), 0);
}

} // namespace
