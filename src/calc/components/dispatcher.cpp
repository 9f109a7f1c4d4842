#include "calc/components/dispatcher.h"

#include "calc/components/columnnames.h"
#include "calc/components/constructionlookup.h"
#include "calc/components/constructiontables.h"
#include "calc/components/envelopeinputs.h"
#include "calc/components/floorinputs.h"
#include "calc/components/humidification.h"
#include "calc/components/wallloads.h"
#include "data/appstate.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/flagscope.h"
#include "job/jobservices.h"

#include <cmath>

namespace corvane::components {

namespace {

// Runs the step of an opening's wall or ceiling, or leaves it to the
// whole-job walker (OpeningParentStep).
void parentStep(ComponentContext &ctx, int parent, std::function<void()> step)
{
    OpeningParentStep *walk = ctx.openingParent;
    if (walk && walk->parent == parent) {
        if (walk->ran) {
            walk->pending = std::move(step);
            return;
        }
        walk->ran = true;
    }
    step();
}

// A window or skylight: its own step stores it (when there is one); the wall
// or ceiling is then brought up to date.
void glassItem(ComponentContext &ctx, const ItemRow &item, double htd)
{
    const bool window = item.tag() == QLatin1String("window");
    if (ctx.glass) {
        if (window)
            ctx.glass->CalcWindowLoad(item.id(), htd);
        else
            ctx.glass->CalcSkylightLoad(item.id(), htd);
    }
    const int parent = item.parent();
    if (window) {
        parentStep(ctx, parent, [&ctx, parent] { CalcWallLoad(ctx, parent); });
    } else {
        parentStep(ctx, parent, [&ctx, parent] {
            // A ceiling with a bad stored number keeps its row; it is named.
            if (const std::optional<ItemRow> ceiling = ctx.rows.node(parent))
                if (!SkipBadInputs(ctx, *ceiling, QStringLiteral("CalcNodeLoad")))
                    CalcNodeLoad(ctx, parent);
        });
    }
}

} // namespace

void CalcNodeLoad(ComponentContext &ctx, const QString &nodeKey)
{
    // The texts of an editor's key field while it holds no item.
    if (nodeKey == QLatin1String("Text1") || nodeKey == QLatin1String("txtID"))
        return;
    CalcNodeLoad(ctx, ItemId(nodeKey));
}

void CalcNodeLoad(ComponentContext &ctx, int id)
{
    OperationScope operation(ctx);
    const ItemRow item = ctx.rows.require(id);
    // A bad stored number (infinite, NaN, negative where the quantity cannot
    // be, text) stores nothing: Error 13 names the item, column and value.
    RequireStoredInputs(item);
    double htd = ItemHeatingTD(ctx, item);
    const QString &tag = item.tag();
    if (tag == QLatin1String("ivd"))
        return;
    if (tag == QLatin1String("window") || tag == QLatin1String("skylight")) {
        // A window looks its construction up first.
        if (tag == QLatin1String("window") && ctx.glass) {
            const FlagScope follows(ctx.glassLoadFollows, true);
            GetDBData(ctx, item.id());
        }
        glassItem(ctx, item, htd);
        return;
    }

    const double u = item.number(QLatin1String(nodecol::HTGuValue));
    const double c = item.number(QLatin1String(nodecol::CLGHTM));
    double area = 0;
    double heatingHtm = u * htd;
    double coolingHtm = c;
    std::vector<ColumnValue> values;
    values.reserve(6);

    if (tag == QLatin1String("ceiling")) {
        const double openings = OpeningArea(ctx, item.id());
        const double gross = StrictDimension(item, ColumnText<nodecol::Width>())
                             * StrictDimension(item, ColumnText<nodecol::Length>());
        const double rise = item.number(QLatin1String(nodecol::rise));
        const double run = item.number(QLatin1String(nodecol::Run));
        if (rise != 0 && run != 0)
            area = RoundHalfUp((gross - openings) / std::cos(std::atan(rise / run)), 2);
        else
            area = RoundHalfUp(gross - openings, 2);
        coolingHtm = IsExterior(item) ? RoundHalfUp(c * u, 2) : c;
        values.emplace_back(nodecol::netarea, area);
        values.emplace_back(nodecol::seswindowarea, openings);
    } else if (tag == QLatin1String("wall")) {
        const double gross = StrictDimension(item, ColumnText<nodecol::Length>())
                             * StrictDimension(item, ColumnText<nodecol::Height>());
        // Openings larger than the wall leave no wall area (and no negative
        // load); the roll-up names the wall.
        area = StoredWallNetArea(gross, OpeningArea(ctx, item.id()));
        // The net area as the wall editor stores it, so a wall that was
        // never opened in the editor (added, pasted, recalculated with the
        // job) reports its area like any other.
        values.emplace_back(nodecol::netarea, area);
        // Three decimals here; the wall step that follows an opening's change
        // (CalcWallLoad, wallloads.cpp) rounds the same HTM to two.
        coolingHtm = IsExterior(item) ? RoundHalfUp(c * u, 3) : c;
    } else if (tag == QLatin1String("door")) {
        area = RoundHalfUp(StrictDimension(item, ColumnText<nodecol::Width>())
                               * StrictDimension(item, ColumnText<nodecol::Height>()),
                           1);
        coolingHtm = RoundHalfUp(c * u, 1);
        const int wall = item.parent();
        parentStep(ctx, wall, [&ctx, wall] { CalcWallLoad(ctx, wall); });
    } else if (tag == QLatin1String("floor")) {
        if (item.number(QLatin1String(nodecol::slab)) == 1)
            area = StrictDimension(item, ColumnText<nodecol::Length>());
        else
            area = RoundHalfUp(StrictDimension(item, ColumnText<nodecol::Width>())
                                   * StrictDimension(item, ColumnText<nodecol::Length>()),
                               2);
        heatingHtm = FloorHeatingHtm(item.number(QLatin1String(nodecol::HTGHTM)), u, htd);
        const QString type = item.text(QLatin1String(nodecol::Type));
        if (!type.isEmpty()) {
            if (NoConstructionChosen(type))
                return; // no construction chosen: nothing is stored
            const std::optional<ConstructionTable::Row> floor = IsNumeric(type)
                                                                    ? ctx.constructions.floors().byId(ToDouble(type))
                                                                    : std::nullopt;
            // A construction the table does not hold: its factors are 0 (the
            // lookup logged it), as for every other item kind.
            const double number = floor ? floor->cell(QStringLiteral("Number")).number() : 0;
            if (floor && (number == 20 || number == 22)
                && floor->text(QStringLiteral("Floor Type")) == QLatin1String("Radiant")) {
                htd += kRadiantFloorExtraTD;
                heatingHtm = u * htd;
            }
        }
    } else if (tag == QLatin1String("inf")) {
        RecalcNodeHeatLoad(ctx, QString::number(item.id()));
    }

    const double heat = RoundHalfEven(area * heatingHtm, 0);
    const double sens = RoundHalfUp(coolingHtm * area, 0);
    if (tag == QLatin1String("room"))
        return;
    // A system row's HeatLoad holds its humidification and pipe loss.
    if (tag != QLatin1String("system"))
        values.emplace_back(nodecol::HeatLoad, heat);
    values.emplace_back(nodecol::CoolLoadSens, sens);
    values.emplace_back(nodecol::CoolLoadLat, 0.0);
    values.emplace_back(nodecol::reCalculate, false);
    ctx.rows.write(item.id(), values);
}

} // namespace corvane::components
