// The repair of a damaged database file: what can still be read is copied
// into a fresh file, which takes the damaged file's place; the damaged
// original is kept in the "Damaged" folder of the data folder, the user is
// told, and the row counts go to "error.log" so that a loss can be traced.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

namespace corvane {

struct AppState;
class Database;

// What the repair found in one table.
struct RepairedTable {
    QString name;
    std::int64_t copied = 0;     // rows in the repaired copy
    std::int64_t duplicates = 0; // rows read a second time (same row id) and left out
    // The row count the damaged file still reports (which may come from an
    // intact index); nullopt when it cannot be counted.
    std::optional<std::int64_t> reported;
    // Rows read that the repair leaves out as not the table's own: a key
    // column Null or not of the kind the program writes there, or, where the
    // table's pages are damaged, any column not of the kind the program
    // writes there, or a row id or key values that an intact index of the
    // table does not list.
    std::int64_t suspect = 0;
    QList<std::int64_t> suspectRowIds; // the first of them, for the log
    // Rows the damaged file lists (by an index or its own count) that could
    // not be read; where nothing lists them, the row ids passed over between
    // the rows read.
    std::int64_t unreadable = 0;
    // Set when the rows after this row id could not be read and nothing
    // tells how many there were.
    std::optional<std::int64_t> unknownAfter;
    // The runs of row ids (first, last) that could not be read.
    QList<std::pair<std::int64_t, std::int64_t>> unreadableRuns;
    QString note; // how the table itself was made, when not from its stored definition
};

using RepairReport = QList<RepairedTable>;

// Copies every table of the damaged file at sourcePath (opened with password)
// into targetPath, which must not exist, keeping each row's row id. Each
// table is read by row id ranges around the pages that cannot be read; a row
// met twice is copied once, suspect rows are left out, and what could not be
// read is counted (RepairedTable). A table or index is made from its stored
// definition only when that is one plain CREATE TABLE or CREATE INDEX of it,
// run as exactly one statement; another table is made from its columns, and
// views, triggers and other indexes are left out, so a damaged index is left
// behind. Throws, naming the damaged file and leaving no target file, when
// the list of tables cannot be read or the copy fails its integrity check;
// 3031 when the password does not fit.
RepairReport RepairFile(const QString &sourcePath, const QString &targetPath, const QString &password = QString());

// Where the damaged original of path is kept: "<data folder>/Damaged/
// <name>-<yyyy-MM-dd>.mdb", with "-2", "-3", ... added when that name is taken.
QString DamagedKeepPath(const AppState &state, const QString &path);

// The repair step of OpenDB for the damaged file at path. On success the
// original has moved to DamagedKeepPath, the repaired copy has its name and
// is open in db, the row counts are in error.log and the user has been told
// which file was repaired, that rows may be missing and where the original
// is kept. When the repair fails: "Error: database <path> corrupted,
// automatic repair failed! Please call technical support." (the file stays
// as it was) or, when the password does not fit, "Error: unknown database
// password.", then the shutdown hook; the reason, naming the damaged file,
// goes to error.log. Either way path is recorded in
// state.damagedFiles, so that the shutdown keeps its last backup copy.
// The swap is safe at every instant: the original is first copied (synced)
// into the Damaged folder, with the Backup copy as it was before the repair,
// and the repaired copy (synced, with the original's file mode) is then
// renamed over it; the Backup copy is not refreshed until a later start finds
// the repaired file sound (RepairPending).
// A reference file the user never edits is not row-salvaged: it is restored
// from the installation's copy (state.restoreInstalledFile). Only a file
// whose list of tables cannot be read fails to repair. When the repair of a
// user file fails or lost rows and the Backup folder holds a sound copy, the
// user is offered that copy with the figures in front of them: how many of
// the saved jobs the repaired job file holds and how many rows it lost, the
// Backup copy's date and saved jobs, and what the repaired file lacks against
// it. Without a Backup copy the message names the rows lost.
// Throws only when the repaired copy cannot be put in place.
void RepairAndReopen(AppState &state, Database &db, const QString &path, const QString &password);

// True for the files the program ships and the user never edits, which are
// restored from the installation instead of being repaired.
bool IsReferenceFile(const QString &fileName);

// True while the file at path was repaired and no later start has found it
// sound: its Backup copy must not be refreshed yet.
bool RepairPending(const AppState &state, const QString &path);
// Called when path opened sound at the first attempt: a repair recorded by an
// earlier run is done.
void ConfirmRepaired(const AppState &state, const QString &path);

// Lines naming what the database at path lacks against the copy at reference
// (saved jobs, the company row, settings rows, cities, name lists, other
// rows); empty when it lacks nothing or a file cannot be read.
QStringList WhatIsMissing(const QString &path, const QString &reference, const QString &password = QString());

// The saved jobs (job numbers other than 'working') of a job file; nullopt
// when it cannot be read.
std::optional<QStringList> SavedJobs(const QString &jobFile);

} // namespace corvane
