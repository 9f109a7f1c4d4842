#include "reports/systemload/reportvalues.h"

#include "calc/design/storedinputs.h"
#include "calc/rollup/jobindex.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "job/jobtree.h"
#include "job/nodekey.h"
#include "job/treeorder.h"
#include "reports/systemload/systemreportmodel.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace corvane::reports {

namespace {

[[noreturn]] void notFinite(const NodeRow &row, const QString &column)
{
    throw Error(ErrorNumber::Overflow,
                QStringLiteral("The stored value %1 of \"%2\" is not a finite number. Correct the item's inputs "
                               "and recalculate the job before printing the report.")
                    .arg(column, ItemName(row)),
                QStringLiteral("Corvane"));
}

} // namespace

QString TreeText(const JobTree *tree, const JobIndex &index, int id)
{
    const QString key = NodeKey(id);
    const NodeRow *row = index.node(id);
    if (tree ? !tree->contains(key) : !row)
        throw Error(ErrorNumber::ElementNotFound,
                    QStringLiteral("Element not found: the item %1 has no entry in the job tree.").arg(key));
    if (tree)
        return tree->text(key);
    return LoadedItemText(row->text(QLatin1String(nodecol::nameprefix)), row->name(), !row->isRoot());
}

QString ItemName(const NodeRow &row)
{
    const QString name = (row.text(QLatin1String(nodecol::nameprefix)) + row.name()).trimmed();
    if (!name.isEmpty())
        return name;
    return row.tag() + QLatin1Char(' ') + QString::number(row.id());
}

void RequireFinite(const NodeRow &row, const QString &column, double value)
{
    if (!std::isfinite(value))
        notFinite(row, column);
}

QString StoredText(const NodeRow &row, const QString &column)
{
    const Value value = row.value(column);
    if (!value.isNull())
        RequireFinite(row, column, value.number());
    return value.text();
}

double FiniteNumber(const NodeRow &row, const QString &column)
{
    const double x = row.number(column);
    RequireFinite(row, column, x);
    return x;
}

QString NumericText(const NodeRow &row, const QString &column)
{
    return NumberText(FiniteNumber(row, column));
}

void RequireFiniteBelow(const JobIndex &index, int id, const QStringList &columns)
{
    if (const NodeRow *row = index.node(id)) {
        for (const QString &column : columns)
            FiniteNumber(*row, column);
    }
    for (const NodeRow *child : index.children(id))
        RequireFiniteBelow(index, child->id(), columns);
}

bool JobHasRooms(const JobRows &rows)
{
    for (const NodeRow &row : rows.all({}))
        if (row.kind() == ItemKind::Room)
            return true;
    return false;
}

double RoomFloorArea(const NodeRow &room)
{
    // A room whose size was never entered (a new job's first room) has no
    // floor area yet; the job checks name it.
    if (IsEmptyStoredValue(room.value(QLatin1String(nodecol::Length)))
        || IsEmptyStoredValue(room.value(QLatin1String(nodecol::Width))))
        return 0;
    try {
        const double area = room.value(QLatin1String(nodecol::Length)).toDouble()
                            * room.value(QLatin1String(nodecol::Width)).toDouble();
        RequireFinite(room, QStringLiteral("Length x Width"), area);
        return area;
    } catch (const Error &e) {
        if (e.number() != ErrorNumber::TypeMismatch)
            throw;
        throw Error(ErrorNumber::TypeMismatch,
                    QStringLiteral("Type mismatch: the room \"%1\" has a length or width that is not a number. "
                                   "Enter its dimensions in the room editor and run the report again.")
                        .arg(ItemName(room)));
    }
}

ZoneSums SumZoneRoomLoads(const JobIndex &index, int zoneId)
{
    static const char *const columns[] = {nullptr,    "ventheat",     "ventcoolsens", "ventcoollat",
                                          "ductheat", "ductcoolsens", "ductcoollat",  "SysCoolSens"};
    ZoneSums sums{};
    bool anyRoom = false;
    for (const NodeRow *room : index.children(zoneId)) {
        if (room->kind() != ItemKind::Room)
            continue;
        anyRoom = true;
        for (std::size_t i = 1; i < sums.size(); ++i) {
            const QString column = QLatin1String(columns[i]);
            if (room->value(column).isNull())
                throw Error(ErrorNumber::MissingInput,
                            QStringLiteral("Invalid use of Null: the room \"%1\" has no stored %2. "
                                           "Recalculate the job and run the report again.")
                                .arg(ItemName(*room), column));
            sums[i] = AddZoneLoad(sums[i], FiniteNumber(*room, column));
        }
    }
    if (!anyRoom) {
        prompt().message(kZoneWithoutRoomsMessage);
        return ZoneSums{};
    }
    return sums;
}

namespace {

PieChart makeChart(const QString &caption, const std::array<QString, 9> &legends, const std::array<double, 9> &values)
{
    PieChart chart;
    chart.caption = caption;
    double total = 0;
    for (double v : values)
        total += v;
    for (std::size_t i = 0; i < 9; ++i)
        chart.slices[i] = {legends[i], values[i], PieLabel(values[i], total), PieColumnColor(i)};
    return chart;
}

} // namespace

quint32 PieColumnColor(std::size_t column)
{
    // Dark to light, about 24 grey levels apart: navy, dark red, purple,
    // green, orange, sky blue, pink, light green, yellow.
    static constexpr std::array<quint32, 9> colors = {0x14215A, 0xA01020, 0x7035A0, 0x2E9440, 0xD06E1E,
                                                      0x55B4DE, 0xEC93CA, 0xBCE37F, 0xFFEB70};
    return colors[column % colors.size()];
}

PieChart LossChart(const SystemReportModel &m)
{
    auto loss = [&](SummaryRow r) { return Val(m.rows[r].loss); };
    return makeChart(QStringLiteral("Heat Loss Percentages"),
                     {QStringLiteral("Walls"), QStringLiteral("Windows & Skylights"), QStringLiteral("Doors"),
                      QStringLiteral("Ceilings"), QStringLiteral("Floors"), QStringLiteral("Misc System Loss"),
                      QStringLiteral("Infiltration"), QStringLiteral("Ventilation"), QStringLiteral("Duct Loss")},
                     {loss(Walls), loss(Skylights) + loss(Windows), loss(Doors), loss(Ceilings), loss(Floors),
                      loss(HumidificationLoad) + loss(PipingLoad), loss(Infiltration), loss(Ventilation),
                      loss(DuctLoad)});
}

PieChart GainChart(const SystemReportModel &m)
{
    auto gain = [&](SummaryRow r) { return Val(m.rows[r].latent) + Val(m.rows[r].sensible); };
    return makeChart(QStringLiteral("Heat Gain Percentages"),
                     {QStringLiteral("Walls"), QStringLiteral("Windows & Skylights"), QStringLiteral("Doors"),
                      QStringLiteral("Ceilings"), QStringLiteral("Floors"), QStringLiteral("Internal Gains"),
                      QStringLiteral("Infiltration"), QStringLiteral("Ventilation"), QStringLiteral("Duct Loss")},
                     {gain(Walls), gain(Windows) + gain(Skylights), gain(Doors), gain(Ceilings), gain(Floors),
                      gain(RoomInternalLoads), gain(Infiltration), gain(Ventilation), gain(DuctLoad)});
}

QString FitNumberToCell(const QString &text, int widthTwips, double pointSize)
{
    // A digit of the report fonts is about 0.6 em wide; a point is 20 twips.
    const double charTwips = 0.6 * (pointSize > 0 ? pointSize : 10) * 20;
    const int room = std::max(1, int(widthTwips / charTwips));
    if (text.size() <= room)
        return text;
    static const QRegularExpression plainDecimal(QStringLiteral("^-?\\d+\\.(\\d+)$"));
    const QRegularExpressionMatch match = plainDecimal.match(text);
    if (!match.hasMatch())
        return text;
    const double value = text.toDouble();
    const int whole = int(text.size() - match.capturedLength(1) - 1);
    // The decimals that fit beside the whole part and the point.
    const int decimals = std::max(0, room - whole - 1);
    return NumberText(RoundHalfUp(value, decimals));
}

} // namespace corvane::reports
