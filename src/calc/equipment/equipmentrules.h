// The system's own numbers and the equipment selection rules: blower heat,
// hot-water pipe losses, the design values the worksheet starts from, the
// split of a cooling capacity, the excess-latent credit, the heat-pump output
// at the winter design temperature, the capacity check and the search ranges
// proposed from the design loads. Plain values in, plain values out; the
// system editor binds them to its fields.
//
// Units: loads and capacities in Btuh, airflow in CFM, temperatures in F.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {
class JobRows;
}

namespace corvane::equipment {

// Blower heat cases of a system (`blowertype`).
enum class BlowerCase { None = -1, Adjusted = 0, Unknown500W = 1, KnownMotor = 2 };

// Btuh per unit of motor rating for "Watts", "Kilowatts" and "HP" (3600 per
// horsepower of motor input, not 2545 of shaft output); nullopt for any other
// text (letter case counts).
std::optional<double> BlowerFactor(const QString &units);

// The blower heat of one store. `column` is what `blowerheat` receives, nullopt
// when it is left as stored (known motor with an unknown unit); `heat` is the
// heat added to the system's sensible gain (0 in that case).
struct BlowerHeat {
    double heat = 0;
    std::optional<double> column;
};
BlowerHeat ComputeBlowerHeat(BlowerCase blowerCase, double rating, const QString &units);

// Loss of one hot-water pipe line, whole Btuh (halves to even):
// length x 1.1 x factor x (water - room).
double PipeLineLoss(double length, double pipeFactor, double waterTemp, double roomTemp);
// The total of the lines' heat-loss texts as text; "" when there are no lines.
QString PipeLinesTotal(const QStringList &heatLossTexts);

// The system's own loads that a store writes from the pipe total and the
// blower heat: pipeloss, HeatLoad (with the row's humidification load) and
// CoolLoadSens, each rounded half up to a whole number.
struct SystemOwnLoads {
    double pipeLoss = 0;
    double heatLoad = 0;
    double coolSensible = 0;
};
SystemOwnLoads ComputeOwnLoads(double pipeTotal, double humidLoss, double blowerHeat);

// The blower of a system as its editor shows it.
struct SystemBlower {
    BlowerCase blowerCase = BlowerCase::None;
    double rating = 0; // the known motor's rating, in units
    QString units;     // "Watts", "Kilowatts" or "HP"
};

// Stores a system's own loads: the blower (`blowertype`, `blowersize`,
// `blowerunits`, `blowerheat`; nothing of it for BlowerCase::None), the pipe
// loss, HeatLoad (with the row's stored humidification load `humidloss`),
// CoolLoadSens (the blower heat) and CoolLoadLat 0, in one write of the
// system's row. pipeTotal is the sum of its pipe lines' losses. Returns the
// loads stored; Error 3021 when the job has no row with that id.
SystemOwnLoads StoreSystemOwnLoads(JobRows &rows, int systemId, const SystemBlower &blower, double pipeTotal);

// Design values derived from the design loads: SHR to 2 decimals (halves to
// even), the TD for airflow chosen from it (21 up to 0.80, 19 up to 0.85,
// else 17) and the design airflow sensible / (1.1 x TD) to a whole number
// (halves to even). nullopt when the sensible or total load is 0.
struct DesignAirflow {
    double shr = 0;
    double td = 0;
    double cfm = 0;
};
std::optional<DesignAirflow> DeriveDesignAirflow(double sensibleLoad, double totalCoolingLoad);

// Return-air wet bulb at design for the job's indoor humidity: "45%" -> "62",
// "50%" -> "63", "55%" -> "64"; "" for any other text (the field keeps its text).
QString DesignReturnAirWetBulb(const QString &indoorHumidity);

// A total cooling capacity split by the design SHR percentage.
struct CapacitySplit {
    double sensible = 0;
    double latent = 0;
};
// nullopt when the total is not above 0 (the fields keep their texts).
std::optional<CapacitySplit> SplitCapacity(double total, double shrPercent);
// The accepted range of the design SHR percentage, bounds included.
bool ShrPercentAccepted(double shrPercent);

// Half the excess latent capacity (latent capacity - latent load, with its
// sign) moved to the sensible side; both rounded half to even.
CapacitySplit CreditExcessLatent(double sensible, double latent, double latentLoad);

// Heat-pump output at the design temperature from the capacities at 47 F and
// 17 F, on a line whose slope per degree is (high - low) / 30 rounded to a
// whole number (halves to even); never below 0. Throws Error 6 when the slope
// does not fit a 16-bit whole number.
double HeatPumpOutput(double capacity47, double capacity17, double designTemp);

// Electric heating capacity of a kW rating: kW x 3.413 x 1000.
double ElectricHeatingCapacity(double kw);

// A capacity covers its load when it is at least as large.
inline bool CapacityCovers(double capacity, double load)
{
    return capacity >= load;
}

// The ranges a search starts from, as the fields' texts. The lower bound is
// the load's text as it stands; the upper bound is its number times the
// factor (1.15 air conditioner, 1.25 heat pump, 1.4 furnace) as number text.
// A bound reading exactly "0" is written again as its number's text.
struct ProposedRange {
    QString low;
    QString high;
};
enum class RangeKind { AirConditioner, HeatPump, Furnace };
ProposedRange ProposeRange(const QString &loadText, RangeKind kind);

// A capacity bound corrected by an altitude factor (a fraction): bound x (1 + f),
// taken at 15 significant digits so that 18000 x 1.12 compares as 20160.
double CorrectedBound(double bound, double altitudeFactor);
// A rated capacity reduced by an altitude factor: capacity x (1 - f).
double DeratedCapacity(double rated, double altitudeFactor);

} // namespace corvane::equipment
