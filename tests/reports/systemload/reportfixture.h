#pragma once
// A job for the system load reports: the roll-up tests' job database (house.job
// or items added one by one), a job tree mirroring its rows, design
// conditions, an equipment catalogue and the run's load export, all in a
// temporary data folder.

#include "calc/design/jobdesign.h"
#include "calc/rollup/breakdown.h"
#include "calc/rollup/rollupfixture.h"
#include "job/jobtree.h"
#include "reports/systemload/manualsreportmodel.h"
#include "reports/systemload/systemreportmodel.h"

#include <memory>

namespace corvane::testing {

class ReportFixture : public RollUpFixture {
protected:
    void SetUp() override;

    // Mirrors every working row into the job tree (text = Name) and returns
    // the sources of a report over them.
    reports::SystemReportSources sources();
    reports::SystemReportModel build(reports::SystemReportKind kind, const QString &node);
    reports::SystemReportModel build(const QString &node) { return build(reports::SystemReportKind::Base, node); }
    reports::ExpandedManualSModel buildManualS(const QString &node);

    // Loads house.job with its two sized rooms: 15 (12 x 10) and 18 (10 x 8).
    void loadSizedHouse();

    // The catalogue, created from the shipped schema on first use.
    Database &catalogue();
    // Rolls the system up as the report dialog does before a report.
    void rollUp(int systemId);

    JobTree tree;
    // The job's design over the folder's method-table database.
    JobDesign design{state().dbMJ8Tables};
    DesignConditions &conditions = design.conditions;
    std::unique_ptr<LeadExport> lead;
    std::int16_t reportCount = 0;
    Database catalogueDb;
    bool haveCatalogue = false;
};

} // namespace corvane::testing
