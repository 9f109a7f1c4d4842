#include "app/initapp.h"
#include "app/startup.h"

#include "appfixture.h"
#include "ui/main/firstrunsetting.h"
#include "ui/main/frmdatabases.h"
#include "ui/main/frmmain.h"
#include "ui/main/frmsplash.h"
#include "ui/main/jobtreemodel.h"
#include "ui/editors/frmcustinfo.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QThread>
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

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

class StartUp : public ::testing::Test {
protected:
    void TearDown() override
    {
        destroyMainWindow();
        if (FrmDatabases *dialog = openDialog())
            delete dialog;
        settle();
    }
    ct::InstalledDataFolder m_folder;
};

} // namespace

TEST_F(StartUp, ReachesTheMainWindow)
{
    storeNoShowDatabaseDialog();
    Main({});
    settle();
    ASSERT_TRUE(mainWindowLoaded());
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_EQ(mainWindow()->windowTitle(), QStringLiteral("Corvane"));
    EXPECT_EQ(startupSplash(), nullptr);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_TRUE(m_folder.state().dbLoadData.isOpen());
    EXPECT_TRUE(m_folder.prompt.messages().isEmpty()) << qPrintable(m_folder.prompt.messages().join('\n'));
    EXPECT_TRUE(instanceLock().held());

    // The new job's tree with one system, and the job information form open.
    QTreeView *tree = mainWindow()->trvMain();
    ASSERT_NE(tree, nullptr);
    auto *model = qobject_cast<JobTreeModel *>(tree->model());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->rowCount(), 3);
    const QModelIndex root = model->indexForKey(QStringLiteral("n0"));
    ASSERT_TRUE(root.isValid());
    EXPECT_EQ(model->rowCount(root), 1); // one system
    EXPECT_EQ(model->rowCount(model->index(0, 0, root)), 4); // Room, Infiltration, Ventilation, Duct Load
    EXPECT_NE(qobject_cast<FrmCustInfo *>(mainWindow()->currentEditor()), nullptr);
    EXPECT_EQ(m_folder.state().dbLoadData.scalar("SELECT COUNT(*) FROM nodes WHERE job = 'working'").number(), 6);

    // Closing the window offers to save the job; Cancel keeps the program open.
    m_folder.prompt.answer(PromptAnswer::Cancel);
    mainWindow()->close();
    settle();
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_EQ(m_folder.prompt.records().back().buttons, PromptButtons::YesNoCancel);

    // Yes without a job number, while another pane is on screen: the job form
    // comes to the front and the program stays open with its job.
    mainWindow()->NodeClick(QStringLiteral("n0"));
    ASSERT_EQ(qobject_cast<FrmCustInfo *>(mainWindow()->currentEditor()), nullptr);
    m_folder.prompt.answer(PromptAnswer::Yes);
    mainWindow()->close();
    settle();
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_EQ(m_folder.prompt.messages().last(), QStringLiteral("You must enter a job number before saving!"));
    EXPECT_NE(qobject_cast<FrmCustInfo *>(mainWindow()->currentEditor()), nullptr);
    EXPECT_EQ(m_folder.state().dbLoadData.scalar("SELECT COUNT(*) FROM nodes WHERE job = 'working'").number(), 6);
}

TEST_F(StartUp, FirstRunDialogIsAnsweredOnce)
{
    Main({{}, [] { return true; }});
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
    Main({});
    settle();
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_TRUE(mainWindowLoaded());
}

TEST_F(StartUp, ClosingTheFirstRunDialogEndsTheProgram)
{
    Main({{}, [] { return true; }});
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
    first.start(QDir(qEnvironmentVariable("CORVANE_BUILD_DIR")).filePath(QStringLiteral("bin/corvane")), {});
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

    Main({});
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
