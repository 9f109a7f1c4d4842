#include "job/recalcflags.h"

#include "data/appstate.h"
#include "job/nodekey.h"

namespace corvane {

namespace {

// The ids below the starting rows of `below`, at any depth, walked over the
// (job, Parent) index. UNION keeps each id once, so that a loop of a damaged
// job ends.
QString belowQuery(const QString &start)
{
    return QStringLiteral("WITH RECURSIVE below(id) AS (%1 "
                          "UNION SELECT n.Node FROM nodes n JOIN below b ON n.Parent = b.id WHERE n.job = ?) ")
        .arg(start);
}

} // namespace

void MarkChildrenRecalc(Database &jobDb, const QString &item, const QString &tag)
{
    const int parentId = NodeIdOf(item);
    QString sql = belowQuery(QStringLiteral("SELECT Node FROM nodes WHERE job = ? AND Parent = ?"))
                  + QStringLiteral("UPDATE nodes SET reCalculate = ? WHERE job = ? AND Node IN (SELECT id FROM below) "
                                   "AND Node <> ?");
    Params params{kWorkingJob, parentId, kWorkingJob, true, kWorkingJob, parentId};
    if (!tag.isEmpty()) {
        sql += QStringLiteral(" AND Tag COLLATE BINARY = ?");
        params.push_back(tag);
    }
    jobDb.execute(sql, params);
}

void MarkParentRecalc(Database &jobDb, const QString &item)
{
    jobDb.execute(QStringLiteral("UPDATE nodes SET reCalculate = ? WHERE job = ? AND Node = "
                                 "(SELECT Parent FROM nodes WHERE job = ? AND Node = ? LIMIT 1)"),
                  {true, kWorkingJob, kWorkingJob, int(NodeIdOf(item))});
}

void MarkAllSystemsRecalc(Database &jobDb)
{
    jobDb.execute(belowQuery(QStringLiteral("SELECT Node FROM nodes WHERE job = ? AND Tag = 'system'"))
                      + QStringLiteral("UPDATE nodes SET reCalculate = ? WHERE job = ? AND Node IN (SELECT id FROM below)"),
                  {kWorkingJob, kWorkingJob, true, kWorkingJob});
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
