// What a killed run leaves in the data folder, cleared or put back at the
// next start.
#include "jobfiles/jobfilesfiles.h"
#include "jobfiles/startuprecovery.h"
#include "jobfiles/transfer.h"

#include "data/filesafety.h"
#include "jobfilesfixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace corvane;
using namespace corvane::jobfiles;
using namespace corvane::testing;

namespace {

class StartUpRecovery : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.opened());
        folder = session.state().gDataFolder;
        password = session.state().gDbPassword;
        for (const HandleFile &f : sevenHandles())
            (session.state().*f.handle).close();
        session.state().dbFlags.close();
    }
    QString path(const QString &name) const { return QDir(folder).filePath(name); }
    // A side file: a copy of the file, made older than it.
    void sideCopy(const QString &of, const QString &side, int secondsOlder = 60)
    {
        QFile::remove(path(side));
        ASSERT_TRUE(QFile::copy(path(of), path(side)));
        setAge(side, secondsOlder);
    }
    void setAge(const QString &name, int secondsOlder)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-secondsOlder),
                                  QFileDevice::FileModificationTime));
    }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    JobSession session;
    QString folder;
    QString password;
};

TEST_F(StartUpRecovery, SideFilesBesideASoundNewerFileGoAndTheFilesOwnJournalStays)
{
    sideCopy("loaddata.mdb", "loaddata-compacted.mdb");
    write("loaddata-compacted.mdb-journal", "journal of the compacted copy");
    // The file's own journal: opening the file decides what it holds.
    write("loaddata.mdb-journal", "");
    Database::create(path(kStagingFile)).close();
    sideCopy(kStagingFile, kCompactTarget);
    QDir().mkpath(path("Backup"));
    ASSERT_TRUE(QFile::copy(path("settings.mdb"), path("Backup/settings.mdb")));
    sideCopy("Backup/settings.mdb", "Backup/settings.mdb.partial");
    // A half-written copy whose file is missing stays: nothing stands for it.
    write("Backup/names.mdb.partial", "half");
    // A compacted copy's journal without its copy.
    write("settings-compacted.mdb-journal", "left alone by its copy");
    setAge("settings-compacted.mdb-journal", 60);
    // A side file newer than its file stays.
    sideCopy("names.mdb", "names-compacted.mdb", -60);

    RemoveLeftoverSideFiles(folder, password);

    for (const char *gone : {"loaddata-compacted.mdb", "loaddata-compacted.mdb-journal", "xxx.mdb",
                             "Backup/settings.mdb.partial", "settings-compacted.mdb-journal"})
        EXPECT_FALSE(QFileInfo::exists(path(QString::fromLatin1(gone)))) << gone;
    for (const char *kept : {"loaddata.mdb", "loaddata.mdb-journal", "transferCVN.mdb", "Backup/settings.mdb",
                             "Backup/names.mdb.partial", "names-compacted.mdb"})
        EXPECT_TRUE(QFileInfo::exists(path(QString::fromLatin1(kept)))) << kept;
}

TEST_F(StartUpRecovery, AMissingFileGetsItsCompactionOriginalBackBeforeOpening)
{
    ASSERT_TRUE(QFile::rename(path("loaddata.mdb"), path("loaddata.mdb-precompact")));
    EXPECT_FALSE(RecoverBeforeOpening(folder, password));
    EXPECT_TRUE(QFileInfo::exists(path("loaddata.mdb")));
    EXPECT_FALSE(QFileInfo::exists(path("loaddata.mdb-precompact")));
    Database db;
    db.open(path("loaddata.mdb"));
    EXPECT_GT(db.scalar("SELECT COUNT(*) FROM nodes").number(), 0);
}

} // namespace
