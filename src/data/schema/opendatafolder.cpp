/*
 * Runs the opening of a data folder as a chain of steps joined by &&, so a step that fails keeps
 * the later ones from running. The first step leaves folder and password in the AppState, the
 * second opens the databases into its handles, and the option switches, schema checks and weather
 * query then work on those open handles. ReadOptionSwitches and RebuildWeatherQuery can also be
 * called alone, provided the databases they use are open; their failures then travel to the
 * caller, since only step catches them.
 */
#include "data/schema/opendatafolder.h"

#include "data/databasefiles.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "data/schema/databaseimport.h"
#include "data/schema/datafiles.h"
#include "data/schema/folderchecks.h"
#include "data/schema/installationsettings.h"
#include "data/schema/schemaupgrade.h"

#include <QDir>

namespace corvane {

namespace {

const QString kForm = QStringLiteral("modMain");
const QString kProc = QStringLiteral("Main()");
const QString kWeatherCustSchema = QStringLiteral("wbincust");

// Compares the stored text exactly, without converting it to a number. SetupOption returns nothing
// when it has just added the row, and the default then decides: a missing AutoPeak compares "1"
// with "1" and is on.
bool switchOn(Database &settings, const QString &key, const QString &defaultValue, const QString &onValue)
{
    const std::optional<Value> stored = SetupOption(settings, key, defaultValue);
    return (stored ? stored->text() : defaultValue) == onValue;
}

std::int16_t cfmPerTon(Database &settings)
{
    const std::optional<Value> stored = SetupOption(settings, QStringLiteral("CFMperTon"), QStringLiteral("0"));
    // The row was just added with 0, so there is nothing to report.
    if (!stored)
        return 0;
    try {
        return ToInt16(stored->text());
    } catch (const Error &) {
        ReportError(
            Error(ErrorNumber::TypeMismatch,
                  QStringLiteral("The option CFMperTon holds \"%1\", which is not a whole number of CFM per ton "
                                 "from -32768 to 32767. 0 is used; correct the value in the settings.")
                      .arg(stored->text()),
                  QStringLiteral("Corvane")),
            kForm, kProc);
        return 0;
    }
}

// Runs one step: error 364 passes on, any other failure is reported and ends
// the sequence.
template <class F>
bool step(F &&body)
{
    try {
        body();
        return true;
    } catch (...) {
        const Error error = currentError();
        // Error 364 ends the body where it was thrown, but the step counts as done: the rest of
        // this body is skipped and the chain goes on.
        if (error.number() == ErrorNumber::ObjectUnloaded)
            return true;
        if (error.number() == ErrorNumber::DiskFull) {
            // Said plainly: nothing is wrong with the program or the files.
            LogError(error, kForm, kProc);
            prompt().message(error.description(), PromptIcon::Exclamation);
        } else {
            ReportError(error, kForm, kProc);
        }
        return false;
    }
}

} // namespace

void ReadOptionSwitches(AppState &state)
{
    Database &settings = state.dbSettings;
    state.gAutoPeak = switchOn(settings, QStringLiteral("AutoPeak"), QStringLiteral("1"), QStringLiteral("1"));
    state.gOctoberFlag = switchOn(settings, QStringLiteral("OctoberFlag"), QStringLiteral("0"), QStringLiteral("1"));
    state.gWinterHumidLoad = switchOn(settings, QStringLiteral("WinterHumidLoad"), QStringLiteral("0"),
                                      QStringLiteral("1"));
    state.gCFMperTon = cfmPerTon(settings);
    state.gUseCFMperTon = switchOn(settings, QStringLiteral("UseCFMperTon"), QStringLiteral("0"), QStringLiteral("-1"));
}

void RebuildWeatherQuery(AppState &state)
{
    Database &weather = state.dbWeather;
    // The view reads the attached schema, so it goes before the detach; the detach in turn frees
    // the schema name, which a second attach could not reuse.
    weather.execute(QStringLiteral("DROP VIEW IF EXISTS temp.\"bindata\""));
    try {
        weather.detach(kWeatherCustSchema);
    } catch (const Error &) {
        // Not attached yet.
    }
    weather.attach(state.dataPath(QStringLiteral("wbincust.mdb")), kWeatherCustSchema);
    // The view has to be temporary: one stored in the main file could not read a table of another
    // attached file.
    weather.createTempView(
        QStringLiteral("bindata"),
        QStringLiteral("SELECT * FROM main.\"bindata_pellix\" UNION ALL SELECT * FROM %1.\"bindata_cust\"")
            .arg(QuoteName(kWeatherCustSchema)));
}

bool OpenDataFolder(AppState &state, const QString &folder, const std::function<void()> &afterEachOpen)
{
    // A folder that cannot be written or a full disk is named before anything is opened.
    state.gDataFolder = folder;
    // The folder is set first because the check receives it only through state.
    if (!CheckDataFolderUsable(state))
        return false;
    return step([&] { // The folder, and the shared password of the installation.
               state.gDataFolder = folder;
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
           && step([&] { // The eleven databases, in order.
                  // Files imported at the first run replace the installed ones
                  // only once they open; otherwise the installed ones come back.
                  CheckPendingImport(state);
                  InstallReferenceRestore(state);
                  for (const DataFile &file : dataFiles()) {
                      // handle points to a member of AppState, so each file opens into the handle
                      // that the later steps use.
                      OpenDB(state, state.*file.handle, state.dataPath(file.name()),
                             file.sharedPassword ? state.gDbPassword : QString());
                      if (afterEachOpen)
                          afterEachOpen();
                  }
                  // Reached only when the loop ran to its end; an exception from an open or from
                  // afterEachOpen leaves the import unconfirmed.
                  ConfirmImport(state);
              })
           && step([&] { ReadOptionSwitches(state); }) && step([&] {
                  CheckTables(state);
                  CheckEquipmentColumns(state);
              })
           && step([&] { RebuildWeatherQuery(state); });
}

} // namespace corvane
