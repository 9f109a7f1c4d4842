#include "jobfiles/restore.h"

#include "data/databasefiles.h"
#include "data/errors.h"
#include "data/prompt.h"
#include "data/referencedigest.h"
#include "data/schema/schemaupgrade.h"
#include "jobfiles/spanning.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>

namespace corvane::jobfiles {

namespace {

QString inFolder(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

bool renameOver(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The journal: its first line "swap" (files moving) or "done" (all in place
// and opened), then one file name per line.
bool writeJournal(const QString &folder, const QString &phase, const QStringList &files)
{
    QSaveFile journal(inFolder(folder, kRestoreJournal));
    if (!journal.open(QIODevice::WriteOnly))
        return false;
    journal.write((QStringList{phase} + files).join(QLatin1Char('\n')).toUtf8() + '\n');
    return journal.commit();
}

std::optional<std::pair<QString, QStringList>> readJournal(const QString &folder)
{
    QFile journal(inFolder(folder, kRestoreJournal));
    if (!journal.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList lines = QString::fromUtf8(journal.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return std::pair<QString, QStringList>{};
    const QString phase = lines.takeFirst();
    QStringList files;
    for (const QString &line : std::as_const(lines))
        if (handleFileFor(line)) // only the seven names ever come back from the journal
            files << QLatin1String(handleFileFor(line)->file);
    return std::pair{phase, files};
}

void removeTemporaries(const QString &folder)
{
    for (const HandleFile &f : sevenHandles())
        QFile::remove(inFolder(folder, QLatin1String(f.file) + kRestoringSuffix));
}

// Every kept file goes back in place of the restored one.
void undoSwap(const QString &folder, const QStringList &files)
{
    for (const QString &file : files) {
        const QString live = inFolder(folder, file);
        const QString kept = live + kKeptSuffix;
        if (QFileInfo::exists(kept))
            renameOver(kept, live);
    }
    removeTemporaries(folder);
    QFile::remove(inFolder(folder, kRestoreJournal));
}

void finishSwap(const QString &folder, const QStringList &files)
{
    for (const QString &file : files)
        QFile::remove(inFolder(folder, file) + kKeptSuffix);
    removeTemporaries(folder);
    QFile::remove(inFolder(folder, kRestoreJournal));
}

// Moves each restored copy into place, the live file kept aside. False (and
// everything put back) when a rename fails.
bool swapIn(const QString &folder, const QStringList &files)
{
    if (!writeJournal(folder, QStringLiteral("swap"), files))
        return false;
    for (const QString &file : files) {
        const QString live = inFolder(folder, file);
        const QString kept = live + kKeptSuffix;
        QFile::remove(kept);
        const bool moved = !QFileInfo::exists(live) || renameOver(live, kept);
        if (!moved || !renameOver(live + kRestoringSuffix, live)) {
            undoSwap(folder, files);
            return false;
        }
    }
    return true;
}

void say(const QString &text, PromptIcon icon)
{
    prompt().message(text, icon);
}

QString errorText(int code, const QString &detail)
{
    return QStringLiteral("Restore error.\nError number: %1\nError description: %2").arg(code).arg(detail);
}

// The installation's copy of file, written into dir, against which a
// restored file is checked; "" when the installation has none.
QString referenceCopy(AppState &state, const QTemporaryDir &dir, const QString &file)
{
    if (!state.restoreInstalledFile || !dir.isValid())
        return {};
    const QString target = dir.filePath(file);
    return state.restoreInstalledFile(file, target) ? target : QString();
}

// The extraction, check and swap; the handles are closed meanwhile.
RestoreResult extractAndSwap(AppState &state, const QString &archivePath, const GroupChoice &groups,
                             const std::optional<QString> &password, RestoreEvents &events)
{
    RestoreResult result;
    const QString folder = state.gDataFolder;
    QStringList files;
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i])
            files << backupGroups()[i].files;

    ZipEvents zipEvents = events;
    zipEvents.skippingFile = [&](const QString &spec, bool encrypted, int reason) {
        if (encrypted && reason == kSkipWrongPassword) {
            say(QStringLiteral("Error: the password provided is not correct. Aborting restore."),
                PromptIcon::Exclamation);
            if (events.wrongPassword)
                events.wrongPassword();
            return true;
        }
        say(QStringLiteral("Skipping file: %1\nReason: %2").arg(spec, skipReasonText(reason)), PromptIcon::None);
        return false;
    };
    removeTemporaries(folder);
    QStringList written;
    QString detail;
    result.code = ExtractFiles(
        archivePath, files, password, [&](const QString &file) { return inFolder(folder, file) + kRestoringSuffix; },
        zipEvents, &written, &detail);
    if (result.code == kZipOk) {
        const QTemporaryDir references;
        for (const QString &file : std::as_const(written)) {
            const HandleFile *f = handleFileFor(file);
            const QString problem = databaseProblem(inFolder(folder, file) + kRestoringSuffix, *f,
                                                    f->sharedPassword ? state.gDbPassword : QString(),
                                                    referenceCopy(state, references, file));
            if (!problem.isEmpty()) {
                result.code = kNotItsDatabase;
                detail = problem + QStringLiteral(". Nothing has been restored.");
                break;
            }
        }
    }
    if (result.code == kZipOk && written.isEmpty())
        result.code = kAborted; // every requested file was skipped, and each skip was shown
    if (result.code == kZipOk && !swapIn(folder, written)) {
        result.code = kFileError;
        detail = QStringLiteral("The restored files could not be put in place. Nothing has been restored.");
    }
    if (result.code != kZipOk) {
        removeTemporaries(folder);
        if (result.code != kAborted && result.code != kCancelled && result.code != 527)
            say(errorText(result.code, detail), PromptIcon::None);
        return result;
    }
    result.restoredFiles = written;
    return result;
}

// Opens the restored files into their handles; on the first that fails,
// every kept file goes back. True when all opened.
bool openRestored(AppState &state, const QStringList &files, QString *problem)
{
    for (const QString &file : files) {
        const HandleFile *f = handleFileFor(file);
        try {
            (state.*f->handle).open(state.dataPath(file), f->sharedPassword ? state.gDbPassword : QString());
        } catch (const Error &e) {
            *problem = QStringLiteral("%1: %2").arg(file, e.description());
            for (const QString &other : files)
                (state.*handleFileFor(other)->handle).close();
            undoSwap(state.gDataFolder, files);
            return false;
        }
    }
    return true;
}

} // namespace

ArchiveContents ReadArchiveContents(const QString &archivePath)
{
    ArchiveContents contents;
    for (const ArchiveEntry &entry : ListBackupEntries(archivePath)) {
        if (entry.encrypted)
            contents.passwordRequired = true;
        const QString name = entry.spec.toLower();
        for (std::size_t i = 0; i < backupGroups().size(); ++i)
            if (name == fileSpec(backupGroups()[i].recognisedBy()))
                contents.groups[i] = true;
    }
    return contents;
}

RestoreResult RunRestore(AppState &state, const QString &archivePath, const GroupChoice &groups,
                         const std::optional<QString> &password, RestoreEvents events)
{
    // A backup spread over several disks is read whole before any handle closes.
    BackupReader backup(state.gDataFolder, DiskPrompts::Restore);
    if (!backup.open(archivePath))
        return RestoreResult{};
    closeSevenHandles(state, events.processEvents);
    RestoreResult result;
    try {
        result = extractAndSwap(state, backup.archivePath(), groups, password, events);
        if (!result.restoredFiles.isEmpty()) {
            QString problem;
            if (openRestored(state, result.restoredFiles, &problem)) {
                writeJournal(state.gDataFolder, QStringLiteral("done"), result.restoredFiles);
                finishSwap(state.gDataFolder, result.restoredFiles);
                RecordReferenceDigests(state.gDataFolder, result.restoredFiles, state.gDbPassword);
                say(QStringLiteral("Restore completed!"), PromptIcon::Information);
            } else {
                result.restoredFiles.clear();
                result.code = kNotItsDatabase;
                say(QStringLiteral("The restored databases could not be opened (%1). The databases in use before the "
                                   "restore have been put back.")
                        .arg(problem),
                    PromptIcon::Exclamation);
            }
        }
    } catch (...) {
        removeTemporaries(state.gDataFolder);
        reopenSevenHandles(state, events.processEvents);
        throw;
    }
    reopenSevenHandles(state, events.processEvents);
    CheckTables(state);
    CheckEquipmentColumns(state);
    return result;
}

bool HasWorkingCopy(Database &jobDb)
{
    return jobDb.scalar(QStringLiteral("SELECT COUNT(*) FROM nodes WHERE job = 'working'")).number() > 0;
}

bool RecoverInterruptedRestore(const QString &dataFolder)
{
    bool undone = false;
    if (const auto journal = readJournal(dataFolder)) {
        const auto &[phase, files] = *journal;
        if (phase == QLatin1String("done")) {
            finishSwap(dataFolder, files);
        } else {
            undoSwap(dataFolder, files);
            undone = true;
        }
    }
    // A kept file whose live file is missing goes back in any case.
    for (const HandleFile &f : sevenHandles()) {
        const QString live = inFolder(dataFolder, QLatin1String(f.file));
        const QString kept = live + kKeptSuffix;
        if (QFileInfo::exists(kept) && !QFileInfo::exists(live)) {
            renameOver(kept, live);
            undone = true;
        }
    }
    removeTemporaries(dataFolder);
    return undone;
}

} // namespace corvane::jobfiles
