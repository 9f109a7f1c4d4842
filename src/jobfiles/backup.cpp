#include "jobfiles/backup.h"

#include "data/checkedfiles.h"
#include "data/compaction.h"
#include "data/errors.h"
#include "data/helpers.h"
#include "data/prompt.h"
#include "jobfiles/cdburner.h"
#include "jobfiles/spanning.h"
#include "jobfiles/storedpassword.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvane::jobfiles {

namespace {

Recordset backupRows(Database &settings, const QString &form, const QString &option)
{
    return settings.openTable(QStringLiteral("settings"), QStringLiteral("\"form\" = ? AND \"option\" = ?"),
                              {form, option});
}

void writeRow(Database &settings, const QString &form, const QString &option, const QString &value)
{
    Recordset rows = backupRows(settings, form, option);
    if (rows.empty()) {
        rows.addNew();
        rows.setField(QStringLiteral("form"), form);
        rows.setField(QStringLiteral("option"), option);
    } else {
        rows.edit();
    }
    rows.setField(QStringLiteral("value1"), value);
    rows.update();
}

std::optional<QString> readRow(Database &settings, const QString &form, const QString &option)
{
    Recordset rows = backupRows(settings, form, option);
    if (rows.empty())
        return std::nullopt;
    return rows.field(QStringLiteral("value1")).text();
}

void say(const QString &text, PromptIcon icon)
{
    prompt().message(text, icon);
}

} // namespace

BackupDefaults ReadBackupDefaults(Database &settings)
{
    BackupDefaults d;
    if (const auto stored = readRow(settings, kBackupForm, QStringLiteral("password")); stored && !stored->isEmpty()) {
        d.password = StoredPassword(*stored);
        d.passwordInClear = d.password && !stored->startsWith(kStoredPasswordMarker);
        if (d.password && d.password->isEmpty())
            d.password.reset();
    }
    d.span = readRow(settings, kBackupForm, QStringLiteral("span"));
    d.verify = readRow(settings, kBackupForm, QStringLiteral("verify"));
    d.saveTo = readRow(settings, kBackupForm, QStringLiteral("saveto"));
    return d;
}

void SaveBackupDefaults(Database &settings, const std::optional<QString> &password, bool span, bool verify, bool toCd)
{
    // The protected form is made before anything is written.
    const std::optional<QString> sealed = password ? std::optional<QString>(ProtectPassword(*password)) : std::nullopt;
    Transaction transaction(settings);
    if (sealed)
        writeRow(settings, kBackupForm, QStringLiteral("password"), *sealed);
    else
        settings.execute(QStringLiteral("DELETE FROM settings WHERE \"form\" = ? AND \"option\" = ?"),
                         {kBackupForm, QStringLiteral("password")});
    writeRow(settings, kBackupForm, QStringLiteral("span"), span ? QStringLiteral("1") : QStringLiteral("0"));
    writeRow(settings, kBackupForm, QStringLiteral("verify"), verify ? QStringLiteral("1") : QStringLiteral("0"));
    writeRow(settings, kBackupForm, QStringLiteral("saveto"),
             toCd ? QStringLiteral("xpcdburn") : QStringLiteral("saveas"));
    transaction.commit();
}

std::optional<QString> LastLocation(Database &settings, const QString &form)
{
    return readRow(settings, form, QStringLiteral("lastloc"));
}

void StoreLastLocation(Database &settings, const QString &form, const QString &folder)
{
    writeRow(settings, form, QStringLiteral("lastloc"), folder);
}

QString BackupArchiveName(const QString &companyName, const QDateTime &when)
{
    QString name = companyName;
    SanitizeFilename(name);
    name.remove(QLatin1Char(' '));
    return name + QLatin1Char('-') + when.toString(QStringLiteral("MMddyyyy")) + QLatin1Char('-')
           + when.toString(QStringLiteral("HHmmss"));
}

QStringList FilesOfGroups(const GroupChoice &groups)
{
    QStringList files;
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i])
            files << backupGroups()[i].files;
    return files;
}

namespace {

// A finished backup's message with whether the archive is protected: the
// password box may have been answered by a key meant for the password.
QString completedMessage(const QString &done, const BackupRequest &request)
{
    return done
           + (request.password
                  ? QStringLiteral(" The backup is password protected: its password is needed to restore it.")
                  : QStringLiteral(" The backup is not password protected."));
}

// Steps after the handles are closed, up to (not including) the reopening.
int writeAndCheck(AppState &state, const BackupRequest &request, BackupEvents &events)
{
    const bool cd = request.cd != nullptr;
    const QString archivePath = cd ? QDir(request.cd->BurnStagingAreaFolder()).filePath(request.cdTitle)
                                   : request.archivePath;
    QString detail;
    PlacedArchive placed;
    const QStringList files = FilesOfGroups(request.groups);
    const int code = cd ? WriteArchive(archivePath, state.gDataFolder, files, request.password, events, &detail)
                        : WriteBackupArchive(archivePath, state.gDataFolder, files, request.password, request.span,
                                             events, &detail, &placed);
    if (code == kAborted || code == kCancelled || code == 527)
        return code;
    if (code != kZipOk) {
        say(QStringLiteral("Backup creation error.\nError number: %1\nError description: %2").arg(code).arg(detail),
            PromptIcon::None);
        return code;
    }
    if (cd) {
        try {
            request.cd->Burn();
        } catch (...) {
            // The staged archive would go onto the next disc with the next one.
            QFile::remove(archivePath);
            throw;
        }
        if (prompt().question(QStringLiteral("Did the Windows XP CD Burning Wizard burn and eject the CD?"),
                              PromptButtons::YesNo, PromptIcon::Question)
            != PromptAnswer::Yes) {
            say(QStringLiteral("Warning: files not burned to CD successfully!"), PromptIcon::Exclamation);
            QFile::remove(archivePath);
            return kAborted;
        }
        QFile::remove(archivePath);
    }
    if (!request.verify) {
        say(completedMessage(QStringLiteral("Backup completed successfully!"), request), PromptIcon::None);
        return kZipOk;
    }
    QString tested = cd ? archivePath : placed.lastPath;
    if (cd) {
        say(QStringLiteral("Please reinsert the CD for verification, then click OK."), PromptIcon::Exclamation);
        tested = archivePath + QStringLiteral(".fromcd");
        if (!request.cd->ReadBack(request.cdTitle, tested))
            QFile::remove(tested);
    }
    if (!QFileInfo(tested).isFile()) {
        say(QStringLiteral("Error: backup file not present!"), PromptIcon::Exclamation);
        return kAborted;
    }
    if (events.phase)
        events.phase(QStringLiteral("Verifying file:"));
    const int test = cd ? TestArchive(tested, request.password)
                        : TestPlacedArchive(placed, request.password, state.gDataFolder);
    if (cd)
        QFile::remove(tested);
    if (test == kZipOk)
        say(completedMessage(QStringLiteral("Backup completed and verified successfully!"), request), PromptIcon::None);
    else
        say(QStringLiteral("Error: file could not be successfully verified!"), PromptIcon::Exclamation);
    return test == kZipOk ? kZipOk : test;
}

} // namespace

int RunBackup(AppState &state, const BackupRequest &request, BackupEvents events)
{
    // The compaction checks every file it reopens; reading them into the
    // archive changes none, so the reopening after it does not check them
    // again.
    const CheckedFilesScope checked;
    if (events.phase)
        events.phase(QStringLiteral("Compacting databases..."));
    if (!DBCompact(state)) {
        say(QStringLiteral("Error compacting databases! Call technical support."), PromptIcon::None);
        // Whatever the compaction left closed is opened again.
        reopenSevenHandles(state, events.processEvents);
        return kAborted;
    }
    if (events.phase)
        events.phase(QStringLiteral("Backing up file:"));
    closeSevenHandles(state);
    int code = kAborted;
    try {
        code = writeAndCheck(state, request, events);
    } catch (...) {
        reopenSevenHandles(state, events.processEvents);
        throw;
    }
    reopenSevenHandles(state, events.processEvents);
    return code;
}

} // namespace corvane::jobfiles
