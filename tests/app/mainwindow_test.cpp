// The main window driven as a user drives it: the program started on an
// installed data folder, commands from the tool bars, clicks and drags in the
// job tree, the editors it shows and the summary tab.
#include "mainwindowfixture.h"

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
    struct Case {
        const char *name;
        const char *caption;
        bool enabled;
    };
    const Case cases[] = {
        {"mnuFileNew", "&New", true},
        {"mnuFileOpen", "&Open...", true},
        {"mnuFileSave", "&Save", true},
        {"mnuFileBackup", "&Backup...", true},
        {"mnuFileRestore", "&Restore...", true},
        {"XferJob", "Transfer Job...", true},
        {"mnuFileCRDB", "Compact/&Repair DBs", true},
        {"mnuFileExit", "E&xit\tAlt+F4", true},
        {"mnuReports", "&Reports", true},
        {"mnuCorvaCheck", "CorvaCheck", true},
        {"mnuDebugToggle", "&Debug Mode", true},
        {"mnuUtilBatch", "&Batch Change", true},
        {"mnuDuctTools", "Duct Calculator", true},
        {"mnuUtilitiesRotate", "&Rotate House", true},
        {"mnuradTools", "Sizing by Radiators", true},
        {"mnuHelpAbout", "&About...", true},
        {"ItemSystem", "System", true},
        {"ItemDelete", "Delete", true},
        {"mnuTRExpandSubs", "Expand all", true},
        {"popDragMove", "Move Item", true},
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
    w->vaBtn1[FrmMain::ButtonSystem]->setFocus();
    QTest::keyClick(w->vaBtn1[FrmMain::ButtonSystem], Qt::Key_Tab);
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
    QTest::mouseClick(w->vaBtn1[FrmMain::ButtonCeiling], Qt::LeftButton); // Ceiling
    settle();
    EXPECT_EQ(keysOf("ceiling").size(), 1);
    EXPECT_EQ(shownPane(), QStringLiteral("frmCeiling"));

    // The job form, the settings item, the job root and the air loads.
    struct Case {
        QString key;
        const char *pane;
    };
    const QString inf = keysOf("inf").value(0);
    const QString vent = keysOf("vent").value(0);
    const Case cases[] = {{QStringLiteral("custinfo"), "frmCustInfo"},
                          {QStringLiteral("setup"), "frmSetup"},
                          {QStringLiteral("n0"), "frmCompare"},
                          {inf, "frmInfVentDuct"},
                          {vent, "frmInfVentDuct"}};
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
    QTest::mouseClick(w->vaBtn1[FrmMain::ButtonCeiling], Qt::LeftButton); // Ceiling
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
    struct Case {
        QString key;
        bool menu;
    };
    const Case cases[] = {{keysOf("system").value(0), true},   {keysOf("room").value(0), true},
                          {QStringLiteral("custinfo"), false}, {QStringLiteral("n0"), false},
                          {keysOf("inf").value(0), false},     {keysOf("duct").value(0), false}};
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
