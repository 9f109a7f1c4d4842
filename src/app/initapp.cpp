#include "app/initapp.h"

#include "data/databasefiles.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "data/schema/databaseimport.h"
#include "data/schema/datafiles.h"
#include "data/schema/datafolder.h"
#include "data/schema/installationsettings.h"
#include "data/schema/schemaupgrade.h"

#include <QDir>
#include <QLockFile>

namespace corvane {

namespace {

const QString kForm = QStringLiteral("modMain");
const QString kProc = QStringLiteral("Main()");
const QString kWeatherCustSchema = QStringLiteral("wbincust");

void processEvents(const StartupHooks &hooks)
{
    if (hooks.processEvents)
        hooks.processEvents();
}

bool switchOn(Database &settings, const QString &key, const QString &defaultValue, const QString &onValue)
{
    const std::optional<Value> stored = SetupOption(settings, key, defaultValue);
    return (stored ? stored->text() : defaultValue) == onValue;
}

std::int16_t cfmPerTon(Database &settings)
{
    const std::optional<Value> stored = SetupOption(settings, QStringLiteral("CFMperTon"), QStringLiteral("0"));
    if (!stored)
        return 0;
    try {
        return ToInt16(stored->text());
    } catch (const Error &) {
        ReportError(Error(ErrorNumber::TypeMismatch,
                          QStringLiteral("The option CFMperTon holds \"%1\", which is not a whole number of CFM per ton "
                                         "from -32768 to 32767. 0 is used; correct the value in the settings.")
                              .arg(stored->text()),
                          QStringLiteral("Corvane")),
                    kForm, kProc);
        return 0;
    }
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

void ReadOptionSwitches(AppState &state)
{
    Database &settings = state.dbSettings;
    state.gAutoPeak = switchOn(settings, QStringLiteral("AutoPeak"), QStringLiteral("1"), QStringLiteral("1"));
    state.gOctoberFlag = switchOn(settings, QStringLiteral("OctoberFlag"), QStringLiteral("0"), QStringLiteral("1"));
    state.gWinterHumidLoad =
        switchOn(settings, QStringLiteral("WinterHumidLoad"), QStringLiteral("0"), QStringLiteral("1"));
    state.gCFMperTon = cfmPerTon(settings);
    state.gUseCFMperTon =
        switchOn(settings, QStringLiteral("UseCFMperTon"), QStringLiteral("0"), QStringLiteral("-1"));
}

void RebuildWeatherQuery(AppState &state)
{
    Database &weather = state.dbWeather;
    weather.execute(QStringLiteral("DROP VIEW IF EXISTS temp.\"bindata\""));
    try {
        weather.detach(kWeatherCustSchema);
    } catch (const Error &) {
        // Not attached yet.
    }
    weather.attach(state.dataPath(QStringLiteral("wbincust.mdb")), kWeatherCustSchema);
    weather.createTempView(QStringLiteral("bindata"),
                           QStringLiteral("SELECT * FROM main.\"bindata_pellix\" UNION ALL SELECT * FROM %1.\"bindata_cust\"")
                               .arg(QuoteName(kWeatherCustSchema)));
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

    // Each step in turn; error 364 (an object was unloaded) passes on to the
    // next step, any other failure is reported and ends the initialisation.
    const auto run = [&](auto &&body) -> bool {
        try {
            body();
            return true;
        } catch (...) {
            const Error error = currentError();
            if (error.number() == ErrorNumber::ObjectUnloaded)
                return true;
            ReportError(error, kForm, kProc);
            return false;
        }
    };
    const bool done =
        run([&] { // 3. The data folder again, and the shared password of the installation.
            state.gDataFolder = defaultDataFolder();
            const QString settingsFile = state.dataPath(kInstallationSettingsFile);
            const std::optional<QString> password = readSharedPassword(settingsFile);
            state.gDbPassword = password.value_or(QString());
            if (!password)
                prompt().message(QStringLiteral("The installation settings file %1 is missing or holds no database "
                                                "password, so the protected databases cannot be opened. Run "
                                                "corvane-install to restore it.")
                                     .arg(QDir::toNativeSeparators(settingsFile)),
                                 PromptIcon::Exclamation);
        })
        && run([&] { // 4. The eleven databases, in order.
               // Files imported at the first run replace the installed ones
               // only once they open; otherwise the installed ones come back.
               CheckPendingImport(state);
               for (const DataFile &file : dataFiles()) {
                   OpenDB(state, state.*file.handle, state.dataPath(file.name()),
                          file.sharedPassword ? state.gDbPassword : QString());
                   processEvents(hooks);
               }
               ConfirmImport(state);
           })
        && run([&] { ReadOptionSwitches(state); })                                            // 5.
        && run([&] {                                                                           // 6.
               CheckTables(state);
               CheckEquipmentColumns(state);
           })
        && run([&] { RebuildWeatherQuery(state); })                                           // 7.
        && run([&] { ParseDebugSwitch(state, commandLine, hooks); });                         // 8.
    if (done)
        state.gNoAutoSelect = false;                                                           // 9.
    return true;
}

} // namespace corvane
