/*
 * Sets up one job per test and turns its rows into report models. SetUp puts fixed site and
 * equipment settings on top of the roll-up job, a test adds or changes rows, and build or
 * buildManualS then collects fresh sources and runs the report. The sources point into the
 * fixture's own tree, catalogue, export and counter, so they must not outlive it.
 */
#include "reportfixture.h"

#include "calc/rollup/rollup.h"
#include "job/jobrows.h"
#include "support/testpaths.h"

#include <QFile>

namespace corvane::testing {

void ReportFixture::SetUp()
{
    RollUpFixture::SetUp();
    conditions.binCity = "Denver";
    conditions.binState = "CO";
    conditions.elevationLabel = "5280 ft";
    conditions.latitudeLabel = QString::fromUtf8("39.8\u00B0 N");
    conditions.dailyRangeLabel = "High";
    conditions.summerOutdoorText = "91";
    conditions.summerIndoorText = "75";
    conditions.winterOutdoorText = "1";
    conditions.winterIndoorText = "70";
    conditions.humidity = "50%";
    conditions.jobNumber = "1234";
    conditions.customerName = "Smith";
    state().gBaseboardBtuPerFt = 510;
    state().gShowKW = true;
    state().gShowTotalPerTon = true;
    state().gSensPerTon = 9000;
    lead = std::make_unique<LeadExport>(state().dataPath("sendleadfile.txt"));
}

void ReportFixture::loadSizedHouse()
{
    loadJobFile("house.job");
    set(15, "Length", 12);
    set(15, "Width", 10);
    set(18, "Length", 10);
    set(18, "Width", 8);
}

reports::SystemReportSources ReportFixture::sources()
{
    // Each build calls this again, so the old mirror goes first; otherwise the same ids would be
    // added twice and deleted rows would linger.
    tree.clear();
    for (const NodeRow &row : JobRows(db()).all()) {
        const QString parent = row.isRoot() ? QString() : "n" + QString::number(row.parent());
        tree.add(parent, "n" + QString::number(row.id()), row.name());
    }
    reports::SystemReportSources s(db(), design, state());
    s.tree = &tree;
    // Stays null until a test has called catalogue(), so reports can also run with no catalogue at
    // all.
    s.catalogue = haveCatalogue ? &catalogueDb : nullptr;
    s.leadExport = lead.get();
    s.reportCount = &reportCount;
    s.designGrains = [](const QString &) { return 42.5; };
    s.heatingAcf = [] { return QStringLiteral("0.85"); };
    s.coolingAcf = [] { return QStringLiteral("0.95"); };
    return s;
}

reports::SystemReportModel ReportFixture::build(reports::SystemReportKind kind, const QString &node)
{
    const reports::SystemReportSources s = sources();
    return reports::BuildSystemReport(kind, node, s);
}

reports::ExpandedManualSModel ReportFixture::buildManualS(const QString &node)
{
    const reports::SystemReportSources s = sources();
    return reports::BuildExpandedManualS(node, s);
}

Database &ReportFixture::catalogue()
{
    // The flag makes later calls return the same database, so rows inserted by a test survive.
    if (!haveCatalogue) {
        catalogueDb = folder.createDatabase("data1.mdb");
        QFile schema(sourceDir() + "/refdata/schema/data1.sql");
        EXPECT_TRUE(schema.open(QIODevice::ReadOnly));
        catalogueDb.executeScript(QString::fromUtf8(schema.readAll()));
        haveCatalogue = true;
    }
    return catalogueDb;
}

void ReportFixture::rollUp(int systemId)
{
    QString key = QString::number(systemId);
    // The three sums are dropped; tests read the job rows afterwards.
    double heat = 0, sens = 0, lat = 0;
    RollUp(db(), {}).RollUpLoads(key, heat, sens, lat);
}

} // namespace corvane::testing
