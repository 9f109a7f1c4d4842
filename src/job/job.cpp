/*
 * Keeps the open job's tree and its working rows in step, and sets up the job at start-up. Edits
 * run through guarded(), which gives a body one transaction and, on failure, has the tree rebuilt
 * from the rolled-back rows. Signals of the tree, connected in the constructor, carry changes the
 * other way: expanded states go into the rows, and the clipboard is emptied when its item leaves.
 * MakeTree() resumes left-over working rows or builds a new job through buildNewJob().
 */
#include "job/job.h"

#include "data/errors.h"
#include "data/prompt.h"
#include "job/nodekey.h"
#include "job/treelook.h"

#include <QRegularExpression>

namespace corvane {

namespace {

const QString kModule = QStringLiteral("modMain");

} // namespace

Job::Job(AppState &state, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_store(state.dbLoadData, m_tree)
{
    connect(&m_tree, &JobTree::expandedChanged, this, &Job::storeExpanded);
    // The signal before the removal is used, not one after it, because forgetClipboardItem()
    // climbs parent links that are gone once the item is removed.
    connect(&m_tree, &JobTree::itemAboutToBeRemoved, this, &Job::forgetClipboardItem);
    connect(&m_tree, &JobTree::aboutToBeCleared, this, &Job::clearClipboard);
}

Job::~Job() = default;

void Job::setServices(const Services &services)
{
    m_services = services;
    m_store.setComponentLoads(services.componentLoads);
    if (services.componentLoads)
        if (JobRows *rows = services.componentLoads->jobRows())
            rows->setTree(&m_tree);
}

const QStringList &Job::jobTables()
{
    static const QStringList tables{QStringLiteral("intloads"), QStringLiteral("custdata"), QStringLiteral("nodes"),
                                    QStringLiteral("ivdareas"), QStringLiteral("ivdsettings")};
    return tables;
}

QString Job::jobNumber() const
{
    return m_services.jobInfo ? m_services.jobInfo->jobNumber() : m_jobNumber;
}

void Job::setJobNumber(const QString &jobNumber)
{
    if (m_services.jobInfo)
        m_services.jobInfo->setJobNumber(jobNumber);
    else
        m_jobNumber = jobNumber;
}

void Job::storeExpanded(const QString &key, bool expanded)
{
    // The rebuild of a loaded job sets the states its rows already hold.
    // Only items with a row ("n" and the node id) store their state.
    static const QRegularExpression nodeKey(QStringLiteral("^n[0-9]+$"));
    if (m_loadingTree || !nodeKey.match(key).hasMatch())
        return;
    TrapVoid(kModule, QStringLiteral("StoreExpanded()"), [&] {
        m_state.dbLoadData.execute(QStringLiteral("UPDATE nodes SET Expanded = ? WHERE job = ? AND Node = ?"),
                                   {expanded ? 1 : 0, kWorkingJob, int(NodeIdOf(key))});
    });
}

void Job::clearClipboard()
{
    m_state.gClipboardKey.clear();
    m_state.gClipboardMode.clear();
    m_clipboardItemMoved = false;
}

// Climbs from the clipboard item to its root and clears the clipboard when the removed key is met.
// With n12 on the clipboard below n7, removing n7 clears it; removing a sibling of n12 does not.
void Job::forgetClipboardItem(const QString &removedKey)
{
    // The clipboard item goes with any item above it.
    for (QString key = m_state.gClipboardKey; !key.isEmpty(); key = m_tree.parentKey(key)) {
        if (key == removedKey) {
            clearClipboard();
            return;
        }
    }
}

// Columns and values are matched by position, so both lists need the same length and order; the
// job and the node id are appended last for the WHERE clause. nodeChanged goes out right after the
// statement, which inside guarded() is before the commit.
void Job::writeColumns(int node, const QStringList &columns, const Params &values)
{
    QStringList assignments;
    for (const QString &column : columns)
        assignments << QuoteName(column) + QStringLiteral(" = ?");
    Params params = values;
    params.push_back(kWorkingJob);
    params.push_back(node);
    m_state.dbLoadData.execute(
        QStringLiteral("UPDATE nodes SET %1 WHERE job = ? AND Node = ?").arg(assignments.join(QStringLiteral(", "))),
        params);
    emit nodeChanged(node, columns);
}

void Job::applyLook(const QString &key, const QString &tag)
{
    const TreeLook look = LookForTag(tag);
    m_tree.setTag(key, tag);
    m_tree.setImageKey(key, look.imageKey);
    m_tree.setBold(key, look.bold);
    m_tree.setForeColor(key, look.foreColor);
}

void Job::openItem(const QString &key)
{
    if (m_services.window)
        m_services.window->NodeClick(key);
}

void Job::refuse(const QString &message) const
{
    prompt().message(message, PromptIcon::Exclamation);
}

bool Job::guarded(const QString &procName, const std::function<void()> &body)
{
    return TrapVoid(kModule, procName, [&] {
        // The exception is carried out of the inner block so that the transaction has ended, and
        // the rows are rolled back, before resyncTree() reads them. Rebuilding inside the catch
        // would read the failed edit's rows.
        std::exception_ptr failure;
        {
            Transaction transaction(m_state.dbLoadData);
            try {
                body();
                transaction.commit();
            } catch (...) {
                failure = std::current_exception();
            }
        }
        if (failure) {
            resyncTree();
            // Thrown again so that TrapVoid() reports the failure and guarded() returns its
            // result.
            std::rethrow_exception(failure);
        }
    });
}

void Job::resyncTree()
{
    // The rows are back where they were before the failed edit, and so is
    // the item the clipboard names.
    const QString selected = m_tree.selectedKey();
    // Copies are needed because the rebuild clears the tree, and with it the clipboard, through
    // clearClipboard().
    const QString clipboardKey = m_state.gClipboardKey;
    const QString clipboardMode = m_state.gClipboardMode;
    const bool clipboardItemMoved = m_clipboardItemMoved;
    try {
        rebuildTreeFromWorkingRows();
    } catch (...) {
        // The original failure is the one to report.
    }
    m_tree.select(selected);
    // The clipboard comes back if its item is in the rebuilt tree. An empty key with the moved
    // flag set is restored too, so that a further paste can still say the item was moved away.
    if (m_tree.contains(clipboardKey) || (clipboardKey.isEmpty() && clipboardItemMoved)) {
        m_state.gClipboardKey = clipboardKey;
        m_state.gClipboardMode = clipboardMode;
        m_clipboardItemMoved = clipboardItemMoved;
    }
}

// --- The tree and the working copy -------------------------------------------

void Job::addFixedRoots()
{
    // Clearing the tree also empties the clipboard through aboutToBeCleared. The two fixed roots
    // get a tag but no row here.
    m_tree.clear();
    m_tree.add({}, kCustInfoKey, kCustInfoText, QStringLiteral("custinfo"));
    m_tree.setTag(kCustInfoKey, QStringLiteral("custinfo"));
    m_tree.add({}, kSetupKey, kSetupText, QStringLiteral("setup"));
    m_tree.setTag(kSetupKey, QStringLiteral("setup"));
}

// Needs a tree without a job root, otherwise the add fails and throws. It opens no transaction of
// its own: the caller supplies one and takes the tree items away again on failure.
void Job::buildNewJob()
{
    if (!m_tree.add({}, kJobRootKey, kJobRootText, QStringLiteral("House")))
        throw Error(ErrorNumber::KeyNotUnique, QStringLiteral("Key is not unique in collection"), kModule);
    m_tree.setTag(kJobRootKey, QStringLiteral("load"));
    m_store.AddNodeToDB(kJobRootKey);
    addSystem();
    m_tree.setExpanded(kJobRootKey, true);
    m_tree.sortChildren({}); // the roots in the order of their texts
}

void Job::MakeTree()
{
    TrapVoid(kModule, QStringLiteral("MakeTree()"), [&] {
        Database &db = m_state.dbLoadData;
        const bool leftOver = hasJobRows(kWorkingJob);
        addFixedRoots();

        if (leftOver) {
            const PromptAnswer answer = prompt().question(
                QStringLiteral("There appears to have been a job in progress when the program was last "
                               "quit. This could be because of a program error or computer crash. Would "
                               "you like to resume it?"),
                PromptButtons::YesNo, PromptIcon::Question);
            // Only an explicit No discards the old rows; any other answer resumes the job, so that
            // work is not lost by dismissing the question.
            if (answer != PromptAnswer::No) {
                LoadJob(kWorkingJob);
                return;
            }
        }
        // A new job: the old working rows go and the new job's rows come in one
        // transaction, so that a failure keeps the rows that were there.
        try {
            Transaction transaction(db);
            if (leftOver)
                DeleteWorkingRows();
            buildNewJob();
            transaction.commit();
        } catch (...) {
            // The transaction has already rolled back while unwinding, so the job root and its
            // branch are removed to match; the fixed roots stay.
            m_tree.remove(kJobRootKey);
            throw;
        }
        // Sent after the commit, so listeners find the new rows stored. The resume path above
        // returns without it.
        emit newJobBuilt();
    });
}

void Job::SaveActiveEditor()
{
    if (m_state.gTreeBusy || !m_services.editors)
        return;
    EditorForm *form = m_services.editors->activeEditor();
    if (!form)
        return;
    // The job information form is saved without the key check below, which is meant for forms that
    // show an item.
    if (form->formName() == EditorRegistry::kJobInfoForm) {
        form->SaveNode();
        return;
    }
    // The item may have been removed since the form showed it.
    if (m_store.NodeKeyExists(form->itemKey()))
        form->SaveNode();
}

} // namespace corvane
