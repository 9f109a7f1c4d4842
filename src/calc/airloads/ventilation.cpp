/*
 * Works out the ventilation loads of an air-load record and compares its airflow with what a code
 * or the rules of thumb ask for. The order inside calcVent matters: the total airflow is stored in
 * the job before the humidification load is recalculated, since that step reads it from there and
 * not from the record. CodeCFM and FreshAirCFM use the volumes and infiltration airflows already
 * in the record, so they belong after the areas and the infiltration are up to date.
 */
#include "ventilation.h"

#include "airdesign.h"
#include "infiltration.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "job/jobservices.h"
#include "job/nodekey.h"

#include <algorithm>

namespace corvane {

namespace {

// The system volume and the smaller of the method's heating and cooling
// infiltration airflows.
void volumeAndInfiltration(const AirLoadRecord &r, double &volume, double &infiltration)
{
    // With 9000 cu ft cooled and 12000 heated the volume is 12000; with infiltration of 120 CFM
    // heating and 70 cooling the airflow is 70.
    volume = std::max(r.cooledVolume, r.heatedVolume);
    infiltration = r.methodTab() == 1 ? std::min(r.totalHeatingCFM, r.totalCoolingCFM)
                                      : std::min(r.heatingICFM, r.coolingICFM);
}

void calcVent(AirLoadRecord &r, Database &jobDb, Database &mj8, const AirDesign &d, ComponentLoads *components)
{
    // For 100 CFM, an altitude factor of 1 and a heating difference of 70 degrees, the heating
    // load is 100 x 1.1 x 70 = 7700 Btuh.
    const double v = r.specifiedVent;
    r.ventHeat = RoundHalfUp(v * (1.1 * d.acf) * d.htd, 0);
    r.ventSens = RoundHalfUp(v * (1.1 * d.acf) * d.ctd, 0);
    r.ventLat = RoundHalfUp(v * (0.68 * d.acf) * d.grains, 0);
    if (r.hrvUse) {
        const double h = r.hrvCFM;
        // Recovery brings the supply air part of the way to the indoor temperature. With 0
        // outdoors, 70 indoors and an effectiveness of 0.7 it arrives at 49, which leaves 21
        // degrees to heat. This part is rounded by itself before it is added.
        const double heatingSupply = d.winterOutdoor + r.hrvHeatingSER * d.htd;
        const double coolingSupply = d.summerOutdoor - r.hrvCoolingSER * d.ctd;
        r.ventHeat += RoundHalfUp(h * (1.1 * d.acf) * (d.winterIndoor - heatingSupply), 0);
        r.ventSens += RoundHalfUp(h * (1.1 * d.acf) * (coolingSupply - d.summerIndoor), 0);
        r.ventLat += RoundHalfUp(h * ((1 - r.hrvLatentSER) * 0.68 * d.acf) * d.grains, 0);
    }
    // The humidification load reads the system's total ventilation airflow
    // from its air-load row at once.
    r.htgVentCFM = r.hrvCFM + r.specifiedVent;
    JobRows rows(jobDb);
    // The first child with the air-load name is taken; 0 means the system has none, and then the
    // airflow stays in the record only.
    int target = 0;
    for (const NodeRow &child : rows.children(r.systemId, {})) {
        if (child.name() == kAirLoadItemName) {
            target = child.id();
            break;
        }
    }
    if (target != 0)
        rows.write(target, {{QString::fromLatin1(nodecol::htgventcfm), Value(r.htgVentCFM)}});
    CalcCurInf(r, mj8, d);
    if (components)
        components->RecalcNodeHeatLoad(NodeKey(r.infId));
}

} // namespace

bool CalcVent(AirLoadRecord &r, const AirDesignSources &sources, ComponentLoads *components)
{
    return TrapVoid(QStringLiteral("frmInfVentDuct"), QStringLiteral("CalcVent"), [&] {
        calcVent(r, sources.jobDb, sources.mj8, ReadAirDesign(JobRows(sources.jobDb), r.infId, r.systemId, sources),
                 components);
    });
}

bool CalcVent(AirLoadRecord &r, Database &jobDb, Database &mj8, const AirDesign &d, ComponentLoads *components)
{
    return TrapVoid(QStringLiteral("frmInfVentDuct"), QStringLiteral("CalcVent"),
                    [&] { calcVent(r, jobDb, mj8, d, components); });
}

void CodeCFM(AirLoadRecord &r)
{
    double volume = 0;
    double infiltration = 0;
    volumeAndInfiltration(r, volume, infiltration);
    const std::int16_t minimum = ToInt16(infiltration);
    // An airflow of 50 CFM against 0.35 air changes of 12000 cu ft, which is 70 CFM, gives a code
    // airflow of 70.
    const double byACH = r.codeACH * volume / 60;
    const std::int16_t code = ToInt16(r.codeCFM >= byACH ? r.codeCFM : byACH);
    r.minInfiltration = minimum;
    r.codeFreshAirCFM = code;
    // Infiltration counts towards the code airflow unless ventilation alone must meet it: 70 less
    // 40 leaves 30 required, and infiltration above the code airflow leaves 0.
    r.codeRequiredVent = r.ventilationOnly ? code : std::max<int>(0, ToInt16(static_cast<double>(code - minimum)));
    const double provided = r.hrvCFM * (r.hrvUse ? 1 : 0) + r.specifiedVent;
    const double demanded = (r.codeUse ? 1 : 0) * r.codeRequiredVent;
    r.ventilationShort = provided < demanded;
}

void FreshAirCFM(AirLoadRecord &r)
{
    double volume = 0;
    double infiltration = 0;
    volumeAndInfiltration(r, volume, infiltration);
    const double fresh = std::max({RoundHalfEven(volume * 0.35 / 60, 2), RoundHalfEven(r.occupants * 20, 2),
                                   RoundHalfEven(r.burnerBTUH * 0.5 / 1000, 2)});
    // With 93.33 CFM by volume, 80 by occupants and 50 by burner, fresh is 93.33. Infiltration of
    // 60 then leaves 33 to suggest; it is taken from the unrounded 93.33, not from the 93 stored
    // here.
    r.suggestedFreshAirCFM = RoundHalfEven(fresh, 0);
    r.suggestedVent = fresh - infiltration > 0 ? RoundHalfEven(fresh - infiltration, 0) : 0;
}

} // namespace corvane
