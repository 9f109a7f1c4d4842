#pragma once
// Installs a data folder: copies the eleven database files built by
// corvane-refbuild into it, makes sure the protected ones carry the shared
// password, and writes the installation's settings file (owner-only) holding
// that password. A file the folder already has is never replaced, so an
// installation over an existing folder keeps the user's jobs and settings and
// only fills in the files it lacks.

#include <QString>
#include <QStringList>

namespace corvane {

struct InstallOptions {
    QString sourceDir;      // the builder's output: the .mdb files and installation.ini
    QString folder;         // the data folder to fill
    bool ifMissing = false; // do nothing when the folder already holds every file
};

struct InstallReport {
    bool skipped = false; // ifMissing and the folder lacked no file: nothing was done
    QStringList copied;   // files copied into the folder
    QStringList kept;     // files the folder already had, left as they were
    // A missing job file left missing because the Backup or Damaged folder
    // holds copies of it, which the program's start offers.
    QStringList waiting;
};

// The help texts and pictures of the data folder (the system load report's
// and the radiator calculator's), by their path inside it, which the
// installer copies like the database files.
const QStringList &helpFiles();

// Throws corvane::Error naming the file at fault (a missing source file, a
// folder that cannot be created or written, a protected file that does not
// open with the password).
InstallReport installDataFolder(const InstallOptions &options);

// Writes the installation's copy of one database file (as installDataFolder
// installs it, protected with password when it is one of the protected ones)
// to target, which must not exist; synced, owner-only. False when the source
// is missing or the copy fails.
bool restoreInstalledCopy(const QString &sourceDir, const QString &fileName, const QString &target,
                          const QString &password);

// The installation's files of the running program: <program folder>/../dbfiles.
QString installedFilesDir();

// The builder's output folder of this build tree: <build>/dbfiles. Tests use
// it with CORVANE_BUILD_DIR; the installer finds it beside its bin folder.
QString buildDbFilesDir(const QString &buildDir);

} // namespace corvane
