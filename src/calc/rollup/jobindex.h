// The open job's rows held in memory after one read, with the parent and
// children links between them: what a pass over a whole system or job walks
// instead of querying item by item.
#pragma once

#include "job/jobrows.h"

#include <QHash>

#include <vector>

namespace corvane {

class JobIndex {
public:
    // Every row of the job, read once (JobRows::all), whole or only the
    // named columns and the identity columns.
    explicit JobIndex(const JobRows &rows);
    JobIndex(const JobRows &rows, const QStringList &columns);
    explicit JobIndex(std::vector<NodeRow> rows);

    // The row with that id; nullptr when there is none.
    const NodeRow *node(int id) const;
    // The rows directly below the item, in tree order.
    std::vector<const NodeRow *> children(int id) const;
    // Every row, in tree order (parents before their children).
    const std::vector<NodeRow> &rows() const { return m_rows; }

    // The id of the nearest row tagged "system" at or above the item; 0 when
    // there is none or the walk meets a missing parent.
    int systemOf(int id) const;

    // Puts a row read afresh in the place of the row with its id (after a
    // service stored new values in it).
    void replace(NodeRow row);
    // Takes the item (and so everything below it) out of its parent's
    // children: the walks no longer meet it.
    void exclude(int id);

    // The stored value of one of the index's rows, as row.value(column)
    // gives it (Null for a column the row lacks), without copying it: the
    // column is found by the position the row's query keeps for it.
    const Value &value(const NodeRow &row, const char *column) const;
    double number(const NodeRow &row, const char *column) const { return value(row, column).number(); }
    QString text(const NodeRow &row, const char *column) const { return value(row, column).text(); }

private:
    std::vector<NodeRow> m_rows;
    QHash<int, int> m_position;              // id -> index in m_rows (the first row of that id)
    QHash<int, std::vector<int>> m_children; // parent id -> indexes, tree order
};

// The item and everything below it, read with the named columns and the
// identity columns (the item itself with every column): what a report of one
// system, zone or room walks instead of the whole job.
JobIndex SubtreeIndex(const JobRows &rows, int id, const QStringList &columns);

} // namespace corvane
