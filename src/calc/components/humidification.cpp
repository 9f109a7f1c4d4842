/*
 * Computes a system's winter humidification load from the airflows of its air-load item and the
 * moisture difference between indoor and outdoor air. RecalcNodeHeatLoad drives it: it cleans and
 * stores the airflows, finds the system, asks FindGrains for both moistures and writes the load to
 * the system's row. FindGrains turns temperature, humidity and elevation into the text keys of the
 * humidity table and keeps what it read in the grains cache shared through the context.
 */
#include "calc/components/humidification.h"

#include "calc/design/designconditions.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"

namespace corvane::components {

namespace {

// Closed temperature ranges of the outdoor steps, tested in order.
struct TemperatureRange {
    double low;
    double high;
    std::int16_t step;
};

// The bounds leave no gap between whole degrees from -100 to 100, so a caller that rounds first
// finds a step for each of them. Each step must match a humtemp text of the table, since it
// becomes the lookup key.
constexpr TemperatureRange kRanges[] = {
    {-100, -10, -10}, {-9, -1, -1}, {0, 3, 0},    {4, 7, 5},    {8, 13, 10},  {14, 18, 15},
    {19, 23, 20},     {24, 27, 25}, {28, 33, 30}, {34, 37, 35}, {38, 42, 40}, {43, 100, 45},
};

constexpr double kHumidificationFactor = 0.68; // Btuh per CFM and grain per lb

} // namespace

std::int16_t RoundHumidityTemp(double temperature)
{
    // Both bounds belong to the range: 7 gives 5 and 8 gives 10, but 7.5 lies in neither and gives
    // 0.
    for (const TemperatureRange &r : kRanges) {
        if (temperature >= r.low && temperature <= r.high)
            return r.step;
    }
    return 0;
}

QString HumidityAltitudeStep(double elevation)
{
    // Each limit belongs to the lower step: 4500 gives "3000" and 4501 gives "6000".
    if (elevation <= 2500)
        return QStringLiteral("0");
    if (elevation <= 4500)
        return QStringLiteral("3000");
    if (elevation <= 7500)
        return QStringLiteral("6000");
    if (elevation <= 10500)
        return QStringLiteral("9000");
    return QStringLiteral("12000");
}

std::optional<double> FindGrains(ComponentContext &ctx, const QString &location, const QString &nodeKey)
{
    OperationScope operation(ctx);
    const QString altitude = HumidityAltitudeStep(Elevation(ctx));
    QString airLocation;
    QString key;
    if (location == QLatin1String("Outdoor")) {
        airLocation = QStringLiteral("outdoor");
        // Rounding to a whole number first keeps a fractional temperature out of the gaps between
        // ranges: 7.6 becomes 8 and so step 10.
        key = QString::number(RoundHumidityTemp(ToInt16(ctx.design.winterOutdoor)));
    } else {
        airLocation = QStringLiteral("indoor");
        const int system = ctx.rows.systemOf(ItemId(nodeKey));
        const std::optional<ItemRow> systemRow = ctx.rows.node(system);
        // Without a system row the key is empty text, and the lookup goes on with it.
        key = systemRow ? systemRow->text(QLatin1String(nodecol::humrh)) : QString();
    }
    // The table is read only: each row is read once per operation.
    const auto [found, added] = ctx.designValues->grains.try_emplace({airLocation, key, altitude});
    // Only a new cache entry runs the query. When no row matches, the entry stays without a value,
    // so the miss is remembered too; among duplicate rows the one with the lowest rowid counts.
    if (added) {
        Recordset rs = ctx.internalLoads.openRecordset(
            QStringLiteral(
                "SELECT Grains FROM humidity WHERE airlocation = ? AND humtemp = ? AND altitude = ? ORDER BY rowid"),
            {airLocation, key, altitude});
        if (!rs.eof())
            found->second = rs.field(0).number();
    }
    return found->second;
}

double LookupGrains(ComponentContext &ctx, const QString &location, const QString &nodeKey)
{
    return FindGrains(ctx, location, nodeKey).value_or(0.0);
}

void RecalcNodeHeatLoad(ComponentContext &ctx, const QString &infKey)
{
    OperationScope operation(ctx);
    const int id = ItemId(infKey);
    double infiltration = 0;
    double ventilation = 0;
    // If the item has no row, both airflows stay 0 and the system is still updated.
    if (const std::optional<ItemRow> inf = ctx.rows.node(id)) {
        const double htgInf = inf->number(QLatin1String(nodecol::htginfcfm));
        const double htgVent = inf->number(QLatin1String(nodecol::htgventcfm));
        infiltration = htgInf > 0 ? htgInf : 0;
        ventilation = htgVent > 0 ? htgVent : 0;
        ctx.rows.write(id, {{nodecol::htginfcfm, infiltration}, {nodecol::htgventcfm, ventilation}});
    }
    const int system = ctx.rows.systemOf(id);
    const std::optional<ItemRow> systemRow = system != 0 ? ctx.rows.node(system) : std::nullopt;
    // The cleaned airflows are already stored by now; only the system's figures are skipped.
    if (!systemRow)
        return;
    std::int32_t load = 0;
    // Any other setting leaves the load at 0, which the write at the end stores over an earlier
    // figure.
    if (systemRow->number(QLatin1String(nodecol::dohum)) == 1) {
        const std::optional<double> outdoor = FindGrains(ctx, QStringLiteral("Outdoor"), QString::number(id));
        const std::optional<double> indoor = FindGrains(ctx, QStringLiteral("Indoor"), QString::number(id));
        if (outdoor && indoor) {
            // With airflows of 30 and 20 CFM, 40 grains indoors, 20 outdoors and an altitude
            // factor of 1, the load is 0.68 x 50 x 20 = 680 Btuh.
            load = ToInt32(kHumidificationFactor * (infiltration + ventilation) * (*indoor - *outdoor)
                           * AltitudeFactor(ctx));
        } else {
            // Without both moistures there is no humidification figure: 0,
            // and a line in the log saying which row is missing.
            LogError(Error(ErrorNumber::NoCurrentRecord,
                           QStringLiteral("Table 'humidity' has no %1 row for system n%2 at the job's altitude; its "
                                          "humidification load is set to 0.")
                               .arg(outdoor ? QStringLiteral("indoor") : QStringLiteral("outdoor"))
                               .arg(system),
                           QStringLiteral("Corvane")),
                     QStringLiteral("modCalc"), QStringLiteral("RecalcNodeHeatLoad"));
        }
    }
    // The pipe loss comes from the row as read above. A load of 680 with a pipe loss of 100 stores
    // a HeatLoad of 780.
    ctx.rows.write(system, {{nodecol::humidloss, double(load)},
                            {nodecol::HeatLoad, load + systemRow->number(QLatin1String(nodecol::pipeloss))}});
}

} // namespace corvane::components
