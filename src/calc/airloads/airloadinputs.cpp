#include "airloadinputs.h"

#include <numeric>

namespace corvane {

AirLoadInputs AirLoadInputsOf(const AirLoadRecord &r)
{
    AirLoadInputs in;
    in.method = r.method;
    in.envTight = r.envTight;
    in.fireTight = r.fireTight;
    in.exposures = r.exposures;
    in.fireplaces = r.fireplaces;
    in.bdType = r.bdType;
    in.bdC = r.bdC;
    in.bdN = r.bdN;
    in.bdELA = r.bdELA;
    in.htgWind = r.htgWind;
    in.clgWind = r.clgWind;
    in.floors = r.floors;
    in.shielding = r.shielding;
    in.compLeak = r.compLeak;
    in.codeUse = r.codeUse;
    in.codeACH = r.codeACH;
    in.codeCFM = r.codeCFM;
    in.bedrooms = r.bedrooms;
    in.occupants = r.occupants;
    in.burnerBTUH = r.burnerBTUH;
    in.specifiedVent = r.specifiedVent;
    in.specifiedExhaust = r.specifiedExhaust;
    in.hrvUse = r.hrvUse;
    in.hrvCFM = r.hrvCFM;
    in.hrvCoolingSER = r.hrvCoolingSER;
    in.hrvHeatingSER = r.hrvHeatingSER;
    in.hrvLatentSER = r.hrvLatentSER;
    in.ventilationOnly = r.ventilationOnly;
    for (int k = 0; k < kDuctRuns; ++k) {
        const DuctRun &d = r.ducts[k];
        in.ducts[k] = DuctRunInputs{d.ductType,   d.ddIndex,  d.insulation,  d.leakage, d.supplyArea,
                                    d.returnArea, d.location, d.percentMode, d.percent};
    }
    in.systemHeatLoad = r.ducts[0].systemHeatLoad;
    in.systemSensLoad = r.ducts[0].systemSensLoad;
    return in;
}

void ApplyAirLoadInputs(const AirLoadInputs &in, AirLoadRecord &r)
{
    r.method = in.method;
    r.envTight = in.envTight;
    r.fireTight = in.fireTight;
    r.exposures = in.exposures;
    r.fireplaces = in.fireplaces;
    r.bdType = in.bdType;
    r.bdC = in.bdC;
    r.bdN = in.bdN;
    r.bdELA = in.bdELA;
    r.htgWind = in.htgWind;
    r.clgWind = in.clgWind;
    r.floors = in.floors;
    r.shielding = in.shielding;
    r.compLeak = in.compLeak;
    r.codeUse = in.codeUse;
    r.codeACH = in.codeACH;
    r.codeCFM = in.codeCFM;
    r.bedrooms = in.bedrooms;
    r.occupants = in.occupants;
    r.burnerBTUH = in.burnerBTUH;
    r.specifiedVent = in.specifiedVent;
    r.specifiedExhaust = in.specifiedExhaust;
    r.hrvUse = in.hrvUse;
    r.hrvCFM = in.hrvCFM;
    r.hrvCoolingSER = in.hrvCoolingSER;
    r.hrvHeatingSER = in.hrvHeatingSER;
    r.hrvLatentSER = in.hrvLatentSER;
    r.ventilationOnly = in.ventilationOnly;
    for (int k = 0; k < kDuctRuns; ++k) {
        const DuctRunInputs &d = in.ducts[k];
        DuctRun &run = r.ducts[k];
        run.ductType = d.ductType;
        run.ddIndex = d.ddIndex;
        run.insulation = d.insulation;
        run.leakage = d.leakage;
        run.supplyArea = d.supplyArea;
        run.returnArea = d.returnArea;
        run.location = d.location;
        run.percentMode = d.percentMode;
        run.percent = d.percent;
        run.systemHeatLoad = in.systemHeatLoad;
        run.systemSensLoad = in.systemSensLoad;
    }
}

AirLoadResults AirLoadResultsOf(const AirLoadRecord &r)
{
    AirLoadResults out;
    out.areas = r.areas;
    out.heatedArea = r.heatedArea;
    out.heatedVolume = r.heatedVolume;
    out.cooledArea = r.cooledArea;
    out.cooledVolume = r.cooledVolume;
    out.totalHeatingCFM = r.totalHeatingCFM;
    out.totalCoolingCFM = r.totalCoolingCFM;
    out.sqftHeatLoad = r.sqftHeatLoad;
    out.sqftSensLoad = r.sqftSensLoad;
    out.sqftLatLoad = r.sqftLatLoad;
    out.componentELA = r.componentELA;
    out.heatingICFM = r.heatingICFM;
    out.coolingICFM = r.coolingICFM;
    out.leakHeatLoad = r.leakHeatLoad;
    out.leakSensLoad = r.leakSensLoad;
    out.leakLatLoad = r.leakLatLoad;
    out.elaComputed = r.bdType == 1;
    out.bdELA = r.bdELA;
    out.ventHeat = r.ventHeat;
    out.ventSens = r.ventSens;
    out.ventLat = r.ventLat;
    out.minInfiltration = r.minInfiltration;
    out.codeFreshAirCFM = r.codeFreshAirCFM;
    out.codeRequiredVent = r.codeRequiredVent;
    out.ventilationShort = r.ventilationShort;
    out.suggestedFreshAirCFM = r.suggestedFreshAirCFM;
    out.suggestedVent = r.suggestedVent;
    for (int k = 0; k < kDuctRuns; ++k) {
        const DuctRun &d = r.ducts[k];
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
    return DuctShareTotal(shares) > 100;
}

} // namespace corvane
