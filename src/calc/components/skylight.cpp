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
#include <bit>
#include <cmath>
#include <vector>

namespace corvane::glass {

namespace {

constexpr double kPi = 3.14159265358979;
// A skylight's conduction is taken 15 F above the design difference: the
// glass sits in the hot air under the roof.
constexpr double kSkylightTdAllowance = 15;
const QString kSpecifyRValue = QStringLiteral("Specify R-Value");
// The construction column of the skylight table (not the item's row's).
const QString kConstructionColumn = QStringLiteral("Construction");

// The average-factor tables hold five orientations (the west half reads its
// eastern mirror); the hourly table holds all eight. No direction 0..7: none.
struct SkylightOrientation {
    QString tableColumn;
    QString hourly;
};

SkylightOrientation orientationOf(double direction)
{
    static const QString hourly[8] = {QStringLiteral("n"),  QStringLiteral("ne"), QStringLiteral("e"),
                                      QStringLiteral("se"), QStringLiteral("s"),  QStringLiteral("sw"),
                                      QStringLiteral("w"),  QStringLiteral("nw")};
    static const QString table[8] = {hourly[0], hourly[1], hourly[2], hourly[3],
                                     hourly[4], hourly[3], hourly[2], hourly[1]};
    for (int d = 0; d < 8; ++d)
        if (direction == d)
            return {table[d], hourly[d]};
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
            if (const auto v = itemFactor(QStringLiteral("SkylightCurbValues"),
                                          item.text(QLatin1String(nodecol::skycurbconst))))
                curbU = RoundHalfUp(*v, 2);
        });

    // Curb surface per square foot of glass.
    double curbRatio = 0;
    if (item.number(QLatin1String(nodecol::skyknownsa)) == 1 && height > 0 && width > 0)
        curbRatio = item.number(QLatin1String(nodecol::skycurbsa)) / glassArea;
    else
        steps.step("curb area ratio", [&] {
            if (const auto v = itemFactor(QStringLiteral("SkylightAR"), curbSize + QStringLiteral(" Curb")))
                curbRatio = *v;
        });

    double shaftU = 0;
    if (item.text(QLatin1String(nodecol::skylightconst)) == kSpecifyRValue)
        shaftU = specifiedU(item.number(QLatin1String(nodecol::skylightrvalue)));
    else
        steps.step("shaft U-value", [&] {
            if (const auto v = itemFactor(QStringLiteral("SkylightShaftValues"),
                                          item.text(QLatin1String(nodecol::skylightconst))))
                shaftU = *v;
        });

    // The light shaft's four walls per square foot of glass.
    const double shaftHeight = item.number(QLatin1String(nodecol::skylightheight));
    double shaftRatio = 0;
    if (item.number(QLatin1String(nodecol::skyhaslight)) == 1 && shaftHeight > 0 && height > 0 && width > 0)
        shaftRatio = (2 * height * shaftHeight + 2 * width * shaftHeight) / glassArea;

    return item.number(QLatin1String(nodecol::NFRCuvalue)) + curbU * curbRatio + shaftU * shaftRatio;
}

// The curb size of the skylight curb table for an opening area and curb
// height ("" without a row), kept once found.
QString GlassSteps::curbSizeOf(int openingArea, double curbHeight)
{
    const auto key = std::make_pair(openingArea, std::bit_cast<quint64>(curbHeight));
    if (const QString *known = m_curbSizes.find(key))
        return *known;
    QString size;
    if (auto r = m_tables.get(QStringLiteral("skylightcurbs"))
                     .find({{QStringLiteral("areaopening"), Value(openingArea)},
                            {QStringLiteral("curbheight"), Value(curbHeight)}}))
        size = r->text(QStringLiteral("curbsize"));
    return m_curbSizes.keep(key, size);
}

// The skylight catalogue's row of a construction selection (by type parts
// when the item's DDIndex is 0, else by catalogue number) and curb size;
// nullopt when the catalogue has none. `complete` is false, with no row, for
// a selection short of its parts. Kept once found.
std::optional<ConstructionTable::Row> GlassSteps::skylightRow(const ItemRow &item, const QString &constructionText,
                                                              const QString &curbSize, bool &complete)
{
    const ConstructionTable &skylights = m_tables.get(QStringLiteral("skylights"));
    const bool byType = item.number(QLatin1String(nodecol::DDIndex)) == 0;
    const auto key = std::make_tuple(byType, constructionText, curbSize);
    if (const auto *known = m_skylightRows.find(key)) {
        complete = known->first;
        return known->second;
    }
    const QStringList parts = SplitParts(constructionText);
    std::optional<ConstructionTable::Row> sky;
    complete = byType ? parts.size() >= 5 : parts.size() >= 3 && IsNumeric(parts[0]);
    if (complete && byType)
        sky = skylights.find({{QStringLiteral("Panel Type"), Value(parts[0])},
                              {QStringLiteral("Glass"), Value(parts[1])},
                              {QStringLiteral("Panes"), Value(parts[2])},
                              {kConstructionColumn, Value(parts[3])},
                              {QStringLiteral("curb"), Value(curbSize)},
                              {QStringLiteral("Curb Construction"), Value(parts[4])}});
    else if (complete)
        sky = skylights.find({{QStringLiteral("Number"), Value(ToDouble(parts[0]))},
                              {QStringLiteral("Number2"), Value(parts[1])},
                              {QStringLiteral("curb"), Value(curbSize)},
                              {QStringLiteral("Curb Construction"), Value(parts[2])}});
    return m_skylightRows.keep(key, std::make_pair(complete, sky)).second;
}

// The Value of the row of a skylight table keyed by Item (curb and shaft
// U-values, curb area ratios); nullopt without such a row. Kept once found.
std::optional<double> GlassSteps::itemFactor(const QString &table, const QString &itemName)
{
    const auto key = std::make_pair(table, itemName);
    if (const std::optional<double> *known = m_itemFactors.find(key))
        return *known;
    std::optional<double> value;
    if (auto r = m_tables.get(table).find({{QStringLiteral("Item"), Value(itemName)}}))
        value = FactorCell(*r, QStringLiteral("Value"));
    return m_itemFactors.keep(key, value);
}

void GlassSteps::GetSkylightData(StepRunner &steps, const ItemRow &item, const LookupQuantities &q,
                                 ConstructionFactors &factors)
{
    if (!HasTag(item, ItemKind::Skylight))
        return;
    const int id = item.id();
    const SkylightOrientation orientation = orientationOf(item.number(QLatin1String(nodecol::Direction)));
    const double width = item.number(QLatin1String(nodecol::Width));
    const double height = item.number(QLatin1String(nodecol::Height));
    const double glassArea = width * height;
    const int openingArea = SkylightOpeningArea(glassArea);

    QString curbSize;
    steps.step("curb size",
               [&] { curbSize = curbSizeOf(openingArea, item.number(QLatin1String(nodecol::CurbHeight))); });

    const QString constructionText = item.text(QLatin1String(nodecol::Construction));
    const bool catalogue = !item.isEmpty(QLatin1String(nodecol::isNFRC))
                           && !item.value(QLatin1String(nodecol::isNFRC)).toBool();

    double u = 0;
    double shgc = 0;
    std::vector<ColumnValue> values;
    values.reserve(kHours + 7);
    if (catalogue) {
        // Without a construction of the catalogue nothing is stored.
        const qsizetype bar = constructionText.indexOf(QLatin1Char('|'));
        const QStringView firstPart = bar < 0 ? QStringView(constructionText)
                                              : QStringView(constructionText).first(bar);
        if (constructionText.isEmpty() || firstPart == QLatin1String("SelPath"))
            return;
        // The catalogue's rows are by curb size: until the opening and the
        // curb height give one (a skylight being entered, its size not yet
        // typed) there is nothing to look up, and nothing is missing.
        if (curbSize.isEmpty())
            return;
        bool complete = true;
        const std::optional<ConstructionTable::Row> sky = skylightRow(item, constructionText, curbSize, complete);
        if (!complete)
            return;
        if (!sky) {
            // Nothing is stored, as for a catalogue skylight without a
            // construction; error.log names the item and its selection.
            components::LogMissingConstruction(item, QStringLiteral("skylights"));
            return;
        }
        steps.step("skylight U-value", [&] { u = FactorCell(*sky, QStringLiteral("UValue")); });
        factors.heatFactor = u;
        values.push_back({ColumnText<nodecol::HTGuValue>(), u});
        steps.step("skylight SHGC", [&] {
            shgc = FactorCell(*sky, QStringLiteral("SHGC"));
            values.push_back({ColumnText<nodecol::SHGC>(), shgc});
        });
    } else {
        shgc = item.number(QLatin1String(nodecol::SHGC));
        u = nfrcSkylightU(steps, item, curbSize, width, height);
        factors.heatFactor = u;
        values.push_back({ColumnText<nodecol::HTGuValue>(), u});
    }

    // Average cooling load factors of unshaded glass and the peak shade
    // factors of the load month.
    double clf = 0;
    double clfHoriz = 0;
    static const QString horizColumn = QStringLiteral("Horiz");
    averageClf(steps, false, {orientation.tableColumn, "cooling load factor", !orientation.tableColumn.isEmpty()},
               {horizColumn, "horizontal cooling load factor", true}, clf, clfHoriz);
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

    values.push_back({ColumnText<nodecol::HTGHTM>(), RoundHalfUp(q.htd * u, 2)});
    factors.coolFactor = 0;
    if (q.ctd != 0)
        factors.coolFactor = (horizontalPart + directionalPart) * shadingCoefficient
                             + (q.ctd + kSkylightTdAllowance) * u;
    values.push_back({ColumnText<nodecol::CLGHTM>(), factors.coolFactor});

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
            steps.step("hourly temperature difference",
                       [&] { hourlyTd = GetHourlyCoolingTD(m_ctx.design, m_ctx.tables, loadMonth, hour); });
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
    values.push_back({ColumnText<nodecol::AEDPeak>(), peak});
    values.push_back({ColumnText<nodecol::AEDDAL>(), RoundHalfEven(sum / kHours, 0)});
    values.push_back({ColumnText<nodecol::UValue>(), u});
    steps.step("store the skylight", [&] { m_ctx.rows.write(id, values); });
}

} // namespace corvane::glass
