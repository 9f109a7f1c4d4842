// The exit check with its save question, and the shutdown that leaves copies
// of the job and settings databases in the Backup folder.

#include "job/shutdown.h"

#include "data/databasefiles.h"

#include "jobfixture.h"

#include <QDate>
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
        EXPECT_EQ(copy.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).number(), 0) << table.toStdString();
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
    EXPECT_EQ(backupDir.entryList(QDir::Files), QStringList({"loaddata.mdb", "names.mdb"}));
    // The exit says which Backup copy could not be refreshed.
    ASSERT_FALSE(prompt.messages().isEmpty());
    EXPECT_TRUE(prompt.messages().last().contains("The Backup copy of settings.mdb could not be refreshed"))
        << prompt.messages().last().toStdString();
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

namespace {

// Reads and writes big-endian numbers in a database file's bytes.
int readBE(const QByteArray &bytes, qint64 at, int size)
{
    int n = 0;
    for (int i = 0; i < size; ++i)
        n = (n << 8) | static_cast<unsigned char>(bytes[at + i]);
    return n;
}

void writeBE(QByteArray &bytes, qint64 at, int size, int n)
{
    for (int i = size - 1; i >= 0; --i, n >>= 8)
        bytes[at + i] = static_cast<char>(n & 0xff);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

enum class PageDamage { LeafCellCountLowered, InteriorChildPointerChanged };

// Damages the table b-tree of `nodes` in the closed file at path. Its root is
// an interior page; the first child pointer leads to a leaf page.
//  - LeafCellCountLowered: that leaf's cell count is lowered by ten, so its
//    last ten rows drop out of the table.
//  - InteriorChildPointerChanged: the second child pointer is changed to the
//    first, so the first leaf is reached twice and the second leaf not at all.
// Returns the number of rows of the leaf that is lost from the table.
int damageNodesTable(const QString &path, int rootPage, PageDamage damage)
{
    QByteArray bytes = fileBytes(path);
    const int pageSize = readBE(bytes, 16, 2);
    const auto pageStart = [&](int page) { return static_cast<qint64>(page - 1) * pageSize + (page == 1 ? 100 : 0); };
    const qint64 root = pageStart(rootPage);
    EXPECT_EQ(bytes[root], '\x05') << "the root of nodes is an interior table page";
    EXPECT_GE(readBE(bytes, root + 3, 2), 2);
    const auto childAt = [&](int cell) {
        return static_cast<qint64>(rootPage - 1) * pageSize + readBE(bytes, root + 12 + 2 * cell, 2);
    };
    const int firstLeaf = readBE(bytes, childAt(0), 4);
    const int secondLeaf = readBE(bytes, childAt(1), 4);
    int lost = 0;
    if (damage == PageDamage::LeafCellCountLowered) {
        const qint64 leaf = pageStart(firstLeaf);
        EXPECT_EQ(bytes[leaf], '\x0d');
        writeBE(bytes, leaf + 3, 2, readBE(bytes, leaf + 3, 2) - 10);
        lost = 10;
    } else {
        lost = readBE(bytes, pageStart(secondLeaf) + 3, 2);
        writeBE(bytes, childAt(1), 4, firstLeaf);
    }
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return lost;
}

class DamagedJobFile : public JobFixture, public ::testing::WithParamInterface<PageDamage> {};

} // namespace

// A job file whose table pages were damaged is repaired at start-up. The user
// is told which file, that rows may be missing and where the damaged original
// is kept; error.log holds the copy's row counts next to what the damaged
// file still reports; the original is kept unchanged and the shutdown leaves
// the last good backup copy alone.
TEST_P(DamagedJobFile, IsRepairedKeptReportedAndNeverBackedUp)
{
    constexpr int kRows = 400;
    {
        Transaction t(db());
        for (int i = 1; i <= kRows; ++i)
            db().execute("INSERT INTO nodes (job, Node, Parent, Tag, Name) VALUES ('J1', ?, 0, 'room', ?)",
                         {i, QStringLiteral("Room %1 with a name long enough to fill pages").arg(i)});
        db().execute("INSERT INTO custdata (job, tempjob) VALUES ('J1', 'J1')");
        t.commit();
    }
    // An index over the job's rows, as the job tables have: it outlives the
    // table damage, so the damaged file still counts every row.
    db().execute("CREATE INDEX IF NOT EXISTS repair_test_nodes ON nodes (job, Node)");
    const int rootPage =
        static_cast<int>(db().scalar("SELECT rootpage FROM sqlite_master WHERE name = 'nodes'").integer());
    const QString path = folder.path("loaddata.mdb");
    db().close();
    QDir().mkpath(folder.path("Backup"));
    ASSERT_TRUE(QFile::copy(path, folder.path("Backup/loaddata.mdb")));
    const QByteArray lastGoodBackup = fileBytes(folder.path("Backup/loaddata.mdb"));
    const int lost = damageNodesTable(path, rootPage, GetParam());
    const QByteArray damaged = fileBytes(path);
    {
        Database check;
        EXPECT_THROW(check.open(path), Error) << "the damage is found when the file is opened";
    }

    Shutdown shutdown(state(), job.get(), [this] {});
    shutdown.installAsShutdownHook();
    prompt.answer(PromptAnswer::No); // keep the repaired copy, not the Backup copy
    EXPECT_FALSE(OpenDB(state(), db(), path));
    ASSERT_TRUE(db().isOpen());
    EXPECT_FALSE(shutdown.isShuttingDown());

    const QString kept = folder.path("Damaged/loaddata-" + QDate::currentDate().toString(Qt::ISODate) + ".mdb");
    EXPECT_EQ(prompt.messages(),
              QStringList{"The database " + path
                          + " was damaged and has been repaired. Rows may be missing from the repaired file. The "
                            "damaged original is kept as "
                          + kept + "; the row counts of the repair are in " + folder.path("error.log") + "."});
    // The Backup copy was offered, naming what the repaired file lacks against it.
    ASSERT_TRUE(prompt.records().at(0).isQuestion);
    EXPECT_TRUE(prompt.records().at(0).text.contains(QStringLiteral("%1 rows of nodes").arg(lost)))
        << prompt.records().at(0).text.toStdString();
    EXPECT_EQ(prompt.records().at(1).icon, PromptIcon::Exclamation);
    EXPECT_EQ(fileBytes(kept), damaged);

    // The copy holds every row it could read, each once, under its own row id.
    EXPECT_TRUE(db().integrityOk());
    const int copied = static_cast<int>(db().scalar("SELECT count(*) FROM nodes").integer());
    EXPECT_EQ(copied, kRows - lost);
    EXPECT_EQ(db().scalar("SELECT count(DISTINCT Node) FROM nodes").integer(), copied);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM nodes WHERE rowid <> Node").integer(), 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM custdata WHERE job = 'J1'").integer(), 1);

    const QString log = QString::fromUtf8(fileBytes(folder.path("error.log")));
    EXPECT_TRUE(log.contains("Repair of " + path + ": the damaged original is kept as " + kept)) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Repair of %1: table nodes: rows in the repaired copy %2, reported by "
                                            "the damaged file %3")
                                 .arg(path)
                                 .arg(copied)
                                 .arg(kRows)))
        << log.toStdString();
    if (GetParam() == PageDamage::InteriorChildPointerChanged) {
        EXPECT_TRUE(log.contains(", read a second time and left out ")) << log.toStdString();
    }

    shutdown.AppExit();
    EXPECT_EQ(fileBytes(folder.path("Backup/loaddata.mdb")), lastGoodBackup);
    EXPECT_TRUE(QFile::exists(folder.path("Backup/settings.mdb"))) << "the sound file is still backed up";
    EXPECT_EQ(fileBytes(kept), damaged);
}

INSTANTIATE_TEST_SUITE_P(TablePages, DamagedJobFile,
                         ::testing::Values(PageDamage::LeafCellCountLowered, PageDamage::InteriorChildPointerChanged));

// A job file that lacks saved jobs of the Backup copy (jobs deleted, or rows
// lost to a repair) never replaces that copy without a word: the earlier
// copy is kept under a dated name and the user is told.
TEST_F(ShutdownTest, AJobFileWithFewerSavedJobsKeepsTheEarlierBackupAndSaysSo)
{
    QDir().mkpath(folder.path("Backup"));
    {
        Database earlier = Database::create(backup("loaddata.mdb"));
        earlier.createTable("custdata", {{"job", ColumnType::Text, 50}});
        earlier.execute("INSERT INTO custdata VALUES ('J1'), ('J7'), ('J8')");
    }
    const QByteArray earlierBytes = [&] {
        QFile f(backup("loaddata.mdb"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    db().execute("INSERT INTO custdata (job) VALUES ('J1')");
    shutdown->AppExit();
    EXPECT_EQ(ended, 1);
    const QString kept = backup("loaddata-" + QDate::currentDate().toString(Qt::ISODate) + ".mdb");
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptFile.readAll(), earlierBytes);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages()[0].contains("no longer holds 2 saved job(s) of the Backup copy (J7, J8)"))
        << prompt.messages()[0].toStdString();
    EXPECT_TRUE(prompt.messages()[0].contains(QDir::toNativeSeparators(kept)));
    // The Backup copy itself is refreshed.
    Database now;
    now.open(backup("loaddata.mdb"));
    EXPECT_EQ(now.scalar("SELECT count(*) FROM custdata WHERE job = 'J7'").integer(), 0);
}

// The user's cities and name lists are backed up like the job and settings
// files; a repaired file is not, until a later start has found it sound.
TEST_F(ShutdownTest, NamesAndUserCitiesAreBackedUpAndARepairedFileWaits)
{
    state().dbWeatherCust = folder.createDatabase("wbincust.mdb");
    QDir().mkpath(folder.path("Damaged"));
    {
        QFile marker(folder.path("Damaged/.settings.mdb.repaired"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    shutdown->AppExit();
    EXPECT_TRUE(QFile::exists(backup("names.mdb")));
    EXPECT_TRUE(QFile::exists(backup("wbincust.mdb")));
    EXPECT_TRUE(QFile::exists(backup("loaddata.mdb")));
    EXPECT_FALSE(QFile::exists(backup("settings.mdb"))) << "repaired in an earlier run and not yet confirmed";
    EXPECT_TRUE(prompt.messages().isEmpty());
}
