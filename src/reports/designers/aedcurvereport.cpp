#include "reports/designers/aedcurvereport.h"

#include "data/numbers.h"
#include "calc/rollup/jobindex.h"
#include "job/jobrows.h"
#include "reports/frame/subtreereads.h"

#include <algorithm>
#include <cmath>

namespace corvane::reports {

namespace {
const QString kDesigner = QStringLiteral("arAEDReport");
}

void WordAedVerdict(const QString &scope, const AedFigures &figures, AedCurveReport &out)
{
    if (figures.level == AedLevel::Within) {
        out.excursion = QStringLiteral("0 btuh");
        out.flag = QStringLiteral("No AED Flag.");
        out.status = scope + QStringLiteral(" has Adequate Exposure Diversity.");
        return;
    }
    out.excursion = NumberText(figures.excursion) + QStringLiteral(" btuh");
    out.flag = AedMessage(figures.level);
    out.status = scope + QStringLiteral(" does NOT have Adequate Exposure Diversity.");
}

AedCurveReport BuildAedCurveReport(const JobRows &rows, int reportNode, const QString &tag, const TreeTextOf &treeText,
                                   SubtreeReads *reads)
{
    AedCurveReport out;
    out.heading = RequireTreeText(treeText, reportNode, kDesigner);
    const ItemKind kind = kindOfTag(tag, Qt::CaseInsensitive);
    const bool system = kind == ItemKind::System;
    const bool zone = kind == ItemKind::Zone;
    const bool room = kind == ItemKind::Room;
    out.verdictShown = system || zone;

    AedHours hours;
    AddAED(*ReportSubtree(reads, rows, reportNode), hours, reportNode);
    // The curve report judges the peak over every hour of the design day,
    // 8 to 20, against the average of the hours 8 to 19.
    out.figures = AedTest(hours, kLastAedHour);
    out.graph = UpdateAEDGraph(hours, room);
    WordAedVerdict(system ? QStringLiteral("System") : zone ? QStringLiteral("Zone") : QString(), out.figures, out);
    return out;
}

AedValueAxis AedCurveValueAxis(const AedGraph &graph)
{
    AedValueAxis axis;
    double highest = 0;
    for (const AedGraphSeries &s : graph.series)
        for (double y : s.y)
            if (std::isfinite(y))
                highest = std::max(highest, y);
    const int intervals = axis.labels - 1;
    axis.top = std::max(1.0, std::ceil(RoundHalfUp(highest * 1.1 / intervals, 6))) * intervals;
    return axis;
}

} // namespace corvane::reports
