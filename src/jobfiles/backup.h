#pragma once
// The backup: its default options in the settings table (form "backup"),
// the archive's name, and the run itself: every database compacted, the
// seven handles closed, the archive written (and burned to CD, and verified
// when asked), and the seven handles reopened on every path, also after a
// failed compaction or an error. Messages go through the prompt.

#include "data/appstate.h"
#include "jobfiles/archive.h"
#include "jobfiles/jobfilesfiles.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace corvane::jobfiles {

class CdBurner;

inline const QString kBackupForm = QStringLiteral("backup");
inline const QString kRestoreForm = QStringLiteral("restore");

// The stored defaults; an absent row leaves its member empty.
struct BackupDefaults {
    // The default password: nullopt when there is none or the stored value
    // cannot be opened (protection then starts off); an empty password also
    // counts as none.
    std::optional<QString> password;
    bool passwordInClear = false; // stored by an older version without protection
    std::optional<QString> span, verify, saveTo;
};

BackupDefaults ReadBackupDefaults(Database &settings);
// Stores the defaults: the password row (protected form) when password is
// set, else the row is deleted; "span", "verify" ("1"/"0") and "saveto"
// ("saveas" or "xpcdburn"). Throws on failure.
void SaveBackupDefaults(Database &settings, const std::optional<QString> &password, bool span, bool verify, bool toCd);

// The "lastloc" row of form "backup" or "restore"; nullopt when there is none.
std::optional<QString> LastLocation(Database &settings, const QString &form);
void StoreLastLocation(Database &settings, const QString &form, const QString &folder);

// The company name without / \ : * ? " < > | and blanks, "-", the date as
// mmddyyyy, "-", the time as HhNnSs (no extension).
QString BackupArchiveName(const QString &companyName, const QDateTime &when);

struct BackupEvents : ZipEvents {
    std::function<void(const QString &phase)> phase; // "Compacting databases...", ...
    std::function<void()> processEvents;             // after each reopened handle
};

struct BackupRequest {
    GroupChoice groups{};
    std::optional<QString> password; // set when protection is on
    bool verify = true;
    bool span = false;      // through the save dialog: go on over further removable disks
    QString archivePath;    // through the save dialog: the chosen path
    CdBurner *cd = nullptr; // CD mode: the initialised adapter with a recorder
    QString cdTitle;        // CD mode: the archive's file name
};

// The files of the ticked groups, in archive order.
QStringList FilesOfGroups(const GroupChoice &groups);

// Runs the backup from the compaction on. Returns the archive's result code
// (kAborted after a failed compaction or an unconfirmed burn). Throws only
// what a trapped handler reports; the handles are open again either way.
int RunBackup(AppState &state, const BackupRequest &request, BackupEvents events = {});

} // namespace corvane::jobfiles
