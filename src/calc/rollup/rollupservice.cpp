#include "calc/rollup/rollupservice.h"

#include "data/errors.h"

namespace corvane {

void RollUpService::RecalcAllSystems()
{
    if (m_components)
        m_components->RecalcAllSystems();
}

void RollUpService::RollUpLoads(int systemNode)
{
    TrapVoid(QStringLiteral("modMain"), QStringLiteral("RollUpLoads()"), [&] {
        QString key = QString::number(systemNode);
        double heat = 0;
        double sens = 0;
        double lat = 0;
        m_rollUp.RollUpLoads(key, heat, sens, lat);
    });
}

} // namespace corvane
