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

namespace corvane {
class Prompt;
}

namespace corvane::equipment {

inline constexpr int kWorksheetFields = 76;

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
};

// The fields the "Include Heat Pump Data" and "Include Furnace" boxes reset:
// emptied when ticked, "N/A" when cleared.
void SetHeatPumpIncluded(ManualSWorksheet &ws, bool included);
void SetFurnaceIncluded(ManualSWorksheet &ws, bool included);

// Runs the worksheet. Missing inputs are answered through prompt with the
// three messages above (the cooling and furnace ones end the run, the
// heat-pump one skips to the furnace block). A step that works out 0 / 0 is
// skipped; any other arithmetic fault (a non-zero number divided by zero) is
// shown as a warning and ends the run. Fields computed before a stop keep
// their new texts. Stores nothing.
void CalcManualS(ManualSWorksheet &ws, Prompt &prompt);

} // namespace corvane::equipment
