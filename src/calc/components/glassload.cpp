// The hourly glass loads of a window, hours 8 to 19, for the adequate
// exposure diversity check: the overhang's shade line moves with the sun, the
// shaded glass takes the north HTM and the sunlit glass that of its wall.
#include "glass.h"
#include "glasssupport.h"

#include "calc/design/designtds.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"

#include <map>
#include <optional>
#include <vector>

namespace corvane::glass {

void GlassSteps::CalcGlassLoad(int id)
{
    components::OperationScope operation(m_ctx);
    const std::optional<ItemRow> found = m_ctx.rows.node(id);
    if (!found || !HasTag(*found, ItemKind::Window)) {
        // Skylights get their hourly loads from their own lookup; anything
        // else was passed here by mistake.
        if (!found || !HasTag(*found, ItemKind::Skylight))
            LogError(
                QString::number(ErrorNumber::NoCurrentRecord),
                found ? QStringLiteral("Item n%1 is a %2, not a window: it has no hourly glass loads.")
                            .arg(id)
                            .arg(found->tag())
                      : QStringLiteral("Item n%1 is not in the open job: no hourly glass loads were computed.").arg(id),
                QStringLiteral("Corvane"), QStringLiteral("modCalc"), QStringLiteral("CalcGlassLoad"));
        return;
    }
    glassLoad(*found, nullptr);
}

// The hourly loads of the window's row; `known` gives its load month and
// wall when the caller has them, else they are read after the inputs.
void GlassSteps::glassLoad(const ItemRow &item, const GlassPlace *known)
{
    const int id = item.id();
    const double u = RequiredNumber(item, nodecol::UValue);
    const double shadingCoefficient = item.number(QLatin1String(nodecol::SHGC)) / kShadingCoefficientDivisor;
    const double isc = item.number(QLatin1String(nodecol::ISC));
    const bool shaded = item.number(QLatin1String(nodecol::CShaded)) != 0;
    const double screen = item.number(QLatin1String(nodecol::CScreen));
    const double correction = item.number(QLatin1String(nodecol::CProjAss));
    // A blank "% Shaded" means no part of the glass behind the shade.
    const double shadedPercent = item.isEmpty(QLatin1String(nodecol::shade)) ? 0.0
                                                                             : RequiredNumber(item, nodecol::shade);
    const double sunScreen = RequiredNumber(item, nodecol::Angle);
    const double width = RequiredValue(item, nodecol::Width);
    const double height = RequiredValue(item, nodecol::Height);
    const double overhangWidth = RequiredValue(item, nodecol::overwidth);
    const double overhangDrop = RequiredValue(item, nodecol::overheight);

    const int loadMonth = known ? known->loadMonth : LoadMonthOf(m_ctx, id);
    const QString compassPoint = known ? known->compassPoint : WallOf(m_ctx, id).compassPoint;
    const int psf = static_cast<int>(RoundHalfEven(LookupPSF(loadMonth, compassPoint), 0));
    const int psfNorth = static_cast<int>(RoundHalfEven(LookupPSF(loadMonth, QStringLiteral("n")), 0));
    const int ctd = ToInt16(components::ItemCoolingTD(m_ctx, item));
    // The share of the solar gain that passes the interior shade.
    const double interior = (100 - shadedPercent) / 100 + (shadedPercent / 100) * isc;

    // The orientation columns of the hourly factors, found once.
    static const QString north = QStringLiteral("n");
    const int slot = clfSlot(compassPoint);
    const int northSlot = clfSlot(north);
    std::vector<ColumnValue> values;
    values.reserve(kHours + 2);
    std::map<int, std::optional<ShadeSplit>> splits; // by the shade line table's hour
    double peak = 0;
    double sum = 0;
    for (int i = 0; i < kHours; ++i) {
        const int hour = kFirstHour + i;
        if (ctd == 0) {
            values.push_back({HourColumn(i), 0.0});
            continue;
        }
        const double hourlyTd = GetHourlyCoolingTD(m_ctx.design, m_ctx.tables, loadMonth, hour);
        // The shade line moves in steps: the table holds four hours.
        int shadeLineHour = hour;
        std::optional<ShadeSplit> &split = splits[FoldShadeLineHour(hour)];
        if (!split)
            split = shadeSplit(width, height, overhangWidth, overhangDrop,
                               LookupHourlySLM(loadMonth, compassPoint, shadeLineHour));

        const double clf = hourlyClf(slot, compassPoint, hour, shaded);
        double htm = ((psf * clf * shadingCoefficient) * interior + hourlyTd * u) * screen * correction;
        const double clfNorth = hourlyClf(northSlot, north, hour, shaded);
        const double htmNorth = ((psfNorth * clfNorth * shadingCoefficient) * interior + hourlyTd * u) * screen
                                * correction;
        // The sun screen blends the sunlit HTM toward the north one; the
        // shaded glass takes the north HTM.
        htm = (htm - htmNorth) * sunScreen + htmNorth;

        const double load = split->shadedArea * htmNorth + split->sunlitArea * htm;
        if (load > peak)
            peak = load;
        values.push_back({HourColumn(i), RoundHalfUp(load, 2)});
        // The unrounded load joins the rounded running sum.
        sum = RoundHalfUp(sum + load, 2);
    }
    values.push_back({ColumnText<nodecol::AEDPeak>(), RoundHalfUp(peak, 2)});
    values.push_back({ColumnText<nodecol::AEDDAL>(), RoundHalfUp(sum / kHours, 2)});
    m_ctx.rows.write(id, values);
}

} // namespace corvane::glass
