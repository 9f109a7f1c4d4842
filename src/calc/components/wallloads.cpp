#include "calc/components/wallloads.h"

#include "calc/components/columnnames.h"
#include "calc/components/envelopeinputs.h"

#include "data/numbers.h"
#include "data/schema/nodecolumns.h"

namespace corvane::components {

void CalcWallLoad(ComponentContext &ctx, const QString &wallKey)
{
    CalcWallLoad(ctx, ItemId(wallKey));
}

void CalcWallLoad(ComponentContext &ctx, int wallId)
{
    OperationScope operation(ctx);
    const std::optional<ItemRow> wall = ctx.rows.node(wallId);
    if (!wall)
        return;
    // A wall with a bad stored number keeps its row; it is listed and logged.
    if (SkipBadInputs(ctx, *wall, QStringLiteral("CalcWallLoad")))
        return;
    const double height = LenientDimension(*wall, ColumnText<nodecol::Height>());
    const double length = LenientDimension(*wall, ColumnText<nodecol::Length>());
    if (height * length == 0)
        return;
    const double htd = ItemHeatingTD(ctx, *wall);
    const double u = wall->number(QLatin1String(nodecol::HTGuValue));
    const double c = wall->number(QLatin1String(nodecol::CLGHTM));
    const double heatingHtm = u * htd;
    // Openings larger than the wall leave no wall area (and no negative load).
    const double area = StoredWallNetArea(height * length, OpeningArea(ctx, wall->id()));
    // Two decimals here; the wall's own load step (CalcNodeLoad,
    // dispatcher.cpp) rounds the same HTM to three.
    const double coolingHtm = IsExterior(*wall) ? RoundHalfUp(c * u, 2) : c;
    ctx.rows.write(wall->id(), {{nodecol::HeatLoad, RoundHalfEven(area * heatingHtm, 0)},
                                {nodecol::CoolLoadSens, RoundHalfUp(coolingHtm * area, 0)},
                                {nodecol::reCalculate, false},
                                {nodecol::netarea, area}});
}

double SumAboveGradeWallArea(ComponentContext &ctx, int nodeId)
{
    double sum = 0;
    for (const ItemRow &child : ctx.rows.children(nodeId)) {
        const ItemKind kind = child.kind();
        if (kind == ItemKind::Wall) {
            if (SkipBadInputs(ctx, child, QStringLiteral("SumAboveGradeWallArea")))
                continue;
            if (!IsExterior(child) || child.isNull(QLatin1String(nodecol::Construction)))
                continue;
            const QString construction = child.text(QLatin1String(nodecol::Construction));
            if (construction.contains(QLatin1String("Basement Wall"))
                && !construction.contains(QLatin1String("Above Grade")))
                continue;
            sum += StrictDimension(child, ColumnText<nodecol::Length>())
                   * StrictDimension(child, ColumnText<nodecol::Height>());
        } else if (kind == ItemKind::Zone || kind == ItemKind::Room) {
            // A room left out for a bad stored number adds no wall area.
            if (SkipBadInputs(ctx, child, QStringLiteral("SumAboveGradeWallArea")))
                continue;
            sum += SumAboveGradeWallArea(ctx, child.id());
        }
    }
    return sum;
}

} // namespace corvane::components
