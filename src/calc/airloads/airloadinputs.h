// The air-load item's inputs and results as plain values, apart from the
// record the calculation works on (they share its AirLoadSettings and
// AirLoadFigures): what the air-load editor's faces show and what a user's
// edit gives back. The inputs are what the user enters (stored in the item's
// settings row); the results are every figure the faces show that the
// calculation computes, including the loads of each face and the percentage
// total.
#pragma once

#include "airloadrecord.h"

#include <QString>

#include <array>
#include <vector>

namespace corvane {

// The settings of the record (AirLoadSettings) and the duct runs' inputs.
struct AirLoadInputs : AirLoadSettings {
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

// The figures of the record (AirLoadFigures) and what the faces show besides.
struct AirLoadResults : AirLoadFigures {
    bool elaComputed = false; // a multipoint test's ELA comes from C and N
    double bdELA = 0;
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
