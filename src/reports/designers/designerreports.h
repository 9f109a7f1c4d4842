// The designers of the room airflow report (arCFMReport), the component
// breakdown report (arBreakDowns) and the AED curve report (arAEDReport):
// their layouts in twips, filled at report start from the models of
// airflowreport.h, breakdownreport.h and aedcurvereport.h.
#pragma once

#include "reports/designers/ductsizing.h"
#include "reports/designers/reportnode.h"
#include "reports/engine/report.h"
#include "reports/frame/reportcontext.h"

#include <functional>

namespace corvane {
struct AppState;
class Database;
} // namespace corvane

namespace corvane::reports {

class DesignerRegistry;

// The schedules of duct.mdb and the velocity limits of the settings table,
// each limit read afresh at every check.
class DatabaseDuctSource : public DuctSizingSource {
public:
    DatabaseDuctSource(Database &duct, Database &settings)
        : m_duct(duct)
        , m_settings(settings)
    {
    }
    std::optional<DuctSchedule> schedule(const QString &name) override;
    std::optional<double> velocityLimit(const QString &option) override;

private:
    Database &m_duct;
    Database &m_settings;
};

// What the three designers read besides the report context: the job tree's
// text and kind word of an item. Left empty, both are read from the item's
// row, as the tree shows them once the job is loaded.
struct DesignerSources {
    TreeTextOf treeText;
    std::function<QString(int)> treeTag; // "system", "zone", "room", ...
};

// What the three designer reports share: the context and sources they read,
// and the page of the main report that frames them.
class DesignerReport : public Report {
protected:
    DesignerReport(const QString &name, const ReportContext &context, DesignerSources sources);

    const ReportContext &m_context;
    DesignerSources m_sources;
};

class CfmReport : public DesignerReport {
public:
    CfmReport(const ReportContext &context, DesignerSources sources);
    static constexpr int kRowStep = 270; // twips between airflow rows

protected:
    void reportStart() override;
};

class BreakdownsReport : public DesignerReport {
public:
    BreakdownsReport(const ReportContext &context, DesignerSources sources);

protected:
    void reportStart() override;
};

class AedReport : public DesignerReport {
public:
    AedReport(const ReportContext &context, DesignerSources sources);

protected:
    void reportStart() override;
};

// Registers "arCFMReport", "arBreakDowns" and "arAEDReport".
void RegisterDesignerReports(DesignerRegistry &registry, DesignerSources sources);

} // namespace corvane::reports
