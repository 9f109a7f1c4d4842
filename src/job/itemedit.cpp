// The job's door for item edits (see itemedit.h and Job::EditItem).

#include "job/itemedit.h"

#include "data/errors.h"
#include "data/schema/nodecolumns.h"
#include "job/job.h"
#include "job/nodekey.h"

#include <exception>

namespace corvane {

// An empty flag counts as unsaved, so only a stored 0 marks a row as saved.
bool IsUnsavedRow(const NodeRow &row)
{
    const QString unsaved = QLatin1String(nodecol::unsaved);
    return row.isEmpty(unsaved) || row.number(unsaved) != 0;
}

// Tests for an empty column first, so that nothing stored stays distinct from a stored 0;
// ValueOrNull is the way back.
std::optional<double> StoredNumber(const NodeRow &row, const char *column)
{
    const QString name = QLatin1String(column);
    if (row.isEmpty(name))
        return std::nullopt;
    return row.number(name);
}

Value ValueOrNull(const std::optional<double> &value)
{
    return value ? Value(*value) : Value();
}

std::optional<NodeRow> Job::ItemRow(const QString &key) const
{
    if (!IsItemKey(key))
        return std::nullopt;
    // Through the calculation's row access: while an edit is announced, the
    // rows it read and wrote answer without reading them again.
    if (JobRows *shared = m_services.componentLoads ? m_services.componentLoads->jobRows() : nullptr)
        return shared->node(NodeIdOf(key));
    return JobRows(m_state.dbLoadData).node(NodeIdOf(key));
}

// own is the fallback when no calculation shares its rows, so it must live as long as the returned
// reference is used.
JobRows &Job::editRows(JobRows &own)
{
    JobRows *shared = m_services.componentLoads ? m_services.componentLoads->jobRows() : nullptr;
    return shared ? *shared : own;
}

namespace {

void addLoadColumns(QStringList &columns)
{
    columns << QLatin1String(nodecol::HeatLoad) << QLatin1String(nodecol::CoolLoadSens)
            << QLatin1String(nodecol::CoolLoadLat);
}

} // namespace

// Stores the edit and the calculation in nested transactions, then announces the change and only
// then reports a failed calculation. A caller that catches that exception must expect the typed
// values to be stored; an exception from the writes themselves leaves before the outer commit and
// the signal.
ItemResult Job::EditItem(const QString &key, const ItemEdit &edit)
{
    if (!IsItemKey(key))
        throw Error(ErrorNumber::TypeMismatch, QStringLiteral("Type mismatch"), QStringLiteral("Job"));
    const int id = NodeIdOf(key);
    JobRows own(m_state.dbLoadData);
    JobRows &rows = editRows(own);
    // Declared before the transaction, it outlives it and still covers the read after the commit.
    const JobRows::KeptRows kept(rows);
    const bool hasRow = rows.node(id).has_value();

    std::vector<ColumnValue> values{{QLatin1String(nodecol::job), kWorkingJob}, {QLatin1String(nodecol::Node), id}};
    // The tree places the item; an item the tree does not hold keeps where
    // its row places it, and a new row takes the editor's tag.
    if (m_tree.contains(key)) {
        const QString parent = m_store.GetParentID(key);
        // An item without a parent gets NULL; toInt would give 0 for the empty text.
        values.emplace_back(QLatin1String(nodecol::Parent), parent.isEmpty() ? Value() : Value(parent.toInt()));
        values.emplace_back(QLatin1String(nodecol::Tag), m_tree.tag(key));
    } else if (!hasRow) {
        values.emplace_back(QLatin1String(nodecol::Tag), edit.tag);
    }
    values.emplace_back(QLatin1String(nodecol::Name), edit.name);
    values.insert(values.end(), edit.inputs.begin(), edit.inputs.end());
    values.emplace_back(QLatin1String(nodecol::unsaved), false);

    QStringList columns;
    for (const ColumnValue &input : edit.inputs)
        columns << input.first;

    ItemResult result;
    std::exception_ptr failure;
    {
        Transaction transaction(m_state.dbLoadData);
        // Inside the transaction, so a failing write does not leave a bare new row.
        if (!hasRow)
            rows.ensureRow(id);
        rows.write(id, values);
        if (edit.recalculate) {
            // What the user typed stays stored when the calculation fails;
            // what the calculation had written by then goes back.
            Transaction calculation(m_state.dbLoadData);
            try {
                if (edit.calculate)
                    edit.calculate(key);
                else if (m_services.componentLoads)
                    m_services.componentLoads->CalcNodeLoad(key);
                calculation.commit();
                result.calculated = true;
            } catch (...) {
                // Held instead of thrown on, since unwinding from here would skip the outer commit
                // and lose the input too.
                failure = std::current_exception();
            }
            if (failure)
                rows.forgetKept(); // the kept rows hold what went back
            addLoadColumns(columns);
        }
        transaction.commit();
    }
    if (std::optional<NodeRow> stored = rows.node(id))
        result.row = std::move(*stored);
    // Sent after the commit so that listeners read final data, and before the rethrow because the
    // input was stored even when the calculation failed.
    emit nodeChanged(id, columns);
    if (failure)
        std::rethrow_exception(failure);
    return result;
}

// All edits share one transaction: a throw from a write, a calculation or finish skips the commit
// and every signal. Unlike EditItem, this does not call ensureRow.
void Job::EditItems(const std::vector<ColumnsEdit> &edits, const std::function<void()> &finish)
{
    JobRows own(m_state.dbLoadData);
    JobRows &rows = editRows(own);
    std::vector<QStringList> announced;
    announced.reserve(edits.size());
    {
        const JobRows::KeptRows kept(rows);
        Transaction transaction(m_state.dbLoadData);
        for (const ColumnsEdit &edit : edits) {
            rows.write(edit.node, edit.columns);
            QStringList columns;
            for (const ColumnValue &column : edit.columns)
                columns << column.first;
            if (edit.calculate) {
                // Runs right after its own edit is written, so it can see earlier edits but not
                // later ones; the order of edits matters.
                edit.calculate(NodeKey(edit.node));
                addLoadColumns(columns);
            }
            announced.push_back(std::move(columns));
        }
        if (finish)
            finish();
        transaction.commit();
    }
    // announced holds one entry per edit in the same order, and the signals wait until the whole
    // batch is committed.
    for (std::size_t k = 0; k < edits.size(); ++k)
        emit nodeChanged(edits[k].node, announced[k]);
}

} // namespace corvane
