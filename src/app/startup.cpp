#include "app/startup.h"

#include "app/designtools.h"
#include "app/initapp.h"
#include "data/appstate.h"
#include "data/prompt.h"
#include "data/schema/datafolder.h"
#include "ui/main/firstrunsetting.h"
#include "ui/main/frmdatabases.h"
#include "ui/main/frmmain.h"
#include "ui/main/frmsplash.h"

#include "calc/equipment/calcservices.h"
#include "calc/equipment/systeminputs.h"
#include "calc/rollup/inputcheck.h"
#include "calc/design/jobdesign.h"
#include "controls/drilldown/tavrel.h"
#include "job/editorregistry.h"
#include "job/job.h"
#include "job/nodekey.h"
#include "job/shutdown.h"
#include "ui/editors/frmcompare.h"
#include "ui/editors/frmceiling.h"
#include "ui/editors/frmcustinfo.h"
#include "ui/editors/frmdoor.h"
#include "ui/editors/frmfloor.h"
#include "ui/editors/frmwall.h"
#include "ui/editors/editorregistration.h"
#include "ui/editors/roomeditors.h"
#include "ui/airloads/frminfventduct.h"
#include "ui/glass/glasseditors.h"
#include "ui/main/frmcorvacheck.h"
#include "ui/settings/frmsetup.h"
#include "ui/system/frmsystem.h"
#include "reports/designers.h"
#include "ui/reports/frmreports.h"

#include <QApplication>
#include <QPointer>

#include <memory>

namespace corvane {

namespace {

QPointer<FrmSplash> g_splash;

// The load read-outs and the busy pointer of the main window: the pointer
// through the job's window interface, the read-outs when the main window
// shows them.
class MainWindowReadouts : public LoadReadouts {
public:
    explicit MainWindowReadouts(FrmMain *window)
        : m_window(window)
    {
    }
    void showLoads(const QString &heating, const QString &sensible, const QString &latent) override
    {
        if (!m_window)
            return;
        m_window->setItemLoad(0, heating);
        m_window->setItemLoad(1, sensible);
        m_window->setItemLoad(2, latent);
    }
    void setBusyCursor(bool busy) override
    {
        if (m_window)
            m_window->setBusyCursor(busy);
    }

private:
    QPointer<FrmMain> m_window;
};

// The objects that live for the whole run once the databases are open.
struct Program {
    // The open job's design conditions (which the job information editor
    // fills) and the method tables, for the whole run.
    JobDesign design{appState().dbMJ8Tables};
    EditorRegistry editors;
    std::unique_ptr<Job> job;
    std::unique_ptr<Shutdown> shutdown;
    std::unique_ptr<MainWindowReadouts> readouts;
    std::unique_ptr<CalcServices> calc;
    std::unique_ptr<JobInputCheck> inputCheck;
};

Program &program()
{
    static Program p;
    return p;
}

// Creates the job, its forms and the main window's job pane, builds the job
// tree and opens the job information form.
void loadJob()
{
    Program &p = program();
    AppState &state = appState();
    p.job = std::make_unique<Job>(state);
    p.shutdown->setJob(p.job.get());
    FrmMain *window = mainWindow();
    auto *custInfo = new FrmCustInfo(state, p.design.conditions, &p.editors);
    auto *infoPane = new FrmCompare;
    // The system editor registers itself; the main window's dispatch shows it.
    auto *systemForm = new FrmSystem(*p.job, p.design.conditions, window, &p.editors, window);
    systemForm->hide();
    p.editors.setActiveForm(QString()); // no editor is on screen yet (the form registered itself)
    window->setupJob(p.job.get(), &p.editors, custInfo, infoPane, p.shutdown.get());
    // Paste, delete and the editors recompute loads through the one set of
    // calculation services; the summary tab's totals come from its load
    // service.
    p.calc.reset();
    p.calc = MakeCalcServices(state, p.design, [&p] { p.job->SaveActiveEditor(); });
    components::ComponentLoadsService *componentLoads = p.calc->componentLoads.get();
    p.readouts = std::make_unique<MainWindowReadouts>(window);
    componentLoads->setBusyIndicator(p.readouts.get());
    p.job->setServices({componentLoads, &p.editors, window, custInfo, [&p](const QString &system) {
                            equipment::StoreNewSystem(*p.job, system,
                                                      equipment::ProgramStartValues(appState(),
                                                                                    p.design.conditions.humidity));
                        }});
    // The input check window's rules.
    p.inputCheck = std::make_unique<JobInputCheck>(state.dbLoadData);
    window->setLoadRollUp(p.calc->loads.get());
    systemForm->setLoadRollUp(p.calc->loads.get());
    window->setInputCheckRules(p.inputCheck.get());
    // The report generator and the single system report.
    reports::RegisterReportDesigners(reports::designers());
    window->setReportDialog([window, &p] {
        reports::ShowReportGenerator(appState(), p.design, p.calc->loads.get(), window);
    });
    if (reports::designers().has(QStringLiteral("arSystemReport")))
        window->setSystemReportCommand([window, &p] { reports::ShowSystemReport(appState(), p.design, window); });
    // The item editors, which the window's dispatch finds in the registry.
    EditorServices editorServices;
    editorServices.job = p.job.get();
    editorServices.readouts = p.readouts.get();
    editorServices.loads = componentLoads;
    editorServices.design = &p.design;
    editorServices.refreshChecks = [window] {
        if (CorvaCheck *check = window->corvaCheck()) {
            bool found = false;
            check->Generate(found);
        }
    };
    editorServices.markInputs = [window](bool complete) { window->setInputsComplete(complete); };
    registerRoomEditors(state, editorServices, p.editors, window);
    // The envelope editors: kept for the run (owned by the main window).
    auto *wall = new FrmWall(state, editorServices, window);
    wall->setCheckGate([window] {
        bool found = false;
        if (CorvaCheck *check = window->corvaCheck()) {
            check->AutoGenerate(found);
            if (found)
                check->showOnTop();
        }
        return found;
    });
    RegisterEditor(wall, p.editors, p.job.get());
    RegisterEditor(new FrmCeiling(state, editorServices, window), p.editors, p.job.get());
    RegisterEditor(new FrmFloor(state, editorServices, window), p.editors, p.job.get());
    RegisterEditor(new FrmDoor(state, editorServices, window), p.editors, p.job.get());
    registerGlassEditors(state, editorServices, p.editors, window);
    FrmInfVentDuct *airLoads = registerAirLoadEditor(state, editorServices, p.editors, p.calc->rollUp.get(), window);
    // The preloaded forms in their order; those not part of the program yet
    // are created on first use.
    window->setPreloadedForms({
        {QStringLiteral("frmCeiling"), {}},
        {QStringLiteral("frmCompare"), [infoPane] { infoPane->Form_Load(); }}, // checks the method tables
        {QStringLiteral("frmCustInfo"), [custInfo] { custInfo->Form_Load(); }},
        {QStringLiteral("frmDoor"), {}},
        {QStringLiteral("frmFloor"), {}},
        {QStringLiteral("frmInfVentDuct"), [airLoads] { airLoads->Form_Load(); }},
        {QStringLiteral("frmSetup"),
         [window] {
             // Its load sets the option switches and the company name; it is
             // not an item editor, so the registry does not hold it.
             // A load that fails leaves no half-filled form behind.
             auto setup = std::make_unique<FrmSetup>(appState(), window->clientArea());
             setup->Form_Load();
             FrmSetup *form = setup.release();
             window->setSettingsForm(form, [form] { form->dd->Refresh(); });
         }},
        {QStringLiteral("frmSkylight"), {}},
        {QStringLiteral("frmWall"), {}},
        {QStringLiteral("frmWindow"), {}},
    });
    wireDesignTools(window, *p.job, state, p.design.conditions, p.calc->componentLoads.get());
    window->setStartupScreen(g_splash);
    window->MDIForm_Load();
}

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
    // A wrong password or a damaged file that cannot be repaired runs the
    // shutdown while the databases open, so it is in place first. It belongs
    // to this run's application state.
    program().shutdown = std::make_unique<Shutdown>(appState(), nullptr, options.endProcess);
    program().shutdown->installAsShutdownHook();
    StartupHooks hooks;
    hooks.processEvents = processEvents;
    hooks.refreshToolbar = [] { mainWindow()->MDIForm_Resize(); };
    if (!InitApp(appState(), options.commandLine, hooks)) {
        closeStartupSplash();
        return;
    }
    processEvents();
    loadJob();
    mainWindow()->show();
    qApp->setQuitOnLastWindowClosed(true);
    // The main window's loading has closed the start-up screen; a loading
    // that failed early leaves it to be closed here.
    closeStartupSplash();
}

// The first-run dialog is a first step of the one running instance: the lock
// is taken before it is shown, so that a second start meanwhile is refused
// instead of showing a second import dialog. False when another instance
// runs (the message has been shown and exitHook called).
bool lockBeforeFirstRunDialog()
{
    AppState &state = appState();
    if (instanceLock().acquire(state.gDataFolder) != InstanceLock::Result::HeldByOther)
        return true;
    prompt().message(QStringLiteral("You cannot run more than one instance of the ") + kProgramTitle
                     + QStringLiteral(" program at once."));
    if (state.exitHook)
        state.exitHook();
    return false;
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
    if (!lockBeforeFirstRunDialog())
        return;
    auto *dialog = new FrmDatabases(nullptr, options.hasImportRights);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(
        dialog, &FrmDatabases::proceed, qApp, [options] { showSplashAndMainWindow(options); }, Qt::QueuedConnection);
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
