// The hourly glass loads of a window, hours 8 to 19, for the adequate
// exposure diversity check: the overhang's shade line moves with the sun, the
// shaded glass takes the north HTM and the sunlit glass that of its wall.
#include "glass.h"
#include "glasssupport.h"

#include "calc/design/designtds.h"
#include "data/appstate.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "job/nodekey.h"
#include "job/nodelookups.h"

#include <vector>

namespace corvane::glass {

namespace {

constexpr int kFirstHour = 8;
constexpr int kHours = 12; // 8 to 19; the column of hour 20 is never written
constexpr double kShadingCoefficientDivisor = 0.87;

const char *const kHourColumns[kHours] = {nodecol::aed8,  nodecol::aed9,  nodecol::aed10, nodecol::aed11,
                                          nodecol::aed12, nodecol::aed13, nodecol::aed14, nodecol::aed15,
                                          nodecol::aed16, nodecol::aed17, nodecol::aed18, nodecol::aed19};

} // namespace

void CalcGlassLoad(const GlassContext &ctx, int id)
{
    const auto found = ctx.rows.node(id);
    if (!found || !HasTag(*found, "window")) {
        // Skylights get their hourly loads from their own lookup; anything
        // else was passed here by mistake.
        if (!found || !HasTag(*found, "skylight"))
            LogError(QString::number(ErrorNumber::NoCurrentRecord),
                     found ? QStringLiteral("Item n%1 is a %2, not a window: it has no hourly glass loads.")
                                 .arg(id)
                                 .arg(found ? found->tag() : QString())
                           : QStringLiteral("Item n%1 is not in the open job: no hourly glass loads were "
                                            "computed.")
                                 .arg(id),
                     QStringLiteral("Corvane"), QStringLiteral("modCalc"), QStringLiteral("CalcGlassLoad()"));
        return;
    }
    const NodeRow &row = *found;
    const QString key = NodeKey(id);
    Database &jobDb = ctx.state.dbLoadData;

    const double u = RequiredNumber(row, nodecol::UValue);
    const double shadingCoefficient = row.number(nodecol::SHGC) / kShadingCoefficientDivisor;
    const double isc = row.number(nodecol::ISC);
    const bool shaded = row.number(nodecol::CShaded) != 0;
    const double screen = row.number(nodecol::CScreen);
    const double correction = row.number(nodecol::CProjAss);
    const double shadedPercent = RequiredNumber(row, nodecol::shade);
    const double sunScreen = RequiredNumber(row, nodecol::Angle);
    const double width = RequiredValue(row, nodecol::Width);
    const double height = RequiredValue(row, nodecol::Height);
    const double overhangWidth = RequiredValue(row, nodecol::overwidth);
    const double overhangDrop = RequiredValue(row, nodecol::overheight);

    const int loadMonth = GetLoadMonth(jobDb, key);
    const QString compassPoint = GetWallCompassPoint(jobDb, key);
    const int psf = static_cast<int>(RoundHalfEven(LookupPSF(ctx, loadMonth, compassPoint), 0));
    const int psfNorth = static_cast<int>(RoundHalfEven(LookupPSF(ctx, loadMonth, QStringLiteral("n")), 0));
    const int ctd = ToInt16(GetCoolingTD(key));

    std::vector<ColumnValue> values;
    double peak = 0;
    double sum = 0;
    for (int i = 0; i < kHours; ++i) {
        const int hour = kFirstHour + i;
        if (ctd == 0) {
            values.push_back({kHourColumns[i], 0.0});
            continue;
        }
        const double hourlyTd = GetHourlyCoolingTD(loadMonth, hour);
        int shadeLineHour = hour;
        const double slm = LookupHourlySLM(ctx, loadMonth, compassPoint, shadeLineHour);

        const ShadeSplit split = SplitByShadeLine(width, height, overhangWidth, overhangDrop, slm);
        const double interior = (100 - shadedPercent) / 100 + (shadedPercent / 100) * isc;
        const double clf = LookupHourlyCLF(ctx, compassPoint, hour, shaded);
        double htm = ((psf * clf * shadingCoefficient) * interior + hourlyTd * u) * screen * correction;
        const double clfNorth = LookupHourlyCLF(ctx, QStringLiteral("n"), hour, shaded);
        const double htmNorth =
            ((psfNorth * clfNorth * shadingCoefficient) * interior + hourlyTd * u) * screen * correction;
        htm = (htm - htmNorth) * sunScreen + htmNorth;

        const double load = split.shadedArea * htmNorth + split.sunlitArea * htm;
        if (load > peak)
            peak = load;
        values.push_back({kHourColumns[i], RoundHalfUp(load, 2)});
        // The unrounded load joins the rounded running sum.
        sum = RoundHalfUp(sum + load, 2);
    }
    values.push_back({nodecol::AEDPeak, RoundHalfUp(peak, 2)});
    values.push_back({nodecol::AEDDAL, RoundHalfUp(sum / kHours, 2)});
    ctx.rows.write(id, values);
}

} // namespace corvane::glass
