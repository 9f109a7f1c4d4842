// The calculation services of the open job, created together so that no
// caller can leave one out: the component loads with the window and
// skylight steps installed (without them windows and skylights store
// nothing), the air loads, the roll-up (which refreshes each system's
// equipment worksheet after its totals) and the load service over them.
// Start-up creates them once; tests, benchmarks and anything headless create
// them the same way.
#pragma once

#include "calc/components/componentloads.h"
#include "calc/components/glass.h"
#include "calc/rollup/airloadrecalc.h"
#include "calc/rollup/rollup.h"
#include "calc/rollup/rollupservice.h"

#include <functional>
#include <memory>

namespace corvane {

struct AppState;
class JobDesign;

// Declared in the order they depend on each other, so that each is released
// before what it uses.
struct CalcServices {
    std::unique_ptr<components::ComponentLoadsService> componentLoads;
    std::unique_ptr<glass::GlassSteps> glassSteps; // installed in componentLoads
    std::unique_ptr<AirLoadRecalc> airLoads;
    std::unique_ptr<RollUp> rollUp;
    std::unique_ptr<RollUpService> loads; // RecalcAndRollUp and the main window's load service
};

// Over the state's open job, method-table and internal-loads databases and
// the job's design conditions and method tables (read here if not yet
// read); design outlives the services. saveActiveEditor, when given,
// commits the editor on screen before a roll-up.
std::unique_ptr<CalcServices> MakeCalcServices(AppState &state, JobDesign &design,
                                               std::function<void()> saveActiveEditor = {});

} // namespace corvane
