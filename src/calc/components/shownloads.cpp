#include "calc/components/shownloads.h"

#include "calc/components/constructionlookup.h"
#include "job/itemkind.h"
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
    const ItemKind kind = item.kind();
    return kind == ItemKind::Window || kind == ItemKind::Skylight;
}

std::optional<ShownLoads> ShownLoadsOf(const NodeRow &item, const std::optional<NodeRow> &system)
{
    const ItemKind kind = item.kind();
    // The air-load editor shows the loads of the face it shows.
    for (const ItemKind airLoad : {ItemKind::AirLoads, ItemKind::Infiltration, ItemKind::Ventilation, ItemKind::Duct})
        if (kind == airLoad)
            return std::nullopt;
    if (kind == ItemKind::Floor) {
        const QString type = item.text(QLatin1String(nodecol::Type));
        if (!type.isEmpty() && NoConstructionChosen(type))
            return std::nullopt;
    }
    ShownLoads shown;
    if (kind == ItemKind::Room || kind == ItemKind::System)
        return shown;
    shown.heating = item.number(QLatin1String(nodecol::HeatLoad));
    shown.sensible = item.number(QLatin1String(nodecol::CoolLoadSens));
    if (ShownLoadsNeedSystem(item) && system && ToInt16(system->number(QLatin1String(nodecol::VAV))) == 1)
        shown.sensible = RoundHalfUp(item.number(QLatin1String(nodecol::AEDPeak)), 0);
    return shown;
}

} // namespace corvane::components
