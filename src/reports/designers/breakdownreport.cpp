/*
 * Turns the stored rows of one part of a job into report text. The entry point fetches an index of
 * that part, and a recursive walk visits it, formatting one node at a time and appending the
 * result straight to the caller's report. Values used in arithmetic must be finite, and so must
 * numbers copied to a cell, else an error naming the item and column ends the walk. Because rows
 * are appended as they are finished, such an error leaves the earlier ones in place.
 */
#include "reports/designers/breakdownreport.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "calc/components/floorinputs.h"
#include "calc/rollup/jobindex.h"
#include "job/jobrows.h"
#include "reports/frame/subtreereads.h"

#include <algorithm>
#include <cmath>

namespace corvane::reports {

namespace {

const QString kDesigner = QStringLiteral("arBreakDowns");
const QString kIndentStep = QStringLiteral("    ");

QString col(const char *name)
{
    return QString::fromLatin1(name);
}

bool tagIs(const NodeRow &row, ItemKind kind)
{
    return kindOfTag(row.tag(), Qt::CaseInsensitive) == kind;
}

// Names the item in error messages, for example Wall "North" (n12), so that the user can find the
// one to correct.
QString itemLabel(const NodeRow &row)
{
    return QStringLiteral("%1 \"%2\" (n%3)").arg(row.tag(), row.name()).arg(row.id());
}

// A stored number the cell rules compute with; not finite is the report error.
double number(const NodeRow &row, const char *column)
{
    const double x = row.number(col(column));
    if (!std::isfinite(x))
        throw Error(ErrorNumber::Overflow,
                    QStringLiteral("%1 holds %2 in %3: correct the item and recalculate.")
                        .arg(itemLabel(row), NumberText(x), col(column)),
                    kDesigner);
    return x;
}

QString stored(const NodeRow &row, const char *column)
{
    return AsStoredText(row.value(col(column)), itemLabel(row), col(column));
}

QString area2(double x)
{
    // Ties round to the even digit here but upwards in htm, so 2.125 gives 2.12 as an area and
    // 2.13 as an HTM.
    return NumberText(RoundHalfEven(x, 2));
}

// The load per unit of the item's size, when both are above 0.
QString htm(double load, double size, const QString &otherwise = QString())
{
    // The size test also keeps the division away from 0. A load of 1200 over a size of 48 gives
    // 25; a load of 0 or below gives the caller's fallback text instead.
    if (load > 0 && size > 0)
        return NumberText(RoundHalfUp(load / size, 2));
    return otherwise;
}

QString uText(const NodeRow &row)
{
    // The emptiness test comes first so that an unset flag counts as false and the plain U-value
    // is used.
    const bool nfrc = !row.isEmpty(col(nodecol::isNFRC)) && row.value(col(nodecol::isNFRC)).toBool();
    return stored(row, nfrc ? nodecol::NFRCuvalue : nodecol::UValue);
}

BreakdownRow makeRow(const NodeRow &row, const QString &indent, int depth, const HeatingTDOf &heatingTD)
{
    BreakdownRow out;
    out.node = row.id();
    out.depth = depth;
    const QString prefix = row.text(col(nodecol::nameprefix));
    out.name = indent + (prefix.isEmpty() ? QString() : prefix + QLatin1Char(' ')) + row.name();

    // Read before the kind of item is considered, so a sensible load that is not finite stops the
    // row of every kind of item.
    const double sens = number(row, nodecol::CoolLoadSens);
    const bool window = tagIs(row, ItemKind::Window);
    const bool sizedByWidthHeight = window || tagIs(row, ItemKind::Door) || tagIs(row, ItemKind::Skylight);
    const bool byNetArea = tagIs(row, ItemKind::Wall) || tagIs(row, ItemKind::Ceiling);
    const bool floor = tagIs(row, ItemKind::Floor);
    if (sizedByWidthHeight) {
        const double size = number(row, nodecol::Width) * number(row, nodecol::Height);
        // A window's cell joins two stored texts with a slash, which stays even if one of them is
        // empty.
        out.uValue = window ? uText(row) + QLatin1Char('/') + stored(row, nodecol::SHGC) : uText(row);
        out.netArea = area2(size);
        out.coolingHtm = htm(sens, size);
        out.construction = row.text(col(nodecol::Construction));
    } else if (floor) {
        out.uValue = uText(row);
        // A slab value of 0 sizes the floor by area, so 12 x 10 gives 120. Any other value sizes
        // it by Length alone, and the net area cell then holds that length.
        if (number(row, nodecol::slab) == 0) {
            const double size = number(row, nodecol::Width) * number(row, nodecol::Length);
            out.netArea = area2(size);
            out.coolingHtm = htm(sens, size);
        } else {
            const double perimeter = number(row, nodecol::Length);
            out.netArea = area2(perimeter);
            // Unlike the other kinds, this floor prints 0 rather than a blank when it has no HTM
            // to show.
            out.coolingHtm = htm(sens, perimeter, QStringLiteral("0"));
        }
        out.construction = row.text(col(nodecol::Construction));
    } else {
        // Every remaining kind of item shows its stored net area when above 0, but only walls and
        // ceilings also get a U-value, cooling HTM and construction.
        const double net = number(row, nodecol::netarea);
        if (net > 0)
            out.netArea = area2(net);
        if (byNetArea) {
            out.uValue = uText(row);
            out.coolingHtm = htm(sens, net);
            out.construction = row.text(col(nodecol::Construction));
        }
    }

    // An empty callback leaves the cell blank instead of being called. The difference is asked for
    // only when the heating U-value is above 0, so faults in looking it up cannot come from other
    // rows.
    const double htgU = number(row, nodecol::HTGuValue);
    if (htgU > 0 && heatingTD) {
        // A floor shows the HTM its load was computed with: over a crawl
        // space or basement that is the table's, not U x the outdoor TD.
        const double td = heatingTD(row.id());
        const double heatingHtm = floor ? FloorHeatingHtm(number(row, nodecol::HTGHTM), htgU, td) : htgU * td;
        out.heatingHtm = NumberText(RoundHalfEven(heatingHtm, 3));
    }
    out.heatLoad = stored(row, nodecol::HeatLoad);
    out.sensibleLoad = stored(row, nodecol::CoolLoadSens);
    out.latentLoad = stored(row, nodecol::CoolLoadLat);
    out.totalCooling = NumberText(sens + number(row, nodecol::CoolLoadLat));
    return out;
}

// Tested on children only: the report's own item gets a row whatever its kind. A child that fails
// the test is not walked, so everything below it is left out too.
bool shown(const NodeRow &child)
{
    return !tagIs(child, ItemKind::Infiltration) && !tagIs(child, ItemKind::Ventilation)
           && !tagIs(child, ItemKind::Duct);
}

void addDetail(const JobIndex &index, int node, const QString &indent, int depth, const HeatingTDOf &heatingTD,
               std::vector<BreakdownRow> &out)
{
    // A job tree is a few levels deep; rows that point at each other would
    // never end the walk.
    if (depth > 64)
        return;
    // makeRow finishes before the row is appended, so a row that throws is not placed half filled.
    // A node without a row adds nothing, but its children are still walked.
    if (const NodeRow *row = index.node(node))
        out.push_back(makeRow(*row, indent, depth, heatingTD));
    std::vector<const NodeRow *> children;
    for (const NodeRow *child : index.children(node)) {
        if (shown(*child))
            children.push_back(child);
    }
    // The sort works on a local list of pointers and leaves the index as it is. Being stable, it
    // keeps the index order for names that differ only in case.
    std::stable_sort(children.begin(), children.end(), [](const NodeRow *a, const NodeRow *b) {
        return a->name().compare(b->name(), Qt::CaseInsensitive) < 0;
    });
    for (const NodeRow *child : children)
        addDetail(index, child->id(), indent + kIndentStep, depth + 1, heatingTD, out);
}

} // namespace

QString AsStoredText(const Value &value, const QString &item, const QString &column)
{
    switch (value.kind()) {
    case Value::Kind::Null: return QString();
    case Value::Kind::Integer:
    case Value::Kind::Double: {
        const double x = value.number();
        if (!std::isfinite(x))
            throw Error(
                ErrorNumber::Overflow,
                QStringLiteral("%1 holds %2 in %3: correct the item and recalculate.").arg(item, NumberText(x), column),
                kDesigner);
        return NumberText(x);
    }
    case Value::Kind::Text: return value.text();
    case Value::Kind::Blob: return QString();
    }
    return QString();
}

void BuildBreakdownReport(const JobRows &rows, int reportNode, const TreeTextOf &treeText, const HeatingTDOf &heatingTD,
                          BreakdownReport &out, SubtreeReads *reads)
{
    // Clearing comes first so that an error while finding the title cannot leave rows of an
    // earlier report behind.
    out = BreakdownReport{};
    out.title = RequireTreeText(treeText, reportNode, kDesigner) + QStringLiteral(" Breakdown");
    // The report node's part of the job, read once.
    const std::shared_ptr<const JobIndex> index = ReportSubtree(reads, rows, reportNode);
    addDetail(*index, reportNode, QString(), 0, heatingTD, out.rows);
}

} // namespace corvane::reports
