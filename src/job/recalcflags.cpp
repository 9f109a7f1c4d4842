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

// Rows already marked are left alone: marking them again would change
// nothing but rewrite every one of them (a job's form marks every system
// each time one of its temperatures is filled in).
const QString kNotMarked = QStringLiteral(" AND reCalculate IS NOT ?");

} // namespace

void MarkChildrenRecalc(Database &jobDb, const QString &item, const QString &tag)
{
    const int parentId = NodeIdOf(item);
    QString sql = belowQuery(QStringLiteral("SELECT Node FROM nodes WHERE job = ? AND Parent = ?"))
                  + QStringLiteral("UPDATE nodes SET reCalculate = ? WHERE job = ? AND Node IN (SELECT id FROM below) "
                                   "AND Node <> ?")
                  + kNotMarked;
    Params params{kWorkingJob, parentId, kWorkingJob, true, kWorkingJob, parentId, true};
    if (!tag.isEmpty()) {
        sql += QStringLiteral(" AND Tag COLLATE BINARY = ?");
        params.push_back(tag);
    }
    jobDb.execute(sql, params);
}

void MarkParentRecalc(Database &jobDb, const QString &item)
{
    jobDb.execute(QStringLiteral("UPDATE nodes SET reCalculate = ? WHERE job = ? AND Node = "
                                 "(SELECT Parent FROM nodes WHERE job = ? AND Node = ? LIMIT 1)")
                      + kNotMarked,
                  {true, kWorkingJob, kWorkingJob, int(NodeIdOf(item)), true});
}

void MarkAllSystemsRecalc(Database &jobDb)
{
    jobDb.execute(belowQuery(QStringLiteral("SELECT Node FROM nodes WHERE job = ? AND Tag = 'system'"))
                      + QStringLiteral("UPDATE nodes SET reCalculate = ? WHERE job = ? AND Node IN (SELECT id FROM below)")
                      + kNotMarked,
                  {kWorkingJob, kWorkingJob, true, kWorkingJob, true});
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
