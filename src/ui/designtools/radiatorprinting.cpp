/*
 * Builds a report from the radiator printout and prints it; the report is freed once PrintReport
 * returns.
 */
#include "ui/designtools/radiatorprinting.h"

#include "designtools/radiatorreportlayout.h"
#include "ui/reports/reportrenderer.h"

namespace corvane {

void PrintRadiatorReport(const tools::RadiatorPrintout &printout, QWidget *parent)
{
    const std::unique_ptr<reports::Report> report = tools::BuildRadiatorReport(printout);
    reports::PrintReport(*report, parent);
}

} // namespace corvane
