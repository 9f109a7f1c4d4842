// Helpers that need widgets or the desktop: opening a document with its
// associated application, the always-on-top band, the busy pointer.
#pragma once

#include <QList>
#include <QString>

class QComboBox;
class QWidget;

namespace corvane {

class Database;

// An item editor's name box: what the user types is stored as typed (no
// completion from the name list), and it takes no more characters than the
// nodes table's Name column holds.
void SetUpNameBox(QComboBox *box, const Database &loadData);

// Opens gDataFolder + fileName (fileName may begin with a separator) with the
// application the desktop associates with it. False when none could be started.
bool OpenDocument(const QString &fileName);

// Puts window into (onTop) or out of the always-on-top band without moving or
// resizing it. Returns non-zero when the window was put on top, 0 otherwise.
int SetTopMost(QWidget *window, bool onTop);

// Tab order in reading order: the form's input widgets in the order of its
// layouts (a box layout's items in turn, a grid's and a form layout's row by
// row, each group box as one block at its place), widgets placed outside any
// layout after them. Read-only text fields are no Tab stops (a click still
// selects them for copying). KeepReadingTabOrder applies it each time the
// form is shown, so frames shown or hidden in between are followed.
// Returns the Tab stops in that order.
QList<QWidget *> SetReadingTabOrder(QWidget *form);
void KeepReadingTabOrder(QWidget *form);

// Shows the hourglass pointer for its lifetime.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace corvane
