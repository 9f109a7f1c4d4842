/*
 * Carries a ceiling between its stored row, the plain values an editor holds and the edit that
 * writes them back, and works out its areas and loads. CeilingInputsOf and EditOf name the same
 * columns in opposite directions, so a new input has to be added to both. CeilingResultsOf reads
 * back what a calculation stored, while LoadsOf computes the loads from inputs and factors that
 * are handed in.
 */
#include "calc/components/ceilinginputs.h"

#include "data/numbers.h"
#include "data/schema/nodecolumns.h"

#include <cmath>

namespace corvane {

CeilingInputs CeilingInputsOf(const NodeRow &row)
{
    CeilingInputs ceiling;
    ceiling.name = row.name();
    // The other inputs keep the defaults of the structure, so a caller must not take their zeros
    // for stored dimensions.
    if (IsUnsavedRow(row))
        return ceiling;
    ceiling.listOrder = int(row.number(QLatin1String(nodecol::DDIndex)));
    ceiling.construction = row.text(QLatin1String(nodecol::Type));
    ceiling.constructionPath = row.text(QLatin1String(nodecol::Construction));
    ceiling.length = row.number(QLatin1String(nodecol::Length));
    ceiling.width = row.number(QLatin1String(nodecol::Width));
    ceiling.rise = row.number(QLatin1String(nodecol::rise));
    ceiling.run = row.number(QLatin1String(nodecol::Run));
    ceiling.partition = PartitionInputsOf(row);
    return ceiling;
}

ItemEdit EditOf(const CeilingInputs &ceiling, ComponentLoads *loads, bool lookUp)
{
    ItemEdit edit;
    edit.name = ceiling.name;
    edit.tag = QStringLiteral("ceiling");
    // A ceiling without construction stores a null Type rather than an empty text; the path is
    // stored as it stands.
    edit.inputs = {
        {QLatin1String(nodecol::DDIndex), ceiling.listOrder},
        {QLatin1String(nodecol::Type), ceiling.construction.isEmpty() ? Value() : Value(ceiling.construction)},
        {QLatin1String(nodecol::Construction), ceiling.constructionPath},
        {QLatin1String(nodecol::Length), ceiling.length},
        {QLatin1String(nodecol::Width), ceiling.width},
        {QLatin1String(nodecol::rise), ceiling.rise},
        {QLatin1String(nodecol::Run), ceiling.run},
    };
    AddPartitionInputs(edit.inputs, ceiling.partition);
    const bool chosen = ConstructionNamed(ceiling.construction, ceiling.noConstructionPicked);
    if (!chosen)
        AddNoConstructionFactors(edit.inputs);
    // Without a chosen construction the look-up is turned off even when the caller asks for it, as
    // there is nothing to look up.
    edit.calculate = ConstructionCalculation(loads, lookUp && chosen);
    return edit;
}

bool CeilingComplete(const CeilingInputs &ceiling)
{
    // Rise and run are not asked for, because zero in either simply means a flat ceiling.
    return ceiling.length > 0 && ceiling.width > 0 && !ceiling.construction.isEmpty();
}

CeilingResults CeilingResultsOf(const NodeRow &row, double skylights)
{
    CeilingResults results;
    results.grossArea = CeilingGrossArea(row.number(QLatin1String(nodecol::Length)),
                                         row.number(QLatin1String(nodecol::Width)),
                                         row.number(QLatin1String(nodecol::rise)),
                                         row.number(QLatin1String(nodecol::Run)));
    results.netArea = CeilingNetArea(results.grossArea, skylights);
    results.heatingU = StoredNumber(row, nodecol::HTGuValue);
    results.tableHtm = StoredNumber(row, nodecol::CLGHTM);
    const std::optional<double> effective = StoredEffectiveHtm(row, 2);
    results.shownHtm = effective ? effective : results.tableHtm;
    return results;
}

ItemLoads LoadsOf(const CeilingInputs &ceiling, double skylights, const LoadFactors &factors,
                  const ItemTemperatures &temperatures)
{
    // The skylights come off the horizontal projection before the slope is applied. A ceiling of
    // 20 x 15 ft with 12 sq ft of skylights leaves 288; a rise of 3 on a run of 4 has a cosine of
    // 0.8, so the net area is 360. Testing both for zero also keeps the division by run defined.
    const double flat = ceiling.width * ceiling.length - skylights;
    const double area = ceiling.rise != 0 && ceiling.run != 0
                            ? RoundHalfUp(flat / std::cos(std::atan(ceiling.rise / ceiling.run)), 2)
                            : RoundHalfUp(flat, 2);
    // On an exterior ceiling coolingHtm holds a temperature difference: 30 with a U of 0.05 gives
    // 1.5 per square foot. On a partition it already is the load per square foot and must not be
    // multiplied again.
    const double coolingHtm = factors.exterior ? RoundHalfUp(factors.coolingHtm * factors.heatingU, 2)
                                               : factors.coolingHtm;
    ItemLoads loads = AreaLoads(area, factors.heatingU * temperatures.heating, coolingHtm);
    loads.netArea = area;
    loads.openingArea = skylights;
    return loads;
}

} // namespace corvane
