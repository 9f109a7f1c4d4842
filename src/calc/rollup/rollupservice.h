// The roll-up as the main window's load service: the whole-job
// recalculation of the component loads, then the roll-up of one system at a
// time.
#pragma once

#include "calc/rollup/rollup.h"
#include "job/jobservices.h"

namespace corvane {

struct DesignConditions;

class RollUpService : public LoadRollUp {
public:
    // Without components the recalculation does nothing. componentSkipped is
    // the component calculation's list of items it left out for a bad stored
    // number (ComponentContext::skipped); without it only the roll-up's own
    // list is reported. design: the job's design conditions, checked before
    // anything is computed.
    RollUpService(RollUp &rollUp, const DesignConditions &design, ComponentLoads *components,
                  BadStoredNumbers *componentSkipped = nullptr)
        : m_rollUp(rollUp)
        , m_design(design)
        , m_components(components)
        , m_componentSkipped(componentSkipped)
    {
    }

    void RecalcAllSystems() override;
    // A system that fails is reported once ("modMain", "RollUpLoads()") and
    // keeps its rows as they were, so the caller goes on with the next.
    void RollUpLoads(int systemNode) override;
    // The recalculation ("modMain", "RecalcAllSystems()") and the roll-ups
    // are reported where they fail; the items left out are returned, in the
    // order found, and with announce named in one message ("The loads leave
    // out …").
    RecalcOutcome RecalcAndRollUp(int systemNode = 0, bool announce = true) override;

private:
    RollUp &m_rollUp;
    const DesignConditions &m_design;
    ComponentLoads *m_components;
    BadStoredNumbers *m_componentSkipped;
};

} // namespace corvane
