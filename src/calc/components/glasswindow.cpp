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

// Columns of the glass tables named like columns of the item's row.
const QString kConstructionColumn = QStringLiteral("Construction");
const QString kShadeColumn = QStringLiteral("shade");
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
                                {kConstructionColumn, Value(*construction)}});
    if (!row)
        return QString();
    return QStringList{row->text("Sash"), PartAt(parts, 4).value_or(QString()), row->text("Glass"), row->text("Panes"),
                       row->text(kConstructionColumn)}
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
        {ColumnText<nodecol::HTGuValue>(), 0.0}, {ColumnText<nodecol::HTGHTM>(), 0.0},
        {ColumnText<nodecol::CLGHTM>(), 0.0},    {ColumnText<nodecol::CLGHTMNorth>(), 0.0},
        {ColumnText<nodecol::CProjAss>(), 0.0},  {ColumnText<nodecol::CScreen>(), 0.0},
        {ColumnText<nodecol::CPSF>(), 0},        {ColumnText<nodecol::CPSFNorth>(), 0},
        {ColumnText<nodecol::CShaded>(), false}, {ColumnText<nodecol::CCLF>(), 0.0},
        {ColumnText<nodecol::CCLFNorth>(), 0.0}, {ColumnText<nodecol::ISC>(), 0.0},
        {ColumnText<nodecol::ForeRefl>(), 0.0},  {ColumnText<nodecol::UValue>(), 0.0},
    };
    if (catalogue)
        values.push_back({ColumnText<nodecol::SHGC>(), 0.0});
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

// The window row, U-value, correction and screen of a window's selections;
// false when the window table has no row for its construction.
bool GlassSteps::windowFirstFactors(StepRunner &steps, const ItemRow &item, bool catalogue, WindowSelection &sel,
                                    WindowConstruction &c)
{
    sel.construction = SplitParts(item.text(QLatin1String(nodecol::Construction)));
    if (sel.construction.size() == kNumberSelectionParts)
        steps.step("window catalogue", [&] {
            sel.construction = SplitParts(LookupWindowCatalog(item.text(QLatin1String(nodecol::Construction))));
        });
    sel.shading = SplitParts(item.text(QLatin1String(nodecol::shadedd)));
    const QString type = item.text(QLatin1String(nodecol::Type));
    steps.step("window row", [&] {
        if (IsNumeric(type))
            sel.windowRow =
                m_tables.get(QStringLiteral("windows")).find({{QStringLiteral("ID"), Value(ToDouble(type))}});
    });
    if (!sel.windowRow)
        return false;

    // Any interior shade but "None" reads the factors of shaded glass.
    c.shaded = PartAt(sel.shading, 3).value_or(QStringLiteral("None")) != QLatin1String("None");
    if (catalogue) {
        steps.step("window U-value", [&] { c.catalogueU = FactorCell(*sel.windowRow, QStringLiteral("UValue")); });
        steps.step("window correction", [&] {
            if (auto r = byPart(m_tables.get(QStringLiteral("WindowCorrection")), "type", PartAt(sel.construction, 2)))
                c.correction = FactorCell(*r, QStringLiteral("clgcor"));
        });
    } else {
        steps.step("NFRC window correction", [&] {
            if (auto r = byPart(m_tables.get(QStringLiteral("WindowNFRCCorrection")), "type",
                                PartAt(sel.construction, 3)))
                c.correction = FactorCell(*r, QStringLiteral("clgcor"));
        });
    }
    steps.step("window screen", [&] {
        if (auto r = byPart(m_tables.get(QStringLiteral("WindowScreens")), "screen", PartAt(sel.shading, 1)))
            c.screen = FactorCell(*r, QStringLiteral("correction"));
    });
    return true;
}

// The interior shade coefficient, foreground reflectance and catalogue SHGC
// of a window's selections.
void GlassSteps::windowLastFactors(StepRunner &steps, bool catalogue, const WindowSelection &sel, WindowConstruction &c)
{
    steps.step("interior shade coefficient", [&] {
        const auto glassPart = PartAt(sel.construction, catalogue ? 3 : 1);
        const auto panesPart = PartAt(sel.construction, catalogue ? 4 : 2);
        if (!glassPart || !panesPart)
            return;
        const auto r = m_tables.get(QStringLiteral("WindowsISC"))
                           .find({{QStringLiteral("glass type"), Value(*glassPart)},
                                  {QStringLiteral("panes"), Value(panesPart->left(1))}});
        if (!r)
            return;
        c.isc = FactorCell(*r, PartAt(sel.shading, 4).value_or(QString()) + QStringLiteral(" - ")
                                   + PartAt(sel.shading, 5).value_or(QString()));
        if (PartAt(sel.shading, 3) == QStringLiteral("Blinds at 45 Deg."))
            c.isc *= kBlinds45Factor;
    });
    steps.step("foreground reflectance", [&] {
        if (auto r = byPart(m_tables.get(QStringLiteral("ForeRefl")), "Surface", PartAt(sel.shading, 2)))
            c.foreground = FactorCell(*r, QStringLiteral("htmcor"));
    });
    if (catalogue)
        steps.step("window SHGC", [&] { c.catalogueShgc = FactorCell(*sel.windowRow, QStringLiteral("SHGC")); });
}

// The average cooling load factors (ClgCLFavg) of shaded or unshaded glass
// in two columns, each under its own step; the first is looked up only when
// `lookFirst`. Each factor found is kept: the table does not change.
void GlassSteps::averageClf(StepRunner &steps, bool shaded, const AverageClfColumn &first,
                            const AverageClfColumn &second, double &firstClf, double &secondClf)
{
    const auto firstKey = std::make_tuple(int(kClfAverage), int(shaded), 0, first.column);
    const auto secondKey = std::make_tuple(int(kClfAverage), int(shaded), 0, second.column);
    const double *firstKnown = first.look ? m_factors.find(firstKey) : nullptr;
    const double *secondKnown = m_factors.find(secondKey);
    if ((!first.look || firstKnown) && secondKnown) {
        if (first.look)
            firstClf = *firstKnown;
        secondClf = *secondKnown;
        return;
    }
    steps.step("cooling load factors", [&] {
        const auto r = m_tables.get(QStringLiteral("ClgCLFavg"))
                           .find({{kShadeColumn, Value(shaded ? QStringLiteral("Yes") : QStringLiteral("No"))}});
        if (!r)
            return;
        if (first.look)
            steps.step(first.step, [&] { firstClf = m_factors.keep(firstKey, FactorCell(*r, first.column)); });
        steps.step(second.step, [&] { secondClf = m_factors.keep(secondKey, FactorCell(*r, second.column)); });
    });
}

void GlassSteps::GetWindowData(StepRunner &steps, const ItemRow &item, const LookupQuantities &q,
                               ConstructionFactors &factors)
{
    if (!HasTag(item, ItemKind::Window))
        return;
    const int id = item.id();
    const QString type = item.text(QLatin1String(nodecol::Type));
    if (type.isEmpty())
        return; // no construction chosen yet
    const QString shadingText = item.text(QLatin1String(nodecol::shadedd));
    const bool catalogue = !item.isEmpty(QLatin1String(nodecol::isNFRC))
                           && !item.value(QLatin1String(nodecol::isNFRC)).toBool();

    // The factors of the selections come from the window tables, which do
    // not change: those of selections met before without a failed step are
    // taken as found then.
    const WindowKey key{catalogue, type, item.text(QLatin1String(nodecol::Construction)), shadingText};
    const WindowConstruction *known = m_windows.find(key);
    WindowConstruction c;
    WindowSelection sel;
    bool failed = false;
    if (known) {
        c = *known;
    } else {
        const int skipped = steps.skippedSteps();
        c.catalogueU = factors.heatFactor;
        if (!windowFirstFactors(steps, item, catalogue, sel, c)) {
            storeClearedWindow(steps, item, catalogue, factors);
            return;
        }
        failed = steps.skippedSteps() != skipped;
    }

    // Working values: each starts at 0 on every call.
    const double u = catalogue ? c.catalogueU : item.number(QLatin1String(nodecol::NFRCuvalue));
    const double correction = c.correction;
    const double screen = c.screen;
    const double heatingHtm = q.htd * u;
    int psf = 0;
    int psfNorth = 0;
    double clf = 0;
    double clfNorth = 0;

    int loadMonth = 0;
    WallOrientation wall;
    steps.step("load month", [&] { loadMonth = LoadMonthOf(m_ctx, id); });
    steps.step("wall orientation", [&] { wall = WallOf(m_ctx, id); });
    steps.step("peak shade factor",
               [&] { psf = static_cast<int>(RoundHalfEven(LookupPSF(loadMonth, wall.compassPoint), 0)); });
    steps.step("north peak shade factor",
               [&] { psfNorth = static_cast<int>(RoundHalfEven(LookupPSF(loadMonth, QStringLiteral("n")), 0)); });
    const bool shaded = c.shaded;
    static const QString north = QStringLiteral("N");
    averageClf(steps, shaded, {wall.tableOrientation, "cooling load factor", true},
               {north, "north cooling load factor", true}, clf, clfNorth);

    if (!known) {
        // A catalogue window waits for its whole shading selection.
        c.pathComplete = !catalogue || IsPathComplete(shadingText);
        const int skipped = steps.skippedSteps();
        if (c.pathComplete)
            windowLastFactors(steps, catalogue, sel, c);
        failed = failed || steps.skippedSteps() != skipped;
        if (!failed)
            m_windows.keep(key, c);
    }
    if (!c.pathComplete)
        return;
    const double isc = c.isc;
    const double foreground = c.foreground;
    const std::optional<double> catalogueShgc = c.catalogueShgc;

    double shgc = 0;
    if (catalogue)
        shgc = catalogueShgc.value_or(0.0);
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
        {ColumnText<nodecol::HTGuValue>(), correction * u},
        {ColumnText<nodecol::HTGHTM>(), heatingHtm},
        {ColumnText<nodecol::CLGHTM>(), htm},
        {ColumnText<nodecol::CLGHTMNorth>(), htmNorth},
        {ColumnText<nodecol::CProjAss>(), correction},
        {ColumnText<nodecol::CScreen>(), screen},
        {ColumnText<nodecol::CPSF>(), psf},
        {ColumnText<nodecol::CPSFNorth>(), psfNorth},
        {ColumnText<nodecol::CShaded>(), shaded},
        {ColumnText<nodecol::CCLF>(), clf},
        {ColumnText<nodecol::CCLFNorth>(), clfNorth},
        {ColumnText<nodecol::ISC>(), isc},
        {ColumnText<nodecol::ForeRefl>(), foreground},
        {ColumnText<nodecol::UValue>(), u},
    };
    if (catalogue && catalogueShgc)
        values.push_back({ColumnText<nodecol::SHGC>(), *catalogueShgc});
    factors.heatFactor = u;
    steps.step("store the window", [&] { m_ctx.rows.write(id, values); });
    if (!m_ctx.glassLoadFollows)
        steps.step("glass load", [&] { CalcGlassLoad(id); });
}

} // namespace corvane::glass
