#include "app/startup.h"

#include "app/initapp.h"
#include "data/appstate.h"
#include "data/schema/datafolder.h"
#include "ui/main/firstrunsetting.h"
#include "ui/main/frmdatabases.h"
#include "ui/main/frmmain.h"
#include "ui/main/frmsplash.h"

#include <QApplication>
#include <QPointer>

namespace corvane {

namespace {

QPointer<FrmSplash> g_splash;

void processEvents()
{
    QApplication::processEvents();
}

// The tail shared by the direct start and the first-run dialog: start-up
// screen, initialisation, main window.
void showSplashAndMainWindow(const StartupOptions &options)
{
    g_splash = new FrmSplash;
    g_splash->setAttribute(Qt::WA_DeleteOnClose);
    g_splash->show();
    processEvents();
    StartupHooks hooks;
    hooks.processEvents = processEvents;
    hooks.refreshToolbar = [] { mainWindow()->MDIForm_Resize(); };
    if (!InitApp(appState(), options.commandLine, hooks)) {
        closeStartupSplash();
        return;
    }
    processEvents();
    mainWindow()->show();
    qApp->setQuitOnLastWindowClosed(true);
    // The main window's loading closes the start-up screen once its forms are
    // loaded; until that loading exists, the screen closes here.
    closeStartupSplash();
}

} // namespace

void Main(const StartupOptions &options)
{
    qApp->setQuitOnLastWindowClosed(false);
    appState().gDataFolder = defaultDataFolder();
    if (noShowDatabaseDialog()) {
        showSplashAndMainWindow(options);
        return;
    }
    auto *dialog = new FrmDatabases(nullptr, options.hasImportRights);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &FrmDatabases::proceed, qApp, [options] { showSplashAndMainWindow(options); },
                     Qt::QueuedConnection);
    QObject::connect(dialog, &FrmDatabases::endProgram, qApp, [] {
        if (appState().exitHook)
            appState().exitHook();
    });
    dialog->show();
    processEvents();
}

FrmSplash *startupSplash()
{
    return g_splash;
}

void closeStartupSplash()
{
    if (g_splash)
        g_splash->close();
}

} // namespace corvane
