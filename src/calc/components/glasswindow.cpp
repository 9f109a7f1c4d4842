// The window branch of the construction lookup: a window's U-value, SHGC and
// cooling factors from the window tables, stored in its row, followed by its
// hourly glass loads.
#include "glass.h"
#include "glasssupport.h"

#include "calc/components/constructionlookup.h"
#include "calc/components/steprunner.h"
#include "data/errors.h"
#include "data/helpers.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/jobservices.h"

namespace corvane::glass {

namespace {

// The window editor's number selection has four parts; its type and NFRC
// selections have five and three.
constexpr int kNumberSelectionParts = 4;
// Interior blinds at 45 degrees gain more than the table's closed blinds.
constexpr double kBlinds45Factor = 1.175;

// The cooling HTM of the window for one peak shade and cooling load factor:
// screen and correction factors multiply the conduction term too.
double coolingHtm(double screen, double correction, double u, int ctd, int psf, double clf, double shgc,
                  double shadedPercent, double isc)
{
    const double interior = (100 - shadedPercent) / 100 + isc * shadedPercent / 100;
    return RoundHalfUp(screen * (correction * (u * ctd + (psf * clf) * (shgc / kShadingCoefficientDivisor) * interior)),
                       2);
}

std::optional<ConstructionTable::Row> byPart(const ConstructionTable &table, const char *column,
                                             const std::optional<QString> &part)
{
    if (!part)
        return std::nullopt;
    return table.find({{QLatin1String(column), Value(*part)}});
}

} // namespace

QString GlassSteps::LookupWindowCatalog(const QString &numberSelection)
{
    const QStringList parts = SplitParts(numberSelection);
    const auto number = PartAt(parts, 1);
    const auto number2 = PartAt(parts, 2);
    const auto construction = PartAt(parts, 3);
    if (!number || !number2 || !construction || !IsNumeric(*number))
        return QString();
    const auto row = m_tables.get(QStringLiteral("windows"))
                         .find({{QStringLiteral("Number"), Value(ToDouble(*number))},
                                {QStringLiteral("Number2"), Value(*number2)},
                                {QStringLiteral("Construction"), Value(*construction)}});
    if (!row)
        return QString();
    return QStringList{row->text("Sash"), PartAt(parts, 4).value_or(QString()), row->text("Glass"), row->text("Panes"),
                       row->text("Construction")}
        .join(QLatin1Char('|'));
}

// A window whose construction the window table does not hold: no factor of
// an earlier construction may survive.
void GlassSteps::storeClearedWindow(StepRunner &steps, const ItemRow &item, bool catalogue,
                                    ConstructionFactors &factors)
{
    const int id = item.id();
    const QString type = item.text(QLatin1String(nodecol::Type));
    // No factor of an earlier construction may survive: every result
    // column is cleared (an NFRC window's SHGC is its user's rating and
    // stays), and the fault is logged for support.
    std::vector<ColumnValue> values = {
        {Col<nodecol::HTGuValue>(), 0.0},   {Col<nodecol::HTGHTM>(), 0.0},    {Col<nodecol::CLGHTM>(), 0.0},
        {Col<nodecol::CLGHTMNorth>(), 0.0}, {Col<nodecol::CProjAss>(), 0.0},  {Col<nodecol::CScreen>(), 0.0},
        {Col<nodecol::CPSF>(), 0},          {Col<nodecol::CPSFNorth>(), 0},   {Col<nodecol::CShaded>(), false},
        {Col<nodecol::CCLF>(), 0.0},        {Col<nodecol::CCLFNorth>(), 0.0}, {Col<nodecol::ISC>(), 0.0},
        {Col<nodecol::ForeRefl>(), 0.0},    {Col<nodecol::UValue>(), 0.0},
    };
    if (catalogue)
        values.push_back({Col<nodecol::SHGC>(), 0.0});
    factors.heatFactor = 0;
    LogError(QString::number(ErrorNumber::NoCurrentRecord),
             QStringLiteral("Window \"%1\" (item n%2): its construction %3 is not in the window table; its "
                            "factors were set to 0. Choose its construction again in the window editor.")
                 .arg(item.text(QLatin1String(nodecol::Name)))
                 .arg(id)
                 .arg(type),
             QStringLiteral("Corvane"), QStringLiteral("modCalc"), QStringLiteral("GetDBData"));
    steps.step("store the cleared window", [&] { m_ctx.rows.write(id, values); });
    if (!m_ctx.glassLoadFollows)
        steps.step("glass load", [&] { CalcGlassLoad(id); });
}

void GlassSteps::GetWindowData(StepRunner &steps, const ItemRow &item, const LookupQuantities &q,
                               ConstructionFactors &factors)
{
    if (!HasTag(item, "window"))
        return;
    const int id = item.id();
    const QString type = item.text(QLatin1String(nodecol::Type));
    if (type.isEmpty())
        return; // no construction chosen yet

    QStringList construction = SplitParts(item.text(QLatin1String(nodecol::Construction)));
    if (construction.size() == kNumberSelectionParts)
        steps.step("window catalogue", [&] {
            construction = SplitParts(LookupWindowCatalog(item.text(QLatin1String(nodecol::Construction))));
        });
    const QString shadingText = item.text(QLatin1String(nodecol::shadedd));
    const QStringList shading = SplitParts(shadingText);
    const auto screenPart = PartAt(shading, 1);
    const auto surfacePart = PartAt(shading, 2);
    const QString shadePart = PartAt(shading, 3).value_or(QStringLiteral("None"));
    const auto iscPart = PartAt(shading, 4);
    const auto colorPart = PartAt(shading, 5);
    const bool catalogue = !item.isEmpty(QLatin1String(nodecol::isNFRC))
                           && !item.value(QLatin1String(nodecol::isNFRC)).toBool();

    std::optional<ConstructionTable::Row> windowRow;
    steps.step("window row", [&] {
        if (IsNumeric(type))
            windowRow = m_tables.get(QStringLiteral("windows")).find({{QStringLiteral("ID"), Value(ToDouble(type))}});
    });
    if (!windowRow) {
        storeClearedWindow(steps, item, catalogue, factors);
        return;
    }

    // Working values: each starts at 0 on every call.
    double u = factors.heatFactor;
    double correction = 0;
    double screen = 0;
    int psf = 0;
    int psfNorth = 0;
    double clf = 0;
    double clfNorth = 0;
    double isc = 0;
    double foreground = 0;
    std::optional<double> catalogueShgc;

    if (catalogue) {
        steps.step("window U-value", [&] { u = FactorCell(*windowRow, QStringLiteral("UValue")); });
        steps.step("window correction", [&] {
            if (auto r = byPart(m_tables.get(QStringLiteral("WindowCorrection")), "type", PartAt(construction, 2)))
                correction = FactorCell(*r, QStringLiteral("clgcor"));
        });
    } else {
        u = item.number(QLatin1String(nodecol::NFRCuvalue));
        steps.step("NFRC window correction", [&] {
            if (auto r = byPart(m_tables.get(QStringLiteral("WindowNFRCCorrection")), "type", PartAt(construction, 3)))
                correction = FactorCell(*r, QStringLiteral("clgcor"));
        });
    }
    const double heatingHtm = q.htd * u;

    steps.step("window screen", [&] {
        if (auto r = byPart(m_tables.get(QStringLiteral("WindowScreens")), "screen", screenPart))
            screen = FactorCell(*r, QStringLiteral("correction"));
    });

    int loadMonth = 0;
    WallOrientation wall;
    steps.step("load month", [&] { loadMonth = LoadMonthOf(m_ctx, id); });
    steps.step("wall orientation", [&] { wall = WallOf(m_ctx, id); });
    steps.step("peak shade factor",
               [&] { psf = static_cast<int>(RoundHalfEven(LookupPSF(loadMonth, wall.compassPoint), 0)); });
    steps.step("north peak shade factor",
               [&] { psfNorth = static_cast<int>(RoundHalfEven(LookupPSF(loadMonth, QStringLiteral("n")), 0)); });

    // Any interior shade but "None" reads the factors of shaded glass.
    const bool shaded = shadePart != QLatin1String("None");
    steps.step("cooling load factors", [&] {
        const auto r = m_tables.get(QStringLiteral("ClgCLFavg"))
                           .find({{QStringLiteral("shade"),
                                   Value(shaded ? QStringLiteral("Yes") : QStringLiteral("No"))}});
        if (!r)
            return;
        steps.step("cooling load factor", [&] { clf = FactorCell(*r, wall.tableOrientation); });
        steps.step("north cooling load factor", [&] { clfNorth = FactorCell(*r, QStringLiteral("N")); });
    });

    // A catalogue window waits for its whole shading selection.
    if (catalogue && !IsPathComplete(shadingText))
        return;

    steps.step("interior shade coefficient", [&] {
        const auto glassPart = PartAt(construction, catalogue ? 3 : 1);
        const auto panesPart = PartAt(construction, catalogue ? 4 : 2);
        if (!glassPart || !panesPart)
            return;
        const auto r = m_tables.get(QStringLiteral("WindowsISC"))
                           .find({{QStringLiteral("glass type"), Value(*glassPart)},
                                  {QStringLiteral("panes"), Value(panesPart->left(1))}});
        if (!r)
            return;
        isc = FactorCell(*r, iscPart.value_or(QString()) + QStringLiteral(" - ") + colorPart.value_or(QString()));
        if (shadePart == QLatin1String("Blinds at 45 Deg."))
            isc *= kBlinds45Factor;
    });
    steps.step("foreground reflectance", [&] {
        if (auto r = byPart(m_tables.get(QStringLiteral("ForeRefl")), "Surface", surfacePart))
            foreground = FactorCell(*r, QStringLiteral("htmcor"));
    });

    double shgc = 0;
    if (catalogue)
        steps.step("window SHGC", [&] {
            catalogueShgc = FactorCell(*windowRow, QStringLiteral("SHGC"));
            shgc = *catalogueShgc;
        });
    else
        shgc = item.number(QLatin1String(nodecol::SHGC));
    const double shadedPercent = item.number(QLatin1String(nodecol::shade));
    const double sunScreen = item.number(QLatin1String(nodecol::Angle));

    double htm = 0;
    double htmNorth = 0;
    if (q.ctd != 0) {
        htm = coolingHtm(screen, correction, u, q.ctd, psf, clf, shgc, shadedPercent, isc);
        htmNorth = coolingHtm(screen, correction, u, q.ctd, psfNorth, clfNorth, shgc, shadedPercent, isc);
        // The sun screen blends the sunlit HTM toward the north (shaded) one.
        htm = RoundHalfUp(htmNorth + sunScreen * (htm - htmNorth), 2);
    }

    std::vector<ColumnValue> values = {
        {Col<nodecol::HTGuValue>(), correction * u},
        {Col<nodecol::HTGHTM>(), heatingHtm},
        {Col<nodecol::CLGHTM>(), htm},
        {Col<nodecol::CLGHTMNorth>(), htmNorth},
        {Col<nodecol::CProjAss>(), correction},
        {Col<nodecol::CScreen>(), screen},
        {Col<nodecol::CPSF>(), psf},
        {Col<nodecol::CPSFNorth>(), psfNorth},
        {Col<nodecol::CShaded>(), shaded},
        {Col<nodecol::CCLF>(), clf},
        {Col<nodecol::CCLFNorth>(), clfNorth},
        {Col<nodecol::ISC>(), isc},
        {Col<nodecol::ForeRefl>(), foreground},
        {Col<nodecol::UValue>(), u},
    };
    if (catalogue && catalogueShgc)
        values.push_back({Col<nodecol::SHGC>(), *catalogueShgc});
    factors.heatFactor = u;
    steps.step("store the window", [&] { m_ctx.rows.write(id, values); });
    if (!m_ctx.glassLoadFollows)
        steps.step("glass load", [&] { CalcGlassLoad(id); });
}

} // namespace corvane::glass
