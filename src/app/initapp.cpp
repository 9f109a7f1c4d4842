#include "app/initapp.h"

#include "data/errors.h"
#include "data/prompt.h"
#include "data/schema/datafolder.h"
#include "data/schema/installationsettings.h"
#include "jobfiles/startuprecovery.h"

#include <QDir>
#include <QLockFile>

namespace corvane {

namespace {

const QString kForm = QStringLiteral("modMain");
const QString kProc = QStringLiteral("Main()");

void processEvents(const StartupHooks &hooks)
{
    if (hooks.processEvents)
        hooks.processEvents();
}

// A restore cut short by a crash is finished or undone, and a missing file
// gets back the side file that stands for it, before any database is
// opened; only the instance that holds the lock may touch the files.
void recoverBeforeOpening(const QString &folder)
{
    const QString password = readSharedPassword(QDir(folder).filePath(kInstallationSettingsFile)).value_or(QString());
    if (jobfiles::RecoverBeforeOpening(folder, password))
        prompt().message(QStringLiteral("A restore from a backup was interrupted. The databases in use before it "
                                        "have been put back; run the restore again."),
                         PromptIcon::Exclamation);
}

} // namespace

InstanceLock::InstanceLock() = default;
InstanceLock::~InstanceLock() = default;

InstanceLock::Result InstanceLock::acquire(const QString &folder)
{
    if (m_lock)
        return Result::Acquired;
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("corvane.lock")));
    // A lock left by a process that no longer runs is taken over; a live
    // holder is never considered stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return lock->error() == QLockFile::LockFailedError ? Result::HeldByOther : Result::Unavailable;
    m_lock = std::move(lock);
    return Result::Acquired;
}

void InstanceLock::release()
{
    m_lock.reset();
}

bool InstanceLock::held() const
{
    return m_lock != nullptr;
}

InstanceLock &instanceLock()
{
    static InstanceLock lock;
    return lock;
}

void ParseDebugSwitch(AppState &state, const QString &commandLine, const StartupHooks &hooks)
{
    try {
        if (commandLine.contains(QLatin1String("/debugno"))) {
            state.gDebugMode = false;
            if (hooks.refreshToolbar)
                hooks.refreshToolbar();
            prompt().message(QStringLiteral("Debugging mode disabled by command line argument."));
        } else {
            state.gDebugMode = false;
        }
    } catch (...) {
        // Debug mode stays off so that later failures are still trapped and reported.
        state.gDebugMode = false;
    }
}

bool InitApp(AppState &state, const QString &commandLine, const StartupHooks &hooks)
{
    if (state.gDataFolder.isEmpty())
        state.gDataFolder = defaultDataFolder();
    // 1. One instance at a time.
    if (instanceLock().acquire(state.gDataFolder) == InstanceLock::Result::HeldByOther) {
        prompt().message(QStringLiteral("You cannot run more than one instance of the ") + kProgramTitle
                         + QStringLiteral(" program at once."));
        if (state.exitHook)
            state.exitHook();
        return false;
    }
    // 2.
    state.gPendingInput.Active = false;
    recoverBeforeOpening(defaultDataFolder());

    // 3.-7. The data folder: the password, the eleven databases, the option
    // switches, the schema upgrade and the weather-city query. A failure has
    // been reported and ends the initialisation.
    bool done = OpenDataFolder(state, defaultDataFolder(), [&] { processEvents(hooks); });
    if (done)
        jobfiles::RemoveLeftoverSideFiles(state.gDataFolder, state.gDbPassword);
    if (done) { // 8.
        try {
            ParseDebugSwitch(state, commandLine, hooks);
        } catch (...) {
            const Error error = currentError();
            if (error.number() != ErrorNumber::ObjectUnloaded) {
                ReportError(error, kForm, kProc);
                done = false;
            }
        }
    }
    if (done)
        state.gNoAutoSelect = false; // 9.
    return true;
}

} // namespace corvane
