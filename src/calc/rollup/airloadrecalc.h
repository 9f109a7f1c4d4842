// The air-load calculation as the roll-up's air-load service: a system's
// record is loaded, recomputed and stored without any form, so a roll-up of
// several systems leaves no form holding another system's record.
#pragma once

#include "calc/airloads/airdesign.h"
#include "calc/rollup/rollup.h"
#include "job/jobrows.h"

namespace corvane {

class ComponentLoads;

class AirLoadRecalc : public AirLoadService {
public:
    // components recomputes the system's humidification load after its
    // ventilation airflow was stored; without it that load stays as stored.
    // The design quantities come from `design`.
    AirLoadRecalc(const AirDesignSources &design, ComponentLoads *components = nullptr);

    void recalcSystem(int systemId, double baseHeatLessRadiant, double baseSens) override;

private:
    AirDesignSources m_design;
    ComponentLoads *m_components;
    JobRows m_wholeRows; // the whole rows the recalculations read, one column index for all
};

} // namespace corvane
