/*
 * Prints a table in two passes. PrintGrid prepares the printer, asks the user if wanted and opens
 * the painter; PaintLines then measures every column over all lines before it draws the first one,
 * so the columns keep the same edges on each page.
 */
#include "ui/common/gridprint.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <algorithm>
#include <numeric>

namespace corvane {

namespace {

// Twips are twentieths of a point.
constexpr double kTwipsPerPoint = 20.0;

// Keeps the grid's screen updates off for the printout's length.
class UpdatesSuspended {
public:
    // The former state is noted before updates go off, so a grid that was already suspended stays
    // so afterwards. A null widget is allowed.
    explicit UpdatesSuspended(QWidget *widget)
        : m_widget(widget)
        , m_wereEnabled(widget && widget->updatesEnabled())
    {
        if (m_widget)
            m_widget->setUpdatesEnabled(false);
    }
    ~UpdatesSuspended()
    {
        if (m_widget)
            m_widget->setUpdatesEnabled(m_wereEnabled);
    }
    UpdatesSuspended(const UpdatesSuspended &) = delete;
    UpdatesSuspended &operator=(const UpdatesSuspended &) = delete;

private:
    QWidget *m_widget;
    bool m_wereEnabled;
};

void PaintLines(QPrinter &printer, QPainter &painter, const GridPrintout &printout)
{
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int width = page.width();
    const int height = page.height();
    QFont plain = painter.font();
    plain.setPointSizeF(9);
    QFont bold = plain;
    bold.setBold(true);
    painter.setFont(plain);
    const int lineHeight = painter.fontMetrics().height() * 5 / 4;
    const int padding = painter.fontMetrics().averageCharWidth() / 2;

    // Columns as wide as their widest text, stretched or shrunk in proportion
    // to the page's width; a text still too wide is cut short with "...".
    QList<int> natural;
    for (const PrintedLine &line : printout.lines) {
        if (line.spansLine)
            continue;
        painter.setFont(line.bold ? bold : plain);
        for (int c = 0; c < line.cells.size(); ++c) {
            while (natural.size() <= c)
                natural << 0;
            // Three paddings are reserved but drawing uses two, which leaves a little slack
            // against cutting: with a padding of 5, a 100-pixel text asks for 115 and has 105 to
            // draw in before scaling.
            natural[c] = std::max(natural[c], painter.fontMetrics().horizontalAdvance(line.cells[c]) + 3 * padding);
        }
    }
    // At least 1, so that a printout without columns does not divide by zero.
    const qint64 total = std::max<qint64>(1, std::accumulate(natural.begin(), natural.end(), qint64(0)));
    QList<int> left{0};
    qint64 sum = 0;
    for (int w : std::as_const(natural)) {
        sum += w;
        // Edges are scaled from the running sum, so rounding errors do not add up. Widths 100, 200
        // and 100 on a 1000-pixel page give the edges 0, 250, 750 and 1000.
        left << int(sum * width / total);
    }

    int y = 0;
    for (const PrintedLine &line : printout.lines) {
        // With 50-pixel lines on a 120-pixel page, the third line would end at 150 and moves to a
        // new page. The test of y keeps a page lower than one line from being left blank.
        if (y + lineHeight > height && y > 0) {
            printer.newPage();
            y = 0;
        }
        painter.setFont(line.bold ? bold : plain);
        painter.setPen(line.color);
        if (line.spansLine) {
            painter.drawText(QRect(0, y, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             line.cells.value(0));
        } else {
            for (int c = 0; c < line.cells.size(); ++c) {
                const QRect cell(left[c] + padding, y, left[c + 1] - left[c] - 2 * padding, lineHeight);
                painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                                 painter.fontMetrics().elidedText(line.cells[c], Qt::ElideRight, cell.width()));
            }
        }
        y += lineHeight;
    }
}

} // namespace

bool PrintGrid(QPrinter &printer, const GridPrintout &printout, QWidget *grid, bool showDialog)
{
    printer.setDocName(printout.docName);
    printer.setPageOrientation(QPageLayout::Portrait);
    const double margin = kGridPrintMarginTwips / kTwipsPerPoint;
    printer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
    if (showDialog) {
        QPrintDialog dialog(&printer, grid ? grid->window() : nullptr);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    // Created after the dialog, so the grid still repaints behind it, and undone on either return
    // below.
    const UpdatesSuspended still(grid);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    PaintLines(printer, painter, printout);
    painter.end();
    return true;
}

} // namespace corvane
