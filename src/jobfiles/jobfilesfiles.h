#pragma once
// The database files that backups and restores carry: four groups of seven
// files, and the seven handles closed while the files are read or replaced.

#include "data/appstate.h"

#include <QString>
#include <QStringList>

#include <array>
#include <span>

namespace corvane::jobfiles {

struct BackupGroup {
    const char *caption; // the group's check box
    QStringList files;   // file names in the data folder, in archive order
    QString recognisedBy() const { return files.first(); }
};

// "Program Setup Files", "MJ8 Table Files", "Job File", "Weather Bin Data".
const std::array<BackupGroup, 4> &backupGroups();
using GroupChoice = std::array<bool, 4>;

// The archive specification of a file name: "\settings.mdb".
QString fileSpec(const QString &fileName);
// The file name an entry name stands for when it is one of the seven files
// ("\Settings.MDB", "settings.mdb" and "/settings.mdb" give "settings.mdb");
// "" for any other name ("../../x", "sub\settings.mdb").
QString knownFileOfEntry(const QString &entryName);

struct HandleFile {
    const char *file;
    Database AppState::*handle;
    bool sharedPassword;
    QStringList tables; // what the file must hold to be this database
};

// The seven handles in their closing order (job file first).
std::span<const HandleFile> sevenHandles();
const HandleFile *handleFileFor(const QString &fileName);

// Closes the seven handles in order, running between() after each but the last.
void closeSevenHandles(AppState &state, const std::function<void()> &between = {});
// Opens every one of the seven that is not open through OpenDB, in order,
// running after() after each.
void reopenSevenHandles(AppState &state, const std::function<void()> &after = {});

// Why the file at path is not the database `file` (opened with password)
// promises, naming the file; "" when it passes OutsideFileProblem
// (data/schema/filecheck.h): it opens sound, holds its tables (and every table
// and column of reference, the program's own copy of the file, when given),
// carries the password table when the file is a protected one, and has no
// trigger or view that the program's copy lacks.
QString databaseProblem(const QString &path, const HandleFile &file, const QString &password,
                        const QString &reference = QString());

} // namespace corvane::jobfiles
