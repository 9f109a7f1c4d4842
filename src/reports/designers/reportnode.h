// What every report designer takes from the job besides its rows: the text
// the job tree shows for an item, and the error a report start raises when a
// quantity it divides by is 0.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace corvane {
class JobRows;
}

namespace corvane::reports {

// The job tree's text of the item with that node id; nullopt when the tree
// has no entry for it (the report then fails at its title).
using TreeTextOf = std::function<std::optional<QString>(int node)>;

// The text the job tree shows for an item, read from its row (its name after
// its name prefix), for reports made without the tree at hand; nullopt when
// the job has no such row.
TreeTextOf RowTreeText(const JobRows &rows);
// The kind word of an item from its row; "" when there is none.
std::function<QString(int node)> RowTag(const JobRows &rows);

// The tree text of the item, or the report error naming the missing entry.
QString RequireTreeText(const TreeTextOf &treeText, int node, const QString &designer);

// Raises the report error for a quotient whose divisor is 0, naming what the
// divisor is and whose it is (a room, zone or system) so the user can mend it.
[[noreturn]] void ThrowZeroDivisor(const QString &designer, const QString &what);

} // namespace corvane::reports
