#include "appfixture.h"

#include "app/initapp.h"
#include "data/schema/datafolder.h"
#include "data/schema/installer.h"
#include "support/testpaths.h"

#include <QApplication>
#include <QDir>
#include <QSettings>

namespace corvane::testing {

QApplication &testApplication()
{
    static int argc = 1;
    static char name[] = "app_test";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        auto *a = new QApplication(argc, argv);
        return a;
    }();
    return *app;
}

InstalledDataFolder::InstalledDataFolder()
{
    testApplication();
    m_savedDrive = qgetenv("CORVANE_DRIVE");
    QDir().mkpath(drive());
    qputenv("CORVANE_DRIVE", drive().toUtf8());
    QDir().mkpath(configFolder());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configFolder());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configFolder());
    installDataFolder({buildDbFilesDir(buildDir()), dataFolder(), false});
    state().gDataFolder = dataFolder();
}

InstalledDataFolder::~InstalledDataFolder()
{
    instanceLock().release();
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

} // namespace corvane::testing
