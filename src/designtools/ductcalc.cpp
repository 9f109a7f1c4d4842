/*
 * Works out the airflow through ducts and grilles and turns grille results into cell texts.
 * ComputeDuct checks its inputs first, then either multiplies the section's area by the velocity
 * or reduces the section to a round diameter and passes that to CalcCFM with the duct type's
 * factor. A grille line is an array of texts: RecomputeGrilleLine parses its cells, calls
 * CalcSupCFM and writes the results back into the same line. GrilleTotal merely adds up the CFM
 * cells, so an edited line has to be recomputed before the total is taken.
 */
#include "designtools/ductcalc.h"

#include "data/numbers.h"

#include <algorithm>
#include <cmath>

namespace corvane::tools {

const QStringList &ductTypes()
{
    static const QStringList types{QStringLiteral("Metal"), QStringLiteral("Duct Board"), QStringLiteral("Duct Liner"),
                                   QStringLiteral("Flex Wire Helix")};
    return types;
}

std::optional<double> frictionFactor(const QString &ductType)
{
    // Runs parallel to ductTypes(): the position found there is the index here, so both lists must
    // be changed together. The match is exact, and "metal" finds nothing.
    static const double factors[] = {1.0, 1.39, 1.65, 1.76};
    const qsizetype i = ductTypes().indexOf(ductType);
    if (i < 0)
        return std::nullopt;
    return factors[i];
}

double GetRoundEq(std::int16_t width, std::int16_t height, const QString &shape)
{
    // Returns early because two zero sides would make the formulas divide zero by zero.
    if (width == 0 || height == 0)
        return 0;
    if (shape == QLatin1String("Sq")) {
        const double a = width;
        const double b = height;
        // A 12 by 12 inch duct gives about 13.1 inches.
        return 1.3 * std::pow(a * b, 0.625) / std::pow(a + b, 0.25);
    }
    // Sorting the sides lets the caller pass them in either order. The oval is a circle of the
    // minor axis a plus a rectangle a by b - a: 6 by 14 has an area of 28.27 + 48 = 76.27 and a
    // perimeter of 18.85 + 16 = 34.85. With equal sides the result is practically the circle's own
    // diameter.
    const double a = std::min<double>(width, height);
    const double b = std::max<double>(width, height);
    const double area = kPi * a * a / 4 + a * (b - a);
    const double perimeter = kPi * a + 2 * (b - a);
    return 1.55 * std::pow(area, 0.625) / std::pow(perimeter, 0.25);
}

double CalcCFM(double diameter, double frictionRate, double factor)
{
    // Solves diameter = 0.55 * cfm^0.4 / (frictionRate / factor)^0.2 for the airflow. A 10 inch
    // duct at 0.1 with factor 1 carries about 446 CFM; a higher factor lowers the result.
    return std::pow(diameter * std::pow(frictionRate / factor, 0.2) / 0.55, 1 / 0.4);
}

DuctResult ComputeDuct(const DuctInputs &in)
{
    DuctResult r;
    if (in.first < 0 || (in.shape != DuctShape::Round && in.second < 0)) {
        r.status = DuctResult::Status::BadDimensions;
        return r;
    }
    // Returns before the duct type and friction rate are looked at, so neither can refuse a
    // velocity calculation, and diameter stays 0.
    if (in.method == DuctMethod::Velocity) {
        // Square inches divided by 144 are square feet, which times feet per minute give CFM: 12
        // by 12 inches at 700 fpm is 1 square foot and 700 CFM.
        double area = 0;
        switch (in.shape) {
        case DuctShape::Round: area = kPi * (in.first / 2) * (in.first / 2) / 144; break;
        case DuctShape::Rectangular: area = in.first * in.second / 144; break;
        case DuctShape::Oval: area = (kPi * in.first * in.first / 4 + in.first * (in.second - in.first)) / 144; break;
        }
        r.cfm = RoundHalfEven(in.velocity * area, 0);
        return r;
    }
    const std::optional<double> factor = frictionFactor(in.ductType);
    if (!factor) {
        r.status = DuctResult::Status::UnknownDuctType;
        return r;
    }
    // Exactly 2 is still accepted.
    if (in.frictionRate > 2) {
        r.status = DuctResult::Status::FrictionTooHigh;
        return r;
    }
    if (in.frictionRate == 0) {
        r.status = DuctResult::Status::NoFriction;
        return r;
    }
    // A round duct keeps the fraction of its diameter, unlike the sides of the other shapes.
    if (in.shape == DuctShape::Round) {
        r.diameter = in.first;
    } else {
        // Whole inches for the equivalent-diameter formula (ToInt16 refuses
        // sizes beyond its range with an overflow error).
        r.diameter = GetRoundEq(ToInt16(in.first), ToInt16(in.second),
                                in.shape == DuctShape::Rectangular ? QStringLiteral("Sq") : QStringLiteral("Ov"));
    }
    r.cfm = RoundHalfEven(CalcCFM(r.diameter, in.frictionRate, *factor), 0);
    return r;
}

QString DuctMessage(DuctResult::Status status)
{
    switch (status) {
    case DuctResult::Status::Ok: return {};
    case DuctResult::Status::FrictionTooHigh: return QStringLiteral("Maximum Static Pressure is 2.0 iwc");
    case DuctResult::Status::NoFriction: return QStringLiteral("Please select Static Pressure");
    case DuctResult::Status::UnknownDuctType:
        return QStringLiteral("Unknown duct type. Please choose Metal, Duct Board, Duct Liner or Flex Wire Helix.");
    case DuctResult::Status::BadDimensions:
        return QStringLiteral("Duct sizes cannot be negative. Please enter a size of 0 or more.");
    }
    return {};
}

std::optional<double> DuctTons(double cfm, int cfmPerTon)
{
    // Also keeps the division away from zero; 900 CFM at 400 per ton gives 2.25.
    if (cfmPerTon < 1)
        return std::nullopt;
    return RoundHalfEven(cfm / cfmPerTon, 2);
}

double CalcSupCFM(double area, std::int16_t velocity, double freeArea)
{
    // The negated comparisons turn away NaN along with zero and negative values.
    if (velocity < 1 || !(area > 0) || !(freeArea > 0))
        return 0;
    // 200 square inches at 700 fpm and 65 percent free area give 631.9, rounded to 632.
    return RoundHalfEven(area / 144 * velocity * freeArea / 100, 0);
}

const QStringList &grilleHeadings()
{
    static const QStringList headings{"Width", "Height", "Dia.", "Sq. In.", "Qty", "% Free Area", "Velocity", "CFM"};
    return headings;
}

GrilleLine grilleStartLine(bool supply)
{
    return {QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("1"),
            QStringLiteral("65"),
            supply ? QStringLiteral("700") : QStringLiteral("400"),
            QStringLiteral("0")};
}

namespace {
// The velocity as the whole fpm CalcSupCFM takes; beyond the 16-bit range
// the line gets no airflow.
std::optional<std::int16_t> wholeVelocity(const QString &text)
{
    // The range is tested after rounding and before the cast, since converting a double outside
    // the 16-bit range is undefined; 32767.4 still passes as 32767.
    const double v = RoundHalfEven(Val(text), 0);
    if (v < -32768 || v > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(v);
}
} // namespace

void RecomputeGrilleLine(GrilleLine &line)
{
    const double d = Val(line[GDia]);
    const double w = Val(line[GWidth]);
    const double h = Val(line[GHeight]);
    // The quantity multiplies the area only for the airflow, while the Sq. In. cell shows a single
    // grille: 20 by 10 with quantity 2 shows 200 but is calculated with 400.
    auto airflow = [&](double faceArea) {
        const std::optional<std::int16_t> v = wholeVelocity(line[GVelocity]);
        const double cfm = v ? CalcSupCFM(faceArea * Val(line[GQty]), *v, Val(line[GFree])) : 0;
        line[GCfm] = NumberText(cfm);
    };
    if (d == 0 && w > 0 && h > 0) {
        const double area = w * h;
        line[GSqIn] = NumberText(area);
        airflow(area);
    } else if (d > 0) {
        // A diameter wins over width and height, which are cleared so that the line describes one
        // shape only.
        line[GWidth] = QStringLiteral("0");
        line[GHeight] = QStringLiteral("0");
        const double area = kPi * d * d / 4;
        line[GSqIn] = NumberText(area);
        airflow(area);
    } else if (d == 0 && (w == 0 || h == 0)) {
        line[GSqIn] = QStringLiteral("0");
        line[GCfm] = QStringLiteral("0");
    }
}

double GrilleTotal(const std::array<GrilleLine, 4> &lines)
{
    double total = 0;
    for (const GrilleLine &line : lines)
        total += Val(line[GCfm]);
    return total;
}

std::optional<double> GrilleTons(double total, int cfmPerTon)
{
    if (cfmPerTon < 1)
        return std::nullopt;
    return total / cfmPerTon;
}

QString CheckedGrilleEntry(const QString &typed, bool &invalid)
{
    // Set on every call, so a flag left from an earlier entry is cleared. Valid text is returned
    // as typed: "12.50" keeps its last zero, while "0.00" becomes "0".
    invalid = !IsNumeric(typed);
    if (invalid || ToDouble(typed) == 0)
        return QStringLiteral("0");
    return typed;
}

QString CalculatorEntry(double value)
{
    // Halves go up here, unlike the half-to-even rounding of the airflow results: 2.125 becomes
    // 2.13.
    return value != 0 ? NumberText(RoundHalfUp(value, 2)) : QStringLiteral("0");
}

const std::array<VelocityRow, 5> &recommendedVelocities()
{
    // The figures are texts because some cells are blank and one holds words; no calculation here
    // reads them.
    static const std::array<VelocityRow, 5> rows{{
        {"Trunck Ducts", {"700", "700", "900", "900", "600", "600", "700", "700"}},
        {"Branch Ducts", {"600", "700", "900", "900", "500", "600", "700", "700"}},
        {"Supply Outlet Face Velocity", {"Size for Throw", "", "700", "", "", "", "", ""}},
        {"Return Grille Face Velocity", {"", "", "", "", "", "", "500", ""}},
        {"Filter Grille Face Velocity", {"", "", "", "", "", "", "300", ""}},
    }};
    return rows;
}

} // namespace corvane::tools
