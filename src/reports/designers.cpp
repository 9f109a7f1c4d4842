#include "reports/designers.h"

namespace corvane::reports {

void RegisterReportDesigners(DesignerRegistry &registry)
{
    // The main report and the notes report.
    RegisterFrameDesigners(registry);
}

} // namespace corvane::reports
