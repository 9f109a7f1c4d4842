// Opening the program's database files, with the automatic repair of a
// damaged file (repair.h). The compaction is compaction.h's.
#pragma once

#include "database.h"

#include <QString>

namespace corvane {

struct AppState;

// Opens path into db. True when the file opened at the first attempt; False in
// every other case, also after a successful repair (db is then open).
//  - no file at path: first put back what can stand for it: a side file of an
//    interrupted compaction or repair (silently, logged), a reference file
//    from the installation's copy, a user file from the Backup or Damaged
//    folder when the user agrees. Otherwise "Error: file <path> not found!"
//    and the hint to restore it with corvane-install (exclamation), then
//    exitHook; returns False if the hook returns.
//  - wrong password: "Error: unknown database password." (critical), then
//    shutdownHook.
//  - damaged file: repaired into "<path>-newcompacteddb<mmddyyyy>", which
//    replaces the original only after it opens and passes an integrity check
//    (a reference file is restored from the installation's copy instead);
//    the original is kept in "<data folder>/Damaged" and the user is told
//    (RepairAndReopen, repair.h). Otherwise "Error: database <path>
//    corrupted, automatic repair failed! Please call technical support."
//    (critical), the original stays, then shutdownHook. A damaged protected
//    file that refuses the password gives the wrong-password message instead.
//  - anything else: ReportError("modMain", "OpenDB(<name>, <path>)"); db is
//    left as it was.
bool OpenDB(Database &db, const QString &path, const QString &password = QString());
bool OpenDB(AppState &state, Database &db, const QString &path, const QString &password = QString());

} // namespace corvane
