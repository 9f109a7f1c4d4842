// Small helpers shared by many parts of the program: unit conversion of
// dimensions, the pending-input check, grid text, file-name cleaning and a few
// comparisons. None keeps state of its own.
#pragma once

#include "database.h"

#include <QString>
#include <QVariant>

namespace corvane {

struct AppState;

// A stored dimension (feet) and its display unit, by the job's unit choice
// (state.gMeasure). In feet both return their argument; in inches ToFeet
// gives value / 12 rounded to 2 decimals, halves to even, and FromFeet gives
// feet * 12 rounded to a whole number, halves to even.
double ToFeet(const AppState &state, double value);
double FromFeet(const AppState &state, double feet);
// "ft" or "in".
QString UnitLabel(const AppState &state);

// When the pending-input lock is active: shows its message (OK, exclamation)
// and returns true; callers then refuse their navigation or adding.
bool CheckPendingInput(const AppState &state);

// name without / \ : * ? " < > |, control characters and "..": safe as one
// component of a file name. The cleaned text is also written back.
QString SanitizeFilename(QString &name);

// One field of the text files other programs read (the load and radiator
// exports): between double quotes, each quote inside doubled, and a CR or LF
// inside turned into a blank, so that a typed value can neither end its field
// nor start a new line.
QString QuotedExportField(QString text);

// The few grid operations grid text needs. Row 0 is the fixed heading row.
class TextGrid {
public:
    virtual ~TextGrid() = default;
    virtual int rows() const = 0; // including the fixed row
    virtual int cols() const = 0;
    virtual QString cellText(int row, int col) const = 0;
    virtual void setCellText(int row, int col, const QString &text) = 0;
    // Changes the number of rows (keeping the fixed row); new rows are empty.
    virtual void setRows(int rows) = 0;
};

// The grid's rows as text: cells joined by a tab, rows by CR LF, nothing after
// the last cell or row. Row 0 is included only with includeFixedRow.
QString GridToText(const TextGrid &grid, bool includeFixedRow = false);
// Refills the grid from grid text: empty text leaves the grid unchanged;
// otherwise the grid is cut to its fixed row and one row added per line.
// Cells beyond the grid's columns are dropped.
void TextToGrid(TextGrid &grid, const QString &text);

// "" when text equals compareTo exactly (case-sensitive), otherwise text.
QString BlankIfEqual(const QString &text, const QString &compareTo);

// True when no part of path between vertical bars is empty ("" is complete).
bool IsPathComplete(const QString &path);

// Sets changed to true when a and b differ; never sets it to false. A Null on
// either side counts as no difference.
void SetIfChanged(const Value &a, const Value &b, bool &changed);
void SetIfChanged(const QVariant &a, const QVariant &b, bool &changed);

// True on Windows NT 5.1 or later; always false on other systems.
bool IsXP();
// The version rule on its own: NT family with major >= 5 and minor > 0
// (5.1, 5.2, 6.1 true; 5.0, 6.0 false).
bool IsXPVersion(bool ntFamily, int major, int minor);

} // namespace corvane
