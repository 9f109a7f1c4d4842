// The air-load item's inputs and results as plain values, apart from the
// record the calculation works on: what the air-load editor's faces show
// and what a user's edit gives back. The inputs are what the user enters
// (stored in the item's settings row); the results are every figure the
// faces show that the calculation computes, including the loads of each
// face and the percentage total.
#pragma once

#include "airloadrecord.h"

#include <QString>

#include <array>
#include <vector>

namespace corvane {

// One duct run's inputs.
struct DuctRunInputs {
    Value ductType; // the drill-down's path (Null: never chosen)
    Value ddIndex;  // its drill order
    QString insulation;
    QString leakage;
    QString supplyArea; // measured, as typed
    QString returnArea;
    QString location;
    bool percentMode = false;
    double percent = 0;

    bool operator==(const DuctRunInputs &) const = default;
};

struct AirLoadInputs {
    // Infiltration.
    QString method;
    QString envTight;
    QString fireTight;
    QString exposures;
    double fireplaces = 0;
    int bdType = 1; // 0 single-point, 1 multipoint
    double bdC = 0;
    double bdN = 0;
    double bdELA = 0; // typed for a single-point test only
    double htgWind = 15;
    double clgWind = 7.5;
    QString floors;
    QString shielding;
    QString compLeak;
    // Ventilation.
    bool codeUse = false;
    double codeACH = 0;
    double codeCFM = 0;
    double bedrooms = 0;
    double occupants = 1;
    double burnerBTUH = 0;
    double specifiedVent = 0;
    double specifiedExhaust = 0;
    bool hrvUse = false;
    double hrvCFM = 0;
    double hrvCoolingSER = 0;
    double hrvHeatingSER = 0;
    double hrvLatentSER = 0;
    bool ventilationOnly = false; // the editor's choice, not stored
    // Ducts.
    std::array<DuctRunInputs, kDuctRuns> ducts;
    // The system loads of the last preview (heating less the radiant-floor
    // load, sensible) that the duct loads are taken against; not stored.
    double systemHeatLoad = 0;
    double systemSensLoad = 0;

    bool operator==(const AirLoadInputs &) const = default;
};

// One duct run's results.
struct DuctRunResults {
    double systemHeatLoad = 0;
    double systemSensLoad = 0;
    double heatFactor = 0;
    double sensFactor = 0;
    double heatLoss = 0;
    double sensGain = 0;
    double latentGain = 0;
    // In percentage mode the surface areas are the run's share of the
    // system's ducts: computed, shown in the area fields.
    bool areasComputed = false;
    QString supplyArea;
    QString returnArea;
};

// The three loads of one face.
struct FaceLoads {
    double heating = 0;
    double sensible = 0;
    double latent = 0;
};

struct AirLoadResults {
    std::vector<AreaRow> areas;
    double heatedArea = 0;
    double heatedVolume = 0;
    double cooledArea = 0;
    double cooledVolume = 0;
    // Square-foot method.
    double totalHeatingCFM = 0;
    double totalCoolingCFM = 0;
    double sqftHeatLoad = 0;
    double sqftSensLoad = 0;
    double sqftLatLoad = 0;
    // Blower door and component leakage.
    double componentELA = 0;
    double heatingICFM = 0;
    double coolingICFM = 0;
    double leakHeatLoad = 0;
    double leakSensLoad = 0;
    double leakLatLoad = 0;
    bool elaComputed = false; // a multipoint test's ELA comes from C and N
    double bdELA = 0;
    // Ventilation and the required ventilation.
    double ventHeat = 0;
    double ventSens = 0;
    double ventLat = 0;
    int minInfiltration = 0;
    int codeFreshAirCFM = 0;
    int codeRequiredVent = 0;
    bool ventilationShort = false;
    double suggestedFreshAirCFM = 0;
    double suggestedVent = 0;
    // Ducts.
    std::array<DuctRunResults, kDuctRuns> ducts;
    // The loads each face's item shows.
    FaceLoads infiltration;
    FaceLoads ventilation;
    FaceLoads ductLoads;
};

AirLoadInputs AirLoadInputsOf(const AirLoadRecord &record);
// The record with the inputs in place of its own (its results unchanged).
void ApplyAirLoadInputs(const AirLoadInputs &inputs, AirLoadRecord &record);
AirLoadResults AirLoadResultsOf(const AirLoadRecord &record);

// The occupants the suggested ventilation assumes for a number of
// bedrooms: one more than the bedrooms.
double OccupantsOfBedrooms(double bedrooms);

// The supply shares of the four runs (as typed): their total, and whether
// it is above the whole system's ducts (100 %).
double DuctShareTotal(const std::array<double, kDuctRuns> &shares);
bool DuctSharesAboveWhole(const std::array<double, kDuctRuns> &shares);

} // namespace corvane
