// Backups spread over several disks, with folders standing in for the disks:
// written over three disks and restored byte for byte, cancelled at the
// second disk, missing, foreign and damaged pieces refused with every live
// file unchanged, and a disk without room still the disk-full failure.
#include "jobfiles/backup.h"
#include "jobfiles/restore.h"
#include "jobfiles/spanning.h"
#include "jobfiles/volumes.h"

#include "jobfilesfixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <deque>
#include <memory>

using namespace corvane;
using namespace corvane::jobfiles;
using namespace corvane::testing;

namespace {

const GroupChoice kAll{true, true, true, true};
const QString kOnDisk = QStringLiteral("backups/office.pxk");

qint64 folderBytes(const QString &folder)
{
    qint64 bytes = 0;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        bytes += QFileInfo(it.next()).size();
    return bytes;
}

// Folders as disks: each holds as much as its capacity (its room is the
// capacity less the files in it). Every change of medium puts in the next
// disk the test queued, as the user would when a prompt asks for one.
class FolderDisks : public Volumes {
public:
    FolderDisks() { m_previous = setVolumes(this); }
    ~FolderDisks() override { setVolumes(m_previous); }

    int add(qint64 capacity, bool removable)
    {
        const QString root = QDir(m_folder.path()).filePath(QStringLiteral("disk%1").arg(m_disks.size()));
        QDir().mkpath(QFileInfo(QDir(root).filePath(kOnDisk)).absolutePath()); // the folder chosen to save into
        m_disks.push_back({root, capacity, removable});
        return int(m_disks.size()) - 1;
    }
    QString path(int disk, const QString &onDisk = kOnDisk) const { return QDir(m_disks[disk].root).filePath(onDisk); }
    void insertInTurn(std::initializer_list<int> disks) { m_insertions.insert(m_insertions.end(), disks); }
    int pendingInsertions() const { return int(m_insertions.size()); }

    Volume volumeOf(const QString &path) const override
    {
        const QString abs = QFileInfo(path).absoluteFilePath();
        for (const Disk &d : m_disks)
            if (abs == d.root || abs.startsWith(d.root + QLatin1Char('/')))
                return {d.root, d.root, d.capacity - folderBytes(d.root), d.removable};
        return {QStringLiteral("/"), QStringLiteral("system"), -1, false};
    }
    std::optional<Volume> mediumAfterChange(const Volume &, const QStringList &) const override
    {
        if (m_insertions.empty())
            return std::nullopt;
        const int disk = m_insertions.front();
        m_insertions.pop_front();
        return volumeOf(m_disks[disk].root);
    }

private:
    struct Disk {
        QString root;
        qint64 capacity;
        bool removable;
    };
    QTemporaryDir m_folder;
    std::vector<Disk> m_disks;
    mutable std::deque<int> m_insertions;
    Volumes *m_previous = nullptr;
};

// The hashes of the seven files of a folder, by name.
QStringList sevenHashes(const QString &folder)
{
    QStringList out;
    for (const HandleFile &f : sevenHandles())
        out << QString::fromLatin1(f.file) + QLatin1Char(' ') + fileHash(QDir(folder).filePath(f.file));
    return out;
}

QStringList questions(const ScriptedPrompt &prompt)
{
    QStringList out;
    for (const PromptRecord &r : prompt.records())
        if (r.isQuestion)
            out << r.text;
    return out;
}

class Spanning : public ::testing::Test {
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }

    void SetUp() override
    {
        session = std::make_unique<JobSession>();
        ASSERT_TRUE(session->opened());
        saveJobs(*session, {{"J1", "Ann", "Pat"}, {"J2", "Bob", "Lee"}});
    }
    AppState &state() { return session->state(); }
    ScriptedPrompt &prompt() { return session->prompt(); }

    int backup(const QString &path, std::optional<QString> password, bool verify, bool span = true)
    {
        BackupRequest request;
        request.groups = kAll;
        request.password = std::move(password);
        request.verify = verify;
        request.span = span;
        request.archivePath = path;
        return RunBackup(state(), request);
    }

    // The size of the archive of every group (one plain backup outside the disks).
    qint64 archiveSize()
    {
        const QString plain = QDir(out.path()).filePath("plain.pxk");
        EXPECT_EQ(backup(plain, std::nullopt, false, false), kZipOk);
        prompt().clear();
        const qint64 size = QFileInfo(plain).size();
        QFile::remove(plain);
        return size;
    }

    // A disk capacity that takes three disks for an archive of size bytes.
    static qint64 thirdOf(qint64 size) { return size / 3 + kDiskReserve + 8192; }

    QStringList liveHashes() { return sevenHashes(state().gDataFolder); }

    bool allSevenOpen()
    {
        for (const HandleFile &f : sevenHandles())
            if (!(state().*f.handle).isOpen())
                return false;
        return true;
    }

    std::unique_ptr<JobSession> session;
    QTemporaryDir out;
};

TEST_F(Spanning, ABackupOverThreeDisksIsVerifiedAndRestoredByteForByteIntoAFreshFolder)
{
    const qint64 size = archiveSize();
    ASSERT_GT(size, 6 * 8192) << "the archive is too small to need three disks";
    FolderDisks disks;
    for (int i = 0; i < 3; ++i)
        disks.add(thirdOf(size), true);
    // Disks 2 and 3 for writing; 1 and 2 for the verification, which starts
    // on the last disk, still in the drive.
    disks.insertInTurn({1, 2, 0, 1});
    for (int i = 0; i < 4; ++i)
        prompt().answer(PromptAnswer::Ok);
    ASSERT_EQ(backup(disks.path(0), QString("span pw"), true), kZipOk);
    const QStringList backedUp = liveHashes();
    EXPECT_EQ(prompt().messages(), QStringList{"Backup completed and verified successfully! The backup is password "
                                               "protected: its password is needed to restore it."});
    EXPECT_EQ(questions(prompt()),
              QStringList({"The current disk is full. Please remove it and label it disk 1, then insert a new disk.",
                           "The current disk is full. Please remove it and label it disk 2, then insert a new disk.",
                           "A different disk is required.\nPlease insert disk 1, then click OK.",
                           "A different disk is required.\nPlease insert disk 2, then click OK."}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(IsSpannedPiece(disks.path(i))) << i;
        EXPECT_LE(QFileInfo(disks.path(i)).size(), thirdOf(size) - kDiskReserve) << i;
    }
    EXPECT_FALSE(QFileInfo::exists(state().dataPath("backup-spanning.pxk")));
    EXPECT_TRUE(allSevenOpen());

    // Any disk shows the backup's groups and its protection.
    for (int i : {0, 2}) {
        const ArchiveContents contents = ReadArchiveContents(disks.path(i));
        EXPECT_EQ(contents.groups, kAll) << i;
        EXPECT_TRUE(contents.passwordRequired) << i;
    }

    // Joined from the disks, the archive gives the seven files back byte for
    // byte into a fresh folder.
    prompt().clear();
    disks.insertInTurn({1, 2});
    prompt().answer(PromptAnswer::Ok);
    prompt().answer(PromptAnswer::Ok);
    const QTemporaryDir fresh;
    {
        BackupReader reader(out.path(), DiskPrompts::Restore);
        ASSERT_TRUE(reader.open(disks.path(0)));
        QStringList files;
        for (const HandleFile &f : sevenHandles())
            files << QString::fromLatin1(f.file);
        QStringList written;
        EXPECT_EQ(ExtractFiles(
                      reader.archivePath(), files, QString("span pw"),
                      [&](const QString &file) { return QDir(fresh.path()).filePath(file); }, {}, &written),
                  kZipOk);
        EXPECT_EQ(written.size(), 7);
    }
    EXPECT_EQ(sevenHashes(fresh.path()), backedUp);
    EXPECT_EQ(questions(prompt()), QStringList({"Another disk is required.\nPlease insert disk 2, then click OK.",
                                                "Another disk is required.\nPlease insert disk 3, then click OK."}));
    EXPECT_TRUE(QDir(out.path()).entryList({"joined-*"}, QDir::Files).isEmpty());

    // A fresh installation restored from the disks, starting from the last
    // one: the first disk is asked for first.
    QStringList original;
    for (const HandleFile &f : sevenHandles())
        original << databaseDump(QDir(fresh.path()).filePath(f.file), f.sharedPassword ? state().gDbPassword : "");
    session.reset();
    session = std::make_unique<JobSession>();
    ASSERT_TRUE(session->opened());
    disks.insertInTurn({0, 1});
    prompt().answer(PromptAnswer::Ok);
    prompt().answer(PromptAnswer::Ok);
    const RestoreResult result = RunRestore(state(), disks.path(2), kAll, QString("span pw"));
    EXPECT_EQ(result.code, kZipOk);
    EXPECT_EQ(questions(prompt()), QStringList({"Please insert the first disk, then click OK.",
                                                "Another disk is required.\nPlease insert disk 2, then click OK."}));
    EXPECT_EQ(prompt().messages(), QStringList{"Restore completed!"});
    QStringList restored;
    for (const HandleFile &f : sevenHandles())
        restored << databaseDump(state().dataPath(f.file), f.sharedPassword ? state().gDbPassword : "");
    EXPECT_EQ(restored, original);
    EXPECT_EQ(state().dbLoadData.scalar("SELECT COUNT(*) FROM custdata WHERE job IN ('J1', 'J2')").number(), 2);
    EXPECT_TRUE(QDir(state().gDataFolder).entryList({"joined-*"}, QDir::Files).isEmpty());
    EXPECT_EQ(disks.pendingInsertions(), 0);
}

TEST_F(Spanning, CancelAtTheSecondDiskLeavesNothingARestoreCanTake)
{
    const qint64 size = archiveSize();
    FolderDisks disks;
    disks.add(thirdOf(size), true);
    const int empty = disks.add(thirdOf(size), true);
    prompt().answer(PromptAnswer::Cancel);
    EXPECT_EQ(backup(disks.path(0), std::nullopt, true), kAborted);
    EXPECT_EQ(questions(prompt()),
              QStringList{"The current disk is full. Please remove it and label it disk 1, then insert a new disk."});
    EXPECT_EQ(prompt().messages(), QStringList{"Backup cancelled."});
    EXPECT_TRUE(allSevenOpen());
    EXPECT_FALSE(QFileInfo::exists(state().dataPath("backup-spanning.pxk")));
    EXPECT_THROW(ListArchive(disks.path(0)), Error); // no archive a plain reader takes

    // The first disk alone cannot be restored: disk 2 is asked for and not there.
    const QStringList before = liveHashes();
    prompt().clear();
    disks.insertInTurn({empty});
    prompt().answer(PromptAnswer::Ok);
    prompt().answer(PromptAnswer::Cancel);
    const RestoreResult result = RunRestore(state(), disks.path(0), kAll, std::nullopt);
    EXPECT_NE(result.code, kZipOk);
    EXPECT_TRUE(result.restoredFiles.isEmpty());
    const QStringList messages = prompt().messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith("Disk 2 of this backup is not in the drive")) << messages[0].toStdString();
    EXPECT_EQ(messages[1], "Backup cancelled.");
    EXPECT_EQ(liveHashes(), before);
    EXPECT_TRUE(allSevenOpen());
}

TEST_F(Spanning, MissingForeignAndDamagedPiecesAreRefusedAndEveryLiveFileStaysAsItWas)
{
    const qint64 size = archiveSize();
    FolderDisks disks;
    const int a1 = disks.add(thirdOf(size), true);
    const int a2 = disks.add(thirdOf(size), true);
    const int a3 = disks.add(thirdOf(size), true);
    // Another backup under the same name over two disks.
    const int b1 = disks.add(size / 2 + kDiskReserve + 8192, true);
    const int b2 = disks.add(size / 2 + kDiskReserve + 8192, true);
    const int blank = disks.add(thirdOf(size), true);
    const int damaged = disks.add(thirdOf(size), true);
    disks.insertInTurn({a2, a3});
    prompt().answer(PromptAnswer::Ok);
    prompt().answer(PromptAnswer::Ok);
    ASSERT_EQ(backup(disks.path(a1), std::nullopt, false), kZipOk);
    disks.insertInTurn({b2});
    prompt().answer(PromptAnswer::Ok);
    ASSERT_EQ(backup(disks.path(b1), std::nullopt, false), kZipOk);
    // Disk 2 copied with one byte of its data altered.
    QDir().mkpath(QFileInfo(disks.path(damaged)).absolutePath());
    ASSERT_TRUE(QFile::copy(disks.path(a2), disks.path(damaged)));
    {
        QFile f(disks.path(damaged));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() - 100);
        char c = 0;
        f.getChar(&c);
        f.seek(f.size() - 100);
        f.putChar(char(c ^ 0x20));
    }

    state().dbLoadData.execute("DELETE FROM custdata WHERE job = 'J2'"); // what a restore would bring back
    const QStringList changed = liveHashes();
    prompt().clear();
    disks.insertInTurn({b2, blank, damaged});
    for (int i = 0; i < 3; ++i)
        prompt().answer(PromptAnswer::Ok);
    prompt().answer(PromptAnswer::Cancel);
    const RestoreResult refused = RunRestore(state(), disks.path(a1), kAll, std::nullopt);
    EXPECT_NE(refused.code, kZipOk);
    const QStringList messages = prompt().messages();
    ASSERT_EQ(messages.size(), 4) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages[0].contains("is not part of this backup")) << messages[0].toStdString();
    EXPECT_TRUE(messages[1].startsWith("Disk 2 of this backup is not in the drive")) << messages[1].toStdString();
    EXPECT_TRUE(messages[2].startsWith("Disk 2 of this backup is damaged")) << messages[2].toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(messages[i].endsWith("Please insert disk 2.")) << messages[i].toStdString();
    EXPECT_EQ(messages[3], "Backup cancelled.");
    EXPECT_EQ(liveHashes(), changed);
    EXPECT_TRUE(allSevenOpen());
    EXPECT_EQ(state().dbLoadData.scalar("SELECT COUNT(*) FROM custdata WHERE job = 'J2'").number(), 0);

    // After a refused disk the right one is still taken.
    prompt().clear();
    disks.insertInTurn({b2, a2, a3});
    for (int i = 0; i < 3; ++i)
        prompt().answer(PromptAnswer::Ok);
    const RestoreResult result = RunRestore(state(), disks.path(a1), {false, false, true, false}, std::nullopt);
    EXPECT_EQ(result.code, kZipOk);
    EXPECT_EQ(state().dbLoadData.scalar("SELECT COUNT(*) FROM custdata WHERE job = 'J2'").number(), 1);
}

TEST_F(Spanning, ADiskWithoutRoomIsTheDiskFullFailureUnlessTheBackupMayGoOnToAnotherDisk)
{
    const qint64 size = archiveSize();
    FolderDisks disks;
    const struct Case {
        const char *what;
        bool removable;
        bool span;
        qint64 capacity;
        bool fits;
    } cases[] = {
        {"fixed disk, spanning ticked", false, true, size / 2, false},
        {"removable disk, spanning unticked", true, false, size / 2, false},
        {"removable disk with room, spanning ticked", true, true, size + 4096, true},
        {"fixed disk with room", false, true, size + 4096, true},
    };
    for (const Case &c : cases) {
        const int disk = disks.add(c.capacity, c.removable);
        prompt().clear();
        const int code = backup(disks.path(disk), std::nullopt, true, c.span);
        if (c.fits) {
            EXPECT_EQ(code, kZipOk) << c.what;
            EXPECT_EQ(prompt().messages(),
                      QStringList{"Backup completed and verified successfully! The backup is not password protected."})
                << c.what;
            EXPECT_FALSE(IsSpannedPiece(disks.path(disk))) << c.what;
            EXPECT_EQ(ListArchive(disks.path(disk)).size(), 7u) << c.what;
        } else {
            EXPECT_EQ(code, kDiskFull) << c.what;
            ASSERT_EQ(prompt().messages().size(), 1) << c.what;
            EXPECT_TRUE(prompt().messages()[0].startsWith(
                "Backup creation error.\nError number: 605\nError description: The disk is full: the backup needs"))
                << c.what << ": " << prompt().messages()[0].toStdString();
            EXPECT_FALSE(QFileInfo::exists(disks.path(disk))) << c.what;
        }
        EXPECT_TRUE(questions(prompt()).isEmpty()) << c.what;
        EXPECT_EQ(QDir(QFileInfo(disks.path(disk)).absolutePath()).entryList(QDir::Files).size(), c.fits ? 1 : 0)
            << c.what;
        EXPECT_TRUE(allSevenOpen()) << c.what;
    }
}

TEST(SystemVolumes, AFileNotYetWrittenIsOnTheFixedDiskOfItsFolder)
{
    const QTemporaryDir folder;
    const Volume v = volumes().volumeOf(QDir(folder.path()).filePath("not yet written.pxk"));
    EXPECT_FALSE(v.removable);
    EXPECT_GT(v.freeBytes, 0);
    EXPECT_FALSE(v.medium.isEmpty());
    EXPECT_TRUE(QDir(folder.path()).absolutePath().startsWith(QDir(v.root).absolutePath()));
}

} // namespace
