#pragma once
// The airflow arithmetic of the duct and grille calculators: how much air a
// duct of a given shape, size and duct type carries at a friction rate or a
// velocity, the equivalent round diameter of rectangular and flat-oval ducts,
// the tons of cooling an airflow serves, and the airflow of a line of supply
// registers or return grilles. Pure functions; the window is a view over them.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane::tools {

// The value of pi the calculators use.
inline constexpr double kPi = 3.14159265358979;

// The four duct types in list order.
const QStringList &ductTypes();
// The friction correction factor of a duct type ("Metal" 1.0, "Duct Board"
// 1.39, "Duct Liner" 1.65, "Flex Wire Helix" 1.76); nullopt for any other text.
std::optional<double> frictionFactor(const QString &ductType);

enum class DuctShape { Round, Rectangular, Oval };
enum class DuctMethod { FrictionRate, Velocity };

// Equivalent round diameter (inches) of a rectangular duct (shape "Sq") or a
// flat-oval duct (any other shape text) of whole-inch sides; 0 when a side is 0.
double GetRoundEq(std::int16_t width, std::int16_t height, const QString &shape);
// Airflow (CFM, unrounded) of a round duct of that diameter at the friction
// rate (iwc/100 ft) divided by the duct type's factor.
double CalcCFM(double diameter, double frictionRate, double factor);

struct DuctInputs {
    DuctMethod method = DuctMethod::FrictionRate;
    DuctShape shape = DuctShape::Rectangular;
    double first = 0;  // diameter, width or minor axis (inches)
    double second = 0; // height or major axis (inches)
    double frictionRate = 0;
    double velocity = 0; // fpm
    QString ductType = QStringLiteral("Metal");
};

struct DuctResult {
    enum class Status { Ok, FrictionTooHigh, NoFriction, UnknownDuctType, BadDimensions };
    Status status = Status::Ok;
    double cfm = 0;      // whole CFM when status is Ok
    double diameter = 0; // the round diameter used by the friction rate method
};

// The section's recomputation. Friction rate above 2 or 0 refuses (the window
// shows the message and keeps its results); an unknown duct type and
// negative dimensions refuse as well, so that nothing is computed with a
// factor of 0 or a negative size.
DuctResult ComputeDuct(const DuctInputs &in);
// The message of a refusal; "" for Ok.
QString DuctMessage(DuctResult::Status status);

// Tons served: cfm / cfmPerTon rounded to two decimals, halves to even;
// nullopt when cfmPerTon is below 1 (the tons field keeps its value).
std::optional<double> DuctTons(double cfm, int cfmPerTon);

// --- Grilles and registers -----------------------------------------------------------

// Airflow (whole CFM, halves to even) of a face area (square inches, all
// grilles of the line) at a face velocity (fpm) and a free area (percent);
// 0 when the velocity is below 1 or the area or the free area not above 0.
double CalcSupCFM(double area, std::int16_t velocity, double freeArea);

// One line of a grille grid as its eight cell texts: Width, Height, Dia.,
// Sq. In., Qty, % Free Area, Velocity, CFM.
using GrilleLine = std::array<QString, 8>;
enum GrilleColumn { GWidth, GHeight, GDia, GSqIn, GQty, GFree, GVelocity, GCfm };
// The headings and the start values of a line (velocity 700 supply, 400 return).
const QStringList &grilleHeadings();
GrilleLine grilleStartLine(bool supply);
// Recomputes one line in place: a rectangular grille (no diameter, width and
// height above 0), a round one (diameter above 0: width and height become
// "0"), an empty one (area and CFM "0"); a negative entry leaves the results.
void RecomputeGrilleLine(GrilleLine &line);
// The sum of the lines' CFM cells.
double GrilleTotal(const std::array<GrilleLine, 4> &lines);
// total / cfmPerTon unrounded; nullopt when cfmPerTon is below 1.
std::optional<double> GrilleTons(double total, int cfmPerTon);
// The text of a cell after an in-cell edit: "0" for a non-number (invalid set)
// and for 0, the typed text otherwise.
QString CheckedGrilleEntry(const QString &typed, bool &invalid);
// The text of a cell after its calculator closed with that value: the value
// rounded half up to two decimals, or "0".
QString CalculatorEntry(double value);

// The fixed table of recommended air velocities: component and the eight
// figures (supply conservative rigid/flex, supply maximum rigid/flex, return
// conservative rigid/flex, return maximum rigid/flex), "" where none stands.
struct VelocityRow {
    QString component;
    std::array<QString, 8> fpm;
};
const std::array<VelocityRow, 5> &recommendedVelocities();

} // namespace corvane::tools
