#include "reports/designers.h"

#include "reports/designers/designerreports.h"
#include "reports/systemload/systemreports.h"

namespace corvane::reports {

void RegisterReportDesigners(DesignerRegistry &registry)
{
    // The main report and the notes report.
    RegisterFrameDesigners(registry);
    // The system load reports and the expanded Manual S report.
    RegisterSystemLoadDesigners(registry);
    // The room airflow, component breakdown and AED curve reports.
    RegisterDesignerReports(registry, {});
}

} // namespace corvane::reports
