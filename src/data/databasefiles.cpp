#include "databasefiles.h"

#include "appstate.h"
#include "errors.h"
#include "prompt.h"
#include "repair.h"

#include <QFileInfo>

namespace corvane {

namespace {

const QString kModule = QStringLiteral("modMain");

// How a user mends a data folder that lost a file: the installer fills in the
// files a folder lacks and never replaces one it holds.
const QString kRestoreHint = QStringLiteral(
    "\n\nRun corvane-install to restore the missing file; it keeps every file the data folder holds.");

} // namespace

bool OpenDB(AppState &state, Database &db, const QString &path, const QString &password)
{
    if (!QFileInfo(path).isFile()) {
        prompt().message(QStringLiteral("Error: file ") + path + QStringLiteral(" not found!") + kRestoreHint,
                         PromptIcon::Exclamation);
        if (state.exitHook)
            state.exitHook();
        return false;
    }
    const QString procName = QStringLiteral("OpenDB(") + db.path() + QStringLiteral(", ") + path + QLatin1Char(')');
    try {
        db.open(path, password);
        return true;
    } catch (const Error &e) {
        if (e.number() == ErrorNumber::WrongPassword) {
            prompt().message(QStringLiteral("Error: unknown database password."), PromptIcon::Critical);
            if (state.shutdownHook)
                state.shutdownHook();
            return false;
        }
        if (e.number() != ErrorNumber::DatabaseDamaged) {
            ReportError(e, kModule, procName);
            return false;
        }
    }
    try {
        RepairAndReopen(state, db, path, password);
    } catch (const Error &e) {
        ReportError(e, kModule, procName);
    }
    return false;
}

bool OpenDB(Database &db, const QString &path, const QString &password)
{
    return OpenDB(appState(), db, path, password);
}

} // namespace corvane
