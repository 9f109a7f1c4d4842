// Jobs exported to a transfer file and imported into another job database.
#include "jobfiles/transfer.h"

#include "data/schema/installer.h"
#include "jobfilesfixture.h"
#include "support/testpaths.h"

#include <QDir>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace corvane;
using namespace corvane::jobfiles;
using namespace corvane::testing;

namespace {

class Transfer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.opened());
        saveJobs(session, {{"J'1", "Ann", "Pat"}, {"ab-1", "Bob", "Lee"}, {"J3", "Cy", "Kim"}});
        // A fresh job database without saved jobs, as installed.
        emptyJobDb = QDir(other.path()).filePath("loaddata.mdb");
        ASSERT_TRUE(QFile::copy(buildDbFilesDir(buildDir()) + "/loaddata.mdb", emptyJobDb));
        QFile::setPermissions(emptyJobDb, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        target.open(emptyJobDb);
        transferFile = QDir(other.path()).filePath("Pat's jobs.mdb");
    }
    AppState &state() { return session.state(); }
    Database &db() { return state().dbLoadData; }

    void exportJobs(const QStringList &jobs)
    {
        FillStagingCopy(state(), jobs);
        WriteTransferFile(state(), transferFile);
    }

    JobSession session;
    QTemporaryDir other;
    QString emptyJobDb;
    QString transferFile;
    Database target;
};

TEST_F(Transfer, TwoExportedJobsImportIntoAnEmptyJobDatabaseWithEveryRowEqual)
{
    ASSERT_FALSE(QFileInfo::exists(state().dataPath(kStagingFile)));
    exportJobs({"J'1", "ab-1"});
    EXPECT_TRUE(QFileInfo::exists(state().dataPath(kStagingFile))); // made from the job database
    EXPECT_FALSE(QFileInfo::exists(state().dataPath(kCompactTarget)));

    const auto listed = ListTransferFile(transferFile);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].job, "ab-1");
    EXPECT_EQ(listed[1].job, "J'1");
    EXPECT_EQ(listed[1].name, "Ann");
    EXPECT_EQ(listed[1].date, "12/01/2026");

    for (const TransferJob &j : listed) {
        ASSERT_FALSE(CheckRec(target, j.job));
        ImportTransferJob(target, transferFile, j.job);
    }
    for (const char *job : {"J'1", "ab-1"})
        for (const QString &table : Job::jobTables()) {
            const QStringList source = tableDump(db(), table, job);
            EXPECT_FALSE(source.isEmpty()) << table.toStdString();
            EXPECT_EQ(tableDump(target, table, job), source) << job << " " << table.toStdString();
        }
    EXPECT_EQ(target.scalar("SELECT COUNT(*) FROM custdata WHERE job = 'J3'").number(), 0);
    Database file;
    file.open(transferFile);
    EXPECT_EQ(file.scalar("SELECT COUNT(*) FROM Nodes WHERE job = 'working'").number(), 0);
    EXPECT_THROW(FillStagingCopy(state(), {"working"}), Error);
}

TEST_F(Transfer, AJobWhoseNumberExistsIsFoundIgnoringCase)
{
    exportJobs({"ab-1"});
    EXPECT_TRUE(CheckRec(db(), "AB-1"));
    EXPECT_FALSE(CheckRec(target, "AB-1"));
}

TEST_F(Transfer, ADamagedOrForeignFileIsRefusedAndAFailingJobLeavesNoRows)
{
    exportJobs({"J'1", "ab-1"});
    // A file with a byte run overwritten in its middle.
    const QString damaged = QDir(other.path()).filePath("damaged.mdb");
    QFile::copy(transferFile, damaged);
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() / 2);
        f.write(QByteArray(4096, '\xA5'));
        f.seek(0);
        f.write(QByteArray(100, 'x'));
    }
    EXPECT_THROW(ListTransferFile(damaged), Error);
    EXPECT_THROW(ImportTransferJob(target, damaged, "ab-1"), Error);
    const QString text = QDir(other.path()).filePath("notes.mdb");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database\n");
    }
    EXPECT_THROW(ListTransferFile(text), Error);

    // A transfer table with a column the job database lacks: the job is refused whole.
    {
        Database file;
        file.open(transferFile);
        file.execute("ALTER TABLE Nodes ADD COLUMN futurecolumn TEXT");
    }
    EXPECT_THROW(ImportTransferJob(target, transferFile, "J'1"), Error);
    for (const QString &table : Job::jobTables())
        EXPECT_TRUE(tableDump(target, table, "J'1").isEmpty()) << table.toStdString();
    {
        Database file;
        file.open(transferFile);
        file.execute("ALTER TABLE Nodes DROP COLUMN futurecolumn");
    }
    // The last of the five appends fails: the four before it roll back, the
    // job imported before stays.
    ImportTransferJob(target, transferFile, "ab-1");
    target.execute("CREATE TRIGGER refuse BEFORE INSERT ON nodes BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(ImportTransferJob(target, transferFile, "J'1"), Error);
    for (const QString &table : Job::jobTables())
        EXPECT_TRUE(tableDump(target, table, "J'1").isEmpty()) << table.toStdString();
    EXPECT_TRUE(CheckRec(target, "ab-1"));
}

TEST_F(Transfer, TheTransferFileAndTheStagingCopyAreReadableByTheirOwnerOnly)
{
    const mode_t umaskBefore = ::umask(022);
    exportJobs({"J3"});
    ::umask(umaskBefore);
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                           | QFileDevice::WriteUser;
    EXPECT_EQ(QFile::permissions(transferFile), ownerOnly);
    EXPECT_EQ(QFile::permissions(state().dataPath(kStagingFile)), ownerOnly);
}

TEST_F(Transfer, ALeftoverCompactionTargetDoesNotBlockTheExportAndAnOlderFileIsReplacedWhole)
{
    exportJobs({"J3"});
    const QByteArray first = fileHash(transferFile);
    QFile leftover(state().dataPath(kCompactTarget));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("left by an interrupted export");
    leftover.close();
    exportJobs({"J'1", "ab-1"});
    EXPECT_NE(fileHash(transferFile), first);
    EXPECT_EQ(ListTransferFile(transferFile).size(), 2u);
    EXPECT_FALSE(QFileInfo::exists(transferFile + ".part"));
    // A target that cannot be written leaves nothing behind and throws.
    EXPECT_THROW(WriteTransferFile(state(), QDir(other.path()).filePath("no such folder/x.mdb")), Error);
}

TEST_F(Transfer, TheStagingCopyGainsColumnsTheJobDatabaseGained)
{
    exportJobs({"J3"});
    db().execute("ALTER TABLE nodes ADD COLUMN newer TEXT(50)");
    db().execute("UPDATE nodes SET newer = 'kept' WHERE job = 'J3'");
    exportJobs({"J3"});
    Database file;
    file.open(transferFile);
    EXPECT_EQ(file.scalar("SELECT COUNT(*) FROM Nodes WHERE newer = 'kept'").number(),
              db().scalar("SELECT COUNT(*) FROM nodes WHERE job = 'J3'").number());
}

// Each of these files would put a job into the job database that the program
// cannot open or calculate as it was: every one is refused whole, naming the
// job and what is wrong.
TEST_F(Transfer, AJobWithABrokenTreeOrABadValueIsRefusedWhole)
{
    const QString tooLong(300, QLatin1Char('x'));
    struct Case {
        const char *change; // run on the written transfer file
        const char *named;  // part of the refusal
    };
    const Case cases[] = {
        {"UPDATE Nodes SET Parent = (SELECT MAX(Node) FROM Nodes WHERE job = 'J3') "
         "WHERE job = 'J3' AND (Parent IS NULL OR Parent = '')",
         "its own ancestor"},
        {"INSERT INTO Nodes (job, Node, Parent, Tag, Name) "
         "SELECT job, Node, Parent, Tag, 'Twin' FROM Nodes WHERE job = 'J3' AND Tag = 'room'",
         "two items have the id"},
        {"INSERT INTO Custdata (job, Name) VALUES ('J3', 'Second')", "2 job records"},
        {"DELETE FROM Nodes WHERE job = 'J3'", "no items"},
        {"UPDATE Nodes SET Parent = 999 WHERE job = 'J3' AND Tag = 'room'", "n999"},
        {"UPDATE Nodes SET Tag = 'gizmo' WHERE job = 'J3' AND Tag = 'room'", "unknown kind \"gizmo\""},
        {"INSERT INTO Nodes (job, Node, Parent, Tag, Name, Length) SELECT 'J3', 900, Node, 'wall', 'N', 9e999 "
         "FROM Nodes WHERE job = 'J3' AND Tag = 'room'",
         "Length holds"},
        {"UPDATE Nodes SET Node = 'abc' WHERE job = 'J3' AND Tag = 'room'", "whole number"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        exportJobs({"J3"});
        {
            Database file;
            file.open(transferFile);
            file.execute(QString::fromUtf8(c.change));
        }
        try {
            ImportTransferJob(target, transferFile, "J3");
            ADD_FAILURE() << "imported";
        } catch (const Error &e) {
            EXPECT_TRUE(e.description().contains("Job J3")) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.named))) << e.description().toStdString();
        }
        for (const QString &table : Job::jobTables())
            EXPECT_TRUE(tableDump(target, table, "J3").isEmpty()) << table.toStdString();
    }

    // A text longer than its column takes: refused as a record set's write
    // refuses it, naming the column.
    exportJobs({"J3"});
    {
        Database file;
        file.open(transferFile);
        file.execute("UPDATE Nodes SET nameprefix = ? WHERE job = 'J3' AND Tag = 'room'", {tooLong});
    }
    try {
        ImportTransferJob(target, transferFile, "J3");
        ADD_FAILURE() << "imported";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorNumber::FieldTooSmall);
        EXPECT_TRUE(e.description().contains("Job J3")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("nameprefix")) << e.description().toStdString();
    }
    EXPECT_TRUE(tableDump(target, "nodes", "J3").isEmpty());

    // The same job unchanged imports.
    exportJobs({"J3"});
    ImportTransferJob(target, transferFile, "J3");
    EXPECT_EQ(tableDump(target, "nodes", "J3"), tableDump(db(), "nodes", "J3"));
}

TEST_F(Transfer, AJobNumberWithBlanksAroundItIsTheJobOfItsKey)
{
    exportJobs({"J3"});
    {
        Database file;
        file.open(transferFile);
        for (const QString &table : transferTables())
            file.execute(QStringLiteral("UPDATE %1 SET job = 'J3 ' WHERE job = 'J3'").arg(QuoteName(table)));
    }
    // Beside a J3 of the job database it is that job already.
    EXPECT_TRUE(CheckRec(db(), "J3 "));
    // Into a job database without it, it comes in as J3, which opens.
    ASSERT_FALSE(CheckRec(target, "J3 "));
    ImportTransferJob(target, transferFile, "J3 ");
    EXPECT_EQ(tableDump(target, "nodes", "J3"), tableDump(db(), "nodes", "J3"));
    EXPECT_EQ(target.scalar("SELECT COUNT(*) FROM custdata WHERE job = 'J3 '").number(), 0);
    EXPECT_TRUE(CheckRec(target, "J3 "));
}

} // namespace

namespace {

TEST(TransferSpace, AFileLargerThanTheFreeSpaceOfTheDataFolderVolumeIsShort)
{
    QTemporaryDir folder;
    const QString big = QDir(folder.path()).filePath("big.mdb");
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const qint64 free = QStorageInfo(folder.path()).bytesAvailable();
    // Sparse: takes no room itself. Every file system the tests run on
    // (ext4, tmpfs, xfs, btrfs) holds one of that size.
    ASSERT_TRUE(f.resize(free + (64 << 20))) << "the volume cannot hold a sparse file of that size";
    f.close();
    EXPECT_TRUE(ImportSpaceShort(big, folder.path()));
    QFile small(QDir(folder.path()).filePath("small.mdb"));
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write("x");
    small.close();
    EXPECT_FALSE(ImportSpaceShort(small.fileName(), folder.path()));
}

} // namespace
