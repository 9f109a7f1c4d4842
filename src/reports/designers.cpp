#include "reports/designers.h"

#include "reports/systemload/systemreports.h"

namespace corvane::reports {

void RegisterReportDesigners(DesignerRegistry &registry)
{
    // The main report and the notes report.
    RegisterFrameDesigners(registry);
    // The system load reports and the expanded Manual S report.
    RegisterSystemLoadDesigners(registry);
}

} // namespace corvane::reports
