// The air-load calculation as the roll-up's air-load service: a system's
// record is loaded, recomputed and stored without any form, so a roll-up of
// several systems leaves no form holding another system's record.
#pragma once

#include "calc/airloads/ventilation.h"
#include "calc/rollup/rollup.h"

namespace corvane {

class AirLoadRecalc : public AirLoadService {
public:
    // airflowChanged runs after a system's ventilation airflow was stored
    // (the humidification load of the system reads it).
    AirLoadRecalc(Database &jobDb, Database &mj8, VentilationAirflowChanged airflowChanged = {});

    void recalcSystem(int systemId, double baseHeatLessRadiant, double baseSens) override;

private:
    Database &m_jobDb;
    Database &m_mj8;
    VentilationAirflowChanged m_airflowChanged;
};

} // namespace corvane
