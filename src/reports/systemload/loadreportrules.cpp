#include "reports/systemload/loadreportrules.h"

#include "data/errors.h"
#include "data/numbers.h"

#include <cmath>

namespace corvane::reports {

std::int32_t AddRoomArea(std::int32_t sum, double area)
{
    return ToInt32(double(sum) + area);
}

QString AreaText(std::int32_t squareFeet)
{
    return QString::number(squareFeet) + QStringLiteral(" Sq.Ft.");
}

double ElectricKw(double heatBtuh)
{
    return RoundUp(heatBtuh / 3413, 0);
}

std::optional<double> BaseboardFeet(double heatBtuh, int btuPerFoot)
{
    if (btuPerFoot <= 100)
        return std::nullopt;
    return RoundUp(heatBtuh / btuPerFoot, 0);
}

std::optional<double> NominalTons(double btuh, double btuhPerTon)
{
    if (btuhPerTon <= 0)
        return std::nullopt;
    return RoundHalfEven(btuh / btuhPerTon, 2);
}

bool InternalGainBelowMinimum(double internalSensible, double minimumBtuh)
{
    return internalSensible < minimumBtuh;
}

QString InternalGainAlertText(double minimumBtuh, const QString &systemText)
{
    return QStringLiteral("Your Internal Sensible Cooling Gain is below ") + NumberText(RoundHalfEven(minimumBtuh, 0))
           + QStringLiteral(" BTUH for ") + systemText;
}

double AddZoneLoad(double sum, double value)
{
    const double next = RoundHalfEven(sum + value, 0);
    if (!std::isfinite(next))
        throw makeError(ErrorNumber::Overflow);
    return next;
}

QString PieLabel(double value, double total)
{
    if (total == 0 || !std::isfinite(value / total))
        return QStringLiteral("0%");
    return NumberText(RoundHalfUp(value / total * 100, 0)) + QLatin1Char('%');
}

QString VerdictText(Verdict verdict)
{
    return verdict == Verdict::Sufficient ? QStringLiteral("Sufficient") : QStringLiteral("Not Sufficient");
}

quint32 VerdictColor(Verdict verdict)
{
    return verdict == Verdict::Sufficient ? kSufficientColor : kNotSufficientColor;
}

Verdict CoolingVerdict(double capacity, double load)
{
    return capacity < load ? Verdict::NotSufficient : Verdict::Sufficient;
}

bool HeatPumpCarriesHeating(double furnaceOutput, double heatPumpOutput)
{
    return furnaceOutput < heatPumpOutput;
}

Verdict HeatingVerdict(double loss, double capacity, double heatPumpOutput)
{
    return loss > capacity && loss > heatPumpOutput ? Verdict::NotSufficient : Verdict::Sufficient;
}

QString SeerLine(const QString &seer, const QString &eer)
{
    return seer + QStringLiteral("  -  ") + eer;
}

double LatentRoundedUp(double total, double sensible)
{
    return RoundUp(total - sensible, 0);
}

double LatentToNearest(double total, double sensible)
{
    return RoundHalfEven(total - sensible, 0);
}

std::optional<double> SensibleHeatRatio(double sensible, double total)
{
    if (total == 0)
        return std::nullopt;
    return RoundUp(sensible / total, 2);
}

} // namespace corvane::reports
