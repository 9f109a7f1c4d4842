#include "recalc.h"

#include "airdesign.h"
#include "ducts.h"
#include "infiltration.h"
#include "systemareas.h"
#include "ventilation.h"

#include "data/database.h"
#include "job/jobrows.h"

namespace corvane {

namespace {

// rooms reads the few columns of the system's rooms and whole reads whole
// rows, so that each keeps one column index for all its queries.
void recompute(AirLoadRecord &r, const JobRows &rooms, const JobRows &whole, const std::vector<NodeRow> &systemChildren,
               const AirDesignSources &sources, ComponentLoads *components)
{
    Database &jobDb = sources.jobDb;
    Database &mj8 = sources.mj8;
    // The design quantities and the rooms are read once for the whole pass.
    const AirDesign design = ReadAirDesign(whole, r.infId, r.systemId, sources);
    const SystemRooms systemRooms = ReadSystemRooms(rooms, systemChildren);
    RefreshSystemAreas(systemRooms, r);
    RefreshDuctRunAreas(r, mj8);
    CalcDuct(r, systemRooms.levels, mj8, design);
    // The ventilation recomputes the infiltration, which ends with the
    // required ventilation; a failed ventilation still gets its infiltration.
    if (!CalcVent(r, jobDb, mj8, design, components))
        CalcCurInf(r, mj8, design);
}

} // namespace

void RecomputeAirLoads(AirLoadRecord &r, const AirDesignSources &sources, ComponentLoads *components)
{
    const JobRows rows(sources.jobDb);
    recompute(r, rows, JobRows(sources.jobDb), rows.children(r.systemId, kSystemRoomColumns), sources, components);
}

bool RecalcInfVentDuct(const AirDesignSources &sources, int systemId, double systemHeatLoad, double systemSensLoad,
                       ComponentLoads *components)
{
    return RecalcInfVentDuct(JobRows(sources.jobDb), sources, systemId, systemHeatLoad, systemSensLoad, components);
}

bool RecalcInfVentDuct(const JobRows &whole, const AirDesignSources &sources, int systemId, double systemHeatLoad,
                       double systemSensLoad, ComponentLoads *components)
{
    Database &jobDb = sources.jobDb;
    Database &mj8 = sources.mj8;
    const JobRows rows(jobDb);
    const std::vector<NodeRow> children = rows.children(systemId, kSystemRoomColumns);
    int infId = 0;
    for (const NodeRow &child : children) {
        if (child.kind() == ItemKind::Infiltration) {
            infId = child.id();
            break;
        }
    }
    if (infId == 0)
        return false;
    // One unit of work: the reads share one lock and the ventilation airflow
    // and the record are written together.
    Transaction transaction(jobDb);
    AirLoadRecord r = LoadAirLoadRecord(whole, jobDb, mj8, infId);
    SetDuctSystemLoads(r, systemHeatLoad, systemSensLoad);
    recompute(r, rows, whole, children, sources, components);
    StoreAirLoadRecord(jobDb, r);
    transaction.commit();
    return true;
}

AirLoadRecord RecalcAirLoadItem(const AirDesignSources &sources, int infId, const AirLoadInputs &unstored,
                                ComponentLoads *components)
{
    Database &jobDb = sources.jobDb;
    Transaction transaction(jobDb);
    AirLoadRecord r = LoadAirLoadRecord(jobDb, sources.mj8, infId);
    r.ventilationOnly = unstored.ventilationOnly;
    SetDuctSystemLoads(r, unstored.systemHeatLoad, unstored.systemSensLoad);
    RecomputeAirLoads(r, sources, components);
    StoreAirLoadRecord(jobDb, r);
    transaction.commit();
    return r;
}

} // namespace corvane
