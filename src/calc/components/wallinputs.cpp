#include "calc/components/wallinputs.h"

#include "data/numbers.h"
#include "data/schema/nodecolumns.h"

namespace corvane {

namespace {

const char *const kScenarioColumns[4] = {nodecol::garage0, nodecol::garage1, nodecol::garage2, nodecol::garage3};

} // namespace

WallInputs WallInputsOf(const NodeRow &row, double openings)
{
    WallInputs wall;
    wall.name = row.name();
    wall.openings = openings;
    if (IsUnsavedRow(row))
        return wall;
    wall.listOrder = int(row.number(QLatin1String(nodecol::DDIndex)));
    wall.construction = row.text(QLatin1String(nodecol::Type));
    wall.hasConstruction = !wall.construction.isEmpty();
    wall.constructionPath = row.text(QLatin1String(nodecol::Construction));
    wall.namePrefix = row.text(QLatin1String(nodecol::nameprefix));
    wall.length = row.number(QLatin1String(nodecol::Length));
    wall.height = row.number(QLatin1String(nodecol::Height));
    const QString direction = QLatin1String(nodecol::Direction);
    wall.direction = row.isEmpty(direction) ? 8 : ToInt16(row.number(direction));
    wall.shaded = row.number(QLatin1String(nodecol::shade)) != 0;
    wall.partition = PartitionInputsOf(row);
    for (std::size_t i = 0; i < wall.scenarios.size(); ++i)
        wall.scenarios[i] = row.number(QLatin1String(kScenarioColumns[i])) != 0;
    return wall;
}

NewWallSizes NewWallSizesOf(const NodeRow &row)
{
    return {row.number(QLatin1String(nodecol::Height)), row.number(QLatin1String(nodecol::tmpWidth)),
            row.number(QLatin1String(nodecol::tmpLength))};
}

ItemEdit EditOf(const WallInputs &wall, ComponentLoads *loads, WallCalculation calculation)
{
    const double gross = wall.length * wall.height;
    const bool direction = wall.direction >= 0 && wall.direction <= 7;
    ItemEdit edit;
    edit.name = wall.name;
    edit.tag = QStringLiteral("wall");
    edit.inputs = {
        {QLatin1String(nodecol::nameprefix), wall.namePrefix},
        {QLatin1String(nodecol::DDIndex), wall.listOrder},
        {QLatin1String(nodecol::Type), wall.construction.isEmpty() ? Value() : Value(wall.construction)},
        {QLatin1String(nodecol::Construction), wall.constructionPath},
        {QLatin1String(nodecol::Length), wall.length},
        {QLatin1String(nodecol::Height), wall.height},
        {QLatin1String(nodecol::seswallarea), gross},
        {QLatin1String(nodecol::netarea), StoredWallNetArea(gross, wall.openings)},
        {QLatin1String(nodecol::Direction), direction ? Value(wall.direction) : Value()},
        {QLatin1String(nodecol::shade), wall.shaded ? 1 : 0},
    };
    AddPartitionInputs(edit.inputs, wall.partition);
    for (std::size_t i = 0; i < wall.scenarios.size(); ++i)
        edit.inputs.emplace_back(QLatin1String(kScenarioColumns[i]), wall.scenarios[i]);
    const bool chosen = ConstructionNamed(wall.construction, wall.noConstructionPicked);
    if (!chosen)
        AddNoConstructionFactors(edit.inputs);
    edit.calculate = ConstructionCalculation(loads, calculation.lookUp && chosen, calculation.glass);
    return edit;
}

WallResults WallResultsOf(const NodeRow &row, double openings)
{
    WallInputs wall;
    wall.length = row.number(QLatin1String(nodecol::Length));
    wall.height = row.number(QLatin1String(nodecol::Height));
    wall.openings = openings;
    WallResults results = WallAreasOf(wall);
    results.heatingU = StoredNumber(row, nodecol::HTGuValue);
    results.tableHtm = StoredNumber(row, nodecol::CLGHTM);
    results.effectiveHtm = StoredEffectiveHtm(row, 3);
    return results;
}

WallResults WallAreasOf(const WallInputs &wall)
{
    WallResults results;
    results.grossArea = wall.length * wall.height;
    results.netArea = WallNetArea(results.grossArea, wall.openings);
    return results;
}

ItemLoads LoadsOf(const WallInputs &wall, const LoadFactors &factors, const ItemTemperatures &temperatures)
{
    // Openings larger than the wall leave no wall area (and no negative
    // load); the roll-up names the wall.
    const double area = StoredWallNetArea(wall.length * wall.height, wall.openings);
    // Three decimals here; the wall step that follows an opening's change
    // (CalcWallLoad, wallloads.cpp) rounds the same HTM to two.
    const double coolingHtm = factors.exterior ? RoundHalfUp(factors.coolingHtm * factors.heatingU, 3)
                                               : factors.coolingHtm;
    ItemLoads loads = AreaLoads(area, factors.heatingU * temperatures.heating, coolingHtm);
    loads.netArea = area;
    return loads;
}

} // namespace corvane
