// The rules of the envelope editors' inputs: areas, completeness, the door
// name suffix, construction descriptions, what a ceiling without partition
// values computes, and each kind's load step on plain values.
#include "componentfixture.h"

#include "calc/components/ceilinginputs.h"
#include "calc/components/doorinputs.h"
#include "calc/components/envelopeinputs.h"
#include "calc/components/floorinputs.h"
#include "calc/components/wallinputs.h"
#include "data/appstate.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

// Checks the envelope rules at three levels. Areas, completeness and door names are plain
// functions called with plain values, while the descriptions are built from a one-row table made
// for the purpose. Two tests then run the real calculation on a small job and read the stored
// columns back, and the last one hands inputs and multipliers straight to the load steps. The
// figures are picked so that a wrong rounding or a missing lower limit changes the expected
// result.
TEST(EnvelopeInputs, WallNetAreaIsShownSignedAndStoredNeverBelowZero)
{
    struct Case {
        double gross, openings, shown, stored;
    };
    // The first wall is 82.664 sq ft gross, so 70.664 is left after 12 sq ft of openings.
    const Case cases[] = {
        {10.333 * 8, 12, 70.664, 70.66}, // rounded half up to 2 decimals when stored
        {100, 0, 100, 100},              // no openings: net = gross
        {40, 52.5, -12.5, 0},            // openings larger than the wall
        {40, 40, 0, 0},
    };
    for (const Case &c : cases) {
        // The shown area is not rounded and gets a tolerance; the stored one is rounded and
        // compared as it stands.
        EXPECT_NEAR(WallNetArea(c.gross, c.openings), c.shown, 1e-9) << c.gross << " " << c.openings;
        EXPECT_DOUBLE_EQ(StoredWallNetArea(c.gross, c.openings), c.stored) << c.gross << " " << c.openings;
    }
}

TEST(EnvelopeInputs, WallNeedsConstructionLengthHeightDirectionAndRoomForItsOpenings)
{
    const WallInputs complete{true, 12, 8, 3, 20};
    EXPECT_TRUE(WallComplete(complete));
    struct Case {
        WallInputs wall;
        const char *reason;
    };
    // Each case spoils one input of an otherwise complete wall, so the reason has to name that
    // input. Directions -1 and 8 both count as not chosen, and openings of 96.5 just exceed the 12
    // x 8 = 96 sq ft wall.
    const Case cases[] = {
        {{false, 12, 8, 3, 0}, "construction"}, {{true, 0, 8, 3, 0}, "length"},
        {{true, 12, -1, 3, 0}, "height"},       {{true, 12, 8, 8, 0}, "direction"},
        {{true, 12, 8, -1, 0}, "direction"},    {{true, 12, 8, 0, 96.5}, "larger than the wall"},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(WallComplete(c.wall)) << c.reason;
        EXPECT_TRUE(WallIncompleteReason(c.wall).contains(QLatin1String(c.reason)))
            << WallIncompleteReason(c.wall).toStdString();
    }
}

TEST(EnvelopeInputs, CeilingAreaOnTheSlopeLessRoundedSkylights)
{
    EXPECT_NEAR(CeilingGrossArea(20, 10, 3, 4), 250, 1e-9);
    EXPECT_DOUBLE_EQ(CeilingGrossArea(20, 10, 0, 4), 200);
    // A run of 0 would divide by zero in the slope factor, so the ceiling is taken as flat.
    EXPECT_DOUBLE_EQ(CeilingGrossArea(20, 10, 3, 0), 200);
    EXPECT_DOUBLE_EQ(CeilingGrossArea(14, 12, 0, 0), 168);
    // Skylights count as whole square feet, halves to even.
    EXPECT_DOUBLE_EQ(CeilingNetArea(100, 12.5), 88);
    // 13.5 goes up to 14 while 12.5 above goes down to 12. Rounding halves up would give 13 and a
    // net area of 87 there.
    EXPECT_DOUBLE_EQ(CeilingNetArea(100, 13.5), 86);
    EXPECT_DOUBLE_EQ(CeilingNetArea(10, 12), 0);
}

TEST(EnvelopeInputs, SlabPerimeterSumsTheRoomsWalls)
{
    EXPECT_DOUBLE_EQ(*SlabPerimeter({10.5, 12, 8}), 30.5);
    // A room without walls has no perimeter at all, which differs from a perimeter of 0.
    EXPECT_FALSE(SlabPerimeter({}).has_value());
}

TEST(EnvelopeInputs, DoorNameReplacesEverythingFromTheFirstDash)
{
    struct Case {
        const char *name, *expected;
    };
    // The cut is at the first dash even when it belongs to the name: "Back-Door" loses "Door". A
    // name that already ends in the same size comes back unchanged, so storing a door twice does
    // not add a second suffix.
    const Case cases[] = {
        {"Front Door", "Front Door-36x80"},
        {"Front Door-30x80", "Front Door-36x80"},
        {"Door-A-30x80", "Door-36x80"},
        {"Door-A", "Door-36x80"},
        {"Back-Door", "Back-36x80"},
        {"Front Door-3x6.", "Front Door-36x80"},
        {"Front Door-3x", "Front Door-36x80"},
        {"Door-2.5x6.67", "Door-36x80"},
        {"", "-36x80"},
        {"Door-36x80", "Door-36x80"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DoorNameWithSize(QString::fromUtf8(c.name), "36", "80"), QString::fromUtf8(c.expected)) << c.name;
    EXPECT_EQ(DoorSizeText("36", "80"), "36x80");
}

class Descriptions : public ::testing::Test {
protected:
    // The table is always called t, so a test that needs a second row drops it first; otherwise
    // CREATE TABLE would fail.
    Recordset row(const QString &create, const QString &insert)
    {
        Database &db = f.state().dbLoadData;
        db.execute(create);
        db.execute(insert);
        return db.openRecordset("SELECT * FROM t");
    }
    ComponentFixture f;
};

TEST_F(Descriptions, CeilingLeavesOutNaPartsAndTheZeroNumber)
{
    const QString create = "CREATE TABLE t (Number TEXT, Number2 TEXT, Construction TEXT, \"Roofing Material\" TEXT, "
                           "Color TEXT, Insulation TEXT, \"Attic Temp\" TEXT)";
    EXPECT_EQ(CeilingDescription(row(create, "INSERT INTO t VALUES ('12','A','C1','R1','Dark','R-30','120')")),
              QString::fromUtf8("12A - C1, R1, Dark, R-30 (120\u00B0)"));
    f.state().dbLoadData.execute("DROP TABLE t");
    // With every part left out, the dash, the brackets and the degree sign go too, and the text is
    // empty.
    EXPECT_EQ(CeilingDescription(row(create, "INSERT INTO t VALUES ('0','0','NA','NA','NA','NA','NA')")), "");
}

TEST_F(Descriptions, FloorLeavesOutNaPartsAndTheZeroNumber)
{
    const QString create = "CREATE TABLE t (Number TEXT, Subtype TEXT, Type TEXT, Insulation TEXT, "
                           "\"Floor Covering\" TEXT, \"Slab Width\" TEXT, \"Soil Type\" TEXT)";
    EXPECT_EQ(FloorDescription(row(create, "INSERT INTO t VALUES ('0','0','Slab on grade','NA','Carpet','NA','NA')")),
              "Slab on grade, Carpet");
    f.state().dbLoadData.execute("DROP TABLE t");
    EXPECT_EQ(FloorDescription(row(create, "INSERT INTO t VALUES ('21','A','Over crawl','R-19','NA','NA','NA')")),
              "21A - Over crawl, R-19");
}

TEST_F(Descriptions, WallAndDoor)
{
    // A wall keeps its labels: the Null board insulation still gives "Board: " with nothing after
    // it. Its two numbers are joined with a space, "12 B", where a ceiling writes "12A".
    EXPECT_EQ(WallDescription(row("CREATE TABLE t (Number TEXT, number2 TEXT, \"Wall Type\" TEXT, \"Frame Ins\" TEXT, "
                                  "\"Brd Ins\" TEXT, \"Ext Finish\" TEXT, Depth TEXT)",
                                  "INSERT INTO t VALUES ('12','B','Wood frame','R-13',NULL,'Siding','2x4')")),
              "12 B - Wood frame, Cavity: R-13, Board: , Exterior: Siding, Depth: 2x4");
    f.state().dbLoadData.execute("DROP TABLE t");
    EXPECT_EQ(DoorDescription(row("CREATE TABLE t (Type TEXT, Construction TEXT)",
                                  "INSERT INTO t VALUES ('Wood','Solid core')")),
              "Wood, Solid core");
}

// A ceiling whose partition columns were never written (Null) is an ordinary
// ceiling: it takes the table's multiplier, not a zero partition multiplier.
TEST(EnvelopePartition, CeilingWithoutPartitionValuesIsNoPartition)
{
    ComponentFixture f;
    f.addHouse();
    f.add(10, 3, "ceiling", {{"Length", 10.0}, {"Width", 10.0}, {"partstd", Value()}, {"partwtd", Value()}});
    // Any ceiling construction will do, so the test takes the lowest ID in the table and does not
    // rely on a particular one.
    const auto row = f.state().dbMJ8Tables.openRecordset("SELECT ID FROM ceilings ORDER BY ID LIMIT 1");
    ASSERT_FALSE(row.eof());
    f.set(10, "Type", row.field("ID"));
    // The item was added without multipliers of its own, so factors above zero have to come from
    // the construction's row.
    const ConstructionFactors factors = f.loads().GetDBData("n10");
    EXPECT_GT(factors.heatFactor, 0);
    EXPECT_GT(factors.coolFactor, 0);
    f.loads().CalcNodeLoad("n10");
    EXPECT_GT(f.number(10, "CoolLoadSens"), 0);
}

// A wall whose windows and doors exceed it stores a net area of 0 and no
// negative loads.
TEST(EnvelopeWall, OpeningsLargerThanTheWallLeaveNoArea)
{
    ComponentFixture f;
    f.addHouse();
    f.add(10, 3, "wall", {{"Length", 5.0}, {"Height", 8.0}, {"HTGuValue", 0.1}, {"CLGHTM", 2.0}});
    // The window is 6 x 7 = 42 sq ft in a 5 x 8 = 40 sq ft wall.
    f.add(11, 10, "window", {{"Width", 6.0}, {"Height", 7.0}, {"overwidth", 0.0}, {"overheight", 0.0}, {"Angle", 1.0}});
    f.loads().CalcWallLoad("n10");
    EXPECT_DOUBLE_EQ(f.number(10, "netarea"), 0);
    EXPECT_DOUBLE_EQ(f.number(10, "HeatLoad"), 0);
    EXPECT_DOUBLE_EQ(f.number(10, "CoolLoadSens"), 0);
    f.set(11, "Width", 3.0);
    f.set(11, "Height", 4.0);
    f.loads().CalcWallLoad("n10");
    // The net area is worked out again from the window's current size, 40 - 12 = 28; the 0 stored
    // before has no effect.
    EXPECT_DOUBLE_EQ(f.number(10, "netarea"), 28);
}

// The steps on plain values, with multipliers whose rounding each step
// tells apart: U 0.37 x CLTD 31 is 11.47 (11.5 to one decimal), U 0.0617 x
// CLTD 23 is 1.4191 (1.419 to three decimals, 1.42 to two); HTD 40.
TEST(ItemLoadSteps, EachKindRoundsItsAreaAndMultipliersAsItStores)
{
    const ItemTemperatures td{40};
    LoadFactors door;
    door.heatingU = 0.37;
    door.coolingHtm = 31;
    DoorInputs d;
    d.width = 3;
    // The rounded area shows in the heat load: 20.97 x 14.8 = 310.4 would give 310, not 311.
    d.height = 6.99; // 20.97 sq ft: 21.0
    const ItemLoads doorLoads = LoadsOf(d, door, td);
    EXPECT_DOUBLE_EQ(doorLoads.heat, 311);     // 21 x 14.8 = 310.8
    EXPECT_DOUBLE_EQ(doorLoads.sensible, 242); // 21 x 11.5 = 241.5, not 21 x 11.47
    // A door reports no net area, unlike a wall or a ceiling.
    EXPECT_FALSE(doorLoads.netArea);

    LoadFactors exterior;
    exterior.heatingU = 0.0617;
    exterior.coolingHtm = 23;
    // For walls and ceilings this flag decides what coolingHtm means: a temperature difference to
    // multiply by U when set, a finished multiplier when not. The door above multiplies by U
    // without it.
    exterior.exterior = true;
    WallInputs w;
    w.length = 40;
    w.height = 25;
    w.openings = 0;
    const ItemLoads wall = LoadsOf(w, exterior, td);
    EXPECT_DOUBLE_EQ(*wall.netArea, 1000);
    EXPECT_DOUBLE_EQ(wall.sensible, 1419); // 1.419 x 1000
    EXPECT_DOUBLE_EQ(wall.heat, 2468);     // 1000 x 2.468
    w.openings = 1200;
    // Openings beyond the 1000 sq ft wall stop at 0, so the load is 0 as well and not negative.
    EXPECT_DOUBLE_EQ(*LoadsOf(w, exterior, td).netArea, 0);
    EXPECT_DOUBLE_EQ(LoadsOf(w, exterior, td).sensible, 0);

    CeilingInputs c;
    // 40 x 26.5 = 1060 sq ft, less the 60 of skylights passed to LoadsOf, leaves 1000.
    c.width = 40;
    c.length = 26.5;
    const ItemLoads ceiling = LoadsOf(c, 60, exterior, td);
    EXPECT_DOUBLE_EQ(*ceiling.netArea, 1000);
    EXPECT_DOUBLE_EQ(*ceiling.openingArea, 60);
    EXPECT_DOUBLE_EQ(ceiling.sensible, 1420); // 1.42 x 1000
    LoadFactors partition = exterior;
    partition.exterior = false;
    // The same 23 now applies directly: 1000 x 23, without U.
    EXPECT_DOUBLE_EQ(LoadsOf(c, 60, partition, td).sensible, 23000); // the stored HTM as it is

    LoadFactors floor;
    floor.heatingU = 0.05;
    floor.heatingHtm = 3;
    FloorInputs fl;
    fl.width = 10;
    fl.length = 10;
    // The stored multiplier comes before U x HTD, which would give 100 x 0.05 x 40 = 200.
    EXPECT_DOUBLE_EQ(LoadsOf(fl, floor, td).heat, 300); // the stored heating HTM
    // A radiant floor ignores the stored 3 and adds 25 to the temperature difference.
    floor.radiantFloor = true;
    EXPECT_DOUBLE_EQ(LoadsOf(fl, floor, td).heat, 325); // 100 x 0.05 x (40 + 25)
    // A slab is measured by its edge, held in length, so a width of 0 does not bring the load to
    // 0.
    fl.slab = true;
    fl.width = 0;
    fl.length = 120.375;
    EXPECT_DOUBLE_EQ(LoadsOf(fl, floor, td).heat, 391); // 120.375 x 3.25 = 391.22

    // The multipliers are still set here, yet the result is 0 because a tree item has no area to
    // apply them to.
    EXPECT_DOUBLE_EQ(TreeItemLoadsOf(floor, td).heat, 0);
    EXPECT_DOUBLE_EQ(TreeItemLoadsOf(floor, td).sensible, 0);
}

} // namespace
} // namespace corvane::testing
