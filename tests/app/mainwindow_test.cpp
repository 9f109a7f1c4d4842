// The main window driven as a user drives it: the program started on an
// installed data folder, commands from the menu and the tool bars, clicks
// and drags in the job tree, the summary tab and the input check window.
#include "app/startup.h"

#include "appfixture.h"
#include "controls/calcfield/calcdouble.h"
#include "controls/calcfield/numberfield.h"
#include "controls/drilldown/tavrel.h"
#include "data/database.h"
#include "data/errors.h"
#include "job/editorregistry.h"
#include "job/job.h"
#include "ui/editors/frmcustinfo.h"
#include "ui/editors/frmroom.h"
#include "ui/editors/itemeditor.h"
#include "ui/editors/presetgroup.h"
#include "ui/glass/frmskylight.h"
#include "ui/main/firstrunsetting.h"
#include "ui/main/frmabout.h"
#include "ui/main/frmcorvacheck.h"
#include "ui/main/frmmain.h"
#include "ui/main/jobtreemodel.h"
#include "ui/system/equipmentselection.h"
#include "ui/system/frmsystem.h"
#include "ui/system/systempipegrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvane;
namespace ct = corvane::testing;

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Counts what the summary tab asks of the roll-up.
class RollUpDouble : public LoadRollUp {
public:
    void RecalcAllSystems() override { ++recalcs; }
    void RollUpLoads(int systemNode) override { rolledUp.push_back(systemNode); }
    RecalcOutcome RecalcAndRollUp(int systemNode, bool announce) override
    {
        calculations.push_back({systemNode, announce});
        return {};
    }
    int recalcs = 0;
    std::vector<std::pair<int, bool>> calculations;
    std::vector<int> rolledUp;
};

class RulesDouble : public InputCheckRules {
public:
    std::vector<InputFinding> check(bool withAirflowRule) override
    {
        airflowRule.push_back(withAirflowRule);
        return findings;
    }
    std::vector<InputFinding> findings;
    std::vector<bool> airflowRule;
};

// A wall editor whose load fails, or that counts its loads.
class WallEditorDouble : public QWidget, public EditorForm, public ItemEditor {
public:
    QString formName() const override { return QStringLiteral("frmWall"); }
    QString itemKey() const override { return m_key; }
    void SaveNode() override { ++saves; }
    QWidget *editorWidget() override { return this; }
    void LoadNode(const QString &key) override
    {
        loadingFlagSeen = appState().gLoadingNode;
        if (failLoad)
            throw std::runtime_error("wall row unreadable");
        m_key = key;
        ++loads;
    }
    void PopNames() override { ++names; }
    void refreshLists() override { ++refreshes; }
    bool failLoad = false;
    bool loadingFlagSeen = false;
    int loads = 0, names = 0, refreshes = 0, saves = 0;

private:
    QString m_key;
};

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        storeNoShowDatabaseDialog();
        StartupOptions o;
        o.endProcess = [this] { ++m_ended; };
        Main(o);
        settle();
        ASSERT_TRUE(mainWindowLoaded());
        w = mainWindow();
        w->setLoadRollUp(&rollUp);
        w->setInputCheckRules(&rules);
        tree = w->trvMain();
        model = w->treeModel();
        // The new job's room has its dimensions, so that the room editor's
        // dimension lock does not hold the tree when the room is shown.
        state().dbLoadData.execute(QStringLiteral("UPDATE nodes SET Length = 12, Width = 10, Height = 8, unsaved = 0 "
                                                  "WHERE job = 'working' AND Tag = 'room'"));
        prompt().clear();
    }
    // Types the dimensions into the room editor on screen, which lifts its
    // dimension lock.
    void enterRoomDimensions()
    {
        auto *room = qobject_cast<FrmRoom *>(w->currentEditor());
        ASSERT_NE(room, nullptr) << qPrintable(shownPane());
        for (int i = 5; i <= 7; ++i) {
            QLineEdit *edit = room->cD1[i]->innerField()->findChild<QLineEdit *>();
            ASSERT_NE(edit, nullptr);
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("10"));
        }
        EXPECT_FALSE(state().gPendingInput.Active);
    }
    void TearDown() override
    {
        EXPECT_EQ(m_ended, m_expectedEnds);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait pointer is off";
        EXPECT_FALSE(state().gTreeBusy);
        EXPECT_FALSE(state().gLoadingNode);
        destroyMainWindow();
        settle();
    }
    ct::ScriptedPrompt &prompt() { return m_folder.prompt; }
    AppState &state() { return m_folder.state(); }
    Job &job() { return *w->job(); }

    // Clicks the tool's button on a tool bar when it has one, else runs the
    // menu entry.
    void clickTool(const char *name)
    {
        QAction *action = w->tool(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        for (QToolBar *bar : w->findChildren<QToolBar *>()) {
            if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action))) {
                QTest::mouseClick(button, Qt::LeftButton);
                settle();
                return;
            }
        }
        action->trigger();
        settle();
    }
    QPoint pointOf(const QString &key)
    {
        const QModelIndex index = model->indexForKey(key);
        tree->scrollTo(index);
        return tree->visualRect(index).center();
    }
    void press(const QString &key, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(tree->viewport(), button, Qt::NoModifier, pointOf(key));
        settle();
    }
    void drag(const QString &from, const QString &to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint start = pointOf(from);
        QTest::mousePress(tree->viewport(), Qt::LeftButton, modifiers, start);
        QTest::mouseMove(tree->viewport(), start + QPoint(0, 14));
        QTest::mouseMove(tree->viewport(), pointOf(to));
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, pointOf(to));
        settle();
    }
    // The keys of the items of that tag, in tree order.
    QStringList keysOf(const QString &tag)
    {
        QStringList keys;
        std::function<void(const QString &)> walk = [&](const QString &key) {
            for (const QString &child : job().tree().children(key)) {
                if (job().tree().tag(child) == tag)
                    keys << child;
                walk(child);
            }
        };
        walk(QString());
        return keys;
    }
    QString shownPane() { return w->currentEditor() ? w->currentEditor()->objectName() : QString(); }

    ct::InstalledDataFolder m_folder;
    RollUpDouble rollUp;
    RulesDouble rules;
    FrmMain *w = nullptr;
    QTreeView *tree = nullptr;
    JobTreeModel *model = nullptr;
    int m_ended = 0;
    int m_expectedEnds = 0;
};

} // namespace

TEST_F(MainWindow, ShowsItsCommandsPaneAndJobForm)
{
    EXPECT_EQ(w->windowTitle(), FrmMain::kCaption);
    EXPECT_EQ(shownPane(), QStringLiteral("frmCustInfo"));
    EXPECT_EQ(w->SSTab1()->tabText(0), QStringLiteral("Load"));
    EXPECT_EQ(w->SSTab1()->tabText(1), QStringLiteral("Summary"));
    const char *buttons[9] = {"Wall", "Window", "Door", "Ceiling", "Skylight", "Floor", "Delete", "Room", "System"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(w->vaBtn1[i]->text(), QLatin1String(buttons[i]));
    const char *labels[5] = {"Current Item", "Total", "Heating", "Sens. Cooling", "Lat. Cooling"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w->Label1[i]->text(), QLatin1String(labels[i]));

    // Commands whose forms come later stand disabled with their captions;
    // every other one is there to use.
    struct Case { const char *name; const char *caption; bool enabled; };
    const Case cases[] = {
        {"mnuFileNew", "&New", true},          {"mnuFileOpen", "&Open...", true},
        {"mnuFileSave", "&Save", true},        {"mnuFileBackup", "&Backup...", true},
        {"mnuFileRestore", "&Restore...", true}, {"XferJob", "Transfer Job...", true},
        {"mnuFileCRDB", "Compact/&Repair DBs", true}, {"mnuFileExit", "E&xit\tAlt+F4", true},
        {"mnuReports", "&Reports", true},     {"mnuCorvaCheck", "CorvaCheck", true},
        {"mnuDebugToggle", "&Debug Mode", true}, {"mnuUtilBatch", "&Batch Change", true},
        {"mnuDuctTools", "Duct Calculator", true}, {"mnuUtilitiesRotate", "&Rotate House", true},
        {"mnuradTools", "Sizing by Radiators", true}, {"mnuHelpAbout", "&About...", true},
        {"ItemSystem", "System", true},        {"ItemDelete", "Delete", true},
        {"mnuTRExpandSubs", "Expand all", true}, {"popDragMove", "Move Item", true},
    };
    for (const Case &c : cases) {
        QAction *action = w->tool(QLatin1String(c.name));
        ASSERT_NE(action, nullptr) << c.name;
        EXPECT_EQ(action->text(), QLatin1String(c.caption)) << c.name;
        EXPECT_EQ(action->isEnabled(), c.enabled) << c.name;
    }
    EXPECT_EQ(w->tool("mnuFileSave")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(w->tool("mnuFileOpen")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    // The pane keeps its design width on a fresh folder, at least the minimum.
    EXPECT_GE(w->paneWidthTwips(), FrmMain::kMinPaneTwips);

    // Tab from the last button of the pane goes on into the job form.
    w->activateWindow();
    w->vaBtn1[8]->setFocus();
    QTest::keyClick(w->vaBtn1[8], Qt::Key_Tab);
    settle();
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(w->currentEditor()->isAncestorOf(focused)) << qPrintable(focused->objectName());
}

TEST_F(MainWindow, BuildsAJobFromTheToolBarAndOpensEachItem)
{
    const QString system = keysOf("system").value(0);
    ASSERT_FALSE(system.isEmpty());
    press(system);
    EXPECT_EQ(shownPane(), QStringLiteral("frmSystem"));
    EXPECT_NE(w->currentEditor()->findChild<QComboBox *>(QStringLiteral("cmbName")), nullptr) << "the system editor";

    // A zone moves the system's rooms into it after asking.
    prompt().answer(PromptAnswer::Yes);
    clickTool("ItemZone");
    ASSERT_EQ(keysOf("zone").size(), 1);
    EXPECT_EQ(job().tree().parentKey(keysOf("room").value(0)), keysOf("zone").value(0));
    EXPECT_EQ(shownPane(), QStringLiteral("frmZone"));
    EXPECT_EQ(job().tree().selectedKey(), keysOf("zone").value(0));
    EXPECT_EQ(model->keyForIndex(tree->currentIndex()), keysOf("zone").value(0));

    clickTool("ItemRoom");
    ASSERT_EQ(keysOf("room").size(), 2);
    EXPECT_EQ(shownPane(), QStringLiteral("frmRoom"));
    EXPECT_EQ(state().gPendingInput.Message, FrmRoom::kDimensionsMessage);
    enterRoomDimensions();
    clickTool("ItemWall");
    ASSERT_EQ(keysOf("wall").size(), 1);
    EXPECT_EQ(shownPane(), QStringLiteral("frmWall"));
    // A new wall waits for its direction; the wall editor lifts the lock.
    EXPECT_TRUE(state().gPendingInput.Active);
    state().gPendingInput = {};
    clickTool("ItemWindow");
    EXPECT_EQ(keysOf("window").size(), 1);
    // A misplaced add is refused with its message.
    press(keysOf("room").value(1));
    clickTool("ItemSkylight");
    EXPECT_EQ(prompt().messages().value(0), QStringLiteral("Skylights can only be added to a ceiling."));
    EXPECT_TRUE(keysOf("skylight").isEmpty());

    // The button bar adds as well; Delete needs a selection.
    QTest::mouseClick(w->vaBtn1[3], Qt::LeftButton); // Ceiling
    settle();
    EXPECT_EQ(keysOf("ceiling").size(), 1);
    EXPECT_EQ(shownPane(), QStringLiteral("frmCeiling"));

    // The job form, the settings item, the job root and the air loads.
    struct Case { QString key; const char *pane; };
    const QString inf = keysOf("inf").value(0);
    const QString vent = keysOf("vent").value(0);
    const Case cases[] = {{QStringLiteral("custinfo"), "frmCustInfo"}, {QStringLiteral("setup"), "frmSetup"},
                          {QStringLiteral("n0"), "frmCompare"}, {inf, "frmInfVentDuct"}, {vent, "frmInfVentDuct"}};
    for (const Case &c : cases) {
        for (int i = 0; i < 3; ++i)
            w->setItemLoad(i, QStringLiteral("1200"));
        press(c.key);
        EXPECT_EQ(shownPane(), QLatin1String(c.pane)) << qPrintable(c.key);
        // The selection clears the read-outs; the air-load editor then shows
        // the loads of the face it opened on (a new system ventilates 0 CFM).
        const bool airLoad = QLatin1String(c.pane) == QLatin1String("frmInfVentDuct");
        for (int i = 0; i < 3; ++i) {
            if (!airLoad)
                EXPECT_TRUE(w->fpLoad1[i]->text().isEmpty());
            else
                EXPECT_NE(w->fpLoad1[i]->text(), QStringLiteral("1200"));
            if (c.key == vent) {
                EXPECT_EQ(w->fpLoad1[i]->text(), QStringLiteral("0"));
            }
        }
    }

    // A required input pending refuses the dispatch and the adds, not Delete.
    press(keysOf("wall").value(0));
    state().gPendingInput = {true, QStringLiteral("Please enter the wall's length.")};
    const int walls = keysOf("wall").size();
    press(keysOf("room").value(0));
    clickTool("ItemWall");
    EXPECT_EQ(shownPane(), QStringLiteral("frmWall"));
    EXPECT_EQ(keysOf("wall").size(), walls);
    EXPECT_EQ(prompt().messages(), (QStringList{"Skylights can only be added to a ceiling.",
                                                "Please enter the wall's length.", "Please enter the wall's length."}));
    state().gPendingInput = {};
}

// The shipped appliance rows reach the room's internal-load grid.
TEST_F(MainWindow, TheRoomGridListsTheShippedApplianceRows)
{
    press(keysOf("room").value(0));
    auto *room = qobject_cast<FrmRoom *>(w->currentEditor());
    ASSERT_NE(room, nullptr) << qPrintable(shownPane());
    QStringList descriptions;
    for (int r = 0; r < room->vsIL->rowCount(); ++r)
        descriptions << (room->vsIL->item(r, 1) ? room->vsIL->item(r, 1)->text() : QString());
    EXPECT_GE(descriptions.size(), 10);
    EXPECT_TRUE(descriptions.contains(QStringLiteral("Refrigerator (frost-free 16 cu ft)")))
        << qPrintable(descriptions.join(", "));
    const int tv = int(descriptions.indexOf(QStringLiteral("Television (flat screen)")));
    ASSERT_GE(tv, 0);
    EXPECT_EQ(room->vsIL->item(tv, 2)->text(), QStringLiteral("409"));
}

// On a 1366 x 768 screen the skylight editor with its customise panel, the
// system editor's pipe drill-down and its expanded Manual S worksheet fit the
// editor area: the page never scrolls sideways. With CORVANE_SHOT_DIR set the
// window is pictured at each step.
TEST_F(MainWindow, EditorsFitA1366By768WindowWithoutScrollingSideways)
{
    w->resize(1366, 768);
    w->show();
    settle();
    const auto shoot = [this](const char *name) {
        const QString dir = qEnvironmentVariable("CORVANE_SHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(QDir(dir).filePath(QStringLiteral("main-%1.png").arg(QLatin1String(name))));
    };
    const auto expectNoSidewaysScroll = [this](const char *what) {
        settle();
        auto *page = qobject_cast<QScrollArea *>(w->currentEditor()->parentWidget()->parentWidget());
        ASSERT_NE(page, nullptr) << what;
        EXPECT_FALSE(page->horizontalScrollBar()->isVisible())
            << what << ": form " << w->currentEditor()->minimumSizeHint().width() << " in "
            << page->viewport()->width();
    };

    press(keysOf("room").value(0));
    QTest::mouseClick(w->vaBtn1[3], Qt::LeftButton); // Ceiling
    settle();
    clickTool("ItemSkylight");
    ASSERT_EQ(keysOf("skylight").size(), 1);
    auto *skylight = qobject_cast<FrmSkylight *>(w->currentEditor());
    ASSERT_NE(skylight, nullptr) << qPrintable(shownPane());
    expectNoSidewaysScroll("skylight");
    shoot("skylight");
    QTest::mouseClick(skylight->sizePresets->toggle(), Qt::LeftButton);
    ASSERT_TRUE(skylight->sizePresets->frameOpen());
    expectNoSidewaysScroll("skylight, Cust.");
    shoot("skylight-cust");
    QTest::mouseClick(skylight->sizePresets->toggle(), Qt::LeftButton);

    press(keysOf("system").value(0));
    auto *system = qobject_cast<FrmSystem *>(w->currentEditor());
    ASSERT_NE(system, nullptr) << qPrintable(shownPane());
    for (int tab = 0; tab < system->SSTab1->count(); ++tab) {
        system->SSTab1->setCurrentIndex(tab);
        expectNoSidewaysScroll(qPrintable(system->SSTab1->tabText(tab)));
        auto *inner = qobject_cast<QScrollArea *>(system->SSTab1->currentWidget());
        ASSERT_NE(inner, nullptr);
        EXPECT_FALSE(inner->horizontalScrollBar()->isVisible()) << qPrintable(system->SSTab1->tabText(tab));
        shoot(qPrintable(QStringLiteral("system-%1").arg(tab)));
    }
    system->SSTab1->setCurrentIndex(1);
    settle();
    EXPECT_GE(system->pipes->dd2->width(), 400);
    system->SSTab1->setCurrentIndex(2);
    system->equipment->vbtmanS[EquipmentSelection::ExpandedManS]->click();
    settle();
    ASSERT_FALSE(system->equipment->FrameManS->isHidden());
    auto *equipment = qobject_cast<QScrollArea *>(system->SSTab1->currentWidget());
    ASSERT_NE(equipment, nullptr);
    EXPECT_FALSE(equipment->horizontalScrollBar()->isVisible());
    expectNoSidewaysScroll("Manual S expanded");
    shoot("system-mans");
    // Its second page: the cooling, heat pump and furnace blocks.
    auto *worksheet = system->equipment->FrameManS->findChild<QTabWidget *>();
    ASSERT_NE(worksheet, nullptr);
    worksheet->setCurrentIndex(1);
    settle();
    EXPECT_FALSE(equipment->horizontalScrollBar()->isVisible());
    expectNoSidewaysScroll("Manual S expanded, performance");
    shoot("system-mans-2");
    EXPECT_TRUE(prompt().messages().isEmpty()) << qPrintable(prompt().messages().join('\n'));
}

TEST_F(MainWindow, AFailingEditorLoadIsReportedAndTheWindowGoesOn)
{
    WallEditorDouble wall;
    job().services().editors->registerForm(&wall);
    press(keysOf("room").value(0));
    clickTool("ItemWall");
    state().gPendingInput = {};
    ASSERT_EQ(wall.loads, 1);
    EXPECT_TRUE(wall.loadingFlagSeen);
    EXPECT_EQ(wall.names, 1);
    EXPECT_EQ(wall.refreshes, 1);
    EXPECT_EQ(w->currentEditor(), &wall);

    // A click on the job form, then on the wall whose load now fails.
    press(QStringLiteral("custinfo"));
    prompt().clear();
    wall.failLoad = true;
    press(keysOf("wall").value(0));
    ASSERT_EQ(prompt().messages().size(), 1);
    EXPECT_TRUE(prompt().messages().front().contains(QStringLiteral("wall row unreadable")));
    EXPECT_TRUE(prompt().messages().front().contains(QStringLiteral("trvMain_MouseDown")));
    EXPECT_FALSE(state().gLoadingNode);
    EXPECT_FALSE(state().gTreeBusy);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(model->keyForIndex(tree->currentIndex()), QStringLiteral("custinfo"));
    EXPECT_EQ(job().tree().selectedKey(), QStringLiteral("custinfo"));

    // The window answers the next click as before.
    wall.failLoad = false;
    press(keysOf("wall").value(0));
    EXPECT_EQ(w->currentEditor(), &wall);
    EXPECT_EQ(prompt().messages().size(), 1);
    job().services().editors->unregisterForm(&wall);
    press(QStringLiteral("custinfo"));
}

TEST_F(MainWindow, DragsMoveCopyAndRefuseByTheRules)
{
    prompt().answer(PromptAnswer::Yes);
    press(keysOf("system").value(0));
    clickTool("ItemZone");
    press(keysOf("system").value(0));
    clickTool("ItemZone");
    const QStringList zones = keysOf("zone");
    ASSERT_EQ(zones.size(), 2);
    const QString room = keysOf("room").value(0);
    ASSERT_EQ(job().tree().parentKey(room), zones[0]);
    // A room of the same name as the zone it is dropped on moves all the same.
    job().tree().setText(zones[1], job().tree().text(room));

    drag(room, zones[1]);
    EXPECT_FALSE(w->dragging());
    ASSERT_EQ(keysOf("room").size(), 1);
    const QString moved = keysOf("room").value(0);
    EXPECT_EQ(job().tree().parentKey(moved), zones[1]);
    EXPECT_EQ(job().tree().selectedKey(), zones[1]);
    EXPECT_EQ(shownPane(), QStringLiteral("frmZone"));
    EXPECT_TRUE(job().tree().expanded(zones[1]));

    // Ctrl held at the press copies.
    drag(moved, zones[0], Qt::ControlModifier);
    ASSERT_EQ(keysOf("room").size(), 2);
    EXPECT_EQ(job().tree().parentKey(keysOf("room").value(0)), zones[0]);
    EXPECT_EQ(job().tree().parentKey(moved), zones[1]);

    // Refused targets and short moves change nothing.
    const int items = job().tree().count();
    const QString inf = keysOf("inf").value(0);
    for (const QString &target : {inf, QStringLiteral("custinfo"), moved}) {
        drag(moved, target);
        EXPECT_EQ(job().tree().count(), items) << qPrintable(target);
        EXPECT_EQ(job().tree().parentKey(moved), zones[1]);
    }
    const QPoint start = pointOf(moved);
    QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(tree->viewport(), start + QPoint(3, 3));
    EXPECT_FALSE(w->dragging());
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, start + QPoint(3, 3));
    // A system cannot be dragged.
    drag(keysOf("system").value(0), zones[0]);
    EXPECT_EQ(job().tree().count(), items);
    EXPECT_EQ(state().dbLoadData.scalar("SELECT COUNT(*) FROM nodes WHERE job = 'working'").number(), items - 2);
}

TEST_F(MainWindow, TabletDragAsksThroughItsMenu)
{
    prompt().answer(PromptAnswer::Yes);
    press(keysOf("system").value(0));
    clickTool("ItemZone");
    press(keysOf("system").value(0));
    clickTool("ItemZone");
    const QStringList zones = keysOf("zone");
    const QString room = keysOf("room").value(0);
    state().gTabletDrag = true;
    drag(room, zones[1]);
    EXPECT_EQ(job().tree().parentKey(room), zones[0]) << "the drop alone changes nothing";
    EXPECT_EQ(state().gClipboardKey, room);
    EXPECT_EQ(state().gDropTargetKey, zones[1]);
    w->tool("popDragCopy")->trigger();
    settle();
    EXPECT_EQ(keysOf("room").size(), 2);
    EXPECT_EQ(job().tree().parentKey(room), zones[0]);
    state().gTabletDrag = false;
}

TEST_F(MainWindow, ExpandAndCollapseAreStoredForItemsOnly)
{
    const QString system = keysOf("system").value(0);
    const auto stored = [&](const QString &key) {
        return state().dbLoadData.scalar("SELECT Expanded FROM nodes WHERE job = 'working' AND Node = ?",
                                         {key.mid(1).toInt()});
    };
    tree->collapse(model->indexForKey(system));
    settle();
    EXPECT_EQ(stored(system).number(), 0);
    tree->expand(model->indexForKey(system));
    settle();
    EXPECT_EQ(stored(system).number(), 1);
    // The job root never stays collapsed.
    tree->collapse(model->indexForKey(QStringLiteral("n0")));
    settle();
    EXPECT_TRUE(tree->isExpanded(model->indexForKey(QStringLiteral("n0"))));
    EXPECT_EQ(stored(QStringLiteral("n0")).number(), 1);

    // "Collapse all" from the tree's menu closes the children and leaves the
    // item open; "Expand all" opens them again.
    press(QStringLiteral("n0"));
    w->tool("mnuTRCollapseSubs")->trigger();
    settle();
    EXPECT_FALSE(tree->isExpanded(model->indexForKey(system)));
    EXPECT_TRUE(tree->isExpanded(model->indexForKey(QStringLiteral("n0"))));
    EXPECT_EQ(stored(system).number(), 0);
    w->tool("mnuTRExpandSubs")->trigger();
    settle();
    EXPECT_TRUE(tree->isExpanded(model->indexForKey(system)));
    EXPECT_EQ(stored(system).number(), 1);
}

TEST_F(MainWindow, RightPressShowsTheTreeMenuOnEditableItems)
{
    QMenu *menu = w->findChild<QMenu *>(QStringLiteral("popTreeRight"));
    ASSERT_NE(menu, nullptr);
    struct Case { QString key; bool menu; };
    const Case cases[] = {{keysOf("system").value(0), true}, {keysOf("room").value(0), true},
                          {QStringLiteral("custinfo"), false}, {QStringLiteral("n0"), false},
                          {keysOf("inf").value(0), false}, {keysOf("duct").value(0), false}};
    for (const Case &c : cases) {
        press(c.key, Qt::RightButton);
        EXPECT_EQ(menu->isVisible(), c.menu) << qPrintable(c.key);
        EXPECT_EQ(job().tree().selectedKey(), c.key);
        menu->hide();
    }
    // Its Delete asks before removing the room.
    press(keysOf("room").value(0), Qt::RightButton);
    menu->hide();
    prompt().answer(PromptAnswer::Yes);
    w->tool("mnuTreeDelete")->trigger();
    settle();
    EXPECT_TRUE(keysOf("room").isEmpty());
}

TEST_F(MainWindow, SummaryTabRollsUpAndCopiesTheTree)
{
    prompt().answer(PromptAnswer::Yes);
    clickTool("ItemSystem");
    ASSERT_EQ(keysOf("system").size(), 2);
    press(keysOf("room").value(0));
    clickTool("ItemWall");
    state().gPendingInput = {};
    const QString wall = keysOf("wall").value(0);
    ASSERT_FALSE(wall.isEmpty());

    w->SSTab1()->setCurrentIndex(1);
    settle();
    // One call recalculates and rolls up the whole job.
    ASSERT_EQ(rollUp.calculations.size(), 1u);
    EXPECT_EQ(rollUp.calculations[0], std::make_pair(0, true));
    QTreeWidget *summary = w->trvSumm();
    ASSERT_EQ(summary->topLevelItemCount(), 1);
    QTreeWidgetItem *root = summary->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Summary"));
    ASSERT_EQ(root->childCount(), 2);
    for (int s = 0; s < 2; ++s) {
        QTreeWidgetItem *system = root->child(s);
        ASSERT_GE(system->childCount(), 2);
        EXPECT_EQ(system->child(0)->text(0), QStringLiteral("CFM Estimates"));
        EXPECT_EQ(system->child(1)->text(0), QStringLiteral("Type Breakdowns"));
        EXPECT_TRUE(system->child(0)->font(0).bold());
        for (int c = 0; c < system->childCount(); ++c)
            for (const char *air : {"Infiltration", "Ventilation", "Duct Load"})
                EXPECT_NE(system->child(c)->text(0), QLatin1String(air));
    }
    // The wall's system is selected there.
    EXPECT_EQ(summary->currentItem(), root->child(0));
    EXPECT_EQ(root->child(0)->child(2)->child(0)->text(0), job().tree().text(wall));

    // Back on "Load" the selected item's editor opens again.
    w->SSTab1()->setCurrentIndex(0);
    settle();
    EXPECT_EQ(shownPane(), QStringLiteral("frmWall"));

    // A required input pending sends the user back to "Load".
    state().gPendingInput = {true, QStringLiteral("Please enter the wall's length.")};
    w->SSTab1()->setCurrentIndex(1);
    settle();
    EXPECT_EQ(w->SSTab1()->currentIndex(), 0);
    EXPECT_EQ(rollUp.calculations.size(), 1u);
    state().gPendingInput = {};
}

TEST_F(MainWindow, FileCommandsAskTheirQuestions)
{
    auto *form = qobject_cast<FrmCustInfo *>(w->currentEditor());
    ASSERT_NE(form, nullptr);
    // Ctrl+S in the job form saves the job.
    form->txtcust[10]->setFocus();
    QTest::keyClicks(form->txtcust[10], QStringLiteral("J-100"));
    QTest::keyClick(form->txtcust[10], Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_EQ(prompt().messages().value(0), QStringLiteral("Saved job J-100 successfully!"));
    EXPECT_EQ(state().dbLoadData.scalar("SELECT COUNT(*) FROM custdata WHERE job = 'J-100'").number(), 1);

    // New asks before clearing; No keeps the job.
    prompt().answer(PromptAnswer::No);
    clickTool("mnuFileNew");
    EXPECT_EQ(prompt().records().back().text, QStringLiteral("Are you sure you want to clear this job and start a new job?"));
    EXPECT_EQ(form->txtcust[10]->text(), QStringLiteral("J-100"));

    prompt().clear();
    clickTool("mnuFileCRDB");
    EXPECT_EQ(prompt().messages(), QStringList{FrmMain::kCompactedMessage});
    EXPECT_TRUE(state().dbLoadData.isOpen());

    // Exit asks to save; Cancel keeps the program open.
    prompt().answer(PromptAnswer::Cancel);
    clickTool("mnuFileExit");
    EXPECT_EQ(prompt().records().back().text, QStringLiteral("Would you like to save the current job?"));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(MainWindow, DebugSwitchAboutAndCheckCommand)
{
    for (bool expected : {true, false}) {
        const int refreshes = w->toolbarRefreshes();
        clickTool("mnuDebugToggle");
        EXPECT_EQ(state().gDebugMode, expected);
        EXPECT_EQ(w->tool("mnuDebugToggle")->isChecked(), expected);
        EXPECT_GT(w->toolbarRefreshes(), refreshes);
    }
    w->tool("mnuHelpAbout")->trigger();
    settle();
    FrmAbout *about = w->findChild<FrmAbout *>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    about->close();

    // A complete job: the check says so and shows no window.
    clickTool("mnuCorvaCheck");
    EXPECT_EQ(prompt().messages(), QStringList{FrmMain::kNoInputErrorsMessage});
    EXPECT_FALSE(w->corvaCheck()->loaded());
    EXPECT_EQ(rules.airflowRule, std::vector<bool>{true});
    // The check runs on the loads as the summary would compute them, quietly
    // (the items a bad stored number leaves out are in its list).
    ASSERT_EQ(rollUp.calculations.size(), 1u);
    EXPECT_EQ(rollUp.calculations[0], std::make_pair(0, false));

    // A finding: the window lists it with the item's title and takes the
    // user to the item on a double-click.
    const QString room = keysOf("room").value(0);
    rules.findings = {{room.mid(1).toInt(), QStringLiteral("Enter the room's floor area.")}};
    prompt().clear();
    clickTool("mnuCorvaCheck");
    EXPECT_TRUE(prompt().messages().isEmpty());
    FrmCorvaCheck *check = w->corvaCheck()->window();
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isVisible());
    EXPECT_EQ(check->windowTitle(), FrmCorvaCheck::kCaption);
    ASSERT_EQ(check->vsfg->rowCount(), 1);
    EXPECT_EQ(check->vsfg->item(0, 1)->text(),
              job().tree().text(room) + ", in " + job().tree().text(keysOf("system").value(0))
                  + " - Enter the room's floor area.");
    // A message that fits the window's width takes one line, and the
    // window's height follows the rows.
    EXPECT_LT(check->vsfg->rowHeight(0), 2 * check->vsfg->fontMetrics().lineSpacing());
    EXPECT_LT(check->height(), 4 * check->vsfg->fontMetrics().lineSpacing() + 40);
    w->corvaCheck()->vsfg_DblClick(0);
    settle();
    EXPECT_EQ(shownPane(), QStringLiteral("frmRoom"));
    EXPECT_EQ(job().tree().selectedKey(), room);

    // Mended, the open window keeps only its no-error row.
    rules.findings.clear();
    clickTool("mnuCorvaCheck");
    ASSERT_EQ(check->vsfg->rowCount(), 1);
    EXPECT_EQ(check->vsfg->item(0, 1)->text(), CorvaCheck::kNoErrorsRow);
    w->corvaCheck()->vsfg_DblClick(0); // the no-error row leads nowhere
    EXPECT_EQ(shownPane(), QStringLiteral("frmRoom"));
}

TEST_F(MainWindow, ReportGateStopsWhileTheCheckWindowIsOpen)
{
    int reports = 0;
    w->setReportDialog([&] { ++reports; });
    // A stand-in for the dialog.
    // A zoned system gets the peak procedure with the option on.
    prompt().answer(PromptAnswer::Yes);
    press(keysOf("system").value(0));
    clickTool("ItemZone");
    state().gAutoPeak = true;
    const auto vav = [&] {
        return state().dbLoadData.scalar("SELECT VAV FROM nodes WHERE job = 'working' AND Tag = 'system'").number();
    };

    rules.airflowRule.clear(); // the system editor's stores ran the check with the rule
    w->DispatchCommand(QStringLiteral("mnuReports"));
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(state().gCheckAutoRun);
    EXPECT_EQ(vav(), 1);
    EXPECT_EQ(rules.airflowRule, std::vector<bool>{false}) << "the gate leaves the airflow rule out";

    // With the check window open and nothing found, the gate still stops.
    rules.findings = {{keysOf("room").value(0).mid(1).toInt(), QStringLiteral("Missing")}};
    clickTool("mnuCorvaCheck");
    rules.findings.clear();
    w->DispatchCommand(QStringLiteral("mnuReports"));
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(state().gCheckFoundErrors);
    EXPECT_TRUE(state().gCheckAutoRun);
    ASSERT_NE(w->corvaCheck()->window(), nullptr);
    EXPECT_TRUE(w->corvaCheck()->window()->isVisible());
    EXPECT_EQ(w->corvaCheck()->window()->vsfg->rowCount(), 0);
    w->corvaCheck()->window()->close();
}

TEST_F(MainWindow, SystemReportCommandWaitsForItsReport)
{
    // The program registers the system load report, so the command is on.
    EXPECT_TRUE(w->tool("mnuReportsSystem")->isEnabled());
    w->setSystemReportCommand({});
    EXPECT_FALSE(w->tool("mnuReportsSystem")->isEnabled());
    int runs = 0;
    w->setSystemReportCommand([&] { ++runs; });
    EXPECT_TRUE(w->tool("mnuReportsSystem")->isEnabled());
    w->DispatchCommand(QStringLiteral("mnuReportsSystem"));
    EXPECT_EQ(runs, 1);
}

TEST_F(MainWindow, PaneWidthIsStoredAndRestored)
{
    const auto stored = [&] {
        return state().dbSettings.scalar("SELECT leftwidth FROM defaults").number();
    };
    struct Case { int asked; int pane; };
    const Case cases[] = {{300, 500}, {500, 500}, {3000, 3000}};
    for (const Case &c : cases) {
        w->setPaneWidthTwips(c.asked);
        settle();
        EXPECT_NEAR(w->paneWidthTwips(), c.pane, w->twipsPerPixel()) << c.asked;
        EXPECT_NEAR(stored(), c.pane, w->twipsPerPixel()) << c.asked;
    }
    // The next start takes the stored width.
    state().dbSettings.execute("UPDATE defaults SET leftwidth = ?", {2500});
    w->applyStoredPaneWidth();
    settle();
    EXPECT_NEAR(w->paneWidthTwips(), 2500, w->twipsPerPixel());
    state().dbSettings.execute("UPDATE defaults SET leftwidth = ?", {250});
    w->applyStoredPaneWidth();
    settle();
    EXPECT_NEAR(w->paneWidthTwips(), 500, w->twipsPerPixel());
}

TEST_F(MainWindow, AFailingFormLoadAtStartUpIsReportedAndLeavesNoFlagSet)
{
    int loaded = 0;
    w->setPreloadedForms({{QStringLiteral("frmCeiling"), [&] { ++loaded; }},
                          {QStringLiteral("frmCompare"), [] { throw Error(ErrorNumber::TableNotFound, "Table 'AEDHTAdr' does not exist."); }},
                          {QStringLiteral("frmCustInfo"), [&] { ++loaded; }}});
    w->MDIForm_Load();
    settle();
    EXPECT_EQ(loaded, 1) << "the rest of the loading is skipped";
    ASSERT_EQ(prompt().messages().size(), 1);
    EXPECT_TRUE(prompt().messages().front().contains(QStringLiteral("MDIForm_Load()")));
    EXPECT_TRUE(prompt().messages().front().contains(QStringLiteral("AEDHTAdr")));
    EXPECT_FALSE(state().gTreeBusy);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The window works on.
    press(keysOf("system").value(0));
    EXPECT_EQ(shownPane(), QStringLiteral("frmSystem"));
}

TEST_F(MainWindow, CtrlSInAnItemEditorSavesAndDeleteAsksForASelection)
{
    WallEditorDouble wall;
    auto *field = new QLineEdit(&wall);
    job().services().editors->registerForm(&wall);
    press(keysOf("room").value(0));
    clickTool("ItemWall");
    state().gPendingInput = {};
    ASSERT_EQ(w->currentEditor(), &wall);
    job().setJobNumber(QStringLiteral("J-7"));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_EQ(prompt().messages().value(0), QStringLiteral("Saved job J-7 successfully!"));
    EXPECT_EQ(wall.saves, 1) << "the editor on screen is stored with the job";

    prompt().clear();
    job().tree().select(QString());
    QTest::mouseClick(w->vaBtn1[6], Qt::LeftButton);
    settle();
    EXPECT_EQ(prompt().messages(), QStringList{FrmMain::kSelectItemMessage});
    job().services().editors->unregisterForm(&wall);
    press(QStringLiteral("custinfo"));
}
