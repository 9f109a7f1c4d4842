// The window branch of the construction lookup: a window's U-value, SHGC and
// cooling factors from the window tables, stored in its row, followed by its
// hourly glass loads.
#include "glass.h"
#include "glasssupport.h"

#include "data/appstate.h"
#include "data/errors.h"
#include "data/helpers.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "job/nodekey.h"
#include "job/nodelookups.h"

namespace corvane::glass {

namespace {

// The window editor's number selection has four parts; its type and NFRC
// selections have five and three.
constexpr int kNumberSelectionParts = 4;
// Interior blinds at 45 degrees gain more than the table's closed blinds.
constexpr double kBlinds45Factor = 1.175;
constexpr double kShadingCoefficientDivisor = 0.87;

// The cooling HTM of the window for one peak shade and cooling load factor.
double coolingHtm(double screen, double correction, double u, int ctd, int psf, double clf, double shgc,
                  double shadedPercent, double isc)
{
    const double interior = (100 - shadedPercent) / 100 + isc * shadedPercent / 100;
    return RoundHalfUp(
        screen * (correction * (u * ctd + (psf * clf) * (shgc / kShadingCoefficientDivisor) * interior)), 2);
}

// A window without its construction row: every result column is cleared so
// that no factor of an earlier construction survives, and the fault is logged.
void clearMissingConstruction(const GlassContext &ctx, const NodeRow &row, bool catalogue, GlassLookup &lookup)
{
    std::vector<ColumnValue> values = {
        {nodecol::HTGuValue, 0.0}, {nodecol::HTGHTM, 0.0},      {nodecol::CLGHTM, 0.0},
        {nodecol::CLGHTMNorth, 0.0}, {nodecol::CProjAss, 0.0},  {nodecol::CScreen, 0.0},
        {nodecol::CPSF, 0},        {nodecol::CPSFNorth, 0},     {nodecol::CShaded, false},
        {nodecol::CCLF, 0.0},      {nodecol::CCLFNorth, 0.0},   {nodecol::ISC, 0.0},
        {nodecol::ForeRefl, 0.0},  {nodecol::UValue, 0.0},
    };
    // An NFRC window's SHGC is the user's rating, not a result: it stays.
    if (catalogue)
        values.push_back({nodecol::SHGC, 0.0});
    ctx.rows.write(row.id(), values);
    lookup.heatFactor = 0;
    LogError(QString::number(ErrorNumber::NoCurrentRecord),
             QStringLiteral("Window \"%1\" (item n%2): its construction %3 is not in the window table; its "
                            "factors were set to 0. Choose its construction again in the window editor.")
                 .arg(row.name())
                 .arg(row.id())
                 .arg(row.text(nodecol::Type)),
             QStringLiteral("Corvane"), QStringLiteral("modCalc"), QStringLiteral("GetDBData()"));
}

} // namespace

QString LookupWindowCatalog(const GlassContext &ctx, const QString &numberSelection)
{
    const QStringList parts = SplitParts(numberSelection);
    const auto number = PartAt(parts, 1);
    const auto number2 = PartAt(parts, 2);
    const auto construction = PartAt(parts, 3);
    if (!number || !number2 || !construction || !IsNumeric(*number))
        return QString();
    const auto row = FirstRow(ctx.mj8,
                              QStringLiteral("SELECT Sash, Glass, Panes, Construction FROM windows "
                                             "WHERE Number = ? AND Number2 = ? AND Construction = ? ORDER BY rowid"),
                              {Value(ToDouble(*number)), Value(*number2), Value(*construction)});
    if (!row)
        return QString();
    return QStringList{row->field("Sash").text(), PartAt(parts, 4).value_or(QString()), row->field("Glass").text(),
                       row->field("Panes").text(), row->field("Construction").text()}
        .join(QLatin1Char('|'));
}

void GetWindowData(const GlassContext &ctx, int id, GlassLookup &lookup)
{
    const auto found = ctx.rows.node(id);
    if (!found || !HasTag(*found, "window"))
        return;
    const NodeRow &row = *found;
    const QString type = row.text(nodecol::Type);
    if (type.isEmpty())
        return;
    const QString key = NodeKey(id);
    Database &jobDb = ctx.state.dbLoadData;

    QStringList construction = SplitParts(row.text(nodecol::Construction));
    if (construction.size() == kNumberSelectionParts)
        construction = SplitParts(LookupWindowCatalog(ctx, row.text(nodecol::Construction)));
    const QString shadingText = row.text(nodecol::shadedd);
    const QStringList shading = SplitParts(shadingText);
    const auto screenPart = PartAt(shading, 1);
    const auto surfacePart = PartAt(shading, 2);
    const QString shadePart = PartAt(shading, 3).value_or(QStringLiteral("None"));
    const auto iscPart = PartAt(shading, 4);
    const auto colorPart = PartAt(shading, 5);

    const bool catalogue = !row.isEmpty(nodecol::isNFRC) && !row.value(nodecol::isNFRC).toBool();

    std::optional<Recordset> windowRow;
    Step([&] {
        if (IsNumeric(type))
            windowRow = FirstRow(ctx.mj8, QStringLiteral("SELECT UValue, SHGC FROM windows WHERE ID = ? ORDER BY rowid"),
                                 {Value(ToDouble(type))});
    });
    if (!windowRow) {
        Step([&] { clearMissingConstruction(ctx, row, catalogue, lookup); });
        Step([&] { CalcGlassLoad(ctx, id); });
        return;
    }

    // Working values: each starts at 0 on every call.
    double u = lookup.heatFactor;
    double correction = 0;
    double screen = 0;
    int psf = 0;
    int psfNorth = 0;
    double clf = 0;
    double clfNorth = 0;
    double isc = 0;
    double foreground = 0;
    bool shaded = false;
    std::optional<double> catalogueShgc; // read from the catalogue row

    if (catalogue) {
        Step([&] { u = FactorCell(*windowRow, QStringLiteral("UValue"), QStringLiteral("windows")); });
        Step([&] {
            if (auto r = FirstRowByPart(ctx.mj8, QStringLiteral("SELECT clgcor FROM WindowCorrection WHERE type = ?"),
                                        PartAt(construction, 2)))
                correction = FactorCell(*r, QStringLiteral("clgcor"), QStringLiteral("WindowCorrection"));
        });
    } else {
        u = row.number(nodecol::NFRCuvalue);
        Step([&] {
            if (auto r = FirstRowByPart(ctx.mj8,
                                        QStringLiteral("SELECT clgcor FROM WindowNFRCCorrection WHERE type = ?"),
                                        PartAt(construction, 3)))
                correction = FactorCell(*r, QStringLiteral("clgcor"), QStringLiteral("WindowNFRCCorrection"));
        });
    }
    const double heatingHtm = lookup.htd * u;

    Step([&] {
        if (auto r = FirstRowByPart(ctx.mj8, QStringLiteral("SELECT correction FROM WindowScreens WHERE screen = ?"),
                                    screenPart))
            screen = FactorCell(*r, QStringLiteral("correction"), QStringLiteral("WindowScreens"));
    });

    int loadMonth = 0;
    QString compassPoint;
    QString tableOrientation;
    Step([&] { loadMonth = GetLoadMonth(jobDb, key); });
    Step([&] { compassPoint = GetWallCompassPoint(jobDb, key); });
    Step([&] { tableOrientation = GetWallTableOrientation(jobDb, key); });
    Step([&] { psf = static_cast<int>(RoundHalfEven(LookupPSF(ctx, loadMonth, compassPoint), 0)); });
    Step([&] { psfNorth = static_cast<int>(RoundHalfEven(LookupPSF(ctx, loadMonth, QStringLiteral("n")), 0)); });

    shaded = shadePart != QLatin1String("None");
    Step([&] {
        auto r = FirstRow(ctx.mj8, QStringLiteral("SELECT * FROM ClgCLFavg WHERE shade = ?"),
                          {Value(shaded ? QStringLiteral("Yes") : QStringLiteral("No"))});
        if (!r)
            return;
        Step([&] { clf = FactorCell(*r, tableOrientation, QStringLiteral("ClgCLFavg")); });
        Step([&] { clfNorth = FactorCell(*r, QStringLiteral("N"), QStringLiteral("ClgCLFavg")); });
    });

    // A catalogue window waits for its whole shading selection.
    if (catalogue && !IsPathComplete(shadingText))
        return;

    Step([&] {
        const auto glassPart = PartAt(construction, catalogue ? 3 : 1);
        const auto panesPart = PartAt(construction, catalogue ? 4 : 2);
        if (!glassPart || !panesPart)
            return;
        auto r = FirstRow(ctx.mj8, QStringLiteral("SELECT * FROM WindowsISC WHERE \"glass type\" = ? AND panes = ?"),
                          {Value(*glassPart), Value(panesPart->left(1))});
        if (!r)
            return;
        isc = FactorCell(*r, iscPart.value_or(QString()) + QStringLiteral(" - ") + colorPart.value_or(QString()),
                         QStringLiteral("WindowsISC"));
        if (shadePart == QLatin1String("Blinds at 45 Deg."))
            isc *= kBlinds45Factor;
    });
    Step([&] {
        if (auto r = FirstRowByPart(ctx.mj8, QStringLiteral("SELECT htmcor FROM ForeRefl WHERE Surface = ?"),
                                    surfacePart))
            foreground = FactorCell(*r, QStringLiteral("htmcor"), QStringLiteral("ForeRefl"));
    });

    double shgc = 0;
    if (catalogue)
        Step([&] {
            catalogueShgc = FactorCell(*windowRow, QStringLiteral("SHGC"), QStringLiteral("windows"));
            shgc = *catalogueShgc;
        });
    else
        shgc = row.number(nodecol::SHGC);
    const double shadedPercent = row.number(nodecol::shade);
    const double sunScreen = row.number(nodecol::Angle);

    double htm = 0;
    double htmNorth = 0;
    if (lookup.ctd != 0) {
        htm = coolingHtm(screen, correction, u, lookup.ctd, psf, clf, shgc, shadedPercent, isc);
        htmNorth = coolingHtm(screen, correction, u, lookup.ctd, psfNorth, clfNorth, shgc, shadedPercent, isc);
        // The sun screen blends the sunlit HTM toward the north (shaded) one.
        htm = RoundHalfUp(htmNorth + sunScreen * (htm - htmNorth), 2);
    }

    std::vector<ColumnValue> values = {
        {nodecol::HTGuValue, correction * u}, {nodecol::HTGHTM, heatingHtm},   {nodecol::CLGHTM, htm},
        {nodecol::CLGHTMNorth, htmNorth},     {nodecol::CProjAss, correction}, {nodecol::CScreen, screen},
        {nodecol::CPSF, psf},                 {nodecol::CPSFNorth, psfNorth},  {nodecol::CShaded, shaded},
        {nodecol::CCLF, clf},                 {nodecol::CCLFNorth, clfNorth},  {nodecol::ISC, isc},
        {nodecol::ForeRefl, foreground},      {nodecol::UValue, u},
    };
    if (catalogue && catalogueShgc)
        values.push_back({nodecol::SHGC, *catalogueShgc});
    Step([&] { ctx.rows.write(id, values); });
    lookup.heatFactor = u;
    Step([&] { CalcGlassLoad(ctx, id); });
}

} // namespace corvane::glass
