#include "calc/rollup/airloadrecalc.h"

#include "calc/airloads/recalc.h"

namespace corvane {

AirLoadRecalc::AirLoadRecalc(Database &jobDb, Database &mj8, VentilationAirflowChanged airflowChanged)
    : m_jobDb(jobDb)
    , m_mj8(mj8)
    , m_airflowChanged(std::move(airflowChanged))
{
}

void AirLoadRecalc::recalcSystem(int systemId, double baseHeatLessRadiant, double baseSens)
{
    RecalcInfVentDuct(m_jobDb, m_mj8, systemId, baseHeatLessRadiant, baseSens, m_airflowChanged);
}

} // namespace corvane
