/*
 * Builds the paths of data files, maps file names to database handles, and decides which state
 * object callers see. appState() returns the object gCurrent points to, or one program-wide
 * instance while it is null. A ScopedAppState points gCurrent at its own object and later puts the
 * old pointer back, so nested scopes must end in reverse order.
 */
#include "appstate.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace corvane {

namespace {
AppState *gCurrent = nullptr;
}

AppState::AppState()
{
    exitHook = [] { std::exit(1); };
    // exitHook is looked up when the shutdown runs, so replacing it later also changes this
    // default.
    shutdownHook = [this] {
        if (exitHook)
            exitHook();
    };
}

QString AppState::dataPath(const QString &name) const
{
    QString tail = name;
    while (tail.startsWith(QLatin1Char('\\')) || tail.startsWith(QLatin1Char('/')))
        tail.remove(0, 1);
    QString folder = gDataFolder;
    // The size check keeps a root folder "/" from being stripped to nothing.
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    // File names match without regard to case, as on the program's home
    // system: an existing file spelled differently is found under its own name.
    const QString exact = folder + QLatin1Char('/') + tail;
    // Only a plain name missing under its exact spelling is searched for; a name with a subfolder
    // is joined as given.
    if (!tail.isEmpty() && !tail.contains(QLatin1Char('/')) && !tail.contains(QLatin1Char('\\'))
        && !QFileInfo::exists(exact)) {
        const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &entry : entries)
            if (entry.compare(tail, Qt::CaseInsensitive) == 0)
                return QDir::toNativeSeparators(folder + QLatin1Char('/') + entry);
    }
    return QDir::toNativeSeparators(exact);
}

Database *AppState::handleFor(const QString &fileName)
{
    struct Entry {
        const char *file;
        Database AppState::*handle;
    };
    // Member pointers let one static table serve every AppState object. dbTransfer has no entry,
    // so its file gives nullptr, as does a name with a folder in front.
    static const Entry entries[] = {
        {"loaddata.mdb", &AppState::dbLoadData}, {"mj8tables.mdb", &AppState::dbMJ8Tables},
        {"names.mdb", &AppState::dbNames},       {"settings.mdb", &AppState::dbSettings},
        {"wbin.mdb", &AppState::dbWeather},      {"wbincust.mdb", &AppState::dbWeatherCust},
        {"flags.mdb", &AppState::dbFlags},       {"internaloads.mdb", &AppState::dbInternalLoads},
        {"duct.mdb", &AppState::dbDuct},         {"data1.mdb", &AppState::dbData1},
        {"radiator.mdb", &AppState::dbRadiator},
    };
    for (const Entry &e : entries)
        if (fileName.compare(QLatin1String(e.file), Qt::CaseInsensitive) == 0)
            return &(this->*e.handle);
    return nullptr;
}

AppState &appState()
{
    static AppState program;
    return gCurrent ? *gCurrent : program;
}

ScopedAppState::ScopedAppState()
    : m_previous(gCurrent)
{
    gCurrent = &m_state;
}

ScopedAppState::~ScopedAppState()
{
    gCurrent = m_previous;
}

} // namespace corvane
