/*
 * Reads and checks what the glass calculations take from item rows and reference tables, and does
 * the geometry of an overhang's shadow. Inputs that must be present are turned into numbers or
 * into errors that name the item and column. The wall search climbs from an item through its
 * parents and yields the direction names that the factor lookups use as columns. Latitude bands
 * are kept in the context's design values when it has them, so calculations sharing that context
 * also share the bands.
 */
#include "glasssupport.h"

#include "calc/design/designquantities.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/nodekey.h"

namespace corvane::glass {

const QString &HourColumn(int i)
{
    // Index 0 is hour 8 and index 11 is hour 19, so the order must follow kFirstHour + i. The
    // index is not checked.
    static const QString names[kHours] = {
        ColumnText<nodecol::aed8>(),  ColumnText<nodecol::aed9>(),  ColumnText<nodecol::aed10>(),
        ColumnText<nodecol::aed11>(), ColumnText<nodecol::aed12>(), ColumnText<nodecol::aed13>(),
        ColumnText<nodecol::aed14>(), ColumnText<nodecol::aed15>(), ColumnText<nodecol::aed16>(),
        ColumnText<nodecol::aed17>(), ColumnText<nodecol::aed18>(), ColumnText<nodecol::aed19>()};
    return names[i];
}

bool HasTag(const ItemRow &item, const char *tag)
{
    return item.tag().compare(QLatin1String(tag), Qt::CaseInsensitive) == 0;
}

ItemRow RequireTagged(ComponentContext &ctx, int id, const char *tag)
{
    ItemRow item = ctx.rows.require(id);
    if (!HasTag(item, tag))
        throw Error(ErrorNumber::InvalidArgument,
                    QStringLiteral("Item n%1 is a %2, not a %3.").arg(id).arg(item.tag(), QLatin1String(tag)),
                    QStringLiteral("Corvane"));
    return item;
}

QStringList SplitParts(const QString &selection)
{
    // Splitting an empty string would give one empty part, and PartAt would then find a part 1.
    if (selection.isEmpty())
        return {};
    return selection.split(QLatin1Char('|'));
}

std::optional<QString> PartAt(const QStringList &parts, int n)
{
    // An empty part inside a selection still counts: part 2 of "a||c" is an empty string, not
    // nullopt.
    if (n < 1 || n > parts.size())
        return std::nullopt;
    return parts.at(n - 1);
}

double FactorCell(const ConstructionTable::Row &row, const QString &column)
{
    const Value v = row.cell(column); // Error 3265 for a column the table lacks
    // A cell stored as a number is returned directly; only other kinds must pass the numeric test
    // on their text.
    if (v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Double)
        return v.number();
    if (!IsNumeric(v.text()))
        throw Error(ErrorNumber::TypeMismatch,
                    QStringLiteral("Table '%1' holds no number in column '%2'.").arg(row.table->name(), column),
                    QStringLiteral("Corvane"));
    return ToDouble(v.text());
}

namespace {

Error missingInput(const ItemRow &item, const char *column, const char *what)
{
    return Error(ErrorNumber::MissingInput,
                 QStringLiteral("The %1 \"%2\" (item n%3) has %4 in %5; open it in its editor and store it again.")
                     .arg(item.tag(), item.text(QLatin1String(nodecol::Name)))
                     .arg(item.id())
                     .arg(QLatin1String(what), QLatin1String(column)),
                 QStringLiteral("Corvane"));
}

} // namespace

double RequiredValue(const ItemRow &item, const char *column)
{
    // Only absence is caught here, and how text is converted is left to item.number.
    // RequiredNumber also rejects text that is not numeric.
    if (item.isEmpty(QLatin1String(column)))
        throw missingInput(item, column, "no value");
    return item.number(QLatin1String(column));
}

double RequiredNumber(const ItemRow &item, const char *column)
{
    const Value v = item.value(QLatin1String(column));
    if (v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Double)
        return v.number();
    if (!IsNumeric(v.text()))
        throw missingInput(item, column, "no number");
    return ToDouble(v.text());
}

WallOrientation WallOf(ComponentContext &ctx, int id)
{
    static const QString compass[8] = {QStringLiteral("n"),  QStringLiteral("ne"), QStringLiteral("e"),
                                       QStringLiteral("se"), QStringLiteral("s"),  QStringLiteral("sw"),
                                       QStringLiteral("w"),  QStringLiteral("nw")};
    // West folds onto east: direction 5 is "sw" as a compass point but "se" here, and 7 is "nw"
    // but "ne".
    static const QString table[8] = {compass[0], compass[1], compass[2], compass[3],
                                     compass[4], compass[3], compass[2], compass[1]};
    static const QString err = QStringLiteral("err");
    WallOrientation wall;
    // Both names stay "err" unless a wall is reached. LookupPSF has no slot for that word, so a
    // window without a wall fails there instead of reading a wrong column.
    wall.compassPoint = wall.tableOrientation = err;
    // The walk starts at the item itself, so the id of a wall finds that wall.
    std::optional<ItemRow> row = ctx.rows.node(id);
    // A damaged job's loop of parents ends the walk like a missing wall.
    for (int steps = 0; row && steps <= kMaxNodeId; ++steps) {
        if (row->tag() == QLatin1String("wall")) {
            wall.found = true;
            const Value direction = row->value(QLatin1String(nodecol::Direction));
            // This number is kept even when it names no direction: a stored 9 leaves direction at
            // 9 with both names empty.
            wall.direction = ToInt16(direction.number());
            const double d = direction.number();
            // A stored number's text is always numeric (NaN and infinity
            // fail the range); only text is read as text.
            const bool numeric = direction.kind() == Value::Kind::Integer || direction.kind() == Value::Kind::Double
                                     ? d >= 0 && d <= 7
                                     : !direction.text().isEmpty() && IsNumeric(direction.text());
            // The direction must be whole: 2.5 lies within 0 to 7 but differs from 2, so it gets
            // no name, while 2 gives "e".
            if (numeric && d == double(int(d)) && d >= 0 && d <= 7) {
                wall.compassPoint = compass[int(d)];
                wall.tableOrientation = table[int(d)];
            } else {
                // Empty names tell a wall without a usable direction from no wall at all, which
                // keeps "err".
                wall.compassPoint.clear();
                wall.tableOrientation.clear();
            }
            return wall;
        }
        // The root ends the search before its parent is asked for.
        if (row->isRoot())
            break;
        row = ctx.rows.node(row->parent());
    }
    return wall;
}

int LatitudeBandOf(ComponentContext &ctx)
{
    // Without design values there is nowhere to keep the band, so it is worked out at each call.
    if (!ctx.designValues)
        return GetLatitudeBand();
    if (!ctx.designValues->latitudeBand)
        ctx.designValues->latitudeBand = GetLatitudeBand();
    return *ctx.designValues->latitudeBand;
}

int SlmLatitudeBandOf(ComponentContext &ctx)
{
    if (!ctx.designValues)
        return GetSLMLatitudeBand();
    // Kept in a field separate from the other band, since the two come from different functions.
    if (!ctx.designValues->slmLatitudeBand)
        ctx.designValues->slmLatitudeBand = GetSLMLatitudeBand();
    return *ctx.designValues->slmLatitudeBand;
}

ShadeSplit SplitByShadeLine(double width, double height, double overhangWidth, double overhangDrop, double slm)
{
    // With width 3, height 5, overhang width 2, drop 1 and multiplier 1.5, the depth is 3, the
    // shaded height 2 and the sunlit height 3, giving areas of 9 sunlit and 6 shaded.
    const double depth = RoundHalfUp(overhangWidth * slm, 2);
    double shadedHeight = RoundHalfUp(depth - overhangDrop, 2);
    double sunlitHeight = RoundHalfUp(height - shadedHeight, 2);
    if (shadedHeight > height)
        shadedHeight = height;
    if (shadedHeight < 0)
        shadedHeight = 0;
    if (sunlitHeight > height)
        sunlitHeight = height;
    if (sunlitHeight < 0)
        sunlitHeight = 0;
    // The areas are built from heights already rounded, so moving the rounding could change the
    // last decimal.
    return {RoundHalfUp(width * sunlitHeight, 2), RoundHalfUp(width * shadedHeight, 2)};
}

} // namespace corvane::glass
