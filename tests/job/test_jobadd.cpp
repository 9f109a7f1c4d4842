// Adding systems and items: ids, default names and values, where each kind
// may go, and the zone that takes over a system's rooms.

#include "job/treelook.h"

#include "jobfixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

// Each test starts from a fresh job and keeps the keys of its first system and of that system's
// room, because ids are handed out at run time. The tests select an item, call one of the job's
// add methods, and then compare three views of the result: the tree, the rows of the nodes table,
// and what the fake prompt and window recorded.
class JobAddTest : public JobFixture {
protected:
    // The order matters: the base fixture has to be set up before newJob(), and the two keys can
    // be read only once the job's tree exists.
    void SetUp() override
    {
        JobFixture::SetUp();
        newJob();
        system = firstSystem();
        room = childTagged(system, "room");
    }
    // Replaces the whole defaults table with one row, so a system added afterwards has just this
    // row to take its values from. The fixed 2, 55 and 120 are the gain and supply temperatures
    // that the defaults test reads back.
    void setDefaults(const Value &type, const Value &size, const Value &units)
    {
        state().dbSettings.execute("DELETE FROM defaults");
        state().dbSettings.execute("INSERT INTO defaults (blowertype, blowersize, blowerunits, internalgain, "
                                   "clgsupplytemp, htgsupplytemp) VALUES (?, ?, ?, 2, 55, 120)",
                                   {type, size, units});
    }
    // Queues the Yes before the call, since AddSystem() asks its question while it runs. The
    // result is the last child of n0, so this relies on a new system being placed after the
    // existing ones.
    QString addSystemAsked()
    {
        prompt.answer(PromptAnswer::Yes);
        job->AddSystem();
        return tree().children("n0").last();
    }
    QString system;
    QString room;
};

} // namespace

TEST_F(JobAddTest, SystemAfterId20GetsConsecutiveIdsAndSortedChildren)
{
    // Raises the highest id in use to 20, so the next one handed out is 21. The row goes straight
    // into the table, past the job and its tree.
    db().execute("INSERT INTO nodes (job, Node, Tag) VALUES ('working', 20, 'room')");
    const QString added = addSystemAsked();
    EXPECT_EQ(added, "n21");
    QStringList tags;
    // Reads the rows in id order, which is the order of creation: the system is 21, then inf 22,
    // vent 23, duct 24 and the room 25.
    for (int id = 21; id <= 25; ++id)
        tags << column(id, "Tag").text();
    EXPECT_EQ(tags, QStringList({"system", "inf", "vent", "duct", "room"}));
    // The tree order differs from the id order: the room has the highest id of the five but is
    // listed first.
    EXPECT_EQ(childTexts("n21"), QStringList({"Room", "Infiltration", "Ventilation", "Duct Load"}));
    EXPECT_EQ(tree().text("n21"), "System n21") << "an empty system name list";
    EXPECT_TRUE(tree().bold("n21"));
    EXPECT_EQ(tree().foreColor("n21"), kSystemColor);
    EXPECT_EQ(tree().selectedKey(), "n21");
    EXPECT_EQ(window.clicks, QStringList({"n21"})) << "the new system's editor opens";
    EXPECT_EQ(prompt.records()[0].text, "Do you want to add a new system?");
}

// Checks both the table and the tree, because an add that stopped halfway could leave a row
// without an item or an item without a row.
TEST_F(JobAddTest, SystemQuestionAnsweredNoAddsNothing)
{
    const int before = rowCount("nodes");
    prompt.answer(PromptAnswer::No);
    job->AddSystem();
    EXPECT_EQ(rowCount("nodes"), before);
    EXPECT_EQ(tree().childCount("n0"), 1);
}

// The blower heat depends on type, size and units. With type 2, 0.5 kilowatts and 500 watts both
// give 1707, which is 3414 per kilowatt, and 1 HP gives 3600. With type 1 the size does not count:
// 3 HP gives 1707, not 10800. Type 0 and an unknown unit both give 0.
TEST_F(JobAddTest, SystemTakesTheDefaultsAndItsBlowerHeat)
{
    struct Case {
        Value type;
        Value size;
        Value units;
        double coolLoadSens;
    };
    const Case cases[] = {{2, 0.5, "Kilowatts", 1707}, {2, 1, "HP", 3600},  {1, 3, "HP", 1707},
                          {2, 500, "Watts", 1707},     {2, 1, "Horses", 0}, {0, 1, "HP", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.units.text().toStdString());
        // The defaults have to be in place before the add, because the new system copies them into
        // its own row. Each pass adds one more system, and the id belongs to the latest.
        setDefaults(c.type, c.size, c.units);
        const int id = NodeIdOf(addSystemAsked());
        EXPECT_EQ(column(id, "CoolLoadSens").number(), c.coolLoadSens);
        EXPECT_EQ(column(id, "blowerunits").text(), c.units.text());
        EXPECT_EQ(column(id, "internalgain").number(), 2);
        EXPECT_EQ(column(id, "clgsupplytemp").number(), 55);
        EXPECT_EQ(column(id, "htgsupplytemp").number(), 120);
    }
    // The units are a default-constructed Value here. The whole Value is compared below rather
    // than its text(), so that the check is about what is stored and not only about how it reads
    // as text.
    setDefaults(2, 1, Value());
    const int id = NodeIdOf(addSystemAsked());
    EXPECT_EQ(column(id, "blowerunits"), Value(QString())) << "empty units are stored as empty text";
}

TEST_F(JobAddTest, EachKindRefusesAPlaceItCannotGo)
{
    // The flag is set just for this call, and no answer is queued for it, unlike in
    // addSystemAsked().
    state().gTreeBusy = true;
    job->AddSystem();
    state().gTreeBusy = false;
    // A second system is needed because the rules differ: the first stays unzoned, while this one
    // gets a zone and must then refuse a room placed directly in it.
    const QString second = tree().children("n0").last();
    tree().select(second);
    prompt.answer(PromptAnswer::Yes); // its room moves into the zone
    job->AddZone();
    const QString zone = childTagged(second, "zone");
    ASSERT_EQ(tree().tag(zone), "zone");
    // Drops the clicks and prompts that the preparation caused, so the totals at the end count the
    // refusals alone.
    window.clicks.clear();
    prompt.clear();

    struct Case {
        // Either a literal tree key, such as "n0", or one of the words "system", "system2" and
        // "room", which the loop replaces with the key of this run.
        const char *selection;
        // Holds methods without parameters. AddWall() can also be given a direction and a length,
        // and is checked by itself after the loop.
        void (Job::*add)();
        const char *message;
    };
    const std::vector<Case> cases = {
        {"custinfo", &Job::AddZone, "Zones can only be added to a system."},
        {"n0", &Job::AddRoom, "Rooms can only be added to a system."},
        {"system2", &Job::AddRoom, "Rooms can only be added to a zone in a zoned system."},
        {"system", &Job::AddWindow, "Windows can only be added to a wall."},
        {"room", &Job::AddDoor, "Doors can only be added to a wall."},
        {"room", &Job::AddSkylight, "Skylights can only be added to a ceiling."},
        {"system", &Job::AddCeiling, "Ceilings can only be added to a room."},
        {"setup", &Job::AddFloor, "Floors can only be added to a room."},
    };
    // Both baselines are taken after the second system and its zone exist, so a difference at the
    // end can only come from a refused add.
    const int before = rowCount("nodes");
    const int items = tree().count();
    for (const Case &c : cases) {
        // Words that are not one of the three placeholders fall through and are used as keys,
        // which covers "custinfo", "n0" and "setup".
        const QString where = QString(c.selection) == "system2"  ? second
                              : QString(c.selection) == "system" ? system
                              : QString(c.selection) == "room"   ? room
                                                                 : QString(c.selection);
        tree().select(where);
        (job.get()->*c.add)();
        // Stops the test here if nothing was shown, because back() on an empty list is undefined.
        ASSERT_FALSE(prompt.records().empty()) << c.message;
        EXPECT_EQ(prompt.records().back().text, c.message);
        EXPECT_EQ(prompt.records().back().icon, PromptIcon::Exclamation);
    }
    tree().select(system);
    job->AddWall();
    EXPECT_EQ(prompt.records().back().text, "Walls can only be added to a room.");
    // Eight table cases plus the wall make nine, so each refusal showed exactly one prompt.
    EXPECT_EQ(prompt.records().size(), 9u);
    EXPECT_EQ(rowCount("nodes"), before) << "a refusal adds nothing";
    EXPECT_EQ(tree().count(), items);
    EXPECT_TRUE(window.clicks.isEmpty());
}

TEST_F(JobAddTest, ItemsGoUnderTheNearestAllowedAncestorOfTheSelection)
{
    // The first argument of addUnder() is the selected item, which need not become the parent.
    // That is why the parent is checked separately through parentKey().
    const QString wall = addUnder(room, [&] { job->AddWall(); });
    const QString window1 = addUnder(wall, [&] { job->AddWindow(); });
    const QString wall2 = addUnder(window1, [&] { job->AddWall(); }); // a window selected: its room
    EXPECT_EQ(tree().parentKey(wall2), room);
    const QString ceiling = addUnder(room, [&] { job->AddCeiling(); });
    const QString skylight = addUnder(ceiling, [&] { job->AddSkylight(); });
    // With a skylight selected, the next skylight goes one level up, to the ceiling; a ceiling
    // added from the same selection goes two levels up, to the room.
    const QString skylight2 = addUnder(skylight, [&] { job->AddSkylight(); });
    EXPECT_EQ(tree().parentKey(skylight2), ceiling);
    const QString ceiling2 = addUnder(skylight, [&] { job->AddCeiling(); });
    EXPECT_EQ(tree().parentKey(ceiling2), room);
    const QString fromInf = addUnder(childTagged(system, "inf"), [&] { job->AddRoom(); });
    EXPECT_EQ(tree().parentKey(fromInf), system) << "the infiltration item of an unzoned system";
    EXPECT_EQ(tree().text(window1), "Window " + window1) << "an empty name list";
    EXPECT_EQ(tree().imageKey(window1), "Window");
}

TEST_F(JobAddTest, NewItemTakesTheFirstNameOfItsListByRowOrder)
{
    // Row order and alphabetical order disagree on purpose: sorting by name would give "Apple".
    state().dbNames.execute("INSERT INTO wall (Name, roworder) VALUES ('Zebra', 1), ('Apple', 2)");
    const QString wall = addUnder(room, [&] { job->AddWall(); });
    EXPECT_EQ(tree().text(wall), "Zebra");
    EXPECT_EQ(column(NodeIdOf(wall), "Name").text(), "Zebra");
}

TEST_F(JobAddTest, WallStartsWithTheRoomsHeightAndAsksForADirection)
{
    // Three different numbers show which room value lands in which wall column: the height is
    // taken over directly, while width and length are only parked in tmpWidth and tmpLength.
    db().execute("UPDATE nodes SET Height = 8, Width = 12, Length = 15 WHERE Node = ?", {int(NodeIdOf(room))});
    const QString wall = addUnder(room, [&] { job->AddWall(); });
    const int id = NodeIdOf(wall);
    // A wall added without a direction stays unsaved, with Direction null, and the pending input
    // holds the request until one is set.
    EXPECT_TRUE(column(id, "unsaved").toBool());
    EXPECT_TRUE(column(id, "Direction").isNull());
    EXPECT_EQ(column(id, "Height").number(), 8);
    EXPECT_EQ(column(id, "tmpWidth").number(), 12);
    EXPECT_EQ(column(id, "tmpLength").number(), 15);
    EXPECT_TRUE(state().gPendingInput.Active);
    EXPECT_EQ(state().gPendingInput.Message, "You must set the wall direction.");
    EXPECT_EQ(window.clicks.last(), wall);

    tree().select(room);
    // With direction and length given, nothing is left to ask: the wall is saved at once. Its
    // length is the 12 passed in, not the room's 15, while the height of 8 still comes from the
    // room.
    job->AddWall(2, 12);
    // Adding a wall also selects it, so the selection gives the new key. This does not hold while
    // gNoAutoSelect is set.
    const int quick = NodeIdOf(tree().selectedKey());
    EXPECT_FALSE(column(quick, "unsaved").toBool());
    EXPECT_EQ(column(quick, "Direction").number(), 2);
    EXPECT_EQ(column(quick, "Length").number(), 12);
    EXPECT_EQ(column(quick, "Height").number(), 8);
}

TEST_F(JobAddTest, WallsAndCeilingsWithoutAutoSelectLeaveTheSelection)
{
    tree().select(room);
    state().gNoAutoSelect = true;
    // The room stays selected through all three adds, so two walls and a ceiling end up as its
    // three children.
    job->AddWall(0, 10);
    job->AddWall(2, 12);
    job->AddCeiling();
    state().gNoAutoSelect = false;
    EXPECT_EQ(tree().selectedKey(), room);
    EXPECT_EQ(tree().childCount(room), 3);
    EXPECT_EQ(window.clicks.size(), 3) << "each is still opened in its editor";
}

TEST_F(JobAddTest, CeilingTakesTheRoomsDimensionsAndFloorIsMarkedAutoAdd)
{
    db().execute("UPDATE nodes SET Width = 12.5, Length = 20 WHERE Node = ?", {int(NodeIdOf(room))});
    const QString ceiling = addUnder(room, [&] { job->AddCeiling(); });
    // A ceiling gets its size from the room and is saved straight away, whereas the floor added
    // below stays unsaved.
    EXPECT_FALSE(column(NodeIdOf(ceiling), "unsaved").toBool());
    EXPECT_EQ(column(NodeIdOf(ceiling), "Length").number(), 20);
    EXPECT_EQ(column(NodeIdOf(ceiling), "Width").number(), 12.5);
    EXPECT_EQ(column(NodeIdOf(ceiling), "partstd").number(), -999) << "an ordinary ceiling, no zero partition";
    EXPECT_EQ(column(NodeIdOf(ceiling), "partwtd").number(), -999);
    // Returns the room's width as text, looked up from the ceiling's key. An unknown key gives
    // empty text instead of an error.
    EXPECT_EQ(job->GetParentWidth(ceiling), "12.5");
    EXPECT_EQ(job->GetParentLength("n999"), "");
    const QString floor = addUnder(room, [&] { job->AddFloor(); });
    EXPECT_TRUE(column(NodeIdOf(floor), "autoadd").toBool());
    EXPECT_TRUE(column(NodeIdOf(floor), "unsaved").toBool());
}

TEST_F(JobAddTest, ZoneOnASystemWithRoomsAsksAndMovesOnlyItsUnzonedRooms)
{
    // Gives the room a branch of its own, so the move has to carry a wall along with it.
    const QString wall = addUnder(room, [&] { job->AddWall(); });
    // AddWall() without a direction leaves a request pending; it is cleared so that it plays no
    // part in the zone steps.
    state().gPendingInput = {};
    addUnder(system, [&] { job->AddRoom(); });
    const int rowsBefore = rowCount("nodes");

    prompt.answer(PromptAnswer::No);
    tree().select(system);
    job->AddZone();
    EXPECT_EQ(prompt.records().back().text,
              "This system already has rooms. If you proceed, they will be moved to this zone. Continue?");
    EXPECT_EQ(rowCount("nodes"), rowsBefore);

    prompt.answer(PromptAnswer::Yes);
    tree().select(system);
    job->AddZone();
    const QString zone = childTagged(system, "zone");
    // The tree and the Parent column are checked separately, since the move has to change both in
    // the same way.
    EXPECT_EQ(tree().childCount(zone), 2);
    EXPECT_TRUE(tree().bold(zone));
    EXPECT_EQ(tree().foreColor(zone), kZoneColor);
    EXPECT_EQ(tree().imageKey(zone), "");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM nodes WHERE job = 'working' AND Tag = 'room' AND Parent = ?",
                          {int(NodeIdOf(zone))})
                  .number(),
              2);
    EXPECT_FALSE(tree().contains(room)) << "a moved room gets a new id";
    EXPECT_FALSE(tree().contains(wall));
    EXPECT_EQ(rowCount("nodes"), rowsBefore + 1) << "the zone is the only new row";
    EXPECT_EQ(childTexts(system), QStringList({"Zone " + zone, "Infiltration", "Ventilation", "Duct Load"}));

    // A second zone: the first zone's rooms stay where they are; no question.
    tree().select(system);
    // No answer is queued: the rooms already belong to the first zone, so there is nothing to ask
    // about.
    job->AddZone();
    EXPECT_EQ(tree().childCount(zone), 2);

    // In a zoned system a new room goes into the zone of the selected room.
    const QString zoned = addUnder(tree().children(zone).first(), [&] { job->AddRoom(); });
    EXPECT_EQ(tree().parentKey(zoned), zone);
    EXPECT_EQ(column(NodeIdOf(zoned), "Parent").number(), NodeIdOf(zone));
}

TEST_F(JobAddTest, AFullJobRefusesAnotherItemWithAClearMessage)
{
    // New ids follow the highest one in use, so a single row with id 32767 fills the job without
    // adding thousands of items.
    db().execute("INSERT INTO nodes (job, Node, Parent, Tag) VALUES ('working', 32767, 0, 'block')");
    const int rows = rowCount("nodes");
    tree().select(room);
    job->AddFloor();
    ASSERT_FALSE(prompt.messages().isEmpty());
    EXPECT_TRUE(prompt.messages().last().contains("largest number of items a job can hold"));
    EXPECT_EQ(rowCount("nodes"), rows);
    // The job root, the five rows of the system and the block row make 7 rows, so 9 items are
    // expected. The block row was written straight to the table, so the tree can only show it
    // after being filled again from the rows.
    EXPECT_EQ(tree().count(), rows + 2) << "the tree shows every row (and the two fixed roots)";
}
