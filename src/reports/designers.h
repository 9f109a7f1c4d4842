// Every report designer of the program, registered in one place: the
// program's start-up and the bench register through this one call, and each
// report family adds its own registration here.
#pragma once

#include "reports/generator/assembly.h"

namespace corvane::reports {

void RegisterReportDesigners(DesignerRegistry &registry);

} // namespace corvane::reports
