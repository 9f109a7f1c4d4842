#include "calc/rollup/jobindex.h"

#include <algorithm>

#include "job/nodekey.h"

namespace corvane {

JobIndex::JobIndex(const JobRows &rows)
    : JobIndex(rows.all())
{
}

JobIndex::JobIndex(const JobRows &rows, const QStringList &columns)
    : JobIndex(rows.all(columns))
{
}

JobIndex::JobIndex(std::vector<NodeRow> rows)
    : m_rows(std::move(rows))
{
    m_position.reserve(int(m_rows.size()));
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const NodeRow &row = m_rows[std::size_t(i)];
        if (!m_position.contains(row.id()))
            m_position.insert(row.id(), i);
        if (!row.isRoot())
            m_children[row.parent()].push_back(i);
    }
}

const NodeRow *JobIndex::node(int id) const
{
    const auto found = m_position.constFind(id);
    return found == m_position.constEnd() ? nullptr : &m_rows[std::size_t(*found)];
}

std::vector<const NodeRow *> JobIndex::children(int id) const
{
    std::vector<const NodeRow *> result;
    const auto found = m_children.constFind(id);
    if (found == m_children.constEnd())
        return result;
    result.reserve(found->size());
    for (const int i : *found)
        result.push_back(&m_rows[std::size_t(i)]);
    return result;
}

int JobIndex::systemOf(int id) const
{
    // Bounded by the number of ids a job can hold, so a damaged job whose
    // parents form a loop cannot hang the walk.
    const NodeRow *row = node(id);
    for (int steps = 0; row && steps <= kMaxNodeId; ++steps) {
        if (row->kind() == ItemKind::System)
            return row->id();
        if (row->isRoot())
            return 0;
        row = node(row->parent());
    }
    return 0;
}

void JobIndex::replace(NodeRow row)
{
    const auto found = m_position.constFind(row.id());
    if (found != m_position.constEnd())
        m_rows[std::size_t(*found)] = std::move(row);
}

const Value &JobIndex::value(const NodeRow &row, const char *column) const
{
    static const Value null;
    const int i = row.indexOf(QLatin1String(column));
    return i < 0 ? null : row.at(i);
}

void JobIndex::exclude(int id)
{
    const NodeRow *row = node(id);
    if (!row)
        return;
    const auto children = m_children.find(row->parent());
    if (children == m_children.end())
        return;
    const auto position = m_position.constFind(id);
    std::vector<int> &list = *children;
    list.erase(std::remove(list.begin(), list.end(), *position), list.end());
}

JobIndex SubtreeIndex(const JobRows &rows, int id, const QStringList &columns)
{
    std::vector<NodeRow> out;
    if (std::optional<NodeRow> row = rows.node(id))
        out.push_back(std::move(*row));
    for (NodeRow &row : rows.below(id, columns))
        out.push_back(std::move(row));
    return JobIndex(std::move(out));
}

} // namespace corvane
