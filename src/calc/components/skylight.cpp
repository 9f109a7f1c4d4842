// The skylight branch of the construction lookup: curb class, U-value (from
// the skylight catalogue, or the NFRC rating plus the conduction of curb and
// light shaft), heating and cooling HTMs through the tilted glass and the
// twelve hourly glass loads.
#include "glass.h"
#include "glasssupport.h"

#include "calc/design/designtds.h"
#include "data/appstate.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "job/nodekey.h"
#include "job/nodelookups.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvane::glass {

namespace {

constexpr double kShadingCoefficientDivisor = 0.87;
constexpr double kPi = 3.14159265358979;
// Conduction of a skylight is taken 15 degrees above the design difference:
// the glass sits in the hot air under the roof.
constexpr double kSkylightTdAllowance = 15;
constexpr int kFirstHour = 8;
constexpr int kHours = 12;
const QString kSpecifyRValue = QStringLiteral("Specify R-Value");

const char *const kHourColumns[kHours] = {nodecol::aed8,  nodecol::aed9,  nodecol::aed10, nodecol::aed11,
                                          nodecol::aed12, nodecol::aed13, nodecol::aed14, nodecol::aed15,
                                          nodecol::aed16, nodecol::aed17, nodecol::aed18, nodecol::aed19};

// The average-factor tables hold five orientations (the west half reads its
// eastern mirror); the hourly table holds all eight.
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

// A curb or shaft construction's U-value: 1 / R for a given R-value.
double specifiedU(double rValue)
{
    return rValue > 0 ? 1 / rValue : 0;
}

} // namespace

int SkylightOpeningArea(double glassArea)
{
    const double area = RoundHalfUp(glassArea / 4, 0) * 4;
    return static_cast<int>(std::clamp(area, 4.0, 56.0));
}

void GetSkylightData(const GlassContext &ctx, int id, GlassLookup &lookup)
{
    const auto found = ctx.rows.node(id);
    if (!found || !HasTag(*found, "skylight"))
        return;
    const NodeRow &row = *found;
    const QString key = NodeKey(id);
    Database &jobDb = ctx.state.dbLoadData;

    const SkylightOrientation orientation = orientationOf(row.number(nodecol::Direction));
    const double width = row.number(nodecol::Width);
    const double height = row.number(nodecol::Height);
    const double glassArea = width * height;
    const int openingArea = SkylightOpeningArea(glassArea);

    QString curbSize;
    Step([&] {
        if (auto r = FirstRow(ctx.mj8,
                              QStringLiteral("SELECT curbsize FROM skylightcurbs WHERE areaopening = ? AND "
                                             "curbheight = ? ORDER BY rowid"),
                              {Value(openingArea), Value(row.number(nodecol::CurbHeight))}))
            curbSize = r->field("curbsize").text();
    });

    const QString constructionText = row.text(nodecol::Construction);
    const QStringList parts = SplitParts(constructionText);
    const bool catalogue = !row.isEmpty(nodecol::isNFRC) && !row.value(nodecol::isNFRC).toBool();

    double u = 0;
    double shgc = 0;
    std::vector<ColumnValue> values;
    if (catalogue) {
        if (constructionText.isEmpty() || parts.value(0) == QLatin1String("SelPath"))
            return;
        std::optional<Recordset> sky;
        try {
            if (row.number(nodecol::DDIndex) == 0) {
                if (parts.size() < 5)
                    return;
                sky = FirstRow(ctx.mj8,
                               QStringLiteral("SELECT UValue, SHGC FROM skylights WHERE \"Panel Type\" = ? AND "
                                              "Glass = ? AND Panes = ? AND Construction = ? AND curb = ? AND "
                                              "\"Curb Construction\" = ? ORDER BY rowid"),
                               {Value(parts[0]), Value(parts[1]), Value(parts[2]), Value(parts[3]), Value(curbSize),
                                Value(parts[4])});
            } else {
                if (parts.size() < 3 || !IsNumeric(parts[0]))
                    return;
                sky = FirstRow(ctx.mj8,
                               QStringLiteral("SELECT UValue, SHGC FROM skylights WHERE Number = ? AND Number2 = ? "
                                              "AND curb = ? AND \"Curb Construction\" = ? ORDER BY rowid"),
                               {Value(ToDouble(parts[0])), Value(parts[1]), Value(curbSize), Value(parts[2])});
            }
        } catch (...) {
            return; // a lookup that cannot run finds no skylight either
        }
        if (!sky)
            return;
        Step([&] { u = FactorCell(*sky, QStringLiteral("UValue"), QStringLiteral("skylights")); });
        lookup.heatFactor = u;
        values.push_back({nodecol::HTGuValue, u});
        Step([&] {
            shgc = FactorCell(*sky, QStringLiteral("SHGC"), QStringLiteral("skylights"));
            values.push_back({nodecol::SHGC, shgc});
        });
    } else {
        shgc = row.number(nodecol::SHGC);

        double curbU = 0;
        if (row.text(nodecol::skycurbconst) == kSpecifyRValue)
            curbU = specifiedU(row.number(nodecol::skycurbrvalue));
        else
            Step([&] {
                if (auto r = FirstRow(ctx.mj8, QStringLiteral("SELECT Value FROM SkylightCurbValues WHERE Item = ?"),
                                      {Value(row.text(nodecol::skycurbconst))}))
                    curbU = RoundHalfUp(FactorCell(*r, QStringLiteral("Value"), QStringLiteral("SkylightCurbValues")), 2);
            });

        double curbRatio = 0;
        if (row.number(nodecol::skyknownsa) == 1 && height > 0 && width > 0)
            curbRatio = row.number(nodecol::skycurbsa) / glassArea;
        else
            Step([&] {
                if (auto r = FirstRow(ctx.mj8, QStringLiteral("SELECT Value FROM SkylightAR WHERE Item = ?"),
                                      {Value(curbSize + QStringLiteral(" Curb"))}))
                    curbRatio = FactorCell(*r, QStringLiteral("Value"), QStringLiteral("SkylightAR"));
            });

        double shaftU = 0;
        if (row.text(nodecol::skylightconst) == kSpecifyRValue)
            shaftU = specifiedU(row.number(nodecol::skylightrvalue));
        else
            Step([&] {
                if (auto r = FirstRow(ctx.mj8, QStringLiteral("SELECT Value FROM SkylightShaftValues WHERE Item = ?"),
                                      {Value(row.text(nodecol::skylightconst))}))
                    shaftU = FactorCell(*r, QStringLiteral("Value"), QStringLiteral("SkylightShaftValues"));
            });

        // The light shaft's four walls per square foot of glass.
        const double shaftHeight = row.number(nodecol::skylightheight);
        double shaftRatio = 0;
        if (row.number(nodecol::skyhaslight) == 1 && shaftHeight > 0 && height > 0 && width > 0)
            shaftRatio = (2 * height * shaftHeight + 2 * width * shaftHeight) / glassArea;

        u = row.number(nodecol::NFRCuvalue) + curbU * curbRatio + shaftU * shaftRatio;
        lookup.heatFactor = u;
        values.push_back({nodecol::HTGuValue, u});
    }

    // Average cooling load factors of unshaded glass and the peak shade
    // factors of the load month.
    double clf = 0;
    double clfHoriz = 0;
    Step([&] {
        auto r = FirstRow(ctx.mj8, QStringLiteral("SELECT * FROM ClgCLFavg WHERE shade = 'No'"), {});
        if (!r)
            return;
        Step([&] { clf = FactorCell(*r, orientation.tableColumn, QStringLiteral("ClgCLFavg")); });
        Step([&] { clfHoriz = FactorCell(*r, QStringLiteral("Horiz"), QStringLiteral("ClgCLFavg")); });
    });
    int loadMonth = 0;
    Step([&] { loadMonth = GetLoadMonth(jobDb, key); });
    double psf = 0;
    double psfHoriz = 0;
    Step([&] { psf = RoundHalfEven(LookupPSF(ctx, loadMonth, orientation.tableColumn), 0); });
    Step([&] { psfHoriz = LookupPSF(ctx, loadMonth, QStringLiteral("horiz")); });

    const double tilt = row.number(nodecol::Angle) * kPi / 180;
    const double horizontalPart = std::cos(tilt) * (psfHoriz * clfHoriz);
    const double directionalPart = std::sin(tilt) * (psf * clf);
    const double shadingCoefficient = shgc / kShadingCoefficientDivisor;

    values.push_back({nodecol::HTGHTM, RoundHalfUp(lookup.htd * u, 2)});
    double coolingHtm = 0;
    if (lookup.ctd != 0)
        coolingHtm = (horizontalPart + directionalPart) * shadingCoefficient + (lookup.ctd + kSkylightTdAllowance) * u;
    lookup.coolFactor = coolingHtm;
    values.push_back({nodecol::CLGHTM, coolingHtm});

    Step([&] { loadMonth = GetLoadMonth(jobDb, key); });
    const double cosTilt = RoundHalfEven(std::cos(tilt), 4);
    const double sinTilt = RoundHalfEven(std::sin(tilt), 4);
    double peak = 0;
    double sum = 0;
    for (int i = 0; i < kHours; ++i) {
        const int hour = kFirstHour + i;
        double load = 0;
        if (lookup.ctd != 0) {
            double hourlyTd = 0;
            double hourlyClf = 0;
            double hourlyClfHoriz = 0;
            Step([&] { hourlyTd = GetHourlyCoolingTD(loadMonth, hour); });
            Step([&] { hourlyClf = LookupHourlyCLF(ctx, orientation.hourly, hour, false); });
            Step([&] { hourlyClfHoriz = LookupHourlyCLF(ctx, QStringLiteral("horiz"), hour, false); });
            const double horizontal = cosTilt * (psfHoriz * hourlyClfHoriz);
            const double directional = sinTilt * (psf * hourlyClf);
            load = RoundHalfEven(
                glassArea * ((horizontal + directional) * shadingCoefficient + (hourlyTd + kSkylightTdAllowance) * u),
                0);
        }
        if (load > peak)
            peak = load;
        sum += load;
        values.push_back({kHourColumns[i], load});
    }
    values.push_back({nodecol::AEDPeak, peak});
    values.push_back({nodecol::AEDDAL, RoundHalfEven(sum / kHours, 0)});
    values.push_back({nodecol::UValue, u});
    Step([&] { ctx.rows.write(id, values); });
}

} // namespace corvane::glass
