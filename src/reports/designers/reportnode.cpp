/*
 * Supplies designers with an item's tree text and kind word through lookups that read the job row
 * at the time of the call, and turns a missing item or a zero divisor into an error carrying the
 * designer's name.
 */
#include "reports/designers/reportnode.h"

#include "data/errors.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "job/treeorder.h"

namespace corvane::reports {

TreeTextOf RowTreeText(const JobRows &rows)
{
    // The rows are captured by reference, so they must outlive the returned function.
    return [&rows](int node) -> std::optional<QString> {
        const auto row = rows.node(node);
        if (!row)
            return std::nullopt;
        return LoadedItemText(row->text(QLatin1String(nodecol::nameprefix)), row->name(), !row->isRoot());
    };
}

std::function<QString(int node)> RowTag(const JobRows &rows)
{
    return [&rows](int node) {
        const auto row = rows.node(node);
        return row ? row->tag() : QString();
    };
}

QString RequireTreeText(const TreeTextOf &treeText, int node, const QString &designer)
{
    // An unset lookup is treated like a missing item, which avoids calling an empty std::function.
    const auto text = treeText ? treeText(node) : std::nullopt;
    if (!text)
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("The job tree has no item n%1 to report on.").arg(node),
                    designer);
    return *text;
}

void ThrowZeroDivisor(const QString &designer, const QString &what)
{
    throw Error(ErrorNumber::DivisionByZero, QStringLiteral("Division by zero: %1 is 0.").arg(what), designer);
}

} // namespace corvane::reports
