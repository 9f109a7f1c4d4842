/*
 * Writes and deletes the working rows that belong to tree items, taking the structure from the
 * tree and the ids from the keys. A new item needs its id first, then its place in the tree, and
 * only then its row, because AddNodeToDB reads everything from the tree item. Deletion also walks
 * the tree, so the item must still be there when DeleteNodeFromDB is called. The wall and ceiling
 * updates run inside that same deletion, while the rows they depend on still exist.
 */
#include "job/nodestore.h"

#include "data/errors.h"
#include "job/jobservices.h"
#include "job/nodekey.h"
#include "job/nodelookups.h"
#include "job/recalcflags.h"

namespace corvane {

NodeStore::NodeStore(Database &jobDb, JobTree &tree)
    : m_db(jobDb)
    , m_tree(tree)
{
}

std::int16_t NodeStore::GetNextNodeID() const
{
    // Gaps are not filled: ids 1, 2 and 5 give 6. Once 5 is deleted the next id is 3, so a freed
    // id at the top can be handed out again.
    const Value largest = m_db.scalar(QStringLiteral("SELECT MAX(Node) FROM nodes WHERE job = ?"), {kWorkingJob});
    const int next = (largest.isNull() ? 0 : int(largest.number())) + 1;
    if (next > kMaxNodeId)
        throw Error(ErrorNumber::Overflow,
                    QStringLiteral("This job holds the largest number of items a job can hold. "
                                   "Remove items you do not need, or divide the house into two jobs."),
                    QStringLiteral("modMain"));
    return std::int16_t(next);
}

void NodeStore::AddNodeToDB(const QString &key)
{
    const JobTree::Item *item = m_tree.find(key);
    if (!item)
        throw Error(ErrorNumber::ElementNotFound, QStringLiteral("Element not found"), QStringLiteral("modMain"));
    // A root item gets a null parent, which is what ends the upward walks over the rows.
    const Value parent = item->parent ? Value(int(NodeIdOf(item->parent->key))) : Value();
    m_db.execute(QStringLiteral("INSERT INTO nodes (job, Node, Parent, Tag, Name, Expanded, unsaved) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {kWorkingJob, int(NodeIdOf(key)), parent, item->tag, item->text, item->expanded ? 1 : 0, true});
}

void NodeStore::DeleteNodeFromDB(const QString &key)
{
    // An exception in the recursion skips the commit, so a half-deleted branch is not kept.
    Transaction transaction(m_db);
    deleteRows(key);
    transaction.commit();
}

void NodeStore::deleteSystemSettings(const QString &systemKey)
{
    // GetInfNode reads the "inf" row from the database, so this has to run before the system's
    // children are deleted.
    const int inf = GetInfNode(m_db, systemKey);
    const int system = NodeIdOf(systemKey);
    m_db.execute(QStringLiteral("DELETE FROM ivdsettings WHERE job = ? AND node = ?"), {kWorkingJob, inf});
    m_db.execute(QStringLiteral("DELETE FROM ivdareas WHERE job = ? AND node = ?"), {kWorkingJob, inf});
    // Pipe-loss rows are keyed by the system's id; left behind they would
    // attach to a later system that receives the same id.
    m_db.execute(QStringLiteral("DELETE FROM intloads WHERE job = ? AND node = ?"), {kWorkingJob, system});
}

void NodeStore::deleteRows(const QString &key)
{
    const JobTree::Item *item = m_tree.find(key);
    if (!item)
        return;
    if (item->tag == QLatin1String("system"))
        deleteSystemSettings(key);
    // Children go first, so a window's wall still has its row when the window is handled, even if
    // the wall is being deleted too.
    for (const QString &child : m_tree.children(key))
        deleteRows(child);

    const int id = NodeIdOf(key);
    Recordset row = m_db.openRecordset(QStringLiteral("SELECT Tag, Parent FROM nodes WHERE job = ? AND Node = ?"),
                                       {kWorkingJob, id});
    if (!row.eof()) {
        const QString tag = row.field(0).text();
        const QString parent = row.field(1).text();
        if ((tag == QLatin1String("window") || tag == QLatin1String("door")) && !parent.isEmpty()) {
            // The wall's net area and loads must no longer count the opening.
            m_db.execute(QStringLiteral("UPDATE nodes SET Length = 0, Height = 0 WHERE job = ? AND Node = ?"),
                         {kWorkingJob, id});
            // Runs after the opening's size is set to 0 and before its row is deleted. The parent
            // is passed as a bare id, not as a tree key.
            if (m_loads)
                m_loads->CalcWallLoad(parent);
        } else if (tag == QLatin1String("skylight")) {
            // Must come before the DELETE below, because MarkParentRecalc finds the ceiling
            // through the Parent stored in this row.
            MarkParentRecalc(m_db, QString::number(id));
        }
    }
    m_db.execute(QStringLiteral("DELETE FROM nodes WHERE job = ? AND Node = ?"), {kWorkingJob, id});
}

QString NodeStore::GetNodeTag(const QString &id) const
{
    return m_db
        .scalar(QStringLiteral("SELECT Tag FROM nodes WHERE job = ? AND Node = ?"), {kWorkingJob, int(NodeIdOf(id))})
        .text();
}

QString NodeStore::GetParentID(const QString &key) const
{
    const QString parent = m_tree.parentKey(key);
    // Drops the letter in front of the id: "n12" becomes "12".
    return parent.isEmpty() ? QString() : parent.mid(1);
}

bool NodeStore::NodeKeyExists(const QString &key) const
{
    return m_tree.contains(key);
}

QString NodeStore::RootNode(const QString &key) const
{
    return m_tree.rootOf(key);
}

QString NodeStore::CurRootNode() const
{
    return RootNode(m_tree.selectedKey());
}

QString NodeStore::RootSystem(const QString &key) const
{
    QString current = key;
    // The key itself is tested first, so a system returns its own key. Above a root parentKey
    // gives an empty key, which ends the loop and is returned as "none".
    while (!current.isEmpty() && m_tree.tag(current) != QLatin1String("system"))
        current = m_tree.parentKey(current);
    return current;
}

QString NodeStore::CurSystem() const
{
    return RootSystem(m_tree.selectedKey());
}

} // namespace corvane
