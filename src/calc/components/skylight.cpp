// The skylight branch of the construction lookup: curb class, U-value (from
// the skylight catalogue, or the NFRC rating plus the conduction of curb and
// light shaft), heating and cooling HTMs through the tilted glass and the
// twelve hourly glass loads.
#include "glass.h"
#include "glasssupport.h"

#include "calc/components/constructionlookup.h"
#include "calc/components/opaquemultipliers.h"
#include "calc/components/steprunner.h"
#include "calc/design/designtds.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/jobservices.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvane::glass {

namespace {

constexpr double kPi = 3.14159265358979;
// A skylight's conduction is taken 15 F above the design difference: the
// glass sits in the hot air under the roof.
constexpr double kSkylightTdAllowance = 15;
const QString kSpecifyRValue = QStringLiteral("Specify R-Value");

// The average-factor tables hold five orientations (the west half reads its
// eastern mirror); the hourly table holds all eight. No direction 0..7: none.
struct SkylightOrientation {
    QString tableColumn;
    QString hourly;
};

SkylightOrientation orientationOf(double direction)
{
    static const char *const table[8] = {"n", "ne", "e", "se", "s", "se", "e", "ne"};
    static const char *const hourly[8] = {"n", "ne", "e", "se", "s", "sw", "w", "nw"};
    for (int d = 0; d < 8; ++d)
        if (direction == d)
            return {QLatin1String(table[d]), QLatin1String(hourly[d])};
    return {};
}

// A curb or shaft construction given by its R-value.
double specifiedU(double rValue)
{
    return rValue > 0 ? 1 / rValue : 0;
}

} // namespace

int SkylightOpeningArea(double glassArea)
{
    return static_cast<int>(std::clamp(RoundHalfUp(glassArea / 4, 0) * 4, 4.0, 56.0));
}

// The U-value of a skylight rated by NFRC: its rating plus the curb's and the
// light shaft's U-values, each per square foot of glass.
double GlassSteps::nfrcSkylightU(StepRunner &steps, const ItemRow &item, const QString &curbSize, double width,
                                 double height)
{
    const double glassArea = width * height;
    double curbU = 0;
    if (item.text(QLatin1String(nodecol::skycurbconst)) == kSpecifyRValue)
        curbU = specifiedU(item.number(QLatin1String(nodecol::skycurbrvalue)));
    else
        steps.step("curb U-value", [&] {
            if (auto r = m_tables.get(QStringLiteral("SkylightCurbValues"))
                             .find({{QStringLiteral("Item"), Value(item.text(QLatin1String(nodecol::skycurbconst)))}}))
                curbU = RoundHalfUp(FactorCell(*r, QStringLiteral("Value")), 2);
        });

    // Curb surface per square foot of glass.
    double curbRatio = 0;
    if (item.number(QLatin1String(nodecol::skyknownsa)) == 1 && height > 0 && width > 0)
        curbRatio = item.number(QLatin1String(nodecol::skycurbsa)) / glassArea;
    else
        steps.step("curb area ratio", [&] {
            if (auto r = m_tables.get(QStringLiteral("SkylightAR"))
                             .find({{QStringLiteral("Item"), Value(curbSize + QStringLiteral(" Curb"))}}))
                curbRatio = FactorCell(*r, QStringLiteral("Value"));
        });

    double shaftU = 0;
    if (item.text(QLatin1String(nodecol::skylightconst)) == kSpecifyRValue)
        shaftU = specifiedU(item.number(QLatin1String(nodecol::skylightrvalue)));
    else
        steps.step("shaft U-value", [&] {
            if (auto r = m_tables.get(QStringLiteral("SkylightShaftValues"))
                             .find({{QStringLiteral("Item"), Value(item.text(QLatin1String(nodecol::skylightconst)))}}))
                shaftU = FactorCell(*r, QStringLiteral("Value"));
        });

    // The light shaft's four walls per square foot of glass.
    const double shaftHeight = item.number(QLatin1String(nodecol::skylightheight));
    double shaftRatio = 0;
    if (item.number(QLatin1String(nodecol::skyhaslight)) == 1 && shaftHeight > 0 && height > 0 && width > 0)
        shaftRatio = (2 * height * shaftHeight + 2 * width * shaftHeight) / glassArea;

    return item.number(QLatin1String(nodecol::NFRCuvalue)) + curbU * curbRatio + shaftU * shaftRatio;
}

void GlassSteps::GetSkylightData(StepRunner &steps, const ItemRow &item, const LookupQuantities &q,
                                 ConstructionFactors &factors)
{
    if (!HasTag(item, "skylight"))
        return;
    const int id = item.id();
    const SkylightOrientation orientation = orientationOf(item.number(QLatin1String(nodecol::Direction)));
    const double width = item.number(QLatin1String(nodecol::Width));
    const double height = item.number(QLatin1String(nodecol::Height));
    const double glassArea = width * height;
    const int openingArea = SkylightOpeningArea(glassArea);

    QString curbSize;
    steps.step("curb size", [&] {
        if (auto r = m_tables.get(QStringLiteral("skylightcurbs"))
                         .find({{QStringLiteral("areaopening"), Value(openingArea)},
                                {QStringLiteral("curbheight"),
                                 Value(item.number(QLatin1String(nodecol::CurbHeight)))}}))
            curbSize = r->text(QStringLiteral("curbsize"));
    });

    const QString constructionText = item.text(QLatin1String(nodecol::Construction));
    const QStringList parts = SplitParts(constructionText);
    const bool catalogue = !item.isEmpty(QLatin1String(nodecol::isNFRC))
                           && !item.value(QLatin1String(nodecol::isNFRC)).toBool();

    double u = 0;
    double shgc = 0;
    std::vector<ColumnValue> values;
    values.reserve(kHours + 7);
    if (catalogue) {
        // Without a construction of the catalogue nothing is stored.
        if (constructionText.isEmpty() || parts.value(0) == QLatin1String("SelPath"))
            return;
        const ConstructionTable &skylights = m_tables.get(QStringLiteral("skylights"));
        std::optional<ConstructionTable::Row> sky;
        if (item.number(QLatin1String(nodecol::DDIndex)) == 0) {
            if (parts.size() < 5)
                return;
            sky = skylights.find({{QStringLiteral("Panel Type"), Value(parts[0])},
                                  {QStringLiteral("Glass"), Value(parts[1])},
                                  {QStringLiteral("Panes"), Value(parts[2])},
                                  {QStringLiteral("Construction"), Value(parts[3])},
                                  {QStringLiteral("curb"), Value(curbSize)},
                                  {QStringLiteral("Curb Construction"), Value(parts[4])}});
        } else {
            if (parts.size() < 3 || !IsNumeric(parts[0]))
                return;
            sky = skylights.find({{QStringLiteral("Number"), Value(ToDouble(parts[0]))},
                                  {QStringLiteral("Number2"), Value(parts[1])},
                                  {QStringLiteral("curb"), Value(curbSize)},
                                  {QStringLiteral("Curb Construction"), Value(parts[2])}});
        }
        if (!sky) {
            // Nothing is stored, as for a catalogue skylight without a
            // construction; error.log names the item and its selection.
            components::LogMissingConstruction(item, QStringLiteral("skylights"));
            return;
        }
        steps.step("skylight U-value", [&] { u = FactorCell(*sky, QStringLiteral("UValue")); });
        factors.heatFactor = u;
        values.push_back({Col<nodecol::HTGuValue>(), u});
        steps.step("skylight SHGC", [&] {
            shgc = FactorCell(*sky, QStringLiteral("SHGC"));
            values.push_back({Col<nodecol::SHGC>(), shgc});
        });
    } else {
        shgc = item.number(QLatin1String(nodecol::SHGC));
        u = nfrcSkylightU(steps, item, curbSize, width, height);
        factors.heatFactor = u;
        values.push_back({Col<nodecol::HTGuValue>(), u});
    }

    // Average cooling load factors of unshaded glass and the peak shade
    // factors of the load month.
    double clf = 0;
    double clfHoriz = 0;
    steps.step("cooling load factors", [&] {
        const auto r = m_tables.get(QStringLiteral("ClgCLFavg")).find({{QStringLiteral("shade"), Value("No")}});
        if (!r)
            return;
        if (!orientation.tableColumn.isEmpty())
            steps.step("cooling load factor", [&] { clf = FactorCell(*r, orientation.tableColumn); });
        steps.step("horizontal cooling load factor", [&] { clfHoriz = FactorCell(*r, QStringLiteral("Horiz")); });
    });
    int loadMonth = 0;
    steps.step("load month", [&] { loadMonth = LoadMonthOf(m_ctx, id); });
    double psf = 0;
    double psfHoriz = 0;
    if (!orientation.tableColumn.isEmpty())
        steps.step("peak shade factor", [&] { psf = RoundHalfEven(LookupPSF(loadMonth, orientation.tableColumn), 0); });
    steps.step("horizontal peak shade factor", [&] { psfHoriz = LookupPSF(loadMonth, QStringLiteral("horiz")); });

    const double tilt = item.number(QLatin1String(nodecol::Angle)) * kPi / 180;
    const double shadingCoefficient = shgc / kShadingCoefficientDivisor;
    const double horizontalPart = std::cos(tilt) * (psfHoriz * clfHoriz);
    const double directionalPart = std::sin(tilt) * (psf * clf);

    values.push_back({Col<nodecol::HTGHTM>(), RoundHalfUp(q.htd * u, 2)});
    factors.coolFactor = 0;
    if (q.ctd != 0)
        factors.coolFactor = (horizontalPart + directionalPart) * shadingCoefficient
                             + (q.ctd + kSkylightTdAllowance) * u;
    values.push_back({Col<nodecol::CLGHTM>(), factors.coolFactor});

    // The hourly loads use the sine and cosine at four decimals.
    const double cosTilt = RoundHalfEven(std::cos(tilt), 4);
    const double sinTilt = RoundHalfEven(std::sin(tilt), 4);
    static const QString horiz = QStringLiteral("horiz");
    const int slot = clfSlot(orientation.hourly);
    const int horizSlot = clfSlot(horiz);
    double peak = 0;
    double sum = 0;
    for (int i = 0; i < kHours; ++i) {
        const int hour = kFirstHour + i;
        double load = 0;
        if (q.ctd != 0) {
            double hourlyTd = 0;
            double directionalClf = 0;
            double horizontalClf = 0;
            steps.step("hourly temperature difference", [&] { hourlyTd = GetHourlyCoolingTD(loadMonth, hour); });
            if (!orientation.hourly.isEmpty())
                steps.step("hourly cooling load factor",
                           [&] { directionalClf = hourlyClf(slot, orientation.hourly, hour, false); });
            steps.step("horizontal hourly cooling load factor",
                       [&] { horizontalClf = hourlyClf(horizSlot, horiz, hour, false); });
            const double horizontal = cosTilt * (psfHoriz * horizontalClf);
            const double directional = sinTilt * (psf * directionalClf);
            load = RoundHalfEven(
                glassArea * ((horizontal + directional) * shadingCoefficient + (hourlyTd + kSkylightTdAllowance) * u),
                0);
        }
        if (load > peak)
            peak = load;
        sum += load;
        values.push_back({HourColumn(i), load});
    }
    values.push_back({Col<nodecol::AEDPeak>(), peak});
    values.push_back({Col<nodecol::AEDDAL>(), RoundHalfEven(sum / kHours, 0)});
    values.push_back({Col<nodecol::UValue>(), u});
    steps.step("store the skylight", [&] { m_ctx.rows.write(id, values); });
}

} // namespace corvane::glass
