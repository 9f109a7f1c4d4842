#pragma once
// The check of a database file from outside the data folder (a file restored
// from a backup, an older installation's file) before it takes the place of
// one of the program's files: it must open as the program opens its files,
// hold what the program's own copy of that file holds, and carry no trigger
// or view that the program does not create.

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// What the file must be.
struct FileExpectation {
    QStringList tables;         // tables it must hold
    bool protectedFile = false; // it must carry the password table
    // The program's own copy of the file (the installation's), which opens
    // with the same password: every table and column of it must be in the
    // file, and its triggers and views are the only ones the file may have.
    // Empty when there is none: then the file may have no trigger, and any
    // view (a view of such a file can only read, see Database::guardOutsideFile).
    QString reference;
};

// Why the database file at path, opened with password as the program opens
// its files (header, full integrity check, password) on a guarded connection,
// is not the file expected; nullopt when it is. The reason is a phrase naming
// what is wrong: "it is not a database, or it is damaged", "it has no table
// custdata", "it has no tables nodes and custdata", "its table custdata has
// no column Name", "it holds the trigger wipe, which the program's copy of
// the file does not have", ...
std::optional<QString> OutsideFileProblem(const QString &path, const FileExpectation &expected,
                                          const QString &password = QString());

} // namespace corvane
