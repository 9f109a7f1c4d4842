#include "reports/designers/reportnode.h"

#include "data/errors.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "job/treeorder.h"

namespace corvane::reports {

TreeTextOf RowTreeText(const JobRows &rows)
{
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

const QStringList &ReportColumns()
{
    static const QStringList columns = [] {
        QStringList c{QLatin1String(nodecol::Construction), QLatin1String(nodecol::isNFRC),
                      QLatin1String(nodecol::NFRCuvalue),   QLatin1String(nodecol::UValue),
                      QLatin1String(nodecol::SHGC),         QLatin1String(nodecol::Width),
                      QLatin1String(nodecol::Length),       QLatin1String(nodecol::Height),
                      QLatin1String(nodecol::slab),         QLatin1String(nodecol::netarea),
                      QLatin1String(nodecol::HTGuValue),    QLatin1String(nodecol::HeatLoad),
                      QLatin1String(nodecol::CoolLoadSens), QLatin1String(nodecol::CoolLoadLat),
                      QLatin1String(nodecol::TotalHeat),    QLatin1String(nodecol::totalcoolsens),
                      QLatin1String(nodecol::totalcoollat), QLatin1String(nodecol::AEDExcursion),
                      QLatin1String(nodecol::AEDPeak),      QLatin1String(nodecol::HTGHTM)};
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
