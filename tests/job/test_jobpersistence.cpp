// Saving a job under its number, loading it back into the working copy,
// starting a new job, and the row copies behind them.

#include "jobfixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

// Fixture for tests that move a whole job between its saved number and the working copy, the rows
// stored under the job number 'working'. SetUp builds a small job, and the helpers turn rows and
// tree into string lists, so a test takes a snapshot, runs a save or load, and compares.
class JobPersistenceTest : public JobFixture {
protected:
    // Each table written here gets at least one row under 'working', so a copy that skipped one of
    // them shows up as a difference. The failure tests also need the ivdsettings and ivdareas
    // rows, because their triggers fire only when such a row is inserted.
    void SetUp() override
    {
        JobFixture::SetUp();
        newJob();
        system = firstSystem();
        room = childTagged(system, "room");
        wall = addUnder(room, [&] { job->AddWall(); });
        state().gPendingInput = {};
        db().execute("UPDATE nodes SET nameprefix = 'N', Direction = 0 WHERE Node = ?", {int(NodeIdOf(wall))});
        rename(wall, "Wall");
        // The prefix was written straight to the row, so the label is set by hand to what a load
        // builds from prefix and name. Without this, shape() would differ before and after a load.
        tree().setText(wall, "N Wall");
        addUnder(wall, [&] { job->AddWindow(); });
        const int inf = NodeIdOf(childTagged(system, "inf"));
        db().execute("INSERT INTO custdata (job, tempjob, Name) VALUES ('working', 'J1', 'Smith')");
        db().execute("INSERT INTO ivdsettings (job, node, method) VALUES ('working', ?, 'Simplified')", {inf});
        db().execute("INSERT INTO ivdareas (job, node, Name, HtgSqFt) VALUES ('working', ?, 'Den', 120)", {inf});
        db().execute("INSERT INTO intloads (Job, node, pipesize) VALUES ('working', ?, '3/4')",
                     {int(NodeIdOf(system))});
        jobInfo.number = "J1";
        // Forgets what building the job recorded. Some tests compare these lists in full, so
        // leftovers from SetUp would break them.
        window.clicks.clear();
        window.calls.clear();
        loads.calls.clear();
    }

    // Gives one string per job table, starting with the table's name. A table without rows still
    // adds its entry, so the lists of two job numbers line up and a mismatch names its table.
    QStringList allRows(const QString &jobNumber)
    {
        QStringList rows;
        for (const QString &table : Job::jobTables())
            rows << table + ":" + tableRows(table, jobNumber).join("\n");
        return rows;
    }

    // Walks the tree depth first from key, one line per item, indented two spaces a level. From
    // "n0" the wall lies at depth 3 (system, room, wall), so its line starts with six spaces. The
    // selection is not part of the result, so tests may select items freely between snapshots.
    QStringList shape(const QString &key, int depth = 0)
    {
        // All seven values go into one arg() call, which fills the markers in a single pass. A
        // label that itself held "%2" would not be expanded again.
        QStringList lines{QStringLiteral("%1%2 %3(%4)%5%6%7")
                              .arg(QString(depth * 2, ' '), key, tree().text(key), tree().tag(key),
                                   tree().bold(key) ? " bold" : "", tree().expanded(key) ? " open" : "",
                                   tree().imageKey(key))};
        for (const QString &child : tree().children(key))
            lines << shape(child, depth + 1);
        return lines;
    }

    // Looks through the whole database, not one job, for tables whose name starts with "Tmp" in
    // any letter case. Copying job rows uses such tables and must drop them when done.
    bool workTablesLeft()
    {
        for (const QString &table : db().tableNames())
            if (table.startsWith("Tmp", Qt::CaseInsensitive))
                return true;
        return false;
    }

    QString system, room, wall;
};

} // namespace

TEST_F(JobPersistenceTest, SaveThenLoadGivesTheSameTreeAndRows)
{
    ASSERT_TRUE(job->SaveJob());
    EXPECT_EQ(prompt.messages().last(), "Saved job J1 successfully!");
    EXPECT_EQ(allRows("J1"), allRows("working"));
    EXPECT_FALSE(workTablesLeft());
    const QStringList saved = allRows("J1");
    const QStringList treeBefore = shape("n0");

    // Change the open job, then open the saved one again.
    tree().select(system);
    job->AddRoom();
    // A number other than J1, so the check below proves that LoadJob puts the loaded number back.
    jobInfo.number = "other";
    job->LoadJob("J1");
    EXPECT_EQ(allRows("working"), saved);
    EXPECT_EQ(shape("n0"), treeBefore);
    EXPECT_EQ(tree().text(wall), "N Wall") << "a wall shows its name prefix";
    // The top level must hold each fixed root once; a load that added them without clearing the
    // old ones would list them twice.
    EXPECT_EQ(childTexts({}), QStringList({"1. Customer Information", "2. Corvane", "Setup"}));
    EXPECT_EQ(jobInfo.number, "J1");
    EXPECT_EQ(window.clicks.last(), "custinfo");
    EXPECT_TRUE(window.calls.contains("showFirstTab"));
    EXPECT_FALSE(workTablesLeft());
}

TEST_F(JobPersistenceTest, LoadingOverAnEmptyJobRootReplacesIt)
{
    ASSERT_TRUE(job->SaveJob());
    const QStringList treeBefore = shape("n0");
    tree().select(system);
    prompt.answer(PromptAnswer::Yes);
    job->RemoveItem(); // the tree shows the fixed roots and an empty job root
    ASSERT_EQ(tree().childCount("n0"), 0);
    // Counted after the save and the removal, so only a box shown by LoadJob can change it.
    const int before = prompt.messages().size();
    job->LoadJob("J1");
    EXPECT_EQ(prompt.messages().size(), before) << "no error box";
    EXPECT_EQ(shape("n0"), treeBefore);
    EXPECT_EQ(allRows("working"), allRows("J1"));
}

// Blanks alone count as no number, which gives 2 refusals of the first kind, and the three
// spellings of 'working' give 3 of the second. All 5 must return the focus to the number and write
// no rows.
TEST_F(JobPersistenceTest, JobNumberIsRequiredAndWorkingIsReserved)
{
    for (const char *number : {"", "   ", "working", "WORKING", "Working"}) {
        jobInfo.number = number;
        EXPECT_FALSE(job->SaveJob()) << number;
    }
    const QStringList messages = prompt.messages();
    EXPECT_EQ(messages.count("You must enter a job number before saving!"), 2);
    EXPECT_EQ(messages.count("You cannot use the job number 'working'. It is reserved in the program."), 3);
    EXPECT_EQ(jobInfo.focusCalls, 5);
    EXPECT_EQ(window.calls.count("showJobForm"), 5) << "the job form is brought to the front each time";
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM nodes WHERE job <> 'working'").number(), 0);
}

TEST_F(JobPersistenceTest, SavingOverAnExistingJobAsksFirst)
{
    ASSERT_TRUE(job->SaveJob());
    const QStringList first = allRows("J1");
    tree().select(system);
    // Makes the working copy differ from the saved job; otherwise the comparison after No would
    // pass even if the save had gone ahead.
    job->AddRoom();

    prompt.answer(PromptAnswer::No);
    EXPECT_FALSE(job->SaveJob());
    EXPECT_EQ(prompt.records().back().text, "Job J1 already exists. Do you want to overwrite it?");
    EXPECT_EQ(allRows("J1"), first) << "No writes nothing";

    prompt.answer(PromptAnswer::Yes);
    EXPECT_TRUE(job->SaveJob());
    EXPECT_EQ(allRows("J1"), allRows("working"));
}

TEST_F(JobPersistenceTest, BlanksAroundAJobNumberNameTheSameJob)
{
    ASSERT_TRUE(job->SaveJob());
    const QStringList first = allRows("J1");
    tree().select(system);
    job->AddRoom();
    for (const char *typed : {"J1 ", " J1", "J1\t"}) {
        SCOPED_TRACE(typed);
        jobInfo.number = typed;
        prompt.answer(PromptAnswer::No);
        EXPECT_FALSE(job->SaveJob());
        EXPECT_EQ(prompt.records().back().text, "Job J1 already exists. Do you want to overwrite it?");
    }
    EXPECT_EQ(allRows("J1"), first);
    // The number is still "J1\t" from the last pass of the loop, so this save also has to drop the
    // blank before it writes.
    prompt.answer(PromptAnswer::Yes);
    EXPECT_TRUE(job->SaveJob());
    EXPECT_EQ(prompt.messages().last(), "Saved job J1 successfully!");
    EXPECT_EQ(allRows("J1"), allRows("working"));
    // The two are 'working' and 'J1'.
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT job) FROM nodes").number(), 2) << "no second job";

    jobInfo.number = "other";
    job->LoadJob("J1 ");
    EXPECT_EQ(jobInfo.number, "J1");
    EXPECT_EQ(allRows("working"), allRows("J1"));
    job->LoadJob(" working ");
    EXPECT_EQ(allRows("working"), allRows("J1")) << "the reserved number resumes, blanks aside";
}

TEST_F(JobPersistenceTest, SavingCommitsTheEditorOnScreen)
{
    FakeEditor zoneEditor("frmZone", "n999"); // even one whose key is stale
    // The new name reaches the J1 row only if SaveJob has the active editor save before it copies
    // the rows.
    zoneEditor.onSave = [&] { rename(room, "Renamed"); };
    editors.registerForm(&zoneEditor);
    editors.setActiveForm("frmZone");
    ASSERT_TRUE(job->SaveJob());
    EXPECT_EQ(column(NodeIdOf(room), "Name", "J1").text(), "Renamed");
}

TEST_F(JobPersistenceTest, AnInterruptedSaveLeavesTheEarlierSavedJobWhole)
{
    ASSERT_TRUE(job->SaveJob());
    const QStringList first = allRows("J1");
    tree().select(system);
    job->AddRoom();
    // The disk fills up while the new copy of the job is written.
    db().execute("CREATE TRIGGER fail_write BEFORE INSERT ON ivdsettings WHEN NEW.job = 'J1' "
                 "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    prompt.answer(PromptAnswer::Yes);
    // RAISE(ABORT) undoes only the failing INSERT. Whatever the save had already deleted or
    // written for J1 stays changed unless the save rolls back its whole transaction.
    EXPECT_FALSE(job->SaveJob());
    EXPECT_TRUE(prompt.messages().last().contains("disk is full")) << "the error box";
    EXPECT_FALSE(prompt.messages().contains("Saved job J1 successfully!") && prompt.messages().count() > 2);
    EXPECT_EQ(allRows("J1"), first);
    db().execute("DROP TRIGGER fail_write");
    jobInfo.number = "x";
    job->LoadJob("J1");
    EXPECT_EQ(allRows("working"), first) << "the earlier job still loads";
}

// The number must be found before anything is cleared: rows, tree and the number on the job form
// all stay, and NOPE is not taken over.
TEST_F(JobPersistenceTest, LoadingAMissingJobLeavesTheOpenJobAlone)
{
    const QStringList rows = allRows("working");
    const QStringList treeBefore = shape("n0");
    job->LoadJob("NOPE");
    EXPECT_EQ(prompt.messages().last(), "Sorry, Job NOPE not found!");
    EXPECT_EQ(allRows("working"), rows);
    EXPECT_EQ(shape("n0"), treeBefore);
    EXPECT_EQ(jobInfo.number, "J1");
}

TEST_F(JobPersistenceTest, AFailedLoadLeavesTheWorkingCopyAsItWas)
{
    ASSERT_TRUE(job->SaveJob());
    tree().select(system);
    job->AddRoom();
    const QStringList rows = allRows("working");
    const QStringList treeBefore = shape("n0");
    db().execute("CREATE TRIGGER fail_copy BEFORE INSERT ON ivdareas WHEN NEW.job = 'working' "
                 "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    job->LoadJob("J1");
    EXPECT_TRUE(prompt.messages().last().contains("disk I/O error"));
    // These rows include the room added after the save, so they differ from J1. Equality shows
    // that the old working copy came back, not that the load went through.
    EXPECT_EQ(allRows("working"), rows);
    EXPECT_EQ(shape("n0"), treeBefore);
    EXPECT_EQ(jobInfo.number, "J1");
}

TEST_F(JobPersistenceTest, ItemsWithoutTheirParentAreLeftOutWithOneMessageAndTheJobOpens)
{
    db().execute("INSERT INTO nodes (job, Node, Tag, Name) VALUES ('BAD', 0, 'load', '2. Corvane')");
    db().execute("INSERT INTO nodes (job, Node, Parent, Tag, Name) VALUES ('BAD', 1, 0, 'system', 'Main')");
    db().execute("INSERT INTO nodes (job, Node, Parent, Tag, Name, nameprefix) "
                 "VALUES ('BAD', 5, 4, 'wall', 'Wall', 'NE')");
    // A branch of many items under the missing one.
    for (int node = 6; node < 30; ++node)
        db().execute("INSERT INTO nodes (job, Node, Parent, Tag, Name) VALUES ('BAD', ?, ?, 'window', ?)",
                     {node, node == 6 ? 5 : 6, QStringLiteral("Win %1").arg(node)});
    jobInfo.number = "BAD";
    job->LoadJob("BAD");
    const QStringList messages = prompt.messages();
    ASSERT_EQ(messages.size(), 1) << messages.join(" / ").toStdString();
    EXPECT_TRUE(messages[0].contains("Job BAD")) << messages[0].toStdString();
    // Wall 5 names the missing parent 4, and windows 6 to 29 hang below it: 1 + 24 = 25 items. The
    // box names the first three and counts the other 22.
    EXPECT_TRUE(messages[0].contains("25 of its items were left out")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("n5 - NE Wall, n6 - Win 6, n7 - Win 7 and 22 more")) << messages[0].toStdString();
    EXPECT_EQ(childTexts("n0"), QStringList({"Main"}));
    // The job opens on its job information.
    ASSERT_FALSE(window.clicks.isEmpty());
    EXPECT_EQ(window.clicks.last(), "custinfo");

    QFile log(state().dataPath("error.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logged.contains("Node n5 - NE Wall has no parent."));
    // The log lists items that the box only counts. Window 29 does have a parent row, 6, but that
    // one was left out too, so the whole branch is reported.
    EXPECT_TRUE(logged.contains("Node n29 - Win 29 has no parent."));
}

TEST_F(JobPersistenceTest, ResumingWithoutACustomerRowKeepsWorkingAsTheNumber)
{
    // With this row gone, the load has no J1 to show as the number. The form keeps the reserved
    // word, and saving is refused until another number is entered.
    db().execute("DELETE FROM custdata");
    job->LoadJob("working");
    EXPECT_EQ(jobInfo.number, "working");
    EXPECT_FALSE(job->SaveJob());
    EXPECT_EQ(prompt.messages().last(), "You cannot use the job number 'working'. It is reserved in the program.");
}

TEST_F(JobPersistenceTest, NewJobClearsTheWorkingCopyAfterAsking)
{
    prompt.answer(PromptAnswer::No);
    job->NewJob();
    EXPECT_EQ(rowCount("custdata"), 1);

    prompt.answer(PromptAnswer::Yes);
    job->NewJob();
    EXPECT_EQ(prompt.records().back().text, "Are you sure you want to clear this job and start a new job?");
    for (const char *table : {"custdata", "ivdsettings", "ivdareas", "intloads"})
        EXPECT_EQ(rowCount(table), 0) << table;
    // The job root, one system and its four children make 6. The other fixed roots of the tree
    // have no rows here.
    EXPECT_EQ(rowCount("nodes"), 6);
    EXPECT_EQ(childTexts(firstSystem()), QStringList({"Room", "Infiltration", "Ventilation", "Duct Load"}));
    EXPECT_EQ(tree().selectedKey(), "custinfo");
    EXPECT_EQ(window.clicks.last(), "custinfo");
    // The full list, so the declined NewJob above must have made no window calls, and "idle" has
    // to follow the work that "busy" began.
    EXPECT_EQ(window.calls, QStringList({"busy", "reloadForms", "showFirstTab", "idle"}));
    EXPECT_FALSE(state().gTreeBusy);
}

TEST_F(JobPersistenceTest, CopyJobRowsDropsLeftOverWorkTablesAndIgnoresLetterCase)
{
    // It has the name of a work table but other columns, so the copy must drop it first and cannot
    // reuse it.
    db().execute("CREATE TABLE TmpNodes (stale TEXT)"); // left by an earlier failed copy
    ASSERT_TRUE(job->SaveJob());
    EXPECT_FALSE(workTablesLeft());
    jobInfo.number = "x";
    job->LoadJob("j1"); // typed in another letter case
    EXPECT_EQ(rowCount("nodes", "J1"), rowCount("nodes"));
    // Job numbers compare without regard to case, so a plain comparison would count the J1 rows as
    // well. COLLATE BINARY finds only rows spelled "j1".
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM nodes WHERE job = 'j1' COLLATE BINARY").number(), 0)
        << "no stray copy under the typed spelling";
}

TEST_F(JobPersistenceTest, CopyNodeRowWithoutANewParentKeepsTheParent)
{
    const int source = NodeIdOf(wall);
    // An empty parent key means the copy stays beside its source, here in the same room. The loads
    // are then worked out for the new id 200 alone, data first.
    job->CopyNodeRow(wall, "n200", "");
    EXPECT_EQ(column(200, "Parent").number(), NodeIdOf(room));
    EXPECT_EQ(column(200, "nameprefix").text(), "N");
    EXPECT_EQ(loads.calls, QStringList({"GetDBData 200", "CalcNodeLoad 200"}));
    EXPECT_TRUE(column(source, "Tag").text() == "wall");
    // A source key without a row throws instead of adding an empty item.
    EXPECT_THROW(job->CopyNodeRow("n999", "n201", ""), Error);
}
