// The lookups over the open job's rows: owning system, room and infiltration
// item, the system's stored attributes, and the wall orientation words.

#include "job/nodelookups.h"

#include "jobfixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

// load 0 > system 1 > { inf 2, zone 3 > room 4 > { wall 5 > window 6,
// ceiling 7 > skylight 8 } }, plus an empty second system 9.
class NodeLookupsTest : public JobFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes before the first use of db() here.
        JobFixture::SetUp();
        const struct {
            int id;
            int parent;
            const char *tag;
            const char *name;
        } rows[] = {{1, 0, "system", "Main"}, {2, 1, "inf", "Infiltration"}, {3, 1, "zone", "Up"},
                    {4, 3, "room", "Den"},    {5, 4, "wall", "North"},       {6, 5, "window", "W1"},
                    {7, 4, "ceiling", "C"},   {8, 7, "skylight", "S"},       {9, 0, "system", ""}};
        // The job root is inserted apart from the others because its Parent stays null, while the
        // loop below writes a parent for each row.
        db().execute("INSERT INTO nodes (job, Node, Tag, Name) VALUES ('working', 0, 'load', '2. Corvane')");
        for (const auto &r : rows)
            db().execute("INSERT INTO nodes (job, Node, Parent, Tag, Name) VALUES ('working', ?, ?, ?, ?)",
                         {r.id, r.parent, r.tag, r.name});
    }
    void set(int node, const QString &column, const Value &value)
    {
        // A placeholder can bind a value but not a column name, so the name is put into the SQL
        // text itself. The row is chosen by Node alone, without regard to the job.
        db().execute(QStringLiteral("UPDATE nodes SET %1 = ? WHERE Node = ?").arg(column), {value, node});
    }
};

} // namespace

TEST_F(NodeLookupsTest, WallOrientationWordsForEveryDirection)
{
    struct Case {
        Value direction;
        const char *compass;
        const char *table;
        int number;
    };
    // The table words fold the western side onto the eastern one: sw reads as se, w as e and nw as
    // ne, while the compass words and numbers keep them apart. An unknown direction such as 9
    // gives empty words but passes through as a number. A null or empty direction reads as 0, yet
    // its words are empty and not "n".
    const Case cases[] = {{0, "n", "n", 0}, {1, "ne", "ne", 1},   {2, "e", "e", 2}, {3, "se", "se", 3},
                          {4, "s", "s", 4}, {5, "sw", "se", 5},   {6, "w", "e", 6}, {7, "nw", "ne", 7},
                          {9, "", "", 9},   {Value(), "", "", 0}, {"", "", "", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.direction.text().toStdString());
        set(5, "Direction", c.direction);
        // Node 6 is the window, so the lookup has to climb to its parent, wall 5, where the
        // direction is stored.
        EXPECT_EQ(GetWallCompassPoint(db(), "n6"), c.compass);
        EXPECT_EQ(GetWallTableOrientation(db(), "n6"), c.table);
        EXPECT_EQ(GetWallCompassPoint(db(), "n5"), c.compass) << "a wall asked about itself";
        EXPECT_EQ(GetWallDirection(db(), "n6"), c.number) << "an empty direction reads 0";
    }
}

TEST_F(NodeLookupsTest, WalkWithoutAWallEndsInErr)
{
    EXPECT_EQ(GetWallTableOrientation(db(), "n8"), "err") << "a skylight has no wall above it";
    EXPECT_EQ(GetWallCompassPoint(db(), "8"), "err");
    // The number has no counterpart to "err": 0 is also what a north wall gives, so the number
    // alone does not tell a caller that no wall was found.
    EXPECT_EQ(GetWallDirection(db(), "n8"), 0);
}

TEST_F(NodeLookupsTest, OwnersOfAnItem)
{
    EXPECT_EQ(GetSystemNode(db(), "n6"), 1);
    EXPECT_EQ(GetSystemNode(db(), "6"), 1) << "a bare id works like the key";
    // The walk starts at the item itself, so a system is its own owner.
    EXPECT_EQ(GetSystemNode(db(), "n1"), 1);
    EXPECT_EQ(GetSystemName(db(), "n8"), "Main");
    EXPECT_EQ(GetSystemName(db(), "n9"), "") << "an empty system name reads as empty text";
    EXPECT_EQ(GetRoomNode(db(), "n6"), 4);
    EXPECT_EQ(GetRoomNode(db(), "n4"), 4);
    // A system has no room above it, yet the result is 1 and not 0. A nonzero answer is thus no
    // proof that the node is a room.
    EXPECT_EQ(GetRoomNode(db(), "n1"), 1);
    // The infiltration item is a child of system 1, not of zone 3 or room 4, so it is found by way
    // of the owning system.
    EXPECT_EQ(GetInfNode(db(), "n4"), 2) << "a room in a zone";
    EXPECT_EQ(GetInfNode(db(), "n9"), 0) << "a system without an infiltration item";
    EXPECT_EQ(GetSystemNode(db(), "n0"), 0) << "the job root has no system";
}

TEST_F(NodeLookupsTest, EmptySystemValuesReadAsZero)
{
    // A fresh system: nothing stored yet in any of its attribute columns.
    EXPECT_EQ(GetVAVFlag(db(), "n6"), 0);
    EXPECT_EQ(GetHeatingSupplyTemp(db(), "n6"), 0);
    EXPECT_EQ(GetLoadMonth(db(), "n6"), 0);
    EXPECT_EQ(GetSystemCFM(db(), "n6"), 0);
    set(1, "AutoCK", true);
    // AutoCK switches to tons times airflow per ton; with both columns empty the product must
    // still come out as 0.
    EXPECT_EQ(GetSystemCFM(db(), "n6"), 0) << "AutoCK with empty tons and airflow";
    set(1, "VAV", 1);
    set(1, "LoadMonth", "1");
    set(1, "htgsupplytemp", 120.5);
    // The values were stored on system 1 but are asked for through room 4, two levels further
    // down.
    EXPECT_EQ(GetVAVFlag(db(), "n4"), 1);
    EXPECT_EQ(GetLoadMonth(db(), "n4"), 1);
    EXPECT_EQ(GetHeatingSupplyTemp(db(), "n4"), 120) << "halves round to even";
}

TEST_F(NodeLookupsTest, CoolingSupplyTempStoresMinus999WhenEmpty)
{
    // This lookup also writes: finding the column empty, it stores -999 in the system's row, which
    // the next check reads back.
    EXPECT_EQ(GetCoolingSupplyTemp(db(), "n6"), -999);
    EXPECT_EQ(column(1, "clgsupplytemp").number(), -999);
    set(1, "clgsupplytemp", 55);
    EXPECT_EQ(GetCoolingSupplyTemp(db(), "n6"), 55);
}

TEST_F(NodeLookupsTest, SystemAirflowPerTonOrTotal)
{
    struct Case {
        bool autoCk;
        Value tons;
        Value cfm;
        int expected;
    };
    // With AutoCK the airflow is per ton, so 2.5 tons at 400 give 1000, and a missing airflow
    // gives 0. Without it the tons are ignored and the airflow is the total, with halves rounded
    // to the even neighbour: 1234.5 gives 1234 and 1235.5 gives 1236. A number stored as text,
    // "800", is read too.
    const Case cases[] = {{true, 2.5, 400, 1000},
                          {true, 2.5, Value(), 0},
                          {false, 3.0, 1234.5, 1234},
                          {false, 3.0, 1235.5, 1236},
                          {false, Value(), "800", 800}};
    for (const Case &c : cases) {
        set(1, "AutoCK", c.autoCk);
        set(1, "NomTonTotal", c.tons);
        set(1, "systemcfm", c.cfm);
        EXPECT_EQ(GetSystemCFM(db(), "n4"), c.expected) << c.cfm.text().toStdString();
    }
    set(1, "AutoCK", false);
    set(1, "systemcfm", 40000);
    // The largest signed 16-bit number is 32767, so 40000 raises an error instead of being cut
    // down.
    EXPECT_THROW(GetSystemCFM(db(), "n4"), Error) << "beyond 16 bits";
}

TEST_F(NodeLookupsTest, EmptyWorkingCopyAndBadKeys)
{
    db().execute("DELETE FROM nodes");
    EXPECT_EQ(GetSystemNode(db(), "n6"), 0);
    EXPECT_EQ(GetSystemName(db(), "n6"), "");
    // Without any row the words are empty, not the "err" of a walk that ran but met no wall.
    EXPECT_EQ(GetWallCompassPoint(db(), "n6"), "");
    EXPECT_EQ(GetWallTableOrientation(db(), "n6"), "");
    EXPECT_EQ(GetVAVFlag(db(), "n6"), 0);
    // A key without a node number raises an error even when there are no rows to search.
    EXPECT_THROW(GetSystemNode(db(), "custinfo"), Error);
}

TEST_F(NodeLookupsTest, ALoopOfADamagedJobEndsTheWalk)
{
    set(1, "Parent", 6); // system under its own window
    set(1, "Tag", "zone");
    // With the tag changed, no system is left on the path to stop at, and the parents run 6, 5, 4,
    // 3, 1 and back to 6. The walk must notice this and answer 0.
    EXPECT_EQ(GetSystemNode(db(), "n6"), 0);
}
