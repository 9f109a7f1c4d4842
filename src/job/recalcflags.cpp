#include "job/recalcflags.h"

#include "data/appstate.h"
#include "job/nodekey.h"

#include <QHash>
#include <QList>
#include <QSet>

namespace corvane {

namespace {

struct ChildRow {
    int id;
    QString tag;
};

// Children of each id among the working rows, in the order read.
QHash<int, QList<ChildRow>> childrenByParent(Database &jobDb)
{
    QHash<int, QList<ChildRow>> children;
    Recordset rs = jobDb.openRecordset(
        QStringLiteral("SELECT Node, Parent, Tag FROM nodes WHERE job = ? AND Parent IS NOT NULL"),
        {kWorkingJob});
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.field(1).text().isEmpty())
            continue;
        children[int(rs.field(1).number())].append({int(rs.field(0).number()), rs.field(2).text()});
    }
    return children;
}

// Ids below parentId, depth first, a row before the rows under it.
void collectBelow(const QHash<int, QList<ChildRow>> &children, int parentId, const QString &tag,
                  QList<int> &marked, QSet<int> &visited)
{
    for (const ChildRow &child : children.value(parentId)) {
        if (visited.contains(child.id))
            continue; // a loop of a damaged job
        visited.insert(child.id);
        if (tag.isEmpty() || child.tag == tag)
            marked.append(child.id);
        collectBelow(children, child.id, tag, marked, visited);
    }
}

void markRows(Database &jobDb, const QList<int> &ids)
{
    if (ids.isEmpty())
        return;
    Transaction transaction(jobDb);
    for (const int id : ids)
        jobDb.execute(QStringLiteral("UPDATE nodes SET reCalculate = ? WHERE job = ? AND Node = ?"),
                      {true, kWorkingJob, id});
    transaction.commit();
}

} // namespace

void MarkChildrenRecalc(Database &jobDb, const QString &item, const QString &tag)
{
    const int parentId = NodeIdOf(item);
    QList<int> marked;
    QSet<int> visited{parentId};
    collectBelow(childrenByParent(jobDb), parentId, tag, marked, visited);
    markRows(jobDb, marked);
}

void MarkParentRecalc(Database &jobDb, const QString &item)
{
    const Value parent = jobDb.scalar(QStringLiteral("SELECT Parent FROM nodes WHERE job = ? AND Node = ?"),
                                      {kWorkingJob, int(NodeIdOf(item))});
    if (parent.isNull() || parent.text().isEmpty())
        return;
    markRows(jobDb, {int(parent.number())});
}

void MarkAllSystemsRecalc(Database &jobDb)
{
    const QHash<int, QList<ChildRow>> children = childrenByParent(jobDb);
    QList<int> marked;
    QSet<int> visited;
    Recordset systems = jobDb.openRecordset(
        QStringLiteral("SELECT Node FROM nodes WHERE job = ? AND Tag = 'system'"), {kWorkingJob});
    for (; !systems.eof(); systems.moveNext()) {
        const int id = int(systems.field(0).number());
        if (visited.contains(id))
            continue;
        visited.insert(id);
        marked.append(id);
        collectBelow(children, id, QString(), marked, visited);
    }
    markRows(jobDb, marked);
}

void MarkChildrenRecalc(const QString &item, const QString &tag)
{
    MarkChildrenRecalc(appState().dbLoadData, item, tag);
}

void MarkParentRecalc(const QString &item)
{
    MarkParentRecalc(appState().dbLoadData, item);
}

void MarkAllSystemsRecalc()
{
    MarkAllSystemsRecalc(appState().dbLoadData);
}

} // namespace corvane
