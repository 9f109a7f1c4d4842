/*
 * Converts between the record the air-load calculation works on and the plain inputs and results
 * kept apart from it. Shared base structs and duct inputs are copied as whole slices, so a field
 * added to one of them travels along; the other figures are copied one by one. Two small helpers
 * total the duct shares and test them against 100.
 */
#include "airloadinputs.h"

#include <numeric>

namespace corvane {

AirLoadInputs AirLoadInputsOf(const AirLoadRecord &r)
{
    AirLoadInputs in;
    static_cast<AirLoadSettings &>(in) = r;
    for (int k = 0; k < kDuctRuns; ++k)
        in.ducts[k] = static_cast<const DuctRunInputs &>(r.ducts[k]);
    // The record repeats the system loads in each run; run 0 stands for them all, as
    // ApplyAirLoadInputs writes the same pair to every run.
    in.systemHeatLoad = r.ducts[0].systemHeatLoad;
    in.systemSensLoad = r.ducts[0].systemSensLoad;
    return in;
}

void ApplyAirLoadInputs(const AirLoadInputs &in, AirLoadRecord &r)
{
    static_cast<AirLoadSettings &>(r) = in;
    for (int k = 0; k < kDuctRuns; ++k) {
        DuctRun &run = r.ducts[k];
        static_cast<DuctRunInputs &>(run) = in.ducts[k];
        run.systemHeatLoad = in.systemHeatLoad;
        run.systemSensLoad = in.systemSensLoad;
    }
}

AirLoadResults AirLoadResultsOf(const AirLoadRecord &r)
{
    AirLoadResults out;
    static_cast<AirLoadFigures &>(out) = r;
    out.elaComputed = r.bdType == 1;
    out.bdELA = r.bdELA;
    for (int k = 0; k < kDuctRuns; ++k) {
        const DuctRun &d = r.ducts[k];
        // Filled by position, so this order must match the fields of DuctRunResults; percentMode
        // lands in areasComputed.
        out.ducts[k] = DuctRunResults{d.systemHeatLoad, d.systemSensLoad, d.heatFactor,  d.sensFactor, d.heatLoss,
                                      d.sensGain,       d.latentGain,     d.percentMode, d.supplyArea, d.returnArea};
    }
    out.infiltration = FaceLoads{r.infHeatLoad(), r.infSensLoad(), r.infLatLoad()};
    out.ventilation = FaceLoads{r.ventHeat, r.ventSens, r.ventLat};
    out.ductLoads = FaceLoads{r.ductHeatLoad(), r.ductSensLoad(), r.ductLatLoad()};
    return out;
}

double OccupantsOfBedrooms(double bedrooms)
{
    return bedrooms + 1;
}

double DuctShareTotal(const std::array<double, kDuctRuns> &shares)
{
    return std::accumulate(shares.begin(), shares.end(), 0.0);
}

bool DuctSharesAboveWhole(const std::array<double, kDuctRuns> &shares)
{
    // Exactly 100 is allowed: 40, 30, 20 and 10 give false, while 40, 30, 20 and 15 total 105 and
    // give true.
    return DuctShareTotal(shares) > 100;
}

} // namespace corvane
