#include "compaction.h"

#include "appstate.h"
#include "database.h"
#include "databasefiles.h"
#include "errors.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace corvane {

// ---------------------------------------------------------------- one file

void Database::compactInto(const QString &targetPath)
{
    if (QFileInfo::exists(targetPath))
        throw Error(3204, QStringLiteral("Database '%1' already exists.").arg(targetPath), QStringLiteral("Database"));
    execute(QStringLiteral("VACUUM main INTO ?"), {targetPath});
}

void Database::compactFile(const QString &sourcePath, const QString &targetPath, const QString &password)
{
    Database source;
    source.open(sourcePath, password);
    source.compactInto(targetPath);
}

// ---------------------------------------------------------------- DBCompact

namespace {

const QString kModule = QStringLiteral("modMain");

// Puts replacement in the place of original by rename, keeping the original
// under aside until the replacement is in place; on failure the original is
// put back and an Error is thrown.
void swapIn(const QString &original, const QString &replacement, const QString &aside)
{
    QFile::remove(aside);
    if (!QFile::rename(original, aside))
        throw Error(75, QStringLiteral("Could not rename '%1' to '%2'.").arg(original, aside));
    if (!QFile::rename(replacement, original)) {
        QFile::rename(aside, original);
        throw Error(75, QStringLiteral("Could not rename '%1' to '%2'.").arg(replacement, original));
    }
    QFile::remove(aside);
}

struct CompactedFile {
    const char *file;
    Database AppState::*handle;
    bool shared; // opened with the shared password
};

// Close order, which is also the reopen order.
const CompactedFile kHandles[] = {
    {"loaddata.mdb", &AppState::dbLoadData, false},   {"mj8tables.mdb", &AppState::dbMJ8Tables, true},
    {"names.mdb", &AppState::dbNames, false},         {"settings.mdb", &AppState::dbSettings, false},
    {"wbin.mdb", &AppState::dbWeather, false},        {"wbincust.mdb", &AppState::dbWeatherCust, false},
    {"flags.mdb", &AppState::dbFlags, false},         {"internaloads.mdb", &AppState::dbInternalLoads, false},
};
// Compaction order.
const char *const kCompactOrder[] = {"loaddata.mdb", "settings.mdb",  "names.mdb", "mj8tables.mdb",
                                     "wbin.mdb",     "wbincust.mdb",  "flags.mdb", "internaloads.mdb"};

// Compacts one file into "<name>-compacted.mdb", checks the copy and swaps
// it in. On failure the file stays as it was and no copy is left behind.
void compactOne(AppState &state, const QString &file, const QString &password)
{
    const QString path = state.dataPath(file);
    QString lower = file.toLower();
    const QString copy = state.dataPath(lower.replace(QStringLiteral(".mdb"), QStringLiteral("-compacted.mdb")));
    QFile::remove(copy); // left over from an interrupted earlier run
    try {
        Database::compactFile(path, copy, password);
        if (QFileInfo(copy).size() <= 0)
            throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("The compacted copy of '%1' is empty.").arg(path),
                        QStringLiteral("Database"));
        {
            Database check;
            check.open(copy, password);
            if (!check.integrityOk())
                throw Error(ErrorNumber::DatabaseDamaged,
                            QStringLiteral("The compacted copy of '%1' fails its integrity check.").arg(path),
                            QStringLiteral("Database"));
        }
        swapIn(path, copy, path + QStringLiteral("-precompact"));
    } catch (...) {
        QFile::remove(copy);
        throw;
    }
}

} // namespace

bool DBCompact(AppState &state)
{
    for (const auto &h : kHandles)
        (state.*h.handle).close();

    bool ok = true;
    std::optional<Error> debugFailure;
    for (const char *file : kCompactOrder) {
        const QString name = QString::fromLatin1(file);
        bool shared = false;
        for (const auto &h : kHandles)
            if (name.compare(QLatin1String(h.file), Qt::CaseInsensitive) == 0)
                shared = h.shared;
        try {
            compactOne(state, name, shared ? state.gDbPassword : QString());
        } catch (...) {
            ok = false;
            // In debug mode the failure travels on, but only after the handles are open again.
            if (state.gDebugMode)
                debugFailure = currentError();
            else
                ReportError(currentError(), kModule, QStringLiteral("DBCompact()"));
            break;
        }
    }

    // Every handle closed above is opened again, also after a failure.
    for (const auto &h : kHandles) {
        Database &db = state.*h.handle;
        OpenDB(state, db, state.dataPath(QString::fromLatin1(h.file)), h.shared ? state.gDbPassword : QString());
        if (!db.isOpen())
            ok = false;
    }
    if (debugFailure)
        throw *debugFailure;
    return ok;
}

bool DBCompact()
{
    return DBCompact(appState());
}

} // namespace corvane
