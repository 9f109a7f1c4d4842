// The glass branches of the component load dispatcher: a window's cooling
// gain split by its overhang's shade line for the load month, and a
// skylight's area and loads.
#include "glass.h"
#include "glasssupport.h"

#include "data/numbers.h"
#include "data/schema/nodecolumns.h"

namespace corvane::glass {

namespace {

// The monthly shade line table holds north, east and south only: the
// diagonals go to the north or south side, west to east.
QString monthlySlmDirection(const QString &tableOrientation)
{
    if (tableOrientation == "ne" || tableOrientation == "nw")
        return QStringLiteral("n");
    if (tableOrientation == "se" || tableOrientation == "sw")
        return QStringLiteral("s");
    if (tableOrientation == "e" || tableOrientation == "w")
        return QStringLiteral("e");
    return tableOrientation;
}

} // namespace

void GlassSteps::CalcWindowLoad(int id, double htd)
{
    components::OperationScope operation(m_ctx);
    const ItemRow item = RequireTagged(m_ctx, id, ItemKind::Window);
    const double width = RequiredValue(item, nodecol::Width);
    const double height = RequiredValue(item, nodecol::Height);
    const double u = item.number(QLatin1String(nodecol::HTGuValue));
    const double sunlitHtm = item.number(QLatin1String(nodecol::CLGHTM));
    const double shadedHtm = item.number(QLatin1String(nodecol::CLGHTMNorth));
    const double area = RoundHalfUp(width * height, 2);

    const WallOrientation wall = WallOf(m_ctx, id);
    const int loadMonth = LoadMonthOf(m_ctx, id);
    const double slm = LookupMonthlySLM(loadMonth, monthlySlmDirection(wall.tableOrientation));
    const ShadeSplit split = shadeSplit(width, height, RequiredValue(item, nodecol::overwidth),
                                        RequiredValue(item, nodecol::overheight), slm);
    // The row is as read above: the hourly loads take it, its load month and
    // its wall as they are.
    const GlassPlace place{loadMonth, wall.compassPoint};
    glassLoad(item, &place);

    // Heating always takes the whole glass; only the cooling gain is split.
    const double heat = RoundHalfEven(area * (u * htd), 0);
    const double sens = slm != 0 ? RoundHalfUp(sunlitHtm * split.sunlitArea, 0)
                                       + RoundHalfUp(split.shadedArea * shadedHtm, 0)
                                 : RoundHalfUp(sunlitHtm * area, 0);
    m_ctx.rows.write(id, {{ColumnText<nodecol::HeatLoad>(), heat},
                          {ColumnText<nodecol::CoolLoadSens>(), sens},
                          {ColumnText<nodecol::CoolLoadLat>(), 0.0},
                          {ColumnText<nodecol::reCalculate>(), false},
                          {ColumnText<nodecol::Direction>(), wall.direction}});
}

void GlassSteps::CalcSkylightLoad(int id, double htd)
{
    const ItemRow item = RequireTagged(m_ctx, id, ItemKind::Skylight);
    const double area = RoundHalfUp(RequiredValue(item, nodecol::Width) * RequiredValue(item, nodecol::Height), 2);
    const double heat = RoundHalfEven(area * (item.number(QLatin1String(nodecol::HTGuValue)) * htd), 0);
    const double sens = RoundHalfUp(item.number(QLatin1String(nodecol::CLGHTM)) * area, 0);
    m_ctx.rows.write(id, {{ColumnText<nodecol::seswindowarea>(), area},
                          {ColumnText<nodecol::HeatLoad>(), heat},
                          {ColumnText<nodecol::CoolLoadSens>(), sens},
                          {ColumnText<nodecol::CoolLoadLat>(), 0.0},
                          {ColumnText<nodecol::reCalculate>(), false}});
}

} // namespace corvane::glass
