#pragma once
// The radiator printout as a report of the report engine ("arRadiator"):
// company and customer blocks in the page header, the capacity line and the
// list as a ruled grid in the detail band, the version line in the footer.

#include "reports/engine/report.h"
#include "designtools/radiatorprintout.h"

#include <memory>

namespace corvane::tools {

std::unique_ptr<reports::Report> BuildRadiatorReport(const RadiatorPrintout &printout);

} // namespace corvane::tools
