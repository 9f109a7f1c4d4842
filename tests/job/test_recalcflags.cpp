// Recalculation marks below an item, above an item and on every system.

#include "job/recalcflags.h"

#include "jobfixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

// load 0 > system 1 > { inf 2, room 3 > { wall 4 > { window 5, door 6 },
// ceiling 7 > skylight 8, floor 9 } }, system 10 > room 11
class RecalcFlagsTest : public JobFixture {
protected:
    void SetUp() override
    {
        JobFixture::SetUp();
        db().execute("INSERT INTO nodes (job, Node, Tag) VALUES ('working', 0, 'load')");
        const int rows[][2] = {{1, 0}, {2, 1}, {3, 1}, {4, 3},  {5, 4},  {6, 4},
                               {7, 3}, {8, 7}, {9, 3}, {10, 0}, {11, 10}};
        const char *tags[] = {"system",  "inf",      "room",  "wall",   "window", "door",
                              "ceiling", "skylight", "floor", "system", "room"};
        for (int i = 0; i < 11; ++i)
            db().execute("INSERT INTO nodes (job, Node, Parent, Tag) VALUES ('working', ?, ?, ?)",
                         {rows[i][0], rows[i][1], tags[i]});
        db().execute("INSERT INTO nodes (job, Node, Parent, Tag) VALUES ('J1', 4, 3, 'wall')"); // saved job
    }
    QList<int> marked()
    {
        QList<int> ids;
        Recordset rs = db().openRecordset("SELECT Node FROM nodes WHERE job = 'working' AND reCalculate "
                                          "ORDER BY Node");
        for (; !rs.eof(); rs.moveNext())
            ids << int(rs.field(0).number());
        return ids;
    }
};

} // namespace

TEST_F(RecalcFlagsTest, ChildrenOfARoomButNotTheRoom)
{
    MarkChildrenRecalc(db(), "n3");
    EXPECT_EQ(marked(), QList<int>({4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(db().scalar("SELECT reCalculate FROM nodes WHERE job = 'J1'").toBool());
}

TEST_F(RecalcFlagsTest, ChildrenOfOneTagOnlyAtAnyDepth)
{
    MarkChildrenRecalc(db(), "3", "window");
    EXPECT_EQ(marked(), QList<int>({5}));
}

TEST_F(RecalcFlagsTest, AnItemWithoutChildrenMarksNothing)
{
    MarkChildrenRecalc(db(), "n9");
    EXPECT_TRUE(marked().isEmpty());
}

TEST_F(RecalcFlagsTest, ParentOfASkylightIsItsCeiling)
{
    MarkParentRecalc(db(), "n8");
    EXPECT_EQ(marked(), QList<int>({7}));
    MarkParentRecalc(db(), "n0"); // the root has no parent
    MarkParentRecalc(db(), "n99");
    EXPECT_EQ(marked(), QList<int>({7}));
}

TEST_F(RecalcFlagsTest, AllSystemsAndEverythingBelowButNotTheJobRoot)
{
    MarkAllSystemsRecalc(db());
    EXPECT_EQ(marked(), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(RecalcFlagsTest, ALoopInADamagedJobEndsTheWalk)
{
    // The room hangs below its own window: every walk must still end.
    db().execute("UPDATE nodes SET Parent = 5 WHERE job = 'working' AND Node = 3");
    MarkChildrenRecalc(db(), "n4");
    EXPECT_EQ(marked(), QList<int>({3, 5, 6, 7, 8, 9})) << "the wall itself stays unmarked";
    db().execute("UPDATE nodes SET reCalculate = 0");
    MarkAllSystemsRecalc(db());
    EXPECT_EQ(marked(), QList<int>({1, 2, 10, 11}));
}

TEST_F(RecalcFlagsTest, TheTagComparesExactly)
{
    MarkChildrenRecalc(db(), "n3", "Window");
    EXPECT_TRUE(marked().isEmpty());
}

TEST_F(RecalcFlagsTest, PendingBelowASystemCountsSavedItemsTheRecalculationClears)
{
    db().execute("UPDATE nodes SET unsaved = 0 WHERE job = 'working'");
    // Marked rooms and systems alone wait for nothing: their marks are never cleared.
    db().execute("UPDATE nodes SET reCalculate = 1 WHERE job = 'working' AND Node IN (1, 3, 10, 11)");
    EXPECT_FALSE(RecalcPendingBelow(db(), "n1"));
    EXPECT_FALSE(RecalcPendingBelow(db(), "n0"));
    // A marked window deep below the first system, then the same window unsaved.
    db().execute("UPDATE nodes SET reCalculate = 1 WHERE job = 'working' AND Node = 5");
    EXPECT_TRUE(RecalcPendingBelow(db(), "n1"));
    EXPECT_TRUE(RecalcPendingBelow(db(), "n0"));
    EXPECT_FALSE(RecalcPendingBelow(db(), "n10"));
    db().execute("UPDATE nodes SET unsaved = 1 WHERE job = 'working' AND Node = 5");
    EXPECT_FALSE(RecalcPendingBelow(db(), "n1"));
    // After the batch change every system and item is marked.
    db().execute("UPDATE nodes SET unsaved = 0 WHERE job = 'working'");
    MarkAllSystemsRecalc(db());
    EXPECT_TRUE(RecalcPendingBelow(db(), "n1"));
}
