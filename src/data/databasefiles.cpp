#include "databasefiles.h"

#include "appstate.h"
#include "checkedfiles.h"
#include "errors.h"
#include "filesafety.h"
#include "prompt.h"
#include "referencedigest.h"
#include "repair.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace corvane {

namespace {

const QString kModule = QStringLiteral("modMain");

// How a user mends a data folder that lost a file: the installer fills in the
// files a folder lacks and never replaces one it holds.
const QString kRestoreHint =
    QStringLiteral("\n\nRun corvane-install to restore the missing file; it keeps every file the data folder holds.");

QString describeCopy(const QString &path, const QString &copy)
{
    QString text = QDir::toNativeSeparators(copy) + QStringLiteral(" (saved ")
                   + QFileInfo(copy).lastModified().toString(QStringLiteral("M/d/yyyy h:mm AP")) + QLatin1Char(')');
    if (QFileInfo(path).fileName().compare(QLatin1String("loaddata.mdb"), Qt::CaseInsensitive) == 0) {
        if (const auto jobs = SavedJobs(copy))
            text += QStringLiteral(", holding %1 saved job(s)").arg(jobs->size());
        else
            text += QStringLiteral(", which is damaged and will be repaired when it is opened");
    }
    return text;
}

// The copies of a missing user file that can stand in for it, newest first:
// the Backup folder's copy and the originals kept in the Damaged folder.
QStringList copiesOf(const AppState &state, const QString &path)
{
    const QFileInfo info(path);
    QFileInfoList found;
    const QFileInfo backup(QDir(state.dataPath(QStringLiteral("Backup"))).filePath(info.fileName()));
    if (backup.isFile() && backup.size() > 0)
        found << backup;
    const QDir damaged(state.dataPath(QStringLiteral("Damaged")));
    for (const QFileInfo &kept :
         damaged.entryInfoList({info.completeBaseName() + QStringLiteral("-*.mdb")}, QDir::Files))
        if (kept.size() > 0)
            found << kept;
    std::sort(found.begin(), found.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.lastModified() > b.lastModified(); });
    QStringList copies;
    for (const QFileInfo &f : found)
        copies << f.absoluteFilePath();
    return copies;
}

// A missing file is put back before the user is pointed at the installer:
// a side file left by an interrupted compaction or repair silently, a
// reference file from the installation's copy, a user file from the Backup
// or Damaged folder when the user agrees. True when the file is there again.
bool recoverMissingFile(AppState &state, const QString &path, const QString &password)
{
    if (PutBackSideFile(path, password))
        return true;
    const QString fileName = QFileInfo(path).fileName();
    if (IsReferenceFile(fileName) && state.restoreInstalledFile) {
        const QString fresh = path + QStringLiteral("-installed");
        QFile::remove(fresh);
        if (state.restoreInstalledFile(fileName, fresh) && RenameOver(fresh, path)) {
            AppendErrorLog({QStringLiteral("The missing reference file ") + QDir::toNativeSeparators(path)
                            + QStringLiteral(" was restored from the installation's copy")});
            return true;
        }
        QFile::remove(fresh);
        return false;
    }
    const QStringList copies = copiesOf(state, path);
    for (const QString &copy : copies) {
        const QString text =
            QStringLiteral("The database ") + path + QStringLiteral(" is missing. A copy of it was found: ")
            + describeCopy(path, copy)
            + QStringLiteral(".\n\nPut this copy back in its place? The copy itself is kept where it is.");
        if (prompt().question(text, PromptButtons::YesNo, PromptIcon::Exclamation) != PromptAnswer::Yes)
            continue;
        if (const auto failure = CopyFileSafely(copy, path)) {
            prompt().message(QStringLiteral("The copy could not be put back: ") + *failure + QLatin1Char('.'),
                             PromptIcon::Critical);
            return false;
        }
        AppendErrorLog({QStringLiteral("The missing file ") + QDir::toNativeSeparators(path)
                        + QStringLiteral(" was put back from ") + QDir::toNativeSeparators(copy)});
        return true;
    }
    // Every copy declined: the user wants a fresh file, which the installer
    // may now put in place of the missing one.
    if (!copies.isEmpty()) {
        QFile declined(QFileInfo(path).absoluteDir().filePath(QLatin1Char('.') + fileName
                                                              + QStringLiteral(".declined")));
        if (declined.open(QIODevice::WriteOnly))
            declined.write("copies offered and declined\n");
    }
    return false;
}

// A reference file whose contents differ from the digest recorded for it
// (a changed factor, a table cut short: damage no integrity check sees) is
// closed and the installation's copy put in its place, then opened.
void checkReferenceContents(AppState &state, Database &db, const QString &path, const QString &password)
{
    const QString fileName = QFileInfo(path).fileName();
    const QString folder = QFileInfo(path).absolutePath();
    if (!IsReferenceFile(fileName) || CheckedSoundInScope(path, FileCheck::ReferenceContents))
        return;
    const std::optional<QByteArray> recorded = RecordedReferenceDigest(folder, fileName);
    if (!recorded)
        return;
    if (ReferenceContentDigest(db) == *recorded) {
        RememberCheckedSound(path, FileCheck::ReferenceContents);
        return;
    }
    if (!state.restoreInstalledFile)
        return;
    const QString fresh = path + QStringLiteral("-installed");
    QFile::remove(fresh);
    db.close();
    if (!state.restoreInstalledFile(fileName, fresh) || !RenameOver(fresh, path)) {
        QFile::remove(fresh);
        db.open(path, password);
        AppendErrorLog({QStringLiteral("The reference file ") + QDir::toNativeSeparators(path)
                        + QStringLiteral(" holds other contents than were installed, and the installation's copy "
                                         "could not be put back")});
        return;
    }
    db.open(path, password);
    RecordReferenceDigest(folder, fileName, ReferenceContentDigest(db));
    AppendErrorLog(
        {QStringLiteral("The reference file ") + QDir::toNativeSeparators(path)
         + QStringLiteral(" held other contents than were installed; the installation's copy was put back")});
    prompt().message(QStringLiteral("The reference database ") + path
                         + QStringLiteral(" had been changed and has been restored from the installation's copy. "
                                          "Nothing you entered is kept in it."),
                     PromptIcon::Exclamation);
}

} // namespace

bool OpenDB(AppState &state, Database &db, const QString &path, const QString &password)
{
    if (!QFileInfo(path).isFile() && !recoverMissingFile(state, path, password)) {
        prompt().message(QStringLiteral("Error: file ") + path + QStringLiteral(" not found!") + kRestoreHint,
                         PromptIcon::Exclamation);
        if (state.exitHook)
            state.exitHook();
        return false;
    }
    const QString procName = QStringLiteral("OpenDB(") + db.path() + QStringLiteral(", ") + path + QLatin1Char(')');
    try {
        db.open(path, password);
        ConfirmRepaired(state, path);
        if (!SideFilesOf(path).isEmpty())
            RemoveStaleSideFiles(path, password);
        checkReferenceContents(state, db, path, password);
        return true;
    } catch (const Error &e) {
        if (e.number() == ErrorNumber::WrongPassword) {
            prompt().message(QStringLiteral("Error: unknown database password."), PromptIcon::Critical);
            if (state.shutdownHook)
                state.shutdownHook();
            return false;
        }
        if (e.number() != ErrorNumber::DatabaseDamaged) {
            ReportError(e, kModule, procName);
            return false;
        }
    }
    try {
        RepairAndReopen(state, db, path, password);
    } catch (const Error &e) {
        ReportError(e, kModule, procName);
    }
    return false;
}

bool OpenDB(Database &db, const QString &path, const QString &password)
{
    return OpenDB(appState(), db, path, password);
}

} // namespace corvane
