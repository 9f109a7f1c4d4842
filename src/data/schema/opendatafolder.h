#pragma once
// Opening a data folder for a run of the program, a tool or a test: the
// folder and the shared database password of its installation, the eleven
// database handles, the option switches of the settings table, the schema
// upgrade and the weather-city query. The program's start-up runs it between
// the instance check and the debug switch; a program without a display runs
// it alone.

#include "data/appstate.h"

#include <QString>

#include <functional>

namespace corvane {

// The option switches AutoPeak, OctoberFlag, WinterHumidLoad, CFMperTon and
// UseCFMperTon of the settings table into their globals; a missing row is
// added with its default. A CFMperTon that is empty, not a number or outside
// -32768..32767 is reported and 0 is used. Throws on database failures.
void ReadOptionSwitches(AppState &state);

// The weather-city query `bindata` of dbWeather: the built-in cities followed
// by the user's of "<data folder>/wbincust.mdb" (attached with its path bound
// as a parameter), duplicates kept. Throws on database failures.
void RebuildWeatherQuery(AppState &state);

// Opens the data folder into state, in this order: gDataFolder := folder and
// gDbPassword from the installation's settings file (a missing file or
// password is explained: corvane-install restores it); the eleven databases
// through OpenDB, each followed by afterEachOpen (may be empty); the option
// switches; the schema upgrade; the weather-city query. Error 364 (an object
// was unloaded) passes on to the next step; any other failure is reported
// ("modMain", "Main()") and ends the sequence. True when every step ran.
// A missing or damaged file is handled by OpenDB (exitHook, shutdownHook).
bool OpenDataFolder(AppState &state, const QString &folder, const std::function<void()> &afterEachOpen = {});

} // namespace corvane
