// Opening the program's database files (with automatic repair of a damaged
// file) and compacting the eight job, settings and reference files.
#pragma once

#include "database.h"

#include <QString>

namespace corvane {

struct AppState;

// Opens path into db. True when the file opened at the first attempt; False in
// every other case, also after a successful repair (db is then open).
//  - no file at path: "Error: file <path> not found!" and the hint to restore
//    it with corvane-install (exclamation), then exitHook; returns False if
//    the hook returns.
//  - wrong password: "Error: unknown database password." (critical), then
//    shutdownHook.
//  - damaged file: repaired into "<path>-newcompacteddb<mmddyyyy>"; the copy
//    replaces the original only after it opens and passes an integrity check
//    (the original is kept beside it as "<path>-damaged<mmddyyyy>" until the
//    swap is done); otherwise "Error: database <path> corrupted, automatic
//    repair failed! Please call technical support." (critical), the original
//    stays, then shutdownHook. A damaged protected file that refuses the
//    password gives the wrong-password message instead.
//  - anything else: ReportError("modMain", "OpenDB(<name>, <path>)"); db is
//    left as it was.
bool OpenDB(Database &db, const QString &path, const QString &password = QString());
bool OpenDB(AppState &state, Database &db, const QString &path, const QString &password = QString());

// Closes the eight handles dbLoadData .. dbInternalLoads, compacts each file
// into "<name>-compacted.mdb" and swaps it in by rename (the original is
// renamed aside first and put back when the swap fails), then reopens the
// eight handles through OpenDB, also after a failure. True when every file was
// compacted and every handle reopened; otherwise the failures have been
// reported ("modMain", "DBCompact()") and the result is False. duct.mdb,
// data1.mdb and radiator.mdb are neither closed nor compacted.
bool DBCompact();
bool DBCompact(AppState &state);

} // namespace corvane
