// The construction lookup over the shipped method tables: the design
// quantities and the cooling column they name, the four opaque kinds, and the
// continue-on-failure rule.
#include "componentfixture.h"

#include "calc/components/opaquemultipliers.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

class ConstructionLookup : public ::testing::Test {
protected:
    void SetUp() override { f.addHouse(); }
    // An extra construction row in this folder's copy of the method tables.
    void addMethodRow(const QString &sql) { f.state().dbMJ8Tables.execute(sql); }
    ComponentFixture f;
};

TEST_F(ConstructionLookup, FloorHeatingMultiplierRoundsHalfUp)
{
    // 30 x 0.0515 = 1.545, stored as 1.55.
    addMethodRow("INSERT INTO floors (ID, Number, \"Floor Type\", UValue, usefvalue, useptdh, \"20M\") "
                 "VALUES (9001, 19, 'Passive', 0.0515, 0, 0, 10)");
    f.design().winterOutdoor = 40;
    f.add(10, 3, "floor", {{"Type", "9001"}});
    const ConstructionFactors factors = f.loads().GetDBData("n10");
    EXPECT_DOUBLE_EQ(f.number(10, "HTGHTM"), 1.55);
    EXPECT_DOUBLE_EQ(f.number(10, "HTGuValue"), 0.0515);
    EXPECT_DOUBLE_EQ(f.number(10, "CLGHTM"), 0.52); // 10 x 0.0515 = 0.515, half up
    EXPECT_DOUBLE_EQ(factors.heatFactor, 0.0515);
    EXPECT_FALSE(factors.usesFValue);
}

TEST_F(ConstructionLookup, PartitionTableFloorsStepTheHeatingDifference)
{
    // Floor 1: U 0.1621 times its partition differences (column "20" holds 9.8,
    // "25" 12.2; the cooling column 20M 9.8).
    struct Case {
        double winterOutdoor; // indoor 70
        bool stopped;
        double htghtm;
    };
    const Case cases[] = {
        {53, true, 0},     // HTD 17: step 15, below the tables
        {52, false, 1.59}, // HTD 18: step 20, 9.8 x 0.1621 = 1.588...
        {48, false, 1.59}, // HTD 22: step 20
        {47, false, 1.98}, // HTD 23: step 25, 12.2 x 0.1621 = 1.977...
        {70, false, 0},    // HTD 0: no step, no message
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.winterOutdoor);
        f.add(10, 3, "floor", {{"Type", "1"}, {"HTGHTM", 7.0}, {"CLGHTM", 7.0}});
        f.prompt().clear();
        f.design().winterOutdoor = c.winterOutdoor;
        f.loads().GetDBData("10");
        if (c.stopped) {
            EXPECT_EQ(f.prompt().messages(), QStringList{components::kLowHtdMessage});
            EXPECT_DOUBLE_EQ(f.number(10, "HTGHTM"), 7.0);
            EXPECT_DOUBLE_EQ(f.number(10, "CLGHTM"), 7.0);
        } else {
            EXPECT_TRUE(f.prompt().messages().isEmpty());
            EXPECT_DOUBLE_EQ(f.number(10, "HTGHTM"), c.htghtm);
            EXPECT_DOUBLE_EQ(f.number(10, "CLGHTM"), 1.59);
        }
        f.state().dbLoadData.execute("DELETE FROM nodes WHERE Node = 10");
    }
}

TEST_F(ConstructionLookup, BasementAndSlabFloorsHaveNoCoolingUnlessFromTheirTable)
{
    f.add(10, 3, "floor", {{"Type", "121"}}); // 21, basement floor
    f.add(11, 3, "floor", {{"Type", "262"}}); // 22, slab: an F-value
    const ConstructionFactors slab = f.loads().GetDBData("11");
    f.loads().GetDBData("10");
    EXPECT_DOUBLE_EQ(f.number(10, "CLGHTM"), 0);
    EXPECT_DOUBLE_EQ(f.number(10, "HTGHTM"), 2.08); // 40 x 0.0519
    EXPECT_DOUBLE_EQ(f.number(11, "CLGHTM"), 0);
    EXPECT_TRUE(slab.usesFValue);
}

TEST_F(ConstructionLookup, CoolingDifferenceRoundsHalfEvenBeforeTheColumnIsChosen)
{
    // Door 1: U 0.5; 15M holds 26, 20M 31.
    struct Case {
        double summerOutdoor; // indoor 75
        double clghtm;
    };
    const Case cases[] = {{91.5, 26}, {92.5, 31}, {75.5, 0}};
    f.add(10, 3, "door", {{"Type", "1"}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.summerOutdoor);
        f.design().summerOutdoor = c.summerOutdoor;
        f.loads().GetDBData("10");
        EXPECT_DOUBLE_EQ(f.number(10, "CLGHTM"), c.clghtm);
        EXPECT_DOUBLE_EQ(f.number(10, "HTGuValue"), 0.5);
    }
}

TEST_F(ConstructionLookup, DailyRangeLetterNamesTheColumnInAnyCase)
{
    f.state().dbWeatherCust.execute(
        "INSERT INTO bindata_cust (State, City, Elevation, Latitude, winter, summer, cwetbulb, grains55, grains50, "
        "grains45, Range, MJ8, HDCDR) VALUES ('California', 'Lowercase', 33, 38, 30, 100, 70, 0, 0, 0, 'm', 0, '0')");
    f.state().dbLoadData.execute("UPDATE custdata SET BinCity = 'Lowercase'");
    f.design().summerOutdoor = 100; // CTD 25: column 25m, which is 25M (36 for door 1)
    f.add(10, 3, "door", {{"Type", "1"}});
    f.loads().GetDBData("10");
    EXPECT_DOUBLE_EQ(f.number(10, "CLGHTM"), 36);
}

TEST_F(ConstructionLookup, CeilingsTakeTheTableOrTheirPartitionDifference)
{
    addMethodRow("INSERT INTO ceilings (ID, Number, UValue, \"20M\") VALUES (9001, 16, 0.25, 55)");
    f.add(10, 3, "ceiling", {{"Type", "9001"}, {"partstd", 10.0}, {"partwtd", 20.0}});
    f.add(11, 3, "ceiling", {{"Type", "9001"}});
    f.loads().GetDBData("10");
    f.loads().GetDBData("11");
    EXPECT_DOUBLE_EQ(f.number(10, "CLGHTM"), 2.5);
    EXPECT_DOUBLE_EQ(f.number(11, "CLGHTM"), 55);
    EXPECT_DOUBLE_EQ(f.number(11, "UValue"), 0.25);
}

TEST_F(ConstructionLookup, WallsReadTheirGroupsRowByShadeAndBasementDepth)
{
    struct Case {
        const char *type;
        Value shade;
        double clghtm;
    };
    const Case cases[] = {
        {"1", 0, 31.5},     // group A, "Wall", 20M
        {"1", 1, 25},       // group A, "Shaded Wall"
        {"1", Value(), 25}, // an empty shade counts as shaded
        {"190", 0, 22.4},   // basement wall at depth 0: cooled like any other (group E)
        {"192", 0, 0},      // basement wall 4 ft deep: no cooling
    };
    int id = 10;
    for (const Case &c : cases) {
        f.add(id, 3, "wall", {{"Type", c.type}, {"shade", c.shade}});
        f.loads().GetDBData(QString::number(id));
        EXPECT_DOUBLE_EQ(f.number(id, "CLGHTM"), c.clghtm) << c.type << " shade " << c.shade.text().toStdString();
        ++id;
    }
}

TEST_F(ConstructionLookup, ItemsOfUncooledRoomsStoreNoCoolingFactor)
{
    f.add(4, 1, "room", {{"Type", "Heated, not Cooled Area"}});
    f.add(10, 4, "wall", {{"Type", "1"}, {"shade", 0}, {"CLGHTM", 9.0}});
    f.add(11, 4, "door", {{"Type", "1"}, {"CLGHTM", 9.0}});
    f.add(12, 4, "ceiling", {{"Type", "1"}, {"CLGHTM", 9.0}});
    f.add(13, 4, "floor", {{"Type", "1"}, {"CLGHTM", 9.0}});
    for (int id = 10; id <= 13; ++id) {
        f.loads().GetDBData(QString::number(id));
        EXPECT_DOUBLE_EQ(f.number(id, "CLGHTM"), 0) << id;
    }
}

TEST_F(ConstructionLookup, MissingRowsAndOtherKindsWriteNothing)
{
    f.set(3, "HTGuValue", 5.0);
    const QString before = f.jobSnapshot();
    EXPECT_DOUBLE_EQ(f.loads().GetDBData("n99").heatFactor, 0);
    f.loads().GetDBData("n3");
    f.loads().GetDBData("1");
    EXPECT_EQ(f.jobSnapshot(), before);
}

TEST_F(ConstructionLookup, SkippedStepsAreLoggedAndTheRowIsStillSaved)
{
    // A city without a daily range letter names the column "0", which no
    // table has: the cooling read is skipped, the U-value still stored.
    f.state().dbLoadData.execute("UPDATE custdata SET BinCity = 'Nowhere'");
    f.add(10, 3, "door", {{"Type", "1"}, {"CLGHTM", 9.0}});
    const ConstructionFactors factors = f.loads().GetDBData("10");
    EXPECT_DOUBLE_EQ(f.number(10, "HTGuValue"), 0.5);
    EXPECT_DOUBLE_EQ(f.number(10, "CLGHTM"), 0);
    EXPECT_DOUBLE_EQ(factors.coolFactor, 0);
    EXPECT_TRUE(f.prompt().messages().isEmpty());
    const QStringList log = f.errorLog();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains("GetDBData")) << log[0].toStdString();
    EXPECT_TRUE(log[0].contains("door cooling column")) << log[0].toStdString();
    EXPECT_TRUE(log[0].contains("'0'")) << log[0].toStdString();
}

TEST_F(ConstructionLookup, MissingConstructionsStoreZeroFactors)
{
    f.add(10, 3, "door", {{"Type", "9999"}, {"HTGuValue", 3.0}, {"CLGHTM", 3.0}});
    f.add(11, 3, "ceiling", {{"Type", ""}, {"HTGuValue", 3.0}, {"CLGHTM", 3.0}, {"UValue", 3.0}});
    f.add(12, 3, "wall", {{"Type", Value()}, {"HTGuValue", 3.0}, {"CLGHTM", 3.0}}); // id 0: no such wall
    for (int id = 10; id <= 12; ++id)
        f.loads().GetDBData(QString::number(id));
    EXPECT_DOUBLE_EQ(f.number(10, "HTGuValue"), 0);
    EXPECT_DOUBLE_EQ(f.number(10, "CLGHTM"), 0);
    // A ceiling keeps its stored values but its UValue.
    EXPECT_DOUBLE_EQ(f.number(11, "HTGuValue"), 3);
    EXPECT_DOUBLE_EQ(f.number(11, "CLGHTM"), 3);
    EXPECT_DOUBLE_EQ(f.number(11, "UValue"), 0);
    EXPECT_DOUBLE_EQ(f.number(12, "HTGuValue"), 0);
    EXPECT_DOUBLE_EQ(f.number(12, "CLGHTM"), 0);
}

} // namespace
} // namespace corvane::testing
