#include "reports/designers/reportnode.h"

#include "data/errors.h"
#include "job/jobrows.h"
#include "job/treeorder.h"

namespace corvane::reports {

TreeTextOf RowTreeText(const JobRows &rows)
{
    return [&rows](int node) -> std::optional<QString> {
        const auto row = rows.node(node);
        if (!row)
            return std::nullopt;
        return LoadedItemText(row->text(QStringLiteral("nameprefix")), row->name(), !row->isRoot());
    };
}

std::function<QString(int node)> RowTag(const JobRows &rows)
{
    return [&rows](int node) {
        const auto row = rows.node(node);
        return row ? row->tag() : QString();
    };
}

const QStringList &ReportColumns()
{
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("Construction"),  QStringLiteral("isNFRC"),       QStringLiteral("NFRCuvalue"),
                      QStringLiteral("UValue"),        QStringLiteral("SHGC"),         QStringLiteral("Width"),
                      QStringLiteral("Length"),        QStringLiteral("Height"),       QStringLiteral("slab"),
                      QStringLiteral("netarea"),       QStringLiteral("HTGuValue"),    QStringLiteral("HeatLoad"),
                      QStringLiteral("CoolLoadSens"),  QStringLiteral("CoolLoadLat"),  QStringLiteral("TotalHeat"),
                      QStringLiteral("totalcoolsens"), QStringLiteral("totalcoollat"), QStringLiteral("AEDExcursion"),
                      QStringLiteral("AEDPeak"),       QStringLiteral("HTGHTM")};
        for (int hour = 8; hour <= 20; ++hour)
            c << QStringLiteral("aed%1").arg(hour);
        return c;
    }();
    return columns;
}

QString RequireTreeText(const TreeTextOf &treeText, int node, const QString &designer)
{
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
