#pragma once
// The backup archive on libzip: a ZIP file of database files, each entry
// named by its file name and listed as its specification ("\settings.mdb").
// With a password every entry is encrypted with AES-256; reading also takes
// entries with traditional PKWARE encryption, which older archives carry.
//
// Result codes follow the ones the dialogs know: 0 success, kCancelled and
// kAborted end without a further message (the user cancelled, or a message
// already said why), any other code is a failure with a describing text
// (zipResultText). libzip's own error codes (1..40) pass through as they are.

#include <QString>
#include <QtGlobal>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace corvane::jobfiles {

inline constexpr int kZipOk = 0;
inline constexpr int kAborted = 517;        // stopped after a message that said why
inline constexpr int kCancelled = 518;      // the user cancelled
inline constexpr int kNotItsDatabase = 600; // an entry is not the database its name promises
inline constexpr int kFileError = 601;      // a file could not be read, written or renamed
inline constexpr int kNoEntry = 602;        // the archive does not hold a requested file
inline constexpr int kEntryTooLarge = 603;  // an entry is larger than its file can be, or than it declares
inline constexpr int kNoRoom = 604;         // the disk has no room for the extracted files

// The largest a database file of the data folder can plausibly be: far more
// than a job file with tens of thousands of jobs (a job takes some tens of
// kilobytes), and the reference files are a few megabytes.
inline constexpr qint64 kLargestDatabaseFile = qint64(1) << 30;
inline constexpr int kDiskFull = 605; // the disk written to has no room left

// Reason codes of a skipped entry.
inline constexpr int kSkipWrongPassword = 106;
inline constexpr int kSkipMissing = 107;
inline constexpr int kSkipDamaged = 108;

// The text for a result code or a skip reason.
QString zipResultText(int code);
QString skipReasonText(int reason);
// The text of kDiskFull for a file at path: the room needed and the room
// there, when known (-1: not known).
QString DiskFullText(const QString &path, qint64 needed = -1, qint64 free = -1);

// What the archive operations report while they run; every member may be empty.
struct ZipEvents {
    std::function<void(const QString &spec)> fileStatus;
    std::function<void(int total, int done, int percent)> overallStatus;
    // Polled while the archive is written: true stops it (kCancelled).
    std::function<bool()> cancelRequested;
    // An entry that is not read: its name, whether it is encrypted, the reason.
    // Answering true stops the whole operation (kAborted).
    std::function<bool(const QString &spec, bool encrypted, int reason)> skippingFile;
};

struct ArchiveEntry {
    QString spec; // "\loaddata.mdb" for an entry named "loaddata.mdb"
    QString name; // as stored
    bool encrypted = false;
    bool traditional = false; // traditional PKWARE encryption
    qint64 size = 0;
    qint64 index = 0;
};

// Writes a new archive at archivePath from the files (names inside
// folder), deflated at libzip's default level, AES-256 when password is set.
// The archive is written under a temporary name beside archivePath and
// renamed over it only once complete; on any failure nothing at archivePath
// changes. detail receives the text of a failure.
int WriteArchive(const QString &archivePath, const QString &folder, const QStringList &files,
                 const std::optional<QString> &password, ZipEvents events = {}, QString *detail = nullptr);

// The entries of an archive, in their order. Throws corvane::Error (number
// kFileError or libzip's code) when the file is not a readable ZIP archive.
std::vector<ArchiveEntry> ListArchive(const QString &archivePath);

// Reads every entry to its end with password: 0 when each decrypts and
// passes its CRC check.
int TestArchive(const QString &archivePath, const std::optional<QString> &password, QString *detail = nullptr);

// Bounds of an extraction.
struct ExtractLimits {
    qint64 largestFile = kLargestDatabaseFile;
    qint64 freeBytes = -1; // free space where the files go; -1: measured on the first target's volume
};

// Extracts the entries that stand for the given file names (knownFileOfEntry)
// into targetFor(fileName). Nothing is written when an entry declares more
// than limits.largestFile (kEntryTooLarge) or the entries together more than
// the free space (kNoRoom); an entry is stopped, and its file removed, as
// soon as it writes more than it declares (kEntryTooLarge, or the wrong
// password for an encrypted entry). An encrypted entry that refuses the password is
// reported as skipped with kSkipWrongPassword; a file the archive lacks as
// skipped with kSkipMissing. Returns 0 when every file present was written,
// otherwise the failure (written files are left for the caller to remove).
// written receives the names written completely.
int ExtractFiles(const QString &archivePath, const QStringList &files, const std::optional<QString> &password,
                 const std::function<QString(const QString &)> &targetFor, ZipEvents events, QStringList *written,
                 QString *detail = nullptr, const ExtractLimits &limits = {});

} // namespace corvane::jobfiles
