// The job tree of a new or resumed job, the commit of the editor on screen,
// and sorting.

#include "jobfixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

class JobTest : public JobFixture {};

} // namespace

TEST_F(JobTest, NewJobShowsThreeRootsAndOneSystemWithoutAsking)
{
    newJob();
    EXPECT_EQ(childTexts({}), QStringList({"1. Customer Information", "2. Corvane", "Setup"}));
    const QString system = firstSystem();
    EXPECT_EQ(childTexts(system), QStringList({"Room", "Infiltration", "Ventilation", "Duct Load"}));
    EXPECT_EQ(tree().tag("n0"), "load");
    EXPECT_TRUE(tree().expanded("n0"));
    EXPECT_EQ(column(0, "Expanded").number(), 1) << "expanding from code stores the state";
    // The six rows are the root n0, the system and its four children. Customer information and
    // Setup are shown as roots but have no row in nodes.
    EXPECT_EQ(rowCount("nodes"), 6);
    EXPECT_TRUE(prompt.records().empty());
    EXPECT_TRUE(window.clicks.isEmpty()) << "no item is opened while the tree is busy";
}

TEST_F(JobTest, LeftOverWorkingRowsAskToResumeAndNoStartsANewJob)
{
    // A root, a system and rows in three further tables stand for the interrupted job. The pipe
    // row belongs to node 1, a number the new job's system uses again.
    db().execute("INSERT INTO nodes (job, Node, Tag, Name) VALUES ('working', 0, 'load', '2. Corvane')");
    db().execute("INSERT INTO nodes (job, Node, Parent, Tag, Name) VALUES ('working', 1, 0, 'system', 'Old')");
    db().execute("INSERT INTO custdata (job, tempjob) VALUES ('working', 'J7')");
    db().execute("INSERT INTO intloads (Job, node, pipesize) VALUES ('working', 1, '1/2')");
    db().execute("INSERT INTO ivdsettings (job, node) VALUES ('working', 2)");
    // Has the same node number as the working root but another job number, so it shows that
    // clearing is limited to the working job.
    db().execute("INSERT INTO nodes (job, Node, Tag) VALUES ('J7', 0, 'load')"); // a saved job stays
    // Has to be queued before newJob, because the question comes up while the tree is being built.
    prompt.answer(PromptAnswer::No);
    newJob();
    ASSERT_EQ(prompt.records().size(), 1u);
    EXPECT_EQ(prompt.records()[0].text,
              "There appears to have been a job in progress when the program was last quit. This could be "
              "because of a program error or computer crash. Would you like to resume it?");
    EXPECT_EQ(prompt.records()[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(rowCount("custdata"), 0);
    EXPECT_EQ(rowCount("intloads"), 0) << "the new system 1 must not inherit old pipe rows";
    EXPECT_EQ(rowCount("ivdsettings"), 0);
    // The two old rows are gone and the new job's six are in place: root, system and four
    // children.
    EXPECT_EQ(rowCount("nodes"), 6);
    EXPECT_EQ(rowCount("nodes", "J7"), 1);
    EXPECT_EQ(childTexts(firstSystem()), QStringList({"Room", "Infiltration", "Ventilation", "Duct Load"}));
}

TEST_F(JobTest, LeftOverWorkingRowsAndYesResumeThatJob)
{
    db().execute("INSERT INTO nodes (job, Node, Tag, Name, Expanded) VALUES ('working', 0, 'load', '2. Corvane', 1)");
    db().execute("INSERT INTO nodes (job, Node, Parent, Tag, Name) VALUES ('working', 1, 0, 'system', 'Old')");
    db().execute("INSERT INTO custdata (job, tempjob) VALUES ('working', 'J7')");
    prompt.answer(PromptAnswer::Yes);
    newJob();
    EXPECT_EQ(childTexts("n0"), QStringList({"Old"}));
    EXPECT_EQ(jobInfo.number, "J7") << "the job number comes back from the working customer row";
    // Resuming adds nothing: the stored root and system remain the only rows, without the four
    // children a new system receives.
    EXPECT_EQ(rowCount("nodes"), 2);
}

TEST_F(JobTest, SaveActiveEditorCommitsOnlyAnEditorOfAnItemStillInTheTree)
{
    newJob();
    const QString room = childTagged(firstSystem(), "room");
    FakeEditor roomEditor("frmRoom", room);
    FakeEditor customer("frmCustInfo");
    // Carries the key of a real item, so when it is not saved further down, the form's name must
    // be what decides and not a missing item.
    FakeEditor settings("frmSetup", room);
    editors.registerForm(&roomEditor);
    editors.registerForm(&customer);
    editors.registerForm(&settings); // not an editor form: ignored

    editors.setActiveForm("frmRoom");
    job->SaveActiveEditor();
    EXPECT_EQ(roomEditor.saves, 1);

    state().gTreeBusy = true;
    job->SaveActiveEditor();
    state().gTreeBusy = false;
    EXPECT_EQ(roomEditor.saves, 1) << "nothing while a tree-wide operation runs";

    // The same form stays active and only its key changes, to an item the tree does not have, so
    // the save count must remain at 1.
    roomEditor.key = "n999";
    job->SaveActiveEditor();
    EXPECT_EQ(roomEditor.saves, 1) << "the item was removed";

    editors.setActiveForm("frmSetup");
    job->SaveActiveEditor();
    EXPECT_EQ(settings.saves, 0);

    // The customer editor has no item key and is still committed, so the check that the item is in
    // the tree does not apply to it.
    editors.setActiveForm("frmCustInfo");
    job->SaveActiveEditor();
    EXPECT_EQ(customer.saves, 1);

    editors.setActiveForm("");
    job->SaveActiveEditor();
    // The sum is one save of the room and one of the customer, so the last call added none.
    EXPECT_EQ(customer.saves + roomEditor.saves, 2);
}

TEST_F(JobTest, SortPutsRoomsInNameOrderAndAirLoadItemsLast)
{
    newJob();
    const QString system = firstSystem();
    const QString first = childTagged(system, "room");
    rename(first, "Kitchen");
    for (const char *name : {"Bath", "Den"}) {
        // The new room takes the first name of the room list.
        state().dbNames.execute("DELETE FROM room");
        // Replaces the whole list on each pass, so AddRoom first creates "Bath" and then "Den",
        // both behind "Kitchen" in order of creation.
        state().dbNames.execute("INSERT INTO room (Name, roworder) VALUES (?, 1)", {name});
        addUnder(system, [&] { job->AddRoom(); });
    }
    // The test has not called SortSystem yet, so this order results from AddRoom itself.
    EXPECT_EQ(childTexts(system), QStringList({"Bath", "Den", "Kitchen", "Infiltration", "Ventilation", "Duct Load"}));
    // An item appended after a sort stands last until the next sort.
    ASSERT_TRUE(tree().add(system, "n90", "zzzzzzzzzzzzzzAttic"));
    job->SortSystem(system);
    EXPECT_EQ(childTexts(system), QStringList({"Bath", "Den", "Kitchen", "Infiltration", "Ventilation", "Duct Load",
                                               "zzzzzzzzzzzzzzAttic"}))
        << "a name sorting after the air-load sort texts ends up after them";
    // Now the duct item is not last, so a sort runs and keeps that order.
    job->SortSystem(system);
    EXPECT_EQ(childTexts(system).last(), "zzzzzzzzzzzzzzAttic");
}

// Builds the system by hand in an otherwise empty tree, without MakeTree and without rows, so that
// the order and tags of the children are fully under the test's control.
TEST_F(JobTest, SortLeavesASystemWhoseDuctItemIsLastOrWhoseAirLoadItemsAreOutOfOrder)
{
    JobTree &t = tree();
    ASSERT_TRUE(t.add({}, "n1", "System"));
    t.setTag("n1", "system");
    const struct {
        const char *key;
        const char *text;
        const char *tag;
    } inOrder[] = {{"n2", "Zed", "room"},
                   {"n3", "Aaa", "room"},
                   {"n4", "Infiltration", "inf"},
                   {"n5", "Ventilation", "vent"},
                   {"n6", "Duct Load", "duct"}};
    for (const auto &c : inOrder) {
        ASSERT_TRUE(t.add("n1", c.key, c.text));
        t.setTag(c.key, c.tag);
    }
    job->SortSystem("n1");
    // "Zed" stays ahead of "Aaa": with the duct item last the system counts as sorted, and names
    // are not compared. Code that renames a room therefore cannot rely on this call to reorder it.
    EXPECT_EQ(childTexts("n1"), QStringList({"Zed", "Aaa", "Infiltration", "Ventilation", "Duct Load"}));

    t.remove("n4"); // no infiltration item: never sorted
    // "Bbb" now stands behind the duct item, which would normally call for a sort. The order still
    // stays, because the infiltration item is missing.
    ASSERT_TRUE(t.add("n1", "n7", "Bbb"));
    job->SortSystem("n1");
    EXPECT_EQ(childTexts("n1"), QStringList({"Zed", "Aaa", "Ventilation", "Duct Load", "Bbb"}));

    t.select(kCustInfoKey);
    job->SortSystem(); // the selection has no system: nothing happens
    EXPECT_EQ(childTexts("n1").first(), "Zed");
}

TEST_F(JobTest, SortHouseOrdersTheSystemsByName)
{
    newJob();
    rename(firstSystem(), "Upstairs");
    // Adds the system under the busy flag, in the same way as newJob runs MakeTree, and lowers the
    // flag before the sort.
    state().gTreeBusy = true;
    job->AddSystem();
    state().gTreeBusy = false;
    // A new system is appended, so the last child is the one just added. It is renamed to
    // "Basement", which must move ahead of "Upstairs" and so makes the sort do visible work.
    const QString second = tree().children("n0").last();
    rename(second, "Basement");
    tree().select(second);
    job->SortHouse();
    EXPECT_EQ(childTexts("n0"), QStringList({"Basement", "Upstairs"}));
}

TEST_F(JobTest, OnlyItemKeysStoreTheirExpandedState)
{
    newJob();
    const QString system = firstSystem();
    // Dropping the leading letter leaves the row number, so "n1" gives 1.
    const int id = system.mid(1).toInt();
    ASSERT_EQ(column(id, "Expanded").number(), 1);
    // Keys that name no row of their own: the fixed items and keys that only
    // begin like an item's ("n1-cfm" of the summary). None touches a row.
    for (const QString &key :
         {QStringLiteral("custinfo"), QStringLiteral("setup"), system + QStringLiteral("-cfm"), QStringLiteral("n")}) {
        // The fixed items are already in the tree; the other keys are added just for their pass
        // and removed after it. The flag added keeps the fixed items from being removed too.
        const bool added = !tree().contains(key) && tree().add(QString(), key, key);
        tree().setExpanded(key, false);
        // Both rows are checked because a loose reading of the key could hit either: "n1-cfm" cut
        // at the dash gives node 1, and a failed toInt gives 0, the root.
        EXPECT_EQ(column(id, "Expanded").number(), 1) << qPrintable(key);
        EXPECT_EQ(column(0, "Expanded").number(), 1) << qPrintable(key);
        EXPECT_TRUE(prompt.records().empty()) << qPrintable(key);
        if (added)
            tree().remove(key);
    }
    // The counterpart: a real item key does store the collapsed state, so the unchanged values
    // above are not due to storing being off altogether.
    tree().setExpanded(system, false);
    EXPECT_EQ(column(id, "Expanded").number(), 0);
}
