#include "reports/designers/reportnode.h"

#include "data/errors.h"

namespace corvane::reports {

QString RequireTreeText(const TreeTextOf &treeText, int node, const QString &designer)
{
    const auto text = treeText ? treeText(node) : std::nullopt;
    if (!text)
        throw Error(ErrorNumber::ItemNotFound,
                    QStringLiteral("The job tree has no item n%1 to report on.").arg(node), designer);
    return *text;
}

void ThrowZeroDivisor(const QString &designer, const QString &what)
{
    throw Error(ErrorNumber::DivisionByZero, QStringLiteral("Division by zero: %1 is 0.").arg(what), designer);
}

} // namespace corvane::reports
