/*
 * Builds the calculation services of one job from the bottom up and connects them: later steps
 * take pointers or references into the objects made before them, so the order of creation has to
 * stay as it is.
 */
#include "calc/equipment/calcservices.h"

#include "calc/design/jobdesign.h"
#include "calc/equipment/systeminputs.h"
#include "data/appstate.h"

namespace corvane {

std::unique_ptr<CalcServices> MakeCalcServices(AppState &state, JobDesign &jobDesign,
                                               std::function<void()> saveActiveEditor)
{
    // Refers to the conditions inside jobDesign, not to a copy. The worksheet function captures it
    // and reads the outdoor winter text at each refresh, so a later change is seen, and jobDesign
    // must outlive the services.
    const DesignConditions &design = jobDesign.conditions;
    auto services = std::make_unique<CalcServices>();
    services->componentLoads = std::make_unique<components::ComponentLoadsService>(state, design, jobDesign.tables());
    services->glassSteps = std::make_unique<glass::GlassSteps>(services->componentLoads->context());
    services->airLoads = std::make_unique<AirLoadRecalc>(AirDesignSources{state.dbLoadData, state.dbWeather,
                                                                          state.dbMJ8Tables, jobDesign},
                                                         services->componentLoads.get());
    // Each system's stored equipment worksheet follows its new totals.
    auto worksheet = [&design](JobRows &rows, int systemId) {
        equipment::RefreshStoredWorksheet(rows, systemId, design.winterOutdoorText);
    };
    // saveActiveEditor is moved from here and must not be used further down.
    services->rollUp = std::make_unique<RollUp>(state.dbLoadData,
                                                RollUp::Services{services->airLoads.get(), std::move(saveActiveEditor),
                                                                 worksheet});
    services->loads = std::make_unique<RollUpService>(*services->rollUp, design, services->componentLoads.get(),
                                                      &services->componentLoads->context().skipped);
    return services;
}

} // namespace corvane
