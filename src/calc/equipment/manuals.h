// The Manual S worksheet: the manufacturer's expanded cooling data at two
// airflows and two entering wet bulbs interpolated to the design wet bulb and
// airflow, half the excess latent capacity credited to sensible, each capacity
// as a percentage of its load, the heat pump's thermal balance point and
// supplemental heat, and the furnace airflow for a desired temperature rise.
//
// The worksheet is the editor's numbered field array held as texts: a number
// is read as the leading number of its text and written as number text (15
// significant digits). Field numbers are the editor's (18..72 the worksheet,
// 73..75 the last pick's hidden values, 12 the altitude-corrected heating
// capacity, 16 the design airflow).
#pragma once

#include <QString>

#include <array>
#include <vector>

namespace corvane {
class Prompt;
}

namespace corvane::equipment {

inline constexpr int kWorksheetFields = 76;

// The worksheet's quantities by the editor's field numbers. Rows 1 and 3 of
// each manufacturer table are the rated entering wet bulbs, row 2 the design
// wet bulb; table A is at the lower airflow, table B at the higher.
namespace msfield {
// The picked indoor unit and outdoor unit
inline constexpr int IndoorMaker = 0, IndoorModel = 1, IndoorAhri = 2;
inline constexpr int OutdoorMaker = 4, OutdoorModel = 5, OutdoorCoil = 6, OutdoorFurnace = 7, OutdoorAhri = 8;
// The equipment's capacities as picked: the heat pump's output at the winter
// design temperature, total, sensible and latent cooling, and the sensible
// and latent cooling before the excess-latent credit
inline constexpr int HeatPumpDesignOutput = 3;
inline constexpr int EquipmentTotal = 9, EquipmentSensible = 10, EquipmentLatent = 11;
inline constexpr int SensibleBeforeCredit = 13, LatentBeforeCredit = 14;
// The design values derived from the design loads
inline constexpr int DesignTd = 15, DesignShr = 17;
inline constexpr int AltitudeHeatingCapacity = 12; // the last furnace pick's output, corrected for altitude
inline constexpr int DesignAirflow = 16;
// Table A
inline constexpr int LowerAirflow = 18;
inline constexpr int WetBulbA1 = 19, DesignWetBulb = 20, WetBulbA3 = 21;
inline constexpr int TotalA1 = 22, TotalA2 = 23, TotalA3 = 24;
inline constexpr int SensibleA1 = 25, SensibleA2 = 26, SensibleA3 = 27;
inline constexpr int LatentA1 = 28, LatentA2 = 29, LatentA3 = 30;
inline constexpr int ShrA1 = 31, ShrA2 = 32, ShrA3 = 33;
// Table B
inline constexpr int HigherAirflow = 34;
inline constexpr int WetBulbB1 = 35, WetBulbB2 = 36, WetBulbB3 = 37;
inline constexpr int TotalB1 = 38, TotalB2 = 39, TotalB3 = 40;
inline constexpr int SensibleB1 = 41, SensibleB2 = 42, SensibleB3 = 43;
inline constexpr int LatentB1 = 44, LatentB2 = 45, LatentB3 = 46;
inline constexpr int ShrB1 = 47, ShrB2 = 48, ShrB3 = 49;
// Capacity at the design airflow and wet bulb
inline constexpr int DesignAirflowCopy = 50, DesignWetBulbCopy = 51;
inline constexpr int TotalCapacity = 53, SensibleCapacity = 57, LatentCapacity = 60, CapacityShr = 63;
inline constexpr int ExcessLatentToSensible = 58, ExcessLatentFromLatent = 61;
inline constexpr int CreditedSensible = 59, CreditedLatent = 62, CreditedShr = 65;
inline constexpr int TotalPercent = 52, SensiblePercent = 54, LatentPercent = 55;
// Heat pump
inline constexpr int HeatPumpCapacity47 = 56, HeatPumpCapacity17 = 64;
inline constexpr int BalancePoint = 66, SupplementalHeatKw = 67;
// Furnace
inline constexpr int FurnaceInput = 68, FurnaceOutput = 69, FurnaceAfue = 70, DesiredRise = 71, FurnaceAirflow = 72;
// The last pick's hidden values
inline constexpr int PickedCapacity47 = 73, PickedCapacity17 = 74, PickedFurnaceInput = 75;
} // namespace msfield

// The design loads the worksheet compares with (ManualSWorksheet::load).
enum DesignLoad { DesignSensible = 0, DesignLatent = 1, DesignTotalCooling = 2, DesignHeating = 3 };

// What a capacity percentage shows when its design load is 0.
inline const QString kPercentNotApplicable = QStringLiteral("n/a");

inline const QString kFillShadedMessage =
    QStringLiteral("Please fill in all shaded fields with data from the equipment manufacturer.");
inline const QString kHeatPumpMissingMessage = QStringLiteral(
    "Please select Heat Pump model from Equipment Selection or input manually from Manufacturers Perf. Data.");
inline const QString kFurnaceMissingMessage = QStringLiteral(
    "Please select Furnace model from Equipment Selection or input manually from Manufacturers Perf. Data.");
inline const QString kNotApplicable = QStringLiteral("N/A");

struct ManualSWorksheet {
    std::array<QString, kWorksheetFields> field; // fptmans(0..75)
    // Design loads: sensible, latent, total cooling, heating (fpdmans(0..3)).
    std::array<double, 4> load{};
    QString winterDesignTemp; // the job's winter outdoor design temperature, as text
    bool includeHeatPump = false;
    bool includeFurnace = false;
    // A refresh of the stored worksheet with new loads: the run shows no
    // message and writes no line to error.log; it stops where it would.
    bool quiet = false;
};

// The fields the "Include Heat Pump Data" and "Include Furnace" boxes reset:
// emptied when ticked, "N/A" when cleared.
void SetHeatPumpIncluded(ManualSWorksheet &ws, bool included);
void SetFurnaceIncluded(ManualSWorksheet &ws, bool included);

// Runs the worksheet. Missing inputs are answered through prompt with the
// three messages above (the cooling and furnace ones end the run, the
// heat-pump one skips to the furnace block). A step that works out 0 / 0 is
// skipped; any other arithmetic fault (a non-zero number divided by zero) is
// shown as a warning and ends the run. A capacity percentage whose design
// load is 0 (a dry climate's latent load) cannot be stated: it shows "n/a",
// a line in error.log says why, and the rest of the worksheet is computed.
// Fields computed before a stop keep their new texts. Stores nothing.
void CalcManualS(ManualSWorksheet &ws, Prompt &prompt);

// The fields the worksheet computes from the manufacturer's data, the
// design loads and the design airflow; every other field is typed or picked.
const std::vector<int> &ManualSComputedFields();

} // namespace corvane::equipment
