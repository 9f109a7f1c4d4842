// The report dialog's lists and room geometry checks over a small job.
#include "reports/generator/reportlists.h"

#include "calc/rollup/rollupfixture.h"
#include "job/jobrows.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;

namespace {

class ReportLists : public corvane::testing::RollUpFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first: the lines after it already use the state and the folder that
        // come from the base class.
        RollUpFixture::SetUp();
        state().dbNames = folder.createDatabase("names.mdb");
        names().execute(
            "CREATE TABLE room (name TEXT, AutoChkwall INTEGER, AutoChkfloor INTEGER, AutoChkceil INTEGER)");
        // The flags differ by column in "Walls Only" and in the last row, so reading the wrong
        // column gives a wrong answer. The doubled quotes are SQL's way of writing one apostrophe:
        // the stored name is O'Brien's Den.
        names().execute("INSERT INTO room VALUES ('Whole House', 1, 1, 1), ('Kitchen', 0, 0, 0), "
                        "('Walls Only', 1, 0, 0), ('O''Brien''s Den', 0, 0, 1)");
    }
    Database &names() { return state().dbNames; }

    // A "Whole House" room of 40 x 30 directly under System 1 with the items.
    QStringList houseWarnings(const QString &items)
    {
        // Each line gives id, parent id, tag, name and then columns. The items passed in must name
        // 3 as their parent to belong to this room.
        loadJob("0 | | load | Job |\n1 | 0 | system | System 1 |\n"
                "3 | 1 | room | Whole House | Length=40; Width=30\n"
                + items);
        // All three checks are switched on, so a case without a warning passes because of its
        // geometry and not because of a flag.
        return RoomGeometryWarnings(JobRows(db()), 3, "Whole House", "System 1", true, true, true);
    }
};

// Must stay above the four texts below: they append it while they are initialised, and that
// happens in the order of definition.
const QString kFlag = " This is just a warning flag, calculations will be completed.";
const QString kWalls = "Directional walls for Whole House in System 1 not equal lengths or not entered, please "
                       "check your entries."
                       + kFlag;
const QString kFloorArea = "Floor area does not equal area of the Whole House." + kFlag;
const QString kPerimeter = "Floor perimeter does not equal perimeter of the Whole House." + kFlag;
const QString kCeiling = "Ceiling area does not equal area of the Whole House." + kFlag;

// The direction numbers run N 0, E 2, S 4, W 6, while the arguments come in the order N, S, E, W.
// The ids 10 to 13 leave 20, 30 and 31 free for ceilings and floors.
QString walls(double n, double s, double e, double w)
{
    return QString("10 | 3 | wall | N | Direction=0; Length=%1\n11 | 3 | wall | S | Direction=4; Length=%2\n"
                   "12 | 3 | wall | E | Direction=2; Length=%3\n13 | 3 | wall | W | Direction=6; Length=%4\n")
        .arg(n)
        .arg(s)
        .arg(e)
        .arg(w);
}
const QString kCeilingOk = "20 | 3 | ceiling | C | Length=40; Width=30\n";
const QString kFloorOk = "30 | 3 | floor | F | Length=40; Width=30; slab=0\n";

TEST_F(ReportLists, GeometryWarnings)
{
    struct Case {
        const char *what;
        QString items;
        QStringList warnings;
    };
    // The room measures 40 x 30, so its area is 1200 and its perimeter 2 x (40 + 30) = 140. A
    // floor of 40 x 29.5 gives 1180 and is flagged. For a slab, Length holds the perimeter, so 140
    // passes and 138 does not. With two floors neither is compared, and with no floor at all the
    // area warning appears. Several warnings come in the order walls, floor, ceiling.
    const std::vector<Case> cases = {
        {"everything matches", walls(40, 40, 30, 30) + kFloorOk + kCeilingOk, {}},
        {"west wall short", walls(40, 40, 30, 28) + kFloorOk + kCeilingOk, {kWalls}},
        {"nothing entered", "", {kWalls, kFloorArea, kCeiling}},
        {"floor 40 x 29.5",
         walls(40, 40, 30, 30) + "30 | 3 | floor | F | Length=40; Width=29.5; slab=0\n" + kCeilingOk,
         {kFloorArea}},
        {"slab of perimeter 140", walls(40, 40, 30, 30) + "30 | 3 | floor | F | Length=140; slab=1\n" + kCeilingOk, {}},
        {"slab of perimeter 138",
         walls(40, 40, 30, 30) + "30 | 3 | floor | F | Length=138; slab=1\n" + kCeilingOk,
         {kPerimeter}},
        {"two floors of any size",
         walls(40, 40, 30, 30) + "30 | 3 | floor | F | Length=1; Width=1\n31 | 3 | floor | G | Length=2; Width=2\n"
             + kCeilingOk,
         {}},
        {"ceiling short",
         walls(40, 40, 30, 30) + kFloorOk + "20 | 3 | ceiling | C | Length=40; Width=29\n",
         {kCeiling}},
    };
    for (const Case &c : cases) {
        // The cases reuse the same ids, and a case with few items would otherwise still see the
        // walls and floors of the one before.
        db().execute("DELETE FROM nodes");
        EXPECT_EQ(houseWarnings(c.items), c.warnings) << c.what;
    }
}

TEST_F(ReportLists, RoomNameFlagsAreLookedUpAsValues)
{
    EXPECT_TRUE(GetRoomCheck(names(), "Whole House", RoomCheck::Walls));
    EXPECT_TRUE(GetRoomCheck(names(), "Whole House", RoomCheck::Ceiling));
    EXPECT_FALSE(GetRoomCheck(names(), "Kitchen", RoomCheck::Walls));
    EXPECT_TRUE(GetRoomCheck(names(), "Walls Only", RoomCheck::Walls));
    EXPECT_FALSE(GetRoomCheck(names(), "Walls Only", RoomCheck::Floor));
    // Joined into the SQL text, the apostrophe would end the string early. Passed as a value, it
    // is simply part of the name.
    EXPECT_TRUE(GetRoomCheck(names(), "O'Brien's Den", RoomCheck::Ceiling));
    // As SQL text this name would make the condition true for every row. As a value it matches no
    // room, so the answer is the same as for a name that is not listed.
    EXPECT_FALSE(GetRoomCheck(names(), "x' OR '1'='1", RoomCheck::Walls));
    EXPECT_FALSE(GetRoomCheck(names(), "Not Listed", RoomCheck::Walls));
    // A database that was never opened answers false as well, so a caller needs no check of its
    // own.
    Database closed;
    EXPECT_FALSE(GetRoomCheck(closed, "Whole House", RoomCheck::Walls));
}

TEST_F(ReportLists, ListsInOrderWithRollUpsAndChecksOnlyForSystemRooms)
{
    // Systems and zones are entered out of order, so the order of entry cannot produce the
    // expected lists.
    loadJob("0 | | load | Job |\n"
            "2 | 0 | system | b System |\n"
            "1 | 0 | system | A System |\n"
            "5 | 1 | zone | Zone 2 |\n"
            "4 | 1 | zone | Zone 1 |\n"
            "6 | 4 | room | Whole House | Length=10; Width=10\n" // in a zone: not checked
            "7 | 4 | room | Bath |\n"
            "8 | 1 | room | Whole House | Length=10; Width=10\n" // under the system: checked
            "9 | 1 | room | Attic |\n"
            "10 | 5 | room | Den |\n"
            "11 | 2 | room | Garage |\n");
    std::vector<int> rolled;
    QStringList warned;
    // The first callback is told which system to roll up, the second receives the warning texts.
    // Both only record here, so the loads stay untouched.
    const auto lists = BuildReportLists(
        db(), names(), [&](int s) { rolled.push_back(s); }, [&](const QString &w) { warned << w; });
    // One roll-up for each system, and none for a zone or a room.
    EXPECT_EQ(rolled, (std::vector<int>{1, 2}));
    EXPECT_EQ(lists.systems, (std::vector<ReportListRow>{{"A System", 1}, {"b System", 2}}));
    EXPECT_EQ(lists.zones, (std::vector<ReportListRow>{{"A System, Zone 1", 4}, {"A System, Zone 2", 5}}));
    // The text is the path from the system down, joined with ", ", and the list follows that text:
    // room 9 comes before room 8 because Attic sorts before Whole House.
    EXPECT_EQ(lists.rooms, (std::vector<ReportListRow>{{"A System, Attic", 9},
                                                       {"A System, Whole House", 8},
                                                       {"A System, Zone 1, Bath", 7},
                                                       {"A System, Zone 1, Whole House", 6},
                                                       {"A System, Zone 2, Den", 10},
                                                       {"b System, Garage", 11}}));
    // Room 6 has the same name and size as room 8, so only its place inside a zone can keep it
    // out. The assertion stops the test before the index below could miss.
    ASSERT_EQ(warned.size(), 3); // walls, floor, ceiling of room 8 only
    EXPECT_TRUE(warned[0].startsWith("Directional walls for Whole House in A System"));
}

} // namespace
