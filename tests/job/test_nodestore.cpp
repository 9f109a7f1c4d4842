// Node ids, appended rows and the deletion of an item with everything below it.

#include "job/nodestore.h"
#include "job/recalcflags.h"

#include "jobfixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

class NodeStoreTest : public JobFixture {
protected:
    void insertRow(int id, const QVariant &parent, const QString &tag)
    {
        // A null parent is stored as a database null, which marks the job root; 0 would instead
        // mean a child of node 0. The name is the tag and id joined, such as "room3".
        db().execute("INSERT INTO nodes (job, Node, Parent, Tag, Name) VALUES ('working', ?, ?, ?, ?)",
                     {id, parent.isNull() ? Value() : Value(parent.toInt()), tag, tag + QString::number(id)});
    }
};

} // namespace

TEST_F(NodeStoreTest, NextIdIsLargestWorkingIdPlusOne)
{
    EXPECT_EQ(job->store().GetNextNodeID(), 1) << "an empty job";
    for (int id = 0; id < 8; ++id)
        insertRow(id, id == 0 ? QVariant() : QVariant(0), "room");
    // The higher id belongs to another job and must not influence the next id of the working copy.
    db().execute("INSERT INTO nodes (job, Node, Tag) VALUES ('J100', 500, 'room')"); // another job
    db().execute("DELETE FROM nodes WHERE Node = 5");
    // The gap left by 5 is not filled: the largest id is still 7, so the next is 8.
    EXPECT_EQ(job->store().GetNextNodeID(), 8);
    db().execute("DELETE FROM nodes WHERE Node = 7");
    // With 7 gone the largest is 6, so an id freed at the top end is given out again.
    EXPECT_EQ(job->store().GetNextNodeID(), 7);
}

TEST_F(NodeStoreTest, NextIdOverflowsPastThe16BitRange)
{
    // 32767 is the largest signed 16-bit number, so adding one has no valid result.
    insertRow(32767, QVariant(), "load");
    try {
        job->store().GetNextNodeID();
        // Reached only when the call above did not throw; without it the test would pass silently.
        FAIL() << "no overflow";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorNumber::Overflow);
    }
}

TEST_F(NodeStoreTest, AppendedRowHoldsOnlyTheIdentityColumns)
{
    // The items must be in the tree first, because AddNodeToDB is given just the key and takes
    // tag, name and parent from the tree.
    ASSERT_TRUE(tree().add({}, "n0", "2. Corvane"));
    ASSERT_TRUE(tree().add("n0", "n3", "Upstairs"));
    tree().setTag("n3", "system");
    job->store().AddNodeToDB("n0");
    job->store().AddNodeToDB("n3");
    // The root's parent is null, while n3 below stores 0, the id of n0. The two must stay
    // distinct.
    EXPECT_TRUE(column(0, "Parent").isNull());
    EXPECT_EQ(column(3, "Parent").number(), 0);
    EXPECT_EQ(column(3, "Tag").text(), "system");
    EXPECT_EQ(column(3, "Name").text(), "Upstairs");
    EXPECT_EQ(column(3, "Expanded").number(), 0);
    EXPECT_TRUE(column(3, "unsaved").toBool());
    // Columns outside the identity set stay null, so an item not yet filled in differs from one
    // with zeros entered.
    EXPECT_TRUE(column(3, "Length").isNull());
    EXPECT_TRUE(column(3, "reCalculate").isNull());
}

TEST_F(NodeStoreTest, DeletingAWallZeroesItsOpeningsBeforeRecomputingTheWall)
{
    newJob();
    const QString room = childTagged(firstSystem(), "room");
    const QString wall = addUnder(room, [&] { job->AddWall(); });
    // The new wall leaves a pending-input lock, which is released here before the openings are
    // added.
    state().gPendingInput = {};
    const QString window1 = addUnder(wall, [&] { job->AddWindow(); });
    const QString window2 = addUnder(wall, [&] { job->AddWindow(); });
    const QString door = addUnder(wall, [&] { job->AddDoor(); });
    for (const QString &opening : {window1, window2, door})
        db().execute("UPDATE nodes SET Width = 3, Height = 4 WHERE Node = ?", {int(NodeIdOf(opening))});

    // When the wall is recomputed, the opening that triggered it reads area 0.
    QStringList heightsSeen;
    // The hook runs in the middle of the deletion, so it records the opening area that the wall
    // calculation would see at that moment.
    loads.onCalcWallLoad = [&](const QString &) {
        heightsSeen << QString::number(
            db().scalar("SELECT SUM(Width * Height) FROM nodes WHERE Parent = ?", {int(NodeIdOf(wall))}).number());
    };
    // Calls logged while the items were being added must not mix with those of the deletion.
    loads.calls.clear();
    job->store().DeleteNodeFromDB(wall);
    const QString wallId = wall.mid(1);
    EXPECT_EQ(loads.calls, QStringList({"CalcWallLoad " + wallId, "CalcWallLoad " + wallId, "CalcWallLoad " + wallId}))
        << "a door's deletion recomputes its wall too";
    // Each opening is 3 by 4, or 12, and the three start at 36 together. The first is zeroed
    // before its recalculation, leaving 24, then 12, then 0. Recalculating before zeroing would
    // give 36, 24, 12.
    EXPECT_EQ(heightsSeen, QStringList({"24", "12", "0"}));
    for (const QString &gone : {wall, window1, window2, door})
        EXPECT_TRUE(column(NodeIdOf(gone), "Tag").isNull()) << gone.toStdString();
    EXPECT_TRUE(tree().contains(wall)) << "the caller removes the tree item";
}

TEST_F(NodeStoreTest, DeletingASkylightMarksItsCeiling)
{
    newJob();
    const QString room = childTagged(firstSystem(), "room");
    const QString ceiling = addUnder(room, [&] { job->AddCeiling(); });
    const QString skylight = addUnder(ceiling, [&] { job->AddSkylight(); });
    job->store().DeleteNodeFromDB(skylight);
    // The ceiling's own row survives and carries the mark, while the skylight's row is gone.
    EXPECT_TRUE(column(NodeIdOf(ceiling), "reCalculate").toBool());
    EXPECT_TRUE(column(NodeIdOf(skylight), "Tag").isNull());
}

TEST_F(NodeStoreTest, DeletingASystemTakesItsAirLoadSettingsAndPipeRows)
{
    newJob();
    state().gTreeBusy = true;
    job->AddSystem();
    state().gTreeBusy = false;
    const QStringList systems = tree().children("n0");
    // Both entries are indexed next, so a wrong count has to end the test here.
    ASSERT_EQ(systems.size(), 2);
    const QString doomed = systems[0];
    const QString kept = systems[1];
    const int doomedInf = NodeIdOf(childTagged(doomed, "inf"));
    const int keptInf = NodeIdOf(childTagged(kept, "inf"));
    // The settings and area rows are keyed by the infiltration item, whereas the pipe rows below
    // are keyed by the system itself. The deletion has to cover both kinds of key.
    for (const int inf : {doomedInf, keptInf}) {
        db().execute("INSERT INTO ivdsettings (job, node) VALUES ('working', ?)", {inf});
        db().execute("INSERT INTO ivdareas (job, node) VALUES ('working', ?)", {inf});
    }
    for (const QString &system : {doomed, kept})
        db().execute("INSERT INTO intloads (Job, node, pipesize) VALUES ('working', ?, '3/4')",
                     {int(NodeIdOf(system))});

    job->store().DeleteNodeFromDB(doomed);
    // The first system was created before the second, so the ids from its own up to, but not
    // including, the second system's id belong to it and its items.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM nodes WHERE job = 'working' AND Node >= ? AND Node < ?",
                          {int(NodeIdOf(doomed)), int(NodeIdOf(kept))})
                  .number(),
              0);
    // There was one row for each system, and the query has no filter, so the one read here has to
    // be the kept system's.
    EXPECT_EQ(db().scalar("SELECT node FROM ivdsettings").number(), keptInf);
    EXPECT_EQ(db().scalar("SELECT node FROM ivdareas").number(), keptInf);
    EXPECT_EQ(db().scalar("SELECT node FROM intloads").number(), NodeIdOf(kept));
}

TEST_F(NodeStoreTest, AnswersTagParentAndSystemQuestions)
{
    newJob();
    const QString system = firstSystem();
    const QString room = childTagged(system, "room");
    const QString wall = addUnder(room, [&] { job->AddWall(); });
    state().gPendingInput = {};
    const QString window = addUnder(wall, [&] { job->AddWindow(); });
    NodeStore &store = job->store();
    // GetNodeTag takes the bare id, hence the mid(1) that strips the leading "n". GetParentID
    // takes a key but returns a bare id, while RootSystem and RootNode return keys; mixing the
    // forms up would break comparisons.
    EXPECT_EQ(store.GetNodeTag(window.mid(1)), "window");
    EXPECT_EQ(store.GetNodeTag("999"), "");
    EXPECT_EQ(store.GetParentID(window), wall.mid(1));
    EXPECT_EQ(store.GetParentID("n999"), "");
    // The job root and an unknown key both give an empty parent, so the result does not tell them
    // apart.
    EXPECT_EQ(store.GetParentID("n0"), "");
    EXPECT_EQ(store.RootSystem(window), system);
    EXPECT_EQ(store.RootSystem("n0"), "");
    // A key without a node number gives an empty answer here and raises no error.
    EXPECT_EQ(store.RootSystem("custinfo"), "");
    EXPECT_EQ(store.RootNode(window), "n0");
    EXPECT_TRUE(store.NodeKeyExists("custinfo"));
    job->store().DeleteNodeFromDB(window);
    // Deleting the rows leaves the tree item in place, so the caller removes it as a second step
    // before the key counts as gone.
    tree().remove(window);
    EXPECT_FALSE(store.NodeKeyExists(window));
    // With nothing selected there is no current system, and the answer is an empty key.
    tree().select({});
    EXPECT_EQ(store.CurSystem(), "");
}
