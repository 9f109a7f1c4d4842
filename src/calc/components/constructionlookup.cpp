#include "calc/components/constructionlookup.h"

#include "calc/components/opaquemultipliers.h"
#include "calc/design/designtds.h"
#include "data/numbers.h"
#include "job/nodekey.h"

namespace corvane::components {

namespace {

// The item's rules with no value required: the checks of what is there.
std::vector<StoredNumberRule> lookupRules(ItemKind kind)
{
    std::vector<StoredNumberRule> rules = StoredInputRules(kind);
    for (StoredNumberRule &rule : rules) {
        rule.required = false;
        rule.requiredIf = nullptr;
        rule.requiredUnless = nullptr;
    }
    return rules;
}

} // namespace

QString LookupQuantities::coolingColumn() const
{
    return HtmColumnName(tableCtd, dailyRange);
}

namespace {

// The lookup of one item. Without an id its first step reads it from the
// key, so that a bad key is a skipped step.
ConstructionFactors lookup(ComponentContext &ctx, const QString &nodeKey, std::optional<int> id)
{
    OperationScope operation(ctx);
    StepRunner steps(QStringLiteral("GetDBData"), nodeKey);
    ConstructionFactors factors;

    std::optional<ItemRow> row;
    steps.step("read the item's row", [&] { row = ctx.rows.node(id ? *id : ItemId(nodeKey)); });
    if (!row)
        return factors; // not in the open job: nothing is written
    // An item with a bad stored number is looked up no further: it is listed
    // and logged, and nothing of it is written. A missing dimension does not
    // stop the lookup, which reads none (the load step names it).
    if (std::optional<BadStoredNumber> bad = FirstBadStoredNumber(*row, lookupRules(row->kind()))) {
        ctx.skipped.add(*bad, QStringLiteral("GetDBData"));
        return factors;
    }

    LookupQuantities q;
    steps.step("daily range", [&] { q.dailyRange = DailyRange(ctx); });
    // Both differences come of the same inputs, read once (again for the
    // heating step only when the cooling step could not read them).
    std::optional<ItemTDInputs> td;
    steps.step("cooling temperature difference", [&] {
        td = TDInputs(ctx, *row);
        q.ctd = ToInt16(CoolingTD(ctx.design, ctx.tables, *td));
    });
    steps.step("table cooling temperature difference", [&] { q.tableCtd = ToInt16(TableCTD(q.dailyRange, q.ctd)); });
    steps.step("heating temperature difference", [&] {
        if (!td)
            td = TDInputs(ctx, *row);
        q.htd = ToInt16(HeatingTD(ctx.design, *td, ctx.htdMessage));
    });

    const ItemKind kind = row->kind();
    if (kind == ItemKind::Ceiling)
        CeilingMultipliers(ctx, steps, *row, q, factors);
    else if (kind == ItemKind::Door)
        DoorMultipliers(ctx, steps, *row, q, factors);
    else if (kind == ItemKind::Floor)
        FloorMultipliers(ctx, steps, *row, q, factors);
    else if (kind == ItemKind::Skylight) {
        if (ctx.glass)
            steps.step("skylight lookup", [&] { ctx.glass->GetSkylightData(steps, *row, q, factors); });
    } else if (kind == ItemKind::Wall)
        WallMultipliers(ctx, steps, *row, q, factors);
    else if (kind == ItemKind::Window) {
        if (ctx.glass)
            steps.step("window lookup", [&] { ctx.glass->GetWindowData(steps, *row, q, factors); });
    }
    return factors;
}

} // namespace

ConstructionFactors GetDBData(ComponentContext &ctx, const QString &nodeKey)
{
    return lookup(ctx, nodeKey, std::nullopt);
}

ConstructionFactors GetDBData(ComponentContext &ctx, int id)
{
    return lookup(ctx, QString::number(id), id);
}

bool NoConstructionChosen(const QString &key)
{
    const QString trimmed = key.trimmed();
    return trimmed.isEmpty() || trimmed == QLatin1String("0") || trimmed == QLatin1String("IDText");
}

std::optional<Recordset> ConstructionTableRow(Database &tables, const QString &table, const QString &key)
{
    if (NoConstructionChosen(key) || !tables.isOpen())
        return std::nullopt;
    const Value id = IsNumeric(key) ? Value(ToDouble(key)) : Value(key);
    Recordset rs = tables.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(QuoteName(table)), {id});
    if (rs.eof())
        return std::nullopt;
    return rs;
}

QStringList ReferenceListItems(Database &tables, const QString &table)
{
    QStringList items;
    if (!tables.isOpen() || !tables.tableExists(table))
        return items;
    Recordset rs = tables.openRecordset(QStringLiteral("SELECT Item FROM %1 ORDER BY Item").arg(QuoteName(table)));
    for (; !rs.eof(); rs.moveNext())
        items << rs.field(0).text();
    return items;
}

} // namespace corvane::components
