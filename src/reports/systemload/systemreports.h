// The system load reports as report-engine designers: one function per
// report of the family, each making the report of one item, to be placed as
// a subreport of the main report (or rendered on its own).
//
//   MakeSystemReport        "arSystemReport"        systems, zones, rooms
//   MakeSystemReportChart   "arSystemReportchart"   the same with the load chart page
//   MakeSystemReportManS    "arSystemReportmanS"    systems: with the equipment page
//   MakeSystemReportAll     "arSystemReportall"     systems: charts and equipment page
//   MakeSystemReportManSExp "arSystemReportmanSexp" systems: the expanded Manual S report
//
// rptNode is the item's node id (a leading "n" is accepted); it lands in the
// report's RptNode, which the caller may still change before the report
// starts. The report fills itself when the engine starts it: the sources
// (the job, its tree, the design conditions, the options, the catalogue, the
// run's load export and report counter) are read then, so they must outlive
// the report's start. The first page shows the picture "mj8.bmp" of the data
// folder; when the file is missing the picture stays empty.
#pragma once

#include "reports/engine/report.h"
#include "reports/generator/assembly.h"
#include "reports/systemload/manualsreportmodel.h"
#include "reports/systemload/systemreportmodel.h"

#include <memory>

namespace corvane::reports {

std::shared_ptr<Report> MakeSystemReport(const SystemReportSources &sources, const QString &rptNode = {});
std::shared_ptr<Report> MakeSystemReportChart(const SystemReportSources &sources, const QString &rptNode = {});
std::shared_ptr<Report> MakeSystemReportManS(const SystemReportSources &sources, const QString &rptNode = {});
std::shared_ptr<Report> MakeSystemReportAll(const SystemReportSources &sources, const QString &rptNode = {});
std::shared_ptr<Report> MakeSystemReportManSExp(const SystemReportSources &sources, const QString &rptNode = {});

// The same by variant.
std::shared_ptr<Report> MakeSystemLoadReport(SystemReportKind kind, const SystemReportSources &sources,
                                             const QString &rptNode = {});

// Registers the five designers by their names for the report assembly. Each
// report takes the context's state (job database, catalogue, options, data
// folder), its system report count and load export and the open job's design
// conditions; the item texts come from the job tree when one is given (it
// must outlive the registry's use), else from the items' rows.
void RegisterSystemLoadDesigners(DesignerRegistry &registry, const JobTree *tree = nullptr);

// The name of the picture the first page shows, in the data folder.
inline const QString kReportPictureFile = QStringLiteral("mj8.bmp");

} // namespace corvane::reports
