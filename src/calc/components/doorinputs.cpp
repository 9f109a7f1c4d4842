/*
 * Carries a door between its stored row, the plain values an editor works on and the edit the job
 * applies, and computes its loads. Inputs read from the row go back as an edit whose calculation
 * runs by item key, and the stored results are then read for display. LoadsOf stands outside that
 * path: the dispatcher calls it with sizes and factors taken from the row.
 */
#include "calc/components/doorinputs.h"

#include "calc/components/envelopeinputs.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"

namespace corvane {

DoorInputs DoorInputsOf(const NodeRow &row)
{
    DoorInputs door;
    door.name = row.name();
    if (IsUnsavedRow(row))
        return door;
    door.listOrder = int(row.number(QLatin1String(nodecol::DDIndex)));
    door.construction = row.text(QLatin1String(nodecol::Type));
    door.constructionPath = row.text(QLatin1String(nodecol::Construction));
    door.width = row.number(QLatin1String(nodecol::Width));
    door.height = row.number(QLatin1String(nodecol::Height));
    return door;
}

ItemEdit EditOf(const DoorInputs &door, ComponentLoads *loads, bool lookUp)
{
    ItemEdit edit;
    edit.name = door.name;
    edit.tag = QStringLiteral("door");
    edit.inputs = {{QLatin1String(nodecol::DDIndex), door.listOrder},
                   {QLatin1String(nodecol::Type), door.construction.isEmpty() ? Value() : Value(door.construction)},
                   {QLatin1String(nodecol::Construction), door.constructionPath},
                   {QLatin1String(nodecol::Width), door.width},
                   {QLatin1String(nodecol::Height), door.height}};
    const bool chosen = ConstructionNamed(door.construction, door.noConstructionPicked);
    // The emptied factors travel in the same edit and the lookup below stays off, so the load that
    // follows cannot use the factors of an earlier construction.
    if (!chosen)
        AddNoConstructionFactors(edit.inputs);
    edit.calculate = ConstructionCalculation(loads, lookUp && chosen);
    return edit;
}

bool DoorComplete(const DoorInputs &door)
{
    return door.width > 0 && door.height > 0 && !door.construction.isEmpty();
}

DoorResults DoorResultsOf(const NodeRow &row)
{
    DoorResults results;
    results.heatingU = StoredNumber(row, nodecol::HTGuValue);
    results.tableHtm = StoredNumber(row, nodecol::CLGHTM);
    const double sens = row.number(QLatin1String(nodecol::CoolLoadSens));
    const double w = row.number(QLatin1String(nodecol::Width));
    const double h = row.number(QLatin1String(nodecol::Height));
    if (sens > 0 && w > 0 && h > 0)
        results.effectiveHtm = RoundHalfUp(sens / (w * h), 2);
    return results;
}

ItemLoads LoadsOf(const DoorInputs &door, const LoadFactors &factors, const ItemTemperatures &temperatures)
{
    // The area is rounded before it is multiplied: 3 x 6.67 = 20.01 counts as 20.0. U x HTD stays
    // unrounded, while U 0.39 x a stored 23 = 8.97 becomes 9.0.
    const double area = RoundHalfUp(door.width * door.height, 1);
    return AreaLoads(area, factors.heatingU * temperatures.heating,
                     RoundHalfUp(factors.coolingHtm * factors.heatingU, 1));
}

} // namespace corvane
