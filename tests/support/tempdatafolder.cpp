/*
 * Gives a test its own state and empty folder, with the exit and shutdown hooks replaced by
 * counters. The hooks capture this object, so they hold only while it lives. Both create methods
 * place their files through path().
 */
#include "tempdatafolder.h"

#include <QDir>

namespace corvane::testing {

TempDataFolder::TempDataFolder()
{
    state().gDataFolder = m_dir.path();
    state().exitHook = [this] { ++m_exitCalls; };
    state().shutdownHook = [this] { ++m_shutdownCalls; };
}

TempDataFolder::~TempDataFolder() = default;

QString TempDataFolder::path(const QString &name) const
{
    return QDir(m_dir.path()).filePath(name);
}

Database TempDataFolder::createDatabase(const QString &name, const QString &password)
{
    return Database::create(path(name), password);
}

void TempDataFolder::createAllDatabases(const QString &password)
{
    state().gDbPassword = password;
    static const char *const files[] = {"loaddata.mdb", "mj8tables.mdb", "names.mdb",   "settings.mdb",
                                        "wbin.mdb",     "wbincust.mdb",  "flags.mdb",   "internaloads.mdb",
                                        "duct.mdb",     "data1.mdb",     "radiator.mdb"};
    for (const char *file : files) {
        const QString name = QString::fromLatin1(file);
        // Just these two files get the password; the others are created with none, and the
        // Database returned for each file is dropped at once.
        const bool shared = name == QLatin1String("mj8tables.mdb") || name == QLatin1String("data1.mdb");
        createDatabase(name, shared ? password : QString());
    }
}

} // namespace corvane::testing
