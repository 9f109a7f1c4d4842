// The report engine on the offscreen platform: layout over pages, growing
// subreports and labels, page breaks, page numbers over the document, and
// output to PDF read back with pdftotext.
#include "data/numbers.h"
#include "reports/engine/report.h"
#include "ui/reports/pdftext.h"
#include "ui/reports/reportrenderer.h"

#include "support/scriptedprompt.h"
#include "support/tempdatafolder.h"

#include <QBuffer>
#include <QImage>
#include <QLocale>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvane;
using namespace corvane::reports;

namespace {

// A frame like the program's main report: a header block and a page footer
// with "Page n".
std::shared_ptr<Report> framedReport()
{
    auto report = std::make_shared<Report>(QStringLiteral("arFrame"));
    report->page.leftMargin = report->page.rightMargin = 360;
    report->page.topMargin = report->page.bottomMargin = 360;
    report->pageHeader.height = 1000;
    report->pageHeader.addLabel(QStringLiteral("lblHead"), 360, 90, 6000, 360, QStringLiteral("HEADERBLOCK"));
    report->pageHeader.addLine(QStringLiteral("Line2"), 90, 900, 11430, 900);
    report->pageFooter.height = 450;
    report->pageFooter.addLabel(QStringLiteral("lblPgNum"), 10260, 90, 1170, 270);
    report->onPageFooterBeforePrint = [](Report &r, int page) {
        r.pageFooter.label(QStringLiteral("lblPgNum"))->caption = QStringLiteral("Page ") + QString::number(page);
    };
    report->onReportStart = [](Report &r) { r.title = QStringLiteral("Frame Title"); };
    return report;
}

// A child report of rows 270 twips apart, each "<prefix> row <i>".
std::shared_ptr<Report> rowsReport(const QString &prefix, int rows)
{
    auto report = std::make_shared<Report>(QStringLiteral("arRows"));
    report->onReportStart = [prefix, rows](Report &r) {
        r.detail.addLabel(QStringLiteral("lblTitle"), 90, 0, 8000, 360, prefix + QStringLiteral(" title"));
        for (int i = 0; i < rows; ++i) {
            r.detail.addLabel(QStringLiteral("row%1").arg(i), 90, 400 + 270 * i, 4000, 270,
                              prefix + QStringLiteral(" row ") + QString::number(i));
            Line &line = r.detail.addLine(QStringLiteral("sep%1").arg(i), 90, 400 + 270 * i, 11430, 400 + 270 * i);
            line.style = LineStyle::Dot;
            line.color = kLightGrey;
        }
    };
    return report;
}

// Places children in the frame's detail band as the report assembly does:
// each at the running top, 10 twips high and growing, with a page break
// before each but the first.
void assemble(Report &frame, const std::vector<std::shared_ptr<Report>> &children)
{
    int top = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        SubreportControl &sub = frame.detail.addSubreport(QStringLiteral("SubRp%1").arg(i), 0, top, frame.printWidth,
                                                          10, children[i]);
        top += sub.height + 50;
        if (i + 1 < children.size())
            frame.detail.addPageBreak(QStringLiteral("pb%1").arg(i), top);
    }
}

// The page on which text first appears, 0-based; -1 when it does not.
int pageOf(const QStringList &pages, const QString &text)
{
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i].contains(text))
            return i;
    return -1;
}

class ReportEngine : public ::testing::Test {
protected:
    // CORVANE_KEEP_TEST_OUTPUT=1 keeps the PDFs for a look.
    ReportEngine() { m_dir.setAutoRemove(qEnvironmentVariableIsEmpty("CORVANE_KEEP_TEST_OUTPUT")); }
    QString pdfPath(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

TEST_F(ReportEngine, SubreportsStartOnNewPagesAndPageNumbersRunOverTheDocument)
{
    auto frame = framedReport();
    // Short, longer than two pages, and a single long label that grows.
    auto longLabel = std::make_shared<Report>(QStringLiteral("arText"));
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("text line %1").arg(i);
    Label &text = longLabel->detail.addLabel(QStringLiteral("Label5"), 0, 810, 11340, 360, lines.join('\n'));
    text.canGrow = true;
    longLabel->detail.addLabel(QStringLiteral("lblAfter"), 0, 1200, 4000, 270, QStringLiteral("after the text"));
    assemble(*frame, {rowsReport(QStringLiteral("first"), 5), rowsReport(QStringLiteral("second"), 120), longLabel});

    const QString path = pdfPath(QStringLiteral("three.pdf"));
    ASSERT_TRUE(RenderToPdf(*frame, path));
    const QStringList pages = corvane::testing::PdfPageTexts(path);
    ASSERT_GE(pages.size(), 5);
    EXPECT_EQ(corvane::testing::PdfTitle(path), QStringLiteral("Frame Title"));
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains(QLatin1String("HEADERBLOCK"))) << "page " << i + 1;
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Page %1").arg(i + 1))) << "page " << i + 1;
    }
    // Each child starts a page; the long one breaks across pages and keeps
    // its rows in order.
    EXPECT_EQ(pageOf(pages, QStringLiteral("first title")), 0);
    const int second = pageOf(pages, QStringLiteral("second title"));
    EXPECT_EQ(second, 1);
    const int lastRow = pageOf(pages, QStringLiteral("second row 119"));
    EXPECT_GE(lastRow, second + 1);
    for (int i = 1; i < 120; ++i)
        EXPECT_GE(pageOf(pages, QStringLiteral("second row %1").arg(i)),
                  pageOf(pages, QStringLiteral("second row %1").arg(i - 1)));
    const int third = pageOf(pages, QStringLiteral("text line 0"));
    EXPECT_EQ(third, lastRow + 1);
    // The grown label pushed the label below it down, past its last line.
    EXPECT_EQ(pageOf(pages, QStringLiteral("text line 29")), third);
    const QString &thirdPage = pages[third];
    EXPECT_GT(thirdPage.indexOf(QLatin1String("after the text")), thirdPage.indexOf(QLatin1String("text line 29")));
    EXPECT_EQ(frame->pageCount(), pages.size());
}

TEST_F(ReportEngine, ARowThatDoesNotFitMovesWholeToTheNextPage)
{
    auto frame = framedReport();
    auto rows = std::make_shared<Report>(QStringLiteral("arRows"));
    // Two cells per row, the right one taller: both must go to the same page.
    for (int i = 0; i < 60; ++i) {
        rows->detail.addLabel(QStringLiteral("a%1").arg(i), 0, 600 * i, 3000, 270, QStringLiteral("left %1").arg(i));
        rows->detail.addLabel(QStringLiteral("b%1").arg(i), 4000, 600 * i, 3000, 590,
                              QStringLiteral("right %1").arg(i));
    }
    assemble(*frame, {rows});
    ReportDocument doc(*frame, nullptr);
    ASSERT_GE(doc.pageCount(), 2);
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QStringList texts = doc.pageTexts(p);
        for (int i = 0; i < 60; ++i)
            EXPECT_EQ(texts.contains(QStringLiteral("left %1").arg(i)),
                      texts.contains(QStringLiteral("right %1").arg(i)))
                << "row " << i << " page " << p;
    }
}

TEST_F(ReportEngine, NoBlankPagesAndAnEmptyDocumentIsOnePage)
{
    // Nothing chosen: the frame alone, one page with header and "Page 1".
    auto empty = framedReport();
    const QString path = pdfPath(QStringLiteral("empty.pdf"));
    ASSERT_TRUE(RenderToPdf(*empty, path));
    const QStringList pages = corvane::testing::PdfPageTexts(path);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QLatin1String("HEADERBLOCK")));
    EXPECT_TRUE(pages[0].contains(QLatin1String("Page 1")));

    // A page break at the top of a page, and one right after a child that
    // ends exactly at a page break of its own, add no empty page.
    auto frame = framedReport();
    auto child = std::make_shared<Report>(QStringLiteral("arChild"));
    child->detail.addPageBreak(QStringLiteral("pb0"), 0);
    child->detail.addLabel(QStringLiteral("one"), 0, 0, 2000, 270, QStringLiteral("page one"));
    child->detail.addPageBreak(QStringLiteral("pb1"), 300);
    child->detail.addLabel(QStringLiteral("two"), 0, 300, 2000, 270, QStringLiteral("page two"));
    assemble(*frame, {child, rowsReport(QStringLiteral("next"), 1)});
    ReportDocument doc(*frame, nullptr);
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_TRUE(doc.pageTexts(0).contains(QStringLiteral("page one")));
    EXPECT_TRUE(doc.pageTexts(1).contains(QStringLiteral("page two")));
    EXPECT_TRUE(doc.pageTexts(2).contains(QStringLiteral("next title")));
}

TEST_F(ReportEngine, StartEventsRunOnceInDocumentOrderAndAFailureKeepsWhatWasFilled)
{
    corvane::testing::TempDataFolder folder;
    corvane::testing::ScriptedPrompt scripted;
    QStringList order;
    auto frame = framedReport();
    frame->onReportStart = [&order](Report &) { order << QStringLiteral("main"); };
    auto failing = std::make_shared<Report>(QStringLiteral("arFailing"));
    failing->detail.addLabel(QStringLiteral("lblA"), 0, 0, 3000, 270, QStringLiteral("design A"));
    failing->detail.addLabel(QStringLiteral("lblB"), 0, 300, 3000, 270, QStringLiteral("design B"));
    failing->onReportStart = [&order](Report &r) {
        order << QStringLiteral("failing");
        r.label(QStringLiteral("lblA"))->caption = QStringLiteral("filled A");
        throw std::runtime_error("no such item");
    };
    auto after = rowsReport(QStringLiteral("after"), 1);
    after->onDetailFormat = [&order](Report &) { order << QStringLiteral("after format"); };
    assemble(*frame, {failing, after});

    const QString path = pdfPath(QStringLiteral("fail.pdf"));
    ASSERT_TRUE(RenderToPdf(*frame, path));
    ReportDocument again(*frame, nullptr); // a second layout starts nothing again
    EXPECT_EQ(order, (QStringList{"main", "failing", "after format", "after format"}));
    ASSERT_EQ(scripted.messages().size(), 1);
    EXPECT_TRUE(scripted.messages()[0].contains(QLatin1String("arFailing")));
    EXPECT_TRUE(scripted.messages()[0].contains(QLatin1String("ReportStart()")));
    const QStringList pages = corvane::testing::PdfPageTexts(path);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QLatin1String("filled A")));
    EXPECT_TRUE(pages[0].contains(QLatin1String("design B")));
    EXPECT_TRUE(pages[1].contains(QLatin1String("after row 0")));
}

TEST_F(ReportEngine, PicturesChartsShapesAndHiddenControlsPaint)
{
    auto report = framedReport();
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
    }
    report->detail.addPicture(QStringLiteral("img"), 0, 0, 1440, 1440).data = png;
    ChartHost &pie = report->detail.addChart(QStringLiteral("pie"), 0, 2000, 6000, 4000);
    pie.chart.type = ChartSpec::Type::Pie;
    pie.chart.slices = {{QStringLiteral("Walls"), 3}, {QStringLiteral("Windows"), 1}};
    pie.chart.pieCaption = QStringLiteral("Heat Loss Percentages");
    ChartHost &xy = report->detail.addChart(QStringLiteral("xy"), 0, 6500, 6000, 4000);
    xy.chart.type = ChartSpec::Type::XYLine;
    xy.chart.series = {{QStringLiteral("Curve"), {{8, 1}, {12, 5}, {20, 2}}, rgb(0, 0, 255)}};
    xy.chart.xAxis.title = QStringLiteral("Hour");
    Shape &box = report->detail.addShape(QStringLiteral("box"), 7000, 0, 1440, 1440);
    box.backColor = rgb(0, 0, 255);
    Label &hidden = report->detail.addLabel(QStringLiteral("hidden"), 7000, 2000, 3000, 270, QStringLiteral("HIDDEN"));
    hidden.visible = false;

    const double dpi = 48;
    const QImage page = RenderPageImage(*report, 0, dpi);
    auto at = [&](double xTwips, double yTwips) {
        const double top = report->page.topMargin + report->pageHeader.height;
        return page.pixelColor(int(TwipsToDevice(report->page.leftMargin + xTwips, dpi)),
                               int(TwipsToDevice(top + yTwips, dpi)));
    };
    EXPECT_EQ(at(720, 720), QColor(Qt::red));
    EXPECT_EQ(at(7720, 720), QColor(Qt::blue));
    int coloured = 0;
    for (int y = 2100; y < 6000; y += 60)
        for (int x = 100; x < 5900; x += 60)
            coloured += at(x, y) != QColor(Qt::white);
    EXPECT_GT(coloured, 100); // the pie
    ReportDocument doc(*report, nullptr);
    EXPECT_FALSE(doc.pageTexts(0).contains(QStringLiteral("HIDDEN")));
    // In the PDF: the slices' whole percent, the legend and the caption.
    const QString path = pdfPath(QStringLiteral("chart.pdf"));
    ASSERT_TRUE(RenderToPdf(*report, path));
    const QString text = corvane::testing::PdfPageTexts(path).join(' ');
    for (const char *expected : {"75%", "25%", "Walls", "Windows", "Heat Loss Percentages", "Hour", "Curve"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    EXPECT_FALSE(text.contains(QLatin1String("HIDDEN")));
}

// A label's text prints whole where it fits its box and is cut at the box's
// edges where it does not: too many lines for a box that does not grow, a
// word too long for a wrapping box, a box lower than its font.
TEST_F(ReportEngine, ALabelsTextIsCutAtItsBoxOnlyWhereItLeavesIt)
{
    struct Case {
        const char *caption;
        int width, height; // twips
        Align align;
        bool wordWrap;
        bool cut; // the text reaches beyond the box
    };
    const Case cases[] = {
        {"Walls 123.4", 3000, 300, Align::Left, true, false},
        {"Walls 123.4", 3000, 300, Align::Right, false, false},
        {"Walls 123.4", 3000, 300, Align::Center, true, false},
        {"Jg(y)", 3000, 300, Align::Left, false, false},
        {"First line\nSecond line\nThird line", 3000, 300, Align::Left, true, true},
        {"Conditioned_area_without_any_break", 1200, 300, Align::Left, true, true},
        {"Jg(y) Total", 3000, 120, Align::Right, true, true},
    };
    const double dpi = 300;
    for (const Case &c : cases) {
        auto report = std::make_shared<Report>(QStringLiteral("arLabel"));
        Label &label = report->detail.addLabel(QStringLiteral("lbl"), 720, 720, c.width, c.height,
                                               QString::fromUtf8(c.caption));
        label.alignment = c.align;
        label.wordWrap = c.wordWrap;
        const QImage page = RenderPageImage(*report, 0, dpi);
        const QRect box(int(TwipsToDevice(report->page.leftMargin + 720, dpi)),
                        int(TwipsToDevice(report->page.topMargin + 720, dpi)), int(TwipsToDevice(c.width, dpi)),
                        int(TwipsToDevice(c.height, dpi)));
        const QRect around = box.adjusted(-1, -1, 1, 1);
        int inside = 0, outside = 0;
        for (int y = box.top() - 60; y < box.bottom() + 200; ++y)
            for (int x = box.left() - 60; x < box.right() + 60; ++x)
                if (qGray(page.pixel(x, y)) < 160)
                    ++(around.contains(x, y) ? inside : outside);
        EXPECT_GT(inside, 20) << c.caption;
        EXPECT_EQ(outside, 0) << c.caption;
        // What fits prints as a whole: the same ink in a box that cuts nothing.
        if (!c.cut) {
            label.height = c.height * 3;
            const QImage roomy = RenderPageImage(*report, 0, dpi);
            EXPECT_EQ(roomy.copy(box), page.copy(box)) << c.caption;
        }
    }
}

// Line charts of one shape share a chart refilled for each: a chart after
// another paints as it does on its own.
TEST_F(ReportEngine, ALineChartAfterAnotherPaintsAsOnItsOwn)
{
    auto chartAt = [](Report &report, const QString &name, int top, double scale) {
        ChartHost &xy = report.detail.addChart(name, 0, top, 6000, 3600);
        xy.chart.type = ChartSpec::Type::XYLine;
        xy.chart.series = {
            {QStringLiteral("Curve"), {{8, 1 * scale}, {12, 5 * scale}, {20, 2 * scale}}, rgb(0, 0, 255)}};
        xy.chart.xAxis.min = 8;
        xy.chart.xAxis.max = 20;
        xy.chart.xAxis.tickCount = 7;
        xy.chart.xAxis.labelFormat = QStringLiteral("%d");
        xy.chart.yAxis.min = 0;
        xy.chart.yAxis.max = 6 * scale;
        xy.chart.yAxis.labelFormat = QStringLiteral("%.0f");
        xy.chart.yAxis.title = QStringLiteral("Btuh %1").arg(scale);
    };
    auto both = std::make_shared<Report>(QStringLiteral("arBoth"));
    chartAt(*both, QStringLiteral("first"), 0, 1);
    chartAt(*both, QStringLiteral("second"), 4000, 1000);
    auto alone = std::make_shared<Report>(QStringLiteral("arAlone"));
    chartAt(*alone, QStringLiteral("second"), 4000, 1000);
    const double dpi = 96;
    const QImage shared = RenderPageImage(*both, 0, dpi);
    const QImage own = RenderPageImage(*alone, 0, dpi);
    const QRect second(0, int(TwipsToDevice(both->page.topMargin + 4000, dpi)), shared.width(),
                       int(TwipsToDevice(3600, dpi)) + 1);
    EXPECT_EQ(shared.copy(second), own.copy(second));
    EXPECT_NE(shared.copy(second.translated(0, -int(TwipsToDevice(4000, dpi)))), own.copy(second));
}

// Pies of one legend share a chart refilled for each, also with a pie of
// another legend between them: a pie after another paints as it does on
// its own, its slices of nothing ("0%") labelled where they would be,
// together at the top of the pie or at its start.
TEST_F(ReportEngine, APieAfterAnotherPaintsAsOnItsOwn)
{
    const QStringList legend{QStringLiteral("Walls"),        QStringLiteral("Windows"),     QStringLiteral("Doors"),
                             QStringLiteral("Ceilings"),     QStringLiteral("Floors"),      QStringLiteral("Misc"),
                             QStringLiteral("Infiltration"), QStringLiteral("Ventilation"), QStringLiteral("Ducts")};
    auto pieAt = [&](Report &report, const QString &name, int top, const std::vector<double> &values,
                     const QString &first) {
        ChartHost &pie = report.detail.addChart(name, 0, top, 9000, 4200);
        pie.chart.type = ChartSpec::Type::Pie;
        pie.chart.pieCaption = QStringLiteral("Heat Loss Percentages");
        for (std::size_t i = 0; i < values.size(); ++i)
            pie.chart.slices.push_back({i == 0 ? first : legend[qsizetype(i)], values[i], rgb(20 * int(i), 100, 200)});
    };
    const struct {
        std::vector<double> before, after;
    } cases[] = {
        // The slices' spans add up to a hair under and a hair over a turn.
        {{5620, 5285.3, 675, 902.2, 1380.2, 0, 0, 0, 0}, {4123.7, 5580.8, 5152.8, 5946.8, 4060.5, 0, 0, 0, 0}},
        {{4123.7, 5580.8, 5152.8, 5946.8, 4060.5, 0, 0, 0, 0}, {5620, 5285.3, 675, 902.2, 1380.2, 0, 0, 0, 0}},
        {{1800, 5800, 400, 300, 1100, 0, 600, 0, 0}, {0, 0, 5000, 5000, 0, 0, 0, 0, 0}},
        {{3, 1, 4, 1, 5, 9, 2, 6, 5}, {2, 7, 1, 8, 2, 8, 1, 8, 0}},
    };
    const double dpi = 96;
    for (const auto &c : cases) {
        auto both = std::make_shared<Report>(QStringLiteral("arBoth"));
        pieAt(*both, QStringLiteral("before"), 0, c.before, legend[0]);
        pieAt(*both, QStringLiteral("between"), 4300, c.after, QStringLiteral("Roof"));
        pieAt(*both, QStringLiteral("after"), 8600, c.after, legend[0]);
        auto alone = std::make_shared<Report>(QStringLiteral("arAlone"));
        pieAt(*alone, QStringLiteral("after"), 8600, c.after, legend[0]);
        const QImage shared = RenderPageImage(*both, 0, dpi);
        const QImage own = RenderPageImage(*alone, 0, dpi);
        const QRect after(0, int(TwipsToDevice(both->page.topMargin + 8600, dpi)), shared.width(),
                          int(TwipsToDevice(4200, dpi)) + 1);
        EXPECT_EQ(shared.copy(after), own.copy(after));
        EXPECT_NE(shared.copy(after.translated(0, -int(TwipsToDevice(8600, dpi)))), own.copy(after));
    }
}

// The printer path paints the same pages as the PDF writer, over the full
// page, under the report's title.
TEST_F(ReportEngine, PrinterGetsTheSamePagesUnderTheReportsTitle)
{
    auto frame = framedReport();
    assemble(*frame, {rowsReport(QStringLiteral("one"), 3), rowsReport(QStringLiteral("two"), 3)});
    frame->start();
    QPrinter printer(QPrinter::HighResolution);
    SetupPrinter(*frame, printer);
    EXPECT_EQ(printer.docName(), QStringLiteral("Frame Title"));
    EXPECT_TRUE(printer.fullPage());
    // A title with a colon: the document name, which the print dialog
    // offers as the file name, goes without it; the title keeps it.
    {
        auto tagged = framedReport();
        tagged->onReportStart = [](Report &r) {
            r.title = QStringLiteral("Corvane Report - Job: J-2026-014 - Customer: Pat Doe");
        };
        assemble(*tagged, {rowsReport(QStringLiteral("one"), 3)});
        tagged->start();
        QPrinter other(QPrinter::HighResolution);
        SetupPrinter(*tagged, other);
        EXPECT_EQ(other.docName(), QStringLiteral("Corvane Report - Job J-2026-014 - Customer Pat Doe"));
        EXPECT_EQ(tagged->title, QStringLiteral("Corvane Report - Job: J-2026-014 - Customer: Pat Doe"));
        // Printed to the file the dialog offered, the PDF keeps the title.
        other.setOutputFormat(QPrinter::PdfFormat);
        const QString taggedPath = pdfPath(other.docName() + QStringLiteral(".pdf"));
        other.setOutputFileName(taggedPath);
        EXPECT_EQ(PrintChosen(*tagged, other), 1);
        EXPECT_EQ(other.outputFileName(), taggedPath);
        EXPECT_EQ(corvane::testing::PdfTitle(taggedPath), tagged->title);
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = pdfPath(QStringLiteral("printer.pdf"));
    printer.setOutputFileName(path);
    EXPECT_EQ(RenderReport(*frame, printer), 2);
    const QStringList pages = corvane::testing::PdfPageTexts(path);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QLatin1String("one row 2")));
    EXPECT_TRUE(pages[1].contains(QLatin1String("two row 0")));
    EXPECT_TRUE(pages[1].contains(QLatin1String("Page 2")));
}

TEST_F(ReportEngine, NumbersPrintWithAPointWhateverTheLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto report = framedReport();
    report->detail.addLabel(QStringLiteral("value"), 0, 0, 3000, 270, NumberText(1234.5));
    const QString path = pdfPath(QStringLiteral("locale.pdf"));
    ASSERT_TRUE(RenderToPdf(*report, path));
    QLocale::setDefault(previous);
    const QStringList pages = corvane::testing::PdfPageTexts(path);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QLatin1String("1234.5")));
    EXPECT_EQ(Val(report->label(QStringLiteral("value"))->caption), 1234.5);
}

TEST(ReportModel, ControlsByClassNameAndByName)
{
    Report report(QStringLiteral("arTest"));
    EXPECT_NE(report.detail.addControl(QStringLiteral("DDActiveReports.Subreport"), QStringLiteral("SubRp0")), nullptr);
    EXPECT_NE(report.detail.addControl(QStringLiteral("DDActiveReports.PageBreak"), QStringLiteral("pb")), nullptr);
    EXPECT_EQ(report.detail.addControl(QStringLiteral("DDActiveReports.Unknown"), QStringLiteral("x")), nullptr);
    EXPECT_EQ(report.detail.find(QStringLiteral("SubRp0"))->kind(), Control::Kind::Subreport);
    report.pageFooter.addLabel(QStringLiteral("lblPgNum"), 0, 0, 10, 10, QStringLiteral("design"));
    EXPECT_EQ(report.label(QStringLiteral("lblPgNum"))->caption, QStringLiteral("design"));
    EXPECT_EQ(report.label(QStringLiteral("SubRp0")), nullptr);
    Line &line = report.detail.addLine(QStringLiteral("l"), 500, 900, 100, 300);
    EXPECT_EQ(line.left, 100);
    EXPECT_EQ(line.top, 300);
    EXPECT_EQ(line.width, 400);
    EXPECT_EQ(line.height, 600);
}

} // namespace
