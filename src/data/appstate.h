// The program-wide state: the data folder, the shared database password, the
// eleven database handles, the option mirrors and the flags that guard change
// handlers. One object holds them all, under the names the program uses;
// appState() is the current one and a test installs its own with
// ScopedAppState.
#pragma once

#include "database.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

namespace corvane {

// The unit in which doors, windows and skylights are shown and typed; they
// are always stored in feet. The job information editor keeps it current.
enum class MeasureUnit { Feet, Inches };

// The pending-input lock: while Active, an editor is missing an input it
// requires and Message tells the user which.
struct PendingInput {
    bool Active = false;
    QString Message;
};

struct AppState {
    // Folder of every database, "error.log" and "Backup". Paths are built with
    // dataPath().
    QString gDataFolder;
    // The shared password of the protected files; read from the installation's
    // settings at start-up, never logged or shown.
    QString gDbPassword;
    bool gDebugMode = false;

    PendingInput gPendingInput;
    MeasureUnit gMeasure = MeasureUnit::Feet;

    bool gTreeBusy = false;
    bool gLoadingNode = false;
    bool gRemovingNode = false;
    bool gNoAutoSelect = false;
    QString gClipboardKey;  // tree key of the item cut or copied; "" when none
    QString gClipboardMode; // "cut" or "copy"
    QString gDropTargetKey;

    // The input check gate: the list belongs to a gate run / the gate's result.
    bool gCheckAutoRun = false;
    bool gCheckFoundErrors = false;

    // Option mirrors of the settings table.
    bool gAutoPeak = false;
    bool gOctoberFlag = false;
    bool gWinterHumidLoad = false;
    bool gUseCFMperTon = false;
    bool gTabletDrag = false; // a drop on the job tree asks copy or move
    std::int16_t gCFMperTon = 0;
    std::int16_t gBaseboardBtuPerFt = 0;
    std::array<QString, 25> gDuctSizing; // indices 1..24 are used
    // The rest of the settings editor's switches (set by its load and its
    // handlers; read by the reports and the item editors).
    bool gRoomSetDims = false;
    bool gWindowSizeInName = false;
    bool gShowTotalPerTon = false;
    bool gShowKW = false;
    bool gIntLoadAlert = false;
    std::int16_t gSensPerTon = 0;
    std::int16_t gIntLoadAlertBtuh = 0;
    // The contractor's company name as last stored (report headers, archive
    // names: clean it with SanitizeFilename before using it in a path).
    QString gCompanyName;

    // The handles that stay open for the whole run, in start-up order.
    Database dbLoadData;      // loaddata.mdb
    Database dbMJ8Tables;     // mj8tables.mdb (shared password)
    Database dbNames;         // names.mdb
    Database dbSettings;      // settings.mdb
    Database dbWeather;       // wbin.mdb
    Database dbWeatherCust;   // wbincust.mdb
    Database dbFlags;         // flags.mdb
    Database dbInternalLoads; // internaloads.mdb
    Database dbDuct;          // duct.mdb
    Database dbData1;         // data1.mdb (shared password)
    Database dbRadiator;      // radiator.mdb
    Database dbTransfer;      // the job transfer file, opened by its dialogs

    // Absolute paths of the files found damaged in this run (repaired or
    // not): the shutdown does not copy them over their backup copies.
    QStringList damagedFiles;

    // Puts the installation's copy of a reference file (by its file name)
    // at target, as corvane-install installs it; false when it cannot. Set by
    // the opening of the data folder; empty: reference files are repaired
    // like the others.
    std::function<bool(const QString &fileName, const QString &target)> restoreInstalledFile;

    // Ends the program at once (a missing database file). The default calls
    // std::exit(1); tests replace it. When it returns, the caller goes on.
    std::function<void()> exitHook;
    // Runs the shutdown (AppExit). Until the program installs its own, the
    // default calls exitHook. Tests replace it.
    std::function<void()> shutdownHook;

    AppState();
    AppState(const AppState &) = delete;
    AppState &operator=(const AppState &) = delete;

    // gDataFolder joined with name by the platform separator; a leading
    // slash or backslash of name is dropped ("\\loaddata.mdb" and
    // "loaddata.mdb" give the same path). An existing file whose name differs
    // only in case is returned under its own spelling.
    QString dataPath(const QString &name) const;
    // The handle of a data-folder file by its name, case-insensitive
    // ("Flags.mdb" gives dbFlags); nullptr for a name that has none.
    Database *handleFor(const QString &fileName);
};

// The current application state.
AppState &appState();

// Installs a fresh AppState for its lifetime (tests), restoring the previous
// one on destruction.
class ScopedAppState {
public:
    ScopedAppState();
    ~ScopedAppState();
    ScopedAppState(const ScopedAppState &) = delete;
    ScopedAppState &operator=(const ScopedAppState &) = delete;
    AppState &state() { return m_state; }

private:
    AppState m_state;
    AppState *m_previous;
};

} // namespace corvane
