// The main report framing a document of three subreports, written to PDF,
// and a guard on the rendered page frame.
#include "reports/frame/mainreport.h"
#include "reports/generator/assembly.h"
#include "ui/common/programinfo.h"
#include "ui/reports/frmreports.h"
#include "ui/reports/pdftext.h"
#include "ui/reports/reportrenderer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

using namespace corvane;
using namespace corvane::reports;

namespace {

ReportContext smithContext()
{
    ReportContext c;
    c.header.companyName = "Acme Heating & Cooling";
    c.header.companyAddress = "1 Main St";
    c.header.companyCity = "Dayton";
    c.header.companyState = "OH";
    c.header.companyZip = "45402";
    c.header.companyPhone = "555-0100";
    c.header.companyEmail = "info@acme.example";
    c.header.customerName = "Smith";
    c.header.customerAddress = "12 Oak Ave";
    c.header.customerCity = "Springfield";
    c.header.customerState = "IL";
    c.header.customerZip = "62701";
    c.header.customerPhone = "555-0199";
    c.header.jobNumber = "1234";
    c.header.salesConsultant = "Pat Jones";
    c.header.jobDate = "12/27/2026";
    c.header.notes = "Notes of the job.";
    SetContextVersion(c);
    return c;
}

// A report of n table rows in one detail band.
class RowsReport : public Report {
public:
    RowsReport(QString name, int rows)
        : Report(QStringLiteral("arRows"))
        , m_name(std::move(name))
        , m_rows(rows)
    {
    }

protected:
    void reportStart() override
    {
        detail.addLabel("title", 1440, 90, 8640, 360, m_name).font.bold = true;
        for (int i = 0; i < m_rows; ++i)
            detail.addLabel(QStringLiteral("r%1").arg(i), 90, 540 + 270 * i, 6000, 270,
                            m_name + QStringLiteral(" row ") + QString::number(i));
    }

private:
    QString m_name;
    int m_rows;
};

DesignerRegistry registryWithRows()
{
    DesignerRegistry registry;
    RegisterFrameDesigners(registry);
    registry.add("arShort", [](ReportContext &) { return std::make_shared<RowsReport>("Short report", 3); });
    registry.add("arLong", [](ReportContext &) { return std::make_shared<RowsReport>("Long report", 150); });
    return registry;
}

TEST(MainReportPdf, ThreeSubreportsFramedOnEveryPage)
{
    ReportContext context = smithContext();
    const DesignerRegistry registry = registryWithRows();
    auto document = AssembleDocument({{"arShort", "1"}, {"arLong", "2"}, {"arNoteReport", ""}}, context, registry);
    ASSERT_TRUE(document.has_value());
    QTemporaryDir dir;
    // CORVANE_KEEP_TEST_OUTPUT=1 keeps the PDF for a look.
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("CORVANE_KEEP_TEST_OUTPUT"));
    const QString path = dir.filePath("main.pdf");
    if (!dir.autoRemove())
        std::cout << "PDF kept at " << path.toStdString() << "\n";
    ASSERT_TRUE(RenderToPdf(**document, path));

    EXPECT_EQ(corvane::testing::PdfTitle(path), QStringLiteral("Corvane Report - Job: 1234 - Customer: Smith"));
    const QStringList pages = corvane::testing::PdfPageTexts(path);
    // 3 rows: one page; 150 rows of 270 twips: more than two pages; notes: one.
    ASSERT_GE(pages.size(), 5);
    const ProgramVersion v = programVersion();
    const QString version =
        QStringLiteral("Pellix Corvane Report Version %1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
    for (int i = 0; i < pages.size(); ++i) {
        const QString &page = pages[i];
        SCOPED_TRACE("page " + std::to_string(i + 1));
        EXPECT_TRUE(page.contains("Acme Heating & Cooling"));
        EXPECT_TRUE(page.contains("Smith"));
        EXPECT_TRUE(page.contains("Job#:"));
        EXPECT_TRUE(page.contains("1234"));
        EXPECT_TRUE(page.contains("Springfield, IL 62701"));
        EXPECT_TRUE(page.contains("Sales Consultant:"));
        EXPECT_TRUE(page.contains(version));
        EXPECT_TRUE(page.contains(QStringLiteral("Page %1").arg(i + 1)));
        EXPECT_FALSE(page.contains(QStringLiteral("Page %1").arg(i + 2)));
    }
    EXPECT_TRUE(pages[0].contains("Short report row 2"));
    EXPECT_FALSE(pages[0].contains("Long report"));
    EXPECT_TRUE(pages[1].contains("Long report row 0"));
    EXPECT_FALSE(pages[1].contains("Long report row 149"));
    EXPECT_TRUE(pages[pages.size() - 2].contains("Long report row 149"));
    EXPECT_TRUE(pages.back().contains("Notes of the job."));
    EXPECT_FALSE(pages.back().contains("Long report"));
}

// The frame of page 1 as painted at 96 dpi: nothing in the margins, the
// header texts inside their boxes, the rule under the header and the page
// number at the bottom right.
TEST(MainReportPdf, PageFrameGuard)
{
    ReportContext context = smithContext();
    MainReport report(context);
    report.start();
    const double dpi = 96;
    const QImage page = RenderPageImage(report, 0, dpi);
    ASSERT_EQ(page.width(), 816); // 8.5 in
    ASSERT_EQ(page.height(), 1056);
    auto px = [&](double twips) { return int(TwipsToDevice(twips, dpi)); };
    auto inkIn = [&](double left, double top, double width, double height) {
        int ink = 0;
        for (int y = px(top); y < px(top + height); ++y)
            for (int x = px(left); x < px(left + width); ++x)
                ink += qGray(page.pixel(x, y)) < 160;
        return ink;
    };
    const double m = 360; // margins
    // The margins stay blank.
    EXPECT_EQ(inkIn(0, 0, 12240, m - 15), 0);
    EXPECT_EQ(inkIn(0, 0, m - 15, 15840), 0);
    EXPECT_EQ(inkIn(12240 - m + 15, 0, m - 15, 15840), 0);
    EXPECT_EQ(inkIn(0, 15840 - m + 15, 12240, m - 15), 0);
    // Each header value prints inside its own box (the page header starts at
    // the top margin), and its text fits the box's width.
    struct Box {
        const char *name;
    } boxes[] = {{"lblcompany"},  {"lblcaddress"}, {"lblcphone"}, {"lblname"}, {"lbladdress"},
                 {"lblcity"},     {"lblphone"},    {"Label1"},    {"lbleng"},  {"Label2"},
                 {"lblproposal"}, {"Label3"},      {"lbldate"}};
    for (const Box &b : boxes) {
        const Label *l = report.label(b.name);
        ASSERT_NE(l, nullptr) << b.name;
        EXPECT_GT(inkIn(m + l->left, m + l->top, l->width, l->height), 20) << b.name;
        QFont font(l->font.family);
        font.setPointSizeF(l->font.pointSize);
        font.setBold(l->font.bold);
        EXPECT_LE(QFontMetricsF(font, &page).horizontalAdvance(l->caption), TwipsToDevice(l->width, dpi)) << b.name;
    }
    // The rule across the page under the header.
    const int ruleY = px(m + 1980);
    int dark = 0;
    for (int x = px(m + 90); x < px(m + 11430); ++x)
        dark += qGray(page.pixel(x, ruleY)) < 160 || qGray(page.pixel(x, ruleY + 1)) < 160;
    EXPECT_GT(dark, px(11340) * 9 / 10);
    // The footer: version line at the left, "Page 1" at the right.
    const double footerTop = 15840 - m - 450;
    EXPECT_GT(inkIn(m + 90, footerTop + 90, 4770, 270), 20);
    EXPECT_GT(inkIn(m + 10260, footerTop + 90, 1170, 270), 10);
    // Between header and footer the empty detail band stays blank.
    EXPECT_EQ(inkIn(m, m + 2025 + 30, 11490, footerTop - m - 2025 - 60), 0);
}

} // namespace

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>

namespace {

// The preview: the document's pages, page navigation, the report's title.
// CORVANE_PREVIEW_SHOT=<file.png> saves what it shows (run under Xvfb to
// look at it).
TEST(MainReportPreview, ShowsEveryPageOfTheDocument)
{
    ReportContext context = smithContext();
    const DesignerRegistry registry = registryWithRows();
    auto document = AssembleDocument({{"arShort", "1"}, {"arLong", "2"}, {"arNoteReport", ""}}, context, registry);
    ASSERT_TRUE(document.has_value());
    QPrinter printer(QPrinter::HighResolution);
    auto preview = MakePreviewDialog(**document, printer, nullptr);
    preview->show();
    QApplication::processEvents();
    auto *widget = preview->findChild<QPrintPreviewWidget *>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->pageCount(), (*document)->pageCount());
    EXPECT_GE(widget->pageCount(), 5);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Corvane Report - Job: 1234 - Customer: Smith"));
    widget->setCurrentPage(2);
    EXPECT_EQ(widget->currentPage(), 2);
    widget->setCurrentPage(1);
    if (const QString shot = qEnvironmentVariable("CORVANE_PREVIEW_SHOT"); !shot.isEmpty()) {
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        preview->grab().save(shot);
        if (qEnvironmentVariableIsSet("CORVANE_PREVIEW_WAIT")) {
            QTimer::singleShot(qEnvironmentVariableIntValue("CORVANE_PREVIEW_WAIT"), preview.get(), &QDialog::accept);
            preview->exec();
        }
    }
    preview->close();
}

} // namespace
