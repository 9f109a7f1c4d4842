#pragma once
// What the bench programs that time the whole program share: a fresh drive
// and settings folder with the data folder installed, the wait for an idle
// event loop, and the run of this program in a child process for one figure
// line.
//
// The programs run offscreen unless QT_QPA_PLATFORM names a platform; the
// offscreen platform paints every window into memory, so the figures
// include painting. To take the same figures under a real X display, run
// them under Xvfb:
//   xvfb-run -a -s "-screen 0 1366x768x24" env QT_QPA_PLATFORM=xcb
//       build/bench/bin/corvane-bench-editor
// (one command line; likewise corvane-bench-startup). Under X the wait for
// idle also waits for the display server to take the painted windows.

#include "data/schema/datafolder.h"
#include "data/schema/installer.h"
#include "ui/main/firstrunsetting.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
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

// Runs the event loop until it has nothing left to do: every posted event
// delivered (the widgets' repaints among them, so every window is painted),
// every window-system event and every timer that is due handled; under a
// display server, until the server has taken everything and sent nothing
// back. What a user waits for after an input.
inline void RunUntilIdle()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    const bool server = QGuiApplication::platformName() != QLatin1String("offscreen")
                        && QGuiApplication::platformName() != QLatin1String("minimal");
    for (int pass = 0; pass < 2; ++pass) {
        // A bound on the rounds, for a program that never goes idle.
        for (int round = 0; round < 100000; ++round) {
            QCoreApplication::sendPostedEvents();
            if (!dispatcher->processEvents(QEventLoop::AllEvents))
                break;
        }
        if (!server)
            return;
        QGuiApplication::sync();
    }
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
