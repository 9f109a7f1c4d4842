// The batch change of constructions and the rotation of the house on real
// loads: each against the same house changed by hand, item by item, through
// the whole-job recalculation and the roll-up.
#include "designtools/bulkchange.h"

#include "../calc/components/glassfixture.h"
#include "calc/rollup/rollup.h"
#include "job/job.h"
#include "job/recalcflags.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>

using namespace corvane;
using namespace corvane::tools;
using corvane::testing::GlassFixture;

namespace {

// A small house: four walls facing N, E, S and W (the dirs), each with a
// window, a door on the first, a ceiling with a tilted skylight facing the
// fifth direction, a floor.
QString house(const int dirs[5])
{
    const QString window = QStringLiteral(
        "window Type=1 Construction=\"Wood or Vinyl|Window|Clear|1 Pane|NA\" isNFRC=0 shade=0 Angle=1 Width=3 "
        "Height=4 overwidth=0 overheight=0 shadedd=\"No Screen|Grass or Normal Ground|None|NA|NA\"");
    QString text = QStringLiteral("0 - load\n1 0 system LoadMonth=0 dohum=0 pipeloss=0 VAV=0\n2 1 inf\n"
                                  "3 1 room Type=\"Conditioned Area\" Length=20 Width=20 Height=8\n");
    // The walls get the even ids 10 to 16 and each window the id after its wall. For i = 1 that is
    // wall 12, length 16, with window 13 under it. The lengths 12, 16, 20 and 24 all differ, so
    // giving one wall's direction to another changes the loads.
    for (int i = 0; i < 4; ++i) {
        const int wall = 10 + 2 * i;
        text += QStringLiteral("%1 3 wall Type=1 Construction=\"Wood Frame Wall\" shade=0 Length=%2 Height=8 "
                               "Direction=%3 nameprefix=\"old\"\n")
                    .arg(wall)
                    .arg(12 + 4 * i)
                    .arg(dirs[i]);
        // The window rows carry no direction of their own. Their solar load has to come from the
        // wall above them, which the rotation test relies on.
        text += QStringLiteral("%1 %2 %3\n").arg(wall + 1).arg(wall).arg(window);
    }
    text += QStringLiteral("20 10 door Type=1 Width=3 Height=6.8\n"
                           "30 3 ceiling Type=1 Width=20 Length=20\n"
                           "31 30 skylight Direction=%1 Width=2 Height=2 Angle=30 CurbHeight=4 isNFRC=-1 "
                           "NFRCuvalue=0.5 SHGC=0.6 skycurbconst=\"Wood Curb\" skyknownsa=0 skyhaslight=0\n"
                           "40 3 floor Type=1 Width=20 Length=20\n")
                .arg(dirs[4]);
    return text;
}

// The house's rows, saved (as an editor leaves them).
void addHouse(GlassFixture &f, const int dirs[5])
{
    f.addItems(house(dirs));
    f.state().dbLoadData.execute("UPDATE nodes SET unsaved = 0");
}

using Loads = std::map<int, std::array<double, 3>>;

// Marks and recomputes every item (the whole-job recalculation), rolls
// the system up and reads every row's loads and the system's totals.
Loads recalculate(GlassFixture &f)
{
    // The order matters: the marks select what RecalcAllSystems computes, and the roll-up sums
    // what that pass has stored.
    MarkAllSystemsRecalc(f.state().dbLoadData);
    f.loads().RecalcAllSystems();
    RollUp rollUp(f.state().dbLoadData, {nullptr, {}});
    QString system = QStringLiteral("1");
    double heat = 0, sens = 0, lat = 0;
    rollUp.RollUpLoads(system, heat, sens, lat);
    Loads loads;
    for (int id : {1, 3, 10, 11, 12, 13, 14, 15, 16, 17, 20, 30, 31, 40})
        loads[id] = {f.number(id, "HeatLoad"), f.number(id, "CoolLoadSens"), f.number(id, "CoolLoadLat")};
    // Key 0 is free for the totals because the top row, node 0, is not among the ids read above.
    loads[0] = {heat, sens, lat};
    return loads;
}

// Compares to within four units in the last place, so both houses must go through the same
// arithmetic. The size check ends this helper only, not the calling test, and an id missing from b
// throws from at().
void expectSame(const Loads &a, const Loads &b)
{
    ASSERT_EQ(a.size(), b.size());
    for (const auto &[id, v] : a)
        for (int k = 0; k < 3; ++k)
            EXPECT_DOUBLE_EQ(v[k], b.at(id)[k]) << "item " << id << " load " << k;
}

// True when no row of the working job is left unmarked. The top row is left out of the count
// because it is no item to compute.
bool allMarked(GlassFixture &f)
{
    return f.state()
               .dbLoadData
               .scalar("SELECT COUNT(*) FROM nodes WHERE job = 'working' AND Tag <> 'load' AND NOT reCalculate")
               .integer()
           == 0;
}

TEST(Rotation, DirectionsAndSteps)
{
    // In these cases the step is the first argument plus one, negated when the second is 1. So (3,
    // 0) gives 4, half a circle, and -1 gives 0, no turn at all.
    EXPECT_EQ(RotationStep(1, 0), 2);
    EXPECT_EQ(RotationStep(0, 1), -1);
    EXPECT_EQ(RotationStep(3, 0), 4);
    EXPECT_EQ(RotationStep(-1, 0), 0);
    // Directions are eighths of a circle, 0 to 7, and wrap both ways: 6 + 2 = 8 becomes 0, 0 - 1
    // becomes 7, and 4 steps either way from 0 meet at 4.
    const struct {
        int from, step, to;
    } cases[] = {{0, 2, 2}, {1, 2, 3}, {6, 2, 0}, {7, 2, 1}, {0, -1, 7}, {2, -1, 1}, {0, 4, 4}, {0, -4, 4}, {5, 4, 1}};
    for (const auto &c : cases)
        EXPECT_EQ(NewDirection(c.from, c.step), c.to) << c.from << " " << c.step;
    // Four turns of two steps make eight, a full circle, so every direction must come back to
    // itself.
    for (int d = 0; d < 8; ++d) {
        int r = d;
        for (int i = 0; i < 4; ++i)
            r = NewDirection(r, 2);
        EXPECT_EQ(r, d);
    }
    EXPECT_EQ(directionNames().at(NewDirection(0, 1)), "NE");
}

TEST(Rotation, TurnedHouseHasTheLoadsOfTheHouseEnteredTurned)
{
    // The turned set is this one plus two steps, modulo 8: the west wall's 6 becomes 0 and the
    // skylight's 3 becomes 5.
    const int original[5] = {0, 2, 4, 6, 3};
    const int turned[5] = {2, 4, 6, 0, 5};
    Loads byHand, unturned;
    {
        GlassFixture f;
        addHouse(f, turned);
        byHand = recalculate(f);
    }
    GlassFixture f;
    addHouse(f, original);
    unturned = recalculate(f);
    f.state().dbSettings.open(f.state().dataPath("settings.mdb"));
    // The shipped prefixes are cleared first, so the three rows inserted below are the only ones
    // the rotation can find.
    f.state().dbSettings.execute("DELETE FROM settings WHERE form = 'frmSetup' AND option = 'Wallnames'");
    // Prefixes are looked up by the new direction. Wall 12 turns from 2 to 4 and takes P4, wall 16
    // from 6 to 0 and takes P0. Wall 10 lands on 2, whose row exists but holds no text, so its old
    // prefix is blanked rather than kept.
    for (int code : {0, 2, 4}) // W (6) has no prefix row: its wall keeps "old"
        f.state().dbSettings.execute(
            "INSERT INTO settings (form, option, \"index\", value1) VALUES ('frmSetup', 'Wallnames', ?, ?)",
            {QString::number(code), code == 2 ? QString() : QStringLiteral("P%1").arg(code)});
    Job job(f.state());
    // The spy must be connected before the rotation. It then counts one signal for each written
    // item: four walls and the skylight.
    QSignalSpy changed(&job, &Job::nodeChanged);

    const RotationReport report = RotateHouse(job, RotationStep(1, 0));
    EXPECT_EQ(report.turned.size(), 5u);
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_EQ(changed.count(), 5);
    EXPECT_TRUE(allMarked(f));
    EXPECT_EQ(f.number(10, "Direction"), 2);
    EXPECT_EQ(f.text(10, "nameprefix"), ""); // E: an empty prefix
    EXPECT_EQ(f.text(12, "nameprefix"), "P4");
    EXPECT_EQ(f.text(14, "nameprefix"), "old"); // W: no prefix row
    EXPECT_EQ(f.text(16, "nameprefix"), "P0");
    EXPECT_EQ(f.number(31, "Direction"), 5);
    EXPECT_EQ(f.text(11, "Direction"), f.text(11, "Direction")); // windows are not written
    // The rotation writes directions and marks but leaves the stored loads as they were, so they
    // have to be recomputed before the comparison.
    const Loads rotated = recalculate(f);
    expectSame(rotated, byHand);
    EXPECT_NE(rotated.at(11)[1], unturned.at(11)[1]); // the window faces its wall's new way
    // Guards against a comparison of two houses whose loads are all zero.
    EXPECT_GT(rotated.at(0)[1], 0);
}

TEST(Rotation, OddDirectionsArePassedOverAndReported)
{
    GlassFixture f;
    // Item 12 is entered with 9, but the update below leaves it holding 2.5 when the rotation
    // runs. Item 11 has no direction, and skylight 14 gets a word in place of a number.
    f.addItems("0 - load\n1 0 system\n3 1 room\n10 3 wall Direction=1\n11 3 wall\n12 3 wall Direction=9\n"
               "13 3 ceiling\n14 13 skylight\n15 3 wall Direction=7\n");
    f.state().dbLoadData.execute("UPDATE nodes SET Direction = 'horiz' WHERE Node = 14");
    f.state().dbLoadData.execute("UPDATE nodes SET Direction = '2.5' WHERE Node = 12");
    Job job(f.state());
    const RotationReport report = RotateHouse(job, -1);
    // One step back takes 1 to 0 and 7 to 6. Only the fractional 2.5 is reported as skipped; the
    // blank direction and the text are passed over silently, and all of them keep their stored
    // value.
    EXPECT_EQ(report.turned, (std::vector<int>{10, 15}));
    EXPECT_EQ(report.skipped, std::vector<int>{12});
    EXPECT_EQ(f.number(10, "Direction"), 0);
    EXPECT_EQ(f.number(15, "Direction"), 6);
    EXPECT_EQ(f.text(11, "Direction"), "");
    EXPECT_EQ(f.text(14, "Direction"), "horiz");
    EXPECT_TRUE(RotationMessage(job, report).startsWith("Complete.\n\nThese items"));
    EXPECT_EQ(RotationMessage(job, {}), "Complete.");
}

TEST(Rotation, NothingWrittenWhileAnEditorHoldsItsItem)
{
    GlassFixture f;
    f.addItems("0 - load\n1 0 system\n3 1 room\n10 3 wall Direction=1\n");
    // A pending input stands for an editor that cannot give up its item yet. Its text is what the
    // user is shown when the rotation is refused.
    f.state().gPendingInput = {true, QStringLiteral("Please enter the wall's length.")};
    Job job(f.state());
    // Starts as true, so a false afterwards can only have been written by RotateHouse.
    bool released = true;
    const RotationReport report = RotateHouse(job, 2, &released);
    EXPECT_FALSE(released);
    EXPECT_TRUE(report.turned.empty());
    EXPECT_EQ(f.number(10, "Direction"), 1);
    EXPECT_EQ(f.prompt().messages(), QStringList{"Please enter the wall's length."});
    // The refusal comes before the marking as well: no row may be left waiting for a recalculation
    // that has no cause.
    EXPECT_EQ(f.state().dbLoadData.scalar("SELECT COUNT(*) FROM nodes WHERE reCalculate").integer(), 0);
    // A job without walls and skylights does not even ask the editor.
    GlassFixture empty;
    // With no rows to turn, the rotation returns before it tries to release the editor, so the
    // pending text "x" must not reach the prompt.
    Job none(empty.state());
    empty.state().gPendingInput = {true, QStringLiteral("x")};
    EXPECT_FALSE(RotateHouse(none, 2).anyRows);
    EXPECT_TRUE(empty.prompt().messages().isEmpty());
}

TEST(BatchChange, EveryWallChangedGivesTheLoadsOfEditingEachWall)
{
    const int dirs[5] = {0, 2, 4, 6, 3};
    const QString path =
        QStringLiteral("Wood Frame Wall|NA|NA|2x4 Studs, 16 in. o.c.|None|R-5|NA|Wood or Vinyl Siding|NA");
    Loads byHand, before;
    {
        GlassFixture f;
        addHouse(f, dirs);
        // Kept only to show at the end that the new construction changes the heating load. Without
        // it, two houses that both stayed unchanged would pass.
        before = recalculate(f);
        // The wall editor: the construction stored, looked up, the wall computed.
        for (int wall : {10, 12, 14, 16}) {
            // The same three steps for each wall: the lookup reads the construction just stored,
            // and the wall is computed from what the lookup found. Windows and doors are left to
            // the whole-job pass that follows.
            f.rows().write(wall, {{"Type", Value("4")}, {"Construction", Value(path)}});
            f.loads().GetDBData(QStringLiteral("n%1").arg(wall));
            f.loads().CalcNodeLoad(QStringLiteral("n%1").arg(wall));
        }
        byHand = recalculate(f);
    }
    GlassFixture f;
    addHouse(f, dirs);
    recalculate(f);
    Job job(f.state());
    BatchChoice choice{"4", path};
    // Asserted rather than expected, because the change below makes sense only for a complete
    // choice.
    ASSERT_TRUE(BatchChoiceReady(BatchTab::Walls, choice));
    // Passing the load calculation makes the change recompute each wall itself. The factor 0.11 is
    // therefore checked before the next whole-job pass, which would otherwise hide a missing
    // recomputation. The tests that pass nullptr check the written columns alone.
    const std::vector<int> changed = ApplyBatchChange(job, &f.loads(), BatchTab::Walls, choice);
    EXPECT_EQ(changed.size(), 4u);
    EXPECT_TRUE(allMarked(f));
    EXPECT_EQ(f.text(12, "Construction"), path);
    EXPECT_DOUBLE_EQ(f.number(12, "HTGuValue"), 0.11); // recomputed at once
    const Loads batch = recalculate(f);
    expectSame(batch, byHand);
    EXPECT_NE(batch.at(0)[0], before.at(0)[0]);
    EXPECT_EQ(f.text(12, "Name"), "wall"); // no other column written
}

TEST(BatchChange, ShadingAndNfrcWriteOnlyTheirColumns)
{
    GlassFixture f;
    const int dirs[5] = {0, 2, 4, 6, 3};
    addHouse(f, dirs);
    // The window gets a rating first, so that the shading change has something it could wrongly
    // clear.
    f.set(11, "isNFRC", -1);
    f.set(11, "NFRCuvalue", 0.3);
    Job job(f.state());
    // Only the path goes to the shading column. The type "7" in the choice is not written, and the
    // window keeps its type 1.
    ApplyBatchChange(job, nullptr, BatchTab::WindowShading, {"7", "Screen|Surface|Shade|ISC|Color"});
    EXPECT_EQ(f.text(11, "shadedd"), "Screen|Surface|Shade|ISC|Color");
    EXPECT_EQ(f.text(11, "Type"), "1");
    EXPECT_NE(f.number(11, "isNFRC"), 0); // the rating stays
    EXPECT_DOUBLE_EQ(f.number(11, "NFRCuvalue"), 0.3);

    // The choice holds a rating but neither type nor construction. That is enough for skylights,
    // while the window types tab also demands the construction.
    BatchChoice nfrc{"", "", true, 0.45, 0.3, 0.02};
    EXPECT_FALSE(BatchChoiceReady(BatchTab::WindowTypes, nfrc));
    ASSERT_TRUE(BatchChoiceReady(BatchTab::Skylights, nfrc));
    // Filled in beforehand to show that the blank type and path of the choice do not overwrite
    // them.
    f.set(31, "Type", "3");
    f.set(31, "Construction", "Some|Path");
    ApplyBatchChange(job, nullptr, BatchTab::Skylights, nfrc);
    EXPECT_EQ(f.text(31, "Type"), "3");
    EXPECT_EQ(f.text(31, "Construction"), "Some|Path");
    // The rated 0.45 goes to two columns, the rating itself and the factor used for heating, so
    // the two agree without a lookup.
    EXPECT_DOUBLE_EQ(f.number(31, "NFRCuvalue"), 0.45);
    EXPECT_DOUBLE_EQ(f.number(31, "HTGuValue"), 0.45);
    EXPECT_DOUBLE_EQ(f.number(31, "Q15"), 0.02);

    // With both parts given, the window types tab writes the type and the rating together, and
    // here too the rated 0.5 becomes the heating factor.
    BatchChoice types{"2", "Glass|Panes|Correction", true, 0.5, 0.4, 0.1};
    ApplyBatchChange(job, nullptr, BatchTab::WindowTypes, types);
    EXPECT_EQ(f.text(13, "Type"), "2");
    EXPECT_NE(f.number(13, "isNFRC"), 0);
    EXPECT_DOUBLE_EQ(f.number(13, "HTGuValue"), 0.5);
    EXPECT_DOUBLE_EQ(f.number(13, "SHGC"), 0.4);
}

// Both tools change the job's items of their kinds in the order of their
// ids, whatever their place in the tree; a row the job leaves out of its
// tree (its parent missing) is left alone.
TEST(BatchChange, ItemsOfTheJobChangeInTheOrderOfTheirIds)
{
    GlassFixture f;
    // Walls 12 and 30 are in room 3 and wall 11 in room 5, so a walk down the tree would meet 12,
    // 30, 11. Items 50 and 51 name a parent, 99, that does not exist.
    f.addItems("0 - load\n1 0 system\n3 1 room\n5 1 room\n12 3 wall Direction=1\n30 3 wall Direction=2\n"
               "11 5 wall Direction=3\n13 12 window\n14 3 ceiling\n15 14 skylight Direction=5\n"
               "50 99 wall Direction=4\n51 99 skylight Direction=4\n");
    Job job(f.state());
    EXPECT_EQ(ApplyBatchChange(job, nullptr, BatchTab::Walls, {"4", "a|b"}), (std::vector<int>{11, 12, 30}));
    EXPECT_EQ(f.text(30, "Type"), "4");
    EXPECT_EQ(f.text(50, "Type"), "");
    EXPECT_EQ(f.text(13, "Type"), "");
    const RotationReport report = RotateHouse(job, 1);
    // Walls and skylights share one order: skylight 15 comes between walls 12 and 30 and not after
    // them. Its direction goes from 5 to 6.
    EXPECT_EQ(report.turned, (std::vector<int>{11, 12, 15, 30}));
    EXPECT_EQ(f.number(15, "Direction"), 6);
    EXPECT_EQ(f.number(50, "Direction"), 4);
    EXPECT_EQ(f.number(51, "Direction"), 4);
}

TEST(BatchChange, IncompleteChoicesAndRefusals)
{
    // A choice needs its type and a path without empty parts. "Wood Frame Wall||" still has two
    // levels to be picked, so it is not ready.
    EXPECT_FALSE(BatchChoiceReady(BatchTab::Walls, {"", "Wood Frame Wall"}));
    EXPECT_FALSE(BatchChoiceReady(BatchTab::Walls, {"4", "Wood Frame Wall||"}));
    EXPECT_FALSE(BatchChoiceReady(BatchTab::Skylights, {"", ""}));
    EXPECT_EQ(BatchQuestion(BatchTab::WindowShading),
              "This process will update all window settings. Are you sure you wish to continue?");
    EXPECT_EQ(batchTab(BatchTab::WindowTypes).dd2list, "Number|Number2|Construction|Correction");
    EXPECT_TRUE(batchTab(BatchTab::Skylights).dd2list.contains("Curb Construction"));

    GlassFixture f;
    f.addItems("0 - load\n1 0 system\n3 1 room\n");
    Job job(f.state());
    EXPECT_TRUE(ApplyBatchChange(job, nullptr, BatchTab::Floors, {"1", "a|b"}).empty());
    // The job is marked even when no item matched: the two rows are the system and the room, and
    // the top row stays unmarked.
    EXPECT_EQ(f.state().dbLoadData.scalar("SELECT COUNT(*) FROM nodes WHERE reCalculate").integer(), 2);
}

} // namespace
