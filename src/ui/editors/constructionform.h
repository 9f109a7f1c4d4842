#pragma once
// What the four opaque-construction editors (wall, ceiling, floor, door)
// share: their form base (the editor protocol, the key, name and drill-down
// controls), their drill-down list set-up, the construction row of a pick,
// the read-only result fields, the number texts of their fields and the help
// text of the drill-down list.

#include "data/database.h"
#include "calc/components/envelopeinputs.h"
#include "job/itemedit.h"
#include "ui/editors/editorprotocol.h"

#include <QSignalBlocker>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace quenta {
class calcDouble;
}
namespace tavrel {
class Tavrel;
}

namespace corvane {

struct AppState;
class NodeRow;
class PresetGroup;

// The form of a construction editor: a widget speaking the editor protocol,
// with the controls every construction editor has.
class ConstructionForm : public QWidget, public EditorProtocol {
    Q_OBJECT
public:
    ~ConstructionForm() override;

    // ItemEditor
    QWidget *editorWidget() override { return this; }
    // The main window sizes the form to its client area; a small window
    // clips the form rather than squeezing the job tree.
    QSize minimumSizeHint() const override { return {160, 120}; }
    void PopNames() override;
    void refreshLists() override;

    // Controls, named as on the program's form.
    QLineEdit *txtID = nullptr;
    QComboBox *cmbName = nullptr;
    tavrel::Tavrel *dd = nullptr;

    // The handler of a pick in the drill-down list.
    virtual void dd_ItemSelChange(const QString &itemKey) = 0;

protected:
    // Named `formName`; `tag` is the tag of the items it edits.
    ConstructionForm(AppState &state, EditorServices services, const QString &formName, const QString &tag,
                     QWidget *parent);
    // The form's outer layout, with the hidden key box txtID made.
    QVBoxLayout *beginLayout();
    // The name row: "Name" and the name box cmbName, added to `outer`.
    void addNameRow(QVBoxLayout *outer, int nameWidth);
    // Runs cmbName_Change on every edit of the name and dd_ItemSelChange on
    // every pick in the list.
    void connectNameAndList();
    // Runs `handler` with the field's index on every change of the fields
    // and on every click of their buttons.
    void connectChangeAndClick(std::span<quenta::calcDouble *const> fields, const std::function<void(int)> &handler);
    // The handler of an edit of the name: the tree item takes the name.
    virtual void cmbName_Change();
    // The room holding the shown item; nullopt for none.
    std::optional<NodeRow> roomRow() const;
    // The read-outs of a stored number: "" for none.
    static QString shownNumber(const std::optional<double> &value);

    // The partition box with its STD and WTD fields and their captions, as
    // the form's layout made them.
    void setPartitionControls(QCheckBox *box, quenta::calcDouble *coolingTD, quenta::calcDouble *heatingTD,
                              const std::array<QLabel *, 2> &labels);
    // Shows partition inputs: the box ticked or not, the differences (0 and 0
    // for no partition), the controls enabled with the box; no handler runs.
    void showPartition(const PartitionInputs &partition);
    // The partition a tick (or untick) of the box gives: the item's own
    // cooling and heating differences, or none; shown at once.
    void showPartitionTick(bool ticked);
    // What the partition controls hold.
    PartitionInputs partitionInputs() const;
    // Enables the STD and WTD fields with their captions; the editors add
    // their own partition controls.
    virtual void setPartitionEnabled(bool enabled);

public:
    // The length and width of the shown item's room as stored; "" when none.
    RoomSize roomSize() const;
    // The read-out fields fpdsinput: heating U-value, the table's cooling
    // figure (hidden), the shown cooling HTM.
    enum Result { kHeatingU = 0, kTableHtm = 1, kShownHtm = 2 };
    // The partition captions, as indexed on the form.
    enum PartitionLabel { kStdLabel = 0, kWtdLabel = 1 };

private:
    QCheckBox *m_partitionBox = nullptr;
    quenta::calcDouble *m_coolingTD = nullptr;
    quenta::calcDouble *m_heatingTD = nullptr;
    std::array<QLabel *, 2> m_partitionLabels{};
};

// Blocks the signals of the controls it is given while a form fills them,
// so that the handlers react to the user's edits only.
class SignalBlock {
public:
    SignalBlock(std::initializer_list<QObject *> objects = {});
    void add(QObject *object);
    template <typename Controls>
    void addAll(const Controls &controls)
    {
        for (QObject *control : controls)
            add(control);
    }

private:
    std::vector<QSignalBlocker> m_blockers;
};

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
void SetListOrder(tavrel::Tavrel *dd, int order);

// The editable name box "cmbName" of the editors' name row.
QComboBox *MakeNameBox(QWidget *parent, int minimumWidth);

// The drill-down list "dd" in a row of its own (the customise frames and the
// help panel open beside it in `top`) and the construction's description
// under it, added to the form's outer layout.
struct DrillDownArea {
    tavrel::Tavrel *dd = nullptr;
    QHBoxLayout *top = nullptr;
    QLabel *typeLabel = nullptr;
};
DrillDownArea AddDrillDownArea(QWidget *form, QVBoxLayout *outer, const QString &typeLabelName);

// The construction's results: "Htg U-Value" fpdsinput(0), the table figure
// fpdsinput(1) (hidden, stored as CLGHTM) and "Clg HTM" fpdsinput(2).
QFormLayout *MakeResultRows(QWidget *form, std::array<QLineEdit *, 3> &fpdsinput);

// Lays a preset group's buttons out row by row, `columns` to a row (each at
// least `minimumWidth` wide; 0 sets none) with the toggle closing row
// `toggleRow`, into `into`; its customise frame opens, hidden, in `top`.
void AddPresetGrid(PresetGroup *group, QBoxLayout *into, QHBoxLayout *top, int columns, int minimumWidth,
                   int toggleRow);

// An editable number field of the editors, with its control index.
quenta::calcDouble *MakeInputField(QWidget *parent, const QString &objectName, int index);
// The same for a length, width or height: a negative size is refused as it
// is typed (it would give a negative area and load).
quenta::calcDouble *MakeSizeField(QWidget *parent, const QString &objectName, int index);

// Shows no item: the no-item key in txtID, an empty name list and name, the
// drill-down back at its start and "Nothing selected.".
void ShowNoItem(QLineEdit *txtID, QComboBox *cmbName, tavrel::Tavrel *dd, QLabel *typeLabel);

// A read-only number field of the editors' results.
QLineEdit *MakeResultField(QWidget *parent, const QString &objectName);
} // namespace corvane
