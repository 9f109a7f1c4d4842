#pragma once
// Where the data folder is: every database, "error.log" and "Backup" live in
// it. On Windows it is on the drive of the program:
//   <drive>\Z_Databases_Pellix_DoNotDelete\Corvane-<major version>
// where <drive> is the first two characters of the program's folder ("C:").
// Other systems have no drives: the folder named by the environment variable
// CORVANE_DRIVE takes the drive's place, or the user's home folder when it is
// unset. Paths use the platform's separator.

#include <QString>

namespace corvane {

// The program's major version (1 for version 1.0.0).
int programMajorVersion();

// The data folder for a program in programFolder. drive is the folder that
// stands for the drive off Windows (CORVANE_DRIVE or the home folder); it is
// not used on Windows.
QString dataFolderFor(const QString &programFolder, const QString &drive, int majorVersion);

// The drive of the running program: on Windows the first two characters of
// its folder ("C:"); elsewhere CORVANE_DRIVE, or the home folder when unset.
QString programDrive();

// The data folder of the running program (QCoreApplication's folder, or the
// working folder before the application object exists).
QString defaultDataFolder();

} // namespace corvane
