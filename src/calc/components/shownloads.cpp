#include "calc/components/shownloads.h"

#include "calc/components/constructionlookup.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"

namespace corvane::components {

bool NamesLoadColumns(const QStringList &columns)
{
    for (const char *load : {nodecol::HeatLoad, nodecol::CoolLoadSens, nodecol::CoolLoadLat})
        if (columns.contains(QLatin1String(load), Qt::CaseInsensitive))
            return true;
    return false;
}

bool ShownLoadsNeedSystem(const NodeRow &item)
{
    return item.tag() == QLatin1String("window") || item.tag() == QLatin1String("skylight");
}

std::optional<ShownLoads> ShownLoadsOf(const NodeRow &item, const std::optional<NodeRow> &system)
{
    const QString tag = item.tag();
    // The air-load editor shows the loads of the face it shows.
    for (const char *airLoad : {"ivd", "inf", "vent", "duct"})
        if (tag == QLatin1String(airLoad))
            return std::nullopt;
    if (tag == QLatin1String("floor")) {
        const QString type = item.text(QLatin1String(nodecol::Type));
        if (!type.isEmpty() && NoConstructionChosen(type))
            return std::nullopt;
    }
    ShownLoads shown;
    if (tag == QLatin1String("room") || tag == QLatin1String("system"))
        return shown;
    shown.heating = item.number(QLatin1String(nodecol::HeatLoad));
    shown.sensible = item.number(QLatin1String(nodecol::CoolLoadSens));
    if (ShownLoadsNeedSystem(item) && system && ToInt16(system->number(QLatin1String(nodecol::VAV))) == 1)
        shown.sensible = RoundHalfUp(item.number(QLatin1String(nodecol::AEDPeak)), 0);
    return shown;
}

} // namespace corvane::components
