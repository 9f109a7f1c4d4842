// Helpers shared by the glass calculations: selection parts, first-row
// lookups in the reference tables, strict reading of factor cells and the
// step rule of the construction lookup.
#pragma once

#include "data/database.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

class NodeRow;

namespace glass {

// The construction lookup's rule for its steps: a step that fails is skipped
// and whatever it would have set keeps its value.
template <class F>
void Step(F &&f)
{
    try {
        f();
    } catch (...) {
    }
}

// True when the item's tag is `tag` (the job stores tags in lower case; a
// stored tag in another case still counts, as the job's queries see it).
bool HasTag(const NodeRow &row, const char *tag);

// The parts of a drill-down selection ("a|b|c"); "" has no parts.
QStringList SplitParts(const QString &selection);
// Part n (counted from 1); nullopt when the selection has fewer parts.
std::optional<QString> PartAt(const QStringList &parts, int n);

// The first row of a read-only query with bound values; nullopt when it
// returns none.
std::optional<Recordset> FirstRow(Database &db, const QString &sql, const Params &params);
// The same for a lookup keyed on a selection part: nullopt (no row) when the
// part is missing.
std::optional<Recordset> FirstRowByPart(Database &db, const QString &sql, const std::optional<QString> &part);

// A factor cell of a reference row, read strictly: a column the row lacks
// (Error 3265) or a cell without a number (Error 13) fails, naming the table
// and column.
double FactorCell(const Recordset &row, const QString &column, const QString &table);

// Inputs of an item's row that a calculation cannot do without: a missing
// (or, for requiredNumber, non-numeric) value fails with a message naming the
// item, the column and the fix.
double RequiredValue(const NodeRow &row, const char *column);
double RequiredNumber(const NodeRow &row, const char *column);

// The glass below an overhang split by its shade line: the line lies
// overhang width x shade line multiplier below the overhang; the shaded and
// sunlit heights come from the unclamped values and are then held within the
// glass. Areas in square feet, 2 decimals.
struct ShadeSplit {
    double sunlitArea = 0;
    double shadedArea = 0;
};
ShadeSplit SplitByShadeLine(double width, double height, double overhangWidth, double overhangDrop, double slm);

} // namespace glass
} // namespace corvane
