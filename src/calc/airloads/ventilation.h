// Ventilation loads with heat or energy recovery, and the code-required and
// suggested ventilation airflows, over the air-load record.
#pragma once

#include "airloadrecord.h"

namespace corvane {

class ComponentLoads;
class Database;

// The ventilation heating, sensible and latent loads of the specified
// airflow plus the recovery ventilator's part, each rounded half up to whole
// Btuh; stores ventilation + ERV/HRV airflow in `htgventcfm` of the system's
// "Infiltration" row of jobDb (when there is one), recomputes the
// infiltration, then the system's humidification load, which reads that
// airflow (components->RecalcNodeHeatLoad; skipped without components).
// Failures are reported ("CalcVent") unless debug mode is on; returns false then.
struct AirDesign;
struct AirDesignSources;
bool CalcVent(AirLoadRecord &record, const AirDesignSources &sources, ComponentLoads *components = nullptr);
// The same with the design quantities already read.
bool CalcVent(AirLoadRecord &record, Database &jobDb, Database &mj8, const AirDesign &design,
              ComponentLoads *components = nullptr);

// The code fresh-air airflow, the minimum infiltration and the ventilation
// still required, and whether the entered airflow falls short of it.
// Error 6 when an airflow passes the 16-bit range.
void CodeCFM(AirLoadRecord &record);

// The suggested fresh-air airflow (the largest of volume x 0.35 / 60,
// occupants x 20 and burner input x 0.5 / 1000) and the suggested ventilation
// after infiltration.
void FreshAirCFM(AirLoadRecord &record);

} // namespace corvane
