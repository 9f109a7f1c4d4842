// Loading, storing and recomputing a system's air-load record.
#include "airloadsfixture.h"

#include "data/errors.h"
#include "data/numbers.h"

#include "calc/airloads/recalc.h"

#include <gtest/gtest.h>

#include <map>

namespace corvane::testing {
namespace {

// Stores an edited air-load record in a job database, recomputes it and reads back both the record
// and the raw rows. A record is spread over three tables: nodes carries the loads, ivdsettings the
// inputs and ivdareas the room areas, found by the item's node number. Item 2 of system 1 is the
// one that gets a stored record; item 6 of system 5 stays without one, so that the defaults become
// visible. Tests store first, because recomputing starts from the stored rows.
const char *const kTwoSystems = R"(
system 1 0
inf 2 1
room 3 1 Name=Living Type="Conditioned Area" Length=40 Width=40 Height=8 Direction=1
room 4 1 Name=Shop Type="Heated, not Cooled Area" Length=10 Width=10 Height=10 Direction=0
system 5 0
inf 6 5
room 7 5 Name=Den Type="Conditioned Area" Length=20 Width=20 Height=8 Direction=1
)";

class AirLoadRecordTest : public ::testing::Test {
protected:
    // The test framework builds a new object for each test, so the edits and triggers of one test
    // do not reach the next.
    AirLoadRecordTest() { f.addJob(kTwoSystems); }

    // Every column of the item's settings row, by name.
    std::map<QString, Value> settingsRow(int inf)
    {
        // A duplicate row would go unnoticed if only one row were read, so the count is checked
        // before the columns are.
        EXPECT_EQ(f.rowCount("ivdsettings", inf), 1);
        return f.settingsRow(inf);
    }
    // Builds the record anew on each call, so a test can compare against the inputs as they were
    // before storing and recomputing.
    AirLoadRecord editedRecord() { return EditedAirLoadRecord(f.mj8()); }

    AirLoadsFixture f;
};

TEST_F(AirLoadRecordTest, RecomputingWithoutChangeKeepsEveryStoredInput)
{
    StoreAirLoadRecord(f.jobDb(), editedRecord());
    // The recomputation has to come before the load: it is what turns the percentages of runs 1
    // and 4 into the area texts checked below.
    ASSERT_TRUE(RecalcInfVentDuct(f.sources(), 1));
    const std::map<QString, Value> first = settingsRow(2);
    const AirLoadRecord loaded = LoadAirLoadRecord(f.jobDb(), f.mj8(), 2);
    const AirLoadRecord edited = editedRecord();
    EXPECT_EQ(loaded.method, edited.method);
    EXPECT_EQ(loaded.exposures, edited.exposures);
    EXPECT_EQ(loaded.shielding, edited.shielding);
    EXPECT_DOUBLE_EQ(loaded.bdELA, edited.bdELA);
    EXPECT_EQ(loaded.bdType, 0);
    EXPECT_TRUE(loaded.hrvUse);
    EXPECT_DOUBLE_EQ(loaded.hrvLatentSER, 0.4);
    EXPECT_EQ(loaded.ducts[1].ductType, edited.ducts[1].ductType);
    // This run is not in percentage mode, so its typed area must survive as text.
    EXPECT_EQ(loaded.ducts[1].supplyArea, "120.5");
    EXPECT_EQ(loaded.ducts[1].location, kCooledNotHeated);
    EXPECT_TRUE(loaded.ducts[0].percentMode);
    EXPECT_DOUBLE_EQ(loaded.ducts[0].percent, 60);
    EXPECT_TRUE(loaded.ducts[3].percentMode);
    EXPECT_DOUBLE_EQ(loaded.ducts[3].percent, 40);
    EXPECT_EQ(loaded.compLeak, edited.compLeak);
    // Percentage mode shows the share of the default areas (1700 sq ft:
    // column "1500", 183 and 60 sq ft).
    EXPECT_EQ(loaded.ducts[0].supplyArea, "109.8");
    EXPECT_EQ(loaded.ducts[0].returnArea, "36");

    // A second pass over its own output must change no settings column. Comparing the whole row
    // catches a value that drifts by being rounded or derived twice.
    ASSERT_TRUE(RecalcInfVentDuct(f.sources(), 1));
    EXPECT_EQ(settingsRow(2), first);
    // Storing replaces the item's rows: still one node, and one area row for each of the two rooms
    // of system 1.
    EXPECT_EQ(f.rowCount("nodes", 2), 1);
    EXPECT_EQ(f.rowCount("ivdareas", 2), 2);
}

TEST_F(AirLoadRecordTest, RecomputingALoadedRecordRefreshesEveryResult)
{
    StoreAirLoadRecord(f.jobDb(), editedRecord());
    AirLoadRecord r = LoadAirLoadRecord(f.jobDb(), f.mj8(), 2);
    // The leakage load is still zero here, so a positive value further down can only come from
    // RecomputeAirLoads.
    EXPECT_DOUBLE_EQ(r.leakHeatLoad, 0);
    // The spy keeps the airflows handed to it, which shows below that the humidification step ran
    // once, with 100 CFM.
    HumidificationSpy components(f);
    RecomputeAirLoads(r, f.sources(), &components);
    // 1600 + 100 sq ft heated, 1600 cooled; the single-point ELA4 of 42.25.
    EXPECT_DOUBLE_EQ(r.heatedArea, 1700);
    // Only the living room is cooled: 1600 x 8 = 12800 cu ft. The shop adds its 10 x 10 x 10 =
    // 1000 cu ft to the heated volume alone.
    EXPECT_DOUBLE_EQ(r.cooledVolume, 12800);
    EXPECT_EQ(r.areas.size(), 2u);
    EXPECT_GT(r.leakHeatLoad, 0);
    EXPECT_GT(r.ventHeat, 0);
    EXPECT_DOUBLE_EQ(r.ducts[0].heatFactor, 0.0840); // 0.14 x 60 %
    EXPECT_EQ(components.airflows, QList<double>({100}));
    EXPECT_EQ(r.codeFreshAirCFM, 80); // 0.35 ACH of the 13800 cu ft heated: 80.5, to even
}

TEST_F(AirLoadRecordTest, TheStoredRowsHoldTheSelectedMethodsResults)
{
    // The item's row already exists. Expanded is set so that the Null expected below shows that a
    // store does not carry the old row's value over.
    f.jobDb().execute("UPDATE nodes SET Expanded = 1 WHERE Node = 2");
    AirLoadRecord r = editedRecord();
    // The square-foot and leakage fields get different values, so a stored number tells which
    // field it was taken from: a HeatLoad of 2 is the leakage load, 1 the square-foot load.
    r.sqftHeatLoad = 1;
    r.leakHeatLoad = 2;
    r.leakSensLoad = 3;
    r.leakLatLoad = 4.5;
    r.totalHeatingCFM = 5;
    r.heatingICFM = 6.25;
    r.ventLat = 7;
    r.ducts[3].heatFactor = 0.1235;
    r.ducts[3].latentGain = 413;
    r.areas = {AreaRow{"Living", 1600, 8, 12800, true, 1600, 8, 12800}};
    StoreAirLoadRecord(f.jobDb(), r);
    struct Case {
        const char *column;
        Value value;
    };
    // Loads are stored as numbers, duct results as text, with "0" for a run without loads. Duct
    // columns count from 1, so ducts[3] appears as ductheat4 and ductcoollat4.
    const Case cases[] = {{"Name", Value("Infiltration")},
                          {"Tag", Value("inf")},
                          {"Parent", Value(1)},
                          {"HeatLoad", Value(2.0)},
                          {"CoolLoadSens", Value(3.0)},
                          {"CoolLoadLat", Value(4.5)},
                          {"htginfcfm", Value(6.25)},
                          {"htgventcfm", Value(100.0)},
                          {"ventcoollat", Value(7.0)},
                          {"ductheat4", Value("0.1235")},
                          {"ductcoollat4", Value("413")},
                          {"ductheat1", Value("0")},
                          {"Expanded", Value()}};
    for (const Case &c : cases)
        EXPECT_EQ(f.stored("nodes", 2, c.column), c.value) << c.column;
    EXPECT_EQ(f.stored("ivdsettings", 2, "method"), Value("bd"));
    EXPECT_EQ(f.stored("ivdareas", 2, "HtgVolume").number(), 12800);

    // The component-leakage method takes the same load fields.
    r.method = kMethodComponentLeakage;
    StoreAirLoadRecord(f.jobDb(), r);
    EXPECT_EQ(f.stored("nodes", 2, "HeatLoad").number(), 2);
    // Changing the method alone redirects the same columns to the square-foot fields, with no
    // recomputation in between.
    r.method = kMethodSquareFoot;
    StoreAirLoadRecord(f.jobDb(), r);
    EXPECT_EQ(f.stored("nodes", 2, "HeatLoad").number(), 1);
    EXPECT_EQ(f.stored("nodes", 2, "htginfcfm").number(), 5);
    EXPECT_EQ(f.rowCount("ivdsettings", 2), 1);
}

TEST_F(AirLoadRecordTest, ASystemWithoutARecordGetsTheDefaultsOfANewSystem)
{
    StoreAirLoadRecord(f.jobDb(), editedRecord());
    // System 1 is recomputed first, so the defaults found on item 6 cannot be settings carried
    // over from item 2.
    ASSERT_TRUE(RecalcInfVentDuct(f.sources(), 1));
    ASSERT_TRUE(RecalcInfVentDuct(f.sources(), 5));
    struct Case {
        const char *column;
        double number;
        const char *text;
    };
    // A row with a text is compared as text; a null text means that the number counts.
    const Case cases[] = {
        {"method", 0, "sqft"},
        {"exposures", 0, "3-4, 1 Story"},
        {"envtight", 0, "Average"},
        {"floors", 0, "One"},
        {"shielding", 0, "1"},
        {"bdtype", 1, nullptr},
        {"bdc", 0, nullptr},
        {"htgwind", 15, nullptr},
        {"clgwind", 7.5, nullptr},
        {"hrvuse", 0, nullptr},
        {"HRVCFM", 0, nullptr},
        {"codeuse", 0, nullptr},
        {"occupants", 1, nullptr},
        {"specifiedexhaust", 0, nullptr},
        {"ductperchk", 1, nullptr},
        {"ductpervalue", 100, nullptr},
        {"DuctPerChk4", 0, nullptr},
        {"ductins2", 0, "R6"},
        {"DuctLoc2", 0, "Unconditioned Area"},
    };
    for (const Case &c : cases) {
        const Value v = f.stored("ivdsettings", 6, c.column);
        if (c.text)
            EXPECT_EQ(v.text(), c.text) << c.column;
        else
            EXPECT_DOUBLE_EQ(v.number(), c.number) << c.column;
    }
    // No duct system is chosen for a new run, which is stored as Null and not as an empty text.
    EXPECT_TRUE(f.stored("ivdsettings", 6, "ducttype").isNull());
    EXPECT_TRUE(f.stored("ivdsettings", 6, "compleak").text().startsWith("\tCeilings\tGeneral\t"));

    // The square-foot loads of the 400 sq ft den, average construction and
    // three or four exposures on one story: 0.61 ACH, 3200 x 0.61 / 60 = 32.53 CFM.
    EXPECT_DOUBLE_EQ(f.stored("nodes", 6, "htginfcfm").number(), 33);
    EXPECT_DOUBLE_EQ(f.stored("nodes", 6, "HeatLoad").number(), 2505); // 1.1 x 32.53 x 70
}

// A settings column left Null takes the new system's default; the others
// keep what was stored, whatever the case of their names.
TEST_F(AirLoadRecordTest, ANullSettingTakesTheDefaultAndTheOthersKeepTheirValues)
{
    StoreAirLoadRecord(f.jobDb(), editedRecord());
    // The columns set to Null cover a text, a number, a flag and two settings of the second duct
    // run.
    f.jobDb().execute("UPDATE ivdsettings SET envtight = NULL, htgwind = NULL, hrvuse = NULL, ductins2 = NULL, "
                      "DuctLoc2 = NULL WHERE node = 2");
    const AirLoadRecord loaded = LoadAirLoadRecord(f.jobDb(), f.mj8(), 2);
    const AirLoadRecord fresh = NewAirLoadRecord(f.mj8(), 2, 1);
    EXPECT_EQ(loaded.envTight, fresh.envTight);
    EXPECT_DOUBLE_EQ(loaded.htgWind, fresh.htgWind);
    EXPECT_EQ(loaded.hrvUse, fresh.hrvUse);
    EXPECT_EQ(loaded.ducts[1].insulation, fresh.ducts[1].insulation);
    // The edited record had this run in a cooled but not heated space, so the default has really
    // replaced a stored choice.
    EXPECT_EQ(loaded.ducts[1].location, kUnconditionedArea);
    EXPECT_DOUBLE_EQ(loaded.fireplaces, 2);
    EXPECT_DOUBLE_EQ(loaded.codeCFM, 45);
    EXPECT_DOUBLE_EQ(loaded.hrvLatentSER, 0.4);
}

TEST_F(AirLoadRecordTest, LoadsAMethodTableCannotGiveAreStoredAsZero)
{
    StoreAirLoadRecord(f.jobDb(), editedRecord());
    ASSERT_TRUE(RecalcInfVentDuct(f.sources(), 1));
    // Proves that there was a load to lose; otherwise the zeros below could be values that were
    // never computed.
    ASSERT_GT(f.stored("nodes", 2, "HeatLoad").number(), 0);
    ASSERT_TRUE(f.prompt().messages().isEmpty());

    f.setElevation(15000);
    // A missing table row is reported to the user but does not make the recomputation fail: it
    // still returns true and stores its results.
    ASSERT_TRUE(RecalcInfVentDuct(f.sources(), 1));
    ASSERT_EQ(f.prompt().messages().size(), 1);
    EXPECT_TRUE(f.prompt().messages()[0].contains("15000 ft"));
    for (const char *column : {"HeatLoad", "CoolLoadSens", "CoolLoadLat", "htginfcfm"})
        EXPECT_DOUBLE_EQ(f.stored("nodes", 2, column).number(), 0) << column;
    // Ventilation does not depend on the leakage tables, so its load remains.
    EXPECT_GT(f.stored("nodes", 2, "ventheat").number(), 0);
}

TEST_F(AirLoadRecordTest, AFailedStoreKeepsThePreviousRows)
{
    AirLoadRecord r = editedRecord();
    // At least one area row is needed, since the trigger below fires only on an insert into
    // ivdareas.
    r.areas = {AreaRow{"Living", 1600, 8, 12800, true, 1600, 8, 12800}};
    StoreAirLoadRecord(f.jobDb(), r);
    // The trigger is created after the first store, so that a complete set of rows exists to fall
    // back on.
    f.jobDb().executeScript("CREATE TRIGGER refuse BEFORE INSERT ON ivdareas BEGIN SELECT RAISE(ABORT, 'full'); END;");
    r.method = kMethodSquareFoot;
    EXPECT_THROW(StoreAirLoadRecord(f.jobDb(), r), Error);
    // The method is still "bd", although the failed store was writing the square-foot method: the
    // three tables change together or not at all.
    EXPECT_EQ(f.stored("ivdsettings", 2, "method"), Value("bd"));
    EXPECT_EQ(f.rowCount("nodes", 2), 1);
    EXPECT_EQ(f.rowCount("ivdareas", 2), 1);
}

TEST_F(AirLoadRecordTest, ASystemWithoutAnAirLoadItemIsLeftAlone)
{
    f.addJob("system 9 0");
    // System 9 has no item below it, which is an ordinary case answered with false. Asking for the
    // record of an item that does not exist is an error and throws.
    EXPECT_FALSE(RecalcInfVentDuct(f.sources(), 9));
    EXPECT_THROW(LoadAirLoadRecord(f.jobDb(), f.mj8(), 99), Error);
}

} // namespace
} // namespace corvane::testing
