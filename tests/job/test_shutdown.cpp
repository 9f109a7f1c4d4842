// The exit check with its save question, and the shutdown that leaves copies
// of the job and settings databases in the Backup folder.

#include "job/shutdown.h"

#include "jobfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace corvane;
using namespace corvane::testing;

namespace {

class ShutdownTest : public JobFixture {
protected:
    void SetUp() override
    {
        JobFixture::SetUp();
        newJob();
        db().execute("INSERT INTO custdata (job, tempjob) VALUES ('working', 'J1')");
        shutdown = std::make_unique<Shutdown>(state(), job.get(), [this] { ++ended; });
    }
    QString backup(const QString &name) { return QDir(folder.path("Backup")).filePath(name); }
    bool jobSaved() { return rowCount("nodes", "J1") > 0; }

    std::unique_ptr<Shutdown> shutdown;
    int ended = 0;
};

} // namespace

TEST_F(ShutdownTest, YesSavesThenEndsWithBackupCopies)
{
    jobInfo.number = "J1";
    prompt.answer(PromptAnswer::Yes);
    bool cancel = false;
    shutdown->CheckExit(cancel);
    EXPECT_EQ(prompt.records().front().text, "Would you like to save the current job?");
    EXPECT_EQ(prompt.records().front().buttons, PromptButtons::YesNoCancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(state().dbLoadData.isOpen());
    EXPECT_TRUE(QFile::exists(backup("loaddata.mdb")));
    EXPECT_TRUE(QFile::exists(backup("settings.mdb")));
    // The backup copy holds the saved job and no working rows.
    Database copy;
    copy.open(backup("loaddata.mdb"));
    EXPECT_GT(copy.scalar("SELECT COUNT(*) FROM nodes WHERE job = 'J1'").number(), 0);
    EXPECT_EQ(copy.scalar("SELECT COUNT(*) FROM nodes WHERE job = 'working'").number(), 0);
    EXPECT_TRUE(window.calls.contains("unloadAllForms"));
}

TEST_F(ShutdownTest, NoDiscardsTheJobAndEnds)
{
    prompt.answer(PromptAnswer::No);
    bool cancel = false;
    shutdown->CheckExit(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(ended, 1);
    Database copy;
    copy.open(backup("loaddata.mdb"));
    for (const QString &table : Job::jobTables())
        EXPECT_EQ(copy.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).number(), 0)
            << table.toStdString();
}

TEST_F(ShutdownTest, CancelKeepsTheProgramOpenAndChangesNothing)
{
    const int rows = rowCount("nodes");
    prompt.answer(PromptAnswer::Cancel);
    bool cancel = false;
    shutdown->CheckExit(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(rowCount("nodes"), rows);
    EXPECT_FALSE(QFile::exists(backup("loaddata.mdb")));
    EXPECT_TRUE(state().dbLoadData.isOpen());
}

TEST_F(ShutdownTest, YesWithoutAJobNumberKeepsTheProgramOpen)
{
    const int rows = rowCount("nodes");
    prompt.answer(PromptAnswer::Yes);
    bool cancel = false;
    shutdown->CheckExit(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(prompt.messages(), QStringList({"You must enter a job number before saving!"}));
    EXPECT_EQ(jobInfo.focusCalls, 1);
    EXPECT_TRUE(window.calls.contains("showFirstTab"));
    EXPECT_TRUE(window.calls.contains("showJobForm")) << "the job form in front";
    EXPECT_EQ(rowCount("nodes"), rows);
    EXPECT_EQ(ended, 0);
}

TEST_F(ShutdownTest, ASaveThatDoesNotCompleteKeepsTheProgramOpen)
{
    jobInfo.number = "J1";
    db().execute("INSERT INTO nodes (job, Node, Tag) VALUES ('J1', 0, 'load')");
    prompt.answer(PromptAnswer::Yes); // save?
    prompt.answer(PromptAnswer::No);  // overwrite J1? no
    bool cancel = false;
    shutdown->CheckExit(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(ended, 0);
    EXPECT_GT(rowCount("nodes"), 0);
}

TEST_F(ShutdownTest, NoOpenJobAsksNothingAndClearsLeftOverRows)
{
    db().execute("DELETE FROM custdata");
    bool cancel = false;
    shutdown->CheckExit(cancel);
    EXPECT_TRUE(prompt.records().empty());
    EXPECT_EQ(ended, 1);
    Database copy;
    copy.open(backup("loaddata.mdb"));
    EXPECT_EQ(copy.scalar("SELECT COUNT(*) FROM nodes").number(), 0);
}

TEST_F(ShutdownTest, ADatabaseThatIsNotOpenDoesNotReplaceItsLastGoodCopy)
{
    QDir().mkpath(folder.path("Backup"));
    {
        QFile good(backup("settings.mdb"));
        ASSERT_TRUE(good.open(QIODevice::WriteOnly));
        good.write("last good copy");
    }
    state().dbSettings.close(); // it failed to open at start-up (damaged)
    QFile::remove(folder.path("settings.mdb"));
    QFile damaged(folder.path("settings.mdb"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a database");
    damaged.close();

    shutdown->AppExit();
    EXPECT_EQ(ended, 1);
    QFile kept(backup("settings.mdb"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("last good copy"));
    EXPECT_TRUE(QFile::exists(backup("loaddata.mdb")));
}

TEST_F(ShutdownTest, ABackupCopyThatCannotBeReplacedIsSkippedAndTheOtherIsMade)
{
    // First the job database's copy was made read-only, then a folder stands
    // where the settings copy goes. The blocked copy is skipped, nothing is
    // left half written, the other copy is made and the program ends.
    const QDir backupDir(folder.path("Backup"));
    QDir().mkpath(backupDir.path());
    {
        QFile kept(backup("loaddata.mdb"));
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("read-only copy");
    }
    QFile::setPermissions(backup("loaddata.mdb"), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    shutdown->AppExit();
    EXPECT_EQ(ended, 1);
    {
        QFile kept(backup("loaddata.mdb"));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("read-only copy"));
    }
    EXPECT_GT(QFileInfo(backup("settings.mdb")).size(), 100);

    QFile::setPermissions(backup("loaddata.mdb"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(backup("settings.mdb"));
    QDir().mkpath(backup("settings.mdb"));
    state().dbLoadData.open(folder.path("loaddata.mdb"));
    state().dbSettings.open(folder.path("settings.mdb"));
    Shutdown second(state(), job.get(), [this] { ++ended; });
    second.AppExit();
    EXPECT_EQ(ended, 2);
    EXPECT_GT(QFileInfo(backup("loaddata.mdb")).size(), 100) << "the read-only mark is gone: replaced";
    EXPECT_TRUE(QFileInfo(backup("settings.mdb")).isDir());
    EXPECT_EQ(backupDir.entryList(QDir::Files), QStringList({"loaddata.mdb"}));
}

TEST_F(ShutdownTest, InstalledAsTheShutdownHookAndRunsOnce)
{
    shutdown->installAsShutdownHook();
    state().shutdownHook();
    EXPECT_TRUE(shutdown->isShuttingDown());
    bool cancel = false;
    shutdown->CheckExit(cancel); // the close request the shutdown itself causes
    shutdown->AppExit();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(prompt.records().empty());
}
