#pragma once
// The restore from a backup archive, and its recovery at start-up.
//
// The chosen files are extracted into temporary files beside their live
// ones ("<name>.restoring"); each must open as the database its name
// promises before any live file is touched. Then a journal
// ("restore.journal") names the files, each live file moves aside
// ("<name>.before-restore") and its restored copy takes its name; the
// handles are opened on the restored files, and only then are the kept
// files and the journal removed. A restored file that does not open puts
// every kept file back. Target paths come only from the seven fixed file
// names, never from a name stored in the archive.
//
// A backup spread over several disks is read whole (every disk asked for and
// checked, jobfiles/spanning.h) before any handle closes.
//
// A run killed half-way is finished or undone by RecoverInterruptedRestore
// at the next start, before the databases are opened.

#include "data/appstate.h"
#include "jobfiles/archive.h"
#include "jobfiles/jobfilesfiles.h"

#include <QString>

#include <functional>
#include <optional>

namespace corvane::jobfiles {

inline const QString kRestoreJournal = QStringLiteral("restore.journal");
inline const QString kRestoringSuffix = QStringLiteral(".restoring");
inline const QString kKeptSuffix = QStringLiteral(".before-restore");

// What an archive offers: the groups whose recognising entry it lists, and
// whether any entry is encrypted. Throws when it is no readable archive.
struct ArchiveContents {
    GroupChoice groups{};
    bool passwordRequired = false;
};
ArchiveContents ReadArchiveContents(const QString &archivePath);

struct RestoreEvents : ZipEvents {
    std::function<void()> processEvents; // after each closed and reopened handle
    std::function<void()> wrongPassword; // after the wrong-password message
};

struct RestoreResult {
    int code = kAborted;
    QStringList restoredFiles; // files now in place from the archive
    bool jobFileRestored() const { return restoredFiles.contains(QStringLiteral("loaddata.mdb")); }
    bool setupFilesRestored() const { return restoredFiles.contains(QStringLiteral("settings.mdb")); }
};

// The run: closes the seven handles, extracts and checks the ticked groups'
// files, swaps them in, reopens the seven handles (every path) and brings
// the schemas up to date. Shows the outcome's message (none for kAborted
// and kCancelled). password: the typed text when the archive is protected.
RestoreResult RunRestore(AppState &state, const QString &archivePath, const GroupChoice &groups,
                         const std::optional<QString> &password, RestoreEvents events = {});

// True when the job database holds working rows (a restored job file brings
// the job that was open when it was backed up).
bool HasWorkingCopy(Database &jobDb);

// Start-up, before any database is opened: a restore swap that a crash cut
// short is undone (every kept file back in place) or, once its files were
// all in place and opened, finished; leftover temporary files are removed.
// Returns true when it undid a swap (the caller tells the user).
bool RecoverInterruptedRestore(const QString &dataFolder);

} // namespace corvane::jobfiles
