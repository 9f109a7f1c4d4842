// The AED curve report of a system, zone or room: the hourly glass load of
// the windows and skylights at or below the item from 8 to 20 h with the
// average ("DAL") and the 1.3 and 1.5 limits, and for a system or zone the
// verdict of the adequate exposure diversity test in words. The figures and
// the graph are the roll-up's AED result (calc/rollup/aed.h); this report
// only words them.
#pragma once

#include "calc/rollup/aed.h"
#include "reports/designers/reportnode.h"

#include <QString>

namespace corvane {
class JobRows;
}

namespace corvane::reports {

class SubtreeReads;

struct AedCurveReport {
    QString heading;           // the item's tree text
    bool verdictShown = false; // the AED block: system and zone scope only
    QString excursion;         // "3600 btuh", "0 btuh"
    QString status;            // "System does NOT have Adequate Exposure Diversity."
    QString flag;              // the advisory text, or "No AED Flag."
    AedFigures figures;
    AedGraph graph; // four series; a room's curve is the fenestration curve
};

// The words of the verdict for a scope text ("System", "Zone", or the tag of
// another scope) and the AED figures.
void WordAedVerdict(const QString &scope, const AedFigures &figures, AedCurveReport &out);

// The value axis of the curve's chart: five labels from 0 to `top`. The top
// lies at least 10 % above the highest point of the four series and is a
// multiple of the four intervals, so every label is a whole number and no two
// labels read the same (a curve of zeros: 0 to 4).
struct AedValueAxis {
    double top = 4;
    int labels = 5;
};
AedValueAxis AedCurveValueAxis(const AedGraph &graph);

// The report of the item; tag is the kind word of its tree item. The item's
// part of the job comes through the run's reads when given.
AedCurveReport BuildAedCurveReport(const JobRows &rows, int reportNode, const QString &tag, const TreeTextOf &treeText,
                                   SubtreeReads *reads = nullptr);

} // namespace corvane::reports
