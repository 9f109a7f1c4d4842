/*
 * Calculates one air-load item, either from its stored record on opening or from edited inputs.
 * For an edit, EditOf wraps the inputs in a callback; when called with the item's key, it has
 * AirLoadCalculation store them, recalculate and keep the resulting record.
 */
#include "airloaditem.h"

#include "recalc.h"

#include "job/nodekey.h"

namespace corvane {

AirLoadRecord OpenAirLoadItem(const AirDesignSources &sources, int infId, bool ventilationOnly,
                              ComponentLoads *components)
{
    AirLoadRecord r = LoadAirLoadRecord(sources.jobDb, sources.mj8, infId);
    r.ventilationOnly = ventilationOnly;
    RecomputeAirLoads(r, sources, components);
    return r;
}

AirLoadCalculation::AirLoadCalculation(const AirDesignSources &sources, ComponentLoads *components)
    : m_sources(sources)
    , m_components(components)
{
}

void AirLoadCalculation::run(const QString &itemKey, const AirLoadInputs &inputs)
{
    // Dropped first, so a throw while storing or recalculating leaves no earlier result behind.
    m_record.reset();
    const int infId = NodeIdOf(itemKey);
    AirLoadRecord edited;
    edited.infId = infId;
    ApplyAirLoadInputs(inputs, edited);
    StoreAirLoadInputs(m_sources.jobDb, edited);
    m_record = RecalcAirLoadItem(m_sources, infId, inputs, m_components);
}

ItemEdit EditOf(const AirLoadInputs &inputs, AirLoadCalculation &calculation)
{
    ItemEdit edit;
    edit.name = kAirLoadItemName;
    edit.tag = kAirLoadItemTag;
    // The inputs are copied into the callback, but calculation is held by reference and must
    // outlive the edit.
    edit.calculate = [inputs, &calculation](const QString &key) { calculation.run(key, inputs); };
    return edit;
}

void SetPreviewLoads(AirLoadInputs &inputs, double systemHeatLoad, double radiantFloorLoad, double systemSensLoad)
{
    // For example, 40000 heating with 5000 radiant floor leaves 35000.
    inputs.systemHeatLoad = systemHeatLoad - radiantFloorLoad;
    inputs.systemSensLoad = systemSensLoad;
}

} // namespace corvane
