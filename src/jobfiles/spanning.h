#pragma once
// Backups spread over several removable disks, and their reading back.
//
// The archive is written whole first (on the data folder's disk), then
// copied onto the target: in one piece when it fits, otherwise in pieces,
// one per disk, each under the chosen file name at the same place on its
// disk. A piece begins with a header: a marker, the backup's identity (a
// random number), the piece's number (the label of its disk), whether it is
// the last, where its bytes lie in the archive, the SHA-256 of its bytes and
// of the whole archive, and the archive's list of entries (so that the
// groups of a backup show from any of its disks). The header ends with its
// own SHA-256.
//
// Reading asks for each disk in turn, takes only pieces of the same backup,
// checks each piece's bytes and, once all are read, the whole archive, and
// joins them into one archive file before anything else reads it.

#include "jobfiles/archive.h"
#include "jobfiles/volumes.h"

#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <memory>
#include <optional>
#include <vector>

namespace corvane::jobfiles {

// Room left free on each disk beside a piece (file-system bookkeeping).
inline constexpr qint64 kDiskReserve = 16 * 1024;

// Where a backup archive ended up.
struct PlacedArchive {
    bool spanned = false;
    int disks = 1;    // the number of disks written
    QString lastPath; // the archive, or its last piece where the last disk is mounted
    Volume lastVolume;
};

// Writes the backup archive of files (names inside dataFolder) at
// archivePath. With span set and archivePath on a removable volume, an
// archive larger than the room there is spread over further disks, the user
// asked for each ("The current disk is full. ..."); a cancelled prompt shows
// "Backup cancelled." and answers kAborted. Otherwise an archive larger than
// the room is kDiskFull with nothing written. detail receives the text of a
// failure.
int WriteBackupArchive(const QString &archivePath, const QString &dataFolder, const QStringList &files,
                       const std::optional<QString> &password, bool span, ZipEvents events, QString *detail,
                       PlacedArchive *placed);

// Reads the placed archive back (asking for the other disks of a spanned
// one) and tests every entry with password: 0 when all are sound.
int TestPlacedArchive(const PlacedArchive &placed, const std::optional<QString> &password, const QString &dataFolder);

// True when the file at path begins as a piece of a spanned backup.
bool IsSpannedPiece(const QString &path);

// The entries of a backup archive or of the backup a piece belongs to.
// Throws corvane::Error when it is neither.
std::vector<ArchiveEntry> ListBackupEntries(const QString &path);

// How the disk prompts read: restoring, or verifying a backup just written.
enum class DiskPrompts { Restore, Verify };

// The archive a restore or a verification reads: the chosen file itself, or,
// for a piece of a spanned backup, every piece joined into a temporary file
// in workFolder that lives as long as this object.
class BackupReader {
public:
    BackupReader(QString workFolder, DiskPrompts prompts);
    ~BackupReader();
    BackupReader(const BackupReader &) = delete;
    BackupReader &operator=(const BackupReader &) = delete;

    // Makes path readable. For a piece: asks for each disk until every piece
    // is read, refusing a missing, foreign or damaged one with a message and
    // asking again. False after a message said why (Cancel at a disk prompt
    // shows "Backup cancelled."); nothing outside workFolder's temporary
    // file is written.
    bool open(const QString &path);
    // The archive to read once open() succeeded.
    QString archivePath() const { return m_path; }
    bool joined() const { return m_joined != nullptr; }

private:
    QString m_workFolder;
    DiskPrompts m_prompts;
    QString m_path;
    std::unique_ptr<QTemporaryFile> m_joined;
};

} // namespace corvane::jobfiles
