#include "calc/components/dispatcher.h"

#include "calc/components/ceilinginputs.h"
#include "calc/components/columnnames.h"
#include "calc/components/constructionlookup.h"
#include "calc/components/constructiontables.h"
#include "calc/components/doorinputs.h"
#include "calc/components/envelopeinputs.h"
#include "calc/components/floorinputs.h"
#include "calc/components/humidification.h"
#include "calc/components/wallinputs.h"
#include "calc/components/wallloads.h"
#include "data/appstate.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/flagscope.h"
#include "job/jobservices.h"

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
    const bool window = item.kind() == ItemKind::Window;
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

LoadFactors factorsOf(const ItemRow &item)
{
    LoadFactors factors;
    factors.heatingU = item.number(QLatin1String(nodecol::HTGuValue));
    factors.coolingHtm = item.number(QLatin1String(nodecol::CLGHTM));
    factors.heatingHtm = item.number(QLatin1String(nodecol::HTGHTM));
    factors.exterior = IsExterior(item);
    return factors;
}

enum class HeatColumn { Stored, Kept };

// Stores a step's loads: the areas it keeps, HeatLoad (unless kept),
// CoolLoadSens, no latent load and the recalculation mark cleared.
void store(ComponentContext &ctx, const ItemRow &item, const ItemLoads &loads, HeatColumn heat = HeatColumn::Stored)
{
    std::vector<ColumnValue> values;
    values.reserve(6);
    if (loads.netArea)
        values.emplace_back(nodecol::netarea, *loads.netArea);
    if (loads.openingArea)
        values.emplace_back(nodecol::seswindowarea, *loads.openingArea);
    if (heat == HeatColumn::Stored)
        values.emplace_back(nodecol::HeatLoad, loads.heat);
    values.emplace_back(nodecol::CoolLoadSens, loads.sensible);
    values.emplace_back(nodecol::CoolLoadLat, 0.0);
    values.emplace_back(nodecol::reCalculate, false);
    ctx.rows.write(item.id(), values);
}

// The steps by kind: each reads the item's inputs, calls its kind's LoadsOf
// and stores what it gives.
using Step = void (*)(ComponentContext &, const ItemRow &, const ItemTemperatures &);

void windowStep(ComponentContext &ctx, const ItemRow &item, const ItemTemperatures &temperatures)
{
    // A window looks its construction up first.
    if (ctx.glass) {
        const FlagScope follows(ctx.glassLoadFollows, true);
        GetDBData(ctx, item.id());
    }
    glassItem(ctx, item, temperatures.heating);
}

void skylightStep(ComponentContext &ctx, const ItemRow &item, const ItemTemperatures &temperatures)
{
    glassItem(ctx, item, temperatures.heating);
}

void ceilingStep(ComponentContext &ctx, const ItemRow &item, const ItemTemperatures &temperatures)
{
    const double skylights = OpeningArea(ctx, item.id());
    CeilingInputs ceiling;
    ceiling.width = StrictDimension(item, ColumnText<nodecol::Width>());
    ceiling.length = StrictDimension(item, ColumnText<nodecol::Length>());
    ceiling.rise = item.number(QLatin1String(nodecol::rise));
    ceiling.run = item.number(QLatin1String(nodecol::Run));
    store(ctx, item, LoadsOf(ceiling, skylights, factorsOf(item), temperatures));
}

void wallStep(ComponentContext &ctx, const ItemRow &item, const ItemTemperatures &temperatures)
{
    WallInputs wall;
    wall.length = StrictDimension(item, ColumnText<nodecol::Length>());
    wall.height = StrictDimension(item, ColumnText<nodecol::Height>());
    wall.openings = OpeningArea(ctx, item.id());
    // The net area is stored as the wall editor stores it, so a wall that was
    // never opened in the editor (added, pasted, recalculated with the job)
    // reports its area like any other.
    store(ctx, item, LoadsOf(wall, factorsOf(item), temperatures));
}

void doorStep(ComponentContext &ctx, const ItemRow &item, const ItemTemperatures &temperatures)
{
    DoorInputs door;
    door.width = StrictDimension(item, ColumnText<nodecol::Width>());
    door.height = StrictDimension(item, ColumnText<nodecol::Height>());
    const ItemLoads loads = LoadsOf(door, factorsOf(item), temperatures);
    const int wall = item.parent();
    parentStep(ctx, wall, [&ctx, wall] { CalcWallLoad(ctx, wall); });
    store(ctx, item, loads);
}

void floorStep(ComponentContext &ctx, const ItemRow &item, const ItemTemperatures &temperatures)
{
    FloorInputs floor;
    floor.slab = item.number(QLatin1String(nodecol::slab)) == 1;
    if (!floor.slab)
        floor.width = StrictDimension(item, ColumnText<nodecol::Width>());
    floor.length = StrictDimension(item, ColumnText<nodecol::Length>());
    LoadFactors factors = factorsOf(item);
    const QString type = item.text(QLatin1String(nodecol::Type));
    if (!type.isEmpty()) {
        if (NoConstructionChosen(type))
            return; // no construction chosen: nothing is stored
        const std::optional<ConstructionTable::Row> construction = IsNumeric(type)
                                                                       ? ctx.constructions.floors().byId(ToDouble(type))
                                                                       : std::nullopt;
        // A construction the table does not hold: its factors are 0 (the
        // lookup logged it), as for every other item kind.
        const double number = construction ? construction->cell(QStringLiteral("Number")).number() : 0;
        factors.radiantFloor = construction && (number == 20 || number == 22)
                               && construction->text(QStringLiteral("Floor Type")) == QLatin1String("Radiant");
    }
    store(ctx, item, LoadsOf(floor, factors, temperatures));
}

// The infiltration item: its system's humidification and pipe loss first.
void infiltrationStep(ComponentContext &ctx, const ItemRow &item, const ItemTemperatures &temperatures)
{
    RecalcNodeHeatLoad(ctx, QString::number(item.id()));
    store(ctx, item, TreeItemLoadsOf(factorsOf(item), temperatures));
}

// A system row's HeatLoad holds its humidification and pipe loss.
void systemStep(ComponentContext &ctx, const ItemRow &item, const ItemTemperatures &temperatures)
{
    store(ctx, item, TreeItemLoadsOf(factorsOf(item), temperatures), HeatColumn::Kept);
}

// A room keeps its stored internal gains, and the air-load record its air
// loads: neither stores anything here.
void storesNothing(ComponentContext &, const ItemRow &, const ItemTemperatures &)
{
}

// Zones and any other item.
void treeItemStep(ComponentContext &ctx, const ItemRow &item, const ItemTemperatures &temperatures)
{
    store(ctx, item, TreeItemLoadsOf(factorsOf(item), temperatures));
}

// The step of an item kind.
Step stepOf(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Wall: return wallStep;
    case ItemKind::Window: return windowStep;
    case ItemKind::Door: return doorStep;
    case ItemKind::Ceiling: return ceilingStep;
    case ItemKind::Skylight: return skylightStep;
    case ItemKind::Floor: return floorStep;
    case ItemKind::Infiltration: return infiltrationStep;
    case ItemKind::System: return systemStep;
    case ItemKind::Room:
    case ItemKind::AirLoads: return storesNothing;
    default: return treeItemStep;
    }
}

} // namespace

void CalcNodeLoad(ComponentContext &ctx, const QString &nodeKey)
{
    CalcNodeLoad(ctx, ItemId(nodeKey));
}

void CalcNodeLoad(ComponentContext &ctx, int id)
{
    OperationScope operation(ctx);
    const ItemRow item = ctx.rows.require(id);
    // A bad stored number (infinite, NaN, negative where the quantity cannot
    // be, text) stores nothing: Error 13 names the item, column and value.
    RequireStoredInputs(item);
    ItemTemperatures temperatures;
    temperatures.heating = ItemHeatingTD(ctx, item);
    stepOf(item.kind())(ctx, item, temperatures);
}

} // namespace corvane::components
