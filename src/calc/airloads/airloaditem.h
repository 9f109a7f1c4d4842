// The air-load item through the job's door for item edits: opening it for
// the editor, the edit that stores its inputs, and the calculation the door
// runs once after the write. The item's row of `nodes` holds no inputs of
// its own: the inputs are its settings row, which the calculation writes in
// one UPDATE before it recomputes the item from what is stored.
#pragma once

#include "airdesign.h"
#include "airloadinputs.h"
#include "airloadrecord.h"

#include "job/itemedit.h"

#include <optional>

namespace corvane {

class ComponentLoads;

// The stored record of the "inf" item recomputed for the read-outs (nothing
// is stored but what the ventilation's humidification load writes), with the
// editor's ventilation choice. Throws Error 3021 without the item's row.
AirLoadRecord OpenAirLoadItem(const AirDesignSources &sources, int infId, bool ventilationOnly,
                              ComponentLoads *components = nullptr);

// The calculation of one edit: the inputs into the settings row, the item
// recomputed from its stored inputs and stored (RecalcAirLoadItem). The
// recomputed record is kept for the editor's read-outs.
class AirLoadCalculation {
public:
    explicit AirLoadCalculation(const AirDesignSources &sources, ComponentLoads *components = nullptr);

    void run(const QString &itemKey, const AirLoadInputs &inputs);
    // The record of the last run; none before a run finished.
    const std::optional<AirLoadRecord> &record() const { return m_record; }

private:
    AirDesignSources m_sources;
    ComponentLoads *m_components;
    std::optional<AirLoadRecord> m_record;
};

// The edit that stores the inputs: the item's name and tag, no input column
// of `nodes`, and the calculation run with these inputs.
ItemEdit EditOf(const AirLoadInputs &inputs, AirLoadCalculation &calculation);

// The system loads a duct preview takes the duct loads against: the
// system's heating load less its radiant floors, and its sensible load.
void SetPreviewLoads(AirLoadInputs &inputs, double systemHeatLoad, double radiantFloorLoad, double systemSensLoad);

} // namespace corvane
