// The report engine's painting half: lays a report (with its subreports)
// out on pages and paints it on a PDF writer, a printer, a preview or an
// image. See reports/engine/report.h for how a report is built.
//
// Layout. Every report is started (its report-start event) and its detail
// band formatted before it is laid out, the top-level report first and then
// its subreports in document order. Controls keep their places relative to
// each other; a subreport or a growing label that comes out taller than its
// box pushes every control whose top lies at or below the box's bottom edge
// down by as much. Controls that share a top move to the next page together
// when the lowest of them does not fit; a label taller than a whole page
// continues on the following pages, cut between text lines; a page break
// starts a new page for everything below it (no empty page for a break at
// the top of a page). Only the top-level report's page header and footer
// print, on every page, with the page number counted over the whole
// document.
//
// Twips are converted to device units once, when the document is laid out
// for a device; fonts are measured on that device.
#pragma once

#include "reports/engine/report.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace corvane::reports {

class ChartPainter;

// A report laid out for one device resolution.
class ReportDocument {
public:
    // Starts and lays out the report for a device of dpi dots per inch;
    // fonts are measured on metricsDevice (the device painted on later).
    ReportDocument(Report &report, QPaintDevice *metricsDevice);
    ~ReportDocument();
    ReportDocument(const ReportDocument &) = delete;
    ReportDocument &operator=(const ReportDocument &) = delete;

    int pageCount() const;
    // Paints page index (0-based) with the painter's origin at the paper's
    // top left corner; runs the page header and footer events first.
    void paintPage(int index, QPainter &painter);
    // The texts of the labels placed on a page, in placing order (tests).
    QStringList pageTexts(int index);

    struct Item;
    struct Page;
    struct Fonts;

private:
    Report &m_report;
    QPaintDevice *m_device;
    double m_dpi;
    std::unique_ptr<Fonts> m_fonts;
    std::unique_ptr<ChartPainter> m_charts;
    std::vector<Page> m_pages;
};

// Renders every page on a paged device (a PDF writer or a printer) whose
// painter starts at the paper's corner. Returns the number of pages.
int RenderReport(Report &report, QPagedPaintDevice &device);
// Writes the report as a PDF file titled with the report's title. Returns
// false (with the reason in *error) when the file cannot be written.
bool RenderToPdf(Report &report, const QString &path, QString *error = nullptr);
// Shows the print dialog and prints; false when the user cancels.
bool PrintReport(Report &report, QWidget *parent);
// Prints on the printer the print dialog set up (SetupPrinter, then the
// user's choices): the print job and a PDF printed to file take the report's
// title, which the file name offered by the dialog leaves out characters of.
// Returns the number of pages.
int PrintChosen(Report &report, QPrinter &printer);
// Shows the modal preview (page navigation, zoom, printing); returns when
// the user closes it.
void PreviewReport(Report &report, QWidget *parent);
// The preview dialog PreviewReport shows (sized to most of the screen,
// titled with the report's title), for a caller that shows it itself. The
// printer must outlive the dialog.
std::unique_ptr<QPrintPreviewDialog> MakePreviewDialog(Report &report, QPrinter &printer, QWidget *parent);
// One page as an image at dpi dots per inch (page guards, thumbnails).
QImage RenderPageImage(Report &report, int index, double dpi = 96);

// Sets the printer to the report's paper, orientation and name, full page.
void SetupPrinter(const Report &report, QPrinter &printer);

} // namespace corvane::reports
