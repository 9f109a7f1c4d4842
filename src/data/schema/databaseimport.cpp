/*
 * Replaces two database files in the data folder and can undo that on the next start.
 * ImportDatabases copies the sources in under a temporary suffix, then renames file by file,
 * moving installed files to their kept names. Those kept files are the only sign of a waiting
 * import, carried on disk from one run to the next. CheckPendingImport and then ConfirmImport look
 * for them at start-up, and either may restore them.
 */
#include "data/schema/databaseimport.h"

#include "data/databasefiles.h"
#include "data/errors.h"
#include "data/filesafety.h"
#include "data/prompt.h"
#include "data/schema/filecheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvane {

namespace {

const QString kPartial = QStringLiteral(".importing");

QString inFolder(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

// One kept file is enough; an imported file that replaced nothing leaves none.
bool pending(const QString &dataFolder)
{
    for (const ImportedFile &f : importedFiles())
        if (QFileInfo::exists(inFolder(dataFolder, keptFileName(f.name))))
            return true;
    return false;
}

// Puts every kept file back in place of the imported one.
void restoreKept(const QString &dataFolder)
{
    for (const ImportedFile &f : importedFiles()) {
        const QString kept = inFolder(dataFolder, keptFileName(f.name));
        if (!QFileInfo::exists(kept))
            continue;
        const QString target = inFolder(dataFolder, f.name);
        // QFile::rename does not overwrite an existing file, so the imported one has to go first.
        QFile::remove(target);
        QFile::rename(kept, target);
    }
}

QString restoredMessage(const QString &problem)
{
    return QStringLiteral("The imported databases cannot be used. ") + problem
           + QStringLiteral(" The databases in use before the import have been put back.");
}

} // namespace

const QList<ImportedFile> &importedFiles()
{
    static const QList<ImportedFile> files{
        {QStringLiteral("loaddata.mdb"), QStringLiteral("job"), {QStringLiteral("nodes"), QStringLiteral("custdata")}},
        {QStringLiteral("settings.mdb"), QStringLiteral("settings"), {QStringLiteral("settings")}},
    };
    return files;
}

QString keptFileName(const QString &name)
{
    return name + QStringLiteral(".before-import");
}

std::optional<QString> ImportFileProblem(const QString &path, const ImportedFile &file)
{
    const std::optional<QString> reason = OutsideFileProblem(path, {file.tables});
    if (!reason)
        return std::nullopt;
    // One call fills all three markers in a single pass, so a path that itself contains %2 is
    // shown unchanged.
    return QStringLiteral("The file %1 is not a %2 database of this program (%3).")
        .arg(QDir::toNativeSeparators(path), file.kind, *reason);
}

std::optional<QString> CheckImportSources(const QStringList &sources)
{
    const QList<ImportedFile> &files = importedFiles();
    // value(i) gives an empty path when the list is too short, where operator[] would go out of
    // range.
    for (int i = 0; i < files.size(); ++i)
        if (const auto problem = ImportFileProblem(sources.value(i), files[i]))
            return *problem
                   + QStringLiteral(" Nothing has been imported. Please click BROWSE and select the folder "
                                    "where the older installation keeps loaddata.mdb and settings.mdb.");
    return std::nullopt;
}

bool ImportDatabases(const QStringList &sources, const QString &dataFolder)
{
    const QList<ImportedFile> &files = importedFiles();
    if (sources.size() != files.size())
        return false;
    const auto failed = [&] {
        for (const ImportedFile &f : files)
            QFile::remove(inFolder(dataFolder, f.name + kPartial));
        return false;
    };
    // Both copies are made before anything is replaced.
    for (int i = 0; i < files.size(); ++i) {
        const QString partial = inFolder(dataFolder, files[i].name + kPartial);
        // A leftover from an interrupted run would make QFile::copy fail, as it does not
        // overwrite.
        QFile::remove(partial);
        if (!QFile::copy(sources[i], partial))
            return failed();
        MakeOwnerOnly(partial);
    }
    // Read before the loop: the first rename to a kept name makes pending() true, and a first
    // import would then skip restoreKept on failure.
    const bool wasPending = pending(dataFolder);
    for (const ImportedFile &f : files) {
        const QString target = inFolder(dataFolder, f.name);
        const QString kept = inFolder(dataFolder, keptFileName(f.name));
        // Stays true when there is no installed file to move away. On a first import settings.mdb
        // becomes settings.mdb.before-import, then settings.mdb.importing becomes settings.mdb.
        bool ok = true;
        if (QFileInfo::exists(target)) {
            // An import that never reached its first start keeps the file
            // installed before it; the file it brought is dropped.
            ok = QFileInfo::exists(kept) ? QFile::remove(target) : QFile::rename(target, kept);
        }
        if (!ok || !QFile::rename(inFolder(dataFolder, f.name + kPartial), target)) {
            if (!wasPending)
                restoreKept(dataFolder);
            return failed();
        }
    }
    return true;
}

void CheckPendingImport(AppState &state)
{
    if (!pending(state.gDataFolder))
        return;
    for (const ImportedFile &f : importedFiles()) {
        // The first bad file ends the check, since restoreKept goes through the whole list and
        // also puts back the file whose import was good. Once no kept file is left, ConfirmImport
        // returns at once.
        if (const auto problem = ImportFileProblem(state.dataPath(f.name), f)) {
            restoreKept(state.gDataFolder);
            prompt().message(restoredMessage(*problem), PromptIcon::Exclamation);
            return;
        }
    }
}

void ConfirmImport(AppState &state)
{
    if (!pending(state.gDataFolder))
        return;
    if (state.dbLoadData.isOpen() && state.dbSettings.isOpen()) {
        for (const ImportedFile &f : importedFiles())
            QFile::remove(state.dataPath(keptFileName(f.name)));
        return;
    }
    // Windows does not normally let an open file be removed or renamed, so both handles are closed
    // before the files move.
    state.dbLoadData.close();
    state.dbSettings.close();
    restoreKept(state.gDataFolder);
    prompt().message(restoredMessage(QStringLiteral("They could not be opened.")), PromptIcon::Exclamation);
    OpenDB(state, state.dbLoadData, state.dataPath(QStringLiteral("loaddata.mdb")));
    OpenDB(state, state.dbSettings, state.dataPath(QStringLiteral("settings.mdb")));
}

} // namespace corvane
