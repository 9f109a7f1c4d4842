// What the main window's three load read-outs show of an item once its
// calculation has stored it. Core: Qt Core only.
#pragma once

#include "job/jobrows.h"

#include <QStringList>

#include <optional>

namespace corvane::components {

// Btuh, as the read-outs show them (heating, sensible and latent cooling).
struct ShownLoads {
    double heating = 0;
    double sensible = 0;
    double latent = 0;
};

// The item's stored heating and sensible loads and a latent 0. For a window
// or skylight of a variable-volume system (VAV = 1) the sensible read-out
// shows its peak hourly glass load instead (AEDPeak, rounded half up to whole
// Btuh); a room and a system show 0, 0, 0 (their editors show their own
// figures). nullopt for the air-load items ("ivd", "inf", "vent", "duct":
// their editor shows the loads of its face) and for a floor whose
// construction is none (its calculation stores no loads).
// `system` is the row of the item's system (nullopt: none).
std::optional<ShownLoads> ShownLoadsOf(const NodeRow &item, const std::optional<NodeRow> &system);

// Whether an announced change (Job::nodeChanged) names a load column.
bool NamesLoadColumns(const QStringList &columns);

// Whether ShownLoadsOf needs the item's system row (a window or skylight).
bool ShownLoadsNeedSystem(const NodeRow &item);

} // namespace corvane::components
