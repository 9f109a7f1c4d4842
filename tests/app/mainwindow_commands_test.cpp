// The main window's commands as a user runs them: the file questions, the
// debug switch, the About box and the input check window, the calculator, the
// report gate, the pane width, a failing form load at start-up and the editor
// keys.
#include "mainwindowfixture.h"

#include <QStandardPaths>

namespace {
// The fixture under a suite name of its own: each test file has its own copy
// of the fixture class.
class MainWindowCommands : public MainWindow {};
} // namespace

TEST_F(MainWindowCommands, FileCommandsAskTheirQuestions)
{
    auto *form = qobject_cast<FrmCustInfo *>(w->currentEditor());
    ASSERT_NE(form, nullptr);
    // Ctrl+S in the job form saves the job.
    form->txtcust[FrmCustInfo::CustJobNumber]->setFocus();
    QTest::keyClicks(form->txtcust[FrmCustInfo::CustJobNumber], QStringLiteral("J-100"));
    QTest::keyClick(form->txtcust[FrmCustInfo::CustJobNumber], Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_EQ(prompt().messages().value(0), QStringLiteral("Saved job J-100 successfully!"));
    EXPECT_EQ(state().dbLoadData.scalar("SELECT COUNT(*) FROM custdata WHERE job = 'J-100'").number(), 1);

    // New asks before clearing; No keeps the job.
    prompt().answer(PromptAnswer::No);
    clickTool("mnuFileNew");
    EXPECT_EQ(prompt().records().back().text,
              QStringLiteral("Are you sure you want to clear this job and start a new job?"));
    EXPECT_EQ(form->txtcust[FrmCustInfo::CustJobNumber]->text(), QStringLiteral("J-100"));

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

TEST_F(MainWindowCommands, DebugSwitchAboutAndCheckCommand)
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
    EXPECT_EQ(check->vsfg->item(0, 1)->text(), job().tree().text(room) + ", in "
                                                   + job().tree().text(keysOf("system").value(0))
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

// Calculator: a calculator the command tries is installed (scripts/install-deps
// brings one); with none on the search path the command says what to install.
TEST_F(MainWindowCommands, CalculatorFindsAnInstalledCalculatorOrSaysWhatToInstall)
{
    QStringList installed;
    for (const QString &program : FrmMain::calculatorPrograms())
        if (!QStandardPaths::findExecutable(program).isEmpty())
            installed << program;
    EXPECT_FALSE(installed.isEmpty()) << "none of " << FrmMain::calculatorPrograms().join(", ").toStdString()
                                      << " is installed";

    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray("/nonexistent"));
    clickTool("mnuCalculator");
    qputenv("PATH", path);
    EXPECT_EQ(prompt().messages(), QStringList{FrmMain::kNoCalculatorMessage});
}

// Help > User Manual: the manual is in the data folder; where no program opens
// PDF files (as on the display-less test platform) the command says so, and a
// folder that lost the manual is told how to get it back.
TEST_F(MainWindowCommands, UserManualIsInTheDataFolderOrTheCommandSaysWhy)
{
    const QString manual = state().dataPath("Corvane_Manual.pdf");
    ASSERT_TRUE(QFileInfo::exists(manual));
    clickTool("UserManual");
    ASSERT_EQ(prompt().messages().size(), 1);
    EXPECT_TRUE(prompt().messages()[0].startsWith("No program on this computer opens PDF files"))
        << prompt().messages()[0].toStdString();
    EXPECT_TRUE(prompt().messages()[0].contains(QDir::toNativeSeparators(manual)));

    ASSERT_TRUE(QFile::rename(manual, manual + ".away"));
    prompt().clear();
    clickTool("UserManual");
    QFile::rename(manual + ".away", manual);
    ASSERT_EQ(prompt().messages().size(), 1);
    EXPECT_TRUE(prompt().messages()[0].contains("is missing from the data folder"))
        << prompt().messages()[0].toStdString();
}

TEST_F(MainWindowCommands, ReportGateStopsWhileTheCheckWindowIsOpen)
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

TEST_F(MainWindowCommands, SystemReportCommandWaitsForItsReport)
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

TEST_F(MainWindowCommands, PaneWidthIsStoredAndRestored)
{
    const auto stored = [&] { return state().dbSettings.scalar("SELECT leftwidth FROM defaults").number(); };
    struct Case {
        int asked;
        int pane;
    };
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

TEST_F(MainWindowCommands, AFailingFormLoadAtStartUpIsReportedAndLeavesNoFlagSet)
{
    int loaded = 0;
    w->setPreloadedForms({{QStringLiteral("frmCeiling"), [&] { ++loaded; }},
                          {QStringLiteral("frmCompare"),
                           [] { throw Error(ErrorNumber::TableNotFound, "Table 'AEDHTAdr' does not exist."); }},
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

TEST_F(MainWindowCommands, CtrlSInAnItemEditorSavesAndDeleteAsksForASelection)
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
    QTest::mouseClick(w->vaBtn1[FrmMain::ButtonDelete], Qt::LeftButton);
    settle();
    EXPECT_EQ(prompt().messages(), QStringList{FrmMain::kSelectItemMessage});
    job().services().editors->unregisterForm(&wall);
    press(QStringLiteral("custinfo"));
}
