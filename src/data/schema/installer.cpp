#include "data/schema/installer.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/filesafety.h"
#include "data/referencedigest.h"
#include "data/repair.h"
#include "data/schema/datafiles.h"
#include "data/schema/installationsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvane {

namespace {

const QString kSource = QStringLiteral("corvane-install");

void copyFile(const QString &from, const QString &to)
{
    const QString partial = to + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(from, partial))
        throw Error(ErrorNumber::FileAccess, QStringLiteral("Cannot copy %1 to %2").arg(from, to), kSource);
    // The job and settings files hold customers' names and addresses.
    MakeOwnerOnly(partial);
    if (!QFile::rename(partial, to)) {
        QFile::remove(partial);
        throw Error(ErrorNumber::FileAccess, QStringLiteral("Cannot write %1").arg(to), kSource);
    }
}

// Opens a protected file with the password it was built with and gives it the
// installation's password.
void protect(const QString &path, const QString &shippedPassword, const QString &password)
{
    Database db;
    db.open(path, shippedPassword);
    if (!db.isProtected() || shippedPassword != password)
        db.setPassword(password);
    db.close();
}

// True when the folder holds every database file and the settings file.
bool folderComplete(const QDir &folder)
{
    if (!folder.exists() || !QFileInfo::exists(folder.filePath(kInstallationSettingsFile)))
        return false;
    for (const DataFile &file : dataFiles()) {
        if (!QFileInfo::exists(folder.filePath(file.name())))
            return false;
    }
    for (const QString &help : helpFiles()) {
        if (!QFileInfo::exists(folder.filePath(help)))
            return false;
    }
    return true;
}

bool hasJobFileCopies(const QDir &folder)
{
    // The user saw the copies offered at a start and declined them all.
    const QString declined = folder.filePath(QStringLiteral(".loaddata.mdb.declined"));
    if (QFileInfo::exists(declined)) {
        QFile::remove(declined);
        return false;
    }
    if (QFileInfo(folder.filePath(QStringLiteral("Backup/loaddata.mdb"))).isFile())
        return true;
    return !QDir(folder.filePath(QStringLiteral("Damaged")))
                .entryList({QStringLiteral("loaddata-*.mdb")}, QDir::Files)
                .isEmpty();
}

} // namespace

const QStringList &helpFiles()
{
    static const QStringList files{
        QStringLiteral("rtf/zoneinfo1.rtf"), QStringLiteral("rtf/roominfo1.rtf"), QStringLiteral("mans.rtf"),
        QStringLiteral("equipselect.rtf"), QStringLiteral("walls.rtf"), QStringLiteral("mj8.bmp"),
        // The radiator calculator's pictures of the five emitter kinds.
        QStringLiteral("col.bmp"), QStringLiteral("tuberadiator.bmp"), QStringLiteral("wallradiator.bmp"),
        QStringLiteral("castbase.bmp"), QStringLiteral("finbase.bmp"),
        // The user manual the Help menu opens.
        QStringLiteral("Corvane_Manual.pdf")};
    return files;
}

bool restoreInstalledCopy(const QString &sourceDir, const QString &fileName, const QString &target,
                          const QString &password)
{
    const DataFile *file = findDataFile(fileName);
    const QDir source(sourceDir);
    if (!file || !QFileInfo(source.filePath(file->name())).isFile())
        return false;
    try {
        copyFile(source.filePath(file->name()), target);
        if (file->sharedPassword) {
            const std::optional<QString> shipped = readSharedPassword(source.filePath(kInstallationSettingsFile));
            if (!shipped)
                throw Error(ErrorNumber::FileNotFound, QStringLiteral("no shipped password"), kSource);
            protect(target, *shipped, password);
        }
        SyncFile(target);
        return true;
    } catch (const Error &) {
        QFile::remove(target);
        return false;
    }
}

QString installedFilesDir()
{
    const QString program = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return buildDbFilesDir(QDir(program).filePath(QStringLiteral("..")));
}

QString buildDbFilesDir(const QString &buildDir)
{
    return QDir(buildDir).filePath(QStringLiteral("dbfiles"));
}

InstallReport installDataFolder(const InstallOptions &options)
{
    InstallReport report;
    const QDir source(options.sourceDir);
    const QDir folder(options.folder);
    if (options.ifMissing && folderComplete(folder)) {
        report.skipped = true;
        return report;
    }

    const QString shippedSettings = source.filePath(kInstallationSettingsFile);
    const std::optional<QString> shippedPassword = readSharedPassword(shippedSettings);
    if (!shippedPassword)
        throw Error(ErrorNumber::FileNotFound,
                    QStringLiteral("%1 holds no shared database password").arg(shippedSettings), kSource);
    for (const DataFile &file : dataFiles()) {
        if (!QFileInfo::exists(source.filePath(file.name())))
            throw Error(ErrorNumber::FileNotFound,
                        QStringLiteral("%1 is missing; build the program first").arg(source.filePath(file.name())),
                        kSource);
    }
    for (const QString &help : helpFiles()) {
        if (!QFileInfo::exists(source.filePath(help)))
            throw Error(ErrorNumber::FileNotFound,
                        QStringLiteral("%1 is missing; build the program first").arg(source.filePath(help)), kSource);
    }
    if (!MakeOwnerOnlyFolder(options.folder))
        throw Error(ErrorNumber::PathNotFound, QStringLiteral("Cannot create the folder %1").arg(options.folder),
                    kSource);

    // The folder's own settings file, when it has one, decides the password;
    // files copied now are given the same one.
    const QString settingsPath = folder.filePath(kInstallationSettingsFile);
    const std::optional<QString> existingPassword = readSharedPassword(settingsPath);
    const QString password = existingPassword.value_or(*shippedPassword);

    for (const DataFile &file : dataFiles()) {
        const QString target = folder.filePath(file.name());
        // A copy left beside a missing file by an interrupted compaction,
        // repair or restore (the file the restore kept aside) holds the
        // user's data: it is put back, not replaced.
        if (!QFileInfo::exists(target))
            PutBackSideFile(target, file.sharedPassword ? password : QString(),
                            {target + QStringLiteral(".before-restore")});
        if (QFileInfo::exists(target)) {
            report.kept << file.name();
            continue;
        }
        // A missing job file with copies in the Backup or Damaged folder is
        // left missing: the program's start offers those copies, which an
        // empty job file would hide.
        if (file.name() == QLatin1String("loaddata.mdb") && hasJobFileCopies(folder)) {
            report.waiting << file.name();
            continue;
        }
        copyFile(source.filePath(file.name()), target);
        if (file.sharedPassword)
            protect(target, *shippedPassword, password);
        report.copied << file.name();
    }
    // The contents each reference file was installed with; a kept one that
    // has no record yet is recorded as it is.
    QStringList reference;
    for (const DataFile &file : dataFiles())
        if (IsReferenceFile(file.name())
            && (report.copied.contains(file.name()) || !RecordedReferenceDigest(options.folder, file.name())))
            reference << file.name();
    RecordReferenceDigests(options.folder, reference, password);
    for (const QString &help : helpFiles()) {
        const QString target = folder.filePath(help);
        if (QFileInfo::exists(target)) {
            report.kept << help;
            continue;
        }
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            throw Error(ErrorNumber::PathNotFound,
                        QStringLiteral("Cannot create the folder %1").arg(QFileInfo(target).absolutePath()), kSource);
        copyFile(source.filePath(help), target);
        report.copied << help;
    }
    if (existingPassword) {
        report.kept << kInstallationSettingsFile;
    } else {
        writeInstallationSettings(settingsPath, password);
        report.copied << kInstallationSettingsFile;
    }
    return report;
}

} // namespace corvane
