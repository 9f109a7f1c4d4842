// The checks of the job's design temperatures.
#pragma once

#include "calc/design/designconditions.h"

#include <QString>

#include <optional>

namespace corvane {

// What is wrong with the design temperatures, naming the first field that
// is not a number in its range (outdoor -80 to 130 °F, indoor 40 to 100 °F;
// a field whose text was no number holds NaN); nullopt when all four are
// usable.
std::optional<QString> DesignTemperatureProblem(const DesignConditions &dc);

// Throws (error 13, "Type mismatch") with that message when a design
// temperature is not a finite number, so that no temperature difference is
// ever made of one (the range is the recalculation's own check).
void RequireFiniteDesignTemperatures(const DesignConditions &dc);

} // namespace corvane
