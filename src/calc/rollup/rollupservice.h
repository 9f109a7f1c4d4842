// The roll-up as the main window's load service: the whole-job
// recalculation of the component loads, then the roll-up of one system at a
// time.
#pragma once

#include "calc/rollup/rollup.h"
#include "job/jobservices.h"

namespace corvane {

class RollUpService : public LoadRollUp {
public:
    // Without components the recalculation does nothing.
    RollUpService(RollUp &rollUp, ComponentLoads *components) : m_rollUp(rollUp), m_components(components) {}

    void RecalcAllSystems() override;
    // A system that fails is reported once ("modMain", "RollUpLoads()") and
    // keeps its rows as they were, so the caller goes on with the next.
    void RollUpLoads(int systemNode) override;

private:
    RollUp &m_rollUp;
    ComponentLoads *m_components;
};

} // namespace corvane
