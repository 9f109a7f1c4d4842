#include "recalc.h"

#include "ducts.h"
#include "infiltration.h"
#include "systemareas.h"
#include "ventilation.h"

#include "data/database.h"
#include "job/jobrows.h"
#include "job/nodekey.h"
#include "job/nodelookups.h"

namespace corvane {

void RecomputeAirLoads(AirLoadRecord &r, Database &jobDb, Database &mj8)
{
    const JobRows rows(jobDb);
    RefreshSystemAreas(rows, r);
    RefreshDuctRunAreas(r, mj8);
    CalcDuct(r, rows, mj8);
    // The ventilation recomputes the infiltration, which ends with the
    // required ventilation; a failed ventilation still gets its infiltration.
    if (!CalcVent(r, jobDb, mj8))
        CalcCurInf(r, mj8);
}

bool RecalcInfVentDuct(Database &jobDb, Database &mj8, int systemId, double systemHeatLoad, double systemSensLoad)
{
    const int infId = GetInfNode(jobDb, NodeKey(systemId));
    if (infId == 0)
        return false;
    AirLoadRecord r = LoadAirLoadRecord(jobDb, mj8, infId);
    for (DuctRun &d : r.ducts) {
        d.systemHeatLoad = systemHeatLoad;
        d.systemSensLoad = systemSensLoad;
    }
    RecomputeAirLoads(r, jobDb, mj8);
    StoreAirLoadRecord(jobDb, r);
    return true;
}

} // namespace corvane
