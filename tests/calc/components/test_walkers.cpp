// The recalculation walkers over a small house on the shipped tables.
#include "componentfixture.h"

#include "data/appstate.h"
#include "data/errors.h"
#include "job/recalcflags.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

namespace corvane::testing {
namespace {

class Walkers : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.addHouse();
        f.add(10, 3, "wall", {{"Type", "1"}, {"shade", 0}, {"Length", 20.0}, {"Height", 8.0}});
        f.add(11, 10, "door", {{"Type", "1"}, {"Width", 3.0}, {"Height", 6.8}});
        f.add(12, 3, "ceiling", {{"Type", "1"}, {"Width", 10.0}, {"Length", 10.0}});
        f.add(13, 12, "skylight", {{"Width", 2.0}, {"Height", 2.0}});
        f.add(14, 3, "floor", {{"Type", "1"}, {"Width", 10.0}, {"Length", 10.0}});
        f.add(15, 3, "wall", {{"Type", "1"}, {"shade", 0}, {"Length", 10.0}, {"Height", 8.0}, {"unsaved", true}});
    }
    void markAll() { MarkAllSystemsRecalc(f.state().dbLoadData); }
    bool marked(int id) { return f.get(id, "reCalculate").toBool(); }
    ComponentFixture f;
};

TEST_F(Walkers, DesignChangeReachesEveryMarkedItemWallsWithOpeningsIncluded)
{
    markAll();
    f.loads().RecalcAllSystems();
    EXPECT_DOUBLE_EQ(f.number(10, "CLGHTM"), 31.5); // group A wall, 20M
    EXPECT_DOUBLE_EQ(f.number(12, "CLGHTM"), 55);   // ceiling 1, 20M

    f.design().summerOutdoor = 100; // CTD 25: the 25M columns
    markAll();
    f.loads().RecalcAllSystems();
    EXPECT_DOUBLE_EQ(f.number(10, "CLGHTM"), 36.5);
    EXPECT_DOUBLE_EQ(f.number(10, "CoolLoadSens"), 1294); // 139.6 x 9.271 (36.5 x 0.254)
    EXPECT_DOUBLE_EQ(f.number(11, "CLGHTM"), 36);
    EXPECT_DOUBLE_EQ(f.number(12, "CLGHTM"), 60);
    EXPECT_DOUBLE_EQ(f.number(12, "netarea"), 96);
    for (int id : {2, 10, 11, 12, 13, 14})
        EXPECT_FALSE(marked(id)) << id;
    // Unsaved items, rooms and systems keep their marks; the unsaved wall its values.
    EXPECT_TRUE(marked(15));
    EXPECT_TRUE(f.get(15, "CLGHTM").isNull());
    EXPECT_TRUE(marked(3));
    EXPECT_TRUE(marked(1));
    EXPECT_EQ(f.readouts.cursor, QStringList({"busy", "idle", "busy", "idle"}));

    const QString once = f.jobSnapshot();
    f.loads().RecalcAllSystems();
    EXPECT_EQ(f.jobSnapshot(), once);
    markAll();
    f.loads().RecalcAllSystems();
    f.state().dbLoadData.execute("UPDATE nodes SET reCalculate = 0");
    const QString again = f.jobSnapshot();
    markAll();
    f.loads().RecalcAllSystems();
    f.state().dbLoadData.execute("UPDATE nodes SET reCalculate = 0");
    EXPECT_EQ(f.jobSnapshot(), again);
}

// The statements the job database runs while recording.
class StatementLog {
public:
    explicit StatementLog(sqlite3 *handle)
        : m_handle(handle)
    {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &StatementLog::note, this);
    }
    ~StatementLog() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    // The UPDATE statements of `nodes`, as written.
    std::vector<std::string> nodeUpdates() const
    {
        std::vector<std::string> updates;
        for (const std::string &sql : m_statements)
            if (sql.rfind("UPDATE nodes SET", 0) == 0)
                updates.push_back(sql);
        return updates;
    }

private:
    static int note(unsigned, void *context, void *statement, void *)
    {
        auto *log = static_cast<StatementLog *>(context);
        if (const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement)))
            log->m_statements.emplace_back(sql);
        return 0;
    }
    sqlite3 *m_handle;
    std::vector<std::string> m_statements;
};

TEST_F(Walkers, RecomputingCurrentResultsWritesOnlyTheClearedMarks)
{
    markAll();
    f.loads().RecalcAllSystems();
    const QString computed = f.jobSnapshot();
    markAll();
    std::vector<std::string> updates;
    {
        const StatementLog log(f.state().dbLoadData.handle());
        f.loads().RecalcAllSystems();
        updates = log.nodeUpdates();
    }
    // One statement per recomputed item, naming its mark alone: the loads
    // and factors it got again are the ones it holds.
    EXPECT_EQ(updates.size(), 6u);
    for (const std::string &sql : updates)
        EXPECT_EQ(sql, "UPDATE nodes SET \"reCalculate\" = ? WHERE job = ? AND Node = ?");
    EXPECT_EQ(f.jobSnapshot(), computed);
}

TEST_F(Walkers, AFailureLeavesTheJobAsItWas)
{
    markAll();
    const QString before = f.jobSnapshot();
    // The file refuses the floor's loads (a full disk, a damaged file) after
    // the items before it were computed.
    f.state().dbLoadData.execute("CREATE TEMP TRIGGER refuse_floor BEFORE UPDATE ON nodes WHEN NEW.Node = 14 "
                                 "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    try {
        f.loads().RecalcAllSystems();
        ADD_FAILURE() << "the walk did not fail";
    } catch (const Error &e) {
        EXPECT_TRUE(e.description().contains("disk is full")) << e.description().toStdString();
    }
    f.state().dbLoadData.execute("DROP TRIGGER refuse_floor");
    EXPECT_EQ(f.jobSnapshot(), before);
    EXPECT_EQ(f.readouts.cursor, QStringList({"busy", "idle"}));
    EXPECT_FALSE(f.state().dbLoadData.inTransaction());
}

TEST_F(Walkers, HeatingDifferenceFaultIsShownOnceAWalk)
{
    f.design().winterIndoor = 20; // below the outdoor 30
    markAll();
    f.loads().RecalcAllSystems();
    EXPECT_EQ(f.prompt().messages(), QStringList{"Error calculating HTD!"});
    EXPECT_DOUBLE_EQ(f.number(10, "HeatLoad"), 0);
    EXPECT_DOUBLE_EQ(f.number(10, "CLGHTM"), 31.5);
}

TEST_F(Walkers, MarkedTreeItemsWithoutAreaGetZeroLoads)
{
    f.add(4, 1, "zone", {{"HeatLoad", 5.0}, {"reCalculate", true}});
    f.set(2, "HeatLoad", 5.0);
    f.set(2, "htginfcfm", -3.0);
    f.set(2, "reCalculate", true);
    f.set(1, "pipeloss", 300.0);
    f.loads().RecalcTree(1);
    EXPECT_DOUBLE_EQ(f.number(4, "HeatLoad"), 0);
    EXPECT_DOUBLE_EQ(f.number(2, "HeatLoad"), 0);
    EXPECT_DOUBLE_EQ(f.number(2, "htginfcfm"), 0);
    EXPECT_DOUBLE_EQ(f.number(1, "HeatLoad"), 300); // the system's own load, from its air-load item
    EXPECT_FALSE(marked(4));
    EXPECT_FALSE(marked(2));
}

TEST_F(Walkers, WallGlassRecomputesTheOpeningsOfOneWall)
{
    f.set(11, "HTGuValue", 0.5);
    f.set(11, "CLGHTM", 31.0);
    f.loads().RecalcWallGlass("n10");
    EXPECT_DOUBLE_EQ(f.number(11, "HeatLoad"), 408); // 20.4 x 0.5 x 40
    EXPECT_DOUBLE_EQ(f.number(10, "netarea"), 139.6);
    const QString before = f.jobSnapshot();
    f.loads().RecalcWallGlass("15"); // no openings
    EXPECT_EQ(f.jobSnapshot(), before);
}

TEST_F(Walkers, RoomGlassLooksUpEveryItemBelowTheRoom)
{
    f.add(16, 3, "ceiling", {{"Type", "9999"}, {"Width", 10.0}, {"Length", 10.0}, {"UValue", 2.0}});
    f.loads().RecalcRoomGlass("n3");
    EXPECT_DOUBLE_EQ(f.number(11, "HTGuValue"), 0.5); // through its wall
    EXPECT_DOUBLE_EQ(f.number(11, "HeatLoad"), 408);  // 20.4 x 0.5 x 40
    EXPECT_DOUBLE_EQ(f.number(10, "HTGuValue"), 0.254);
    EXPECT_DOUBLE_EQ(f.number(15, "HTGuValue"), 0.254); // marked or not, saved or not
    EXPECT_DOUBLE_EQ(f.number(12, "netarea"), 96);
    EXPECT_DOUBLE_EQ(f.number(16, "UValue"), 0);    // its construction is missing
    EXPECT_DOUBLE_EQ(f.number(14, "HTGHTM"), 3.18); // floor 1: step 40 (19.6) x 0.1621
}

} // namespace
} // namespace corvane::testing
