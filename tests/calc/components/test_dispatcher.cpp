// The load dispatcher and the wall steps on fixture rows whose multipliers
// are stored directly (design HTD 40, CTD 20).
#include "componentfixture.h"
#include "shownloadstext.h"

#include "data/appstate.h"
#include "data/errors.h"
#include "job/jobtree.h"
#include "job/nodestore.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

class Dispatcher : public ::testing::Test {
protected:
    void SetUp() override { f.addHouse(); }
    ComponentFixture f;
};

TEST_F(Dispatcher, HeatingRoundsHalfEvenAndCoolingHalfUp)
{
    struct Case {
        double htm;
        double heat;
        double sens;
    };
    const Case cases[] = {{12.345, 1234, 1235}, {12.355, 1236, 1236}, {12.344, 1234, 1234}};
    for (const Case &c : cases) {
        f.add(10, 3, "floor", {{"Width", 10.0}, {"Length", 10.0}, {"HTGHTM", c.htm}, {"CLGHTM", c.htm}});
        f.loads().CalcNodeLoad("n10");
        EXPECT_DOUBLE_EQ(f.number(10, "HeatLoad"), c.heat) << c.htm;
        EXPECT_DOUBLE_EQ(f.number(10, "CoolLoadSens"), c.sens) << c.htm;
        f.state().dbLoadData.execute("DELETE FROM nodes WHERE Node = 10");
    }
}

TEST_F(Dispatcher, CeilingAreaFollowsSlopeAndSkylights)
{
    struct Case {
        Value rise;
        Value run;
        double netarea;
    };
    const Case cases[] = {{4.0, 12.0, 316.23}, {0.0, 12.0, 300}, {4.0, Value()}, {Value(), 12.0, 300}};
    for (const Case &c : cases) {
        // 18 x 20 less a 6 x 10 skylight: 300 sq ft net.
        f.add(10, 3, "ceiling",
              {{"Width", 18.0},
               {"Length", 20.0},
               {"rise", c.rise},
               {"Run", c.run},
               {"HTGuValue", 0.05},
               {"CLGHTM", 45.0}});
        f.add(11, 10, "skylight", {{"Width", 6.0}, {"Height", 10.0}});
        f.loads().CalcNodeLoad("10");
        const double expected = c.netarea == 0 ? 300 : c.netarea;
        EXPECT_DOUBLE_EQ(f.number(10, "netarea"), expected);
        EXPECT_DOUBLE_EQ(f.number(10, "seswindowarea"), 60);
        EXPECT_DOUBLE_EQ(f.number(10, "HeatLoad"), std::nearbyint(expected * 0.05 * 40));
        // Exterior: 45 x 0.05 = 2.25 Btuh per sq ft.
        EXPECT_DOUBLE_EQ(f.number(10, "CoolLoadSens"), std::floor(expected * 2.25 + 0.5));
        f.state().dbLoadData.execute("DELETE FROM nodes WHERE Node IN (10, 11)");
    }
}

TEST_F(Dispatcher, DoorAreaHasOneDecimalAndItsWallFollows)
{
    // 3 x 6.83 = 20.49 sq ft, taken as 20.5 for a door.
    f.add(10, 3, "wall", {{"Length", 20.0}, {"Height", 8.0}, {"HTGuValue", 0.1}, {"CLGHTM", 20.0}});
    f.add(11, 10, "door", {{"Width", 3.0}, {"Height", 6.83}, {"HTGuValue", 0.5}, {"CLGHTM", 31.0}});
    f.loads().CalcNodeLoad("11");
    EXPECT_DOUBLE_EQ(f.number(11, "HeatLoad"), 410);     // 20.5 x 0.5 x 40
    EXPECT_DOUBLE_EQ(f.number(11, "CoolLoadSens"), 318); // 20.5 x 15.5 = 317.75
    EXPECT_DOUBLE_EQ(f.number(10, "netarea"), 139.51);
    EXPECT_DOUBLE_EQ(f.number(10, "HeatLoad"), 558); // 139.51 x 4 = 558.04
    EXPECT_EQ(ShownLoadsText(f.state().dbLoadData, 11), "410/318/0");
}

TEST_F(Dispatcher, WallNetAreaFollowsItsOpenings)
{
    f.add(10, 3, "wall", {{"Length", 20.0}, {"Height", 8.0}, {"HTGuValue", 0.091}, {"CLGHTM", 21.0}});
    f.add(11, 10, "window", {{"Width", 3.0}, {"Height", 4.0}, {"overwidth", 0.0}, {"overheight", 0.0}, {"Angle", 1.0}});
    f.add(12, 10, "door", {{"Width", 3.0}, {"Height", 6.8}, {"HTGuValue", 0.5}});
    f.loads().CalcNodeLoad("12");
    EXPECT_DOUBLE_EQ(f.number(10, "netarea"), 127.6);
    EXPECT_DOUBLE_EQ(f.number(10, "CoolLoadSens"), 244); // 1.91 x 127.6 = 243.7
    // Resizing the window, then removing it (its size is set to 0 first).
    f.set(11, "Width", 6.0);
    f.loads().CalcNodeLoad("11");
    EXPECT_DOUBLE_EQ(f.number(10, "netarea"), 115.6);
    f.set(11, "Width", 0.0);
    f.set(11, "Height", 0.0);
    f.loads().CalcWallLoad("n10");
    EXPECT_DOUBLE_EQ(f.number(10, "netarea"), 139.6);
}

TEST_F(Dispatcher, WallLoadStepStoresTheNetAreaTheWallEditorStores)
{
    // A wall never opened in its editor has no stored net area; its own load
    // step stores it, never below zero.
    struct Case {
        double windowWidth; // 0: no opening
        double netarea;
    };
    const Case cases[] = {{0, 160}, {3, 148}, {50, 0}};
    for (const Case &c : cases) {
        f.add(10, 3, "wall", {{"Length", 20.0}, {"Height", 8.0}, {"HTGuValue", 0.1}, {"CLGHTM", 4.0}});
        if (c.windowWidth > 0)
            f.add(11, 10, "window",
                  {{"Width", c.windowWidth}, {"Height", 4.0}, {"overwidth", 0.0}, {"overheight", 0.0}, {"Angle", 1.0}});
        ASSERT_TRUE(f.get(10, "netarea").isNull());
        f.loads().CalcNodeLoad("10");
        EXPECT_DOUBLE_EQ(f.number(10, "netarea"), c.netarea) << c.windowWidth;
        f.state().dbLoadData.execute("DELETE FROM nodes WHERE Node IN (10, 11)");
    }
}

TEST_F(Dispatcher, DeletingAnOpeningThroughTheJobUpdatesItsWall)
{
    f.add(10, 3, "wall", {{"Length", 20.0}, {"Height", 8.0}, {"HTGuValue", 0.1}});
    f.add(11, 10, "window", {{"Width", 3.0}, {"Height", 4.0}, {"overwidth", 0.0}, {"overheight", 0.0}, {"Angle", 1.0}});
    JobTree tree;
    tree.add({}, "n10", "Wall", "wall");
    tree.add("n10", "n11", "Window", "window");
    NodeStore store(f.state().dbLoadData, tree);
    store.setComponentLoads(&f.loads());
    f.loads().CalcWallLoad("10");
    EXPECT_DOUBLE_EQ(f.number(10, "netarea"), 148);
    store.DeleteNodeFromDB("n11");
    EXPECT_DOUBLE_EQ(f.number(10, "netarea"), 160);
    EXPECT_DOUBLE_EQ(f.number(10, "HeatLoad"), 640);
}

TEST_F(Dispatcher, WallMultiplierRoundingDependsOnTheStep)
{
    // U 0.091 x CLTD 21 = 1.911: three decimals in the dispatcher, two in the wall step.
    f.add(10, 3, "wall", {{"Length", 100.0}, {"Height", 10.0}, {"HTGuValue", 0.091}, {"CLGHTM", 21.0}});
    f.add(11, 3, "wall",
          {{"Length", 100.0},
           {"Height", 10.0},
           {"HTGuValue", 0.091},
           {"CLGHTM", 3.0},
           {"partstd", 10.0},
           {"partwtd", 20.0}});
    f.loads().CalcNodeLoad("10");
    EXPECT_DOUBLE_EQ(f.number(10, "CoolLoadSens"), 1911);
    f.loads().CalcWallLoad("10");
    EXPECT_DOUBLE_EQ(f.number(10, "CoolLoadSens"), 1910);
    // A partition uses its stored multiplier as it stands and its own HTD.
    f.loads().CalcNodeLoad("11");
    EXPECT_DOUBLE_EQ(f.number(11, "CoolLoadSens"), 3000);
    EXPECT_DOUBLE_EQ(f.number(11, "HeatLoad"), 1820); // 1000 x 0.091 x 20
}

TEST_F(Dispatcher, WallStepLeavesAWallWithoutAreaAlone)
{
    f.add(10, 3, "wall",
          {{"Length", 0.0}, {"Height", 8.0}, {"HeatLoad", 77.0}, {"netarea", 5.0}, {"CoolLoadLat", 9.0}});
    f.loads().CalcWallLoad("10");
    EXPECT_DOUBLE_EQ(f.number(10, "HeatLoad"), 77);
    EXPECT_DOUBLE_EQ(f.number(10, "netarea"), 5);
    f.set(10, "Length", 10.0);
    f.loads().CalcWallLoad("10");
    EXPECT_DOUBLE_EQ(f.number(10, "netarea"), 80);
    EXPECT_DOUBLE_EQ(f.number(10, "CoolLoadLat"), 9); // not the wall step's column
}

TEST_F(Dispatcher, FloorsByPerimeterAndRadiantConstructions)
{
    f.state().dbMJ8Tables.execute("INSERT INTO floors (ID, Number, \"Floor Type\", UValue, usefvalue, useptdh) "
                                  "VALUES (9001, 21, 'Radiant', 0.05, 0, 0)");
    struct Case {
        const char *type;
        Value slab;
        double heat;
    };
    // 10 x 10 ft (or a slab edge of 120.375 ft), U 0.05, HTGHTM 3.
    const Case cases[] = {
        {"", 1, 361},                     // 120.375 x 3 = 361.125
        {"", 0, 300},     {"73", 0, 325}, // 20 radiant: 100 x 0.05 x (40 + 25)
        {"262", 0, 325},                  // 22 radiant
        {"9001", 0, 300},                 // 21 radiant keeps HTGHTM
        {"121", 0, 300},                  // 21 passive
    };
    for (const Case &c : cases) {
        f.add(10, 3, "floor",
              {{"Type", c.type},
               {"slab", c.slab},
               {"Width", 10.0},
               {"Length", 10.0},
               {"HTGuValue", 0.05},
               {"HTGHTM", 3.0}});
        if (c.slab.number() == 1)
            f.set(10, "Length", 120.375);
        f.loads().CalcNodeLoad("10");
        EXPECT_DOUBLE_EQ(f.number(10, "HeatLoad"), c.heat) << c.type;
        f.state().dbLoadData.execute("DELETE FROM nodes WHERE Node = 10");
    }
    // No heating HTM stored: U x HTD.
    f.add(10, 3, "floor", {{"Width", 10.0}, {"Length", 10.0}, {"HTGuValue", 0.05}});
    f.loads().CalcNodeLoad("10");
    EXPECT_DOUBLE_EQ(f.number(10, "HeatLoad"), 200);
}

TEST_F(Dispatcher, FloorsWithoutConstructionAndUnknownKeysStoreNothing)
{
    f.add(10, 3, "floor", {{"Type", "0"}, {"Width", 10.0}, {"Length", 10.0}, {"HTGHTM", 3.0}, {"reCalculate", true}});
    f.add(11, 3, "floor", {{"Type", "IDText"}, {"Width", 10.0}, {"Length", 10.0}, {"HTGHTM", 3.0}});
    f.add(12, 1, "ivd", {{"HeatLoad", 5.0}});
    const QString before = f.jobSnapshot();
    for (const char *key : {"10", "n11", "n12"})
        f.loads().CalcNodeLoad(key);
    // A key that names no item is a type mismatch, as the job's other
    // lookups give; an editor that shows no item asks for no calculation.
    for (const char *key : {"Text1", "custinfo"}) {
        try {
            f.loads().CalcNodeLoad(key);
            ADD_FAILURE() << key;
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), ErrorNumber::TypeMismatch) << key;
        }
    }
    EXPECT_EQ(f.jobSnapshot(), before);
    // The read-outs show nothing of an item whose calculation stores no loads.
    EXPECT_EQ(ShownLoadsText(f.state().dbLoadData, 10), "");
    EXPECT_EQ(ShownLoadsText(f.state().dbLoadData, 12), "");
}

TEST_F(Dispatcher, TreeItemsWithoutAreaGetZeroLoads)
{
    f.set(1, "HeatLoad", 1200.0); // humidification and pipe loss
    f.set(1, "CoolLoadSens", 50.0);
    f.set(3, "CoolLoadSens", 690.0); // internal gains
    f.add(4, 1, "zone", {{"HeatLoad", 10.0}, {"CoolLoadSens", 10.0}, {"reCalculate", true}});
    f.loads().CalcNodeLoad("n1");
    f.loads().CalcNodeLoad("n4");
    f.loads().CalcNodeLoad("n3");
    EXPECT_DOUBLE_EQ(f.number(1, "HeatLoad"), 1200);
    EXPECT_DOUBLE_EQ(f.number(1, "CoolLoadSens"), 0);
    EXPECT_DOUBLE_EQ(f.number(4, "HeatLoad"), 0);
    EXPECT_DOUBLE_EQ(f.number(4, "CoolLoadSens"), 0);
    EXPECT_FALSE(f.get(4, "reCalculate").toBool());
    EXPECT_DOUBLE_EQ(f.number(3, "CoolLoadSens"), 690);
    for (int id : {1, 4, 3})
        EXPECT_EQ(ShownLoadsText(f.state().dbLoadData, id), "0/0/0") << id;
}

TEST_F(Dispatcher, GlassInAVariableVolumeSystemShowsItsPeak)
{
    f.set(1, "VAV", 1);
    f.add(10, 3, "ceiling", {{"Width", 10.0}, {"Length", 10.0}});
    f.add(11, 10, "skylight",
          {{"Width", 2.0}, {"Height", 2.0}, {"HeatLoad", 80.0}, {"CoolLoadSens", 100.0}, {"AEDPeak", 150.5}});
    f.loads().CalcNodeLoad("11");
    EXPECT_EQ(ShownLoadsText(f.state().dbLoadData, 11), "80/151/0");
    EXPECT_DOUBLE_EQ(f.number(11, "CoolLoadSens"), 100);
    EXPECT_DOUBLE_EQ(f.number(10, "netarea"), 96); // the ceiling follows its skylight
}

TEST_F(Dispatcher, FailuresStoreNothingOfTheItem)
{
    f.add(10, 3, "floor", {{"Width", Value()}, {"Length", 10.0}, {"HTGHTM", 3.0}, {"HeatLoad", 7.0}});
    f.add(11, 3, "floor", {{"Width", -10.0}, {"Length", 10.0}, {"HTGHTM", 3.0}, {"HeatLoad", 7.0}});
    try {
        f.loads().CalcNodeLoad("10");
        ADD_FAILURE() << "an empty width was read";
    } catch (const Error &e) {
        // The message names the column and its value.
        EXPECT_TRUE(e.description().contains("Width")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("(empty)")) << e.description().toStdString();
    }
    EXPECT_THROW(f.loads().CalcNodeLoad("11"), Error);
    EXPECT_THROW(f.loads().CalcNodeLoad("99"), Error);
    EXPECT_DOUBLE_EQ(f.number(10, "HeatLoad"), 7);
    EXPECT_DOUBLE_EQ(f.number(11, "HeatLoad"), 7);
    EXPECT_TRUE(f.readouts.shown.isEmpty());
}

TEST_F(Dispatcher, AboveGradeWallAreaCountsExteriorWallsAboveGrade)
{
    f.add(4, 1, "zone");
    f.add(5, 4, "room");
    // Rooms with their sizes: a room without one is left out of the
    // infiltration, its walls included.
    for (int room : {3, 5})
        for (const char *size : {"Length", "Width", "Height"})
            f.set(room, size, 10.0);
    struct Wall {
        int parent;
        Value construction;
        bool partition;
    };
    const Wall walls[] = {
        {3, "Wood Frame Wall", false},                 // counts
        {3, "Basement Wall, Above Grade part", false}, // counts
        {3, "Basement Wall, 4 ft deep", false},        // below grade
        {5, "basement wall", false},                   // other case: counts
        {5, "", false},                                // empty text counts
        {5, Value(), false},                           // no text: not counted
        {5, "Wood Frame Wall", true},                  // partition
    };
    int id = 10;
    for (const Wall &w : walls) {
        f.add(id, w.parent, "wall", {{"Construction", w.construction}, {"Length", 10.0}, {"Height", 8.0}});
        if (w.partition) {
            f.set(id, "partstd", 10.0);
            f.set(id, "partwtd", 15.0);
        }
        f.add(id + 1, id, "window",
              {{"Width", 3.0}, {"Height", 4.0}, {"overwidth", 0.0}, {"overheight", 0.0}, {"Angle", 1.0}});
        id += 2;
    }
    EXPECT_DOUBLE_EQ(f.loads().SumAboveGradeWallArea(1), 320);
    EXPECT_DOUBLE_EQ(f.loads().SumAboveGradeWallArea(5), 160);
    // One partition value alone does not make a partition: the wall counts.
    f.set(22, "partwtd", -999.0);
    EXPECT_DOUBLE_EQ(f.loads().SumAboveGradeWallArea(5), 240);
    f.add(50, 0, "system");
    EXPECT_DOUBLE_EQ(f.loads().SumAboveGradeWallArea(50), 0);
}

} // namespace
} // namespace corvane::testing
