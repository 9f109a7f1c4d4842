#include "calc/components/ceilinginputs.h"

#include "data/schema/nodecolumns.h"

namespace corvane {

CeilingInputs CeilingInputsOf(const NodeRow &row)
{
    CeilingInputs ceiling;
    ceiling.name = row.name();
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
    edit.calculate = ConstructionCalculation(loads, lookUp && chosen);
    return edit;
}

bool CeilingComplete(const CeilingInputs &ceiling)
{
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

} // namespace corvane
