#include "app/initapp.h"
#include "app/startup.h"

#include "appfixture.h"
#include "data/schema/databaseimport.h"
#include "ui/main/firstrunsetting.h"
#include "ui/main/frmdatabases.h"
#include "ui/main/frmmain.h"
#include "ui/main/frmsplash.h"
#include "job/job.h"
#include "ui/main/jobtreemodel.h"
#include "ui/editors/frmcustinfo.h"
#include "ui/settings/frmsetup.h"
#include "job/editorregistry.h"
#include "support/testpaths.h"
#include "controls/calcfield/calcdouble.h"

#include <QApplication>
#include <QTest>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace corvane;
namespace ct = corvane::testing;

namespace {

FrmDatabases *openDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<FrmDatabases *>(w); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

using ct::settle;

class StartUp : public ::testing::Test {
protected:
    void TearDown() override
    {
        EXPECT_EQ(m_ended, m_expectedEnds) << "the shutdown ended the program";
        destroyMainWindow();
        if (FrmDatabases *dialog = openDialog())
            delete dialog;
        settle();
    }
    // The start-up options of a test: the shutdown's end of the process only
    // counts, so that a test that reaches it goes on and is checked.
    StartupOptions options(std::function<bool()> hasImportRights = {})
    {
        StartupOptions o;
        o.hasImportRights = std::move(hasImportRights);
        o.endProcess = [this] { ++m_ended; };
        return o;
    }
    qint64 workingRows(const char *table)
    {
        return qint64(
            m_folder.state()
                .dbLoadData
                .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE job = 'working'").arg(QLatin1String(table)))
                .number());
    }
    ct::AppDataFolder m_folder;
    int m_ended = 0;
    int m_expectedEnds = 0;
};

ColumnDef text(const char *name, int width = 255)
{
    return {QString::fromLatin1(name), ColumnType::Text, width};
}
ColumnDef whole(const char *name)
{
    return {QString::fromLatin1(name), ColumnType::Long, 0};
}

// The job and settings databases of an older installation in folder: few
// `nodes` columns, no pipe or internal-load tables, 50-character settings
// values; one saved job "J1" with a system.
void makeOlderInstallation(const QString &folder)
{
    QDir().mkpath(folder);
    Database jobs = Database::create(QDir(folder).filePath(QStringLiteral("loaddata.mdb")));
    jobs.createTable(QStringLiteral("nodes"), {text("job", 50), whole("Node"), whole("Parent"), text("Tag", 50),
                                               text("Name"), text("RadiatorBTUH", 50), whole("doHum")});
    jobs.execute(QStringLiteral("INSERT INTO nodes (job, Node, Parent, Tag, Name) VALUES "
                                "('J1', 0, -1, 'load', 'Corvane'), ('J1', 1, 0, 'system', 'Upstairs')"));
    jobs.createTable(QStringLiteral("custdata"), {text("job", 50), text("Name")});
    jobs.execute(QStringLiteral("INSERT INTO custdata (job, Name) VALUES ('J1', 'Pat Doe')"));
    jobs.createTable(QStringLiteral("ivdsettings"), {text("job", 50), whole("node"), text("ducttype")});
    Database settings = Database::create(QDir(folder).filePath(QStringLiteral("settings.mdb")));
    settings.createTable(QStringLiteral("settings"), {text("form", 50), text("option", 50), text("index", 50),
                                                      text("value1", 50), text("value2", 50), text("value3", 50)});
    settings.execute(QStringLiteral("INSERT INTO settings (form, option, value1) VALUES "
                                    "('frmSetup', 'BaseBoardBTU', '575.5'), ('frmSetup', 'AutoPeak', '0')"));
    settings.createTable(QStringLiteral("defaults"), {text("shadedd", 50), whole("blowertype")});
}

} // namespace

TEST_F(StartUp, ImportsAnOlderInstallationAndStartsOnIt)
{
    const QString older = m_folder.drive() + QStringLiteral("/Program Files/Pellix/MJ8");
    makeOlderInstallation(older);
    Main(options([] { return true; }));
    FrmDatabases *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(QDir(dialog->selectedFolder()), QDir(older));
    dialog->cmdImportDatabases->click();
    settle();
    EXPECT_EQ(m_folder.prompt.messages(),
              QStringList{QStringLiteral("Old Job & Setup Databases Imported Successfully!")});
    ASSERT_TRUE(mainWindowLoaded());
    EXPECT_TRUE(mainWindow()->isVisible());

    // The start-up opened the imported files and brought them to the current layout.
    AppState &s = m_folder.state();
    ASSERT_TRUE(s.dbLoadData.isOpen());
    EXPECT_EQ(s.dbLoadData.scalar(QStringLiteral("SELECT Name FROM nodes WHERE job = 'J1' AND Node = 1")).text(),
              QStringLiteral("Upstairs"));
    EXPECT_EQ(s.dbLoadData.scalar(QStringLiteral("SELECT Name FROM custdata WHERE job = 'J1'")).text(),
              QStringLiteral("Pat Doe"));
    EXPECT_TRUE(s.dbLoadData.tableExists(QStringLiteral("intloads")));
    EXPECT_FALSE(s.gAutoPeak);
    EXPECT_EQ(s.gBaseboardBtuPerFt, 576);
    // The import is done: the installed files it replaced are gone.
    EXPECT_FALSE(QFile::exists(m_folder.path(QStringLiteral("loaddata.mdb.before-import"))));
    EXPECT_FALSE(QFile::exists(m_folder.path(QStringLiteral("settings.mdb.before-import"))));
}

TEST_F(StartUp, AnImportedFileThatDoesNotOpenIsUndoneAtTheNextStart)
{
    const QString older = m_folder.drive() + QStringLiteral("/older");
    makeOlderInstallation(older);
    ASSERT_TRUE(ImportDatabases({older + QStringLiteral("/loaddata.mdb"), older + QStringLiteral("/settings.mdb")},
                                m_folder.dataFolder()));
    // The imported job file is damaged before the program first starts on it.
    const QString jobs = m_folder.path(QStringLiteral("loaddata.mdb"));
    {
        QFile f(jobs);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(QByteArray(200, '\xff'));
    }
    storeNoShowDatabaseDialog();
    Main(options());
    settle();
    EXPECT_EQ(m_folder.prompt.messages(),
              QStringList{QStringLiteral("The imported databases cannot be used. The file %1 is not a job database of "
                                         "this program (it is not a database, or it is damaged). The databases in "
                                         "use before the import have been put back.")
                              .arg(QDir::toNativeSeparators(jobs))});
    EXPECT_FALSE(QFile::exists(m_folder.path(QStringLiteral("loaddata.mdb.before-import"))));
    EXPECT_FALSE(QFile::exists(m_folder.path(QStringLiteral("settings.mdb.before-import"))));
    // The program runs on the installed files: the imported job is not there.
    ASSERT_TRUE(mainWindowLoaded());
    AppState &s = m_folder.state();
    ASSERT_TRUE(s.dbLoadData.isOpen());
    EXPECT_EQ(s.dbLoadData.scalar(QStringLiteral("SELECT COUNT(*) FROM custdata WHERE job = 'J1'")).integer(), 0);
    EXPECT_TRUE(s.gAutoPeak);
}

TEST_F(StartUp, ReachesTheMainWindow)
{
    storeNoShowDatabaseDialog();
    Main(options());
    settle();
    ASSERT_TRUE(mainWindowLoaded());
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_EQ(mainWindow()->windowTitle(), QStringLiteral("Corvane - Residential HVAC Load Calculation"));
    EXPECT_EQ(startupSplash(), nullptr);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_TRUE(m_folder.state().dbLoadData.isOpen());
    EXPECT_TRUE(m_folder.prompt.messages().isEmpty()) << qPrintable(m_folder.prompt.messages().join('\n'));
    EXPECT_TRUE(instanceLock().held());
    // Paste, delete and the editors recompute loads through the program's service.
    ASSERT_NE(mainWindow()->job(), nullptr);
    EXPECT_NE(mainWindow()->job()->services().componentLoads, nullptr);

    // The new job's tree with one system, and the job information form open.
    QTreeView *tree = mainWindow()->trvMain();
    ASSERT_NE(tree, nullptr);
    auto *model = qobject_cast<JobTreeModel *>(tree->model());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->rowCount(), 3);
    const QModelIndex root = model->indexForKey(QStringLiteral("n0"));
    ASSERT_TRUE(root.isValid());
    EXPECT_EQ(model->rowCount(root), 1);                     // one system
    EXPECT_EQ(model->rowCount(model->index(0, 0, root)), 4); // Room, Infiltration, Ventilation, Duct Load
    EXPECT_NE(qobject_cast<FrmCustInfo *>(mainWindow()->currentEditor()), nullptr);
    EXPECT_EQ(m_folder.state().dbLoadData.scalar("SELECT COUNT(*) FROM nodes WHERE job = 'working'").number(), 6);

    // Leaving the job form stores the job's customer row: a job is open.
    mainWindow()->NodeClick(QStringLiteral("n0"));
    ASSERT_EQ(workingRows("custdata"), 1);
    ASSERT_EQ(qobject_cast<FrmCustInfo *>(mainWindow()->currentEditor()), nullptr);

    // Closing the window offers to save the job; Cancel keeps the program open.
    m_folder.prompt.answer(PromptAnswer::Cancel);
    mainWindow()->close();
    settle();
    EXPECT_TRUE(mainWindow()->isVisible());
    ASSERT_FALSE(m_folder.prompt.records().empty());
    EXPECT_EQ(m_folder.prompt.records().back().text, QStringLiteral("Would you like to save the current job?"));
    EXPECT_EQ(m_folder.prompt.records().back().buttons, PromptButtons::YesNoCancel);

    // Yes without a job number while the information pane is on screen: the
    // job form comes to the front and the program stays open with its job.
    m_folder.prompt.answer(PromptAnswer::Yes);
    mainWindow()->close();
    settle();
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_EQ(m_folder.prompt.messages().last(), QStringLiteral("You must enter a job number before saving!"));
    EXPECT_NE(qobject_cast<FrmCustInfo *>(mainWindow()->currentEditor()), nullptr);
    EXPECT_EQ(workingRows("nodes"), 6);
    EXPECT_TRUE(m_folder.state().dbLoadData.isOpen());
}

TEST_F(StartUp, ClosingStoresWhatWasTypedOnTheJobFormBeforeAsking)
{
    storeNoShowDatabaseDialog();
    Main(options());
    settle();
    ASSERT_TRUE(mainWindowLoaded());
    auto *form = qobject_cast<FrmCustInfo *>(mainWindow()->currentEditor());
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(workingRows("custdata"), 0);
    form->txtcust[FrmCustInfo::CustName]->setText(QStringLiteral("O'Brien residence"));

    m_folder.prompt.answer(PromptAnswer::Cancel);
    mainWindow()->close();
    settle();
    EXPECT_TRUE(mainWindow()->isVisible());
    ASSERT_FALSE(m_folder.prompt.records().empty());
    EXPECT_EQ(m_folder.prompt.records().back().text, QStringLiteral("Would you like to save the current job?"));
    EXPECT_EQ(m_folder.state().dbLoadData.scalar("SELECT Name FROM custdata WHERE job = 'working'").text(),
              QStringLiteral("O'Brien residence"));
}

TEST_F(StartUp, AFailingStoreOnATreeClickIsReportedAndTheProgramGoesOn)
{
    storeNoShowDatabaseDialog();
    Main(options());
    settle();
    ASSERT_TRUE(mainWindowLoaded());
    auto *form = qobject_cast<FrmCustInfo *>(mainWindow()->currentEditor());
    ASSERT_NE(form, nullptr);
    form->txtcust[FrmCustInfo::CustName]->setText(QStringLiteral("Hale residence"));

    // A number of 60 digits reaches the winter temperature (a paste the
    // field kept as typed): more than the job's column holds.
    const QString pasted = QString(60, QLatin1Char('7'));
    form->cD1[FrmCustInfo::WinterOutdoor]->setText(pasted);
    ASSERT_EQ(form->cD1[FrmCustInfo::WinterOutdoor]->Text(), pasted);

    // A click on the system in the job tree stores the job form first: the
    // store fails, is reported, and the job form stays on screen with what
    // was typed, the tree showing it as the current item.
    QTreeView *tree = mainWindow()->trvMain();
    auto *model = qobject_cast<JobTreeModel *>(tree->model());
    const QModelIndex system = model->index(0, 0, model->indexForKey(QStringLiteral("n0")));
    tree->scrollTo(system);
    const QRect rect = tree->visualRect(system);
    ASSERT_TRUE(rect.isValid());
    m_folder.prompt.clear();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    settle();

    ASSERT_EQ(m_folder.prompt.messages().size(), 1) << qPrintable(m_folder.prompt.messages().join(QLatin1Char('\n')));
    const QString box = m_folder.prompt.messages().front();
    EXPECT_TRUE(box.contains(QStringLiteral("3163"))) << qPrintable(box);
    EXPECT_TRUE(box.contains(QStringLiteral("winter outdoor design temperature"))) << qPrintable(box);
    EXPECT_TRUE(box.contains(QStringLiteral("frmMain"))) << qPrintable(box);
    QFile log(m_folder.path(QStringLiteral("error.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("3163"));

    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_EQ(mainWindow()->currentEditor(), form);
    EXPECT_EQ(model->keyForIndex(tree->currentIndex()), QStringLiteral("custinfo"));
    EXPECT_EQ(form->txtcust[FrmCustInfo::CustName]->text(), QStringLiteral("Hale residence"));
    EXPECT_FALSE(m_folder.state().gTreeBusy);
    EXPECT_FALSE(m_folder.state().gLoadingNode);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(workingRows("custdata"), 0) << "nothing half-written";

    // Mended, the same click goes through.
    form->cD1[FrmCustInfo::WinterOutdoor]->setText(QStringLiteral("-5"));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    settle();
    EXPECT_EQ(m_folder.prompt.messages().size(), 1);
    EXPECT_EQ(model->keyForIndex(tree->currentIndex()), model->keyForIndex(system));
    EXPECT_EQ(workingRows("custdata"), 1);
}

TEST_F(StartUp, ClickingAnItemSelectsItInTheJobTree)
{
    storeNoShowDatabaseDialog();
    Main(options());
    settle();
    ASSERT_TRUE(mainWindowLoaded());
    QTreeView *tree = mainWindow()->trvMain();
    auto *model = qobject_cast<JobTreeModel *>(tree->model());
    const QModelIndex system = model->index(0, 0, model->indexForKey(QStringLiteral("n0")));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(system).center());
    settle();
    EXPECT_EQ(tree->currentIndex(), system);
    EXPECT_EQ(mainWindow()->job()->tree().selectedKey(), model->keyForIndex(system));
    EXPECT_EQ(qobject_cast<FrmCustInfo *>(mainWindow()->currentEditor()), nullptr); // no system editor yet
}

TEST_F(StartUp, TheSetupItemShowsTheSettingsFormWhoseOptionsStoreAtOnce)
{
    storeNoShowDatabaseDialog();
    Main(options());
    settle();
    ASSERT_TRUE(mainWindowLoaded());
    AppState &s = m_folder.state();
    QTreeView *tree = mainWindow()->trvMain();
    auto *model = qobject_cast<JobTreeModel *>(tree->model());
    const auto clickItem = [&](const QString &key) {
        const QModelIndex index = model->indexForKey(key);
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
        settle();
    };
    const auto tabletDragRows = [&] {
        QStringList out;
        Recordset rows = s.dbSettings.openRecordset(
            "SELECT value1 FROM settings WHERE form = 'frmSetup' AND option = 'TabletDrag' ORDER BY rowid");
        for (; !rows.eof(); rows.moveNext())
            out << rows.field(0).text();
        return out;
    };

    clickItem(QStringLiteral("setup"));
    auto *setup = qobject_cast<FrmSetup *>(mainWindow()->currentEditor());
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->isVisible());
    EXPECT_TRUE(mainWindow()->clientArea()->isAncestorOf(setup));
    // The form scrolls in an area smaller than itself: it does not hold the
    // window wider than a small screen nor the left pane at its narrowest.
    mainWindow()->resize(1024, 700);
    mainWindow()->setPaneWidthTwips(6000);
    settle();
    EXPECT_EQ(mainWindow()->width(), 1024);
    EXPECT_NEAR(mainWindow()->paneWidthTwips(), 6000, mainWindow()->twipsPerPixel());
    // Not an item editor: nothing is stored for it when another item opens.
    EXPECT_EQ(mainWindow()->job()->services().editors->activeEditor(), nullptr);
    EXPECT_TRUE(m_folder.prompt.messages().isEmpty()) << qPrintable(m_folder.prompt.messages().join('\n'));

    // An option box stores its row at once and sets the program's switch.
    const bool was = setup->chkTabletDrag->isChecked();
    EXPECT_EQ(s.gTabletDrag, was);
    for (int i = 0; i < setup->SSTab1->count(); ++i) {
        if (setup->SSTab1->widget(i)->isAncestorOf(setup->chkTabletDrag))
            setup->SSTab1->setCurrentIndex(i);
    }
    settle();
    QTest::mouseClick(setup->chkTabletDrag, Qt::LeftButton, Qt::NoModifier,
                      QPoint(4, setup->chkTabletDrag->height() / 2));
    settle();
    EXPECT_EQ(s.gTabletDrag, !was);
    EXPECT_EQ(tabletDragRows(), QStringList({was ? "0" : "1"}));

    // The summary tab and back: the form stores nothing and shows again.
    QTabWidget *tabs = mainWindow()->SSTab1();
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(1);
    settle();
    tabs->setCurrentIndex(0);
    settle();
    EXPECT_EQ(mainWindow()->currentEditor(), setup);

    // Leaving for the job form and coming back shows the same form.
    clickItem(QStringLiteral("custinfo"));
    EXPECT_NE(qobject_cast<FrmCustInfo *>(mainWindow()->currentEditor()), nullptr);
    clickItem(QStringLiteral("setup"));
    EXPECT_EQ(mainWindow()->currentEditor(), setup);
    EXPECT_EQ(setup->chkTabletDrag->isChecked(), !was);
    EXPECT_TRUE(m_folder.prompt.messages().isEmpty()) << qPrintable(m_folder.prompt.messages().join('\n'));
    EXPECT_FALSE(s.gLoadingNode);
    EXPECT_FALSE(s.gTreeBusy);
}

TEST_F(StartUp, ClosingWithNoDiscardsTheJobAndLeavesBackupCopies)
{
    storeNoShowDatabaseDialog();
    Main(options());
    settle();
    ASSERT_TRUE(mainWindowLoaded());
    mainWindow()->NodeClick(QStringLiteral("n0")); // the job form stores its row
    m_folder.prompt.answer(PromptAnswer::No);
    m_expectedEnds = 1;
    mainWindow()->close();
    settle();
    EXPECT_FALSE(mainWindow()->isVisible());
    EXPECT_FALSE(m_folder.state().dbLoadData.isOpen()) << "the handles are closed";
    for (const char *file : {"loaddata.mdb", "settings.mdb"})
        EXPECT_TRUE(QFileInfo::exists(QDir(m_folder.path(QStringLiteral("Backup"))).filePath(file))) << file;
    Database job;
    job.open(m_folder.path(QStringLiteral("loaddata.mdb")));
    for (const char *table : {"nodes", "custdata", "ivdsettings", "ivdareas", "intloads"})
        EXPECT_EQ(job.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE job = 'working'").arg(table)).number(), 0)
            << table;
}

TEST_F(StartUp, FirstRunDialogIsAnsweredOnce)
{
    Main(options([] { return true; }));
    FrmDatabases *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(mainWindowLoaded());
    dialog->cmdNotUpgrade->click();
    settle();
    EXPECT_TRUE(noShowDatabaseDialog());
    ASSERT_TRUE(mainWindowLoaded());
    EXPECT_TRUE(mainWindow()->isVisible());

    // The next start goes straight to the main window; the first run's job
    // was not ended through the exit, so its working rows are offered back.
    destroyMainWindow();
    instanceLock().release();
    m_folder.prompt.answer(PromptAnswer::No);
    Main(options());
    settle();
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_TRUE(mainWindowLoaded());
}

TEST_F(StartUp, TheFirstRunDialogHoldsTheInstanceLock)
{
    Main(options([] { return true; }));
    ASSERT_NE(openDialog(), nullptr);
    // A second start while the dialog waits is refused, not shown a second dialog.
    EXPECT_TRUE(instanceLock().held());
    InstanceLock second;
    EXPECT_EQ(second.acquire(m_folder.dataFolder()), InstanceLock::Result::HeldByOther);
}

TEST_F(StartUp, ClosingTheFirstRunDialogEndsTheProgram)
{
    Main(options([] { return true; }));
    FrmDatabases *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->close();
    settle();
    EXPECT_EQ(m_folder.exitCalls(), 1);
    EXPECT_FALSE(noShowDatabaseDialog());
    EXPECT_FALSE(mainWindowLoaded());
}

TEST_F(StartUp, SecondProgramWhileOneRuns)
{
    storeNoShowDatabaseDialog();
    // The first instance: the program itself, started with the same drive and
    // per-user settings.
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CORVANE_DRIVE"), m_folder.drive());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.configFolder());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    first.setProcessEnvironment(env);
    first.start(QDir(ct::buildDir()).filePath(QStringLiteral("bin/corvane")), {});
    ASSERT_TRUE(first.waitForStarted(10000));
    QDeadlineTimer deadline(60000);
    while (!QFileInfo::exists(m_folder.path(QStringLiteral("corvane.lock"))) && !deadline.hasExpired())
        QThread::msleep(50);
    ASSERT_TRUE(QFileInfo::exists(m_folder.path(QStringLiteral("corvane.lock"))));
    ASSERT_EQ(first.state(), QProcess::Running);
    QThread::msleep(100);
    QFile lock(m_folder.path(QStringLiteral("corvane.lock")));
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    EXPECT_EQ(lock.readLine().trimmed().toLongLong(), first.processId());

    Main(options());
    settle();
    EXPECT_EQ(m_folder.prompt.messages(),
              QStringList{"You cannot run more than one instance of the Corvane program at once."});
    EXPECT_EQ(m_folder.exitCalls(), 1);
    EXPECT_FALSE(m_folder.state().dbLoadData.isOpen());
    EXPECT_FALSE(mainWindowLoaded());
    EXPECT_EQ(first.state(), QProcess::Running); // the running instance is not disturbed
    first.kill();
    first.waitForFinished(10000);
}
