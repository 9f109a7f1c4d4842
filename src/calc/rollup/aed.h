// The adequate exposure diversity (AED) test: the hourly glass loads of a
// room, zone or system over the design day (hours 8 to 20), their peak
// against the daytime average, and the excursion above 1.3 times the
// average; the sums of the glass peaks; the excursion stored on the system
// above an item; and the figures of the AED graph.
//
// Windows and skylights carry their glass load for each hour in `aed8` ...
// `aed20` and their peak in `AEDPeak` (Btuh). An empty value reads 0.
#pragma once

#include <QString>

#include <array>

namespace corvane {

class JobIndex;
class JobRows;
class NodeRow;

inline constexpr int kFirstAedHour = 8;
inline constexpr int kLastAedHour = 20;
inline constexpr int kAedHourCount = kLastAedHour - kFirstAedHour + 1;

// Glass loads by hour of the design day, Btuh, indexed by the hour (8..20).
struct AedHours {
    std::array<double, kAedHourCount> slot{};

    double &operator[](int hour) { return slot[std::size_t(hour - kFirstAedHour)]; }
    double operator[](int hour) const { return slot[std::size_t(hour - kFirstAedHour)]; }
    void clear() { slot.fill(0); }
};

enum class AedLevel {
    Within,   // peak at or below 1.3 x the average
    Moderate, // above 1.3 x, at or below 1.5 x
    Strong    // above 1.5 x
};

struct AedFigures {
    double peak = 0;
    double average = 0;   // hours 8 to 19
    double limit13 = 0;   // 1.3 x average
    double limit15 = 0;   // 1.5 x average
    double excursion = 0; // whole Btuh above 1.3 x average; 0 when within
    AedLevel level = AedLevel::Within;
};

// The texts stored in `AEDMessage` for a moderate and a strong excursion.
extern const QString kModerateAedMessage;
extern const QString kStrongAedMessage;
// The message of a level; "" for Within.
QString AedMessage(AedLevel level);

// The test. The average is taken over the hours 8 to 19. The peak is the
// largest hour value (never below 0) over the hours 8 to lastPeakHour: 20 for
// the test of a room or any item, 19 for the zone and system test of the
// roll-up, which looks at the same twelve hours as the average.
AedFigures AedTest(const AedHours &hours, int lastPeakHour = kLastAedHour);

// Adds the row's hour values to hours when it is a window or skylight.
void AddGlassHours(const NodeRow &row, AedHours &hours);
// The row's AEDPeak when it is a window or skylight (glass), a window only
// or a skylight only; 0 otherwise.
enum class GlassKind { Glass, Window, Skylight };
double GlassPeak(const NodeRow &row, GlassKind kind);

// Adds the hour values of every window and skylight at or below the item
// (tree key or bare id) into hours. Nothing is cleared: gathering twice adds
// twice.
void AddAED(const JobRows &rows, AedHours &hours, const QString &nodeKey);
void AddAED(const JobIndex &index, AedHours &hours, int nodeId);
// The excursion of the glass at or below the item, whole Btuh.
double GetAEDExcursion(const JobRows &rows, const QString &nodeKey);
double GetAEDExcursion(const JobIndex &index, int nodeId);

// Sums of AEDPeak at or below the item (bare id), unrounded.
double SumGlassAEDPeak(const JobRows &rows, int nodeId);
double SumWindowAEDPeak(const JobRows &rows, int nodeId);
double SumSkylightAEDPeak(const JobRows &rows, int nodeId);
double SumGlassAEDPeak(const JobIndex &index, int nodeId);

// The AEDExcursion stored on the system at or above the item (tree key or
// bare id); false / 0 when no system is found above it.
bool HasSystemAEDExcursion(const JobRows &rows, const QString &nodeKey);
double GetSystemAEDExcursion(const JobRows &rows, const QString &nodeKey);

// What the AED graph draws: four XY series over the hours 8 to 20 (the
// hourly glass loads, the average "DAL" and the two limits), the title and
// the axes.
struct AedGraphSeries {
    QString label;
    std::array<double, kAedHourCount> x{}; // the hours
    std::array<double, kAedHourCount> y{};
};

struct AedGraph {
    QString title = QStringLiteral("AED Graph");
    QString xTitle = QStringLiteral("Hour");
    QString yTitle = QStringLiteral("BTU/Hr");
    double xMin = kFirstAedHour;
    double xMax = kLastAedHour;
    int xMajorDivisions = 12;
    std::array<AedGraphSeries, 4> series; // curve, "DAL", "1.3", "1.5"
};

// The graph of the hour values; fenestrationCurve labels the hourly series
// "Hourly Fenestration Load Curve" instead of "AED Curve".
AedGraph UpdateAEDGraph(const AedHours &hours, bool fenestrationCurve);
// The graph of the glass at or below the item.
AedGraph CalcAEDGraph(const JobRows &rows, const QString &nodeKey, bool fenestrationCurve);

} // namespace corvane
