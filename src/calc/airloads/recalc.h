// Recomputing and storing a system's air loads without any form: what the
// roll-up runs for every system, and what the air-load editor runs after it
// has loaded a record.
#pragma once

#include "airloadinputs.h"
#include "airloadrecord.h"

namespace corvane {

class JobRows;
struct AirDesignSources;

class ComponentLoads;

// Brings every result of the record up to date from its inputs and the job:
// the area table and totals, the percentage-mode duct areas and the duct
// factors, the ventilation, the infiltration and the required ventilation.
// With components, the system's humidification load follows the new
// ventilation airflow (as in CalcVent). The job, its design quantities and
// the method tables come from `sources`.
void RecomputeAirLoads(AirLoadRecord &record, const AirDesignSources &sources, ComponentLoads *components = nullptr);

// Loads the air-load record of the system (the defaults of a new system when
// it has none), recomputes it and stores it. The duct loads of the settings
// row are taken against the given system loads (heating less radiant floor,
// sensible); components as for RecomputeAirLoads. Returns false, changing
// nothing, when the system has no air-load item.
bool RecalcInfVentDuct(const AirDesignSources &sources, int systemId, double systemHeatLoad = 0,
                       double systemSensLoad = 0, ComponentLoads *components = nullptr);
// As above, reading whole rows through `whole` (the working job's rows of
// the sources' job database): a caller that recomputes system after system
// keeps one reader, so its column index is built once.
bool RecalcInfVentDuct(const JobRows &whole, const AirDesignSources &sources, int systemId, double systemHeatLoad,
                       double systemSensLoad, ComponentLoads *components);

// The calculation of one air-load item after an edit has stored its inputs:
// the stored record, with what the editor holds unstored (the ventilation
// choice, the system loads of the last preview) taken from `unstored`,
// recomputed and stored as StoreAirLoadRecord stores it, in one transaction.
// The recomputed record comes back for the editor's read-outs. Throws Error
// 3021 when the working job has no row for infId.
AirLoadRecord RecalcAirLoadItem(const AirDesignSources &sources, int infId, const AirLoadInputs &unstored,
                                ComponentLoads *components = nullptr);

} // namespace corvane
