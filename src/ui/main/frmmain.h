#pragma once
// The main window: the menu and tool bar with every command, the left pane
// (the "Load" tab with the job tree, the button bar and the load read-outs,
// the "Summary" tab with the summary tree), the splitter whose position the
// settings database keeps, and the editor area that shows one editor at a
// time. It answers the job model as its JobWindow.
//
// Every command is a named QAction (the name is the command); a click on any
// copy of it in the menu, the tool bar or a pop-up menu runs DispatchCommand
// with that name. Every entry point of the window (commands, tree handlers,
// tab and button clicks, the close query) runs inside the entry guard: a
// failure is reported and the window goes on with its flags, pointer and
// drag state reset.

#include "job/jobservices.h"
#include "ui/main/frmsplash.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QToolBar;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace corvane {

struct AppState;
class CorvaCheck;
class EditorRegistry;
class FrmCompare;
class FrmCustInfo;
class ItemEditor;
class Job;
class JobTreeModel;
class Shutdown;

class FrmMain : public QMainWindow, public JobWindow, public ItemLoadReadouts {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("Corvane - Residential HVAC Load Calculation");
    static inline const QString kSelectItemMessage =
        QStringLiteral("You must have an item selected in the list to use this button.");
    static inline const QString kCompactedMessage = QStringLiteral("All databases compacted and repaired.");
    static inline const QString kNoInputErrorsMessage = QStringLiteral("No input errors detected!");
    static inline const QString kNoCalculatorMessage =
        QStringLiteral("No calculator program was found on this computer. Install the galculator package (or "
                       "gnome-calculator, kcalc or mate-calc), then choose Calculator again.");
    // The desktop calculators the Calculator command tries, in order.
    static QStringList calculatorPrograms();
    // Help > User Manual: the manual of the data folder in the desktop's PDF
    // viewer, or a message saying why it cannot be shown.
    void openManual();
    // The narrowest left pane, in twips.
    static constexpr int kMinPaneTwips = 500;
    // The left pane's width before the user ever moved the splitter, in twips.
    static constexpr int kDesignPaneTwips = 4200;

    explicit FrmMain(QWidget *parent = nullptr);
    ~FrmMain() override;

    // Builds the window around the job and the forms that exist. The objects
    // are not owned; the forms become children of the editor area.
    void setupJob(Job *job, EditorRegistry *editors, FrmCustInfo *custInfo, FrmCompare *infoPane, Shutdown *shutdown);
    // The whole-job recalculation and roll-up of the summary tab and the
    // input check rules; either may be absent (nothing computed, nothing
    // found).
    void setLoadRollUp(LoadRollUp *rollUp) { m_rollUp = rollUp; }
    void setInputCheckRules(InputCheckRules *rules);
    // The settings form shown for the fixed item "setup", with the refresh
    // of its drill-down list that follows each showing; until it exists an
    // empty pane with its name stands there. The form joins the editor area.
    void setSettingsForm(QWidget *form, std::function<void()> refreshLists = {});
    // The editor area: the parent of the forms shown beside the job tree.
    QWidget *clientArea() const;

    // The forms loaded at start-up, in their order, each with its load step
    // (the steps run under the tree-busy flag while the start-up screen's
    // bar advances).
    void setPreloadedForms(std::vector<std::pair<QString, std::function<void()>>> forms)
    {
        m_preload = std::move(forms);
    }
    void setStartupScreen(FrmSplash *splash) { m_splash = splash; }
    // The load handling: the preloaded forms, the job tree, the pane width,
    // the start-up screen closed and the customer item opened. A failure is
    // reported under "MDIForm_Load()" and leaves no flag set.
    void MDIForm_Load();
    // Stretches the tool bar's spacer so that the debug switch sits at the
    // right end, and refreshes the tool bar's layout.
    void MDIForm_Resize();
    int toolbarRefreshes() const { return m_toolbarRefreshes; }

    // --- Commands ---------------------------------------------------------
    // Runs the command of the tool with that name; unknown names do nothing.
    void DispatchCommand(const QString &toolName);
    // The action of a tool by name (every copy in menus and bars is this one
    // action); nullptr for a name the window does not have.
    QAction *tool(const QString &toolName) const;
    // The tools of a band, in order ("mnuMain", "popFile", "mnuUtilities",
    // "popHelp", "mnuItems", "popTreeRight", "popDrag"); separators are "|".
    QStringList bandTools(const QString &band) const;
    void ExpandAllBelow();
    void CollapseAllBelow();
    void vaBtn1_Click(int index);
    // The report command's dialog; until it exists the command stops after
    // the gate and the load-procedure flags.
    void setReportDialog(std::function<void()> show) { m_showReports = std::move(show); }
    // The "System Report" command; it stands disabled until it is given.
    void setSystemReportCommand(std::function<void()> run);
    // The design tools of the Utilities menu (mnuUtilBatch, mnuDuctTools,
    // mnuUtilitiesRotate, mnuradTools): the command opens its window and is
    // enabled from then on.
    void setToolCommand(const QString &toolName, std::function<void()> open);

    // --- Job files: open, transfer, backup, restore (frmmainjobfiles.cpp) ---
    static bool isJobFilesCommand(const QString &toolName);
    void jobFilesCommand(const QString &toolName);
    // After a restore: the tree and the editors are rebuilt from the restored
    // working rows, the option switches and company name read again.
    void refreshAfterRestore(bool jobFile, bool setupFiles);

    // --- The item dispatch -------------------------------------------------
    void NodeClick(const QString &key) override;
    void ShowForm(QWidget *form);

    // --- Tree handlers (the tree's mouse events arrive here) ---------------
    void trvMain_Expand(const QString &key);
    void trvMain_Collapse(const QString &key);

    // --- Summary tab ---------------------------------------------------------
    void SSTab1_Click(int tab);
    void CalcSummary();
    void PopSummary();
    // Copies the job tree's items below parentKey under parent, the summary
    // tree's copy of that item.
    void CopySumNodes(QTreeWidgetItem *parent, const QString &parentKey);

    // --- Widgets tests and other forms reach --------------------------------
    QTreeView *trvMain() const { return m_tree; }
    JobTreeModel *treeModel() const { return m_model; }
    QTreeWidget *trvSumm() const { return m_summary; }
    QTabWidget *SSTab1() const { return m_tabs; }
    QSplitter *splitter() const { return m_splitter; }
    // vaBtn1: the add buttons of the Load tab and its Delete button.
    enum Button {
        ButtonWall,
        ButtonWindow,
        ButtonDoor,
        ButtonCeiling,
        ButtonSkylight,
        ButtonFloor,
        ButtonDelete,
        ButtonRoom,
        ButtonSystem,
        ButtonCount
    };
    std::array<QPushButton *, ButtonCount> vaBtn1{};
    // fpLoad1: the heating, sensible and latent cooling loads of the current
    // item, then of the whole house.
    enum Readout { ItemHeating, ItemSensible, ItemLatent, TotalHeating, TotalSensible, TotalLatent, ReadoutCount };
    std::array<QLineEdit *, ReadoutCount> fpLoad1{};
    enum Caption { CaptionItem, CaptionTotal, CaptionHeating, CaptionSensible, CaptionLatent, CaptionCount };
    std::array<QLabel *, CaptionCount> Label1{};
    Job *job() const { return m_job; }
    CorvaCheck *corvaCheck() const { return m_check; }
    // The widget the editor area shows now.
    QWidget *currentEditor() const;
    // The pane width in twips and the conversion the window uses.
    int paneWidthTwips() const;
    double twipsPerPixel() const;
    // Sets the pane width (twips) as the splitter would, then stores it.
    void setPaneWidthTwips(int twips);
    // Takes the pane width stored in defaults.leftwidth (at least the
    // minimum); without a row the pane keeps its design width.
    void applyStoredPaneWidth();
    // The splitter's release: stores the pane width in defaults.leftwidth.
    void picSize_MouseUp();
    // The drag state of the job tree.
    bool dragging() const { return m_dragging; }
    QString dropHighlight() const { return m_dropKey; }

    // ItemLoadReadouts: read-outs 0, 1 and 2; the "Total" column is laid out
    // but never written.
    void setItemLoad(int index, const QString &text) override;
    QString itemLoad(int index) const override;
    void setInputsComplete(bool complete) override;

    // JobWindow
    void showJobForm() override;
    void showFirstTab() override;
    void reloadForms() override;
    void setBusyCursor(bool busy) override;
    void unloadAllForms() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Runs a UI entry point: a failure is reported, the tree flags, the
    // wait pointer, the drag state and the tree's selection are put back.
    bool guardEntry(const QString &procName, const std::function<void()> &body);
    AppState &state() const;

    void buildCommands();
    QAction *addTool(const QString &name, const QString &caption);
    QMenu *buildMenu(const QString &band, const QString &caption);
    QWidget *buildLeftPane();
    void connectTree();

    void showEditor(QWidget *editor, const QString &formName);
    QWidget *placeholderPane(const QString &formName);
    // The editor area's page that holds form, added on first use.
    QWidget *editorPage(QWidget *form);
    ItemEditor *itemEditor(const QString &formName) const;
    void selectInTree(const QString &key);
    void clearReadouts();
    // The job announced a stored change: the read-outs follow the loads of
    // the item whose editor was opened last.
    void followItemLoads(int node, const QStringList &columns);

    void reportCommand();
    void checkCommand();
    void toggleDebug();
    void dropCommand(bool copy);
    void expandChildren(bool expand);

    // Mouse handling of the job tree.
    bool treeMousePress(QMouseEvent *event);
    bool treeMouseMove(QMouseEvent *event);
    bool treeMouseRelease(QMouseEvent *event);
    void treeDrop();
    void resetDrag();
    static bool isDraggableTag(const QString &tag);

    void selectSummaryCounterpart();

    int m_toolbarRefreshes = 0;
    Job *m_job = nullptr;
    EditorRegistry *m_editors = nullptr;
    QPointer<FrmCustInfo> m_custInfo;
    QPointer<FrmCompare> m_infoPane;
    QPointer<QWidget> m_settingsForm;
    std::function<void()> m_refreshSettingsLists;
    Shutdown *m_shutdown = nullptr;
    LoadRollUp *m_rollUp = nullptr;
    CorvaCheck *m_check = nullptr;
    std::function<void()> m_showReports;
    std::function<void()> m_systemReport;
    QHash<QString, std::function<void()>> m_toolCommands;
    std::vector<std::pair<QString, std::function<void()>>> m_preload;
    QPointer<FrmSplash> m_splash;

    QHash<QString, QAction *> m_tools;
    QHash<QString, QStringList> m_bands;
    QHash<QString, QMenu *> m_popups;
    QToolBar *m_mainBar = nullptr;
    QWidget *m_spacer = nullptr;

    QSplitter *m_splitter = nullptr;
    QTabWidget *m_tabs = nullptr;
    QTreeView *m_tree = nullptr;
    JobTreeModel *m_model = nullptr;
    QTreeWidget *m_summary = nullptr;
    QStackedWidget *m_editorArea = nullptr;
    QHash<QString, QWidget *> m_placeholders;

    QString m_shownKey;   // the tree item whose editor is on screen
    QString m_readoutKey; // the item whose stored loads the read-outs show ("" none)
    bool m_selecting = false;
    bool m_switchingTab = false;
    bool m_busy = false;
    int m_busyDepth = 0;

    // Drag state of the job tree.
    QString m_dragKey;
    QPoint m_dragStart{-1, -1};
    bool m_dragging = false;
    bool m_dragCopy = false;
    bool m_inMouseDown = false;
    QString m_dropKey;
};

// The one main window of the run, created on first use ("referring to the
// main window loads it"). destroyMainWindow ends it (tests, shutdown).
FrmMain *mainWindow();
bool mainWindowLoaded();
void destroyMainWindow();

} // namespace corvane
