/*
 * Gathers the hour-by-hour loads of the glass in a job subtree and tests the combined curve
 * against its own average. Each walk recurses from a node id through its children and adds into an
 * accumulator that the caller owns, then AedTest turns the finished hours into peak, limits, level
 * and excursion. The walks come in two forms, over JobRows and over a JobIndex, and both use
 * AddGlassHours and GlassPeak to decide what a row contributes. The system queries at the end run
 * no test: they read the excursion already stored on the system row.
 */
#include "calc/rollup/aed.h"

#include "calc/rollup/jobindex.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "job/nodekey.h"

namespace corvane {

const QString kModerateAedMessage = QStringLiteral(
    "This application has glass areas that produce relatively large cooling loads for part of the day. "
    "Variable air volume devices may be required to overcome spikes in solar load for one or more rooms. "
    "A zoned system may be required, or some rooms may require zone control (provided by individual, "
    "motorized, thermostatically controlled dampers).");

const QString kStrongAedMessage = QStringLiteral(
    "This application has glass areas that produce large cooling loads for part of the day. "
    "Variable air volume devices are required to overcome large spikes in solar load for one or more rooms. "
    "Install a zoned system or provide zone control (individual, motorized, thermostatically controlled "
    "dampers) for problem rooms. Single speed equipment may not be suitable for this application.");

namespace {

// "aed8" ... "aed20".
constexpr std::array<const char *, kAedHourCount> kHourColumns = {
    nodecol::aed8,  nodecol::aed9,  nodecol::aed10, nodecol::aed11, nodecol::aed12, nodecol::aed13, nodecol::aed14,
    nodecol::aed15, nodecol::aed16, nodecol::aed17, nodecol::aed18, nodecol::aed19, nodecol::aed20};

bool isGlass(ItemKind item)
{
    return item == ItemKind::Window || item == ItemKind::Skylight;
}

// Selects the rows for the peak sums. Glass goes through isGlass, the same test that AddGlassHours
// applies, so the glass peak sum and the hourly curve cover the same items.
bool counts(ItemKind item, GlassKind kind)
{
    switch (kind) {
    case GlassKind::Glass: return isGlass(item);
    case GlassKind::Window: return item == ItemKind::Window;
    case GlassKind::Skylight: return item == ItemKind::Skylight;
    }
    return false;
}

// Takes a bare id, so the key is parsed once in AddAED and not at each level. A node without a row
// adds nothing itself, but its children are still visited.
void addAED(const JobRows &rows, AedHours &hours, int id)
{
    if (const std::optional<NodeRow> row = rows.node(id))
        AddGlassHours(*row, hours);
    for (const NodeRow &child : rows.children(id))
        addAED(rows, hours, child.id());
}

// Adds up stored peaks whatever hour each belongs to: two windows with AEDPeak 500 and 600 give
// 1100, even if their loads peak at different hours. AedTest differs, since it takes the peak of
// the summed hours.
double sumPeak(const JobRows &rows, int id, GlassKind kind)
{
    double sum = 0;
    if (const std::optional<NodeRow> row = rows.node(id))
        sum = GlassPeak(*row, kind);
    for (const NodeRow &child : rows.children(id))
        sum += sumPeak(rows, child.id(), kind);
    return sum;
}

// The system row at or above the item; nullopt when the walk finds none.
std::optional<NodeRow> systemAbove(const JobRows &rows, const QString &nodeKey)
{
    const int system = rows.systemOf(NodeIdOf(nodeKey));
    // An id of 0 means that no system was found, so it must not be looked up as a node.
    if (system == 0)
        return std::nullopt;
    return rows.node(system);
}

} // namespace

QString AedMessage(AedLevel level)
{
    switch (level) {
    case AedLevel::Within: return QString();
    case AedLevel::Moderate: return kModerateAedMessage;
    case AedLevel::Strong: return kStrongAedMessage;
    }
    return QString();
}

// Example: eleven of the hours 8 to 19 at 100 and one at 220 sum to 1320, so the average is 110
// and the limits are 143 and 165. The peak of 220 is Strong, with an excursion of 220 - 143 = 77.
// A load of 400 at hour 20 leaves the average alone but raises the default test's peak to 400;
// with lastPeakHour 19 the peak stays 220.
AedFigures AedTest(const AedHours &hours, int lastPeakHour)
{
    AedFigures f;
    double sum = 0;
    for (int hour = kFirstAedHour; hour <= kLastAedHour; ++hour) {
        if (hour <= lastPeakHour && hours[hour] > f.peak)
            f.peak = hours[hour];
        if (hour < kLastAedHour)
            sum += hours[hour];
    }
    // The divisor is the number of hours summed, 8 to 19, and must change with the loop's
    // condition.
    f.average = sum / 12;
    f.limit13 = 1.3 * f.average;
    f.limit15 = 1.5 * f.average;
    // Strong is tested first, because a peak above the upper limit normally passes the lower one
    // too. The comparisons are strict, so hours that are all 0 stay Within.
    if (f.limit15 < f.peak)
        f.level = AedLevel::Strong;
    else if (f.limit13 < f.peak)
        f.level = AedLevel::Moderate;
    // The excursion is measured from the 1.3 limit for Strong as well. Rounding can bring it to 0
    // while the level stays Moderate, as with a peak 0.3 above the limit, so a zero excursion does
    // not prove Within.
    if (f.level != AedLevel::Within)
        f.excursion = RoundHalfUp(f.peak - f.limit13, 0);
    return f;
}

void AddGlassHours(const NodeRow &row, AedHours &hours)
{
    if (!isGlass(row.kind()))
        return;
    // The column table is offset by the first hour: hour 8 reads entry 0 (aed8) and hour 20 reads
    // entry 12 (aed20).
    for (int hour = kFirstAedHour; hour <= kLastAedHour; ++hour)
        hours[hour] += row.number(QLatin1String(kHourColumns[std::size_t(hour - kFirstAedHour)]));
}

double GlassPeak(const NodeRow &row, GlassKind kind)
{
    return counts(row.kind(), kind) ? row.number(QLatin1String(nodecol::AEDPeak)) : 0;
}

void AddAED(const JobRows &rows, AedHours &hours, const QString &nodeKey)
{
    addAED(rows, hours, NodeIdOf(nodeKey));
}

// Recurses through itself, as the ids are already bare. It must add the same rows as the JobRows
// walk, or the two GetAEDExcursion overloads would disagree.
void AddAED(const JobIndex &index, AedHours &hours, int nodeId)
{
    if (const NodeRow *row = index.node(nodeId))
        AddGlassHours(*row, hours);
    for (const NodeRow *child : index.children(nodeId))
        AddAED(index, hours, child->id());
}

double GetAEDExcursion(const JobRows &rows, const QString &nodeKey)
{
    // A new AedHours starts at zero, which matters because the gathering only adds.
    AedHours hours;
    AddAED(rows, hours, nodeKey);
    return AedTest(hours).excursion;
}

double GetAEDExcursion(const JobIndex &index, int nodeId)
{
    AedHours hours;
    AddAED(index, hours, nodeId);
    return AedTest(hours).excursion;
}

double SumGlassAEDPeak(const JobRows &rows, int nodeId)
{
    return sumPeak(rows, nodeId, GlassKind::Glass);
}

double SumWindowAEDPeak(const JobRows &rows, int nodeId)
{
    return sumPeak(rows, nodeId, GlassKind::Window);
}

double SumSkylightAEDPeak(const JobRows &rows, int nodeId)
{
    return sumPeak(rows, nodeId, GlassKind::Skylight);
}

double SumGlassAEDPeak(const JobIndex &index, int nodeId)
{
    double sum = 0;
    if (const NodeRow *row = index.node(nodeId))
        sum = GlassPeak(*row, GlassKind::Glass);
    for (const NodeRow *child : index.children(nodeId))
        sum += SumGlassAEDPeak(index, child->id());
    return sum;
}

// Compares the stored figure with 0, so a system row with an empty value gives the same answer as
// no system.
bool HasSystemAEDExcursion(const JobRows &rows, const QString &nodeKey)
{
    const std::optional<NodeRow> system = systemAbove(rows, nodeKey);
    return system && system->number(QLatin1String(nodecol::AEDExcursion)) > 0;
}

double GetSystemAEDExcursion(const JobRows &rows, const QString &nodeKey)
{
    const std::optional<NodeRow> system = systemAbove(rows, nodeKey);
    return system ? system->number(QLatin1String(nodecol::AEDExcursion)) : 0;
}

AedGraph UpdateAEDGraph(const AedHours &hours, bool fenestrationCurve)
{
    // The default peak hour has no effect here: only the average and the limits are drawn, and
    // they do not depend on it.
    const AedFigures f = AedTest(hours);
    AedGraph graph;
    const QString labels[4] = {fenestrationCurve ? QStringLiteral("Hourly Fenestration Load Curve")
                                                 : QStringLiteral("AED Curve"),
                               QStringLiteral("DAL"), QStringLiteral("1.3"), QStringLiteral("1.5")};
    // Entry 0 is a placeholder, since series 0 plots the hours themselves. The other three repeat
    // one level at each hour and so draw as horizontal lines.
    const double levels[4] = {0, f.average, f.limit13, f.limit15};
    for (int s = 0; s < 4; ++s) {
        AedGraphSeries &series = graph.series[std::size_t(s)];
        series.label = labels[s];
        for (int hour = kFirstAedHour; hour <= kLastAedHour; ++hour) {
            const std::size_t i = std::size_t(hour - kFirstAedHour);
            series.x[i] = hour;
            series.y[i] = s == 0 ? hours[hour] : levels[s];
        }
    }
    return graph;
}

AedGraph CalcAEDGraph(const JobRows &rows, const QString &nodeKey, bool fenestrationCurve)
{
    AedHours hours;
    AddAED(rows, hours, nodeKey);
    return UpdateAEDGraph(hours, fenestrationCurve);
}

} // namespace corvane
