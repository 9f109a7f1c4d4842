#pragma once
// What the four opaque-construction editors (wall, ceiling, floor, door)
// share besides the editor protocol: their drill-down list set-up, the
// construction row of a pick, the read-only result fields, the number texts
// of their fields and the help text of the drill-down list.

#include "data/database.h"

#include <QString>
#include <QVariant>

#include <optional>

class QLineEdit;
class QWidget;

namespace tavrel {
class Tavrel;
}

namespace corvane {

struct AppState;
class NodeRow;

// The drill-down's help text on the construction editors.
extern const QString kDrillDownHelp;
// The description shown while no construction is chosen.
extern const QString kNothingSelected;

struct DrillDownSetup {
    QString table;
    QString orderBy; // "" sets none
    QString dd1list;
    QString dd2list;
};
// Password, database, table, sort order, the two level orders ("Type
// Selection", "Number Selection") and the key field "ID", in that order.
void SetUpDrillDown(tavrel::Tavrel *dd, AppState &state, const DrillDownSetup &setup);

// Sets the drill-down's list order from a stored DDIndex (Null or empty
// reads 0) without losing the current choice: switching the order starts the
// drill over, so the choice is set again afterwards.
void SetListOrder(tavrel::Tavrel *dd, const NodeRow &row);

// A pick that names no construction: an empty key or the favourites list's
// heading "IDText".
bool NoConstruction(const QString &itemKey);
// The construction row with that ID in the reference table; nullopt when
// there is none (or the key is none).
std::optional<Recordset> ConstructionRow(AppState &state, const QString &table, const QString &itemKey);

// A read-only number field of the editors' results.
QLineEdit *MakeResultField(QWidget *parent, const QString &objectName);
// A stored number as a field shows it: "" for an empty column, else the
// number's plain text.
QString StoredNumberText(const NodeRow &row, const QString &column);
// The row was added and never stored by an editor.
bool IsUnsavedRow(const NodeRow &row);

} // namespace corvane
