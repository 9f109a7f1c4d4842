/*
 * Looks up the construction of a ceiling, door, floor or wall and stores its heating and cooling
 * factors in the item's row. Each of the four functions finds the table row by the item's Type,
 * logs it when missing, reads the factors through named steps of the StepRunner, and ends in one
 * write through store. The factors also go back to the caller in ConstructionFactors, which is not
 * reset here, so it must come in with zeros. The U-value is read before any cooling factor,
 * because partitions and floors multiply by it.
 */
#include "calc/components/opaquemultipliers.h"

#include "calc/components/constructiontables.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "data/schema/nodecolumns.h"

namespace corvane::components {

namespace {

using Row = ConstructionTable::Row;

// The U-value column of the construction tables (a table column, not one of
// the item's row).
const QString kUValue = QStringLiteral("UValue");

// The construction row named by an item's Type: a whole-number id; an empty
// or non-numeric Type finds no row.
std::optional<Row> constructionById(const ConstructionTable &table, const ItemRow &item)
{
    // The numeric test comes before the conversion, so text such as "IDText" ends here as no row
    // and never reaches the table.
    const QString type = item.text(QLatin1String(nodecol::Type));
    if (!IsNumeric(type))
        return std::nullopt;
    return table.byId(ToDouble(type));
}

// Sets a column of the pending write, replacing an earlier value of it.
void setColumn(std::vector<ColumnValue> &values, const ColumnName &column, double value)
{
    // Keeps one entry for each column. CeilingMultipliers relies on this: it may set CLGHTM from
    // the table and then again to 0 in the same pending write.
    for (ColumnValue &cv : values) {
        if (cv.first == column) {
            cv.second = value;
            return;
        }
    }
    values.emplace_back(column, value);
}

// The one rule for a construction that its table does not hold, for every
// item kind: the factors stay 0 and error.log names the item, its Type and
// the table. An empty Type, "0" or "IDText" (nothing chosen yet) is not
// logged.
void logMissingConstruction(const ItemRow &item, const std::optional<Row> &row, const char *table)
{
    if (row)
        return;
    if (NoConstructionChosen(item.text(QLatin1String(nodecol::Type))))
        return;
    LogMissingConstruction(item, QLatin1String(table));
}

void store(ComponentContext &ctx, StepRunner &steps, int id, const std::vector<ColumnValue> &values)
{
    // All columns of an item go out in a single write, which is itself a named step like the reads
    // before it.
    steps.step("save the item's row", [&] { ctx.rows.write(id, values); });
}

} // namespace

void LogMissingConstruction(const ItemRow &item, const QString &table)
{
    // This function logs whatever it is given: the check for an item with nothing chosen yet is in
    // logMissingConstruction, so a direct caller has to make it first. An item with an empty Type
    // is described by its Construction text instead.
    QString kind = item.tag();
    // An empty tag has no first character to change.
    if (!kind.isEmpty())
        kind[0] = kind[0].toUpper();
    LogError(QString::number(ErrorNumber::NoCurrentRecord),
             QStringLiteral("%1 \"%2\" (item n%3): its construction %4 is not in the table '%5', so its loads "
                            "are not computed from it. Choose its construction again in its editor.")
                 .arg(kind, item.text(QLatin1String(nodecol::Name)))
                 .arg(item.id())
                 .arg(item.isEmpty(QLatin1String(nodecol::Type))
                          ? QStringLiteral("\"%1\"").arg(item.text(QLatin1String(nodecol::Construction)))
                          : StoredValueText(item.value(QLatin1String(nodecol::Type))),
                      table),
             QStringLiteral("Corvane"), QStringLiteral("modCalc"), QStringLiteral("GetDBData"));
}

int FloorHeatingStep(int htd)
{
    // Dividing by 5.0 keeps the fraction that the rounding needs. A difference of 47 gives 9.4, so
    // 9 and step 45; 48 gives 9.6, so 10 and step 50.
    return static_cast<int>(RoundHalfUp(htd / 5.0, 0)) * 5;
}

void CeilingMultipliers(ComponentContext &ctx, StepRunner &steps, const ItemRow &item, const LookupQuantities &q,
                        ConstructionFactors &f)
{
    // Only columns put in this list are written. HTGuValue enters it only with a construction row,
    // while UValue is always added at the end.
    std::vector<ColumnValue> values;
    std::optional<Row> row;
    steps.step("ceiling lookup", [&] { row = constructionById(ctx.constructions.ceilings(), item); });
    logMissingConstruction(item, row, "ceilings");
    if (row) {
        steps.step("ceiling U-value", [&] {
            f.heatFactor = row->number(kUValue);
            setColumn(values, nodecol::HTGuValue, f.heatFactor);
        });
        // A partition takes its own temperature difference times U: 20 degrees and a U of 0.05
        // give 1. Other ceilings take the table's cooling column as it stands.
        if (steps.test("partition test", [&] { return IsPartition(item); }))
            steps.step("partition cooling factor",
                       [&] { f.coolFactor = item.number(QLatin1String(nodecol::partstd)) * f.heatFactor; });
        else
            steps.step("ceiling cooling column", [&] { f.coolFactor = row->number(q.coolingColumn()); });
        setColumn(values, nodecol::CLGHTM, f.coolFactor);
    }
    // Comes after the lookup so that it overrides both the partition factor and the table column,
    // and it applies without a construction row too.
    if (q.ctd == 0) {
        f.coolFactor = 0;
        setColumn(values, nodecol::CLGHTM, 0.0);
    }
    setColumn(values, nodecol::UValue, f.heatFactor);
    store(ctx, steps, item.id(), values);
}

void DoorMultipliers(ComponentContext &ctx, StepRunner &steps, const ItemRow &item, const LookupQuantities &q,
                     ConstructionFactors &f)
{
    std::optional<Row> row;
    steps.step("door lookup", [&] { row = constructionById(ctx.constructions.doors(), item); });
    logMissingConstruction(item, row, "doors");
    if (row) {
        steps.step("door U-value", [&] { f.heatFactor = row->number(kUValue); });
        // The cooling column is read only when there is a cooling difference. Doors have no
        // partition case.
        if (q.ctd != 0)
            steps.step("door cooling column", [&] { f.coolFactor = row->number(q.coolingColumn()); });
        else
            f.coolFactor = 0;
    }
    // Covers a door whose construction was not found as well.
    if (q.ctd == 0)
        f.coolFactor = 0;
    // All three columns are written in every case, so a door without a construction row gets the
    // factors as they came in.
    store(ctx, steps, item.id(),
          {{nodecol::HTGuValue, f.heatFactor}, {nodecol::CLGHTM, f.coolFactor}, {nodecol::UValue, f.heatFactor}});
}

void FloorMultipliers(ComponentContext &ctx, StepRunner &steps, const ItemRow &item, const LookupQuantities &q,
                      ConstructionFactors &f)
{
    // Stays 0 when no construction row is found, and is stored as 0 then.
    double heatingHtm = 0;
    std::optional<Row> row;
    steps.step("floor lookup", [&] { row = constructionById(ctx.constructions.floors(), item); });
    logMissingConstruction(item, row, "floors");
    if (row) {
        // The flag is only ever set here, not cleared. It does not choose between the two branches
        // below.
        if (steps.test("F-value test", [&] { return row->cell(QStringLiteral("usefvalue")).toBool(); }))
            f.usesFValue = true;
        // With useptdh the table's columns give temperature values that are multiplied by U;
        // otherwise the design difference itself is multiplied for heating.
        if (steps.test("partition-table test", [&] { return row->cell(QStringLiteral("useptdh")).toBool(); })) {
            double heatingValue = 0;
            if (q.htd != 0) {
                const int stepTd = FloorHeatingStep(q.htd);
                // Steps are multiples of 5, so 20 is the lowest accepted: a difference of 18
                // rounds to 20 and passes, 17 rounds to 15 and stops here. Negative differences
                // stop here too, while exactly 0 skips the test and leaves a heating value of 0.
                if (stepTd < 19) {
                    // Nothing is stored: the item keeps every value it had.
                    prompt().message(kLowHtdMessage);
                    return;
                }
                // The column's name is the step as text, for example "45".
                steps.step("floor heating column", [&] { heatingValue = row->number(QString::number(stepTd)); });
            }
            double coolingValue = 0;
            if (q.ctd != 0)
                steps.step("floor cooling column", [&] { coolingValue = row->number(q.coolingColumn()); });
            // Must come before the two HTM steps, which multiply by this factor. A heating value
            // of 42 and a U of 0.05 give 2.1.
            steps.step("floor U-value", [&] { f.heatFactor = row->number(kUValue); });
            steps.step("floor heating HTM", [&] { heatingHtm = RoundHalfUp(heatingValue * f.heatFactor, 2); });
            steps.step("floor cooling HTM", [&] { f.coolFactor = RoundHalfUp(coolingValue * f.heatFactor, 2); });
        } else {
            steps.step("floor U-value", [&] { f.heatFactor = row->number(kUValue); });
            steps.step("floor heating HTM", [&] { heatingHtm = RoundHalfUp(q.htd * f.heatFactor, 2); });
            double number = 0;
            // The number counts only if its step succeeded; otherwise the cooling difference alone
            // decides. Numbers 21 and 22 get no cooling factor, whatever that difference is.
            const bool numbered = steps.step("floor number", [&] { number = row->number(QStringLiteral("Number")); });
            if (numbered && (number == 21 || number == 22))
                f.coolFactor = 0;
            else if (q.ctd != 0)
                steps.step("floor cooling HTM",
                           [&] { f.coolFactor = RoundHalfUp(row->number(q.coolingColumn()) * f.heatFactor, 2); });
            else
                f.coolFactor = 0;
        }
    }
    // UValue and HTGuValue get the same factor, and HTGHTM holds the finished heating multiplier.
    store(ctx, steps, item.id(),
          {{nodecol::UValue, f.heatFactor},
           {nodecol::HTGuValue, f.heatFactor},
           {nodecol::CLGHTM, f.coolFactor},
           {nodecol::HTGHTM, heatingHtm}});
}

void WallMultipliers(ComponentContext &ctx, StepRunner &steps, const ItemRow &item, const LookupQuantities &q,
                     ConstructionFactors &f)
{
    bool basement = false;
    QString group;
    std::optional<Row> row;
    steps.step("wall lookup",
               [&] { row = ctx.constructions.walls().byId(Val(item.text(QLatin1String(nodecol::Type)))); });
    logMissingConstruction(item, row, "walls");
    if (row) {
        // Both conditions must hold: a basement wall with a depth of 0 is treated like any other
        // wall and keeps its cooling factor.
        steps.step("basement test", [&] {
            basement = row->text(QStringLiteral("Wall Type")) == QLatin1String("Basement Wall")
                       && row->number(QStringLiteral("Depth #")) > 0;
        });
        steps.step("wall U-value", [&] { f.heatFactor = row->number(kUValue); });
        steps.step("wall group", [&] { group = row->text(QStringLiteral("group")); });
    }
    std::optional<Row> cltd;
    // Needs the group read above. Without a wall row the group is empty, and the lookup still runs
    // with it.
    steps.step("wall CLTD lookup", [&] {
        // An empty shade counts as shaded.
        const bool sunlit = !item.isEmpty(QLatin1String(nodecol::shade))
                            && item.number(QLatin1String(nodecol::shade)) == 0;
        cltd = ctx.constructions.wallCLTDs().byKeys(QStringLiteral("group"), group, QStringLiteral("construction"),
                                                    sunlit ? QStringLiteral("Wall") : QStringLiteral("Shaded Wall"));
    });
    // Basement walls and a zero cooling difference come first, so they give 0 even when a CLTD row
    // was found. With neither that case nor a CLTD row, the factor keeps the value it came in
    // with.
    if (basement || q.ctd == 0)
        f.coolFactor = 0;
    else if (cltd) {
        // A partition reaches this test only with a CLTD row, although its factor is taken from
        // partstd and U and not from that row.
        if (steps.test("partition test", [&] { return IsPartition(item); }))
            steps.step("partition cooling factor",
                       [&] { f.coolFactor = item.number(QLatin1String(nodecol::partstd)) * f.heatFactor; });
        else
            steps.step("wall cooling column", [&] { f.coolFactor = cltd->number(q.coolingColumn()); });
    }
    store(ctx, steps, item.id(),
          {{nodecol::HTGuValue, f.heatFactor}, {nodecol::CLGHTM, f.coolFactor}, {nodecol::UValue, f.heatFactor}});
}

} // namespace corvane::components
