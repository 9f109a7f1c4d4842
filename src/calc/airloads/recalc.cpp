#include "recalc.h"

#include "airdesign.h"
#include "ducts.h"
#include "infiltration.h"
#include "systemareas.h"
#include "ventilation.h"

#include "data/database.h"
#include "job/jobrows.h"
#include "job/nodekey.h"
#include "job/nodelookups.h"

namespace corvane {

void RecomputeAirLoads(AirLoadRecord &r, Database &jobDb, Database &mj8,
                       const VentilationAirflowChanged &airflowChanged)
{
    const JobRows rows(jobDb);
    // The design quantities are read once for the whole pass.
    const AirDesign design = ReadAirDesign(r.infId);
    RefreshSystemAreas(rows, r);
    RefreshDuctRunAreas(r, mj8);
    CalcDuct(r, rows, mj8, design);
    // The ventilation recomputes the infiltration, which ends with the
    // required ventilation; a failed ventilation still gets its infiltration.
    if (!CalcVent(r, jobDb, mj8, design, airflowChanged))
        CalcCurInf(r, mj8, design);
}

bool RecalcInfVentDuct(Database &jobDb, Database &mj8, int systemId, double systemHeatLoad, double systemSensLoad,
                       const VentilationAirflowChanged &airflowChanged)
{
    const int infId = GetInfNode(jobDb, NodeKey(systemId));
    if (infId == 0)
        return false;
    // One unit of work: the reads share one lock and the ventilation airflow
    // and the record are written together.
    Transaction transaction(jobDb);
    AirLoadRecord r = LoadAirLoadRecord(jobDb, mj8, infId);
    for (DuctRun &d : r.ducts) {
        d.systemHeatLoad = systemHeatLoad;
        d.systemSensLoad = systemSensLoad;
    }
    RecomputeAirLoads(r, jobDb, mj8, airflowChanged);
    StoreAirLoadRecord(jobDb, r);
    transaction.commit();
    return true;
}

} // namespace corvane
