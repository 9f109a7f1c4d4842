// The component breakdown report of a system, zone or room: one row for the
// item and one for everything below it (infiltration, ventilation and duct
// items left out), depth first with siblings in text order of their names,
// four blanks of indent per level. Each row shows the item's own stored
// loads, never totals: U-value (with the SHGC of a window), net area,
// heating and cooling HTM, heating, sensible, latent and total cooling
// load, and on a second line its construction.
#pragma once

#include "reports/designers/reportnode.h"

#include <QString>

#include <functional>
#include <vector>

namespace corvane {
class JobRows;
class Value;
} // namespace corvane

namespace corvane::reports {

class SubtreeReads;

struct BreakdownRow {
    int node = 0;
    int depth = 0;
    QString name; // indent, name prefix and blank, name
    QString uValue;
    QString netArea;
    QString heatingHtm;
    QString coolingHtm;
    QString heatLoad;
    QString sensibleLoad;
    QString latentLoad;
    QString totalCooling;
    QString construction;
};

struct BreakdownReport {
    QString title; // the item's tree text followed by " Breakdown"
    std::vector<BreakdownRow> rows;
};

// The heating temperature difference of an item (by node id), for the HTM.
using HeatingTDOf = std::function<double(int node)>;

// A stored value as the report prints it: numbers in the general number
// format, text unchanged, Null as an empty cell. A number that is not finite
// is the report error naming the item and column.
QString AsStoredText(const Value &stored, const QString &item, const QString &column);

// Fills out (emptied first). An error is thrown with the title and the rows
// placed before it left in out, as the printed report keeps them. The
// report node's part of the job comes through the run's reads when given.
void BuildBreakdownReport(const JobRows &rows, int reportNode, const TreeTextOf &treeText, const HeatingTDOf &heatingTD,
                          BreakdownReport &out, SubtreeReads *reads = nullptr);

} // namespace corvane::reports
