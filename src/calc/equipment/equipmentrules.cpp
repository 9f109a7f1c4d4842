/*
 * Turns blower, pipe and design-load figures into the numbers a system stores and the limits used
 * to choose equipment. ComputeBlowerHeat and the pipe total feed ComputeOwnLoads;
 * StoreSystemOwnLoads joins them with the row's humidification loss and writes the result through
 * JobRows. The remaining functions are separate formulas on their arguments. Rounding differs from
 * one formula to the next and is part of each result.
 */
#include "calc/equipment/equipmentrules.h"

#include "data/errors.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "job/nodekey.h"

namespace corvane::equipment {

std::optional<double> BlowerFactor(const QString &units)
{
    if (units == QLatin1String("Watts"))
        return 3.413;
    if (units == QLatin1String("Kilowatts"))
        return 3413.0;
    if (units == QLatin1String("HP"))
        return 3600.0;
    return std::nullopt;
}

BlowerHeat ComputeBlowerHeat(BlowerCase blowerCase, double rating, const QString &units)
{
    BlowerHeat result;
    switch (blowerCase) {
    case BlowerCase::Adjusted: result.column = 0.0; break;
    case BlowerCase::Unknown500W:
        result.heat = 1707;
        result.column = 1707.0;
        break;
    case BlowerCase::KnownMotor:
        // A recognised unit scales the rating, so 0.5 HP gives 0.5 x 3600 = 1800 for both members;
        // otherwise both keep their defaults.
        if (const auto factor = BlowerFactor(units)) {
            result.heat = rating * *factor;
            result.column = result.heat;
        }
        break;
    case BlowerCase::None: break;
    }
    return result;
}

double PipeLineLoss(double length, double pipeFactor, double waterTemp, double roomTemp)
{
    return RoundHalfEven(length * 1.1 * pipeFactor * (waterTemp - roomTemp), 0);
}

QString PipeLinesTotal(const QStringList &heatLossTexts)
{
    if (heatLossTexts.isEmpty())
        return QString();
    double total = 0;
    for (const QString &text : heatLossTexts)
        total += Val(text);
    return NumberText(total);
}

SystemOwnLoads ComputeOwnLoads(double pipeTotal, double humidLoss, double blowerHeat)
{
    SystemOwnLoads loads;
    loads.pipeLoss = RoundHalfUp(pipeTotal, 0);
    // The heat load builds on the rounded pipe loss while humidLoss joins as it stands: 1200.5 and
    // 300.25 give 1201 + 300.25 = 1501.25.
    loads.heatLoad = loads.pipeLoss + humidLoss;
    loads.coolSensible = RoundHalfUp(blowerHeat, 0);
    return loads;
}

SystemOwnLoads StoreSystemOwnLoads(JobRows &rows, int systemId, const SystemBlower &blower, double pipeTotal)
{
    // The row is read first because its humidloss enters the heat load, and a missing row throws
    // before anything is written.
    const std::optional<NodeRow> system = rows.node(systemId);
    if (!system)
        throw Error(ErrorNumber::NoCurrentRecord,
                    QStringLiteral("The job has no system %1 to store its loads on.").arg(NodeKey(systemId)));
    std::vector<ColumnValue> values;
    double blowerHeat = 0;
    if (blower.blowerCase != BlowerCase::None) {
        const BlowerHeat heat = ComputeBlowerHeat(blower.blowerCase, blower.rating, blower.units);
        values.emplace_back(nodecol::blowertype, static_cast<int>(blower.blowerCase));
        values.emplace_back(nodecol::blowersize, blower.rating);
        values.emplace_back(nodecol::blowerunits, blower.units);
        // An unset column keeps the stored blowerheat, though the type, size and units are still
        // replaced.
        if (heat.column)
            values.emplace_back(nodecol::blowerheat, *heat.column);
        blowerHeat = heat.heat;
    }
    const SystemOwnLoads own = ComputeOwnLoads(pipeTotal, system->number(QLatin1String(nodecol::humidloss)),
                                               blowerHeat);
    values.emplace_back(nodecol::pipeloss, own.pipeLoss);
    values.emplace_back(nodecol::HeatLoad, own.heatLoad);
    values.emplace_back(nodecol::CoolLoadSens, own.coolSensible);
    values.emplace_back(nodecol::CoolLoadLat, 0.0);
    rows.write(systemId, values);
    return own;
}

std::optional<DesignAirflow> DeriveDesignAirflow(double sensibleLoad, double totalCoolingLoad)
{
    if (sensibleLoad == 0 || totalCoolingLoad == 0)
        return std::nullopt;
    DesignAirflow d;
    // The bands test the rounded ratio: 0.804 becomes 0.80 and takes 21, while exactly 0.85 takes
    // 17. Loads of 24000 and 30000 give 0.80, then 24000 / 23.1 = 1039 CFM.
    d.shr = RoundHalfEven(sensibleLoad / totalCoolingLoad, 2);
    if (d.shr <= 0.8)
        d.td = 21;
    else if (d.shr < 0.85)
        d.td = 19;
    else
        d.td = 17;
    d.cfm = RoundHalfEven(sensibleLoad / (1.1 * d.td), 0);
    return d;
}

QString DesignReturnAirWetBulb(const QString &indoorHumidity)
{
    if (indoorHumidity == QLatin1String("45%"))
        return QStringLiteral("62");
    if (indoorHumidity == QLatin1String("50%"))
        return QStringLiteral("63");
    if (indoorHumidity == QLatin1String("55%"))
        return QStringLiteral("64");
    return QString();
}

std::optional<CapacitySplit> SplitCapacity(double total, double shrPercent)
{
    if (!(total > 0))
        return std::nullopt;
    CapacitySplit split;
    split.sensible = shrPercent * total / 100;
    // The latent part is what remains of the total as the sensible text reads.
    split.latent = total - Val(NumberText(split.sensible));
    return split;
}

bool ShrPercentAccepted(double shrPercent)
{
    return shrPercent >= 40 && shrPercent <= 90;
}

CapacitySplit CreditExcessLatent(double sensible, double latent, double latentLoad)
{
    // With 27000 sensible, 9000 latent and a latent load of 7000, the excess of 2000 gives 28000
    // and 8000. A shortfall makes the excess negative and moves capacity the other way.
    const double excess = latent - latentLoad;
    return {RoundHalfEven(sensible + excess * 0.5, 0), RoundHalfEven(latent - excess * 0.5, 0)};
}

double HeatPumpOutput(double capacity47, double capacity17, double designTemp)
{
    // The slope is a whole number: (36000 - 22000) / 30 becomes 467, so a line from one rated
    // point misses the other slightly. The rated temperatures therefore return their own
    // capacities; others are measured from 47 when above it and from 17 otherwise.
    const double slope = ToInt16((capacity47 - capacity17) / 30);
    double output;
    if (designTemp == 47)
        output = capacity47;
    else if (designTemp == 17)
        output = capacity17;
    else if (designTemp > 47)
        output = slope * (designTemp - 47) + capacity47;
    else if (designTemp > 17)
        output = slope * (designTemp - 17) + capacity17;
    else
        output = capacity17 - slope * (17 - designTemp);
    return output < 0 ? 0 : output;
}

double ElectricHeatingCapacity(double kw)
{
    return kw * 3.413 * 1000;
}

ProposedRange ProposeRange(const QString &loadText, RangeKind kind)
{
    const double factor = kind == RangeKind::AirConditioner ? 1.15 : kind == RangeKind::HeatPump ? 1.25 : 1.4;
    ProposedRange range{loadText, NumberText(Val(loadText) * factor)};
    // A bound that reads "0" (a system without loads) is written again from its number.
    for (QString *bound : {&range.low, &range.high})
        if (*bound == QLatin1String("0"))
            *bound = NumberText(Val(*bound));
    return range;
}

double CorrectedBound(double bound, double altitudeFactor)
{
    return Val(NumberText(bound * (1 + altitudeFactor)));
}

double DeratedCapacity(double rated, double altitudeFactor)
{
    // This does not undo CorrectedBound: with a factor of 0.12, 18000 becomes 20160 there, but
    // 20160 derated here is 17740.8.
    return rated * (1 - altitudeFactor);
}

} // namespace corvane::equipment
