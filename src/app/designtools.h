#pragma once
// The Utilities menu's design tools: each command opens its window beside
// the main window (batch change and rotation anew after a Close, the airflow
// and radiator windows kept for the run).

namespace corvane {

struct AppState;
class ComponentLoads;
struct DesignConditions;
class FrmMain;
class Job;

void wireDesignTools(FrmMain *window, Job &job, AppState &state, const DesignConditions &design, ComponentLoads *loads);

} // namespace corvane
