#pragma once
// The program's start-up procedure: fixes the data folder, offers the
// first-run import until the user has answered it once, shows the start-up
// screen, runs the initialisation and shows the main window.

#include <QString>

#include <functional>

namespace corvane {

class FrmSplash;

struct StartupOptions {
    QString commandLine;                   // the program's arguments, joined by blanks
    std::function<bool()> hasImportRights; // for the first-run dialog; empty: from the data folder
    std::function<void()> endProcess;      // the shutdown's last step; empty: the process exits
};

// Runs the start-up. It returns once the main window is shown or the
// first-run dialog is waiting for the user; the caller then runs the event
// loop. When the program must end (second instance, dialog closed), the
// application state's exitHook has been called.
void Main(const StartupOptions &options);

// The start-up screen while it is shown (the main window's loading advances
// its bar); nullptr once closed.
FrmSplash *startupSplash();
// Closes the start-up screen.
void closeStartupSplash();

} // namespace corvane
