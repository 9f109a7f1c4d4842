// What the user enters for a zone: its name only. A zone has no loads of its
// own to compute (its totals are its rooms' roll-up), so its edit stores the
// name and runs no calculation. Core: Qt Core only.
#pragma once

#include "job/itemedit.h"
#include "job/jobrows.h"

#include <QString>

namespace corvane::components {

struct ZoneInputs {
    QString name;
};

ZoneInputs ZoneInputsOf(const NodeRow &row);

// The edit that stores the zone's name.
ItemEdit EditOf(const ZoneInputs &zone);

} // namespace corvane::components
