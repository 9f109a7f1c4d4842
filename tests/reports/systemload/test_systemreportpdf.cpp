// The system load reports rendered to PDF and read back with pdftotext: the
// texts a user sees on each page of each variant, the pies on the chart page,
// the equipment verdicts and the expanded Manual S pages. Set
// CORVANE_KEEP_REPORTS to a folder to keep the rendered files for a look.
#include "reportfixture.h"

#include "reports/frame/reportcontext.h"
#include "reports/generator/assembly.h"
#include "reports/systemload/systemreports.h"
#include "support/testpaths.h"
#include "ui/reports/pdftext.h"
#include "ui/reports/reportrenderer.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::testing;

namespace {

// Blanks collapsed, so that texts read back whatever the layout's spacing;
// the "fi" ligature of the chart legends read as its two letters.
QString squeeze(const QString &text)
{
    // simplified() trims both ends and turns each run of blanks or line ends into one blank, so
    // "System 1   (Average" reads "System 1 (Average". Expected texts must therefore be written
    // with single blanks.
    return QString(text).replace(QChar(0xFB01), QLatin1String("fi")).simplified();
}

// Each test starts from the same system 1 row and catalogue rows written by SetUp. A test usually
// gets its sources from sourcesKept(), builds a report on them and hands it to render(), which
// goes through a real PDF, so the checks see page texts and not the report's controls.
class SystemReportPdf : public ReportFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because every later statement here works on the databases
        // and state it holds.
        ReportFixture::SetUp();
        loadSizedHouse();
        set(1, "pipeloss", 250);
        set(1, "humidloss", 750);
        set(1, "VAV", 0);
        // Some values carry trailing blanks, such as "AC36 ", and the pages are still expected to
        // read "AC36" after squeeze(). The SEa1 pair feeds the row "2000.5 1000 1001 0.5" checked
        // on the expanded pages: 2000.5 - 1000 = 1000.5 prints as 1001, and 1000 / 2000.5 = 0.4999
        // prints as 0.5.
        const std::pair<const char *, const char *> equipment[] = {
            {"SEQinmfg", "Acme "},  {"SEQinmodel", "F80 "},  {"SEQinahri", "F1 "},     {"SEQhtg", "40000"},
            {"SEQhp", "0"},         {"SEQoutmfg", "Acme "},  {"SEQoutmodel", "AC36 "}, {"SEQoutcoil", "C36  "},
            {"SEQoutfurn", "F80 "}, {"SEQoutahri", "R1 "},   {"SEQtotalclg", "36000"}, {"SEQsens", "27000"},
            {"SEQlat", "1000"},     {"SEa1total", "2000.5"}, {"SEa1sens", "1000"},     {"SEP1perc", "140%"}};
        for (const auto &[column, value] : equipment)
            set(1, column, QString(value));
        // Called after the columns are written, so that it works on the values set above.
        rollUp(1);
        // The keys F1 and R1 are the ones stored in SEQinahri and SEQoutahri above; changing one
        // side alone loses the match. The input of 80 is what the equipment page is expected to
        // show as 80000 btuh.
        catalogue().execute("INSERT INTO furn (arirefnumber, afue, Input) VALUES ('F1', '80', '80')");
        catalogue().execute("INSERT INTO ari (arirefnumber, SEER, EER95F) VALUES ('R1', '13', '11.2')");
        const QString picture = buildDir() + "/dbfiles/mj8.bmp";
        // The copy depends on the picture being in the build folder, so the tests also run without
        // it; the report then leaves the picture's place empty.
        if (QFile::exists(picture))
            QFile::copy(picture, state().dataPath("mj8.bmp"));
    }

    // Renders the report of the item and returns the text of its pages.
    QStringList render(const std::shared_ptr<Report> &report, const QString &name)
    {
        // Margins are in twips, 1440 to the inch, so 360 is a quarter inch. They are set on the
        // caller's own report, which keeps them after the call.
        report->page.leftMargin = report->page.rightMargin = 360;
        report->page.topMargin = report->page.bottomMargin = 360;
        // The name becomes the file name here and in the kept folder, so two renders in one test
        // need different names to leave both files behind.
        const QString path = state().dataPath(name + ".pdf");
        QString error;
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        // After a failure the function goes on, and the callers' checks of the page count stop the
        // test before they index a page.
        EXPECT_TRUE(RenderToPdf(*report, path, &error)) << error.toStdString();
        const QString keep = qEnvironmentVariable("CORVANE_KEEP_REPORTS");
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            // QFile::copy refuses to overwrite, so without this removal a second run would leave
            // the old report in the folder.
            QFile::remove(keep + "/" + name + ".pdf");
            QFile::copy(path, keep + "/" + name + ".pdf");
        }
        QStringList pages;
        // Pages are squeezed one by one, so that the index in the list stays the page number
        // counted from 0.
        for (const QString &page : PdfPageTexts(path))
            pages << squeeze(page);
        return pages;
    }

    SystemReportSources &sourcesKept()
    {
        // sources() returns a value, and the member keeps it alive beyond this call. Each call
        // destroys the object of the call before, which ends earlier references, so render a
        // report before asking for the sources of the next one.
        m_sources = std::make_unique<SystemReportSources>(sources());
        return *m_sources;
    }
    std::unique_ptr<SystemReportSources> m_sources;
};

TEST_F(SystemReportPdf, TheBaseReportPrintsOnePageWithTheSummaryAndTotals)
{
    // The key is given in its tree form "n1" here, while other tests pass plain "1"; both stand
    // for system 1.
    const QStringList pages = render(MakeSystemReport(sourcesKept(), "n1"), "arSystemReport");
    // ASSERT, because the next line indexes the list and an empty one must stop the test.
    ASSERT_EQ(pages.size(), 1);
    const QString &p = pages[0];
    for (const char *text : {"System 1 (Average Load Procedure)",
                             "Design Conditions",
                             "Location: Denver, CO",
                             "Elevation: 5280 ft",
                             "Daily Range: High",
                             "Outdoor Dry Bulb",
                             "Indoor Dry Bulb",
                             "Heat/Loss Summary (July Heat Load Calculations)",
                             "Gross Area",
                             "Sensible Gain",
                             "Latent Gain",
                             "Room Internal Loads",
                             "Winter Humidification Load",
                             "Hot Water Piping Load",
                             "Duct Loss/Gain EHLF=",
                             "AED Excursion",
                             "Subtotal",
                             "Total Heating",
                             "Total Cooling",
                             "kw of electric heat",
                             "Linear ft. of Hydronic Baseboard",
                             "Nominal Tons of Total Cooling",
                             "Nominal Tons of Sensible Cooling",
                             "Approved ACCA MJ8",
                             "*Calculations are based on the ACCA Manual J 8th Edition"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(text))) << text << "\n" << p.toStdString();
    // The expected figures come from the model built for the same item, not from fixed numbers.
    // The test therefore proves that the page prints what the model holds, and does not break when
    // the sample house changes.
    const SystemReportModel m = build("1");
    EXPECT_TRUE(p.contains("Heated Area " + m.heatedArea));
    EXPECT_TRUE(p.contains("Total Heating " + m.totalHeating + " Btuh"));
    EXPECT_TRUE(p.contains("Total Cooling " + m.totalCooling + " Btuh"));
    EXPECT_TRUE(p.contains("Subtotal " + m.subtotalHeat + " " + m.subtotalSensible + " " + m.subtotalLatent));
    EXPECT_TRUE(p.contains("Infiltration " + m.rows[Infiltration].loss + " " + m.rows[Infiltration].sensible));
    // Every text contains the empty string, so the check after this one would prove nothing if the
    // advice were empty.
    ASSERT_FALSE(m.aedAdvice.isEmpty());
    EXPECT_TRUE(p.contains(m.aedAdvice));
    // The base variant must stay free of the pages that the chart and equipment variants add.
    EXPECT_FALSE(p.contains("Load Chart"));
    EXPECT_FALSE(p.contains("Equipment Selection"));
}

TEST_F(SystemReportPdf, TheChartReportAddsTheLoadChartPage)
{
    const QStringList pages = render(MakeSystemReportChart(sourcesKept(), "1"), "arSystemReportchart");
    // Page 0 is the summary of the base report; the chart is looked for on page 1 alone.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains("System 1 Load Chart")) << pages[1].toStdString();
    EXPECT_TRUE(pages[1].contains("Heat Loss Percentages"));
    EXPECT_TRUE(pages[1].contains("Heat Gain Percentages"));
    for (const char *legend : {"Walls", "Windows & Skylights", "Misc System Loss", "Internal Gains", "Duct Loss",
                               "Infiltration", "Ventilation"})
        EXPECT_TRUE(pages[1].contains(legend)) << legend << "\n" << pages[1].toStdString();
    EXPECT_TRUE(pages[1].contains("%"));
}

TEST_F(SystemReportPdf, TheEquipmentReportsEndWithTheEquipmentPage)
{
    // With the equipment variant the second page is the equipment page, since no chart page comes
    // between.
    const QStringList manS = render(MakeSystemReportManS(sourcesKept(), "1"), "arSystemReportmanS");
    ASSERT_EQ(manS.size(), 2);
    const QString &p = manS[1];
    for (const char *text :
         {"Equipment Selection", "Design Conditions", "Heating Equipment", "Cooling Equipment", "Summary",
          "MJ8 Calculations", "Equipment Capacities", "Efficiency (AFUE): 80", "Heating Input (btuh): 80000",
          "SEER - EER@95: 13 - 11.2", "Heat Pump HSPF: n/a", "Relative Humidity: 50%", "Not Sufficient", "Sufficient",
          "Calculated HeatPump Output @ Design (btuh): 0"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(text))) << text << "\n" << p.toStdString();
    // The verdicts print in their colours: the page's only red and green.
    auto page = MakeSystemReportManS(sourcesKept(), "1");
    page->page.leftMargin = page->page.rightMargin = page->page.topMargin = 360;
    // The page index counts from 0, so 1 is the equipment page, drawn at 96 dpi. Colours have to
    // be read from an image, as the text read back from the PDF carries none.
    const QImage image = RenderPageImage(*page, 1, 96);
    int red = 0, green = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The comparison adds 1 or 0. Pure red (255,0,0) counts, while white fails the limits
            // on green and blue and black fails the one on red, so paper and ordinary text add
            // nothing. The slack in the limits admits pixels that smoothing has slightly
            // lightened.
            red += c.red() > 200 && c.green() < 90 && c.blue() < 90;
            green += c.green() > 150 && c.red() < 90 && c.blue() < 90;
        }
    // More than 20 pixels of each colour are asked for, so that a few stray edge pixels cannot
    // pass for a printed verdict.
    EXPECT_GT(red, 20);
    EXPECT_GT(green, 20);

    const QStringList all = render(MakeSystemReportAll(sourcesKept(), "1"), "arSystemReportall");
    // The full variant puts the chart between the summary and the equipment page, which moves the
    // equipment to index 2.
    ASSERT_EQ(all.size(), 3);
    EXPECT_TRUE(all[1].contains("Heat Loss Percentages") || all[1].contains("Load Chart"));
    EXPECT_TRUE(all[2].contains("Equipment Selection"));
}

TEST_F(SystemReportPdf, ZoneAndRoomReportsCarryTheirOwnHeadings)
{
    set(1, "VAV", 1);
    // The sources are taken after VAV was set to 1. With SetUp's 0 the same zone 5 prints "Average
    // Load Procedure", as the assembly test expects.
    const QStringList zone = render(MakeSystemReport(sourcesKept(), "5"), "zone");
    ASSERT_EQ(zone.size(), 1);
    EXPECT_TRUE(zone[0].contains("Zone 1 (Peak Load Procedure)"));
    EXPECT_TRUE(zone[0].contains("AED Excursion n/a"));
    // The report is held in a variable because its node is looked at after rendering.
    auto roomReport = MakeSystemReportChart(sourcesKept(), "n6");
    const QStringList room = render(roomReport, "room");
    EXPECT_TRUE(room[0].contains("Kitchen (Peak Load Procedure)"));
    EXPECT_EQ(roomReport->RptNode, "6"); // the tree key's "n" is dropped
}

TEST_F(SystemReportPdf, TheExpandedManualSReportPrintsItsTwoPages)
{
    const QStringList pages = render(MakeSystemReportManSExp(sourcesKept(), "1"), "arSystemReportmanSexp");
    ASSERT_EQ(pages.size(), 2);
    for (const char *text :
         {"System 1", "Design Conditions", "Location: Denver, CO", "Summer Design RH% 50%", "Heating Equipment",
          "Outdoor Equipment", "Oudoor Unit Model: AC36", "Calculated HeatPump Output @ Design (btuh):"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text << "\n" << pages[0].toStdString();
    // The row of figures at the end is read across its cells, so it also fixes their order; it
    // follows from the SEa1 values in SetUp.
    for (const char *text :
         {"Expanded Manual S (ACCA Guidelines)", "MJ8 Design Calculations", "Manufacturers Performance Data (A)",
          "Manufacturers Performance Data (B)", "Lower CFM", "Higher CFM", "Rated CFN @ Design RA Temperature:",
          "Intopolated Equipment Capacity", "Excess Latent Capacity Calculation", "Capacity @ Design CFM/RA (F wb)",
          "Equipment Capacity as a % of Design", "140%", "Heat Pump Data", "Furnace Data", "Supplemental Heat Required",
          "Calculated Airflow", "Entering Coil Temperature = 75 (F db)", "2000.5 1000 1001 0.5"})
        EXPECT_TRUE(pages[1].contains(QString::fromUtf8(text))) << text << "\n" << pages[1].toStdString();
}

TEST_F(SystemReportPdf, NoItemPrintsNothingButTheMessage)
{
    // No item key is passed, which leaves the report without a node.
    const QStringList pages = render(MakeSystemReport(sourcesKept()), "empty");
    // The whole list is compared, so the message must come exactly once and alone.
    EXPECT_EQ(prompt.messages(), QStringList{kNoReportNodeMessage});
    // The page count is left open: the loop accepts no pages as well as blank ones.
    for (const QString &page : pages)
        EXPECT_FALSE(page.contains("Loss/Gain")) << page.toStdString();
}

TEST_F(SystemReportPdf, ThePictureIsDrawnWhenTheFileIsThereAndLeftEmptyWhenNot)
{
    QImage picture(96, 84, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // SetUp may have copied the real picture here; it has to go so that only the blue one can be
    // drawn.
    QFile::remove(state().dataPath("mj8.bmp"));
    ASSERT_TRUE(picture.save(state().dataPath("mj8.bmp"), "BMP"));
    auto report = MakeSystemReport(sourcesKept(), "1");
    report->page.leftMargin = report->page.topMargin = 360;
    const double dpi = 48;
    // Samples one point inside the picture. 96 by 84 pixels at 96 dpi are 1440 by 1260 twips,
    // whose halves are the 720 and 630 added here. At 48 dpi, x is 10620 twips or pixel 354, and y
    // is 4410 twips or pixel 147. The 360 must equal the margins set on the report.
    auto pixel = [&](const QImage &page) {
        return page.pixelColor(int(TwipsToDevice(360 + 9540 + 720, dpi)), int(TwipsToDevice(360 + 3420 + 630, dpi)));
    };
    EXPECT_EQ(pixel(RenderPageImage(*report, 0, dpi)), QColor(Qt::blue));
    QFile::remove(state().dataPath("mj8.bmp"));
    // A new report is built after the removal, so that nothing loaded by the first one can show
    // up; the point must then be plain paper.
    auto without = MakeSystemReport(sourcesKept(), "1");
    without->page.leftMargin = without->page.topMargin = 360;
    EXPECT_EQ(pixel(RenderPageImage(*without, 0, dpi)), QColor(Qt::white));
}

TEST_F(SystemReportPdf, TheAssemblyPrintsTheRegisteredReportsInsideTheMainReport)
{
    // What the program's own look-ups of design grains and altitude factors
    // read: the job record and the altitude tables.
    auto script = [](const QString &name) {
        QFile file(sourceDir() + "/refdata/schema/" + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    };
    const QString jobSchema = script("loaddata.sql");
    // Cuts one statement out of the schema script, up to and including its closing ");". With the
    // start at 100 and the ");" at 400 the length is 400 + 2 - 100 = 302. A ");" inside the
    // statement would end the cut too early.
    const qsizetype from = jobSchema.indexOf("CREATE TABLE \"custdata\"");
    db().executeScript(jobSchema.mid(from, jobSchema.indexOf(");", from) + 2 - from));
    state().dbWeatherCust = folder.createDatabase("wbincust.mdb");
    state().dbWeatherCust.executeScript(script("wbincust.sql"));
    sources(); // the job tree of the rows
    DesignerRegistry registry;
    RegisterFrameDesigners(registry);
    RegisterSystemLoadDesigners(registry); // the texts of the rows
    ReportContext context;
    context.header.customerName = "Smith";
    context.header.jobNumber = "1234";
    context.state = &state();
    context.design = &design;
    context.leadExport = std::make_shared<LeadExport>(state().dataPath("sendleadfile.txt"));
    // The catalogue is moved into the state, so catalogue() must not be used after this line.
    state().dbData1 = std::move(catalogue());
    ReportChoice choice;
    // Summary, chart and equipment together give one combined report for system 1. With the zone
    // summary and the expanded Manual S report below, that makes the three system reports counted
    // at the end.
    choice.boxes[kBoxSystemSummary] = choice.boxes[kBoxSystemChart] = choice.boxes[kBoxSystemEquipment] = true;
    choice.boxes[kBoxZoneSummary] = choice.boxes[kBoxManualS] = true;
    choice.systems = {1};
    choice.zones = {5};
    auto document = AssembleDocument(PlanReports(choice), context, registry);
    ASSERT_TRUE(document.has_value());
    const QString path = state().dataPath("assembled.pdf");
    ASSERT_TRUE(RenderToPdf(**document, path));
    const QStringList pages = PdfPageTexts(path);
    // The pages are joined because the test asks whether each report was printed, not on which
    // page.
    const QString all = squeeze(pages.join(" "));
    EXPECT_TRUE(all.contains("System 1 (Average Load Procedure)"));
    EXPECT_TRUE(all.contains("System 1 Load Chart"));
    EXPECT_TRUE(all.contains("Equipment Selection"));
    EXPECT_TRUE(all.contains("Zone 1 (Average Load Procedure)"));
    EXPECT_TRUE(all.contains("Expanded Manual S (ACCA Guidelines)"));
    EXPECT_EQ(context.systemReportCount, 3);
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.messages().join("\n").toStdString();
    // Printing also writes the lead export; its first record must begin with the quoted system
    // name.
    QFile lead(context.leadExport->path());
    ASSERT_TRUE(lead.open(QIODevice::ReadOnly));
    EXPECT_TRUE(lead.readAll().startsWith("\"System 1\","));
}

TEST_F(SystemReportPdf, ThePreviewShowsTheReport)
{
    auto report = MakeSystemReportAll(sourcesKept(), "1");
    report->page.leftMargin = report->page.rightMargin = 360;
    QPrinter printer(QPrinter::HighResolution);
    // The dialog is declared after the report and the printer, so it is destroyed before them.
    auto preview = MakePreviewDialog(*report, printer, nullptr);
    preview->show();
    // The preview does its work from the event loop, which no one else runs in a test; several
    // rounds let follow-up events be handled before the pages are counted.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    auto *widget = preview->findChild<QPrintPreviewWidget *>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->pageCount(), 3); // summary, load chart, equipment
    EXPECT_TRUE(report->started());
    // The caption is read from the control itself, so its three blanks remain, unlike in the
    // squeezed page texts.
    EXPECT_EQ(report->label("lblTitle")->caption, "System 1   (Average Load Procedure)");
    const QString keep = qEnvironmentVariable("CORVANE_KEEP_REPORTS");
    if (!keep.isEmpty())
        preview->grab().save(keep + "/preview.png");
    preview->close();
}

} // namespace
