/*
 * Runs the main window: a left pane with the job tree, buttons and load read-outs, and a stack of
 * editor pages on the right. The constructor makes a bare window; setupJob must supply the job and
 * build the panes before MDIForm_Load can fill the tree and open the first form. NodeClick is the
 * centre: it stores the editor being left, loads the chosen item into its form and records the
 * item in m_shownKey. m_readoutKey names the item whose loads the read-outs follow, which can
 * differ from the one shown. User actions run through guardEntry, which brings the tree back to
 * m_shownKey after a failure.
 */
#include "ui/main/frmmain.h"

#include "calc/components/shownloads.h"
#include "data/appstate.h"
#include "data/database.h"
#include "data/helpers.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "data/setup/defaultsrecord.h"
#include "job/editorregistry.h"
#include "job/flagscope.h"
#include "job/job.h"
#include "job/jobrows.h"
#include "job/nodekey.h"
#include "job/nodelookups.h"
#include "job/shutdown.h"
#include "ui/common/entryguard.h"
#include "ui/common/windowhelpers.h"
#include "ui/editors/frmcompare.h"
#include "ui/editors/frmcustinfo.h"
#include "ui/editors/itemeditor.h"
#include "ui/editors/toolbarkeys.h"
#include "ui/main/frmcorvacheck.h"
#include "ui/main/frmsplash.h"
#include "ui/main/jobtreemodel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace corvane {

namespace {

// Becomes null by itself when the window is deleted, so mainWindowLoaded() stays right and
// mainWindow() can create a new window afterwards.
QPointer<FrmMain> g_mainWindow;

// The editor form of each tag word the dispatch knows.
const QHash<QString, QString> &editorOfTag()
{
    // The tags "inf", "vent" and "duct" share one form, which is why NodeClick tells that form
    // which face to show.
    static const QHash<QString, QString> forms = {
        {QStringLiteral("system"), QStringLiteral("frmSystem")},
        {QStringLiteral("zone"), QStringLiteral("frmZone")},
        {QStringLiteral("room"), QStringLiteral("frmRoom")},
        {QStringLiteral("wall"), QStringLiteral("frmWall")},
        {QStringLiteral("ceiling"), QStringLiteral("frmCeiling")},
        {QStringLiteral("window"), QStringLiteral("frmWindow")},
        {QStringLiteral("door"), QStringLiteral("frmDoor")},
        {QStringLiteral("skylight"), QStringLiteral("frmSkylight")},
        {QStringLiteral("floor"), QStringLiteral("frmFloor")},
        {QStringLiteral("inf"), QStringLiteral("frmInfVentDuct")},
        {QStringLiteral("vent"), QStringLiteral("frmInfVentDuct")},
        {QStringLiteral("duct"), QStringLiteral("frmInfVentDuct")},
    };
    return forms;
}

// Paints the drop target of a drag in the job tree as a highlighted row.
class DropHighlightDelegate : public QStyledItemDelegate {
public:
    // The window and the model are borrowed and must outlive the delegate, which belongs to the
    // tree view.
    DropHighlightDelegate(const FrmMain *window, const JobTreeModel *model, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_window(window)
        , m_model(model)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        // An empty highlight means no drag target. Testing it first keeps an index with an empty
        // key from matching. The state is changed on a copy of the option, so the row looks
        // selected while the real selection stays as it is.
        if (!m_window->dropHighlight().isEmpty() && m_model->keyForIndex(index) == m_window->dropHighlight())
            opt.state |= QStyle::State_Selected;
        QStyledItemDelegate::paint(painter, opt, index);
    }

private:
    const FrmMain *m_window;
    const JobTreeModel *m_model;
};

} // namespace

// No panes exist after this. Until setupJob has run, m_job is null and state() falls back to the
// application's state.
FrmMain::FrmMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kCaption);
    buildCommands();
    // A normal desktop size that fits a small screen as well as a large one.
    QSize size(1280, 800);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Takes at most 95% of the usable screen in each direction. With 1024 x 728 available the
        // window becomes 973 x 692; with 1920 x 1040 the limit is 1824 x 988 and 1280 x 800 stays.
        const QSize available = screen->availableGeometry().size();
        size = size.boundedTo(available * 0.95);
    }
    resize(size);
}

// Gives back what reaches beyond the window: the toolbar key handler, a drag in progress and the
// busy cursor, which would otherwise outlast it.
FrmMain::~FrmMain()
{
    setToolbarKeyHandler({});
    resetDrag();
    setBusyCursor(false);
}

// The job's own state takes precedence; the application's serves while there is no job.
AppState &FrmMain::state() const
{
    return m_job ? m_job->state() : appState();
}

// An inch has 1440 twips, so 96 dpi gives 15 twips per pixel and 144 dpi gives 10. The fallback of
// 15 is the value for 96 dpi.
double FrmMain::twipsPerPixel() const
{
    const int dpi = logicalDpiX();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

// Returns whether the body ran to its end, which closeEvent uses to decide if the window may
// close. On failure the busy cursor and any drag are undone as well, since the body may have
// stopped between starting and ending them.
bool FrmMain::guardEntry(const QString &procName, const std::function<void()> &body)
{
    AppState &s = state();
    return EntryGuard(objectName(), procName, {&s.gTreeBusy, &s.gLoadingNode})
        .onFailure([this] {
            setBusyCursor(false);
            resetDrag();
            // The tree shows the item whose editor is on screen, not the one
            // that failed to open.
            if (!m_shownKey.isEmpty() && m_job && m_job->tree().contains(m_shownKey)) {
                m_job->tree().select(m_shownKey);
                selectInTree(m_shownKey);
            }
        })
        .run(body);
}

// Call this after setupJob when a form is given, because editorPage needs the editor area. Without
// a form NodeClick shows a placeholder for the settings.
void FrmMain::setSettingsForm(QWidget *form, std::function<void()> refreshLists)
{
    m_settingsForm = form;
    m_refreshSettingsLists = std::move(refreshLists);
    if (form)
        editorPage(form);
}

QWidget *FrmMain::clientArea() const
{
    return m_editorArea;
}

// Has an effect only once setupJob has created m_check.
void FrmMain::setInputCheckRules(InputCheckRules *rules)
{
    if (m_check)
        m_check->setRules(rules);
}

// --- Building the window -------------------------------------------------------

void FrmMain::setupJob(Job *job, EditorRegistry *editors, FrmCustInfo *custInfo, FrmCompare *infoPane,
                       Shutdown *shutdown)
{
    // m_job has to be set before buildLeftPane, which builds the tree model on the job's tree.
    m_job = job;
    m_editors = editors;
    m_custInfo = custInfo;
    m_infoPane = infoPane;
    m_shutdown = shutdown;

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("picSize"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(buildLeftPane());
    m_editorArea = new QStackedWidget(m_splitter);
    m_editorArea->setObjectName(QStringLiteral("editorArea"));
    // This blank page keeps index 0, to which unloadAllForms returns.
    m_editorArea->addWidget(new QWidget(m_editorArea)); // nothing shown yet
    for (QWidget *form : {static_cast<QWidget *>(custInfo), static_cast<QWidget *>(infoPane)})
        if (form)
            editorPage(form);
    m_splitter->addWidget(m_editorArea);
    // Resizing the window gives or takes room in the editor area, while the left pane keeps its
    // width.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // Handle 1 is the one between the two panes; handle 0 belongs to the left edge and is not
    // visible.
    m_splitter->handle(1)->installEventFilter(this);
    m_splitter->setSizes({qRound(kDesignPaneTwips / twipsPerPixel()), width()});
    setCentralWidget(m_splitter);

    // The check gets a way to open an item by its key. Selecting alone opens no editor, so the
    // callback also brings the tree's tab to the front and calls NodeClick.
    m_check = new CorvaCheck(
        job->state(), job->tree(),
        [this](const QString &key) {
            m_job->tree().select(key);
            showFirstTab();
            NodeClick(key);
        },
        this);
    connectTree();
    connect(job, &Job::nodeChanged, this, &FrmMain::followItemLoads);
}

// The tab widget starts without a parent; adding it to the splitter in setupJob gives it one.
QWidget *FrmMain::buildLeftPane()
{
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->setMinimumWidth(qRound(kMinPaneTwips / twipsPerPixel()));

    // "Load": the job tree, the button bar and the read-outs.
    auto *load = new QWidget(m_tabs);
    auto *loadLayout = new QVBoxLayout(load);
    loadLayout->setContentsMargins(4, 4, 4, 4);
    m_tree = new QTreeView(load);
    m_tree->setObjectName(QStringLiteral("trvMain"));
    m_tree->setHeaderHidden(true);
    // A minimum of one pixel, here and on the buttons and read-outs, keeps their preferred sizes
    // from setting the narrowest width of the pane.
    m_tree->setMinimumWidth(1);
    m_model = new JobTreeModel(&m_job->tree(), this);
    m_tree->setModel(m_model);
    // setItemDelegate takes no ownership, so the delegate gets the tree as its parent.
    m_tree->setItemDelegate(new DropHighlightDelegate(this, m_model, m_tree));
    m_tree->setContextMenuPolicy(Qt::NoContextMenu); // the right press shows the tree's menu
    // Mouse events of an item view arrive at its viewport, so a filter on the view itself would
    // miss them.
    m_tree->viewport()->installEventFilter(this);
    loadLayout->addWidget(m_tree, 1);

    auto *buttons = new QGridLayout;
    buttons->setSpacing(4);
    // Captions and places are both indexed by the button's number, which is also passed to
    // vaBtn1_Click. Number 6 is "Delete" and sits at row 0, column 2. Reordering one array means
    // reordering the other and the enum.
    const char *captions[ButtonCount] = {"Wall",  "Window", "Door", "Ceiling", "Skylight",
                                         "Floor", "Delete", "Room", "System"};
    // Rows: Room System Delete / Wall Window Door / Ceiling Skylight Floor.
    const int places[ButtonCount][2] = {{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {0, 2}, {0, 0}, {0, 1}};
    for (int i = 0; i < ButtonCount; ++i) {
        vaBtn1[i] = new QPushButton(QLatin1String(captions[i]), load);
        vaBtn1[i]->setObjectName(QStringLiteral("vaBtn1(%1)").arg(i));
        vaBtn1[i]->setMinimumWidth(1);
        buttons->addWidget(vaBtn1[i], places[i][0], places[i][1]);
        connect(vaBtn1[i], &QPushButton::clicked, this, [this, i] { vaBtn1_Click(i); });
    }
    loadLayout->addLayout(buttons);

    auto *readouts = new QGridLayout;
    readouts->setHorizontalSpacing(6);
    const char *labels[CaptionCount] = {"Current Item", "Total", "Heating", "Sens. Cooling", "Lat. Cooling"};
    for (int i = 0; i < CaptionCount; ++i) {
        Label1[i] = new QLabel(QLatin1String(labels[i]), load);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
    }
    Label1[CaptionItem]->setAlignment(Qt::AlignCenter);
    Label1[CaptionTotal]->setAlignment(Qt::AlignCenter);
    readouts->addWidget(Label1[CaptionItem], 0, 0);
    readouts->addWidget(Label1[CaptionTotal], 0, 1);
    for (int i = 0; i < ReadoutCount; ++i) {
        fpLoad1[i] = new QLineEdit(load);
        fpLoad1[i]->setObjectName(QStringLiteral("fpLoad1(%1)").arg(i));
        fpLoad1[i]->setReadOnly(true);
        fpLoad1[i]->setAlignment(Qt::AlignRight);
        fpLoad1[i]->setFocusPolicy(Qt::NoFocus);
        fpLoad1[i]->setMinimumWidth(1);
        // Fills column by column, three rows each, below the headings in row 0. Index 0 lands in
        // row 1, column 0; index 4 in row 2, column 1, the total beside "Sens. Cooling".
        readouts->addWidget(fpLoad1[i], 1 + i % 3, i / 3);
    }
    for (int row = 0; row < 3; ++row)
        readouts->addWidget(Label1[CaptionHeating + row], 1 + row, 2);
    readouts->setColumnStretch(0, 2);
    readouts->setColumnStretch(1, 1);
    loadLayout->addLayout(readouts);
    m_tabs->addTab(load, QStringLiteral("Load"));

    // "Summary": the summary tree.
    m_summary = new QTreeWidget(m_tabs);
    m_summary->setObjectName(QStringLiteral("trvSumm"));
    m_summary->setHeaderHidden(true);
    m_summary->setColumnCount(1);
    m_tabs->addTab(m_summary, QStringLiteral("Summary"));
    // Connected after both tabs are added, because adding the first tab already emits
    // currentChanged. m_switchingTab silences the handler while showFirstTab changes the tab.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        if (!m_switchingTab)
            guardEntry(QStringLiteral("SSTab1_Click"), [&] { SSTab1_Click(tab); });
    });
    return m_tabs;
}

// Needs the tree, its model and its selection model, so it runs after buildLeftPane. Selection
// travels both ways between the job tree and the view; m_selecting stops a change made by
// selectInTree from being sent back.
void FrmMain::connectTree()
{
    // The view follows the job tree's selection and expanded states; moving
    // the current item with the keyboard selects but opens no editor.
    connect(&m_job->tree(), &JobTree::selectionChanged, this, [this](const QString &key) { selectInTree(key); });
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (!m_selecting && current.isValid())
            m_job->tree().select(m_model->keyForIndex(current));
    });
    connect(m_model, &JobTreeModel::expandedChanged, m_tree,
            [this](const QModelIndex &index, bool expanded) { m_tree->setExpanded(index, expanded); });
    // The view emits this for setExpanded() calls as well as for clicks, so the handler also runs
    // when the job tree caused the change.
    connect(m_tree, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        const QString key = m_model->keyForIndex(index);
        guardEntry(QStringLiteral("trvMain_Expand"), [&] { trvMain_Expand(key); });
    });
    connect(m_tree, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        const QString key = m_model->keyForIndex(index);
        guardEntry(QStringLiteral("trvMain_Collapse"), [&] { trvMain_Collapse(key); });
    });
    // Applies the stored state again when children arrive, so a parent held as expanded shows its
    // new row. An invalid parent is the root, which has no such state.
    connect(m_model, &QAbstractItemModel::rowsInserted, m_tree, [this](const QModelIndex &parent) {
        if (parent.isValid())
            m_tree->setExpanded(parent, m_job->tree().expanded(m_model->keyForIndex(parent)));
    });
    // The view connected its own reset handler in setModel, before this one, so it has already
    // dropped its expanded rows when the states are restored here.
    connect(m_model, &QAbstractItemModel::modelReset, m_tree, [this] {
        // After a rebuild every item shows the state the tree holds.
        std::function<void(const QModelIndex &)> follow = [&](const QModelIndex &parent) {
            for (int r = 0; r < m_model->rowCount(parent); ++r) {
                const QModelIndex index = m_model->index(r, 0, parent);
                m_tree->setExpanded(index, m_job->tree().expanded(m_model->keyForIndex(index)));
                follow(index);
            }
        };
        // The empty index is the root; each item is set before its children are visited.
        follow({});
    });
}

// --- Loading ---------------------------------------------------------------------

void FrmMain::MDIForm_Load()
{
    // Start-up needs the job and panes from setupJob; without a job nothing is loaded.
    if (!m_job)
        return;
    // Unlike guardEntry, the failure path here does not put the selection back to an item shown
    // earlier.
    EntryGuard(objectName(), QStringLiteral("MDIForm_Load()"), {&state().gTreeBusy, &state().gLoadingNode})
        .onFailure([this] {
            setBusyCursor(false);
            resetDrag();
        })
        .run([this] {
            resetDrag();
            // The forms load and the tree is built under the tree-busy flag, so
            // the new job's system is added without its question and no editor
            // stores anything.
            const FlagScope treeBusy(m_job->state().gTreeBusy, true);
            // Advances the splash bar, if there is one, and handles waiting events so that it is
            // repainted during the long start-up work.
            const auto step = [this](int value) {
                if (m_splash) {
                    m_splash->pb->setRange(0, 12);
                    m_splash->pb->setValue(value);
                }
                QApplication::processEvents();
            };
            step(0);
            // Preload entry k moves the bar to k + 1: the first shows 1, the third shows 3. An
            // entry without a function still advances the bar.
            for (std::size_t k = 0; k < m_preload.size(); ++k) {
                step(static_cast<int>(k) + 1);
                if (m_preload[k].second)
                    m_preload[k].second();
            }
            m_job->MakeTree();
            step(11);
            applyStoredPaneWidth();
            m_job->tree().select(kCustInfoKey);
            selectInTree(kCustInfoKey);
            if (m_splash)
                m_splash->close();
            QApplication::processEvents();
            // Selecting the row opened no form, so this call does. The tree-busy flag is still set
            // here, because treeBusy lives until the end of the body.
            NodeClick(kCustInfoKey);
        });
}

void FrmMain::applyStoredPaneWidth()
{
    // Without a stored width (no row, or a row another form added) the pane
    // keeps its design width.
    const std::optional<double> stored = setup::StoredPaneWidth(state().dbSettings);
    if (!stored)
        return;
    // Narrower stored widths are raised to the minimum. At 96 dpi a stored 4500 twips, if above
    // the minimum, gives 300 pixels, and a window 1280 wide is split into 300 and 980. The right
    // side never drops below 1.
    const int twips = *stored > kMinPaneTwips ? static_cast<int>(*stored) : kMinPaneTwips;
    m_splitter->setSizes({qRound(twips / twipsPerPixel()), qMax(1, width() - qRound(twips / twipsPerPixel()))});
}

// Reads the width the splitter really has, so 300 pixels at 96 dpi give 4500 twips. Before
// setupJob the result is 0.
int FrmMain::paneWidthTwips() const
{
    return m_splitter ? qRound(m_splitter->sizes().value(0) * twipsPerPixel()) : 0;
}

void FrmMain::setPaneWidthTwips(int twips)
{
    const int pane = qRound(qMax(twips, kMinPaneTwips) / twipsPerPixel());
    // When the splitter is not wider than the wanted pane, for instance before its first layout,
    // the window's width is used to share out the space.
    const int total = m_splitter->width() > pane ? m_splitter->width() : width();
    m_splitter->setSizes({pane, qMax(1, total - pane)});
    // Stores the width like a release of the mouse. The value is read back from the splitter, so
    // it may differ from the one asked for.
    picSize_MouseUp();
}

void FrmMain::picSize_MouseUp()
{
    // Every release stores the width, also after a click without a move.
    setup::StorePaneWidth(state().dbSettings, paneWidthTwips());
}

// --- The item dispatch -------------------------------------------------------------

QWidget *FrmMain::currentEditor() const
{
    // Unwraps the scroll area that editorPage puts around a form. The blank first page has none
    // and is returned itself.
    if (!m_editorArea)
        return nullptr;
    QWidget *page = m_editorArea->currentWidget();
    auto *scroll = qobject_cast<QScrollArea *>(page);
    return scroll ? scroll->widget() : page;
}

// Safe to repeat for the same form: an existing page is found and returned, so a form is not
// wrapped twice.
QWidget *FrmMain::editorPage(QWidget *form)
{
    // Each form sits in a page of its own that scrolls when the area is
    // smaller than the form: the area then asks no more room than the
    // narrowest page, so a large form neither pushes the window beyond the
    // screen nor stops the left pane from widening.
    for (int i = 0; i < m_editorArea->count(); ++i) {
        auto *scroll = qobject_cast<QScrollArea *>(m_editorArea->widget(i));
        if (scroll && scroll->widget() == form)
            return scroll;
    }
    auto *scroll = new QScrollArea(m_editorArea);
    scroll->setObjectName(form->objectName() + QStringLiteral("Page"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // the Tab key goes from the pane into the form's fields
    scroll->setWidgetResizable(true);
    // The scroll area becomes the form's parent and deletes the form along with itself.
    scroll->setWidget(form);
    m_editorArea->addWidget(scroll);
    return scroll;
}

QWidget *FrmMain::placeholderPane(const QString &formName)
{
    // An editor that is not part of the program yet: an empty pane that
    // names it, so that the dispatch is complete.
    if (QWidget *pane = m_placeholders.value(formName))
        return pane;
    auto *pane = new QWidget(m_editorArea);
    // Carries the form's own name, so its page is named the same way as a real editor's page.
    pane->setObjectName(formName);
    auto *layout = new QVBoxLayout(pane);
    auto *label = new QLabel(formName, pane);
    label->setObjectName(QStringLiteral("placeholderName"));
    label->setAlignment(Qt::AlignCenter);
    label->setEnabled(false);
    layout->addWidget(label);
    // Kept by name so that the next visit reuses this pane instead of adding another page to the
    // stack.
    m_placeholders.insert(formName, pane);
    return pane;
}

// Gives null without a registry or when the form is not an ItemEditor; NodeClick then shows a
// placeholder.
ItemEditor *FrmMain::itemEditor(const QString &formName) const
{
    return m_editors ? dynamic_cast<ItemEditor *>(m_editors->form(formName)) : nullptr;
}

// A form shown for the first time gets its page here, so forms need not be registered beforehand.
void FrmMain::ShowForm(QWidget *form)
{
    if (!form || !m_editorArea)
        return;
    m_editorArea->setCurrentWidget(editorPage(form));
    form->show();
    form->raise();
}

// Keeps the registry's active form in step with the screen. Code that loads an editor without
// showing it must not call this.
void FrmMain::showEditor(QWidget *editor, const QString &formName)
{
    if (m_editors)
        m_editors->setActiveForm(formName);
    ShowForm(editor);
}

// Moves the view's current row without writing back to the job tree and without opening an editor.
// A key the model does not know leaves the row where it is.
void FrmMain::selectInTree(const QString &key)
{
    if (!m_model)
        return;
    const QModelIndex index = m_model->indexForKey(key);
    if (!index.isValid())
        return;
    m_selecting = true;
    m_tree->setCurrentIndex(index);
    m_selecting = false;
}

// Clears the current item's figures and leaves the totals alone.
void FrmMain::clearReadouts()
{
    for (int i = ItemHeating; i <= ItemLatent; ++i)
        fpLoad1[i]->clear();
}

// Opens the item with this key. The order matters: pending input may stop the change first, the
// editor being left is stored next, and only then are read-outs and forms touched. The form is
// loaded before it is shown, and m_shownKey is set last.
void FrmMain::NodeClick(const QString &key)
{
    if (!m_job || !m_editorArea)
        return;
    if (CheckPendingInput(m_job->state()))
        return;
    // Scoped, so each return below also ends the busy cursor.
    const BusyCursor busy;
    m_job->SaveActiveEditor();
    const JobTree &tree = m_job->tree();
    // An unknown key ends here, with the old editor stored but the read-outs still intact.
    if (!tree.contains(key))
        return;
    AppState &s = m_job->state();
    const FlagScope loading(s.gLoadingNode, true);
    // The job information and setup rows serve as their own tags; for other rows the tree supplies
    // the tag.
    const QString tag = key == kCustInfoKey ? key : key == kSetupKey ? key : tree.tag(key);
    const ItemKind kind = kindOfTag(tag);
    // A wall or ceiling added by the room editor's buttons loads into its
    // editor without showing: the room stays on screen, and so do its loads
    // and input state on the read-outs.
    const bool quietAdd = s.gNoAutoSelect && (kind == ItemKind::Wall || kind == ItemKind::Ceiling);
    // Saved before the clearing below, so a quiet add can put everything back. The style sheet is
    // kept with the text because it carries the red mark for missing inputs.
    const QString keptReadoutKey = m_readoutKey;
    std::array<std::pair<QString, QString>, ItemLatent + 1> keptReadouts;
    for (int i = ItemHeating; i <= ItemLatent; ++i)
        keptReadouts[std::size_t(i)] = {fpLoad1[i]->text(), fpLoad1[i]->styleSheet()};
    clearReadouts();
    // While this is empty, followItemLoads matches no item, so the job, settings and information
    // panes show no item loads.
    m_readoutKey.clear();

    if (tag == kCustInfoKey) {
        if (m_custInfo)
            m_custInfo->LoadNode(key);
        showEditor(m_custInfo, EditorRegistry::kJobInfoForm);
    } else if (tag == kSetupKey) {
        QWidget *form = m_settingsForm ? m_settingsForm.data() : placeholderPane(QStringLiteral("frmSetup"));
        showEditor(form, QStringLiteral("frmSetup"));
        if (m_settingsForm && m_refreshSettingsLists)
            m_refreshSettingsLists();
    } else if (kind == ItemKind::Block || kind == ItemKind::Cfm || kind == ItemKind::Summary
               || kind == ItemKind::Load) {
        showEditor(m_infoPane, FrmCompare::kFormName);
    } else if (editorOfTag().contains(tag)) {
        const QString formName = editorOfTag().value(tag);
        ItemEditor *editor = itemEditor(formName);
        if (!editor) {
            showEditor(placeholderPane(formName), formName);
        } else {
            QString itemKey = key;
            const bool airLoad = formName == QLatin1String("frmInfVentDuct");
            if (airLoad) {
                editor->showFace(tag);
                // Ventilation and duct rows are edited through the infiltration row that
                // GetInfNode finds: if it returns 7, the form loads "n7". The clicked key still
                // goes into m_shownKey, so the tree stays on the row the user chose.
                if (kind != ItemKind::Infiltration)
                    itemKey = QStringLiteral("n%1").arg(GetInfNode(s.dbLoadData, key));
            }
            // Set before LoadNode, so load changes reported while the form is loading already
            // reach the read-outs.
            m_readoutKey = itemKey;
            editor->LoadNode(itemKey);
            if (!airLoad)
                editor->PopNames();
            // The new wall or ceiling has been loaded, but the read-outs go back to the item on
            // screen. Returning here also leaves the active form and m_shownKey untouched.
            if (quietAdd) {
                editor->refreshLists();
                m_readoutKey = keptReadoutKey;
                for (int i = ItemHeating; i <= ItemLatent; ++i) {
                    fpLoad1[i]->setText(keptReadouts[std::size_t(i)].first);
                    fpLoad1[i]->setStyleSheet(keptReadouts[std::size_t(i)].second);
                }
                return; // the editor on screen stays the one shown
            }
            showEditor(editor->editorWidget(), formName);
            editor->refreshLists();
        }
    } else {
        return; // a kind without an editor: the previous one stays
    }
    // Another item opens at the top of its editor, not where the one before
    // was left scrolled.
    if (key != m_shownKey)
        if (auto *page = qobject_cast<QScrollArea *>(m_editorArea->currentWidget())) {
            // Choosing the same item again skips this and keeps the scroll position.
            page->verticalScrollBar()->setValue(0);
            page->horizontalScrollBar()->setValue(0);
        }
    // Set last, so a failure above leaves the previous key for guardEntry to return to.
    m_shownKey = key;
}

// Accepts the three item figures; other indexes, including the totals, are ignored.
void FrmMain::setItemLoad(int index, const QString &text)
{
    if (index >= ItemHeating && index <= ItemLatent)
        fpLoad1[index]->setText(text);
}

void FrmMain::followItemLoads(int node, const QStringList &columns)
{
    // Ignores changes to items other than the one the read-outs follow. After a quiet add that is
    // still the room on screen.
    if (!m_job || m_readoutKey != NodeKey(node))
        return;
    // Changes to columns that hold no loads stop here, before a row is read.
    if (!components::NamesLoadColumns(columns))
        return;
    const std::optional<NodeRow> row = m_job->ItemRow(m_readoutKey);
    if (!row)
        return;
    // The system's row is fetched when the item's figures depend on it. It stays empty if no
    // system is found, and ShownLoadsOf has to cope with that.
    std::optional<NodeRow> system;
    if (components::ShownLoadsNeedSystem(*row)) {
        JobRows rows(state().dbLoadData);
        rows.setTree(&m_job->tree());
        if (const int id = rows.systemOf(node))
            system = m_job->ItemRow(NodeKey(id));
    }
    // Without a result the read-outs keep their last figures.
    if (const std::optional<components::ShownLoads> shown = components::ShownLoadsOf(*row, system)) {
        setItemLoad(ItemHeating, NumberText(shown->heating));
        setItemLoad(ItemSensible, NumberText(shown->sensible));
        setItemLoad(ItemLatent, NumberText(shown->latent));
    }
}

QString FrmMain::itemLoad(int index) const
{
    return index >= ItemHeating && index <= ItemLatent ? fpLoad1[index]->text() : QString();
}

void FrmMain::setInputsComplete(bool complete)
{
    // Light red while a required input of the item is missing.
    for (int i = ItemHeating; i <= ItemLatent; ++i)
        fpLoad1[i]->setStyleSheet(complete ? QString() : QStringLiteral("QLineEdit { background: #FF8080; }"));
}

void FrmMain::vaBtn1_Click(int index)
{
    guardEntry(QStringLiteral("vaBtn1_Click(%1)").arg(index), [&] {
        // Delete skips the pending-input check, so an item can be removed while its input is still
        // unfinished.
        if (index != ButtonDelete && CheckPendingInput(state()))
            return;
        if (m_job->tree().selectedKey().isEmpty()) {
            prompt().message(kSelectItemMessage, PromptIcon::Exclamation);
            return;
        }
        switch (index) {
        case ButtonWall: m_job->AddWall(-1, 0); break;
        case ButtonWindow: m_job->AddWindow(); break;
        case ButtonDoor: m_job->AddDoor(); break;
        case ButtonCeiling: m_job->AddCeiling(); break;
        case ButtonSkylight: m_job->AddSkylight(); break;
        case ButtonFloor: m_job->AddFloor(); break;
        case ButtonDelete: m_job->RemoveItem(); break;
        case ButtonRoom: m_job->AddRoom(); break;
        case ButtonSystem: m_job->AddSystem(); break;
        default: break;
        }
    });
}

// --- JobWindow -----------------------------------------------------------------------

void FrmMain::showJobForm()
{
    // Puts the job form on screen without NodeClick: nothing is stored or loaded. m_shownKey still
    // has to follow, or a later failure would return the tree to the item before.
    selectInTree(kCustInfoKey);
    m_shownKey = kCustInfoKey;
    showEditor(m_custInfo, EditorRegistry::kJobInfoForm);
}

// For switches made by the program: the flag keeps SSTab1_Click from running as if the user had
// clicked the tab.
void FrmMain::showFirstTab()
{
    if (m_tabs && m_tabs->currentIndex() != 0) {
        m_switchingTab = true;
        m_tabs->setCurrentIndex(0);
        m_switchingTab = false;
    }
}

void FrmMain::reloadForms()
{
    if (m_custInfo)
        m_custInfo->Form_Load();
}

// Calls do not nest: a second call with the same value does nothing. The depth is noted before the
// push, and the cursor is popped only if the depth is still above it. Taken at depth 1, it is
// released at depth 2 or more; if other code is already back at 1, nothing is popped.
void FrmMain::setBusyCursor(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy) {
        m_busyDepth = busyCursorDepth();
        pushBusyCursor();
    } else if (busyCursorDepth() > m_busyDepth) {
        popBusyCursor();
    }
}

// Hides the windows and turns to the blank page, but deletes nothing.
void FrmMain::unloadAllForms()
{
    if (m_check && m_check->window())
        m_check->window()->hide();
    if (m_editorArea)
        m_editorArea->setCurrentIndex(0);
    hide();
}

// --- Window events ---------------------------------------------------------------------

void FrmMain::closeEvent(QCloseEvent *event)
{
    // Closing the window is the exit command: it offers to save the job and
    // ends through the shutdown, which leaves the Backup copies. When that
    // fails, the window stays open with its job.
    bool cancel = false;
    const bool ran = guardEntry(QStringLiteral("MDIForm_QueryUnload"), [&] {
        // With no shutdown, or one already under way, the window closes without asking, so a close
        // during the shutdown raises no second question.
        if (!m_shutdown || m_shutdown->isShuttingDown())
            return;
        // Closing leaves the editor on screen: what was typed there is stored
        // first, so that the save question sees it and no typed job is lost.
        if (m_job)
            m_job->SaveActiveEditor();
        m_shutdown->CheckExit(cancel);
    });
    // A failed exit and a cancelled one both keep the window open.
    if (!ran || cancel) {
        event->ignore();
        return;
    }
    // The check's window is separate and would otherwise stay open after this one.
    if (m_check && m_check->window())
        m_check->window()->close();
    QMainWindow::closeEvent(event);
}

void FrmMain::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, so MDIForm_Resize runs after its handling of the new size.
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

// Creates the window on first use. It has no parent, so destroyMainWindow has to delete it.
FrmMain *mainWindow()
{
    if (!g_mainWindow)
        g_mainWindow = new FrmMain;
    return g_mainWindow;
}

// Asks without creating, unlike mainWindow().
bool mainWindowLoaded()
{
    return !g_mainWindow.isNull();
}

void destroyMainWindow()
{
    // Deleting null is harmless, so this may be called when no window was made.
    delete g_mainWindow.data();
}

} // namespace corvane
