#pragma once
// The initialisation that runs once between the start-up screen and the main
// window: refuses a second running instance, opens the data folder (the
// eleven databases, the option switches, the schema upgrade and the
// weather-city query, data/schema/opendatafolder.h) and reads the debug
// switch of the command line.

#include "data/appstate.h"
#include "data/schema/opendatafolder.h"

#include <QString>

#include <functional>
#include <memory>

class QLockFile;

namespace corvane {

struct StartupHooks {
    // Lets pending window messages be processed (keeps the start-up screen
    // painted). May be empty.
    std::function<void()> processEvents;
    // Refreshes the main window's tool-bar layout (its MDIForm_Resize),
    // loading the main window when it is not loaded yet. May be empty.
    std::function<void()> refreshToolbar;
};

// The lock that keeps a second instance from running, held in the data
// folder as "corvane.lock" for as long as the program runs.
class InstanceLock {
public:
    InstanceLock();
    ~InstanceLock();
    enum class Result { Acquired, HeldByOther, Unavailable };
    // Takes the lock of folder. HeldByOther: another running instance holds
    // it. Unavailable: no lock file can be made there (no such folder, no
    // right to write); the start-up then fails on the database files instead.
    Result acquire(const QString &folder);
    void release();
    bool held() const;

private:
    std::unique_ptr<QLockFile> m_lock;
};

// The lock of the running program.
InstanceLock &instanceLock();

// "/debugno" (case-sensitive, anywhere in commandLine): debug mode off, the
// tool bar refreshed and "Debugging mode disabled by command line argument."
// shown. Otherwise debug mode off. A failure leaves debug mode off.
void ParseDebugSwitch(AppState &state, const QString &commandLine, const StartupHooks &hooks = {});

// Runs the initialisation over state. Returns false when the program must end
// (a second instance: the message has been shown and exitHook called).
// Failures are reported ("modMain", "Main()") and end the initialisation; the
// caller shows the main window as usual.
bool InitApp(AppState &state, const QString &commandLine, const StartupHooks &hooks = {});

} // namespace corvane
