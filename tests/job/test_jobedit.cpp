// Removing, cutting, copying, pasting, moving and dropping items, and the
// containment rules that decide where an item may go.

#include "jobfixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

// A new job whose system holds the room "Den" with two walls (the first with
// a window) and a ceiling with a skylight.
class JobEditTest : public JobFixture {
protected:
    // The branch is built through the job's own add methods, so ids rise in the order room, first
    // wall, window, second wall, ceiling, skylight. What this leaves behind (the pending wall
    // direction, the recorded calculations and the clicks) is cleared last, so tests see only
    // their own effects.
    void SetUp() override
    {
        JobFixture::SetUp();
        newJob();
        system = firstSystem();
        room = childTagged(system, "room");
        rename(room, "Den");
        wall1 = addUnder(room, [&] { job->AddWall(); });
        rename(wall1, "A wall");
        window1 = addUnder(wall1, [&] { job->AddWindow(); });
        wall2 = addUnder(room, [&] { job->AddWall(); });
        rename(wall2, "B wall");
        ceiling = addUnder(room, [&] { job->AddCeiling(); });
        skylight = addUnder(ceiling, [&] { job->AddSkylight(); });
        state().gPendingInput = {};
        // Gives the window values that a new one would not have by itself, so a copy can be
        // recognised as a copy of the row: the copy test reads the width of 3 back.
        db().execute("UPDATE nodes SET Width = 3, Height = 5 WHERE Node = ?", {int(NodeIdOf(window1))});
        loads.calls.clear();
        window.clicks.clear();
    }

    // A second, empty system (its own room removed), for pasting into.
    QString secondSystem()
    {
        // Set around the add only, with no answer queued for the question about a new system.
        state().gTreeBusy = true;
        job->AddSystem();
        state().gTreeBusy = false;
        const QString second = tree().children("n0").last();
        const QString itsRoom = childTagged(second, "room");
        // The store deletes rows and knows nothing of the tree, so the item is removed from both.
        // What stays under the system is the infiltration, ventilation and duct items.
        job->store().DeleteNodeFromDB(itsRoom);
        tree().remove(itsRoom);
        return second;
    }

    // The branch under key as "text(tag)" lines, indented by depth.
    QStringList shape(const QString &key, int depth = 0)
    {
        // Keys are left out on purpose: a copied or moved branch gets new ids, yet its shape can
        // still be compared with that of the source. A child's line starts with two spaces, a
        // grandchild's with four.
        QStringList lines{QString(depth * 2, ' ') + tree().text(key) + "(" + tree().tag(key) + ")"};
        for (const QString &child : tree().children(key))
            lines << shape(child, depth + 1);
        return lines;
    }

    // Goes through the selection and the clipboard as a user would. Any mode other than "cut"
    // copies. The destination is selected after the source was taken, because cutting, copying and
    // pasting each act on the current selection.
    void paste(const QString &source, const QString &destination, const char *mode)
    {
        tree().select(source);
        QString(mode) == QLatin1String("cut") ? job->CutNode() : job->CopyNode();
        tree().select(destination);
        job->PasteNode();
    }

    // Keys as they were after SetUp(). A move hands out new ids, so after a cut and paste the keys
    // of the moved branch no longer name an item.
    QString system, room, wall1, window1, wall2, ceiling, skylight;
};

} // namespace

TEST_F(JobEditTest, ContainmentRulesInOrderWithTheirMessages)
{
    const QString empty = secondSystem();
    const QString zoned = secondSystem();
    tree().select(zoned);
    // This system has no rooms left to move, so adding the zone raises no question and needs no
    // answer.
    job->AddZone();
    const QString zone = childTagged(zoned, "zone");
    prompt.clear();
    struct Case {
        QString source;
        QString destination;
        bool allowed;
        QString message;
    };
    // The placeholder takes the tag of the item being pasted, not its name.
    const QString invalid = "Sorry, that is not a valid destination for a %1.";
    // The first three cases show the order of the rules: a destination outside a system is
    // reported before the kind of item is looked at, so a window on "custinfo" does not get the
    // window message. A zone is refused by a system that holds an unzoned room, but accepted by
    // one that is empty or already zoned.
    const std::vector<Case> cases = {
        {window1, "custinfo", false, "Items can only be pasted in a system."},
        {room, "setup", false, "Items can only be pasted in a system."},
        {room, "n0", false, "Items can only be pasted in a system."},
        {zone, system, false, "Convert the destination system into a zoned system before pasting a zone."},
        {room, zoned, false,
         "Rooms cannot be pasted directly into the system on a zoned system. Paste into a zone instead."},
        {zone, empty, true, ""},
        {zone, zoned, true, ""},
        {room, empty, true, ""},
        {room, zone, true, ""},
        {wall1, room, true, ""},
        {ceiling, room, true, ""},
        {window1, wall2, true, ""},
        {skylight, ceiling, true, ""},
        {window1, room, false, invalid.arg("window")},
        {skylight, room, false, invalid.arg("skylight")},
        {wall1, wall2, false, invalid.arg("wall")},
        {room, room, false, invalid.arg("room")},
        {system, empty, false, invalid.arg("system")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((tree().tag(c.source) + " on " + tree().text(c.destination)).toStdString());
        // A marker text shows whether the message was written: an allowed paste must leave it
        // alone, so callers cannot tell success by an empty message and have to use the return
        // value.
        QString message = "untouched";
        EXPECT_EQ(job->CanPasteHere(c.source, c.destination, message), c.allowed);
        EXPECT_EQ(message, c.allowed ? QString("untouched") : c.message);
    }
    QString message = "kept";
    EXPECT_FALSE(job->CanPasteHere({}, room, message));
    EXPECT_FALSE(job->CanPasteHere(room, "n999", message));
    EXPECT_EQ(message, "kept") << "a missing item leaves the message as it was";
}

TEST_F(JobEditTest, CopiedRoomGetsConsecutiveIdsParentFirstAndTheSourceStays)
{
    const QString second = secondSystem();
    // Read before the paste, so the expected ids can be worked out from it: room next, first wall
    // next + 1, its window next + 2, second wall next + 3, ceiling next + 4, skylight next + 5.
    const int next = job->store().GetNextNodeID();
    const QStringList before = tableRows("nodes", "working");
    paste(room, second, "copy");
    const QString copy = childTagged(second, "room");
    EXPECT_EQ(copy, NodeKey(next));
    const QStringList copyWalls = tree().children(copy);
    // room, first wall, its window, second wall, ceiling, skylight
    EXPECT_EQ(tree().children(copy).size(), 3);
    const QString newWall1 = copyWalls[0];
    EXPECT_EQ(newWall1, NodeKey(next + 1));
    EXPECT_EQ(tree().children(newWall1), QStringList({NodeKey(next + 2)}));
    EXPECT_EQ(copyWalls[1], NodeKey(next + 3));
    // Starts at next + 1 because the copied room's parent is the destination system, outside the
    // copied branch.
    for (int id = next + 1; id <= next + 5; ++id)
        EXPECT_LT(column(id, "Parent").number(), id) << "every parent's id is smaller";
    EXPECT_EQ(column(next + 2, "Parent").number(), NodeIdOf(newWall1));
    EXPECT_EQ(column(next + 2, "Width").number(), 3) << "a full copy of the row";
    EXPECT_EQ(shape(copy), shape(room));
    EXPECT_TRUE(tree().bold(copy));
    EXPECT_EQ(tree().imageKey(copy), "room");
    // The fake loads record the numeric id without the leading "n", here that of the copied
    // window, the deepest item under the first wall.
    EXPECT_TRUE(loads.calls.contains("GetDBData " + QString::number(next + 2)));
    EXPECT_TRUE(loads.calls.contains("CalcNodeLoad " + QString::number(next + 2)));
    // The source is untouched; only new rows came in.
    QStringList after = tableRows("nodes", "working");
    for (const QString &row : before)
        after.removeOne(row);
    // Each earlier row is taken out of the new list once, which leaves the six copies. A source
    // row that had been altered would not be found, and more than six would remain.
    EXPECT_EQ(after.size(), 6);
    EXPECT_TRUE(tree().contains(room));

    paste(room, second, "copy");
    // Three air load items and two copied rooms make five.
    EXPECT_EQ(tree().childCount(second), 5) << "a second paste is a second, independent copy";
}

TEST_F(JobEditTest, ZoneCopiedOntoItsOwnSystemLooksLikeAZoneAndSortsBeforeTheAirLoads)
{
    const QString zoned = secondSystem();
    tree().select(zoned);
    // The second system came without rooms, so the zone is added without a question and is itself
    // empty.
    job->AddZone();
    const QString zone = childTagged(zoned, "zone");
    rename(zone, "Upstairs");
    tree().setText(zone, "Upstairs");
    paste(zone, zoned, "copy");
    const QStringList children = tree().children(zoned);
    // Ends the test before children[1] is read if the count is wrong: two zones and three air load
    // items are expected.
    ASSERT_EQ(children.size(), 5);
    // Both zones have the same name, so the text cannot tell them apart; the copy is expected
    // right after the original.
    const QString copy = children[1];
    EXPECT_NE(copy, zone);
    EXPECT_EQ(tree().tag(copy), "zone");
    EXPECT_TRUE(tree().bold(copy));
    EXPECT_EQ(tree().foreColor(copy), tree().foreColor(zone));
    EXPECT_TRUE(tree().foreColor(copy).has_value()) << "zones have their own colour";
    EXPECT_EQ(childTexts(zoned), QStringList({"Upstairs", "Upstairs", "Infiltration", "Ventilation", "Duct Load"}));
    EXPECT_EQ(column(NodeIdOf(copy), "Parent").number(), NodeIdOf(zoned));
}

TEST_F(JobEditTest, MovedBranchKeepsItsShapeWithNewIds)
{
    const QString second = secondSystem();
    // Taken before the move, as the old keys cannot be looked up afterwards.
    const QStringList before = shape(room);
    const int roomsRow = NodeIdOf(room);
    paste(room, second, "cut");
    EXPECT_FALSE(tree().contains(room));
    // A column of a row that no longer exists reads as null, which is how the tests here check
    // that a row is gone.
    EXPECT_TRUE(column(roomsRow, "Tag").isNull());
    const QString moved = childTagged(second, "room");
    EXPECT_EQ(shape(moved), before);
    EXPECT_GT(NodeIdOf(moved), roomsRow);
    // After a move, the destination stays selected and is the last item opened, not the moved
    // branch.
    EXPECT_EQ(tree().selectedKey(), second);
    EXPECT_EQ(window.clicks.last(), second);
    EXPECT_EQ(childTexts(second), QStringList({"Den", "Infiltration", "Ventilation", "Duct Load"}));

    // Both keys went stale with the move, so neither call selects anything new, and the paste has
    // to report the missing item.
    paste(skylight, ceiling, "cut"); // the clipboard item is gone now
    EXPECT_EQ(prompt.messages().last(),
              "The item that was cut or copied is no longer in the job. Cut or copy the item again, then paste it.");
}

// The copies' calculations show their loads on the read-outs; the item the
// copies were pasted into, which stays selected, is opened again last so
// that the read-outs show its own loads.
TEST_F(JobEditTest, ACopyPasteOpensTheSelectedItemAgainAfterTheCopiesAreComputed)
{
    window.clicks.clear();
    paste(window1, wall2, "copy");
    EXPECT_EQ(tree().selectedKey(), wall2);
    const QString copy = childTagged(wall2, "window");
    ASSERT_FALSE(copy.isEmpty());
    // Cutting off the first character turns a key such as "n12" into the "12" that the fake loads
    // record.
    EXPECT_TRUE(loads.calls.contains("CalcNodeLoad " + copy.mid(1)));
    ASSERT_FALSE(window.clicks.isEmpty());
    EXPECT_EQ(window.clicks.last(), wall2);
}

TEST_F(JobEditTest, MovingASkylightMarksTheCeilingItLeaves)
{
    // Starts without a skylight, so its first child after the paste is the moved one.
    const QString ceiling2 = addUnder(room, [&] { job->AddCeiling(); });
    paste(skylight, ceiling2, "cut");
    // The two ceilings are treated differently: the one that loses the skylight is only flagged in
    // its row for a later calculation, while the one that gains it is calculated during the paste.
    EXPECT_TRUE(column(NodeIdOf(ceiling), "reCalculate").toBool());
    const QString moved = tree().firstChild(ceiling2);
    EXPECT_EQ(tree().tag(moved), "skylight");
    EXPECT_TRUE(loads.calls.contains("CalcNodeLoad " + moved.mid(1))) << "its new ceiling is recomputed";
}

TEST_F(JobEditTest, RefusedPasteShowsTheRuleAndChangesNothing)
{
    const int rows = rowCount("nodes");
    paste(window1, room, "copy");
    EXPECT_EQ(prompt.messages().last(), "Sorry, that is not a valid destination for a window.");
    EXPECT_EQ(rowCount("nodes"), rows);

    // The refused paste had put the window on the clipboard, so it has to be cleared by hand. A
    // wall would accept a window, which leaves the empty clipboard as the only reason that nothing
    // is pasted.
    state().gClipboardKey.clear();
    tree().select(wall2);
    job->PasteNode();
    EXPECT_EQ(rowCount("nodes"), rows) << "an empty clipboard pastes nothing";
}

TEST_F(JobEditTest, OnlyComponentsZonesAndRoomsGoOnTheClipboard)
{
    tree().select(wall1);
    // Puts a valid item on the clipboard first, so the checks after the loop can show that a
    // refused cut or copy does not overwrite it.
    job->CopyNode();
    for (const QString &key : {system, QString("n0"), childTagged(system, "inf"), QString("custinfo")}) {
        tree().select(key);
        job->CutNode();
        job->CopyNode();
    }
    EXPECT_EQ(state().gClipboardKey, wall1);
    EXPECT_EQ(state().gClipboardMode, "copy");
    // Four items, each cut once and copied once, give four messages of each kind.
    EXPECT_EQ(prompt.messages().count("Sorry, this item cannot be cut and pasted."), 4);
    EXPECT_EQ(prompt.messages().count("Sorry, this item cannot be copied and pasted."), 4);
}

TEST_F(JobEditTest, RemovingAWallAsksThenOpensItsRoom)
{
    FakeEditor wallEditor("frmWall", wall1);
    // Runs in the middle of RemoveItem(), the only time the flag can be seen set; after the call
    // it is already false again.
    wallEditor.onSave = [&] { EXPECT_TRUE(state().gRemovingNode); };
    editors.registerForm(&wallEditor);
    editors.setActiveForm("frmWall");
    // Makes opening an item save the active editor. Removing the wall opens its room, so the
    // wall's editor is asked to save while its item is being removed.
    window.onClick = [&](const QString &) { job->SaveActiveEditor(); };
    // The request belongs to the wall about to go. If it outlived the wall, the user would be
    // asked for the direction of an item that no longer exists.
    state().gPendingInput = {true, "You must set the wall direction."};
    tree().select(wall1);
    prompt.answer(PromptAnswer::Yes);
    job->RemoveItem();
    EXPECT_EQ(prompt.records().back().text,
              "Are you sure you want to remove A wall?\r\nThis will remove any items under A wall!");
    EXPECT_FALSE(tree().contains(wall1));
    EXPECT_FALSE(tree().contains(window1));
    EXPECT_TRUE(column(NodeIdOf(wall1), "Tag").isNull());
    EXPECT_TRUE(column(NodeIdOf(window1), "Tag").isNull());
    EXPECT_EQ(tree().selectedKey(), room);
    EXPECT_EQ(window.clicks, QStringList({room}));
    EXPECT_EQ(wallEditor.saves, 1) << "asked to save on the way, while removal is flagged";
    EXPECT_FALSE(state().gPendingInput.Active);
    EXPECT_FALSE(state().gRemovingNode);
}

TEST_F(JobEditTest, RemovingASystemShowsTheCustomerForm)
{
    const int inf = NodeIdOf(childTagged(system, "inf"));
    // A settings row tied to the infiltration item, in another table. Removing the system has to
    // take it along, although it is not part of the tree.
    db().execute("INSERT INTO ivdsettings (job, node) VALUES ('working', ?)", {inf});
    tree().select(system);
    prompt.answer(PromptAnswer::Yes);
    job->RemoveItem();
    EXPECT_EQ(tree().childCount("n0"), 0);
    EXPECT_EQ(rowCount("nodes"), 1) << "only the job root remains";
    EXPECT_EQ(rowCount("ivdsettings"), 0);
    // With the only system gone there is no item editor to return to, so the customer form is
    // shown directly and no item is clicked.
    EXPECT_EQ(tree().selectedKey(), "custinfo");
    EXPECT_TRUE(window.calls.contains("showJobForm"));
    EXPECT_TRUE(window.clicks.isEmpty());
}

TEST_F(JobEditTest, FixedItemsAndAirLoadItemsCannotBeRemoved)
{
    const int rows = rowCount("nodes");
    for (const QString &key : {QString("n0"), QString("custinfo"), QString("setup"), childTagged(system, "inf"),
                               childTagged(system, "vent"), childTagged(system, "duct")}) {
        // No answer is queued, because these items are refused before any question is asked.
        tree().select(key);
        job->RemoveItem();
        EXPECT_EQ(prompt.messages().last(), "You can't remove this item.");
    }
    tree().select(room);
    // The room may be removed, so here it is the answer that stops the removal. The flag must be
    // down afterwards on this path too.
    prompt.answer(PromptAnswer::No);
    job->RemoveItem();
    EXPECT_EQ(rowCount("nodes"), rows);
    EXPECT_FALSE(state().gRemovingNode);
}

TEST_F(JobEditTest, ADropIsCheckedWhenItIsCarriedOut)
{
    // The drag highlighted the wall; before the drop the wall was removed.
    const int rows = rowCount("nodes");
    // Deletes the wall behind the job's back, from rows and tree, so the drop gets a destination
    // key that was valid only earlier.
    job->store().DeleteNodeFromDB(wall2);
    tree().remove(wall2);
    // An empty key means that nothing was dropped. The vanished wall and the forbidden room both
    // end this way.
    EXPECT_EQ(job->DropItem(window1, wall2, false), "");
    EXPECT_EQ(job->DropItem(window1, room, true), "");
    EXPECT_EQ(prompt.messages().last(), "Sorry, that is not a valid destination for a window.");
    // The one missing row is the second wall, deleted above; the two refused drops changed
    // nothing.
    EXPECT_EQ(rowCount("nodes"), rows - 1);

    const QString wall3 = addUnder(room, [&] { job->AddWall(); });
    state().gPendingInput = {};
    // With false as the last argument the item is moved: the returned key is its new one, and the
    // old key is gone.
    const QString moved = job->DropItem(window1, wall3, false);
    EXPECT_EQ(tree().parentKey(moved), wall3);
    EXPECT_FALSE(tree().contains(window1));
    EXPECT_FALSE(state().gTreeBusy);
}

TEST_F(JobEditTest, AFailedPasteRollsBackRowsAndTree)
{
    const QString second = secondSystem();
    // Rows and tree are recorded separately, because undoing the rows alone would leave copied
    // items showing in the tree.
    const QStringList rowsBefore = tableRows("nodes", "working");
    const QStringList shapeBefore = shape("n0");
    int calls = 0;
    loads.onCalcWallLoad = nullptr;
    // The third row copy fails: the calculation of the copied window throws.
    struct ThrowingLoads : FakeComponentLoads {
        // The counter lives in the test and is reached through a pointer, since a local class
        // cannot use the local variables around it.
        int *calls;
        void CalcNodeLoad(const QString &id) override
        {
            // Counts before comparing, so the first two calculations go through and the third
            // throws.
            if (++*calls == 3)
                throw Error(3000, "disk I/O error");
            FakeComponentLoads::CalcNodeLoad(id);
        }
    } throwing;
    throwing.calls = &calls;
    // Swapped in just before the paste, so the additions made while building the job do not use up
    // the count.
    job->setServices({&throwing, &editors, &window, &jobInfo});
    paste(room, second, "copy");
    ASSERT_FALSE(prompt.messages().isEmpty());
    // The error does not leave PasteNode(): it is caught there and its text is shown as a message.
    EXPECT_TRUE(prompt.messages().last().contains("disk I/O error"));
    EXPECT_EQ(tableRows("nodes", "working"), rowsBefore);
    EXPECT_EQ(shape("n0"), shapeBefore);
}

TEST_F(JobEditTest, TheClipboardIsEmptiedWhenItsItemGoesOrTheJobChanges)
{
    // The job is saved under a number so that every case can load the same starting state again.
    jobInfo.number = "J1";
    ASSERT_TRUE(job->SaveJob());
    // The removed system held the highest ids, so the system added next gets the same ones, and
    // its room ends up with the key that was on the clipboard.
    const auto removeSystemAddSystem = [&] {
        tree().select(firstSystem());
        prompt.answer(PromptAnswer::Yes);
        job->RemoveItem();
        state().gTreeBusy = true;
        job->AddSystem(); // hands out the removed items' ids again
        state().gTreeBusy = false;
    };
    const auto newJob = [&] {
        prompt.answer(PromptAnswer::Yes);
        job->NewJob();
    };
    const auto loadJob = [&] { job->LoadJob("J1"); };
    const struct {
        const char *what;
        const char *mode;
        // The step between taking the item and pasting it, which is expected to empty the
        // clipboard.
        std::function<void()> between;
    } cases[] = {
        {"copy, its system removed, a system added", "copy", removeSystemAddSystem},
        {"cut, its system removed, a system added", "cut", removeSystemAddSystem},
        {"copy, a new job", "copy", newJob},
        {"cut, a new job", "cut", newJob},
        {"copy, a job loaded", "copy", loadJob},
        {"cut, a job loaded", "cut", loadJob},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what the previous case did to the job, so that cases do not depend on their
        // order.
        job->LoadJob("J1");
        const QString source = childTagged(firstSystem(), "room");
        tree().select(source);
        QString(c.mode) == QLatin1String("cut") ? job->CutNode() : job->CopyNode();
        c.between();
        // Without this the case would prove nothing: a leftover clipboard key is harmful just when
        // it names an existing item again.
        ASSERT_TRUE(tree().contains(source)) << "another item now has the clipboard's key";
        EXPECT_TRUE(state().gClipboardKey.isEmpty());

        // Taken after the step in between, so the comparison covers the paste alone.
        const QStringList before = shape("n0");
        const int rows = rowCount("nodes");
        const auto messages = prompt.messages().size();
        // An unzoned system accepts a room, so the containment rules would not stop this paste;
        // only the empty clipboard does.
        tree().select(firstSystem());
        job->PasteNode();
        EXPECT_EQ(shape("n0"), before) << "nothing pasted";
        EXPECT_TRUE(tree().contains(source)) << "nothing moved";
        EXPECT_EQ(rowCount("nodes"), rows);
        EXPECT_EQ(prompt.messages().size(), messages) << "an empty clipboard pastes nothing, silently";
    }
}

TEST_F(JobEditTest, ACopiedItemStaysOnTheClipboardWhileItExists)
{
    tree().select(window1);
    job->CopyNode();
    tree().select(wall2);
    prompt.answer(PromptAnswer::Yes);
    job->RemoveItem(); // another item goes: the clipboard stays
    EXPECT_EQ(state().gClipboardKey, window1);
    tree().select(wall1);
    // A copy is not used up by pasting. The wall's own window and two copies make three.
    job->PasteNode();
    job->PasteNode();
    EXPECT_EQ(tree().childCount(wall1), 3) << "pasted twice";

    tree().select(wall1);
    prompt.answer(PromptAnswer::Yes);
    job->RemoveItem(); // the window goes with its wall
    // The copied window was not removed by itself but as part of the wall's branch, so the
    // clipboard has to be checked against every removed item. Key and mode are cleared together.
    EXPECT_TRUE(state().gClipboardKey.isEmpty());
    EXPECT_TRUE(state().gClipboardMode.isEmpty());
}
