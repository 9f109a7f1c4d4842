#include "ui/main/frmmain.h"

#include "data/appstate.h"
#include "data/helpers.h"
#include "data/prompt.h"
#include "job/editorregistry.h"
#include "job/flagscope.h"
#include "job/job.h"
#include "job/nodekey.h"
#include "job/shutdown.h"
#include "ui/common/entryguard.h"
#include "ui/editors/frmcompare.h"
#include "ui/editors/frmcustinfo.h"
#include "ui/main/jobtreemodel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QPointer>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QTreeView>

namespace corvane {

namespace {

QPointer<FrmMain> g_mainWindow;

} // namespace

FrmMain::FrmMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kProgramTitle);
    resize(1024, 720);
}

FrmMain::~FrmMain() = default;

void FrmMain::setupJob(Job *job, EditorRegistry *editors, FrmCustInfo *custInfo, FrmCompare *infoPane,
                       Shutdown *shutdown)
{
    m_job = job;
    m_editors = editors;
    m_custInfo = custInfo;
    m_infoPane = infoPane;
    m_shutdown = shutdown;

    auto *splitter = new QSplitter(this);
    m_tree = new QTreeView(splitter);
    m_tree->setObjectName(QStringLiteral("trvMain"));
    m_tree->setHeaderHidden(true);
    m_model = new JobTreeModel(&job->tree(), this);
    m_tree->setModel(m_model);
    m_editorArea = new QStackedWidget(splitter);
    m_editorArea->setObjectName(QStringLiteral("editorArea"));
    m_emptyEditor = new QWidget(m_editorArea);
    m_editorArea->addWidget(m_emptyEditor);
    for (QWidget *form : {static_cast<QWidget *>(custInfo), static_cast<QWidget *>(infoPane)})
        if (form)
            m_editorArea->addWidget(form);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 740});
    setCentralWidget(splitter);

    // A click on an item opens it; the view follows the tree's expanded state
    // and tells the job when the user expands or collapses an item.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // While a tree-wide operation builds the tree, the view's own
                // choice of a current item is no click of the user.
                if (!m_selecting && current.isValid() && !m_job->state().gTreeBusy)
                    treeClicked(m_model->keyForIndex(current));
            });
    connect(m_model, &JobTreeModel::expandedChanged, m_tree,
            [this](const QModelIndex &index, bool expanded) { m_tree->setExpanded(index, expanded); });
    connect(m_tree, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        guardEntry(QStringLiteral("trvMain_Expand"), [&] { m_job->tree().setExpanded(m_model->keyForIndex(index), true); });
    });
    connect(m_tree, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        guardEntry(QStringLiteral("trvMain_Collapse"), [&] { m_job->tree().setExpanded(m_model->keyForIndex(index), false); });
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, m_tree, [this](const QModelIndex &parent) {
        if (parent.isValid())
            m_tree->setExpanded(parent, m_job->tree().expanded(m_model->keyForIndex(parent)));
    });
}

bool FrmMain::guardEntry(const QString &procName, const std::function<void()> &body)
{
    AppState &state = m_job ? m_job->state() : appState();
    return EntryGuard(objectName(), procName, {&state.gTreeBusy, &state.gLoadingNode})
        .onFailure([this] {
            setBusyCursor(false);
            // The tree shows the item whose editor is on screen, not the one
            // that failed to open.
            if (!m_shownKey.isEmpty())
                selectInTree(m_shownKey);
        })
        .run(body);
}

void FrmMain::treeClicked(const QString &key)
{
    guardEntry(QStringLiteral("trvMain_NodeClick"), [&] { NodeClick(key); });
}

QWidget *FrmMain::currentEditor() const
{
    return m_editorArea ? m_editorArea->currentWidget() : nullptr;
}

void FrmMain::showEditor(QWidget *editor, const QString &formName)
{
    if (m_editors)
        m_editors->setActiveForm(formName);
    m_editorArea->setCurrentWidget(editor ? editor : m_emptyEditor);
}

void FrmMain::selectInTree(const QString &key)
{
    const QModelIndex index = m_model->indexForKey(key);
    if (!index.isValid())
        return;
    m_selecting = true;
    m_tree->setCurrentIndex(index);
    m_selecting = false;
}

void FrmMain::NodeClick(const QString &key)
{
    if (!m_job || !m_editorArea)
        return;
    if (CheckPendingInput())
        return;
    m_job->SaveActiveEditor();
    selectInTree(key);
    m_shownKey = key;
    // The add commands start from the job tree's selection.
    if (m_job->tree().contains(key))
        m_job->tree().select(key);
    const QString tag = m_job->tree().contains(key) ? m_job->tree().tag(key) : QString();
    if (key == kCustInfoKey) {
        const FlagScope loading(m_job->state().gLoadingNode, true);
        if (m_custInfo)
            m_custInfo->LoadNode(key);
        showEditor(m_custInfo, EditorRegistry::kJobInfoForm);
    } else if (tag == QLatin1String("load") || tag == QLatin1String("summary") || tag == QLatin1String("block")
               || tag == QLatin1String("cfm")) {
        showEditor(m_infoPane, FrmCompare::kFormName);
    } else {
        // The editors of systems, rooms and components are not part of this
        // program yet: the editor area stays empty for them.
        showEditor(nullptr, QString());
    }
}

void FrmMain::showJobForm()
{
    selectInTree(kCustInfoKey);
    m_shownKey = kCustInfoKey;
    showEditor(m_custInfo, EditorRegistry::kJobInfoForm);
}

void FrmMain::reloadForms()
{
    if (m_custInfo)
        m_custInfo->Form_Load();
}

void FrmMain::setBusyCursor(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        pushBusyCursor();
    else
        popBusyCursor();
}

void FrmMain::unloadAllForms()
{
    if (m_editorArea)
        m_editorArea->setCurrentWidget(m_emptyEditor);
    hide();
}

void FrmMain::closeEvent(QCloseEvent *event)
{
    // Closing the window is the exit command: it offers to save the job and
    // ends through the shutdown, which leaves the Backup copies. When that
    // fails, the window stays open with its job.
    bool cancel = false;
    const bool ran = guardEntry(QStringLiteral("MDIForm_QueryUnload"), [&] {
        if (!m_shutdown || m_shutdown->isShuttingDown())
            return;
        // Closing leaves the editor on screen: what was typed there is stored
        // first, so that the save question sees it and no typed job is lost.
        if (m_job)
            m_job->SaveActiveEditor();
        m_shutdown->CheckExit(cancel);
    });
    if (!ran || cancel) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void FrmMain::MDIForm_Resize()
{
    ++m_toolbarRefreshes;
    for (QToolBar *bar : findChildren<QToolBar *>())
        bar->updateGeometry();
}

FrmMain *mainWindow()
{
    if (!g_mainWindow)
        g_mainWindow = new FrmMain;
    return g_mainWindow;
}

bool mainWindowLoaded()
{
    return !g_mainWindow.isNull();
}

void destroyMainWindow()
{
    delete g_mainWindow.data();
}

} // namespace corvane
