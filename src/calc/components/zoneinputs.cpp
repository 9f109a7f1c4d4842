/*
 * Reads a zone's name from its row and packs it into an edit tagged "zone".
 */
#include "calc/components/zoneinputs.h"

namespace corvane::components {

ZoneInputs ZoneInputsOf(const NodeRow &row)
{
    return {row.name()};
}

ItemEdit EditOf(const ZoneInputs &zone)
{
    ItemEdit edit;
    edit.name = zone.name;
    edit.tag = QStringLiteral("zone");
    edit.recalculate = false;
    return edit;
}

} // namespace corvane::components
