#pragma once
// The first-run import of an older installation's job and settings databases:
// each chosen file must open as a database and hold the tables its name
// promises before anything is copied; the installed files it replaces are
// kept beside them ("<name>.before-import") until the next start-up has
// opened the imported ones, and put back when it cannot.

#include "data/appstate.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

struct ImportedFile {
    QString name;       // in the data folder: "loaddata.mdb", "settings.mdb"
    QString kind;       // "job", "settings": what the messages call it
    QStringList tables; // the tables it must hold
};

// The two imported files, loaddata.mdb first.
const QList<ImportedFile> &importedFiles();

// The name under which an installed file replaced by the import is kept.
QString keptFileName(const QString &name);

// Why the file at path is not the database `file` promises, as a message that
// names the file and what to do; nullopt when it opens and holds its tables.
std::optional<QString> ImportFileProblem(const QString &path, const ImportedFile &file);

// Checks sources (the chosen loaddata.mdb and settings.mdb, in the order of
// importedFiles()): the message for the first that is not its database,
// ending with what to do; nullopt when both are.
std::optional<QString> CheckImportSources(const QStringList &sources);

// Imports the checked sources into dataFolder: both are copied beside their
// targets, then swapped in, each installed file being kept under
// keptFileName (a kept file of an earlier import that never reached its
// first start stays as it is). False when a copy or swap fails; everything
// has then been put back and nothing is replaced.
bool ImportDatabases(const QStringList &sources, const QString &dataFolder);

// Start-up, before the databases are opened: when an import is waiting for
// its first start (kept files exist) and an imported file does not open as
// its database, the kept files are put back and the user is told.
void CheckPendingImport(AppState &state);

// Start-up, after the databases were opened: when the job and settings
// handles are open, the kept files are removed (the import is done);
// otherwise they are put back, the two handles opened again on them and the
// user is told.
void ConfirmImport(AppState &state);

} // namespace corvane
