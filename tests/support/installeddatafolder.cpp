/*
 * Installs the build's database files into a data folder below a temporary drive and makes the
 * process and the state use it. The constructor sets CORVANE_DRIVE and the settings paths before
 * it installs, and open() then runs the program's own opening over the result.
 */
#include "installeddatafolder.h"

#include "data/schema/datafolder.h"
#include "data/schema/installer.h"
#include "data/schema/opendatafolder.h"
#include "support/testpaths.h"

#include <QDir>
#include <QSettings>

namespace corvane::testing {

InstalledDataFolder::InstalledDataFolder()
{
    m_savedDrive = qgetenv("CORVANE_DRIVE");
    QDir().mkpath(drive());
    qputenv("CORVANE_DRIVE", drive().toUtf8());
    QDir().mkpath(configFolder());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configFolder());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configFolder());
    installDataFolder({buildDbFilesDir(buildDir()), dataFolder(), false});
    // TempDataFolder has already set gDataFolder to its own empty folder, so it is moved here to
    // the installed one.
    state().gDataFolder = dataFolder();
}

InstalledDataFolder::~InstalledDataFolder()
{
    // qgetenv gives an empty array for a missing variable, so an empty saved value means removing
    // it.
    if (m_savedDrive.isEmpty())
        qunsetenv("CORVANE_DRIVE");
    else
        qputenv("CORVANE_DRIVE", m_savedDrive);
}

QString InstalledDataFolder::drive() const
{
    return QDir(m_root.path()).filePath(QStringLiteral("Pat's drive"));
}

QString InstalledDataFolder::dataFolder() const
{
    return dataFolderFor(QString(), drive(), programMajorVersion());
}

QString InstalledDataFolder::configFolder() const
{
    return QDir(m_root.path()).filePath(QStringLiteral("config"));
}

QString InstalledDataFolder::path(const QString &name) const
{
    return QDir(dataFolder()).filePath(name);
}

bool InstalledDataFolder::open()
{
    return OpenDataFolder(state(), dataFolder());
}

} // namespace corvane::testing
