#pragma once
// Prints the radiator printout after the printer dialog (no preview).

#include "designtools/radiatorprintout.h"

class QWidget;

namespace corvane {

void PrintRadiatorReport(const tools::RadiatorPrintout &printout, QWidget *parent);

} // namespace corvane
