// Printing an editor's grid as a plain table: the printer set up for a grid
// printout, the print dialog, and the lines painted page by page (columns as
// wide as their texts, fitted to the page) while the grid on the screen keeps
// still.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace corvane {

// A grid printout's margins on every side, in twips (720: half an inch).
inline constexpr int kGridPrintMarginTwips = 720;

struct PrintedLine {
    QStringList cells; // one text per column
    bool bold = false; // headings
    QColor color = Qt::black;
    bool spansLine = false; // the first cell across the whole line (a group heading)
};

struct GridPrintout {
    QString docName;          // the print job's name
    QList<int> columnWeights; // each column's share of the page width
    QList<PrintedLine> lines; // in order, top to bottom
};

// Sets the printer up (the document name, portrait, the grid margins), shows
// the print dialog when showDialog is true, and prints the lines with the
// screen updates of grid suspended meanwhile. False when the dialog was
// cancelled or the printer could not start.
bool PrintGrid(QPrinter &printer, const GridPrintout &printout, QWidget *grid, bool showDialog);

} // namespace corvane
