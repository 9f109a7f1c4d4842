// The room airflow, component breakdown and AED curve reports rendered to
// PDF on a job in an installed data folder (its shipped duct schedules and
// velocity limits), alone and framed by the main report.

#include "reports/designers/designerreports.h"
#include "reports/frame/mainreport.h"
#include "reports/generator/assembly.h"
#include "ui/reports/pdftext.h"
#include "ui/reports/reportrenderer.h"

#include "calc/design/jobdesign.h"
#include "data/database.h"
#include "data/schema/nodecolumns.h"
#include "support/installeddatafolder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::testing;

namespace {

class DesignerReportsPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.open());
        design.winterIndoor = 70;
        design.summerIndoor = 75;
        context.state = &folder.state();
        context.design = &jobDesign;
        context.header.jobNumber = "1234";
        context.header.customerName = "Smith";
        // A constant-volume system of 800 CFM with two rooms.
        add(1, -1, "system", "System 1",
            {{"VAV", "0"},
             {"systemcfm", "800"},
             {"htgsupplytemp", "120"},
             {"TotalHeat", "20000"},
             {"totalcoolsens", "8000"},
             {"totalcoollat", "1000"},
             {"AEDExcursion", "0"}});
        add(3, 1, "room", "Living",
            {{"TotalHeat", "15000"}, {"totalcoolsens", "6500"}, {"AEDExcursion", "500"}, {"CoolLoadSens", "460"}});
        add(4, 1, "room", "Bed", {{"TotalHeat", "5000"}, {"totalcoolsens", "2000"}, {"AEDExcursion", "0"}});
        add(5, 3, "wall", "Wall 2",
            {{"UValue", "0.084"}, {"netarea", "145"}, {"HeatLoad", "853"}, {"CoolLoadSens", "290"}});
        QStringList hours;
        for (int h = 8; h <= 20; ++h)
            hours << QString::number(h == 16 ? 19200 : h == 20 ? 0 : (12 * 12000 - 19200) / 11.0, 'f', 4);
        std::vector<std::pair<QString, QString>> window{{"Width", "3"},          {"Height", "5"},   {"HeatLoad", "336"},
                                                        {"CoolLoadSens", "400"}, {"UValue", "0.5"}, {"SHGC", "0.3"}};
        for (int h = 8; h <= 20; ++h)
            window.emplace_back(QStringLiteral("aed%1").arg(h), hours[h - 8]);
        add(6, 5, "window", "Window", window);
        sources.treeText = [](int id) -> std::optional<QString> {
            switch (id) {
            case 1: return QStringLiteral("System 1");
            case 3: return QStringLiteral("Living");
            case 4: return QStringLiteral("Bed");
            }
            return std::nullopt;
        };
        sources.treeTag = [](int id) { return id == 1 ? QStringLiteral("system") : QStringLiteral("room"); };
    }

    void add(int id, int parent, const QString &tag, const QString &name,
             const std::vector<std::pair<QString, QString>> &columns)
    {
        QStringList names{"job", "Node", "Parent", "Tag", "Name"};
        Params values{"working", id, parent < 0 ? Value() : Value(parent), tag, name};
        for (const auto &[column, v] : columns) {
            names << column;
            values.push_back(v);
        }
        QStringList quoted;
        for (const QString &n : names)
            quoted << QuoteName(n);
        folder.state().dbLoadData.execute(QStringLiteral("INSERT INTO nodes (%1) VALUES (%2)")
                                              .arg(quoted.join(", "), QStringList(names.size(), "?").join(", ")),
                                          values);
    }

    QString pdfText(Report &report)
    {
        const QString path = dir.filePath(report.designerName() + ".pdf");
        EXPECT_TRUE(RenderToPdf(report, path));
        return PdfPageTexts(path).join("\f");
    }

    InstalledDataFolder folder;
    JobDesign jobDesign{folder.state().dbMJ8Tables};
    DesignConditions &design = jobDesign.conditions;
    ReportContext context;
    DesignerSources sources;
    QTemporaryDir dir;
};

TEST_F(DesignerReportsPdf, AirflowReportPrintsItsRowsAndStoresTheAirflows)
{
    CfmReport report(context, sources);
    report.RptNode = "1";
    const QString text = pdfText(report);
    EXPECT_EQ(report.title, "Corvane Report - Job: 1234 - Customer: Smith");
    for (const char *expected : {"System 1 CFM", "Item Name", "RA Duct Size", "SA Duct Size",
                                 "*Duct sizes calculated using this CFM.", "* 800", "* 600", "* 200", "Living", "Bed"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    // The shipped supply main schedule: 800 CFM at 700 FPM, heights from 8.
    EXPECT_TRUE(text.contains("22 x 8")) << text.toStdString();
    EXPECT_EQ(folder.state().dbLoadData.scalar("SELECT DesignCfm FROM nodes WHERE job='working' AND Node=3").text(),
              "600");
}

TEST_F(DesignerReportsPdf, BreakdownReportPrintsEveryItem)
{
    BreakdownsReport report(context, sources);
    report.RptNode = "3";
    const QString text = pdfText(report);
    for (const char *expected :
         {"Living Breakdown", "Construction Type", "Wall 2", "Window", "26.67", "853", "0.5/0.3"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}

// The heating HTM of a row is its heating U-value times its heating
// temperature difference: the design difference, a partition's own winter
// difference, or 0 when the item's room (a component's room above it, any
// other item itself) is not heated.
TEST_F(DesignerReportsPdf, BreakdownHeatingHtmTakesTheDifferenceOfTheItemsRoom)
{
    design.winterOutdoor = 30; // 40 F design difference
    Database &db = folder.state().dbLoadData;
    db.execute("UPDATE nodes SET HTGuValue = 0.123 WHERE job = 'working' AND Node IN (3, 5)");
    struct Case {
        const char *roomType;
        const char *partwtd;
        const char *partstd;
        const char *wallHtm;
        const char *roomHtm;
    };
    for (const Case &c : {Case{"Conditioned Area", nullptr, nullptr, "4.92", "4.92"},
                          Case{"Unconditioned Area", nullptr, nullptr, "0", "0"},
                          Case{"Cooled, not Heated Area", nullptr, nullptr, "0", "0"},
                          Case{"Heated, not Cooled Area", nullptr, nullptr, "4.92", "4.92"},
                          Case{"Conditioned Area", "25", "10", "3.075", "4.92"},
                          Case{"Conditioned Area", "25", "-999", "4.92", "4.92"}}) {
        db.execute("UPDATE nodes SET Type = ? WHERE job = 'working' AND Node = 3", {c.roomType});
        db.execute("UPDATE nodes SET partwtd = ?, partstd = ? WHERE job = 'working' AND Node = 5",
                   {c.partwtd ? Value(c.partwtd) : Value(), c.partstd ? Value(c.partstd) : Value()});
        BreakdownsReport report(context, sources);
        report.RptNode = "3";
        report.start();
        // Each row: the name cell, then U-value, net area, heating HTM, ...
        std::vector<QString> captions;
        for (const auto &control : report.detail.controls())
            if (control->kind() == Control::Kind::Label && control->name.isEmpty())
                captions.push_back(static_cast<const Label &>(*control).caption);
        const auto htmOf = [&](const QString &name) {
            const auto at = std::find_if(captions.begin(), captions.end(),
                                         [&](const QString &t) { return t.trimmed().endsWith(name); });
            return at != captions.end() && captions.end() - at > 3 ? *(at + 3) : QStringLiteral("<no row>");
        };
        EXPECT_EQ(htmOf("Wall 2"), c.wallHtm) << c.roomType << " " << (c.partwtd ? c.partwtd : "");
        EXPECT_EQ(htmOf("Living"), c.roomHtm) << c.roomType << " " << (c.partwtd ? c.partwtd : "");
    }
}

TEST_F(DesignerReportsPdf, AedCurveReportWordsTheVerdict)
{
    AedReport system(context, sources);
    system.RptNode = "1";
    QString text = pdfText(system);
    for (const char *expected :
         {"System 1", "AED Excursion:", "3600 btuh", "System does NOT have Adequate Exposure Diversity.", "AED Curve",
          "DAL", "Hours are listed in 24-hour format"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();

    AedReport room(context, sources);
    room.RptNode = "3";
    text = pdfText(room);
    EXPECT_TRUE(text.contains("Hourly Fenestration Load Curve")) << text.toStdString();
    EXPECT_FALSE(text.contains("AED Status:"));

    // Without the job tree at hand the item's text and kind come from its row.
    AedReport fromRows(context, {});
    fromRows.RptNode = "n1";
    text = pdfText(fromRows);
    EXPECT_TRUE(text.contains("System 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("System does NOT have Adequate Exposure Diversity.")) << text.toStdString();
}

TEST_F(DesignerReportsPdf, FramedByTheMainReport)
{
    DesignerRegistry registry;
    RegisterFrameDesigners(registry);
    RegisterDesignerReports(registry, sources);
    auto document = AssembleDocument({{"arAEDReport", "1"}, {"arBreakDowns", "1"}, {"arCFMReport", "1"}}, context,
                                     registry);
    ASSERT_TRUE(document.has_value());
    const QString path = dir.filePath("document.pdf");
    ASSERT_TRUE(RenderToPdf(**document, path));
    const QStringList pages = PdfPageTexts(path);
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages.join("").contains("System 1 Breakdown"));
    EXPECT_TRUE(pages.join("").contains("System 1 CFM"));
    EXPECT_TRUE(pages.last().contains("Page " + QString::number(pages.size())));
}

} // namespace
