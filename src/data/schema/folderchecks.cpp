#include "data/schema/folderchecks.h"

#include "data/errors.h"
#include "data/filesafety.h"
#include "data/prompt.h"
#include "data/schema/datafiles.h"
#include "data/schema/installer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace corvane {

namespace {

// True when a file can be created in folder (the write test the platform's
// permission bits alone cannot answer for a read-only mount).
bool canCreateIn(const QString &folder)
{
    const QString probe = QDir(folder).filePath(QStringLiteral(".corvane-write-test"));
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    QFile::remove(probe);
    return true;
}

bool canWrite(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

} // namespace

std::optional<QString> DataFolderProblem(const AppState &state, qint64 freeBytes)
{
    const QString folder = QDir::toNativeSeparators(state.gDataFolder);
    if (!QFileInfo(state.gDataFolder).isDir())
        return std::nullopt; // the open names the missing files
    if (!canWrite(state.gDataFolder) || !canCreateIn(state.gDataFolder))
        return QStringLiteral("The data folder %1 cannot be written (it or its disk is read-only). Corvane keeps your "
                              "jobs there and must be able to save them. Nothing has been changed.\n\nGive your user "
                              "account permission to change that folder and the files in it, or make the disk "
                              "writable, then start Corvane again.")
            .arg(folder);
    QStringList readOnly;
    for (const DataFile &file : dataFiles()) {
        const QString path = state.dataPath(file.name());
        if (QFileInfo(path).isFile() && !canWrite(path))
            readOnly << QDir::toNativeSeparators(path);
    }
    if (!readOnly.isEmpty())
        return QStringLiteral("These database files are read-only, so Corvane cannot save to them:\n%1\n\nNothing has "
                              "been changed. Give your user account permission to change these files (clear their "
                              "read-only mark), then start Corvane again.")
            .arg(readOnly.join(QLatin1Char('\n')));
    if (freeBytes < 0)
        freeBytes = FreeDiskSpace(state.gDataFolder);
    if (freeBytes >= 0 && freeBytes < kMinimumFreeBytes)
        return QStringLiteral(
                   "The disk that holds the data folder %1 is full (%2 KB free). Corvane needs room on it to "
                   "save your work. Your saved jobs are unchanged.\n\nFree some disk space (at least %3 MB), "
                   "then start Corvane again.")
            .arg(folder)
            .arg(freeBytes / 1024)
            .arg(kMinimumFreeBytes / (1024 * 1024));
    return std::nullopt;
}

bool CheckDataFolderUsable(AppState &state)
{
    const std::optional<QString> problem = DataFolderProblem(state);
    if (!problem)
        return true;
    prompt().message(*problem, PromptIcon::Exclamation);
    if (state.exitHook)
        state.exitHook();
    return false;
}

void InstallReferenceRestore(AppState &state)
{
    if (state.restoreInstalledFile)
        return;
    state.restoreInstalledFile = [&state](const QString &fileName, const QString &target) {
        return restoreInstalledCopy(installedFilesDir(), fileName, target, state.gDbPassword);
    };
}

} // namespace corvane
