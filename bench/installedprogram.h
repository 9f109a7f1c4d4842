#pragma once
// What the bench programs that time the whole program share: a fresh drive
// and settings folder with the data folder installed, and the run of this
// program in a child process for one figure line.

#include "data/schema/datafolder.h"
#include "data/schema/installer.h"
#include "ui/main/firstrunsetting.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace corvane::bench {

// A fresh drive and settings folder under root with the data folder
// installed and the database dialog turned off; returns the data folder.
inline QString InstallFolders(const QTemporaryDir &root)
{
    const QString drive = QDir(root.path()).filePath(QStringLiteral("drive"));
    const QString config = QDir(root.path()).filePath(QStringLiteral("config"));
    QDir().mkpath(drive);
    QDir().mkpath(config);
    qputenv("CORVANE_DRIVE", drive.toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    const QString dataFolder = dataFolderFor(QString(), drive, programMajorVersion());
    installDataFolder({QStringLiteral(CORVANE_DBFILES_DIR), dataFolder, false});
    storeNoShowDatabaseDialog();
    return dataFolder;
}

// Runs this program with arguments in a child process, its errors passed
// through; the words of its output, or nothing when it failed.
inline std::optional<QStringList> RunChild(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    return QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
}

} // namespace corvane::bench
