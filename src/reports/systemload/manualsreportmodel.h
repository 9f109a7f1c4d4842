// What the expanded Manual S report prints for one system: its design
// conditions, the chosen heating and outdoor equipment, the MJ8 design
// loads with the design airflow, the manufacturer's performance at a lower
// and a higher airflow, the capacity at design airflow and return air, the
// capacity as a percentage of the design loads, and the heat-pump and
// furnace data, all as the system editor stored them on the system.
//
// The report computes only the total heat gain and the latent and
// sensible-heat-ratio cells of the performance tables. Each field is filled
// on its own: a field whose value cannot be read or computed keeps its design
// caption and the report goes on; nothing is shown or logged. The report
// writes nothing.
#pragma once

#include <QString>

#include <array>

namespace corvane::reports {

struct SystemReportSources;

struct ManualSPerformanceRow {
    QString returnAir, total, sensible, latent, shr;
};

struct ExpandedManualSModel {
    QString reportTag;   // the report's tag and document title
    bool closed = false; // no item given: the message was shown, nothing prints

    QString title = QStringLiteral("Whole House Heat Loss/Gain System I");

    // Design conditions.
    QString location;
    QString elevation = QStringLiteral("0");
    QString latitude = QStringLiteral("0");
    QString dailyRange = QStringLiteral("0");
    QString designGrains = QStringLiteral("0");
    QString summerOutdoor, summerIndoor, winterOutdoor, winterIndoor;
    QString summerHumidity = QStringLiteral("0");

    // Heating equipment.
    QString heatingMfg, heatingModel, heatingRef, heatingAfue, heatingInput, heatingOutput, heatPumpOutput;
    // Outdoor equipment.
    QString outdoorMfg, outdoorModel, coil, indoorUnit, outdoorRef, ratedTotal, ratedSensible, ratedLatent;

    // MJ8 design calculations.
    QString sensibleGain, latentGain, totalGain, heatLoss, designTd, designCfm, designShr;

    // Manufacturer's performance data (A) at the lower airflow, (B) at the
    // higher: rated return air, design return air, rated return air.
    QString lowerCfm, higherCfm;
    std::array<ManualSPerformanceRow, 3> lower;
    std::array<ManualSPerformanceRow, 3> higher;

    // Capacity at design airflow and return air: interpolated, excess
    // latent, at design (only sensible, latent and shr are per row), and
    // the percentages of the design loads.
    QString designAirflow, designReturnAir, designTotal;
    std::array<ManualSPerformanceRow, 3> design;
    QString totalPercent, sensiblePercent, latentPercent;

    // Heat pump and furnace data.
    QString capacity47, capacity17, balancePoint, supplementalHeat;
    QString furnaceInput, furnaceOutput, furnaceAfue, desiredRise, calculatedAirflow;
};

// Builds the report of rptNode (a bare id or a tree key "n12"); counts the
// report in sources.reportCount. Only jobDb, tree, conditions, reportCount
// and designGrains of the sources are used. Never throws outside debug mode.
ExpandedManualSModel BuildExpandedManualS(const QString &rptNode, const SystemReportSources &sources);

} // namespace corvane::reports
