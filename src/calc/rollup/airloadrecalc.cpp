#include "calc/rollup/airloadrecalc.h"

#include "calc/airloads/recalc.h"

namespace corvane {

AirLoadRecalc::AirLoadRecalc(Database &jobDb, Database &mj8, ComponentLoads *components)
    : m_jobDb(jobDb)
    , m_mj8(mj8)
    , m_components(components)
    , m_wholeRows(jobDb)
{
}

void AirLoadRecalc::recalcSystem(int systemId, double baseHeatLessRadiant, double baseSens)
{
    RecalcInfVentDuct(m_wholeRows, m_jobDb, m_mj8, systemId, baseHeatLessRadiant, baseSens, m_components);
}

} // namespace corvane
