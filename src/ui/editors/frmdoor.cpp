/*
 * Edits one door: its name, construction and size, and shows the factors computed for it. Loading
 * fills the controls with their signals blocked and then runs the handler for a picked
 * construction, so opening a door and picking a construction share one path. Edits end in store,
 * which marks incomplete inputs, gathers the fields, hands them to the job and shows the results
 * from the row it gets back. The sizes live in m_feet, with m_shown holding the text last shown or
 * accepted for each; comparing a field with that text tells a real edit from a mere event.
 */
#include "ui/editors/frmdoor.h"

#include "calc/components/constructionlookup.h"
#include "calc/components/doorinputs.h"
#include "calc/components/envelopeinputs.h"
#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/helpers.h"
#include "data/numbers.h"
#include "job/nodekey.h"
#include "ui/editors/constructionform.h"
#include "ui/editors/presetgroup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace corvane {

// The order matters: setUpForm and connectHandlers use controls that buildLayout makes, and
// Form_Load fills the presets and the construction list. A virtual call in a constructor runs this
// class's own version, so a derived class's Form_Load would not run here.
FrmDoor::FrmDoor(AppState &state, EditorServices services, QWidget *parent)
    : ConstructionForm(state, std::move(services), kFormName, QStringLiteral("door"), parent)
{
    setWindowTitle(QStringLiteral("Door"));
    buildLayout();
    setUpForm(this, txtID);
    connectHandlers();
    lblType->setText(kNothingSelected);
    Form_Load();
}

FrmDoor::~FrmDoor() = default;

void FrmDoor::buildLayout()
{
    QVBoxLayout *outer = beginLayout();
    addNameRow(outer, 260);

    const DrillDownArea area = AddDrillDownArea(this, outer, QStringLiteral("lblType"));
    dd = area.dd;
    lblType = area.typeLabel;
    QHBoxLayout *top = area.top;

    auto *columns = new QHBoxLayout;
    outer->addLayout(columns);
    columns->addLayout(MakeResultRows(this, fpdsinput));

    auto *dims = new QGroupBox(QStringLiteral("Door Dimensions"), this);
    dims->setObjectName(QStringLiteral("frameDimensions"));
    auto *dimsLayout = new QVBoxLayout(dims);
    auto *fields = new QGridLayout;
    const QStringList captions{QStringLiteral("Door Width"), QStringLiteral("Door Height")};
    // The loop index is at once the slot in fpDS3 and lblUnit, the grid row and the number passed
    // to the field, so the captions must follow kWidth = 0, kHeight = 1.
    for (int i = 0; i < 2; ++i) {
        fpDS3[i] = MakeSizeField(dims, QStringLiteral("fpDS3_%1").arg(i), i);
        lblUnit[i] = new QLabel(dims);
        lblUnit[i]->setObjectName(QStringLiteral("lblUnit_%1").arg(i));
        fields->addWidget(new QLabel(captions[i], dims), i, 0);
        fields->addWidget(fpDS3[i], i, 1);
        fields->addWidget(lblUnit[i], i, 2);
    }
    dimsLayout->addLayout(fields);
    vaBtn1 = new PresetGroup(m_state, PresetGroupParams::doorSizes(), dims);
    AddPresetGrid(vaBtn1, dimsLayout, top, 5, 60, 1);
    columns->addWidget(dims);
    columns->addStretch(1);
}

void FrmDoor::connectHandlers()
{
    connectNameAndList();
    connectChangeAndClick(fpDS3, [this](int index) { fpDS3_Change(index); });
    vaBtn1->setTargetWriter([this](int target, const QString &text) {
        // A size preset writes the width, then the height: the door is
        // stored once, after the height, when either size changed.
        const QSignalBlocker quiet(fpDS3[target]);
        // With the field's signals blocked, setText does not reach fpDS3_Change, so takeSize is
        // called by hand. If a preset changes the width from 32 to 36 and leaves the height at 80,
        // the width sets the flag and returns, the height reports no change, and the flag still
        // causes one store.
        fpDS3[target]->setText(text);
        const bool changed = takeSize(target);
        if (target == kWidth) {
            m_presetWidthChanged = changed;
            return;
        }
        if (changed || std::exchange(m_presetWidthChanged, false))
            store(false);
    });
}

// Can run again on an open form: m_feet stays as it is and only the texts are rewritten. A width
// of 3 feet reads 36 once the job measures in inches. The blocked signals keep that from being
// taken for an edit.
void FrmDoor::Form_Load()
{
    vaBtn1->Form_Load();
    SetUpDrillDown(dd, m_state,
                   {QStringLiteral("doors"), QString(), QStringLiteral("Panel Type|Panel Construction|Storm"),
                    QStringLiteral("Number|Subtype")});
    // The same sizes in the job's (possibly new) unit, stored nothing.
    for (int i : {kWidth, kHeight}) {
        const QSignalBlocker block(fpDS3[i]);
        showSize(i, m_feet[i]);
        lblUnit[i]->setText(UnitLabel(m_state));
    }
}

// Setting the unit at each paint lets the labels follow the job without a notice. QLabel ignores a
// text equal to its present one, so this does not set off endless repaints.
void FrmDoor::paintEvent(QPaintEvent *event)
{
    for (QLabel *label : lblUnit)
        label->setText(UnitLabel(m_state));
    QWidget::paintEvent(event);
}

// Sets the size in feet, its text and the field together. m_shown is set before the field, so
// takeSize finds no difference if it runs afterwards.
void FrmDoor::showSize(int index, double feet)
{
    m_feet[index] = feet;
    m_shown[index] = NumberText(FromFeet(m_state, feet));
    fpDS3[index]->setText(m_shown[index]);
}

// --- Loading and storing -------------------------------------------------------

void FrmDoor::LoadNode(const QString &nodeKey)
{
    bool loaded = false;
    trapped(QStringLiteral("LoadNode(%1)").arg(nodeKey), [&] {
        const std::optional<NodeRow> row = readRow(nodeKey);
        if (!row)
            return;
        loaded = true;
        const DoorInputs door = DoorInputsOf(*row);
        {
            const QSignalBlocker blockName(cmbName);
            const QSignalBlocker blockList(dd);
            const QSignalBlocker blockWidth(fpDS3[kWidth]);
            const QSignalBlocker blockHeight(fpDS3[kHeight]);
            txtID->setText(NodeKey(row->id()));
            cmbName->setEditText(door.name);
            // A new door gets only its key and name here; the sizes and the construction stay as
            // the form last showed them.
            if (!IsUnsavedRow(*row)) {
                showSize(kWidth, door.width);
                showSize(kHeight, door.height);
                SetListOrder(dd, *row);
                dd->setItemSelected(door.construction.isEmpty() ? QStringLiteral("0") : door.construction);
            }
        }
    });
    // Opening a door stores what the form shows (a new door takes the sizes
    // and construction shown last) and recomputes it.
    if (loaded)
        dd_ItemSelChange(dd->ItemSelected().toString());
}

// The name must be completed before the fields are read, because fieldInputs takes it from the
// combo box. CheckValid calls fieldInputs directly, so checking does not rewrite the name.
DoorInputs FrmDoor::inputs()
{
    PopDoorSize();
    return fieldInputs();
}

DoorInputs FrmDoor::fieldInputs() const
{
    DoorInputs door;
    door.name = cmbName->currentText();
    door.listOrder = int(dd->DDIndex());
    door.construction = dd->ItemSelected().toString();
    door.constructionPath = dd->SelPath();
    // Taken from m_feet, not from the fields, whose texts are in the job's unit.
    door.width = m_feet[kWidth];
    door.height = m_feet[kHeight];
    return door;
}

void FrmDoor::store(bool lookUp, bool noConstructionPicked)
{
    if (m_state.gRemovingNode || itemKey() == kNoItemKey)
        return;
    CheckValid();
    DoorInputs door = inputs();
    door.noConstructionPicked = noConstructionPicked;
    // Without a row in return, the result fields keep what they showed.
    if (const std::optional<NodeRow> stored = storeItem(EditOf(door, services().loads, lookUp)))
        showResults(*stored);
}

// Stores the fields without looking up factors or recomputing, and leaves the shown results alone.
// The inputs are marked even when there is no item to store.
void FrmDoor::SaveNode()
{
    CheckValid();
    if (m_state.gRemovingNode || itemKey() == kNoItemKey)
        return;
    ItemEdit edit = EditOf(inputs(), services().loads, false);
    edit.recalculate = false;
    storeItem(std::move(edit));
}

// An unknown key ends like no choice at all: the label shows the text for nothing selected.
void FrmDoor::showConstruction(const QString &construction)
{
    const std::optional<Recordset> row = components::NoConstructionChosen(construction)
                                             ? std::nullopt
                                             : components::ConstructionTableRow(m_state.dbMJ8Tables,
                                                                                QStringLiteral("doors"), construction);
    lblType->setText(row ? DoorDescription(*row) : kNothingSelected);
}

void FrmDoor::showResults(const NodeRow &row)
{
    const DoorResults results = DoorResultsOf(row);
    // A missing result gives an empty field, so it can be told from a computed zero.
    const auto shown = [](const std::optional<double> &value) { return value ? NumberText(*value) : QString(); };
    fpdsinput[kHeatingU]->setText(shown(results.heatingU));
    fpdsinput[kTableHtm]->setText(shown(results.tableHtm));
    fpdsinput[kShownHtm]->setText(shown(results.effectiveHtm));
}

void FrmDoor::CheckValid()
{
    markInputs(DoorComplete(fieldInputs()));
}

void FrmDoor::PopDoorSize()
{
    if (!m_state.gWindowSizeInName)
        return;
    const QString name = DoorNameWithSize(cmbName->currentText(), fpDS3[kWidth]->Text(), fpDS3[kHeight]->Text());
    // Setting the edit text raises the combo box's change signal, so a name that already has the
    // right size is left alone.
    if (name != cmbName->currentText())
        cmbName->setEditText(name);
}

// --- Handlers ------------------------------------------------------------------

void FrmDoor::dd_ItemSelChange(const QString &itemKey)
{
    showConstruction(itemKey);
    store(true, components::NoConstructionChosen(itemKey));
}

void FrmDoor::fpDS3_Change(int index)
{
    // A text the user changed is a new size; the text shown for the stored
    // size keeps that size exactly.
    if (takeSize(index))
        store(false);
}

// Compares texts, not numbers. With 80 inches shown, an event without an edit returns false and
// m_feet keeps its exact value; typing 84 stores 7 feet. The new text then becomes the shown one,
// so a second event for the same edit changes nothing.
bool FrmDoor::takeSize(int index)
{
    if (fpDS3[index]->Text() == m_shown[index])
        return false;
    m_feet[index] = ToFeet(m_state, fpDS3[index]->DoubleValue());
    m_shown[index] = fpDS3[index]->Text();
    return true;
}

// Signals are blocked so that emptying the controls stores nothing. The sizes go to 0 in m_feet as
// well as on screen, so a new door opened next starts from 0.
void FrmDoor::startAfresh()
{
    const QSignalBlocker blockName(cmbName);
    const QSignalBlocker blockList(dd);
    const QSignalBlocker blockWidth(fpDS3[kWidth]);
    const QSignalBlocker blockHeight(fpDS3[kHeight]);
    ShowNoItem(txtID, cmbName, dd, lblType);
    for (QLineEdit *field : fpdsinput)
        field->clear();
    for (int i : {kWidth, kHeight})
        showSize(i, 0);
}

} // namespace corvane
