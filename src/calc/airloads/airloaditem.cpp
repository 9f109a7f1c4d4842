#include "airloaditem.h"

#include "recalc.h"

#include "job/nodekey.h"

namespace corvane {

AirLoadRecord OpenAirLoadItem(Database &jobDb, Database &mj8, int infId, bool ventilationOnly,
                              ComponentLoads *components)
{
    AirLoadRecord r = LoadAirLoadRecord(jobDb, mj8, infId);
    r.ventilationOnly = ventilationOnly;
    RecomputeAirLoads(r, jobDb, mj8, components);
    return r;
}

AirLoadCalculation::AirLoadCalculation(Database &jobDb, Database &mj8, ComponentLoads *components)
    : m_jobDb(jobDb)
    , m_mj8(mj8)
    , m_components(components)
{
}

void AirLoadCalculation::run(const QString &itemKey, const AirLoadInputs &inputs)
{
    m_record.reset();
    const int infId = NodeIdOf(itemKey);
    AirLoadRecord edited;
    edited.infId = infId;
    ApplyAirLoadInputs(inputs, edited);
    StoreAirLoadInputs(m_jobDb, edited);
    m_record = RecalcAirLoadItem(m_jobDb, m_mj8, infId, inputs, m_components);
}

ItemEdit EditOf(const AirLoadInputs &inputs, AirLoadCalculation &calculation)
{
    ItemEdit edit;
    edit.name = kAirLoadItemName;
    edit.tag = kAirLoadItemTag;
    edit.calculate = [inputs, &calculation](const QString &key) { calculation.run(key, inputs); };
    return edit;
}

void SetPreviewLoads(AirLoadInputs &inputs, double systemHeatLoad, double radiantFloorLoad, double systemSensLoad)
{
    inputs.systemHeatLoad = systemHeatLoad - radiantFloorLoad;
    inputs.systemSensLoad = systemSensLoad;
}

} // namespace corvane
