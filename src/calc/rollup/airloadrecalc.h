// The air-load calculation as the roll-up's air-load service: a system's
// record is loaded, recomputed and stored without any form, so a roll-up of
// several systems leaves no form holding another system's record.
#pragma once

#include "calc/rollup/rollup.h"
#include "job/jobrows.h"

namespace corvane {

class ComponentLoads;

class AirLoadRecalc : public AirLoadService {
public:
    // components recomputes the system's humidification load after its
    // ventilation airflow was stored; without it that load stays as stored.
    AirLoadRecalc(Database &jobDb, Database &mj8, ComponentLoads *components = nullptr);

    void recalcSystem(int systemId, double baseHeatLessRadiant, double baseSens) override;

private:
    Database &m_jobDb;
    Database &m_mj8;
    ComponentLoads *m_components;
    JobRows m_wholeRows; // the whole rows the recalculations read, one column index for all
};

} // namespace corvane
