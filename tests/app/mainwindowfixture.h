// The main window fixture: the program started on an installed data
// folder, with doubles for the roll-up, the input check rules and the wall
// editor, and helpers that click tools and press and drag in the job tree.
#pragma once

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

using ct::settle;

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
    QPoint pointOf(const QString &key) { return ct::treePointOf(*w, key); }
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
    QStringList keysOf(const QString &tag) { return ct::treeKeysOfTag(job(), tag); }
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
