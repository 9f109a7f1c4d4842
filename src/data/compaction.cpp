#include "compaction.h"

#include "appstate.h"
#include "checkedfiles.h"
#include "database.h"
#include "databasefiles.h"
#include "errors.h"
#include "filesafety.h"
#include "repair.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace corvane {

// ---------------------------------------------------------------- one file

void Database::compactInto(const QString &targetPath)
{
    if (QFileInfo::exists(targetPath))
        throw Error(ErrorNumber::DatabaseExists, QStringLiteral("Database '%1' already exists.").arg(targetPath),
                    QStringLiteral("Database"));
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

// Moves a file that stands in the way of a compaction into the Damaged folder
// instead of deleting it: it may be the only copy of data the file lacks.
void setAside(const AppState &state, const QString &side)
{
    const QString kept = DamagedKeepPath(state, side);
    QDir().mkpath(QFileInfo(kept).absolutePath());
    if (!QFile::rename(side, kept))
        throw Error(ErrorNumber::FileAccess,
                    QStringLiteral("Could not move '%1' out of the way to '%2'.").arg(side, kept));
    AppendErrorLog({QStringLiteral("Compaction: the earlier copy ") + QDir::toNativeSeparators(side)
                    + QStringLiteral(" was kept as ") + QDir::toNativeSeparators(kept)});
}

// Clears a side file from an earlier interrupted run: removed when the file
// itself is sound and not older, otherwise kept in the Damaged folder. A
// folder in the way stays and makes the compaction fail.
void clearSideFile(const AppState &state, const QString &path, const QString &side, const QString &password)
{
    if (!QFileInfo(side).isFile())
        return;
    if (SideFileRemovable(path, side, password))
        QFile::remove(side);
    else
        setAside(state, side);
}

// Puts replacement in the place of original by one rename over it. The
// original keeps a second name (aside) until the rename is done, so that at
// every instant the path names a whole file and the original exists.
void swapIn(const QString &original, const QString &replacement, const QString &aside)
{
    if (const auto failure = KeepAside(original, aside))
        throw Error(ErrorNumber::FileAccess,
                    QStringLiteral("Could not keep '%1' as '%2': %3.").arg(original, aside, *failure));
    QFile::setPermissions(replacement, QFile::permissions(original));
    if (!RenameOver(replacement, original)) {
        QFile::remove(aside); // a second name of the original, which is still in place
        throw Error(ErrorNumber::FileAccess,
                    QStringLiteral("Could not rename '%1' to '%2'.").arg(replacement, original));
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
    {"loaddata.mdb", &AppState::dbLoadData, false}, {"mj8tables.mdb", &AppState::dbMJ8Tables, true},
    {"names.mdb", &AppState::dbNames, false},       {"settings.mdb", &AppState::dbSettings, false},
    {"wbin.mdb", &AppState::dbWeather, false},      {"wbincust.mdb", &AppState::dbWeatherCust, false},
    {"flags.mdb", &AppState::dbFlags, false},       {"internaloads.mdb", &AppState::dbInternalLoads, false},
};
// Compaction order.
const char *const kCompactOrder[] = {"loaddata.mdb", "settings.mdb", "names.mdb", "mj8tables.mdb",
                                     "wbin.mdb",     "wbincust.mdb", "flags.mdb", "internaloads.mdb"};

// Compacts one file into "<name>-compacted.mdb", checks the copy and swaps
// it in. On failure the file stays as it was and no copy is left behind.
void compactOne(AppState &state, const QString &file, const QString &password)
{
    const QString path = state.dataPath(file);
    QString lower = file.toLower();
    const QString copy = state.dataPath(lower.replace(QStringLiteral(".mdb"), QStringLiteral("-compacted.mdb")));
    const QString aside = path + QStringLiteral("-precompact");
    clearSideFile(state, path, copy, password); // left over from an interrupted earlier run
    clearSideFile(state, path, aside, password);
    try {
        {
            Database source;
            source.open(path, password);
            // VACUUM INTO writes its target as the source connection's
            // synchronous setting says: without the engine's syncs here, as
            // the copy is synced once before it takes the file's name
            // (RenameOver).
            source.execute(QStringLiteral("PRAGMA main.synchronous = OFF"));
            source.compactInto(copy);
        }
        if (QFileInfo(copy).size() <= 0)
            throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("The compacted copy of '%1' is empty.").arg(path),
                        QStringLiteral("Database"));
        {
            // The open checks the copy in full (Error 3343 when it is not
            // sound) and remembers it as sound for the reopening below.
            Database check;
            check.open(copy, password);
        }
        swapIn(path, copy, aside);
    } catch (...) {
        if (QFileInfo::exists(path))
            QFile::remove(copy); // made from the file, which is still in place
        throw;
    }
}

} // namespace

bool DBCompact(AppState &state)
{
    const CheckedFilesScope checked;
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
