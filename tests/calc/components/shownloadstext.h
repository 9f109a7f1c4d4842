#pragma once
// What the main window's read-outs show of an item as its row stands:
// "heating/sensible/latent", "" when they show nothing of it.

#include "calc/components/shownloads.h"
#include "data/numbers.h"
#include "job/jobrows.h"

#include <QString>

namespace corvane::testing {

inline QString ShownLoadsText(Database &jobDb, int id)
{
    JobRows rows(jobDb);
    const std::optional<NodeRow> item = rows.node(id);
    if (!item)
        return {};
    std::optional<NodeRow> system;
    if (const int systemId = rows.systemOf(id))
        system = rows.node(systemId);
    const std::optional<components::ShownLoads> shown = components::ShownLoadsOf(*item, system);
    if (!shown)
        return {};
    return NumberText(shown->heating) + QLatin1Char('/') + NumberText(shown->sensible) + QLatin1Char('/')
           + NumberText(shown->latent);
}

} // namespace corvane::testing
