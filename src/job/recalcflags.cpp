#include "job/recalcflags.h"

#include "job/itemkind.h"
#include "job/nodekey.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstdint>
#include <vector>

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
    // The job's tree links and marks are read once and walked in memory: the
    // form that marks every system does so each time one of its
    // temperatures is filled in, and most of those calls find every row
    // marked already and write nothing.
    Recordset rows = jobDb.openRecordset(
        QStringLiteral("SELECT Node, Parent, Tag, reCalculate FROM nodes WHERE job = ?"), {kWorkingJob});
    QHash<std::int64_t, std::vector<std::int64_t>> childrenOf;
    std::vector<std::int64_t> below;
    QSet<std::int64_t> unmarked;
    const Value marked(true);
    for (; !rows.eof(); rows.moveNext()) {
        const QVector<Value> row = rows.rowValues();
        if (row[0].isNull())
            continue;
        const std::int64_t id = row[0].integer();
        if (!row[1].isNull())
            childrenOf[row[1].integer()].push_back(id);
        if (kindOfTag(row[2].text(), Qt::CaseInsensitive) == ItemKind::System)
            below.push_back(id);
        if (!(row[3] == marked))
            unmarked.insert(id);
    }
    // Each id once, so that a loop of a damaged job ends.
    QSet<std::int64_t> reached(below.begin(), below.end());
    for (std::size_t next = 0; next < below.size(); ++next)
        for (const std::int64_t child : childrenOf.value(below[next]))
            if (!reached.contains(child)) {
                reached.insert(child);
                below.push_back(child);
            }
    std::vector<std::int64_t> toMark;
    for (const std::int64_t id : reached)
        if (unmarked.contains(id))
            toMark.push_back(id);
    if (toMark.empty())
        return;
    Transaction transaction(jobDb);
    constexpr std::size_t kChunk = 500;
    for (std::size_t from = 0; from < toMark.size(); from += kChunk) {
        const std::size_t to = std::min(toMark.size(), from + kChunk);
        Params params{true, kWorkingJob};
        QStringList marks;
        for (std::size_t i = from; i < to; ++i) {
            params.push_back(static_cast<long long>(toMark[i]));
            marks << QStringLiteral("?");
        }
        params.push_back(true);
        jobDb.execute(QStringLiteral("UPDATE nodes SET reCalculate = ? WHERE job = ? AND Node IN (%1)")
                              .arg(marks.join(QStringLiteral(", ")))
                          + kNotMarked,
                      params);
    }
    transaction.commit();
}

bool RecalcPendingBelow(Database &jobDb, const QString &item)
{
    const int parentId = NodeIdOf(item);
    Recordset rows = jobDb.openRecordset(
        belowQuery(QStringLiteral("SELECT Node FROM nodes WHERE job = ? AND Parent = ?"))
            + QStringLiteral("SELECT Tag FROM nodes WHERE job = ? AND Node IN (SELECT id FROM below) AND Node <> ? "
                             "AND reCalculate <> ? AND unsaved = ?"),
        {kWorkingJob, parentId, kWorkingJob, kWorkingJob, parentId, false, false});
    for (; !rows.eof(); rows.moveNext()) {
        const ItemKind kind = kindOfTag(rows.rowValues()[0].text(), Qt::CaseInsensitive);
        if (kind != ItemKind::Room && kind != ItemKind::System)
            return true;
    }
    return false;
}

} // namespace corvane
