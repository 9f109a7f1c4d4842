// A whole small house entered through the main window as a contractor
// enters it: the weather city on the job form, two rooms, their walls (one
// with a door), a ceiling and a slab floor, each typed into its editor with
// the real loads, roll-up and input check behind the window. The read-outs,
// the summary tab and the stored loads are checked against hand figures.
#include "app/startup.h"

#include "appfixture.h"
#include "controls/calcfield/calcdouble.h"
#include "controls/calcfield/numberfield.h"
#include "data/database.h"
#include "data/numbers.h"
#include "support/scriptedprompt.h"
#include "job/job.h"
#include "ui/editors/frmceiling.h"
#include "ui/editors/frmcustinfo.h"
#include "ui/editors/frmdoor.h"
#include "ui/editors/frmfloor.h"
#include "ui/editors/frmroom.h"
#include "ui/editors/frmwall.h"
#include "ui/glass/frmskylight.h"
#include "ui/glass/frmwindow.h"
#include "controls/drilldown/levellist.h"
#include "controls/drilldown/tavrel.h"
#include "ui/main/firstrunsetting.h"
#include "ui/main/frmcorvacheck.h"
#include "ui/main/frmmain.h"
#include "ui/settings/frmsetup.h"
#include "ui/main/jobtreemodel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace corvane;
namespace ct = corvane::testing;

namespace {

using ct::settle;

class WholeHouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        storeNoShowDatabaseDialog();
        StartupOptions o;
        o.endProcess = [] {};
        Main(o);
        settle();
        ASSERT_TRUE(mainWindowLoaded());
        w = mainWindow();
        w->resize(1366, 768);
        tree = w->trvMain();
        model = w->treeModel();
        prompt().clear();
    }
    void TearDown() override
    {
        destroyMainWindow();
        settle();
    }
    ct::ScriptedPrompt &prompt() { return m_folder.prompt; }
    AppState &state() { return m_folder.state(); }
    Job &job() { return *w->job(); }

    void tool(const char *name)
    {
        QAction *action = w->tool(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
        settle();
    }
    void press(const QString &key)
    {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, ct::treePointOf(*w, key));
        settle();
    }
    QStringList keysOf(const QString &tag) { return ct::treeKeysOfTag(job(), tag); }
    // Opens the first room, enters 12 x 10 x 8 and adds a north wall with the
    // room editor's button; false when the room editor did not open.
    bool roomWithNorthWall()
    {
        press(keysOf("room").value(0));
        auto *room = editor<FrmRoom>();
        if (!room)
            return false;
        typeDimensions(room, "12", "10", "8");
        room->vaBtn1[0]->click(); // a north wall
        settle();
        return true;
    }
    // Adds a 3 x 4 single-pane wood window (U 0.89) without an interior
    // shade to the selected wall, as a user enters it; nullptr when the
    // window editor did not open.
    FrmWindow *addThreeByFourWindow()
    {
        tool("ItemWindow");
        auto *window = editor<FrmWindow>();
        if (!window)
            return nullptr;
        pick(*window->dd, "Wood or Vinyl|Window|Clear|1 Pane|NA");
        pick(*window->dd2, "No Screen|Grass or Normal Ground|None|NA|NA");
        type(window->fpDS3[0], "3");
        type(window->fpDS3[1], "4");
        return window;
    }
    template <class Form>
    Form *editor()
    {
        auto *form = qobject_cast<Form *>(w->currentEditor());
        EXPECT_NE(form, nullptr) << qPrintable(w->currentEditor() ? w->currentEditor()->objectName() : QString());
        return form;
    }
    static void type(QWidget *field, const QString &text)
    {
        QLineEdit *edit = qobject_cast<QLineEdit *>(field);
        if (!edit)
            edit = field->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        settle();
    }
    // Clicks one row of each level of a drill-down list, as the user picks.
    static void pick(tavrel::Tavrel &list, const char *path)
    {
        const QStringList values = QString::fromUtf8(path).split(QLatin1Char('|'));
        for (int level = 0; level < values.size(); ++level) {
            tavrel::LevelList *levelList = list.iList(level);
            const int row = levelList->findRow(values[level], 1);
            ASSERT_GE(row, 1) << "no " << values[level].toStdString() << " at level " << level;
            levelList->setCurrentRowIndex(row);
            settle();
        }
    }
    double stored(const QString &key, const char *column)
    {
        return state()
            .dbLoadData
            .scalar(
                QStringLiteral("SELECT %1 FROM nodes WHERE job = 'working' AND Node = ?").arg(QLatin1String(column)),
                {key.mid(1).toInt()})
            .number();
    }
    // The current item's heating load as the read-out shows it.
    QString heatingReadout() { return w->fpLoad1[FrmMain::ItemHeating]->text(); }
    // The Tab stops from the widget with focus on: the name of each stop (a
    // calculator field's own name for its inner text box), n stops.
    static QStringList tabStops(QWidget *from, int n)
    {
        QStringList names;
        from->setFocus();
        settle();
        for (int i = 0; i < n; ++i) {
            QWidget *focus = QApplication::focusWidget();
            if (!focus)
                break;
            QWidget *named = focus;
            while (named
                   && (named->objectName().isEmpty() || named->objectName().startsWith(QLatin1String("qt_"))
                       || qobject_cast<QLineEdit *>(named)))
                named = named->parentWidget();
            QWidget *outer = focus->parentWidget() ? focus->parentWidget()->parentWidget() : nullptr;
            if (auto *field = qobject_cast<quenta::calcDouble *>(outer))
                named = field;
            auto *edit = qobject_cast<QLineEdit *>(focus);
            names << (edit && edit->isReadOnly() ? QStringLiteral("read-only ") : QString())
                         + (named ? named->objectName() : QStringLiteral("?"));
            QTest::keyClick(focus, Qt::Key_Tab);
            settle();
        }
        return names;
    }

    // After the house is built: the input check finds only the system's
    // missing blower airflow, the tree names the walls by their direction
    // prefixes, and a zone takes both rooms with their loads.
    void expectTheFindingsNamesAndZone(const QString &wall1, const QString &system, double houseTotal)
    {
        // The input check finds only the system's missing blower airflow.
        tool("mnuCorvaCheck");
        FrmCorvaCheck *check = w->corvaCheck()->window();
        ASSERT_NE(check, nullptr);
        ASSERT_EQ(check->vsfg->rowCount(), 1);
        EXPECT_TRUE(check->vsfg->item(0, 1)->text().contains(QStringLiteral("Blower CFM")));
        check->close();
        settle();

        // The tree tells the walls apart by their direction prefixes.
        EXPECT_EQ(model->data(model->indexForKey(wall1)).toString(), QStringLiteral("N Wall"));
        QStringList walls = keysOf("wall");
        walls.removeAll(wall1);
        ASSERT_EQ(walls.size(), 1);
        EXPECT_EQ(model->data(model->indexForKey(walls[0])).toString(), QStringLiteral("W Wall"));

        // A zone takes both rooms with their loads.
        press(system);
        prompt().answer(PromptAnswer::Yes);
        tool("ItemZone");
        EXPECT_TRUE(prompt().messages().isEmpty()) << qPrintable(prompt().messages().join('\n'));
        const QString zone = keysOf("zone").value(0);
        ASSERT_FALSE(zone.isEmpty());
        EXPECT_EQ(job().tree().children(zone).size(), 2);
        w->SSTab1()->setCurrentIndex(1);
        settle();
        EXPECT_TRUE(prompt().messages().isEmpty()) << qPrintable(prompt().messages().join('\n'));
        EXPECT_NEAR(stored(zone, "TotalHeat"), houseTotal, 1);
        EXPECT_NEAR(stored(system, "TotalHeat"), houseTotal, 1);
    }
    // The slab floor of the first room (12 x 10, one 12 ft wall) turned into
    // a floor over a vented crawl space and back.
    void slabToCrawlSpaceAndBack(FrmFloor *floor)
    {
        // Turned into a floor over a vented crawl space, the floor takes the
        // room's 12 x 10, not the slab's 22 ft of edge and a hidden width; back
        // on the slab it takes the walls' 12 ft of edge, and the 22 ft is typed
        // again.
        const QString floor1 = keysOf("floor").value(0);
        floor->dd->setItemSelected(QStringLiteral("3"));
        settle();
        EXPECT_FALSE(floor->chkSlab->isChecked());
        EXPECT_EQ(floor->fpDS3[0]->Text(), QStringLiteral("12"));
        EXPECT_EQ(floor->fpDS3[1]->Text(), QStringLiteral("10"));
        EXPECT_EQ(floor->fpDS2[FrmFloor::kGrossArea]->text(), QStringLiteral("120"));
        EXPECT_DOUBLE_EQ(stored(floor1, "Length"), 12);
        EXPECT_DOUBLE_EQ(stored(floor1, "Width"), 10);
        EXPECT_NE(heatingReadout(), QStringLiteral("1068"));
        floor->dd->setItemSelected(QStringLiteral("243"));
        settle();
        EXPECT_TRUE(floor->chkSlab->isChecked());
        EXPECT_EQ(floor->fpDS3[0]->Text(), QStringLiteral("12"));
        type(floor->fpDS3[0], "22");
        EXPECT_EQ(heatingReadout(), QStringLiteral("1068"));
    }
    // Types a room's length, width and height into the room editor.
    static void typeDimensions(FrmRoom *room, const char *length, const char *width, const char *height)
    {
        type(room->cD1[5], length);
        type(room->cD1[6], width);
        type(room->cD1[7], height);
    }

    ct::AppDataFolder m_folder;
    FrmMain *w = nullptr;
    QTreeView *tree = nullptr;
    JobTreeModel *model = nullptr;
};

} // namespace

TEST_F(WholeHouse, TwoRoomsEnteredThroughTheEditorsGiveTheHandFigures)
{
    // Birmingham, Alabama: winter 24 F outdoors, 70 F indoors.
    auto *info = editor<FrmCustInfo>();
    ASSERT_NE(info, nullptr);
    info->cmbbindata[FrmCustInfo::ListState]->setCurrentText(QStringLiteral("Alabama"));
    settle();
    info->cmbbindata[FrmCustInfo::ListCity]->setCurrentText(QStringLiteral("Birmingham"));
    settle();
    ASSERT_EQ(info->cD1[FrmCustInfo::WinterOutdoor]->Text(), QStringLiteral("24"));
    ASSERT_EQ(info->cD1[FrmCustInfo::WinterIndoor]->Text(), QStringLiteral("70"));

    // The new job's room: 12 x 10 x 8.
    const QString room1 = keysOf("room").value(0);
    press(room1);
    auto *room = editor<FrmRoom>();
    ASSERT_NE(room, nullptr);
    typeDimensions(room, "12", "10", "8");
    EXPECT_FALSE(state().gPendingInput.Active) << qPrintable(state().gPendingInput.Message);

    // Its north wall, 2x4 R-13 with siding (U 0.084), 12 x 8.
    tool("ItemWall");
    auto *wall = editor<FrmWall>();
    ASSERT_NE(wall, nullptr);
    const QString wall1 = keysOf("wall").value(0);
    wall->vaBtn1[0]->click();
    wall->dd->setItemSelected(QStringLiteral("19"));
    settle();
    type(wall->fpDS3[0], "12");
    type(wall->fpDS3[1], "8");
    EXPECT_EQ(wall->fpdsinput[0]->text(), QStringLiteral("0.084"));
    EXPECT_EQ(wall->fpDS2[0]->text(), QStringLiteral("96"));
    EXPECT_EQ(heatingReadout(), QStringLiteral("371")); // 0.084 x 96 x 46

    // A 3 x 6.67 hollow-core door in it (U 0.5).
    tool("ItemDoor");
    auto *door = editor<FrmDoor>();
    ASSERT_NE(door, nullptr);
    const QString door1 = keysOf("door").value(0);
    door->dd->setItemSelected(QStringLiteral("1"));
    settle();
    type(door->fpDS3[0], "3");
    type(door->fpDS3[1], "6.67");
    EXPECT_EQ(heatingReadout(), QStringLiteral("460")); // 0.5 x 20.01 x 46
    press(wall1);
    EXPECT_EQ(wall->fpDS2[1]->text(), QStringLiteral("75.99"));
    EXPECT_EQ(heatingReadout(), QStringLiteral("294")); // 0.084 x 75.99 x 46

    // A 3 x 4 single-pane wood window (U 0.89) in it without an interior
    // shade, "% Shaded" left as the fresh data folder gives it.
    auto *window = addThreeByFourWindow();
    ASSERT_NE(window, nullptr);
    const QString window1 = keysOf("window").value(0);
    EXPECT_TRUE(prompt().messages().isEmpty()) << qPrintable(prompt().messages().join('\n'));
    EXPECT_EQ(window->fpDS3[0]->Text(), QStringLiteral("3"));
    EXPECT_EQ(heatingReadout(), QStringLiteral("491")); // 0.89 x 12 x 46
    EXPECT_GT(stored(window1, "CoolLoadSens"), 0);
    press(wall1);
    EXPECT_EQ(wall->fpDS2[1]->text(), QStringLiteral("63.99"));
    EXPECT_EQ(heatingReadout(), QStringLiteral("247")); // 0.084 x 63.99 x 46

    // An R-30 ceiling under a vented attic (U 0.033), 12 x 10.
    press(room1);
    tool("ItemCeiling");
    auto *ceiling = editor<FrmCeiling>();
    ASSERT_NE(ceiling, nullptr);
    ceiling->dd->setItemSelected(QStringLiteral("13"));
    settle();
    type(ceiling->fpDS4[0], "12");
    type(ceiling->fpDS4[1], "10");
    EXPECT_EQ(heatingReadout(), QStringLiteral("182")); // 0.033 x 120 x 46

    // A flat 2 x 2 single-pane skylight in it, facing south on a 4 in curb:
    // a 4 sq ft opening on a 4 in curb is a large curb (U 2.35).
    const QString ceiling1 = keysOf("ceiling").value(0);
    tool("ItemSkylight");
    auto *skylight = editor<FrmSkylight>();
    ASSERT_NE(skylight, nullptr);
    const QString skylight1 = keysOf("skylight").value(0);
    pick(*skylight->dd, "Flat Glass|Clear|1 Pane|Wood or Vinyl Frame|Uninsulated Metal Curb");
    skylight->optDirection[4]->click();
    skylight->optCurb[0]->click();
    type(skylight->fpDS3[0], "2");
    type(skylight->fpDS3[1], "2");
    EXPECT_TRUE(prompt().messages().isEmpty()) << qPrintable(prompt().messages().join('\n'));
    EXPECT_EQ(skylight->fpdsinput[0]->Text(), QStringLiteral("2.35"));
    EXPECT_EQ(heatingReadout(), QStringLiteral("432")); // 2.35 x 4 x 46
    EXPECT_GT(stored(skylight1, "CoolLoadSens"), 0);
    press(ceiling1);
    EXPECT_EQ(heatingReadout(), QStringLiteral("176")); // 0.033 x 116 x 46

    // An uninsulated slab on light dry soil (F 1.0555), 22 ft of exposed edge.
    press(room1);
    tool("ItemFloor");
    auto *floor = editor<FrmFloor>();
    ASSERT_NE(floor, nullptr);
    floor->dd->setItemSelected(QStringLiteral("243"));
    settle();
    type(floor->fpDS3[0], "22");
    EXPECT_EQ(heatingReadout(), QStringLiteral("1068")); // 1.0555 x 22 x 46

    slabToCrawlSpaceAndBack(floor);

    // A second room, 10 x 10 x 8, with a 10 x 8 west wall of the same kind.
    press(keysOf("system").value(0));
    tool("ItemRoom");
    const QStringList rooms = keysOf("room");
    ASSERT_EQ(rooms.size(), 2);
    const QString room2 = rooms[0] == room1 ? rooms[1] : rooms[0];
    room = editor<FrmRoom>();
    ASSERT_NE(room, nullptr);
    typeDimensions(room, "10", "10", "8");
    tool("ItemWall");
    wall = editor<FrmWall>();
    ASSERT_NE(wall, nullptr);
    wall->vaBtn1[6]->click();
    wall->dd->setItemSelected(QStringLiteral("19"));
    settle();
    type(wall->fpDS3[0], "10");
    type(wall->fpDS3[1], "8");
    EXPECT_EQ(heatingReadout(), QStringLiteral("309")); // 0.084 x 80 x 46

    // The summary tab rolls the job up: the rooms' envelope totals, the
    // infiltration shared by floor area (12 x 10 against 10 x 10), and the
    // system's sum.
    w->SSTab1()->setCurrentIndex(1);
    settle();
    EXPECT_TRUE(prompt().messages().isEmpty()) << qPrintable(prompt().messages().join('\n'));
    const double inf = stored(keysOf("inf").value(0), "HeatLoad");
    EXPECT_GT(inf, 0);
    const double envelope1 = 247 + 460 + 491 + 176 + 432 + 1068;
    EXPECT_NEAR(stored(room1, "snHeatLoad"), envelope1, 1);
    EXPECT_NEAR(stored(room1, "TotalHeat"), envelope1 + inf * 120 / 220, 1);
    EXPECT_NEAR(stored(room2, "TotalHeat"), 309 + inf * 100 / 220, 1);
    EXPECT_NEAR(stored(wall1, "TotalHeat"), 247 + 460 + 491, 1);
    const QString system = keysOf("system").value(0);
    EXPECT_NEAR(stored(system, "TotalHeat"), envelope1 + 309 + inf, 1);
    w->SSTab1()->setCurrentIndex(0);
    settle();

    expectTheFindingsNamesAndZone(wall1, system, envelope1 + 309 + inf);
}

TEST_F(WholeHouse, OddInputIsRefusedAndNothingStoredIsLost)
{
    auto *info = editor<FrmCustInfo>();
    ASSERT_NE(info, nullptr);
    // An apostrophe in the job number is refused with its message.
    type(info->txtcust[FrmCustInfo::CustJobNumber], "O'Brien-1");
    const QString room1 = keysOf("room").value(0);
    press(room1);
    EXPECT_EQ(prompt().messages().value(0), QStringLiteral("Job Number cannot this symbol."));
    EXPECT_TRUE(info->txtcust[FrmCustInfo::CustJobNumber]->text().isEmpty());
    prompt().clear();
    press(room1);
    auto *room = editor<FrmRoom>();
    ASSERT_NE(room, nullptr);
    // A room name with an apostrophe and a long paste are stored as typed.
    type(room->cmbName->lineEdit(), "Kid's Room");
    EXPECT_EQ(job().tree().text(room1), QStringLiteral("Kid's Room"));
    // Letters do not enter a number field; the dimension lock holds.
    type(room->cD1[5], "abc");
    EXPECT_TRUE(room->cD1[5]->Text().isEmpty());
    // Keys past the field's limit are refused with its error look: the
    // length never reaches the limit of 9,000,000,000 ft.
    type(room->cD1[5], QString(20, QLatin1Char('9')));
    EXPECT_EQ(room->cD1[5]->Text(), QString(9, QLatin1Char('9')));
    EXPECT_TRUE(room->cD1[5]->innerField()->showsRefusal());
    EXPECT_EQ(stored(room1, "Length"), 999999999);
    EXPECT_TRUE(state().gPendingInput.Active);
    type(room->cD1[5], "12");
    type(room->cD1[6], "10");
    type(room->cD1[7], "8");
    EXPECT_FALSE(state().gPendingInput.Active);
    tool("ItemWall");
    auto *wall = editor<FrmWall>();
    ASSERT_NE(wall, nullptr);
    type(wall->cmbName->lineEdit(), QString(3000, QLatin1Char('\'')));
    const QString wall1 = keysOf("wall").value(0);
    EXPECT_FALSE(job().tree().text(wall1).isEmpty());
    // A name longer than the Name column stops at its width: the tree and
    // the row keep the same name, and nothing is reported.
    wall->vaBtn1[0]->click();
    type(wall->cmbName->lineEdit(), QString(400, QLatin1Char('w')));
    prompt().clear();
    press(room1);
    EXPECT_TRUE(prompt().messages().isEmpty()) << qPrintable(prompt().messages().join('\n'));
    const QString wallName = state()
                                 .dbLoadData
                                 .scalar(QStringLiteral("SELECT Name FROM nodes WHERE job = 'working' AND Node = ?"),
                                         {wall1.mid(1).toInt()})
                                 .text();
    EXPECT_EQ(wallName, QString(255, QLatin1Char('w')));
    EXPECT_EQ(job().tree().text(wall1), QStringLiteral("N ") + wallName); // the prefix and the stored name
    // A name the name list continues ("Bedroom 2") is stored as typed.
    room = editor<FrmRoom>();
    ASSERT_NE(room, nullptr);
    type(room->cmbName->lineEdit(), "Bedroom");
    EXPECT_EQ(room->cmbName->currentText(), QStringLiteral("Bedroom"));
    press(wall1);
    EXPECT_EQ(job().tree().text(room1), QStringLiteral("Bedroom"));
    wall = editor<FrmWall>();
    ASSERT_NE(wall, nullptr);
    // Ctrl+S in an editor asks for the job number the job lacks.
    type(info->txtcust[FrmCustInfo::CustJobNumber], "");
    prompt().clear();
    QTest::keyClick(wall->fpDS3[0]->findChild<QLineEdit *>(), Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_EQ(prompt().messages().value(0), QStringLiteral("You must enter a job number before saving!"));
    // New clears the job after asking.
    prompt().answer(PromptAnswer::Yes);
    tool("mnuFileNew");
    EXPECT_TRUE(keysOf("wall").isEmpty());
    EXPECT_EQ(keysOf("room").size(), 1);
    EXPECT_FALSE(state().gPendingInput.Active);
}

TEST_F(WholeHouse, TabFollowsTheReadingOrderAndSkipsReadOnlyFields)
{
    w->show();
    w->activateWindow();
    settle();
    press(keysOf("room").value(0));
    auto *room = editor<FrmRoom>();
    ASSERT_NE(room, nullptr);
    QStringList stops = tabStops(room->cmbName->lineEdit(), 12);
    // Name, the help button and the space type; the room's floor; then its
    // length, width and height before the quick-add buttons.
    const QStringList reading{"cmbName", "vaHelp", "Combo2", "cD1_5", "cD1_6", "cD1_7", "optDir0"};
    int last = -1;
    for (const QString &name : reading) {
        const int at = stops.indexOf(name);
        EXPECT_GT(at, last) << qPrintable(name) << " in " << qPrintable(stops.join(" > "));
        last = at;
    }
    type(room->cD1[5], "12");
    type(room->cD1[6], "10");
    type(room->cD1[7], "8");

    // The editors of a room's items: no Tab stop on a read-only field.
    const auto noReadOnlyStop = [&](QWidget *from, const char *editorName) {
        const QStringList all = tabStops(from, 40);
        for (const QString &stop : all)
            EXPECT_FALSE(stop.startsWith(QLatin1String("read-only")))
                << editorName << ": " << qPrintable(all.join(" > "));
    };
    tool("ItemFloor");
    auto *floor = editor<FrmFloor>();
    ASSERT_NE(floor, nullptr);
    floor->dd->setItemSelected(QStringLiteral("243")); // a slab
    settle();
    type(floor->fpDS3[0], "22");
    noReadOnlyStop(floor->cmbName->lineEdit(), "slab");
    press(keysOf("room").value(0));
    tool("ItemWall");
    auto *wall = editor<FrmWall>();
    ASSERT_NE(wall, nullptr);
    wall->vaBtn1[0]->click();
    noReadOnlyStop(wall->cmbName->lineEdit(), "wall");
    tool("ItemDoor");
    auto *door = editor<FrmDoor>();
    ASSERT_NE(door, nullptr);
    noReadOnlyStop(door->cmbName->lineEdit(), "door");
    press(keysOf("room").value(0));
    tool("ItemCeiling");
    auto *ceiling = editor<FrmCeiling>();
    ASSERT_NE(ceiling, nullptr);
    noReadOnlyStop(ceiling->cmbName->lineEdit(), "ceiling");
}

// The room's floor is one Tab stop, the ticked one; Tab goes on through the
// internal loads to the appliance grid.
TEST_F(WholeHouse, TabReachesTheTickedFloorOnlyAndTheApplianceGrid)
{
    w->show();
    w->activateWindow();
    settle();
    press(keysOf("room").value(0));
    auto *room = editor<FrmRoom>();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(room->optFloor[1]->isChecked());
    QStringList stops = tabStops(room->cmbName->lineEdit(), 40);
    EXPECT_TRUE(stops.contains("optFloor1")) << qPrintable(stops.join(" > "));
    for (const char *other : {"optFloor0", "optFloor2", "optFloor3"})
        EXPECT_FALSE(stops.contains(QLatin1String(other))) << other << ": " << qPrintable(stops.join(" > "));
    EXPECT_TRUE(stops.contains("vsIL")) << qPrintable(stops.join(" > "));
    // Another floor ticked is the stop then.
    room->optFloor[2]->click();
    settle();
    stops = tabStops(room->cmbName->lineEdit(), 40);
    EXPECT_TRUE(stops.contains("optFloor2")) << qPrintable(stops.join(" > "));
    EXPECT_FALSE(stops.contains("optFloor1")) << qPrintable(stops.join(" > "));
}

// A new window opens at the top of its editor, wherever the window before
// was left scrolled.
TEST_F(WholeHouse, ANewItemOpensAtTheTopOfItsEditor)
{
    w->resize(900, 420);
    w->show();
    settle();
    ASSERT_TRUE(roomWithNorthWall());
    const QString wall = keysOf("wall").value(0);
    ASSERT_FALSE(wall.isEmpty());
    press(wall);
    tool("ItemWindow");
    auto *window = editor<FrmWindow>();
    ASSERT_NE(window, nullptr);
    auto *page = qobject_cast<QScrollArea *>(window->parentWidget()->parentWidget());
    ASSERT_NE(page, nullptr);
    QScrollBar *bar = page->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the editor scrolls in a small window";
    bar->setValue(bar->maximum());
    press(wall);
    tool("ItemWindow");
    ASSERT_EQ(editor<FrmWindow>(), window);
    EXPECT_EQ(bar->value(), 0);
}

// A keystroke in a window's size reads each row it needs once: the read-outs
// take the window's stored loads and its system from what the edit read.
TEST_F(WholeHouse, AWindowKeystrokeReadsEachRowOnce)
{
    ASSERT_TRUE(roomWithNorthWall());
    press(keysOf("wall").value(0));
    FrmWindow *window = addThreeByFourWindow();
    ASSERT_NE(window, nullptr);
    const QString key = keysOf("window").value(0);
    QLineEdit *width = window->fpDS3[FrmWindow::kWidth]->findChild<QLineEdit *>();
    ASSERT_NE(width, nullptr);
    width->selectAll();
    QStringList statements;
    state().dbLoadData.setStatementObserver([&](const QString &sql) { statements << sql; });
    QTest::keyClick(width, Qt::Key_4);
    settle();
    state().dbLoadData.setStatementObserver({});
    EXPECT_EQ(stored(key, "Width"), 4);
    EXPECT_GT(stored(key, "HeatLoad"), 0);
    EXPECT_EQ(heatingReadout(), NumberText(stored(key, "HeatLoad")));
    // The window, its wall, room and system.
    EXPECT_LE(statements.filter("SELECT * FROM nodes WHERE job = ? AND Node = ?").size(), 4)
        << qPrintable(statements.join('\n'));
}

TEST_F(WholeHouse, CaptionsAreShownWholeAt1366x768)
{
    w->show();
    settle();
    // The duct run's drill-down: every level's column holds its widest text.
    press(keysOf("duct").value(0));
    auto *dd = w->currentEditor()->findChild<tavrel::Tavrel *>(QStringLiteral("DuctDD_1"));
    ASSERT_NE(dd, nullptr);
    pick(*dd, "Radial|Crawl Space, Enclosed (Abridged Edition)");
    for (int level = 0; level < 2; ++level)
        EXPECT_GE(dd->iList(level)->columnWidthTwips(), dd->iList(level)->fittedColumnWidthTwips()) << level;
    // The area grid shows no raw column name.
    press(keysOf("inf").value(0));
    auto *areas = w->currentEditor()->findChild<QTableWidget *>(QStringLiteral("vsfg"));
    ASSERT_NE(areas, nullptr);
    for (int column = 0; column < areas->columnCount(); ++column) {
        if (!areas->isColumnHidden(column)) {
            EXPECT_NE(areas->horizontalHeaderItem(column)->text(), QStringLiteral("HtgIsClg"));
        }
    }
    // The heat pump output caption keeps its temperature in view.
    press(keysOf("system").value(0));
    auto *output = w->currentEditor()->findChild<QLabel *>(QStringLiteral("Label25"));
    ASSERT_NE(output, nullptr);
    for (auto *tabs : w->currentEditor()->findChildren<QTabWidget *>())
        tabs->setCurrentIndex(tabs->count() - 1);
    settle();
    EXPECT_TRUE(output->text().startsWith(QStringLiteral("Calculated HP Output @ ")));
    EXPECT_GE(output->width(), output->sizeHint().width());
    // The settings spell their options right.
    press(QStringLiteral("setup"));
    auto *setup = qobject_cast<FrmSetup *>(w->currentEditor());
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->ChkHumidifier->text(), QStringLiteral("Calculate for Winter Humidification Load"));
}

TEST_F(WholeHouse, SetupItemOpensTheSettingsEditor)
{
    press(QStringLiteral("setup"));
    auto *setup = qobject_cast<FrmSetup *>(w->currentEditor());
    ASSERT_NE(setup, nullptr) << qPrintable(w->currentEditor() ? w->currentEditor()->objectName() : QString());
    EXPECT_TRUE(setup->isVisible());
    EXPECT_GT(setup->SSTab1->count(), 1);
    // Its load ran and set the program-wide options, such as the internal
    // load alert's threshold.
    EXPECT_GT(state().gIntLoadAlertBtuh, 0);
    // The form does not widen the window or squeeze the job tree.
    EXPECT_LE(w->width(), 1366);
    EXPECT_GE(tree->width(), 150);
    w->resize(800, 600);
    settle();
    EXPECT_GE(tree->width(), 150);
    EXPECT_TRUE(prompt().messages().isEmpty()) << qPrintable(prompt().messages().join('\n'));
    // Back to an item and to the settings again.
    press(keysOf("room").value(0));
    auto *room = editor<FrmRoom>();
    ASSERT_NE(room, nullptr);
    type(room->cD1[5], "12");
    type(room->cD1[6], "10");
    type(room->cD1[7], "8");
    press(QStringLiteral("setup"));
    EXPECT_EQ(w->currentEditor(), setup);
}

// A paste computes every copy, each showing its loads on the read-outs as it
// goes; the Current Item read-outs end on the item the copies went into,
// as opening it shows them.
TEST_F(WholeHouse, AfterAPasteCurrentItemShowsTheSelectedItemsOwnLoads)
{
    const QString room1 = keysOf("room").value(0);
    press(room1);
    auto *room = editor<FrmRoom>();
    ASSERT_NE(room, nullptr);
    typeDimensions(room, "12", "10", "8");
    // A 12 x 8 north wall and a 10 x 8 west wall of 2x4 R-13 with siding
    // (U 0.084); a 3 x 4 single-pane wood window (U 0.89) in the north one.
    const auto addWall = [&](int direction, const char *length) {
        press(room1);
        tool("ItemWall");
        auto *wall = editor<FrmWall>();
        ASSERT_NE(wall, nullptr);
        wall->vaBtn1[direction]->click();
        wall->dd->setItemSelected(QStringLiteral("19"));
        settle();
        type(wall->fpDS3[0], length);
        type(wall->fpDS3[1], "8");
    };
    addWall(0, "12");
    const QString north = keysOf("wall").value(0);
    auto *window = addThreeByFourWindow();
    ASSERT_NE(window, nullptr);
    const QString window1 = keysOf("window").value(0);
    ASSERT_EQ(heatingReadout(), QStringLiteral("491")); // 0.89 x 12 x 46
    addWall(6, "10");
    QStringList walls = keysOf("wall");
    walls.removeAll(north);
    ASSERT_EQ(walls.size(), 1);
    const QString west = walls[0];
    ASSERT_EQ(heatingReadout(), QStringLiteral("309")); // 0.084 x 80 x 46
    prompt().clear();

    const auto readouts = [&] {
        return QStringList{w->fpLoad1[FrmMain::ItemHeating]->text(), w->fpLoad1[FrmMain::ItemSensible]->text(),
                           w->fpLoad1[FrmMain::ItemLatent]->text()};
    };
    // Reopening the item shows its own loads as the editor computes them.
    const auto ownReadouts = [&](const QString &key) {
        press(room1);
        press(key);
        return readouts();
    };

    // The window copied into the west wall: the wall's own loads, its net
    // area less the copy's 12 sq ft.
    press(window1);
    tool("mnuTreeCopy");
    press(west);
    tool("mnuTreePaste");
    EXPECT_TRUE(prompt().messages().isEmpty()) << qPrintable(prompt().messages().join('\n'));
    ASSERT_EQ(job().tree().selectedKey(), west);
    EXPECT_EQ(heatingReadout(), QStringLiteral("263")); // 0.084 x 68 x 46
    EXPECT_EQ(readouts(), ownReadouts(west));

    // The room copied into the system: the system's own loads, not the last
    // pasted window's.
    const QString system = keysOf("system").value(0);
    press(room1);
    tool("mnuTreeCopy");
    press(system);
    tool("mnuTreePaste");
    EXPECT_TRUE(prompt().messages().isEmpty()) << qPrintable(prompt().messages().join('\n'));
    ASSERT_EQ(keysOf("window").size(), 4);
    ASSERT_EQ(job().tree().selectedKey(), system);
    const QStringList afterPaste = readouts();
    EXPECT_NE(afterPaste.value(0), QStringLiteral("491"));
    EXPECT_EQ(afterPaste, ownReadouts(system));
}

// The room editor's wall and ceiling buttons add the item without opening it:
// the room stays on screen and so do its own loads on the Current Item
// read-outs, not the new item's empty ones.
TEST_F(WholeHouse, QuickAddButtonsKeepTheRoomsOwnLoadsOnCurrentItem)
{
    const QString room1 = keysOf("room").value(0);
    press(room1);
    auto *room = editor<FrmRoom>();
    ASSERT_NE(room, nullptr);
    typeDimensions(room, "20", "15", "8");
    type(room->cD1[FrmRoom::kOccupants], "2");
    const auto readouts = [&] {
        QStringList shown;
        for (int i : {FrmMain::ItemHeating, FrmMain::ItemSensible, FrmMain::ItemLatent})
            shown << w->fpLoad1[i]->text() << w->fpLoad1[i]->styleSheet();
        return shown;
    };
    const QStringList own = readouts();
    ASSERT_EQ(own.value(2), QStringLiteral("460")); // two occupants at 230 Btuh
    for (int button : {FrmRoom::kNorthWall, FrmRoom::kSouthWall, FrmRoom::kCeiling}) {
        room->vaBtn1[std::size_t(button)]->click();
        settle();
        EXPECT_EQ(w->currentEditor(), room);
        EXPECT_EQ(readouts(), own) << button;
    }
    EXPECT_EQ(keysOf("wall").size(), 2);
    EXPECT_EQ(keysOf("ceiling").size(), 1);
}
