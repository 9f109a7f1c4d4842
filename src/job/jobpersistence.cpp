// Loading, saving and clearing a job, and the row copies behind them.
//
// Save order and safety: a saved job is replaced inside one transaction (its
// old rows deleted, the working rows copied under its number), so a failure
// leaves the previously saved job as it was. A load checks that the job has
// rows before it touches anything, then replaces the working copy inside one
// transaction; the tree is rebuilt only from a complete working copy.

#include "job/job.h"

#include "data/errors.h"
#include "data/helpers.h"
#include "data/prompt.h"
#include "data/schema/nodecolumns.h"
#include "job/flagscope.h"
#include "job/nodekey.h"
#include "job/treeorder.h"

namespace corvane {

namespace {

const QString kModule = QStringLiteral("modMain");

// The work table of each per-job table during a job copy.
QString workTable(const QString &table)
{
    // The lookup is case-sensitive and gives an empty name for a table that is not listed. Each
    // table in jobTables() therefore needs an entry here, spelled the same way, and its work table
    // must also be named in dropWorkTables().
    static const QHash<QString, QString> names{{QStringLiteral("intloads"), QStringLiteral("TmpIntloads")},
                                               {QStringLiteral("custdata"), QStringLiteral("TmpCustData")},
                                               {QStringLiteral("nodes"), QStringLiteral("TmpNodes")},
                                               {QStringLiteral("ivdareas"), QStringLiteral("TmpIVDAreas")},
                                               {QStringLiteral("ivdsettings"), QStringLiteral("TmpIVDSettings")}};
    return names.value(table);
}

void dropWorkTable(Database &db, const QString &table)
{
    try {
        db.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QuoteName(table)));
    } catch (const Error &) {
        // Work tables normally do not exist; nothing depends on the drop.
    }
}

// CopyJobRows() runs this before and after its work. A leftover work table would make its CREATE
// TABLE fail, because the name would already be taken.
void dropWorkTables(Database &db)
{
    for (const char *table : {"TmpCustData", "TmpNodes", "TmpIVDAreas", "TmpIVDSettings", "TmpIntloads"})
        dropWorkTable(db, QLatin1String(table));
}

// Opens no transaction of its own; DeleteWorkingRows() and saveJob() each call it inside one, so
// the tables are cleared together or not at all. Table names cannot be bound as parameters, so
// they are quoted into the text while the job number is bound.
void deleteJobRows(Database &db, const QString &jobNumber)
{
    for (const QString &table : Job::jobTables())
        db.execute(QStringLiteral("DELETE FROM %1 WHERE job = ?").arg(QuoteName(table)), {jobNumber});
}

} // namespace

// LoadJob() calls this inside a transaction of its own, so Transaction has to allow nesting, and
// the outer commit comes last.
void Job::DeleteWorkingRows()
{
    Database &db = m_state.dbLoadData;
    Transaction transaction(db);
    deleteJobRows(db, kWorkingJob);
    transaction.commit();
}

// The rows take a detour through work tables so that the job column can be changed without naming
// the others: SELECT * carries every column across, and each work table has the column order of
// its own table. Rows already stored under targetJob are not deleted here. The caller must clear
// them first, or old and new rows would end up under one number.
void Job::CopyJobRows(const QString &sourceJob, const QString &targetJob)
{
    Database &db = m_state.dbLoadData;
    Transaction transaction(db);
    dropWorkTables(db);
    for (const QString &table : jobTables())
        db.execute(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2 WHERE job = ?")
                       .arg(QuoteName(workTable(table)), QuoteName(table)),
                   {sourceJob});
    // A work table holds only the source's rows, whatever their letter case.
    for (const QString &table : jobTables())
        db.execute(QStringLiteral("UPDATE %1 SET job = ?").arg(QuoteName(workTable(table))), {targetJob});
    for (const QString &table : jobTables())
        db.execute(
            QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(QuoteName(table), QuoteName(workTable(table))));
    dropWorkTables(db);
    transaction.commit();
}

// Does for one row what CopyJobRows() does for a whole job. Copying item 12 as item 40 under item
// 7 stages row 12, sets Node to 40 and Parent to 7, and inserts the result. All other columns come
// over unchanged. If newParent is empty, the copy keeps the source's Parent.
void Job::CopyNodeRow(const QString &item, const QString &newItem, const QString &newParent)
{
    Database &db = m_state.dbLoadData;
    const int source = NodeIdOf(item);
    const int target = NodeIdOf(newItem);
    const QString parent = StripKeyPrefix(newParent);
    {
        Transaction transaction(db);
        dropWorkTable(db, QStringLiteral("TmpNodes"));
        db.execute(QStringLiteral("CREATE TABLE TmpNodes AS SELECT * FROM nodes WHERE job = ? AND Node = ?"),
                   {kWorkingJob, source});
        // Without this check a missing source row would pass unnoticed: the UPDATE and INSERT
        // would touch no rows, and the tree would show an item that has no data. The throw comes
        // before the insert and the commit.
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM TmpNodes")).number() == 0)
            throw Error(ErrorNumber::NoCurrentRecord,
                        QStringLiteral("Item %1 has no row in the job; it cannot be copied.").arg(NodeKey(source)),
                        kModule);
        db.execute(QStringLiteral("UPDATE TmpNodes SET Node = ?"), {target});
        if (!parent.isEmpty())
            db.execute(QStringLiteral("UPDATE TmpNodes SET Parent = ?"), {int(NodeIdOf(parent))});
        db.execute(QStringLiteral("INSERT INTO nodes SELECT * FROM TmpNodes"));
        dropWorkTable(db, QStringLiteral("TmpNodes"));
        transaction.commit();
    }
    // The copy's construction values and loads are computed again where it
    // now stands (a window or door also recomputes its new wall).
    if (ComponentLoads *loads = m_services.componentLoads) {
        loads->GetDBData(QString::number(target));
        loads->CalcNodeLoad(QString::number(target));
    }
}

// --- Loading ----------------------------------------------------------------------------

bool Job::hasJobRows(const QString &jobNumber) const
{
    // Only the nodes table is asked, so a number that has rows only in the other job tables counts
    // as not found.
    return m_state.dbLoadData.scalar(QStringLiteral("SELECT COUNT(*) FROM nodes WHERE job = ?"), {jobNumber}).number()
           > 0;
}

// Works in stages, each with its own trap. The first replaces the working rows, and if it fails or
// the job is not found, nothing further happens. After that a failure in one stage does not stop
// the next, and jobLoaded is emitted in any case.
void Job::LoadJob(const QString &typedNumber)
{
    Database &db = m_state.dbLoadData;
    const QString jobNumber = JobNumberKey(typedNumber);
    const bool resume = IsWorkingJobNumber(jobNumber);
    bool loaded = false;
    TrapVoid(kModule, QStringLiteral("LoadJob()"), [&] {
        m_state.gPendingInput = {};
        if (!hasJobRows(jobNumber)) {
            // Checked before anything is cleared: the open job stays as it is.
            prompt().message(QStringLiteral("Sorry, Job %1 not found!").arg(jobNumber), PromptIcon::Exclamation);
            return;
        }
        // Resuming means the working rows are themselves the job to open, so the copy is skipped.
        // Running it would delete those rows and then find nothing left to copy.
        if (!resume) {
            Transaction transaction(db);
            DeleteWorkingRows();
            CopyJobRows(jobNumber, kWorkingJob);
            transaction.commit();
        }
        setJobNumber(jobNumber);
        // Job copies keep their node ids, so a key cut or copied in the previous job could match
        // an unrelated item in this one.
        clearClipboard();
        // Set as the last step, so a throw anywhere above leaves it false and the tree is not
        // rebuilt.
        loaded = true;
    });
    if (!loaded)
        return;

    emit jobAboutToLoad(jobNumber);
    TrapVoid(kModule, QStringLiteral("LoadJob()"), [&] { reportLeftOutItems(rebuildTreeFromWorkingRows()); });
    TrapVoid(kModule, QStringLiteral("LoadJob()"), [&] {
        FlagScope busy(m_state.gTreeBusy, true);
        openItem(kCustInfoKey);
    });
    TrapVoid(kModule, QStringLiteral("LoadJob()"), [&] {
        m_tree.setExpanded(kJobRootKey, true);
        if (m_services.window)
            m_services.window->showFirstTab();
        // Until here a resumed job carries the reserved working number. The number it is to show
        // is read from the tempjob column, and without a customer row the reserved one stays. The
        // jobLoaded signal still passes the number the load was started with.
        if (resume) {
            Recordset customer = db.openRecordset(QStringLiteral("SELECT tempjob FROM custdata WHERE job = ?"),
                                                  {kWorkingJob});
            if (!customer.eof())
                setJobNumber(customer.field(0).text());
        }
    });
    emit jobLoaded(jobNumber);
}

// Rows are read in order of Node because addLoadedRow() can only attach an item to a parent
// already in the tree. This relies on parents having smaller ids than their children: an item 13
// whose parent is 20 would be left out even though row 20 exists.
QStringList Job::rebuildTreeFromWorkingRows()
{
    Database &db = m_state.dbLoadData;
    QStringList leftOut;
    {
        FlagScope loading(m_loadingTree, true);
        if (m_tree.contains(kJobRootKey))
            m_tree.remove(kJobRootKey);
        // Only the columns the tree shows: a job's rows hold a few hundred.
        Recordset rows =
            db.openRecordset(QStringLiteral("SELECT Node, Parent, Name, Tag, nameprefix, Expanded FROM nodes "
                                            "WHERE job = ? ORDER BY Node, Parent"),
                             {kWorkingJob});
        // Each row has its own trap, so one bad row costs that item and not the rest of the job.
        for (; !rows.eof(); rows.moveNext())
            TrapVoid(kModule, QStringLiteral("LoadJob()"), [&] { addLoadedRow(rows, leftOut); });
    }
    // Systems are sorted in a second pass, once all their items are in the tree and the loading
    // flag has been released.
    Recordset systems = db.openRecordset(
        QStringLiteral("SELECT Node FROM nodes WHERE job = ? AND Tag = 'system' ORDER BY Node, Parent"), {kWorkingJob});
    for (; !systems.eof(); systems.moveNext())
        sortSystem(NodeKey(int(systems.field(0).number())));
    // The roots in the order of their texts, as a new job shows them.
    m_tree.sortChildren({});
    return leftOut;
}

void Job::reportLeftOutItems(const QStringList &leftOut)
{
    if (leftOut.isEmpty())
        return;
    for (const QString &item : leftOut)
        LogError(Error(ErrorNumber::InvalidNode,
                       QStringLiteral("Invalid node - possible malformed job.\r\nNode %1 has no parent.").arg(item),
                       kModule),
                 kModule, QStringLiteral("LoadJob()"));
    // The message names at most three items, while the log gets them all. With five left out it
    // lists the first three followed by "and 2 more".
    constexpr int kNamed = 3;
    QString named = QStringList(leftOut.mid(0, kNamed)).join(QStringLiteral(", "));
    if (leftOut.size() > kNamed)
        named += QStringLiteral(" and %1 more").arg(leftOut.size() - kNamed);
    prompt().message(QStringLiteral("Job %1 is incomplete: %2 of its items were left out because the item each "
                                    "belongs to is missing (%3). The full list is in error.log. The job opens "
                                    "without them; restore the job from a backup if you need them.")
                         .arg(jobNumber(), QString::number(leftOut.size()), named),
                     PromptIcon::Exclamation);
}

// Adds one row to the tree, as a root if its Parent is null or empty. An item whose parent is
// absent is noted in leftOut and skipped, and this carries down the branch: if 20 is left out
// because 9 is missing, 21 under 20 finds no parent either and is listed too.
void Job::addLoadedRow(const Recordset &row, QStringList &leftOut)
{
    const QString key = NodeKey(int(row.field(QLatin1String(nodecol::Node)).number()));
    const Value parent = row.field(QLatin1String(nodecol::Parent));
    const QString name = row.field(QLatin1String(nodecol::Name)).text();
    const QString tag = row.field(QLatin1String(nodecol::Tag)).text();
    const bool hasParent = !parent.isNull() && !parent.text().isEmpty();
    const QString text = LoadedItemText(row.field(QLatin1String(nodecol::nameprefix)).text(), name, hasParent);
    bool added = false;
    if (!hasParent) {
        added = m_tree.add({}, key, text);
    } else {
        const QString parentKey = NodeKey(int(parent.number()));
        if (!m_tree.contains(parentKey)) {
            leftOut << QStringLiteral("%1 - %2").arg(key, text);
            return;
        }
        added = m_tree.add(parentKey, key, text);
    }
    // The tree refuses a key it already holds. The throw ends in the trap around this row in
    // rebuildTreeFromWorkingRows(), so the item added first stays and the duplicate is not counted
    // in leftOut.
    if (!added)
        throw Error(ErrorNumber::KeyNotUnique, QStringLiteral("Key is not unique in collection"), kModule);
    applyLook(key, tag);
    m_tree.setExpanded(key, row.field(QLatin1String(nodecol::Expanded)).number() == 1);
}

// --- Saving --------------------------------------------------------------------------------

bool Job::SaveJob()
{
    // The last argument is the result when saveJob() throws. False can therefore mean a refused
    // number, a declined overwrite or an error.
    return Trap(
        kModule, QStringLiteral("SaveJob()"), [&] { return saveJob(); }, false);
}

void Job::commitActiveEditorForSave()
{
    if (!m_services.editors)
        return;
    // Values still held in the open editor are written to the working rows here. It has to happen
    // before CopyJobRows() runs, or the saved job would lack the latest edits.
    if (EditorForm *form = m_services.editors->activeEditor())
        form->SaveNode();
}

bool Job::saveJob()
{
    const QString number = JobNumberKey(jobNumber());
    const auto refuseNumber = [this](const QString &message) {
        prompt().message(message, PromptIcon::Exclamation);
        // The job form comes to the front of the editor area, whatever
        // editor was on screen, with the focus in its job-number field.
        if (m_services.window)
            m_services.window->showJobForm();
        if (m_services.jobInfo)
            m_services.jobInfo->focusJobNumber();
        return false;
    };
    if (number.isEmpty())
        return refuseNumber(QStringLiteral("You must enter a job number before saving!"));
    // Saving under the working number would delete the working rows as the old version of the job
    // and then have nothing to copy.
    if (IsWorkingJobNumber(number))
        return refuseNumber(QStringLiteral("You cannot use the job number 'working'. It is reserved in the program."));

    commitActiveEditorForSave();
    Database &db = m_state.dbLoadData;
    // The question is asked only if the number already has items. Declining ends the save before
    // any signal is sent or any saved row is touched, but the editor's values have by then gone
    // into the working rows.
    if (hasJobRows(number)
        && prompt().question(QStringLiteral("Job %1 already exists. Do you want to overwrite it?").arg(number),
                             PromptButtons::YesNo, PromptIcon::Question)
               != PromptAnswer::Yes)
        return false;

    emit jobAboutToSave(number);
    {
        // The delete and the copy share one transaction. CopyJobRows() needs the target number
        // cleared first, and a failure between the two must not cost the user the old version.
        Transaction transaction(db);
        deleteJobRows(db, number);
        CopyJobRows(kWorkingJob, number);
        transaction.commit();
    }
    prompt().message(QStringLiteral("Saved job %1 successfully!").arg(number), PromptIcon::Information);
    // Emitted only after the commit. If the save fails, listeners that received jobAboutToSave get
    // no jobSaved.
    emit jobSaved(number);
    return true;
}

// --- A new job -------------------------------------------------------------------------------

void Job::NewJob()
{
    if (prompt().question(QStringLiteral("Are you sure you want to clear this job and start a new job?"),
                          PromptButtons::YesNo, PromptIcon::Question)
        != PromptAnswer::Yes)
        return;
    emit newJobAboutToStart();
    if (m_services.window)
        m_services.window->setBusyCursor(true);
    m_state.gPendingInput = {};
    {
        FlagScope busy(m_state.gTreeBusy, true);
        // Only a successful build emits newJobBuilt, reloads the forms and opens the customer
        // item. The cursor is reset and newJobStarted emitted either way, so newJobBuilt is the
        // signal that tells success.
        const bool built = guarded(QStringLiteral("NewJob()"), [&] { newJob(); });
        if (built) {
            if (!m_services.jobInfo)
                m_jobNumber.clear();
            emit newJobBuilt();
            TrapVoid(kModule, QStringLiteral("NewJob()"), [&] {
                if (m_services.window) {
                    m_services.window->reloadForms();
                    m_services.window->showFirstTab();
                }
                m_tree.select(kCustInfoKey);
                openItem(kCustInfoKey);
            });
        }
    }
    if (m_services.window)
        m_services.window->setBusyCursor(false);
    emit newJobStarted();
}

// The old rows go before the fixed roots and the new items are added, so nothing of the previous
// job mixes with them. The clipboard is emptied because its key belongs to an item that is about
// to disappear.
void Job::newJob()
{
    clearClipboard();
    DeleteWorkingRows();
    addFixedRoots();
    buildNewJob();
}

} // namespace corvane
