/*
 * Passes each system id and its two base figures to RecalcInfVentDuct, together with the sources,
 * row reader and optional component service held since construction.
 */
#include "calc/rollup/airloadrecalc.h"

#include "calc/airloads/recalc.h"

namespace corvane {

AirLoadRecalc::AirLoadRecalc(const AirDesignSources &design, ComponentLoads *components)
    : m_design(design)
    , m_components(components)
    , m_wholeRows(design.jobDb)
{
}

void AirLoadRecalc::recalcSystem(int systemId, double baseHeatLessRadiant, double baseSens)
{
    RecalcInfVentDuct(m_wholeRows, m_design, systemId, baseHeatLessRadiant, baseSens, m_components);
}

} // namespace corvane
