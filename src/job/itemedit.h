#pragma once
// The door for item edits: what an editor hands the job when the user changes
// an item's inputs, and what it gets back. The job writes the inputs into the
// item's row in one statement, runs the item's calculation once, and announces
// the change; the editor shows the stored row it gets back.
//
// Each item kind has a plain inputs struct of its own beside its calculation
// (DoorInputs, WallInputs, ...) that turns into an ItemEdit; this header only
// knows columns, so that the job stays below the calculations.

#include "job/jobrows.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace corvane {

struct ItemEdit {
    // Stored in Name, together with the identity columns (job, Node, Parent,
    // Tag) and unsaved = False.
    QString name;
    // The tag stored when the job tree does not hold the item (an editor's
    // own kind); the tree's tag wins.
    QString tag;
    // The kind's input columns (nodecol names) with their values.
    std::vector<ColumnValue> inputs;
    // The item's calculation, run once after the write with the item's key.
    // Empty: the component loads' CalcNodeLoad.
    std::function<void(const QString &key)> calculate;
    // False stores the inputs only (nothing the calculation reads changed).
    bool recalculate = true;
};

// One item's columns as a change of many items stores them (a construction
// given to every wall, the house turned): no name, no identity columns.
struct ColumnsEdit {
    int node = 0; // the bare node id
    std::vector<ColumnValue> columns;
    // Run once after the write with the item's key; empty: nothing is
    // computed for the item.
    std::function<void(const QString &key)> calculate;
};

struct ItemResult {
    // The item's row as stored after the calculation.
    NodeRow row;
    // The calculation ran to its end.
    bool calculated = false;
};

// The row was added and never stored by an editor (unsaved is Null or set).
bool IsUnsavedRow(const NodeRow &row);

// A stored number of an item (column: a nodecol name); nullopt for an empty
// column.
std::optional<double> StoredNumber(const NodeRow &row, const char *column);

// An optional number as an input value: Null for none.
Value ValueOrNull(const std::optional<double> &value);

} // namespace corvane
