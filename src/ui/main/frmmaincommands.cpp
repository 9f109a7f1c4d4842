// The main window's commands: the named tools of the menu, the tool bars and
// the pop-up menus, and what each of them runs.
#include "ui/main/frmmain.h"

#include "data/compaction.h"
#include "data/appstate.h"
#include "data/database.h"
#include "data/databasefiles.h"
#include "data/helpers.h"
#include "data/prompt.h"
#include "job/nodelookups.h"
#include "job/flagscope.h"
#include "job/job.h"
#include "job/nodekey.h"
#include "job/shutdown.h"
#include "ui/common/windowhelpers.h"
#include "ui/editors/toolbarkeys.h"
#include "ui/main/frmabout.h"
#include "ui/main/frmcorvacheck.h"
#include "ui/main/jobtreemodel.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSizePolicy>
#include <QStandardPaths>
#include <QToolBar>
#include <QTreeView>

namespace corvane {

namespace {

// Turns two tables, the tools with their captions and the bands with their order, into the
// window's actions, menus and tool bars, then runs a chosen command by its name. buildCommands
// must create the actions first, because the menus, bars and shortcuts are wired by looking them
// up in m_tools. A click, a menu choice or an editor's shortcut key triggers the shared action,
// which enters DispatchCommand through the entry guard. From there control goes to the job, to a
// command another part registered, or to one of the small handlers below. Those handlers share the
// flags and keys in the application state.
struct ToolDef {
    const char *name;
    // "&" marks the underlined access letter. Text after "\t" is shown in the shortcut column of a
    // menu and binds no key by itself, so "E&xit\tAlt+F4" only displays Alt+F4.
    const char *caption;
};

// Every tool of the window with its caption.
const ToolDef kTools[] = {
    {"mnuFile", "&File"},
    {"mnuReports", "&Reports"},
    {"mnuUtilitiesButton", "&Utilities"},
    {"mnuHelp", "&Help"},
    {"mnuFileNew", "&New"},
    {"mnuFileOpen", "&Open..."},
    {"mnuFileSave", "&Save"},
    {"mnuCorvaCheck", "CorvaCheck"},
    {"mnuCalculator", "Calculator"},
    {"mnuOSK", "On Screen Keyboard"},
    {"mnuDebugToggle", "&Debug Mode"},
    {"mnuFileBackup", "&Backup..."},
    {"mnuFileRestore", "&Restore..."},
    {"XferJob", "Transfer Job..."},
    {"mnuFileCRDB", "Compact/&Repair DBs"},
    {"mnuFileExit", "E&xit\tAlt+F4"},
    {"mnuUtilBatch", "&Batch Change"},
    {"mnuDuctTools", "Duct Calculator"},
    {"mnuUtilitiesRotate", "&Rotate House"},
    {"mnuradTools", "Sizing by Radiators"},
    {"UserManual", "User Manual...."},
    {"mnuHelpUpdates", "Check for &Updates..."},
    {"mnuHelpAbout", "&About..."},
    {"ItemSystem", "System"},
    {"ItemZone", "Zone"},
    {"ItemRoom", "Room"},
    {"ItemWall", "Wall"},
    {"ItemWindow", "Window"},
    {"ItemDoor", "Door"},
    {"ItemCeiling", "Ceiling"},
    {"ItemSkylight", "Skylight"},
    {"ItemFloor", "Floor"},
    {"ItemDelete", "Delete"},
    {"mnuTreeCut", "Cut"},
    {"mnuTreeCopy", "Copy"},
    {"mnuTreePaste", "Paste"},
    {"mnuTreeDelete", "Delete"},
    {"mnuTRExpandSubs", "Expand all"},
    {"mnuTRCollapseSubs", "Collapse all"},
    {"popDragCopy", "Copy Item"},
    {"popDragMove", "Move Item"},
    {"mnuReportsSystem", "System Report"},
};

// The commands whose forms are not part of the program yet: they stand in
// the menus with their captions, disabled. The on-screen keyboard has no
// command of its own (the job form starts the system's keyboard itself).
const char *const kNotYetAvailable[] = {
    "mnuReportsSystem", "mnuUtilBatch", "mnuDuctTools", "mnuUtilitiesRotate", "mnuradTools", "mnuOSK",
};

// The bands and their tools in order; "|" is a separator line.
const QHash<QString, QStringList> &bandLayout()
{
    // Built once, on the first call. Two names have no entry in kTools and so no action:
    // "mnuSpacer" and "ItemLabel1", for which buildCommands creates plain widgets. A new name
    // without an action needs the same special treatment in the tool bar loops, which hand the
    // result of tool() straight to the bar.
    static const QHash<QString, QStringList> bands = {
        {QStringLiteral("mnuMain"),
         {"mnuFile", "mnuReports", "mnuUtilitiesButton", "mnuHelp", "|", "mnuFileNew", "mnuFileOpen", "mnuFileSave",
          "|", "mnuCorvaCheck", "|", "mnuCalculator", "mnuOSK", "mnuSpacer", "|", "mnuDebugToggle"}},
        {QStringLiteral("popFile"),
         {"mnuFileNew", "mnuFileOpen", "mnuFileSave", "|", "mnuFileBackup", "mnuFileRestore", "XferJob", "|",
          "mnuFileCRDB", "|", "mnuFileExit"}},
        {QStringLiteral("mnuUtilities"), {"mnuUtilBatch", "mnuDuctTools", "mnuUtilitiesRotate", "mnuradTools"}},
        {QStringLiteral("popHelp"), {"UserManual", "mnuHelpUpdates", "mnuHelpAbout"}},
        {QStringLiteral("mnuItems"),
         {"ItemLabel1", "ItemSystem", "|", "ItemZone", "|", "ItemRoom", "|", "ItemWall", "ItemWindow", "ItemDoor", "|",
          "ItemCeiling", "ItemSkylight", "|", "ItemFloor", "|", "ItemDelete"}},
        {QStringLiteral("popTreeRight"),
         {"mnuTreeCut", "mnuTreeCopy", "mnuTreePaste", "mnuTreeDelete", "mnuTRExpandSubs", "mnuTRCollapseSubs"}},
        {QStringLiteral("popDrag"), {"popDragCopy", "popDragMove"}},
        {QStringLiteral("popReports"), {"mnuReportsSystem"}},
    };
    return bands;
}

} // namespace

void FrmMain::openManual()
{
    const QString manual = QStringLiteral("Corvane_Manual.pdf");
    const QString path = QDir::toNativeSeparators(state().dataPath(manual));
    // The file is looked for first, so that a failure of OpenDocument can be reported as a missing
    // viewer rather than a missing manual. OpenDocument gets the bare file name, while the
    // messages show the full path in the platform's notation.
    if (!QFileInfo::exists(state().dataPath(manual)))
        prompt().message(QStringLiteral("The user manual %1 is missing from the data folder. Start the program again "
                                        "with scripts/run, which puts back the files the folder lacks.")
                             .arg(path),
                         PromptIcon::Exclamation);
    else if (!OpenDocument(manual))
        prompt().message(QStringLiteral("No program on this computer opens PDF files, so the user manual cannot be "
                                        "shown. Install a PDF viewer, or open %1 with another program.")
                             .arg(path),
                         PromptIcon::Exclamation);
}

// The order is the preference: the first program that is found and starts wins. With kcalc and
// xcalc both installed, kcalc runs.
QStringList FrmMain::calculatorPrograms()
{
    // galculator is the one scripts/install-deps installs.
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
            QStringLiteral("mate-calc"), QStringLiteral("xcalc")};
}

// The action is owned by the window and stored under its name, so a second call with the same name
// would replace the entry in m_tools. The outer lambda keeps its own copy of the name, since it
// runs long after this call has returned.
QAction *FrmMain::addTool(const QString &name, const QString &caption)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    m_tools.insert(name, action);
    connect(action, &QAction::triggered, this, [this, name] {
        guardEntry(QStringLiteral("ActiveBar1_ToolClick(%1)").arg(name), [&] { DispatchCommand(name); });
    });
    return action;
}

// Registering a name again replaces its earlier function. Call it after buildCommands for the
// tools of kNotYetAvailable: before that there is no action to enable, and buildCommands would
// disable the new one.
void FrmMain::setToolCommand(const QString &toolName, std::function<void()> open)
{
    m_toolCommands.insert(toolName, std::move(open));
    if (QAction *action = tool(toolName))
        action->setEnabled(true);
}

QAction *FrmMain::tool(const QString &toolName) const
{
    return m_tools.value(toolName);
}

QStringList FrmMain::bandTools(const QString &band) const
{
    return bandLayout().value(band);
}

// Expects the actions to exist already: a name of the band without one is left out silently, and
// an unknown band gives an empty menu. The menu is also kept in m_popups under its band name.
QMenu *FrmMain::buildMenu(const QString &band, const QString &caption)
{
    auto *menu = new QMenu(caption, this);
    menu->setObjectName(band);
    for (const QString &name : bandLayout().value(band)) {
        if (name == QLatin1String("|"))
            menu->addSeparator();
        else if (QAction *action = tool(name))
            menu->addAction(action);
    }
    m_popups.insert(band, menu);
    return menu;
}

void FrmMain::buildCommands()
{
    for (const ToolDef &def : kTools)
        addTool(QLatin1String(def.name), QLatin1String(def.caption));
    tool(QStringLiteral("XferJob"))->setToolTip(QStringLiteral("Save Job Transfer File..."));
    tool(QStringLiteral("UserManual"))->setToolTip(QStringLiteral("User Manual..."));
    tool(QStringLiteral("mnuDebugToggle"))->setCheckable(true);
    // Ctrl+O and Ctrl+S work wherever the focus is in the window.
    tool(QStringLiteral("mnuFileOpen"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    tool(QStringLiteral("mnuFileSave"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // A shortcut only works through a widget that holds its action. Adding both actions to the
    // window itself keeps Ctrl+O and Ctrl+S from depending on the menus and the bar.
    for (const char *name : {"mnuFileOpen", "mnuFileSave"}) {
        tool(QLatin1String(name))->setShortcutContext(Qt::WindowShortcut);
        addAction(tool(QLatin1String(name)));
    }
    // Runs after the loop that creates the actions, as tool() would give a null pointer before it.
    // setToolCommand and setSystemReportCommand enable their tools again later.
    for (const char *name : kNotYetAvailable)
        tool(QLatin1String(name))->setEnabled(false);
    // The debug switch's tick must not run the command a second time.
    tool(QStringLiteral("mnuDebugToggle"))->setAutoRepeat(false);

    // The menu bar: the three drop-down menus and the reports command.
    QMenuBar *bar = menuBar();
    QMenu *file = buildMenu(QStringLiteral("popFile"), QStringLiteral("&File"));
    // The same menu hangs on the "mnuFile" action and in the menu bar, so both open identical
    // entries. DispatchCommand has no branch for the drop-down names; triggering one of them runs
    // nothing.
    tool(QStringLiteral("mnuFile"))->setMenu(file);
    bar->addMenu(file);
    bar->addAction(tool(QStringLiteral("mnuReports")));
    QMenu *utilities = buildMenu(QStringLiteral("mnuUtilities"), QStringLiteral("&Utilities"));
    tool(QStringLiteral("mnuUtilitiesButton"))->setMenu(utilities);
    bar->addMenu(utilities);
    QMenu *help = buildMenu(QStringLiteral("popHelp"), QStringLiteral("&Help"));
    tool(QStringLiteral("mnuHelp"))->setMenu(help);
    bar->addMenu(help);

    // The tool buttons of the menu band, the spacer pushing the debug switch
    // to the right end.
    m_mainBar = addToolBar(QStringLiteral("Menu"));
    m_mainBar->setObjectName(QStringLiteral("mnuMain"));
    m_mainBar->setMovable(false);
    // Skips the four drop-down names and the separator after them, entries 0 to 4, because the
    // menu bar already holds those. The bar thus starts at entry 5, "mnuFileNew". A change at the
    // front of the "mnuMain" band must adjust this number.
    for (const QString &name : bandLayout().value(QStringLiteral("mnuMain")).mid(5)) {
        if (name == QLatin1String("|")) {
            m_mainBar->addSeparator();
        } else if (name == QLatin1String("mnuSpacer")) {
            m_spacer = new QWidget(m_mainBar);
            m_spacer->setObjectName(name);
            m_spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            m_mainBar->addWidget(m_spacer);
        } else {
            m_mainBar->addAction(tool(name));
        }
    }
    // Puts the item buttons on a row of their own below the menu band; without the break both bars
    // could share one row and the spacer would compete with them for width.
    addToolBarBreak();
    QToolBar *items = addToolBar(QStringLiteral("Items"));
    items->setObjectName(QStringLiteral("mnuItems"));
    items->setMovable(false);
    for (const QString &name : bandLayout().value(QStringLiteral("mnuItems"))) {
        if (name == QLatin1String("|"))
            items->addSeparator();
        else if (name == QLatin1String("ItemLabel1"))
            items->addWidget(new QLabel(QStringLiteral("Click an item to add:"), items));
        else
            items->addAction(tool(name));
    }
    buildMenu(QStringLiteral("popTreeRight"), QString());
    buildMenu(QStringLiteral("popDrag"), QStringLiteral("popDrag"));

    // The editors pass their keys here: the shortcuts work in every editor.
    setToolbarKeyHandler([this](int &key, Qt::KeyboardModifiers &modifiers, bool pressed) {
        // Only the press counts, and Ctrl must be the sole modifier: Ctrl+Shift+S goes back to the
        // editor with its key and modifiers unchanged.
        if (!pressed || modifiers != Qt::ControlModifier || (key != Qt::Key_S && key != Qt::Key_O))
            return false;
        QAction *action = tool(key == Qt::Key_S ? QStringLiteral("mnuFileSave") : QStringLiteral("mnuFileOpen"));
        // Triggering the action, rather than calling the job, takes the same guarded path as a
        // click.
        if (action->isEnabled())
            action->trigger();
        // Both arguments are references into the caller's key handling. Clearing them and
        // returning true marks the key as used, even when the action is disabled and nothing ran.
        key = 0;
        modifiers = Qt::NoModifier;
        return true;
    });
}

void FrmMain::MDIForm_Resize()
{
    // The spacer takes the free width of the menu band (a size policy does
    // what the fixed width did); the bar lays itself out again.
    ++m_toolbarRefreshes;
    // The bar does not exist until buildCommands has made it, and a resize may come earlier; the
    // refresh is counted either way.
    if (m_mainBar) {
        m_mainBar->updateGeometry();
        m_mainBar->update();
    }
}

void FrmMain::DispatchCommand(const QString &toolName)
{
    if (!m_job)
        return;
    const QAction *action = tool(toolName);
    // Triggering a disabled action already does nothing in Qt; this check covers callers that pass
    // the name directly. A name without an action goes on, since it may still be in
    // m_toolCommands.
    if (action && !action->isEnabled())
        return;
    Job &job = *m_job;
    AppState &s = state();
    static const QStringList adds = {"ItemSystem", "ItemZone",    "ItemRoom",     "ItemWall", "ItemWindow",
                                     "ItemDoor",   "ItemCeiling", "ItemSkylight", "ItemFloor"};
    if (toolName == QLatin1String("mnuFileNew")) {
        job.NewJob();
    } else if (toolName == QLatin1String("mnuFileSave")) {
        job.SaveJob();
    } else if (isJobFilesCommand(toolName)) {
        jobFilesCommand(toolName);
    } else if (toolName == QLatin1String("mnuFileCRDB")) {
        if (DBCompact(s))
            prompt().message(kCompactedMessage, PromptIcon::Information);
    } else if (toolName == QLatin1String("mnuFileExit")) {
        // The active editor is saved before the exit check, so that the check sees the job with
        // the latest entries.
        if (m_shutdown) {
            job.SaveActiveEditor();
            bool cancel = false;
            // The order of the branches matters from here: a function registered through
            // setToolCommand comes before the built-in commands below, but cannot replace those
            // tested above.
            m_shutdown->CheckExit(cancel);
        }
    } else if (m_toolCommands.contains(toolName)) {
        m_toolCommands.value(toolName)();
    } else if (toolName == QLatin1String("mnuReports")) {
        reportCommand();
    } else if (toolName == QLatin1String("mnuReportsSystem")) {
        if (m_systemReport)
            m_systemReport();
    } else if (toolName == QLatin1String("mnuCorvaCheck")) {
        checkCommand();
    } else if (toolName == QLatin1String("mnuCalculator")) {
        bool started = false;
        for (const QString &program : calculatorPrograms()) {
            const QString path = QStandardPaths::findExecutable(program);
            // A program that is found but fails to start does not end the search; the next one is
            // tried. The message appears only when the whole list has failed.
            if (!path.isEmpty() && QProcess::startDetached(path, {})) {
                started = true;
                break;
            }
        }
        if (!started)
            prompt().message(kNoCalculatorMessage, PromptIcon::Exclamation);
    } else if (toolName == QLatin1String("mnuDebugToggle")) {
        toggleDebug();
    } else if (toolName == QLatin1String("UserManual")) {
        openManual();
    } else if (toolName == QLatin1String("mnuHelpUpdates")) {
        OpenDocument(QStringLiteral("\\Pellix Software Updates.url"));
    } else if (toolName == QLatin1String("mnuHelpAbout")) {
        auto *about = new FrmAbout(this);
        about->setWindowFlag(Qt::Window);
        about->show();
    } else if (toolName == QLatin1String("mnuTreeCut")) {
        job.CutNode();
    } else if (toolName == QLatin1String("mnuTreeCopy")) {
        job.CopyNode();
    } else if (toolName == QLatin1String("mnuTreePaste")) {
        job.PasteNode();
    } else if (toolName == QLatin1String("mnuTreeDelete")) {
        // 6 is ButtonDelete, so the pop-up's Delete takes the same path as the Delete button of
        // the Load tab, whereas "ItemDelete" calls the job directly.
        vaBtn1_Click(6);
    } else if (toolName == QLatin1String("mnuTRExpandSubs")) {
        ExpandAllBelow();
    } else if (toolName == QLatin1String("mnuTRCollapseSubs")) {
        CollapseAllBelow();
    } else if (adds.contains(toolName)) {
        // Entries still pending in an editor come first: a true result ends the command before
        // anything is added to the job.
        if (CheckPendingInput(s))
            return;
        // The case numbers are positions in the adds list: "ItemRoom" is entry 2 and runs AddRoom.
        // Reordering the list means renumbering the cases.
        switch (adds.indexOf(toolName)) {
        case 0: job.AddSystem(); break;
        case 1: job.AddZone(); break;
        case 2: job.AddRoom(); break;
        case 3: job.AddWall(-1, 0); break;
        case 4: job.AddWindow(); break;
        case 5: job.AddDoor(); break;
        case 6: job.AddCeiling(); break;
        case 7: job.AddSkylight(); break;
        case 8: job.AddFloor(); break;
        default: break;
        }
    } else if (toolName == QLatin1String("ItemDelete")) {
        job.RemoveItem();
    } else if (toolName == QLatin1String("popDragCopy")) {
        dropCommand(true);
    } else if (toolName == QLatin1String("popDragMove")) {
        dropCommand(false);
    }
}

void FrmMain::reportCommand()
{
    AppState &s = state();
    // The gate: the check window stays (and comes to the front) while it
    // lists items or is on screen; the reports wait for it.
    s.gCheckAutoRun = true;
    bool found = false;
    m_check->AutoGenerate(found);
    // The gate reads the flag in the state, not the local result. When it is set, the command
    // returns with gCheckAutoRun still true; checkCommand or a later report run that passes the
    // gate clears it.
    if (s.gCheckFoundErrors) {
        m_check->showOnTop();
        return;
    }
    s.gCheckAutoRun = false;
    // The load procedure of each system: a zoned system is calculated by the
    // peak procedure when the option says so.
    SetSystemsVAV(s.dbLoadData, s.gAutoPeak);
    if (m_showReports)
        m_showReports();
}

void FrmMain::setSystemReportCommand(std::function<void()> run)
{
    m_systemReport = std::move(run);
    // An empty function disables the command again.
    tool(QStringLiteral("mnuReportsSystem"))->setEnabled(bool(m_systemReport));
}

void FrmMain::checkCommand()
{
    state().gCheckAutoRun = false;
    // The loads as the summary would show them: the items the calculation
    // leaves out for a bad stored number are listed with the findings.
    if (m_rollUp)
        m_rollUp->RecalcAndRollUp(0, false);
    bool found = false;
    m_check->GenerateAll(found);
    if (!found)
        prompt().message(kNoInputErrorsMessage, PromptIcon::Information);
    else
        m_check->showOnTop();
}

void FrmMain::toggleDebug()
{
    AppState &s = state();
    s.gDebugMode = !s.gDebugMode;
    QAction *toggle = tool(QStringLiteral("mnuDebugToggle"));
    const QSignalBlocker block(toggle);
    // The flag in the state decides and the tick follows. A click has already flipped the
    // checkable action by now, while a direct DispatchCommand has not; setting the value, instead
    // of flipping it, suits both.
    toggle->setChecked(s.gDebugMode);
    MDIForm_Resize();
}

void FrmMain::dropCommand(bool copy)
{
    AppState &s = state();
    const QString source = s.gClipboardKey;
    const QString target = s.gDropTargetKey;
    // Both keys were stored in the state before this command ran, so each is looked up again; if
    // either item is no longer in the tree, nothing happens.
    if (!m_job->tree().contains(source) || !m_job->tree().contains(target))
        return;
    // The job re-checks the rules, selects and opens the target under the
    // tree-busy flag.
    m_job->DropItem(source, target, copy);
}

void FrmMain::ExpandAllBelow()
{
    expandChildren(true);
}

void FrmMain::CollapseAllBelow()
{
    expandChildren(false);
}

void FrmMain::expandChildren(bool expand)
{
    // Only the selected item and its direct children change; the tree is
    // drawn once at the end, also after a failure.
    const QString selected = m_job->tree().selectedKey();
    if (selected.isEmpty())
        return;
    m_tree->setUpdatesEnabled(false);
    try {
        for (const QString &child : m_job->tree().children(selected))
            m_job->tree().setExpanded(child, expand);
        // Collapsing leaves the selected item itself as it is, so its children stay listed. With
        // three children, expanding opens four items and collapsing closes three.
        if (expand) {
            m_job->tree().setExpanded(selected, true);
            m_tree->scrollTo(m_model->indexForKey(selected));
        }
    } catch (...) {
        // Ends quietly: nothing to tell the user.
    }
    // Stands after the handler so that it is reached on both paths; a tree left with updates off
    // would stop repainting.
    m_tree->setUpdatesEnabled(true);
}

} // namespace corvane
