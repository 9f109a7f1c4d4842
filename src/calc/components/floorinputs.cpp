/*
 * Carries a floor between its stored row and plain values. FloorInputsOf reads the row, and EditOf
 * turns the values back into an edit that holds both the columns to write and the calculation to
 * run on them. Factors stored for the floor are read back by FloorResultsOf. Nothing is kept
 * between calls, so results depend only on the arguments and the databases passed in.
 */
#include "calc/components/floorinputs.h"

#include "calc/components/constructionlookup.h"
#include "data/schema/nodecolumns.h"
#include "job/jobservices.h"

namespace corvane {

FloorInputs FloorInputsOf(const NodeRow &row)
{
    FloorInputs floor;
    floor.name = row.name();
    floor.autoAdd = row.number(QLatin1String(nodecol::autoadd)) != 0;
    // Name and copy mark are read before this return; the other members keep their struct
    // defaults, so the lengths are 0 and the construction is "".
    if (IsUnsavedRow(row))
        return floor;
    const QString type = QLatin1String(nodecol::Type);
    // An empty Type becomes the key "0"; EditOf turns that key back into an empty Value.
    floor.construction = row.isEmpty(type) ? QStringLiteral("0") : row.text(type);
    floor.constructionPath = row.text(QLatin1String(nodecol::Construction));
    floor.length = row.number(QLatin1String(nodecol::Length));
    floor.width = row.number(QLatin1String(nodecol::Width));
    floor.slab = row.number(QLatin1String(nodecol::slab)) != 0;
    floor.floorType = row.text(QLatin1String(nodecol::floortype));
    floor.partition = PartitionInputsOf(row);
    return floor;
}

ItemEdit EditOf(const FloorInputs &floor, ComponentLoads *loads, bool lookUp)
{
    const bool chosen = !components::NoConstructionChosen(floor.construction);
    ItemEdit edit;
    edit.name = floor.name;
    edit.tag = QStringLiteral("floor");
    edit.inputs = {
        {QLatin1String(nodecol::Type), chosen ? Value(floor.construction) : Value()},
        {QLatin1String(nodecol::Construction), floor.constructionPath},
        {QLatin1String(nodecol::Length), floor.length},
        {QLatin1String(nodecol::Width), floor.width},
        {QLatin1String(nodecol::slab), floor.slab ? 1 : 0},
        {QLatin1String(nodecol::floortype), floor.floorType.isEmpty() ? QStringLiteral("Passive") : floor.floorType},
        {QLatin1String(nodecol::autoadd), floor.autoAdd},
    };
    AddPartitionInputs(edit.inputs, floor.partition);
    // Differs from `chosen` after a heading was picked: with key "12" still set, Type stays 12,
    // but the factors are cleared and no look-up runs.
    const bool named = ConstructionNamed(floor.construction, floor.noConstructionPicked);
    if (!named)
        AddNoConstructionFactors(edit.inputs);
    // The heating multiplier is written by the construction look-up only:
    // without a construction it goes too.
    if (!chosen)
        edit.inputs.emplace_back(QLatin1String(nodecol::HTGHTM), 0.0);
    edit.calculate = ConstructionCalculation(loads, lookUp && named);
    return edit;
}

bool FloorComplete(const FloorInputs &floor)
{
    // Length 40 with width 0 is complete for a slab, but not for another floor.
    return !components::NoConstructionChosen(floor.construction) && floor.length > 0 && (floor.slab || floor.width > 0);
}

std::optional<FloorConstruction> FloorConstructionOf(Database &tables, const QString &key)
{
    const std::optional<Recordset> row = components::ConstructionTableRow(tables, QStringLiteral("floors"), key);
    if (!row)
        return std::nullopt;
    FloorConstruction construction;
    construction.description = FloorDescription(*row);
    construction.floorType = row->field(QStringLiteral("Floor Type")).text();
    // The column is tested first, so a table without it yields no slab.
    construction.usesFValue = row->hasField(QStringLiteral("usefvalue"))
                              && row->field(QStringLiteral("usefvalue")).toBool();
    return construction;
}

FloorResults FloorResultsOf(const NodeRow &row)
{
    FloorResults results;
    const double length = row.number(QLatin1String(nodecol::Length));
    results.grossArea = length * row.number(QLatin1String(nodecol::Width));
    results.perimeter = length;
    results.heatingU = StoredNumber(row, nodecol::HTGuValue);
    results.tableHtm = StoredNumber(row, nodecol::CLGHTM);
    return results;
}

double FloorHeatingHtm(double storedHtm, double heatingU, double heatingTD)
{
    // A stored 0 counts as none: U 0.05 at a TD of 70 then gives 3.5, while a stored 2.1 is
    // returned whatever the TD.
    return storedHtm != 0 ? storedHtm : heatingU * heatingTD;
}

std::optional<double> RoomSlabPerimeter(Database &loadData, int room)
{
    std::vector<double> lengths;
    // Walls of 12, 10 and 12 feet give 34; children with other tags are passed over.
    for (const NodeRow &child : JobRows(loadData).children(room))
        if (child.tag().compare(QLatin1String("wall"), Qt::CaseInsensitive) == 0)
            lengths.push_back(child.number(QLatin1String(nodecol::Length)));
    return SlabPerimeter(lengths);
}

} // namespace corvane
