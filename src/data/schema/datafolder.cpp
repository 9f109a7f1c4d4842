#include "data/schema/datafolder.h"

#include <QCoreApplication>
#include <QDir>

namespace corvane {

namespace {

const QString kFolderStem = QStringLiteral("Z_Databases_Pellix_DoNotDelete");

} // namespace

int programMajorVersion()
{
    return CORVANE_VERSION_MAJOR;
}

QString dataFolderFor(const QString &programFolder, const QString &drive, int majorVersion)
{
    const QString rest = kFolderStem + QDir::separator() + QStringLiteral("Corvane-%1").arg(majorVersion);
#ifdef Q_OS_WIN
    Q_UNUSED(drive);
    return QDir::toNativeSeparators(programFolder).left(2) + QDir::separator() + rest;
#else
    Q_UNUSED(programFolder);
    QString base = QDir::toNativeSeparators(drive);
    while (base.size() > 1 && base.endsWith(QDir::separator()))
        base.chop(1);
    if (base == QString(QDir::separator()))
        return base + rest;
    return base + QDir::separator() + rest;
#endif
}

namespace {

QString programFolder()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString driveFolder()
{
    QString drive = qEnvironmentVariable("CORVANE_DRIVE");
    if (drive.isEmpty())
        drive = QDir::homePath();
    return drive;
}

} // namespace

QString programDrive()
{
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(programFolder()).left(2);
#else
    QString base = QDir::toNativeSeparators(driveFolder());
    while (base.size() > 1 && base.endsWith(QDir::separator()))
        base.chop(1);
    return base;
#endif
}

QString defaultDataFolder()
{
    return dataFolderFor(programFolder(), driveFolder(), programMajorVersion());
}

} // namespace corvane
