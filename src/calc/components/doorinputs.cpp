#include "calc/components/doorinputs.h"

#include "calc/components/constructionlookup.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/jobservices.h"

namespace corvane {

namespace {

std::optional<double> storedNumber(const NodeRow &row, const char *column)
{
    const QString name = QLatin1String(column);
    if (row.isEmpty(name))
        return std::nullopt;
    return row.number(name);
}

} // namespace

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
    const bool chosen = !door.noConstructionPicked && !components::NoConstructionChosen(door.construction);
    if (!chosen) {
        edit.inputs.emplace_back(QLatin1String(nodecol::HTGuValue), Value());
        edit.inputs.emplace_back(QLatin1String(nodecol::CLGHTM), Value());
    }
    edit.calculate = [loads, lookUp = lookUp && chosen](const QString &key) {
        if (!loads)
            return;
        if (lookUp)
            loads->GetDBData(key);
        loads->CalcNodeLoad(key);
    };
    return edit;
}

bool DoorComplete(const DoorInputs &door)
{
    return door.width > 0 && door.height > 0 && !door.construction.isEmpty();
}

DoorResults DoorResultsOf(const NodeRow &row)
{
    DoorResults results;
    results.heatingU = storedNumber(row, nodecol::HTGuValue);
    results.tableHtm = storedNumber(row, nodecol::CLGHTM);
    const double sens = row.number(QLatin1String(nodecol::CoolLoadSens));
    const double w = row.number(QLatin1String(nodecol::Width));
    const double h = row.number(QLatin1String(nodecol::Height));
    if (sens > 0 && w > 0 && h > 0)
        results.effectiveHtm = RoundHalfUp(sens / (w * h), 2);
    return results;
}

} // namespace corvane
