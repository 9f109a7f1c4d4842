// Backups written and restored: the archive's content and encryption, the
// restore into a fresh data folder, hostile and damaged archives, the stored
// default password, the handles after every path, the CD image and the
// recovery of a restore cut short.
#include "data/databasefiles.h"
#include "data/referencedigest.h"
#include "data/schema/installer.h"
#include "jobfiles/backup.h"
#include "jobfiles/cdburner.h"
#include "jobfiles/restore.h"
#include "jobfiles/storedpassword.h"

#include "data/schema/installer.h"
#include "jobfilesfixture.h"
#include "support/testpaths.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <sys/stat.h>

using namespace corvane;
using namespace corvane::jobfiles;
using namespace corvane::testing;

namespace {

// The groups are told apart by position. The tests below show the first flag standing for
// settings.mdb and names.mdb, the second taking in internaloads.mdb and the third loaddata.mdb.
const GroupChoice kAll{true, true, true, true};

// Each entry of sevenHandles() holds a pointer to a member of AppState, so the same list serves
// whichever session is current. One closed handle is enough for false.
bool allSevenOpen(AppState &s)
{
    for (const HandleFile &f : sevenHandles())
        if (!(s.*f.handle).isOpen())
            return false;
    return true;
}

// Hashes of every file of a folder tree, by relative path.
QStringList folderHashes(const QString &folder)
{
    // Two results can be compared with ==: equal lists mean the same set of relative paths with
    // the same hashes, so an added, removed or changed file shows up alike.
    QStringList out;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        // The log and the lock file are left out so that a change in them, which is no change to
        // the data, does not make two snapshots differ.
        if (path.endsWith("error.log") || path.endsWith("corvane.lock"))
            continue;
        out << QDir(folder).relativeFilePath(path) + " " + fileHash(path);
    }
    // QDirIterator promises no order, so without the sort two listings of an unchanged folder
    // could compare unequal.
    out.sort();
    return out;
}

// Writes a ZIP archive with the given entries (name, bytes), encrypted with
// the method when password is given.
void writeZip(const QString &path, const std::vector<std::pair<QByteArray, QByteArray>> &entries,
              const char *password = nullptr, zip_uint16_t method = ZIP_EM_TRAD_PKWARE)
{
    // An archive of the same name goes first, so a path can be used for several archives in turn,
    // as the tests with a list of cases do. An ASSERT that fails in here ends only this helper,
    // not the test that called it.
    QFile::remove(path);
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(za, nullptr);
    // libzip does not copy the buffer of a source and reads it only in zip_close, so the bytes
    // must live until then. When the vector grows, the QByteArray objects move but their data
    // stays where it was, and the pointers already handed over remain valid.
    std::vector<QByteArray> keep;
    for (const auto &[name, bytes] : entries) {
        keep.push_back(bytes);
        zip_source_t *src = zip_source_buffer(za, keep.back().constData(), zip_uint64_t(keep.back().size()), 0);
        // The name is passed on with its backslashes, dots and capitals untouched, which lets the
        // tests build entries such as ..\..\loaddata.mdb.
        const zip_int64_t index = zip_file_add(za, name.constData(), src, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0);
        if (password) {
            ASSERT_EQ(zip_file_set_encryption(za, zip_uint64_t(index), method, password), 0);
        }
    }
    // The entries are compressed, encrypted and written here; until this call the archive exists
    // only as a plan in memory.
    ASSERT_EQ(zip_close(za), 0);
}

// A file that cannot be opened reads as empty bytes, without a failure of its own. Comparisons
// therefore mean something only when one side is known to have content.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Each test starts with its own session, holding the saved jobs J1 and J2, and its own folder for
// archives. The archives lie apart from the data folder, so writing one does not disturb the
// hashes that liveHashes() compares.
class BackupRestore : public ::testing::Test {
protected:
    // Test mode moves the folders that QStandardPaths reports to test locations, so code that asks
    // it for a place to store something does not touch the files of the user running the tests.
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }

    void SetUp() override
    {
        session = std::make_unique<JobSession>();
        ASSERT_TRUE(session->opened());
        saveJobs(*session, {{"J1", "Ann", "Pat"}, {"J2", "Bob", "Lee"}});
        state().gCompanyName = "Acme Heating & Cooling, Inc.";
        // The installation's files are this build's, as in an installed program.
        state().restoreInstalledFile = [this](const QString &name, const QString &target) {
            // The hook belongs to the state of the session built above. A session that a test
            // builds later does not get it from here. The password is read when the hook is
            // called, not when it is set.
            return restoreInstalledCopy(buildDbFilesDir(buildDir()), name, target, state().gDbPassword);
        };
    }
    AppState &state() { return session->state(); }
    ScriptedPrompt &prompt() { return session->prompt(); }
    QString archive(const QString &name = "backup.pxk") const { return QDir(out.path()).filePath(name); }

    // No password (std::nullopt) asks for an unprotected archive, which is not the same as an
    // empty string. The result is the code of RunBackup; the messages shown to the user are
    // collected by prompt().
    int backup(const QString &path, std::optional<QString> password, GroupChoice groups = kAll, bool verify = true)
    {
        BackupRequest request;
        request.groups = groups;
        request.password = std::move(password);
        request.verify = verify;
        request.archivePath = path;
        return RunBackup(state(), request);
    }

    // Describes the databases by content, where liveHashes() does it by bytes. The heading with
    // the file name keeps the dumps apart, so a table that turned up in the wrong file would make
    // the lists differ.
    QStringList sevenDumps()
    {
        QStringList out;
        for (const HandleFile &f : sevenHandles())
            out << QStringLiteral("#### ") + f.file
                << databaseDump(state().dataPath(f.file), f.sharedPassword ? state().gDbPassword : QString());
        return out;
    }

    // For the paths that must change nothing: taken before and after, the two lists must be equal
    // byte for byte of each file hashed.
    QStringList liveHashes() { return folderHashes(state().gDataFolder); }

    // Held by pointer so that a test can end the session and start another in the middle, as the
    // restore into a fresh folder does.
    std::unique_ptr<JobSession> session;
    QTemporaryDir out;
};

// The full round trip: back up, look into the archive with the program's reader and with libzip,
// restore into a second, new session and compare the dumps of both.
TEST_F(BackupRestore, ABackupRestoredIntoAFreshDataFolderGivesEveryTableAndRowBack)
{
    EXPECT_EQ(backup(archive(), QString("s3cret pass")), kZipOk);
    EXPECT_EQ(prompt().messages(), QStringList{"Backup completed and verified successfully! The backup is password "
                                               "protected: its password is needed to restore it."});
    EXPECT_TRUE(allSevenOpen(state()));
    // Taken after the backup, because a backup compacts the databases on its way. The reference is
    // the state the backup left behind.
    const QStringList original = sevenDumps();

    // The seven entries under their specifications, each with AES-256.
    const auto entries = ListArchive(archive());
    QStringList specs;
    for (const ArchiveEntry &e : entries)
        specs << e.spec;
    // The order counts as well as the names: the comparison is between lists, and each
    // specification begins with a backslash.
    EXPECT_EQ(specs, QStringList({"\\settings.mdb", "\\names.mdb", "\\mj8tables.mdb", "\\internaloads.mdb",
                                  "\\loaddata.mdb", "\\wbin.mdb", "\\wbincust.mdb"}));
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(archive()).constData(), ZIP_RDONLY, &error);
    ASSERT_NE(za, nullptr);
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        EXPECT_EQ(st.encryption_method, ZIP_EM_AES_256) << st.name;
    }
    // Closes the archive without writing anything back, which suits one opened for reading only.
    zip_discard(za);
    const ArchiveContents contents = ReadArchiveContents(archive());
    EXPECT_TRUE(contents.passwordRequired);
    EXPECT_EQ(contents.groups, kAll);

    // A fresh installation, restored from the archive.
    session.reset();
    // The old session was ended by the reset before this one is built. A plain assignment would
    // build the new session first and have both alive for a moment.
    session = std::make_unique<JobSession>();
    ASSERT_TRUE(session->opened());
    // Shows that the fresh folder differs before the restore, so the equality checked afterwards
    // can only come from the archive.
    EXPECT_NE(sevenDumps(), original);
    const RestoreResult result = RunRestore(state(), archive(), kAll, QString("s3cret pass"));
    EXPECT_EQ(result.code, kZipOk);
    EXPECT_TRUE(result.jobFileRestored());
    EXPECT_TRUE(result.setupFilesRestored());
    EXPECT_EQ(prompt().messages(), QStringList{"Restore completed!"});
    EXPECT_TRUE(allSevenOpen(state()));
    EXPECT_EQ(sevenDumps(), original);
    EXPECT_EQ(state().dbLoadData.scalar("SELECT COUNT(*) FROM custdata WHERE job IN ('J1', 'J2')").number(), 2);
    // Nothing of the swap is left behind.
    for (const QString &name : QDir(state().gDataFolder).entryList(QDir::Files))
        EXPECT_FALSE(name.endsWith(kRestoringSuffix) || name.endsWith(kKeptSuffix) || name == kRestoreJournal)
            << name.toStdString();
}

TEST_F(BackupRestore, OnlyTheTickedGroupsAreWrittenAndRestored)
{
    // Only the third group is ticked and verification is off, which is why the message says
    // completed without verified.
    ASSERT_EQ(backup(archive(), std::nullopt, {false, false, true, false}, false), kZipOk);
    EXPECT_EQ(prompt().messages(), QStringList{"Backup completed successfully! The backup is not password protected."});
    const ArchiveContents contents = ReadArchiveContents(archive());
    EXPECT_FALSE(contents.passwordRequired);
    EXPECT_EQ(contents.groups, (GroupChoice{false, false, true, false}));
    // settings.mdb belongs to a group that is not ticked. Its hash is kept to show that the
    // restore leaves the file alone, down to the byte.
    const QByteArray settingsBefore = fileHash(state().dataPath("settings.mdb"));
    // Removes J2 from the live file after the backup was made. The row counted after the restore
    // must then have come out of the archive.
    state().dbLoadData.execute("DELETE FROM custdata WHERE job = 'J2'");
    prompt().clear();
    const RestoreResult result = RunRestore(state(), archive(), {false, false, true, false}, std::nullopt);
    EXPECT_EQ(result.restoredFiles, QStringList{"loaddata.mdb"});
    EXPECT_EQ(state().dbLoadData.scalar("SELECT COUNT(*) FROM custdata WHERE job = 'J2'").number(), 1);
    EXPECT_EQ(fileHash(state().dataPath("settings.mdb")), settingsBefore);
    EXPECT_TRUE(allSevenOpen(state()));
}

TEST_F(BackupRestore, AWrongOrEmptyPasswordIsRefusedAndLeavesEveryLiveFileAsItWas)
{
    ASSERT_EQ(backup(archive(), QString("right")), kZipOk);
    const QStringList before = liveHashes();
    // The empty string counts as a password that was typed, and it gets the same refusal as a
    // wrong one.
    for (const std::optional<QString> &typed : {std::optional<QString>("wrong"), std::optional<QString>("")}) {
        prompt().clear();
        // Counts the calls of the wrongPassword event. There must be one for each attempt,
        // although the archive holds seven protected entries.
        int focused = 0;
        RestoreEvents events;
        events.wrongPassword = [&] { ++focused; };
        const RestoreResult result = RunRestore(state(), archive(), kAll, typed, events);
        EXPECT_EQ(result.code, kAborted);
        EXPECT_EQ(prompt().messages(), QStringList{"Error: the password provided is not correct. Aborting restore."});
        EXPECT_EQ(focused, 1);
        EXPECT_EQ(liveHashes(), before);
        EXPECT_TRUE(allSevenOpen(state()));
    }
}

TEST_F(BackupRestore, DamagedAndHostileArchivesLeaveEveryLiveFileByteIdentical)
{
    ASSERT_EQ(backup(archive(), std::nullopt, kAll, false), kZipOk);
    const QByteArray good = readFile(archive());
    // Bytes of a real job file, used below as the content of entries with climbing names. Such an
    // entry would open as a database, so its content alone gives no ground to refuse it.
    const QByteArray jobFile = readFile(state().dataPath("loaddata.mdb"));
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    std::vector<Case> cases;
    // Cuts off the last third: of 900 bytes, 600 stay. The central directory of a ZIP file lies at
    // its end, so it is lost.
    cases.push_back({"truncated", good.left(good.size() * 2 / 3)});
    // Flips one bit at five depths of the file; in an archive of 1000 bytes, 0.5 changes byte 500.
    // The damage can thus fall into different entries. The archive is unencrypted, so no password
    // check can reject it first.
    for (double at : {0.1, 0.3, 0.5, 0.7, 0.9}) {
        QByteArray flipped = good;
        flipped[qsizetype(flipped.size() * at)] = char(flipped[qsizetype(flipped.size() * at)] ^ 0x10);
        cases.push_back({"bit-flipped", flipped});
    }
    const QString built = archive("built.pxk");
    writeZip(built, {{"loaddata.mdb", "This is a text file, not a database.\n"}});
    cases.push_back({"text entry", readFile(built)});
    writeZip(built, {{"../../x", jobFile}, {"..\\..\\loaddata.mdb", jobFile}, {"/tmp/settings.mdb", "x"}});
    cases.push_back({"climbing names", readFile(built)});

    // The tree compared starts three levels above the data folder: two from this path and one more
    // from the ".." added on the next line. A name that climbs two levels would leave its file
    // inside that tree.
    const QString outside = QDir(state().gDataFolder).filePath("../..");
    const QStringList outsideBefore = folderHashes(QDir(outside).filePath(".."));
    for (const Case &c : cases) {
        const QString path = archive(QStringLiteral("case.pxk"));
        {
            // The inner block closes the file, and with that flushes it, before RunRestore reads
            // it.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes);
        }
        const QStringList before = liveHashes();
        prompt().clear();
        // The code returned is not compared, since the cases may fail at different stages. What
        // counts is the same for all: unchanged files, open handles and no message of success.
        RunRestore(state(), path, kAll, std::nullopt);
        EXPECT_EQ(liveHashes(), before) << c.what;
        EXPECT_TRUE(allSevenOpen(state())) << c.what;
        EXPECT_FALSE(prompt().messages().contains("Restore completed!")) << c.what;
    }
    EXPECT_EQ(folderHashes(QDir(outside).filePath("..")), outsideBefore);
}

TEST_F(BackupRestore, ArchivesWithTraditionalEncryptionAndBackslashNamesAreRead)
{
    // Both files are read before the rooms are deleted, so the archive built from these bytes
    // still has them. Rooms found at the end show that the restore put the file back.
    const QByteArray names = readFile(state().dataPath("names.mdb"));
    const QByteArray settings = readFile(state().dataPath("settings.mdb"));
    state().dbNames.execute("DELETE FROM room");
    // The entries have a leading backslash and one has capitals, yet both must be matched to their
    // files: the groups read back are the first one only.
    writeZip(archive("old.pxk"), {{"\\Settings.MDB", settings}, {"\\names.mdb", names}}, "old pw");
    const ArchiveContents contents = ReadArchiveContents(archive("old.pxk"));
    EXPECT_TRUE(contents.passwordRequired);
    EXPECT_EQ(contents.groups, (GroupChoice{true, false, false, false}));
    const RestoreResult result = RunRestore(state(), archive("old.pxk"), contents.groups, QString("old pw"));
    EXPECT_EQ(result.code, kZipOk);
    EXPECT_GT(state().dbNames.scalar("SELECT COUNT(*) FROM room").number(), 0);
}

TEST_F(BackupRestore, EveryHandleIsOpenAgainAfterAFailedCompactionAFailedWriteAndAnError)
{
    // The compaction cannot write its copy of the job file.
    ASSERT_TRUE(QDir().mkpath(state().dataPath("loaddata-compacted.mdb")));
    // A folder now occupies the name that the compacted copy needs, so no file can be written
    // there. The backup must stop before it creates an archive, and open again what it had closed.
    EXPECT_EQ(backup(archive(), std::nullopt), kAborted);
    EXPECT_TRUE(prompt().messages().contains("Error compacting databases! Call technical support."));
    EXPECT_TRUE(allSevenOpen(state()));
    EXPECT_FALSE(QFileInfo::exists(archive()));
    // Clears the obstacle, so that the next backup gets past the compaction and fails at the
    // writing of the archive instead.
    QDir(state().dataPath("loaddata-compacted.mdb")).removeRecursively();

    prompt().clear();
    // The folder meant to hold the archive does not exist. The code is only required to differ
    // from success, as the number comes from the failed write; the single message must carry it.
    const int code = backup(QDir(out.path()).filePath("missing folder/b.pxk"), std::nullopt);
    EXPECT_NE(code, kZipOk);
    ASSERT_EQ(prompt().messages().size(), 1);
    EXPECT_TRUE(prompt().messages()[0].startsWith("Backup creation error.\nError number: "));
    EXPECT_TRUE(allSevenOpen(state()));

    // An error in the middle (the CD cannot be written) travels to the
    // dialog's trap, with the handles open again.
    CdBurner burner(QDir(out.path()).filePath("missing folder/disc.iso"));
    burner.Initialise();
    BackupRequest request;
    request.groups = kAll;
    request.cd = &burner;
    request.cdTitle = "x.pxk";
    EXPECT_THROW(RunBackup(state(), request), Error);
    EXPECT_TRUE(allSevenOpen(state()));
}

// The user chose the archive: a reference file it brings back is the one the
// next openings keep, though its contents differ from the installation's.
TEST_F(BackupRestore, AReferenceFileARestoreBroughtBackIsKeptAtTheNextOpening)
{
    // Picks the row with the lowest ID, whatever that is. The UPDATE below uses the same subquery,
    // so the changed row is the one read back.
    const QString factor = "SELECT PipeFactor FROM piping WHERE ID = (SELECT MIN(ID) FROM piping)";
    const QString name = "internaloads.mdb";
    // The archive holds a changed factor (recorded, so that the backup's own
    // reopening of the handles keeps it); before the restore the record is
    // the installation's again, so only the restore's own record can keep
    // the file it brings back.
    const std::optional<QByteArray> installed = RecordedReferenceDigest(state().gDataFolder, name);
    state().dbInternalLoads.execute("UPDATE piping SET PipeFactor = 7.5 WHERE ID = (SELECT MIN(ID) FROM piping)");
    // Records the digest of the changed file. Without it the backup, on reopening the handles,
    // could take the file for a foreign one and put back the installation's.
    RecordReferenceDigests(state().gDataFolder, {name}, state().gDbPassword);
    ASSERT_EQ(backup(archive(), std::nullopt, {false, true, false, false}, false), kZipOk);
    // Makes sure that the changed factor survived the backup. Had it been lost, the archive would
    // not contain it and the rest of the test would prove nothing.
    ASSERT_EQ(state().dbInternalLoads.scalar(factor).number(), 7.5);
    // The digest is put back only if there was one when the test began.
    if (installed) {
        ASSERT_TRUE(RecordReferenceDigest(state().gDataFolder, name, *installed));
    }
    const RestoreResult result = RunRestore(state(), archive(), {false, true, false, false}, std::nullopt);
    ASSERT_EQ(result.code, kZipOk);
    ASSERT_TRUE(result.restoredFiles.contains("internaloads.mdb"));

    // With this hook in place, an opening that does not accept the file has the means to replace
    // it. A factor still at 7.5 therefore shows that the file was accepted.
    state().restoreInstalledFile = [this](const QString &name, const QString &target) {
        return restoreInstalledCopy(buildDbFilesDir(buildDir()), name, target, state().gDbPassword);
    };
    // The handle is closed first so that OpenDB goes through a real opening, with its check of the
    // recorded digest.
    state().dbInternalLoads.close();
    OpenDB(state(), state().dbInternalLoads, state().dataPath("internaloads.mdb"));
    EXPECT_EQ(state().dbInternalLoads.scalar(factor).number(), 7.5);
}

TEST_F(BackupRestore, AnArchiveIsReadableByItsOwnerOnlyWhateverTheUmask)
{
    // Under this mask a file created with the usual mode 0666 would become 0644, readable by all.
    // The archive must be stricter than the mask makes it.
    const mode_t umaskBefore = ::umask(022);
    // The code is kept and checked only after the old mask is back. The mask belongs to the whole
    // process, and an ASSERT that failed earlier would leave it changed for the tests that follow.
    const int code = backup(archive(), std::nullopt, kAll, false);
    ::umask(umaskBefore);
    ASSERT_EQ(code, kZipOk);
    // On Unix, Qt reports the rights of the current user beside those of the owner. Mode 0600 thus
    // appears as four flags when the owner asks, and any right of the group or others would break
    // the equality.
    EXPECT_EQ(QFile::permissions(archive()),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
}

TEST_F(BackupRestore, AnExistingArchiveIsReplacedOnlyByAFinishedOne)
{
    ASSERT_EQ(backup(archive(), std::nullopt, {false, false, true, false}, false), kZipOk);
    const QByteArray first = fileHash(archive());
    ZipEvents events;
    // Asks for cancellation each time it is consulted, so the second archive is never finished.
    // The first must keep its bytes, and the .part file must be gone.
    events.cancelRequested = [] { return true; };
    const int code = WriteArchive(archive(), state().gDataFolder, {"settings.mdb"}, std::nullopt, events);
    EXPECT_EQ(code, kCancelled);
    EXPECT_EQ(fileHash(archive()), first);
    EXPECT_FALSE(QFileInfo::exists(archive() + ".part"));

    int progressCalls = 0;
    int lastPercent = -1;
    // An empty function means that nobody can cancel. The same events object then serves for the
    // run that must complete.
    events.cancelRequested = {};
    // The first number is the count of files to write, 2 for the two names given. The percentage
    // of the last call is kept and must have reached 100.
    events.overallStatus = [&](int total, int, int percent) {
        ++progressCalls;
        EXPECT_EQ(total, 2);
        lastPercent = percent;
    };
    EXPECT_EQ(WriteArchive(archive(), state().gDataFolder, {"settings.mdb", "mj8tables.mdb"}, std::nullopt, events),
              kZipOk);
    EXPECT_GT(progressCalls, 0);
    EXPECT_EQ(lastPercent, 100);
}

TEST_F(BackupRestore, TheDefaultPasswordIsStoredSealedUnderAnOwnerOnlyKey)
{
    Database &settings = state().dbSettings;
    SaveBackupDefaults(settings, QString("pa55 word"), true, false, false);
    Recordset row = settings.openRecordset("SELECT value1 FROM settings WHERE form = 'backup' AND option = 'password'");
    ASSERT_FALSE(row.eof());
    // The sealed text is kept as it was stored. It goes back into the table further down, once the
    // key has been deleted.
    const QString value = row.field(0).text();
    EXPECT_TRUE(value.startsWith(kStoredPasswordMarker));
    EXPECT_FALSE(value.contains("pa55"));
    const QFileDevice::Permissions mode = QFileInfo(backupKeyFile()).permissions();
    EXPECT_TRUE(mode.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // In Qt's permission flags the low byte holds the rights of the group (0x70) and of others
    // (0x07). A mode of 0644 would give 0x44 here instead of 0.
    EXPECT_EQ(int(mode & 0x00FF), 0) << "group or others may read the key";
    // The sealed password lies in the data folder, in settings.mdb. With the key elsewhere, a copy
    // of that folder does not carry both.
    EXPECT_FALSE(backupKeyFile().startsWith(state().gDataFolder));
    BackupDefaults d = ReadBackupDefaults(settings);
    EXPECT_EQ(d.password, QString("pa55 word"));
    EXPECT_FALSE(d.passwordInClear);
    // The three flags passed to the save come back as text: true, false, false read as span 1,
    // verify 0 and saveas.
    EXPECT_EQ(d.span, QString("1"));
    EXPECT_EQ(d.verify, QString("0"));
    EXPECT_EQ(d.saveTo, QString("saveas"));

    // Written in the clear by an older version: used as it stands.
    settings.execute("UPDATE settings SET value1 = 'plain old' WHERE form = 'backup' AND option = 'password'");
    d = ReadBackupDefaults(settings);
    EXPECT_EQ(d.password, QString("plain old"));
    EXPECT_TRUE(d.passwordInClear);
    // A sealed value that does not open (damaged, or another user's key): protection off.
    settings.execute("UPDATE settings SET value1 = ? WHERE form = 'backup' AND option = 'password'",
                     {kStoredPasswordMarker + "AAAAbroken"});
    // The marker makes the value count as sealed, so its damaged rest must not be taken for a
    // password in the clear. The result is no password at all.
    EXPECT_FALSE(ReadBackupDefaults(settings).password);
    QFile::remove(backupKeyFile());
    // This is the value that opened correctly above. With its key file deleted it cannot be opened
    // any more, and the answer is again no password rather than an error.
    settings.execute("UPDATE settings SET value1 = ? WHERE form = 'backup' AND option = 'password'", {value});
    EXPECT_FALSE(ReadBackupDefaults(settings).password);
    // No password: the row goes.
    SaveBackupDefaults(settings, std::nullopt, false, true, true);
    EXPECT_EQ(settings.scalar("SELECT COUNT(*) FROM settings WHERE form = 'backup' AND option = 'password'").number(),
              0);
    EXPECT_EQ(ReadBackupDefaults(settings).saveTo, QString("xpcdburn"));
}

TEST_F(BackupRestore, TheArchiveNameIsTheCleanedCompanyNameWithDateAndTime)
{
    const QDateTime when(QDate(2026, 3, 7), QTime(9, 5, 4));
    // Only the spaces disappear, while the ampersand, comma and full stop stay. The date is
    // written month, day, year and the time without separators: 7 March 2026, 09:05:04 becomes
    // 03072026-090504.
    EXPECT_EQ(BackupArchiveName("Acme Heating & Cooling, Inc.", when), "AcmeHeating&Cooling,Inc.-03072026-090504");
    // An empty company name leaves the hyphen in front of the date, so the name is never empty.
    EXPECT_EQ(BackupArchiveName("", when), "-03072026-090504");
    // One separator stands between each pair of letters: the nine characters that Windows forbids
    // in file names, and a space. All are dropped, and none is replaced.
    EXPECT_EQ(BackupArchiveName("A/B\\C:D*E?F\"G<H>I|J K", when), "ABCDEFGHIJK-03072026-090504");
}

TEST_F(BackupRestore, ACdBackupIsBurnedToTheImageAndVerifiedFromIt)
{
    const QString image = QDir(out.path()).filePath("disc.iso");
    // The burner writes to an image file, so the test needs no drive. The path of the image also
    // serves as the drive letter.
    CdBurner burner(image);
    burner.Initialise();
    ASSERT_TRUE(burner.HasRecordableDrive());
    EXPECT_EQ(burner.RecorderDriveLetter(), image);
    BackupRequest request;
    request.groups = {false, false, true, true};
    request.password = QString("cd pw");
    request.cd = &burner;
    request.cdTitle = BackupArchiveName(state().gCompanyName, QDateTime::currentDateTime()) + ".pxk";
    // The answer is queued before RunBackup, which asks its question in the middle of its run.
    prompt().answer(PromptAnswer::Yes); // the disc was burned
    EXPECT_EQ(RunBackup(state(), request), kZipOk);
    EXPECT_EQ(prompt().messages(), QStringList({"Please reinsert the CD for verification, then click OK.",
                                                "Backup completed and verified successfully! The backup is password "
                                                "protected: its password is needed to restore it."}));
    // After a confirmed burn the staged archive must be gone as well; otherwise it would still be
    // lying there for the next disc.
    EXPECT_FALSE(QFileInfo::exists(QDir(burner.BurnStagingAreaFolder()).filePath(request.cdTitle)));
    // The archive read back from the disc restores.
    const QString back = archive("fromdisc.pxk");
    ASSERT_TRUE(burner.ReadBack(request.cdTitle, back));
    EXPECT_EQ(ReadArchiveContents(back).groups, (GroupChoice{false, false, true, true}));
    EXPECT_EQ(RunRestore(state(), back, {false, false, true, true}, QString("cd pw")).code, kZipOk);

    // The burn not confirmed: the staged archive goes.
    prompt().clear();
    // The same request runs again, with the same title, but now the user denies that the disc was
    // burned. No verification follows, and the only message is the warning.
    prompt().answer(PromptAnswer::No);
    EXPECT_EQ(RunBackup(state(), request), kAborted);
    EXPECT_EQ(prompt().messages(), QStringList{"Warning: files not burned to CD successfully!"});
    EXPECT_FALSE(QFileInfo::exists(QDir(burner.BurnStagingAreaFolder()).filePath(request.cdTitle)));
    EXPECT_TRUE(allSevenOpen(state()));
}

TEST_F(BackupRestore, ARestoreCutShortIsUndoneOrFinishedAtTheNextStart)
{
    const QString folder = state().gDataFolder;
    // The files are about to be renamed and replaced by hand, which must not happen under open
    // handles. Reading the reference bytes after the closing also catches anything that closing
    // still writes.
    for (const HandleFile &f : sevenHandles())
        (state().*f.handle).close();
    const QByteArray job = readFile(folder + "/loaddata.mdb");
    const QByteArray names = readFile(folder + "/names.mdb");
    // Cut short in the middle of the swap: loaddata moved aside, its
    // restored copy in place; names moved aside, its copy not yet in.
    QFile::rename(folder + "/loaddata.mdb", folder + "/loaddata.mdb" + kKeptSuffix);
    // settings.mdb plays the part of the restored copy. It is a different file from loaddata.mdb,
    // so the comparison below can tell which of them ended up in place.
    QFile::copy(folder + "/settings.mdb", folder + "/loaddata.mdb");
    QFile::rename(folder + "/names.mdb", folder + "/names.mdb" + kKeptSuffix);
    QFile::copy(folder + "/settings.mdb", folder + "/names.mdb" + kRestoringSuffix);
    {
        QFile journal(folder + "/" + kRestoreJournal);
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        // The first line gives the stage of the restore and the others name the files concerned.
        // The last name leads out of the folder and belongs to no database; the recovery must cope
        // with it and still put both real files back.
        journal.write("swap\nloaddata.mdb\nnames.mdb\n../../etc/passwd\n");
    }
    // True here means that a restore was undone. The two later calls return false, one for a
    // restore that only had to be finished and one with no journal to act on.
    EXPECT_TRUE(RecoverInterruptedRestore(folder));
    EXPECT_EQ(readFile(folder + "/loaddata.mdb"), job);
    EXPECT_EQ(readFile(folder + "/names.mdb"), names);
    EXPECT_FALSE(QFileInfo::exists(folder + "/" + kRestoreJournal));
    EXPECT_FALSE(QFileInfo::exists(folder + "/names.mdb" + kRestoringSuffix));

    // Cut short after every file was in place and opened: finished.
    QFile::copy(folder + "/loaddata.mdb", folder + "/loaddata.mdb" + kKeptSuffix);
    {
        QFile journal(folder + "/" + kRestoreJournal);
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        // With the stage at done, the file in place is the valid one. The recovery deletes the
        // kept copy instead of moving it back.
        journal.write("done\nloaddata.mdb\n");
    }
    EXPECT_FALSE(RecoverInterruptedRestore(folder));
    EXPECT_FALSE(QFileInfo::exists(folder + "/loaddata.mdb" + kKeptSuffix));
    EXPECT_EQ(readFile(folder + "/loaddata.mdb"), job);
    EXPECT_FALSE(RecoverInterruptedRestore(folder)); // nothing to do
}

} // namespace

// A failed burn leaves nothing in the staging folder for the next disc.
TEST_F(BackupRestore, AFailedBurnRemovesTheArchiveItStaged)
{
    // The folder of the image does not exist, so the burn itself fails, after the archive has been
    // staged. The error leaves RunBackup as an exception, and the staged file must be removed on
    // that way out too.
    CdBurner broken(QDir(out.path()).filePath("no such folder/disc.iso"));
    broken.Initialise();
    BackupRequest request;
    request.groups = {false, false, true, false};
    request.cd = &broken;
    request.cdTitle = "failed.pxk";
    EXPECT_THROW(RunBackup(state(), request), Error);
    EXPECT_FALSE(QFileInfo::exists(QDir(broken.BurnStagingAreaFolder()).filePath(request.cdTitle)));
    EXPECT_TRUE(allSevenOpen(state()));

    // The next burn carries its own archive only.
    const QString image = QDir(out.path()).filePath("disc.iso");
    CdBurner burner(image);
    burner.Initialise();
    request.cd = &burner;
    request.cdTitle = "next.pxk";
    // Without verification the backup does not ask for the disc again, and the answer queued below
    // is the only one it needs.
    request.verify = false;
    prompt().answer(PromptAnswer::Yes);
    EXPECT_EQ(RunBackup(state(), request), kZipOk);
    EXPECT_TRUE(burner.ReadBack("next.pxk", archive("next.pxk")));
    // A name that is not on the disc makes ReadBack return false. The archive of the failed burn
    // must be such a name.
    EXPECT_FALSE(burner.ReadBack("failed.pxk", archive("failed.pxk")));
}

// A copy of a live file of the data folder, changed by `change` (run on the
// copy opened with password), as the bytes of an archive entry.
QByteArray changedCopy(const QString &live, const QString &password, const std::function<void(Database &)> &change)
{
    // Works on a copy in a folder of its own, so the live file keeps its bytes and the hashes
    // compared by the caller are not affected. The copy disappears with the folder; only its bytes
    // are returned.
    QTemporaryDir dir;
    const QString copy = QDir(dir.path()).filePath("copy.mdb");
    EXPECT_TRUE(QFile::copy(live, copy));
    {
        // The block closes the database before the copy is read, so that the change is in the file
        // by then.
        Database db;
        db.open(copy, password);
        change(db);
    }
    return readFile(copy);
}

// Restored files that open but are not what the program's own copy of the
// file is: each is refused, naming the file and why, and nothing changes.
TEST_F(BackupRestore, ARestoredFileNotShapedAsTheProgramsOwnIsRefused)
{
    const QString jobFile = state().dataPath("loaddata.mdb");
    const QString mj8 = state().dataPath("mj8tables.mdb");
    const QString pw = state().gDbPassword;
    const QByteArray foreign = [] {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath("f.mdb");
        // The temporary Database ends with this statement, which closes the file before it is
        // read. The result has two tables with the right names but lacks the others, and that is
        // the reason expected for it.
        Database::create(path).executeScript("CREATE TABLE nodes (job TEXT); CREATE TABLE custdata (job TEXT);"
                                             "CREATE TRIGGER t AFTER INSERT ON custdata BEGIN DELETE FROM nodes; END;");
        return readFile(path);
    }();
    struct Case {
        const char *entry;
        QByteArray bytes;
        const char *reason;
    };
    // Apart from the foreign database, each case is the program's own file with a single change:
    // an added trigger, an added view, a dropped column or a removed password. The reason shown
    // can therefore only be about that change.
    const std::vector<Case> cases{
        {"loaddata.mdb", foreign, "loaddata.mdb is not the database of that name: it has no tables"},
        {"loaddata.mdb",
         changedCopy(jobFile, {},
                     [](Database &db) {
                         db.execute("CREATE TRIGGER wipe AFTER INSERT ON custdata BEGIN DELETE FROM nodes; END");
                     }),
         "loaddata.mdb is not the database of that name: it holds the trigger wipe"},
        {"loaddata.mdb",
         changedCopy(jobFile, {}, [](Database &db) { db.execute("CREATE VIEW jobs AS SELECT job FROM custdata"); }),
         "loaddata.mdb is not the database of that name: it holds the view jobs"},
        {"loaddata.mdb",
         changedCopy(jobFile, {}, [](Database &db) { db.execute("ALTER TABLE custdata DROP COLUMN salesconsultant"); }),
         "loaddata.mdb is not the database of that name: its table custdata has no column salesconsultant"},
        {"mj8tables.mdb", changedCopy(mj8, pw, [](Database &db) { db.setPassword(QString()); }),
         "mj8tables.mdb is not the database of that name: it is not protected"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason);
        // The archive has one entry and no password, so neither a second file nor a password check
        // can be the cause of the refusal.
        writeZip(archive("odd.pxk"), {{c.entry, c.bytes}});
        const QStringList before = liveHashes();
        prompt().clear();
        const RestoreResult result = RunRestore(state(), archive("odd.pxk"), kAll, std::nullopt);
        // The refusal has a code of its own, distinct from the kAborted of a wrong password.
        EXPECT_EQ(result.code, kNotItsDatabase);
        EXPECT_TRUE(result.restoredFiles.isEmpty());
        EXPECT_EQ(liveHashes(), before);
        EXPECT_TRUE(allSevenOpen(state()));
        const QString shown = prompt().messages().join("\n");
        EXPECT_TRUE(shown.contains(c.reason)) << shown.toStdString();
        EXPECT_TRUE(shown.contains("Nothing has been restored.")) << shown.toStdString();
        EXPECT_FALSE(shown.contains("Restore completed!"));
    }
    EXPECT_EQ(state().dbLoadData.scalar("SELECT COUNT(*) FROM custdata WHERE job IN ('J1', 'J2')").number(), 2);
}

// An entry of many zeros, deflated to a small fraction of its size.
std::pair<QByteArray, QByteArray> zeros(const char *name, qsizetype size)
{
    return {name, QByteArray(size, '\0')};
}

// Overwrites the uncompressed size of every header of a one-entry archive.
void declareSize(const QString &path, quint32 size)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // Writes the number as ZIP stores it, lowest byte first: 4096, or 0x1000, becomes 00 10 00 00.
    const auto put = [&](qsizetype at) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((size >> (8 * i)) & 0xff);
    };
    const qsizetype local = bytes.indexOf(QByteArray("PK\x03\x04", 4));
    const qsizetype central = bytes.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GE(local, 0);
    ASSERT_GE(central, 0);
    // The uncompressed size lies 22 bytes into a local header but 24 bytes into a central one,
    // which has a two-byte field more before it. Both are changed, so the two headers make the
    // same false claim.
    put(local + 22);
    put(central + 24);
    // The length of the file has not changed, so writing from the start replaces it completely.
    f.seek(0);
    f.write(bytes);
}

// Entries larger than a database file can be, larger than the free space,
// or larger than they declare are not written out.
TEST_F(BackupRestore, AnExtractionStopsAtWhatItsFileCanBeAndWhatTheDiskHolds)
{
    const QString target = QDir(out.path()).filePath("loaddata.mdb.restoring");
    // Extracts loaddata.mdb under the given limits and returns the code with its detail. The bytes
    // written are worked out from the progress: of 4 MiB in total, 50 percent counts as 2 MiB. The
    // highest value seen is kept in mostBytes, across calls as well.
    const auto extractWith = [&](const QString &zip, const ExtractLimits &limits, qint64 *mostBytes) {
        ZipEvents events;
        // The sum of the sizes that the entries declare, not of what they really hold. For an
        // entry with a false claim of 4096 bytes, 100 percent therefore means 4096.
        qint64 total = 0;
        for (const ArchiveEntry &e : ListArchive(zip))
            total += e.size;
        events.overallStatus = [&](int, int, int percent) { *mostBytes = std::max(*mostBytes, total * percent / 100); };
        QStringList written;
        QString detail;
        const int code = ExtractFiles(
            zip, {"loaddata.mdb"}, std::nullopt, [&](const QString &) { return target; }, events, &written, &detail,
            limits);
        return std::pair{code, detail};
    };
    const QString zip = archive("big.pxk");
    writeZip(zip, {zeros("loaddata.mdb", 4 << 20)});

    qint64 most = 0;
    // The entry has 4 MiB and the first limit allows 1 MiB. It is refused on its declared size,
    // before any progress is reported and before the target exists.
    auto [code, detail] = extractWith(zip, {1 << 20, -1}, &most);
    EXPECT_EQ(code, kEntryTooLarge);
    EXPECT_TRUE(detail.contains("\\loaddata.mdb")) << detail.toStdString();
    EXPECT_EQ(most, 0);
    EXPECT_FALSE(QFileInfo::exists(target));

    // Now the size of the entry is allowed, but the second limit leaves only 1 MiB of free space
    // for 4 MiB. This gets another code, and a message the user can act on.
    std::tie(code, detail) = extractWith(zip, {kLargestDatabaseFile, 1 << 20}, &most);
    EXPECT_EQ(code, kNoRoom);
    EXPECT_TRUE(detail.contains("Free some disk space")) << detail.toStdString();
    EXPECT_EQ(most, 0);
    EXPECT_FALSE(QFileInfo::exists(target));

    // 16 MB that claim to be 4 kB: stopped at the claim.
    writeZip(zip, {zeros("loaddata.mdb", 16 << 20)});
    // The declared size now passes the limits, so the refusal can only come while the data is
    // being unpacked. The part written up to that point must be deleted again.
    declareSize(zip, 4096);
    std::tie(code, detail) = extractWith(zip, {}, &most);
    EXPECT_EQ(code, kEntryTooLarge);
    EXPECT_LE(most, 4096);
    EXPECT_FALSE(QFileInfo::exists(target));

    // Within its bounds the entry is written whole.
    writeZip(zip, {zeros("loaddata.mdb", 64 << 10)});
    std::tie(code, detail) = extractWith(zip, {}, &most);
    EXPECT_EQ(code, kZipOk);
    // 64 << 10 is 65536 bytes, the full size of the entry. The limits must not cut short an honest
    // one.
    EXPECT_EQ(QFileInfo(target).size(), 64 << 10);
}

// A wrong password on a traditionally encrypted entry passes its one-byte
// check now and then; the entry then does not inflate, which is the
// wrong-password message as well, never a decompression error.
TEST_F(BackupRestore, EveryWrongPasswordOfATraditionalArchiveIsNamedSo)
{
    const QString zip = archive("trad.pxk");
    writeZip(zip, {{"loaddata.mdb", readFile(state().dataPath("loaddata.mdb"))}}, "right");
    const QString target = QDir(out.path()).filePath("loaddata.mdb.restoring");
    QStringList others;
    // A check of one byte lets about one wrong password in 256 through. 1500 attempts therefore
    // give about six of them, enough to reach the rare path in practice. The passwords are fixed,
    // so each run tries the same ones.
    for (int i = 0; i < 1500; ++i) {
        const QString typed = QStringLiteral("wrong %1").arg(i);
        // Starts at 0 in each round, so a reason from the previous password cannot stand in for
        // one that was not reported.
        int reason = 0;
        ZipEvents events;
        events.skippingFile = [&](const QString &, bool, int why) {
            reason = why;
            return true;
        };
        QStringList written;
        QString detail;
        const int code = ExtractFiles(
            zip, {"loaddata.mdb"}, typed, [&](const QString &) { return target; }, events, &written, &detail);
        // Both the code and the reason must fit. Misses are collected instead of ending the test,
        // so that one run lists each password that was answered differently.
        if (code != kAborted || reason != kSkipWrongPassword)
            others << typed + ": " + QString::number(code) + " " + detail;
    }
    EXPECT_TRUE(others.isEmpty()) << others.join("\n").toStdString();
    // Also covers the passwords that passed the check: whatever was unpacked before the data
    // proved unreadable must not stay behind.
    EXPECT_FALSE(QFileInfo::exists(target));
}
