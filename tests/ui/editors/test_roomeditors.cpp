// The room and zone editors driven as a user would, offscreen: loading and
// storing rooms and zones, the dimension lock, the appliance grid and the
// internal gains, the quick-add buttons and "Add Rooms/Wings".
#include "aedgraphprobe.h"
#include "editorfixture.h"

#include "support/editcounter.h"

#include "ui/editors/frmblock.h"
#include "ui/editors/toolbarkeys.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextBrowser>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

namespace {

// Puts rooms into the database and the tree by hand and drives the appliance grid by keyboard. The
// rest, such as the job, the forms, the read-outs and the recorded calculation calls, comes from
// EditorFixture. A test sets up its rows first and then clicks an item, because the form reads its
// values from the row at that moment.
class RoomEditorTest : public EditorFixture {
protected:
    // A saved room row under the system, in the tree as the job loads it.
    QString addSavedRoom(int id, const QString &name, const QString &roomloads = {})
    {
        // Some columns hold other things than their names say: Angle is the number of occupants
        // (2), slab the guests (1), numpeople the small plants (3), and Direction the floor level,
        // where 2 is the second floor. The gains expected in the tests follow from these numbers.
        db().execute("INSERT INTO nodes (job, Node, Parent, Tag, Name, Length, Width, Height, Angle, slab, numpeople, "
                     "Direction, Type, roomloads, unsaved) VALUES ('working', ?, ?, 'room', ?, 20, 12, 8, 2, 1, 3, "
                     "2, 'Conditioned Area', ?, 0)",
                     {id, int(NodeIdOf(system)), name, roomloads});
        // The tree item follows the row, so that a click on it finds something to load.
        const QString key = NodeKey(id);
        tree().add(system, key, name);
        tree().setTag(key, "room");
        return key;
    }
    // Reads the six cells of a grid row as text. A cell without an item gives a null string, which
    // compares equal to "", so the expected lists need not tell the two apart.
    QStringList gridRow(int row)
    {
        QStringList cells;
        for (int c = 0; c < 6; ++c)
            cells << (roomForm().vsIL->item(row, c) ? roomForm().vsIL->item(row, c)->text() : QString());
        return cells;
    }
    // Edits a grid cell: opens the in-place editor, types, presses Enter.
    void editCell(int row, int col, const QString &text)
    {
        QTableWidget *grid = roomForm().vsIL;
        roomForm().show();
        grid->setCurrentCell(row, col);
        grid->editItem(grid->item(row, col));
        // Qt makes the in-place editor a child of the grid's viewport, which is the only way to
        // reach it from here.
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        // A failure here leaves this helper only; the calling test goes on and its own
        // expectations then fail too.
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        // Typing an empty text would send no key at all and leave the old value standing, so the
        // selected text is deleted instead.
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();                                   // the view commits the cell after the key
        // processEvents does not carry out deletions deferred at this loop level. Without this
        // step the next edit's findChild could return the old, closed editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed editor goes
    }
};

} // namespace

// A room added while another is on show takes over that room's height and level but not its length
// and width, so it starts incomplete and the dimension lock goes on.
TEST_F(RoomEditorTest, ANewRoomShowsStartValuesAndIsStoredWithTheDimensionLock)
{
    // The room shown before gives the new room its height and floor level.
    const QString saved = addSavedRoom(40, "Den");
    click(saved);
    // The level the new room has to take over is picked by a click, as a user does it.
    roomForm().optFloor[FrmRoom::kSecondFloor]->click();
    // The lock is cleared here so that the one found after AddRoom must come from AddRoom.
    state().gPendingInput = {};
    tree().select(system);
    job->AddRoom();
    const QString added = tree().selectedKey();
    ASSERT_EQ(roomForm().itemKey(), added);
    FrmRoom &f = roomForm();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f.cD1[i]->Text(), "0") << i;
    // Length and width start blank rather than "0": these are the values the user still has to
    // give.
    EXPECT_EQ(f.cD1[FrmRoom::kLength]->Text(), "");
    EXPECT_EQ(f.cD1[FrmRoom::kWidth]->Text(), "");
    EXPECT_EQ(f.cD1[FrmRoom::kHeight]->Text(), "8");
    EXPECT_TRUE(f.optFloor[FrmRoom::kSecondFloor]->isChecked());
    EXPECT_EQ(f.Combo2->currentText(), "Conditioned Area");
    EXPECT_EQ(f.vsIL->rowCount(), 3) << "the reference rows of scenario 4";
    // The first cell, the quantity, is blank, so a reference row adds no gain until a number is
    // entered there.
    EXPECT_EQ(gridRow(0), QStringList({"", "Aquarium", "50", "100", "1", "1"}));
    EXPECT_TRUE(state().gPendingInput.Active);
    EXPECT_EQ(state().gPendingInput.Message, "You must set the room dimensions.");
    const int id = NodeIdOf(added);
    // The row is already stored as a saved one although the lock is on; the lock does not hold
    // back the first store.
    EXPECT_EQ(column(id, "unsaved").number(), 0);
    // The blank length reads as the number 0 from the row.
    EXPECT_EQ(column(id, "Length").number(), 0);
    EXPECT_EQ(column(id, "Height").number(), 8);
    EXPECT_EQ(column(id, "Direction").number(), 2);
    EXPECT_EQ(column(id, "Type").text(), "Conditioned Area");

    // The lock holds until length, width and height are all set.
    type(f.cD1[FrmRoom::kLength], "15");
    EXPECT_TRUE(state().gPendingInput.Active);
    // The height of 8 was taken over from the other room, so the width is the last of the three
    // values and ends the lock.
    type(f.cD1[FrmRoom::kWidth], "11");
    EXPECT_FALSE(state().gPendingInput.Active);
    // 15 x 11 = 165, stored as soon as the width is typed.
    EXPECT_EQ(column(id, "SesFloorArea").number(), 165);
    // The lock is not a one-time check: emptying a dimension that was already set brings it back.
    type(f.cD1[FrmRoom::kHeight], "");
    EXPECT_TRUE(state().gPendingInput.Active) << "a blank height";
}

TEST_F(RoomEditorTest, ASavedRoomShowsItsRowAndTypingRenamesTreeAndHeadings)
{
    db().execute("UPDATE nodes SET unsaved = 0 WHERE job = 'working'");
    const QString den = addSavedRoom(40, "Den");
    click(den);
    FrmRoom &f = roomForm();
    // Occupants come from the Angle column and small plants from numpeople, as addSavedRoom wrote
    // them.
    EXPECT_EQ(f.cD1[FrmRoom::kOccupants]->Text(), "2");
    EXPECT_EQ(f.cD1[FrmRoom::kSmallPlants]->Text(), "3");
    EXPECT_EQ(f.cD1[FrmRoom::kLength]->Text(), "20");
    EXPECT_TRUE(f.optFloor[FrmRoom::kSecondFloor]->isChecked());
    EXPECT_FALSE(state().gPendingInput.Active);
    EXPECT_EQ(f.Label9[FrmRoom::kDimensionsHeading]->text(), "Den Dimensions:");
    // Gains of 2 occupants, 1 guest and 3 small plants: 690 sensible,
    // 400 + 180 + 30 latent.
    EXPECT_EQ(readouts.shown, QStringList({"0", "690", "610"}));
    // Nothing has been typed yet, so these values were computed and stored by showing the room.
    // The sensible part is 3 people x 230 = 690; the plants add to the latent part only.
    EXPECT_EQ(column(40, "CoolLoadSens").number(), 690);
    EXPECT_EQ(column(40, "CoolLoadLat").number(), 610);

    // The name is an editable combo box, so the keys go to its inner line edit.
    QLineEdit *name = f.cmbName->lineEdit();
    name->selectAll();
    QTest::keyClicks(name, "Study");
    // The tree text and the headings follow the typing at once, while the row waits for a store.
    EXPECT_EQ(tree().text(den), "Study");
    EXPECT_EQ(f.Label9[FrmRoom::kLoadsHeading]->text(), "Study Internal Loads");
    EXPECT_EQ(column(40, "Name").text(), "Den") << "the row's name changes at the next store";
    // Selecting another item is what stores the room that is being left.
    click(room);
    EXPECT_EQ(column(40, "Name").text(), "Study");
}

TEST_F(RoomEditorTest, EmptyLevelAndTypeShowBasementAndConditionedArea)
{
    const QString den = addSavedRoom(40, "Den");
    // The columns are emptied before the click, because the form reads the row only when it is
    // loaded.
    db().execute("UPDATE nodes SET Direction = NULL, Type = NULL WHERE Node = 40");
    click(den);
    EXPECT_TRUE(roomForm().optFloor[FrmRoom::kBasement]->isChecked());
    // The caption goes with the level: for a basement the form asks for the height above grade.
    EXPECT_EQ(roomForm().Label1[FrmRoom::kHeightCaption]->text(), "Average Above Grade Height");
    EXPECT_EQ(roomForm().Combo2->currentText(), "Conditioned Area");
}

// The room's "AED Graph" command adds up the glass hours of its windows.
TEST_F(RoomEditorTest, AedGraphAddsTheGlassHoursOfTheRoomsWindows)
{
    // This local room hides the fixture's room of the same name for the rest of the test.
    const QString room = addSavedRoom(50, "Den");
    // The windows hang under a wall and not directly under the room, so the sum has to go down two
    // levels, from 50 to 51 to 52 and 53.
    db().execute("INSERT INTO nodes (job, Node, Parent, Tag, Name) VALUES ('working', 51, 50, 'wall', 'W')");
    for (int id : {52, 53})
        db().execute("INSERT INTO nodes (job, Node, Parent, Tag, Name, aed8, aed20) "
                     "VALUES ('working', ?, 51, 'window', 'G', 100, 40)",
                     {id});
    // The wall and the windows exist as rows only and have no tree items, so the room is loaded by
    // its key and the graph must find them through the database.
    roomForm().LoadNode(room);
    const auto seen = PressAedGraph(roomForm());
    ASSERT_TRUE(seen.has_value());
    // The values run from aed8 to aed20, which makes 20 - 8 + 1 = 13. The size is asserted because
    // front() and back() of an empty list are undefined.
    ASSERT_EQ(seen->hourly.size(), 13u);
    // Two windows with 100 each in aed8 give 200, and with 40 each in aed20 they give 80.
    EXPECT_DOUBLE_EQ(seen->hourly.front(), 200);
    EXPECT_DOUBLE_EQ(seen->hourly.back(), 80);
}

TEST_F(RoomEditorTest, AKeyWithoutARowChangesNothingAndStoresNothing)
{
    const QString den = addSavedRoom(40, "Den");
    click(den);
    // The row changes behind the form; a load of a missing row must not
    // store the form's values over it.
    db().execute("UPDATE nodes SET Name = 'Changed', Length = 33 WHERE Node = 40");
    // Both counts are taken before the failed load, so that they show that it neither rebuilt the
    // checks nor inserted a row for the unknown key.
    const int rebuilds = checkRebuilds;
    const int rows = rowCount("nodes");
    roomForm().LoadNode("n999");
    EXPECT_EQ(roomForm().itemKey(), den);
    // The form keeps the 20 it loaded earlier although the row now says 33: it neither took in the
    // new value nor went blank.
    EXPECT_EQ(roomForm().cD1[FrmRoom::kLength]->Text(), "20");
    // If the load had stored the form first, as a change of item does, the row would read "Den"
    // and 20 again.
    EXPECT_EQ(column(40, "Name").text(), "Changed");
    EXPECT_EQ(column(40, "Length").number(), 33);
    EXPECT_EQ(checkRebuilds, rebuilds);
    EXPECT_EQ(rowCount("nodes"), rows) << "no row added";
}

TEST_F(RoomEditorTest, GridRoundTripsThroughRoomloadsAndRefusesNonNumbers)
{
    // A stored text replaces the reference rows; empty factors read 1.
    const QString stored = "2\tOven\t1200\t300\t0.5\t\r\n\tLamp\t60\t0\t\t1";
    const QString den = addSavedRoom(40, "Den", stored);
    // With no occupants, guests or plants, the read-outs show the gains of the grid alone.
    db().execute("UPDATE nodes SET Angle = 0, slab = 0, numpeople = 0 WHERE Node = 40");
    click(den);
    FrmRoom &f = roomForm();
    // The edits below need both rows to exist, hence the assertion.
    ASSERT_EQ(f.vsIL->rowCount(), 2);
    EXPECT_EQ(gridRow(0), QStringList({"2", "Oven", "1200", "300", "0.5", "1"}));
    // Only the two factors, in the last columns, are filled with 1. The missing quantity stays
    // blank, and the lamp's 60 is therefore absent from the gains.
    EXPECT_EQ(gridRow(1), QStringList({"", "Lamp", "60", "0", "1", "1"}));
    // 2 x 1200 x 0.5 x 1 = 1200 sensible, 2 x 300 x 0.5 = 300 latent.
    EXPECT_EQ(readouts.shown, QStringList({"0", "1200", "300"}));
    // The stored text is no longer the one put in: the factors that were filled in for display are
    // written out. It is kept to compare with after the edits.
    const QString shown = column(40, "roomloads").text();
    EXPECT_EQ(shown, "2\tOven\t1200\t300\t0.5\t1\r\n\tLamp\t60\t0\t1\t1") << "showing the room stores it";

    struct Edit {
        int row, col;
        QString typed;
        QString cellAfter;
        // True when the entry raises the message and the cell goes back to its former text.
        bool refused;
    };
    // The edits act on one grid in this order. The refused ones change nothing; the others leave 3
    // lamps and an oven without a quantity, which is the state checked after the loop.
    const std::vector<Edit> edits{
        {1, 2, "abc", "60", true}, // letters in "Sensible"
        {0, 0, "", "2", true},     // an emptied quantity
        {1, 0, "3", "3", false},   // 3 lamps: 180 more sensible
        {0, 0, "0", "", false},    // a quantity of 0 is shown empty
        {1, 1, "Floor lamp", "Floor lamp", false},
    };
    for (const Edit &e : edits) {
        // The messages of the edit before must go, or an accepted edit would seem to have been
        // refused.
        prompt.clear();
        editCell(e.row, e.col, e.typed);
        EXPECT_EQ(gridRow(e.row)[e.col], e.cellAfter) << e.typed.toStdString();
        EXPECT_EQ(prompt.messages(), e.refused ? QStringList{"Error! Entry must be a number."} : QStringList())
            << e.typed.toStdString();
    }
    // 3 lamps x 60 x 1 x 1 = 180 sensible and no latent gain; the oven dropped out with its
    // quantity. The read-outs follow each grid edit even though the row does not.
    EXPECT_EQ(readouts.shown, QStringList({"0", "180", "0"}));
    EXPECT_EQ(column(40, "roomloads").text(), shown) << "grid edits alone do not store the room";
    click(room); // the main window stores the active editor first
    // The quantity of 0 is stored as an empty cell, the way the grid shows it, and not as "0".
    EXPECT_EQ(column(40, "roomloads").text(), "\tOven\t1200\t300\t0.5\t1\r\n3\tFloor lamp\t60\t0\t1\t1");
    EXPECT_EQ(column(40, "CoolLoadSens").number(), 180);
}

TEST_F(RoomEditorTest, SpaceTypeChangeStoresAndRecomputesTheRoomButLoadingDoesNot)
{
    const QString den = addSavedRoom(40, "Den");
    // Calls recorded during the setup are dropped, so the check after the click speaks of loading
    // alone.
    loads.calls.clear();
    click(den);
    EXPECT_FALSE(loads.calls.contains("RecalcRoomGlass " + den));
    // Setting the index from code sends the same change signal as a pick from the list, so the
    // form reacts to it as to a user.
    roomForm().Combo2->setCurrentIndex(1); // "Heated, not Cooled Area"
    EXPECT_EQ(loads.calls.count("RecalcRoomGlass " + den), 1);
    EXPECT_EQ(column(40, "Type").text(), "Heated, not Cooled Area");
    // Den's people gave 690 sensible before; in a space that is not cooled the gains count as 0.
    EXPECT_EQ(column(40, "CoolLoadSens").number(), 0);
    EXPECT_EQ(readouts.shown, QStringList({"0", "0", "0"}));
    // The busy display is switched on once and off again once.
    EXPECT_EQ(readouts.busyCalls, QList<bool>({true, false}));
}

TEST_F(RoomEditorTest, StoringDuringARemovalWritesNoRowButRebuildsTheChecks)
{
    const QString den = addSavedRoom(40, "Den");
    click(den);
    // The form still holds "Den", so a write of the row would show as the name changing back.
    db().execute("UPDATE nodes SET Name = 'Kept' WHERE Node = 40");
    const int rebuilds = checkRebuilds;
    state().gRemovingNode = true;
    roomForm().SaveNode();
    // The flag is taken back at once, since it would keep later stores from writing as well.
    state().gRemovingNode = false;
    EXPECT_EQ(column(40, "Name").text(), "Kept");
    // The checks are rebuilt even though nothing was written, and exactly once for the call.
    EXPECT_EQ(checkRebuilds, rebuilds + 1);
}

TEST_F(RoomEditorTest, QuickAddButtonsAddWallsOfTheChosenDirectionSet)
{
    const QString den = addSavedRoom(40, "Den"); // 20 long, 12 wide, 8 high
    click(den);
    FrmRoom &f = roomForm();
    // The form starts with the "N/E/W/S" set: "North Wall" adds a north wall.
    EXPECT_TRUE(f.optDir[FrmRoom::kCardinal]->isChecked());
    struct Press {
        int dirSet, button;
        int direction;
        double length;
    };
    // The direction is 2 x button + direction set: button 3 gives 6 in the first set and 7 in the
    // second. Buttons 0 and 2 make walls of the room's length, 20, and buttons 1 and 3 walls of
    // its width, 12.
    const std::vector<Press> presses{{0, 0, 0, 20}, {0, 1, 2, 12}, {0, 2, 4, 20},
                                     {0, 3, 6, 12}, {1, 0, 1, 20}, {1, 3, 7, 12}};
    for (const Press &p : presses) {
        f.optDir[p.dirSet]->click();
        // The lock is set again before each press; otherwise only the first wall would prove that
        // it is cleared.
        state().gPendingInput = {true, "You must set the room dimensions."};
        f.vaBtn1[p.button]->click();
        // The new wall is taken to be the last child of the room, so the walls of earlier rounds
        // do not get in the way.
        const QString wall = tree().children(den).last();
        EXPECT_EQ(tree().tag(wall), "wall");
        EXPECT_EQ(column(NodeIdOf(wall), "Direction").number(), p.direction) << p.button;
        EXPECT_EQ(column(NodeIdOf(wall), "Length").number(), p.length) << p.button;
        // The wall takes its height from the room.
        EXPECT_EQ(column(NodeIdOf(wall), "Height").number(), 8);
        EXPECT_FALSE(state().gPendingInput.Active) << "each quick-added wall clears the lock";
        EXPECT_EQ(tree().selectedKey(), den) << "the room stays selected";
    }
    // Set once more, because the last wall cleared it.
    state().gPendingInput = {true, "You must set the room dimensions."};
    f.vaBtn1[FrmRoom::kCeiling]->click();
    const QString ceiling = tree().children(den).last();
    EXPECT_EQ(tree().tag(ceiling), "ceiling");
    EXPECT_EQ(column(NodeIdOf(ceiling), "Width").number(), 12);
    EXPECT_TRUE(state().gPendingInput.Active) << "a ceiling leaves the lock as it was";
    state().gPendingInput = {};
}

TEST_F(RoomEditorTest, ToolbarShortcutsNeverReachTheFocusedField)
{
    int offered = 0;
    // The handler sees presses and releases; only presses are counted. Returning true takes the
    // key away from the field, which here happens to F5 alone.
    setToolbarKeyHandler([&](int &key, Qt::KeyboardModifiers &, bool pressed) {
        if (pressed)
            ++offered;
        return key == Qt::Key_F5;
    });
    QLineEdit *name = roomForm().cmbName->lineEdit();
    name->clear();
    QTest::keyClick(name, Qt::Key_F5);
    QTest::keyClicks(name, "ab");
    // The handler is removed before the checks, because it refers to the local counter and must
    // not outlive this test.
    setToolbarKeyHandler({});
    // F5, a and b are all offered to the toolbar; the two letters go on to the field because the
    // handler declines them.
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(name->text(), "ab");
}

TEST_F(RoomEditorTest, AddRoomsWingsFillsRowsAndAddsTheRoomsInRowOrder)
{
    // The room gets all its dimensions before it is loaded, so the form opens Add Rooms/Wings from
    // a complete room.
    db().execute("UPDATE nodes SET unsaved = 0, Length = 10, Width = 10, Height = 8 WHERE Node = ?",
                 {int(NodeIdOf(room))});
    click(room);
    roomForm().vbtadblock->click();
    FrmBlock *block = roomForm().block();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->windowTitle(), "Add Rooms/Wings");
    EXPECT_EQ(block->cmbName[FrmBlock::kRow4]->currentText(), "Living Room");
    // Row 1's height fills the other rows; a later height changes its row only.
    type(block->cD1[FrmBlock::heightField(FrmBlock::kRow1)], "9");
    for (int i = 11; i < 15; ++i)
        EXPECT_EQ(block->cD1[i]->Text(), "9") << i;
    type(block->cD1[FrmBlock::heightField(FrmBlock::kRow3)], "10");
    // Row 4 keeps the 9 it got from row 1; the 10 stays in row 3.
    EXPECT_EQ(block->cD1[FrmBlock::heightField(FrmBlock::kRow4)]->Text(), "9");
    // Rows 1, 2 and 4 are used; row 3 has no length.
    const std::vector<std::tuple<int, QString, QString, QString>> rows{
        {0, "14", "16", "Family"}, {1, "12", "15", "Bed 2"}, {2, "11", "", "Skipped"}, {3, "10", "13", "Bath"}};
    for (const auto &[r, width, length, name] : rows) {
        // Width and length alternate in the field array: row 2 has index r = 1 and uses fields 2
        // and 3.
        type(block->cD1[2 * r], width);
        type(block->cD1[2 * r + 1], length);
        block->cmbName[r]->setEditText(name);
    }
    // 12 x 15 = 180.
    EXPECT_EQ(block->fpdroom[FrmBlock::areaField(FrmBlock::kRow2)]->text(), "180");
    // 14 x 16 = 224, 12 x 15 = 180 and 10 x 13 = 130 make 534. Row 3 has a width but no length and
    // adds nothing.
    EXPECT_EQ(block->fpdroom[FrmBlock::kTotalArea]->text(), QString::number(224 + 180 + 130));
    // The highest node number so far; a room that the form inserts must lie above it.
    const int before = int(db().scalar("SELECT MAX(Node) FROM nodes").number());
    block->vaBtn1->click();
    // Runs what the press left in the event queue before the results are read.
    QApplication::processEvents();
    // Row 1 is not added as a new room: it renames and resizes the room the form was opened from.
    EXPECT_EQ(column(NodeIdOf(room), "Name").text(), "Family");
    EXPECT_EQ(column(NodeIdOf(room), "Width").number(), 14);
    // Row 4 is added before row 2.
    QStringList added;
    for (const QString &key : tree().children(system))
        if (tree().tag(key) == "room" && key != room)
            added << key;
    // Three rows are used, but one of them went into the existing room, so two rooms are new. The
    // row without a length made none.
    ASSERT_EQ(added.size(), 2);
    const int bath = int(db().scalar("SELECT Node FROM nodes WHERE Name = 'Bath'").number());
    // Node numbers grow with each insertion, so the smaller number of Bath shows that it was added
    // first.
    const int bed = int(db().scalar("SELECT Node FROM nodes WHERE Name = 'Bed 2'").number());
    EXPECT_GT(bath, before);
    EXPECT_LT(bath, bed);
    // This height was never typed into the row; it is the one filled in from row 1.
    EXPECT_EQ(column(bed, "Height").number(), 9);
    EXPECT_EQ(column(bath, "Length").number(), 13);
    EXPECT_EQ(column(bath, "unsaved").number(), 0);
    EXPECT_EQ(roomForm().block(), nullptr) << "the form closes";
    state().gPendingInput = {};
}

TEST_F(RoomEditorTest, ANewJobStartsTheEditorAfresh)
{
    const QString den = addSavedRoom(40, "Den");
    click(den);
    // The level and the direction set are both moved off their start values, so that the reset is
    // visible.
    roomForm().optFloor[FrmRoom::kThirdFloor]->click();
    roomForm().optDir[FrmRoom::kDiagonal]->click();
    // The answer is queued beforehand, because NewJob asks its question while it runs.
    prompt.answer(PromptAnswer::Yes);
    job->NewJob();
    FrmRoom &f = roomForm();
    // "Text1" is the key the form carries while no item is loaded.
    EXPECT_EQ(f.itemKey(), "Text1");
    EXPECT_TRUE(f.optFloor[FrmRoom::kFirstFloor]->isChecked());
    EXPECT_TRUE(f.optDir[FrmRoom::kCardinal]->isChecked());
    // Den's height of 8 is gone as well, so it cannot pass to a room of the new job.
    EXPECT_EQ(f.cD1[FrmRoom::kHeight]->Text(), "");
    EXPECT_EQ(zoneForm().itemKey(), "Text1");
    // The new job's first room opens with the start values.
    click(childTagged(firstSystem(), "room"));
    // This differs from adding a room beside one already shown, where the height is taken over.
    EXPECT_EQ(f.cD1[FrmRoom::kHeight]->Text(), "");
    EXPECT_TRUE(f.optFloor[FrmRoom::kFirstFloor]->isChecked());
    state().gPendingInput = {};
}

// Each edit of a field is one write of the room's inputs and one calculation
// (its gains, which the calculation stores itself); a change of the space
// type recomputes the room's glass inside that calculation.
TEST_F(RoomEditorTest, EachEditIsOneWriteOfTheInputsAndOneCalculation)
{
    const QString den = addSavedRoom(40, "Den"); // 20 x 12 x 8, 2 occupants, 1 guest, 3 small plants
    FrmRoom &f = roomForm();
    EditCounter counter(loads, db());
    // The services as they were, to be put back at the end.
    const EditorServices plain = f.services();
    EditorServices counted = plain;
    counted.loads = &counter;
    f.setServices(counted);
    // The room's gains are not a call to the loads interface, so replacing that interface would
    // miss them. The wrapper counts each run under its own name.
    f.wrapCalculation([&](const QString &key, const std::function<void()> &run) {
        counter.counted("room gains " + key, run);
    });
    struct Restore {
        FrmRoom &form;
        EditorServices services;
        // Runs when the test ends, also after an early exit. It is declared after the counter and
        // so destroyed before it, which means the form never keeps a pointer to a dead counter.
        ~Restore()
        {
            form.setServices(services);
            form.wrapCalculation({});
        }
    } restore{f, plain};
    click(den);

    // Opening the room stores and computes too; the reset keeps that out of the count.
    counter.reset();
    // A single digit makes this one keystroke and therefore one edit.
    type(f.cD1[FrmRoom::kLength], "5");
    EXPECT_EQ(counter.inputUpdates, 1);
    EXPECT_EQ(counter.calls, QStringList{"room gains " + den});
    EXPECT_EQ(column(40, "Length").number(), 5);
    // 5 x 12 = 60.
    EXPECT_EQ(column(40, "SesFloorArea").number(), 60);
    // The gains come from people and plants, so a new length leaves them as they were.
    EXPECT_EQ(column(40, "CoolLoadSens").number(), 690);

    counter.reset();
    type(f.cD1[FrmRoom::kOccupants], "4");
    EXPECT_EQ(counter.inputUpdates, 1);
    EXPECT_EQ(counter.calculations, 1) << counter.calls.join(", ").toStdString();
    // 5 people at 230 sensible; 4 at 200, 1 guest at 180 and 3 plants at 10 latent.
    EXPECT_EQ(column(40, "CoolLoadSens").number(), 1150);
    EXPECT_EQ(column(40, "CoolLoadLat").number(), 1010);
    EXPECT_EQ(readouts.shown, QStringList({"0", "1150", "1010"}));

    counter.reset();
    // The list is cleared once for the next two edits. Since it later holds just the glass call,
    // the change of level asked nothing of the loads.
    loads.calls.clear();
    f.optFloor[FrmRoom::kThirdFloor]->click();
    EXPECT_EQ(counter.inputUpdates, 1);
    EXPECT_EQ(counter.calculations, 1);
    // The level is stored as the index of its button.
    EXPECT_EQ(column(40, "Direction").number(), FrmRoom::kThirdFloor);

    counter.reset();
    f.Combo2->setCurrentIndex(3); // "Unconditioned Area"
    EXPECT_EQ(counter.inputUpdates, 1);
    // The glass is recomputed within the room's own calculation, so the total is still one.
    EXPECT_EQ(counter.calculations, 1) << counter.calls.join(", ").toStdString();
    EXPECT_EQ(loads.calls, QStringList{"RecalcRoomGlass " + den});
    EXPECT_EQ(column(40, "CoolLoadSens").number(), 0);
}

// The room's calculation stores its system's choice of internal gains with
// the gains.
TEST_F(RoomEditorTest, StoringARoomCopiesItsSystemsInternalGainChoice)
{
    // The system's choice is set before the room is opened, because opening it already stores and
    // copies the choice.
    db().execute("UPDATE nodes SET internalgain = 1 WHERE Node = ?", {int(NodeIdOf(system))});
    const QString den = addSavedRoom(40, "Den");
    click(den);
    EXPECT_EQ(column(40, "internalgain").number(), 1);
    // This changes the system's row only; the room keeps its old copy until it is stored again.
    db().execute("UPDATE nodes SET internalgain = 0 WHERE Node = ?", {int(NodeIdOf(system))});
    type(roomForm().cD1[FrmRoom::kWidth], "9");
    EXPECT_EQ(column(40, "internalgain").number(), 0);
    // 20 x 9 = 180, which shows that the same edit also stored the new width.
    EXPECT_EQ(column(40, "SesFloorArea").number(), 180);
}

// --- The zone editor -------------------------------------------------------------

TEST_F(RoomEditorTest, ZoneGetsTheFirstListNameAndItsRowGetsItAtTheNextStore)
{
    // The zone starts without a name, which is the case where the editor proposes one from its
    // list.
    db().execute("INSERT INTO nodes (job, Node, Parent, Tag, Name, unsaved) VALUES ('working', 50, ?, 'zone', '', 0)",
                 {int(NodeIdOf(system))});
    tree().add(system, "n50", "");
    tree().setTag("n50", "zone");
    click("n50");
    EXPECT_EQ(zoneForm().cmbName->currentText(), "Upstairs");
    EXPECT_EQ(zoneForm().cmbName->count(), 2);
    EXPECT_EQ(tree().text("n50"), "Upstairs");
    // The proposed name is in the form and the tree so far, not in the row.
    EXPECT_EQ(column(50, "Name").text(), "");
    EXPECT_TRUE(readouts.shown.isEmpty()) << "the zone editor computes nothing";
    const int rebuilds = checkRebuilds;
    click(room);
    EXPECT_EQ(column(50, "Name").text(), "Upstairs");
    EXPECT_EQ(column(50, "Tag").text(), "zone");
    EXPECT_EQ(column(50, "Parent").number(), NodeIdOf(system));
    // Only a rise is checked, since the click loads the room as well as storing the zone.
    EXPECT_GT(checkRebuilds, rebuilds);
    // A store during a removal writes nothing.
    click("n50");
    zoneForm().cmbName->setEditText("Attic");
    state().gRemovingNode = true;
    zoneForm().SaveNode();
    state().gRemovingNode = false;
    // "Attic" was in the form when the store was asked for, so its absence shows that nothing was
    // written.
    EXPECT_EQ(column(50, "Name").text(), "Upstairs");
}

TEST_F(RoomEditorTest, ZoneHelpTextComesFromTheDataFolder)
{
    // Where the installer puts it.
    const QString path = state().dataPath("rtf/zoneinfo1.rtf");
    FrmZone missing(state());
    // Form_Load is where the text is read, so the form created here still meets the missing file,
    // and the second form below finds it.
    missing.Form_Load();
    EXPECT_TRUE(missing.rtbzone->toPlainText().contains("zoneinfo1.rtf")) << "a missing file is named";
    // QFile::copy creates no folders, so the target folder has to be there first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::copy(sourceFile("refdata/help/rtf/zoneinfo1.rtf"), path);
    FrmZone shown(state());
    shown.Form_Load();
    EXPECT_TRUE(shown.rtbzone->toPlainText().startsWith("Zones")) << shown.rtbzone->toPlainText().toStdString();
    EXPECT_TRUE(shown.rtbzone->toPlainText().contains("block load"));
    // "fonttbl" is a control word of the rich text format; it would appear if the file were shown
    // unconverted.
    EXPECT_FALSE(shown.rtbzone->toPlainText().contains("fonttbl"));
}

// A zone's one field, its name, is one write when the editor is stored; a
// zone has nothing of its own to compute.
TEST_F(RoomEditorTest, StoringAZoneIsOneWriteAndNoCalculation)
{
    db().execute("INSERT INTO nodes (job, Node, Parent, Tag, Name, unsaved) VALUES ('working', 50, ?, 'zone', 'Up', 0)",
                 {int(NodeIdOf(system))});
    tree().add(system, "n50", "Up");
    tree().setTag("n50", "zone");
    EditCounter counter(loads, db());
    const EditorServices plain = zoneForm().services();
    EditorServices counted = plain;
    counted.loads = &counter;
    zoneForm().setServices(counted);
    zoneForm().LoadNode("n50");
    // Drops what loading the zone counted.
    counter.reset();
    zoneForm().cmbName->setEditText("Attic");
    EXPECT_EQ(counter.inputUpdates, 0) << "typing renames the tree item only";
    zoneForm().SaveNode();
    // The form outlives the local counter, so its own services go back before the checks.
    zoneForm().setServices(plain);
    EXPECT_EQ(counter.inputUpdates, 1);
    EXPECT_EQ(counter.calculations, 0) << counter.calls.join(", ").toStdString();
    EXPECT_EQ(column(50, "Name").text(), "Attic");
    EXPECT_EQ(tree().text("n50"), "Attic");
}

TEST_F(RoomEditorTest, TheApplianceGridShowsEveryHeadingWholeInANarrowEditor)
{
    click(addSavedRoom(40, "Den"));
    FrmRoom &f = roomForm();
    for (const int width : {700, 900, 1280}) {
        // The columns must fit after each resize, not only at the size the form first opened with.
        f.resize(width, 700);
        f.show();
        QCoreApplication::processEvents();
        // The header's own font is measured, since it may differ from the grid's.
        const QFontMetrics metrics(f.vsIL->horizontalHeader()->font());
        for (int c = 0; c < f.vsIL->columnCount(); ++c) {
            const QString heading = f.vsIL->horizontalHeaderItem(c)->text();
            EXPECT_GE(f.vsIL->columnWidth(c), metrics.horizontalAdvance(heading))
                << "the heading \"" << heading.toStdString() << "\" at an editor " << width << " wide";
        }
    }
}
