/*
 * Holds the form base of the construction editors and the free functions that build and fill their
 * common controls. An editor first makes its widgets, then connects them; from there user edits
 * reach the virtual handlers, and values go back into the controls through the show functions. The
 * base keeps plain pointers to the name box, the list and the partition controls and uses them
 * without null checks, so each must be set before the methods that need it run. Code that fills
 * connected controls has to block their signals, or the handlers take the fill for an edit.
 */
#include "ui/editors/constructionform.h"

#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/appstate.h"
#include "data/numbers.h"
#include "job/jobrows.h"
#include "calc/design/designconditions.h"
#include "calc/design/designtds.h"
#include "calc/design/jobdesign.h"
#include "data/schema/nodecolumns.h"
#include "job/nodekey.h"
#include "ui/common/databaserowsource.h"
#include "ui/editors/editorprotocol.h"
#include "ui/editors/presetgroup.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace corvane {

const QString kDrillDownHelp = QStringLiteral(
    "To use the drilldown control: Select the option that fits your product in the leftmost box. As you select "
    "items, further boxes will appear to the right, enabling you to be more and more specific in your selections. "
    "After you have selected the final item, fill in the rest of the information on the screen.");
const QString kNothingSelected = QStringLiteral("Nothing selected.");

ConstructionForm::ConstructionForm(AppState &state, EditorServices services, const QString &formName,
                                   const QString &tag, QWidget *parent)
    : QWidget(parent)
    , EditorProtocol(state, std::move(services), formName, tag)
{
    setObjectName(formName);
}

ConstructionForm::~ConstructionForm() = default;

void ConstructionForm::PopNames()
{
    fillNameList(cmbName);
}

void ConstructionForm::refreshLists()
{
    dd->Refresh();
}

// To be called once per form and before the other layout helpers: a widget takes only one
// top-level layout, and the rows are added to the one returned here. txtID becomes a child of the
// form but is put in no layout.
QVBoxLayout *ConstructionForm::beginLayout()
{
    auto *outer = new QVBoxLayout(this);
    txtID = new QLineEdit(this);
    txtID->setObjectName(QStringLiteral("txtID"));
    return outer;
}

// cmbName and dd must exist by now. The lambdas call virtual methods, so an editor's own override
// runs.
void ConstructionForm::connectNameAndList()
{
    connect(cmbName, &QComboBox::editTextChanged, this, [this] { cmbName_Change(); });
    connect(dd, &tavrel::Tavrel::ItemSelChange, this, [this](const QString &key) { dd_ItemSelChange(key); });
}

void ConstructionForm::connectChangeAndClick(std::span<quenta::calcDouble *const> fields,
                                             const std::function<void(int)> &handler)
{
    // Each connection holds its own copy of the handler, so the caller's function object may go
    // away afterwards. The second argument of Click is ignored.
    for (quenta::calcDouble *field : fields) {
        connect(field, &quenta::calcDouble::Change, this, [handler](int index) { handler(index); });
        connect(field, &quenta::calcDouble::Click, this, [handler](int index, short &) { handler(index); });
    }
}

// editTextChanged also fires when code changes the text, so filling cmbName without blocking its
// signals would rename the tree item too.
void ConstructionForm::cmbName_Change()
{
    trapped(QStringLiteral("cmbName_Change()"), [&] { renameTreeItem(cmbName->currentText()); });
}

void ConstructionForm::addNameRow(QVBoxLayout *outer, int nameWidth)
{
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Name"), this));
    cmbName = MakeNameBox(this, nameWidth);
    nameRow->addWidget(cmbName);
    nameRow->addStretch(1);
    outer->addLayout(nameRow);
}

// Goes up one level, from the shown item to its parent row. A missing item, an item at the root or
// a missing parent row all give nullopt.
std::optional<NodeRow> ConstructionForm::roomRow() const
{
    const std::optional<NodeRow> item = readRow(itemKey());
    if (!item || item->isRoot())
        return std::nullopt;
    return readRow(NodeKey(item->parent()));
}

RoomSize ConstructionForm::roomSize() const
{
    return RoomSizeOf(roomRow());
}

// Keeps a missing value apart from a stored 0: the first shows as an empty text, the second goes
// through NumberText.
QString ConstructionForm::shownNumber(const std::optional<double> &value)
{
    return value ? NumberText(*value) : QString();
}

// Has to run before any other partition method, as those use the pointers unchecked. The labels
// are indexed by PartitionLabel.
void ConstructionForm::setPartitionControls(QCheckBox *box, quenta::calcDouble *coolingTD,
                                            quenta::calcDouble *heatingTD, const std::array<QLabel *, 2> &labels)
{
    m_partitionBox = box;
    m_coolingTD = coolingTD;
    m_heatingTD = heatingTD;
    m_partitionLabels = labels;
}

void ConstructionForm::setPartitionEnabled(bool enabled)
{
    for (QLabel *label : m_partitionLabels)
        label->setEnabled(enabled);
    // Two switches are set on each field: the control's own setFieldEnabled and the widget's
    // setEnabled.
    for (quenta::calcDouble *field : {m_coolingTD, m_heatingTD}) {
        field->setFieldEnabled(enabled);
        field->setEnabled(enabled);
    }
}

void ConstructionForm::showPartition(const PartitionInputs &partition)
{
    // The blockers come first so that they cover both the tick and the texts. They last until the
    // method returns, so setPartitionEnabled, including an editor's override, also runs with these
    // three controls silent.
    const QSignalBlocker blockBox(m_partitionBox);
    const QSignalBlocker blockCooling(m_coolingTD);
    const QSignalBlocker blockHeating(m_heatingTD);
    m_partitionBox->setChecked(partition.partition);
    setPartitionEnabled(partition.partition);
    // Without a partition the given differences are ignored: a coolingTD of 12 with the box
    // unticked shows as 0.
    m_coolingTD->setText(NumberText(partition.partition ? partition.coolingTD : 0));
    m_heatingTD->setText(NumberText(partition.partition ? partition.heatingTD : 0));
}

// A tick with an item shown looks up that item's differences. An untick, or a tick with no item,
// skips the lookup and passes on the values PartitionInputs starts with.
void ConstructionForm::showPartitionTick(bool ticked)
{
    PartitionInputs partition;
    partition.partition = ticked;
    if (ticked && itemKey() != kNoItemKey) {
        // The item is no partition yet: its ordinary differences.
        HtdMessage everyFault;
        JobDesign &design = *services().design;
        partition.coolingTD = GetCoolingTD(m_state.dbLoadData, design.conditions, design.tables(), itemKey());
        partition.heatingTD = GetHeatingTD(m_state.dbLoadData, design.conditions, itemKey(), everyFault);
    }
    showPartition(partition);
}

// Reads the two differences whether or not the box is ticked; after showPartition with no
// partition, both fields hold 0.
PartitionInputs ConstructionForm::partitionInputs() const
{
    PartitionInputs partition;
    partition.partition = m_partitionBox->isChecked();
    partition.coolingTD = m_coolingTD->DoubleValue();
    partition.heatingTD = m_heatingTD->DoubleValue();
    return partition;
}

SignalBlock::SignalBlock(std::initializer_list<QObject *> objects)
{
    for (QObject *object : objects)
        add(object);
}

void SignalBlock::add(QObject *object)
{
    // Null pointers are skipped, so a form can pass controls it never made. Each blocker stays in
    // the vector and ends its block when the SignalBlock is destroyed; growing the vector moves
    // the blockers without unblocking anything.
    if (object)
        m_blockers.emplace_back(object);
}

void SetUpDrillDown(tavrel::Tavrel *dd, AppState &state, const DrillDownSetup &setup)
{
    dd->setDatabasePW(state.gDbPassword);
    dd->setDatabase(state.dataPath(QStringLiteral("mj8tables.mdb")));
    dd->setTable(setup.table);
    // An empty orderBy leaves the control's own sort order untouched.
    if (!setup.orderBy.isEmpty())
        dd->setOrderBy(setup.orderBy);
    dd->setDd1list(setup.dd1list);
    dd->setDD1Name(QStringLiteral("Type Selection"));
    dd->setDD2List(setup.dd2list);
    dd->setDD2Name(QStringLiteral("Number Selection"));
    dd->setItemKeyField(QStringLiteral("ID"));
    dd->setHelpText(kDrillDownHelp);
}

void SetListOrder(tavrel::Tavrel *dd, const NodeRow &row)
{
    const QString column = QLatin1String(nodecol::DDIndex);
    SetListOrder(dd, row.isEmpty(column) ? 0 : ToInt16(row.number(column)));
}

void SetListOrder(tavrel::Tavrel *dd, int order)
{
    // An unchanged order returns early, so the drill isn't restarted for nothing.
    if (dd->DDIndex() == order)
        return;
    // The choice must be read before setDDIndex, which starts the drill over. With "17" chosen, a
    // change from order 0 to 1 sets the order and then selects "17" again; an empty choice is not
    // set again.
    const QVariant kept = dd->ItemSelected();
    dd->setDDIndex(order);
    if (!kept.toString().isEmpty())
        dd->setItemSelected(kept);
}

QComboBox *MakeNameBox(QWidget *parent, int minimumWidth)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("cmbName"));
    box->setEditable(true);
    // Without NoInsert, pressing Enter would add the typed name to the box's list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(minimumWidth);
    return box;
}

DrillDownArea AddDrillDownArea(QWidget *form, QVBoxLayout *outer, const QString &typeLabelName)
{
    DrillDownArea area;
    area.dd = NewDrillDownList(form);
    area.dd->setObjectName(QStringLiteral("dd"));
    area.dd->setMinimumHeight(150);
    // The customise frames and the help panel open beside the list, so that
    // opening them never makes the form taller.
    area.top = new QHBoxLayout;
    // The list takes the stretch, and whatever is added to area.top later lands to its right. The
    // caller keeps area.top for that purpose, for instance to pass it to AddPresetGrid.
    area.top->addWidget(area.dd, 1);
    outer->addLayout(area.top, 1);
    area.typeLabel = new QLabel(form);
    area.typeLabel->setObjectName(typeLabelName);
    area.typeLabel->setWordWrap(true);
    outer->addWidget(area.typeLabel);
    return area;
}

// Fills all three slots of fpdsinput but returns the rows unattached; the caller has to add the
// layout to its form.
QFormLayout *MakeResultRows(QWidget *form, std::array<QLineEdit *, 3> &fpdsinput)
{
    auto *results = new QFormLayout;
    using Form = ConstructionForm;
    for (int i : {Form::kHeatingU, Form::kTableHtm, Form::kShownHtm})
        fpdsinput[i] = MakeResultField(form, QStringLiteral("fpdsinput_%1").arg(i));
    // This field gets no row below, so if left visible it would sit loose in the form's corner.
    fpdsinput[Form::kTableHtm]->setVisible(false);
    results->addRow(QStringLiteral("Htg U-Value"), fpdsinput[Form::kHeatingU]);
    results->addRow(QStringLiteral("Clg HTM"), fpdsinput[Form::kShownHtm]);
    return results;
}

void AddPresetGrid(PresetGroup *group, QBoxLayout *into, QHBoxLayout *top, int columns, int minimumWidth, int toggleRow)
{
    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    for (int i = 0; i < int(group->buttons().size()); ++i) {
        if (minimumWidth > 0)
            group->buttons()[i]->setMinimumWidth(minimumWidth);
        // Integer division gives the row and the remainder the column, so columns must be above 0.
        // With 3 columns, button 4 goes to row 1, column 1.
        grid->addWidget(group->buttons()[i], i / columns, i % columns);
    }
    // The toggle takes the last column, so toggleRow must be a row where the buttons leave that
    // cell free. Five buttons in 3 columns leave row 1, column 2.
    grid->addWidget(group->toggle(), toggleRow, columns - 1);
    into->addLayout(grid);
    top->addWidget(group->frame());
    group->frame()->setVisible(false);
}

quenta::calcDouble *MakeInputField(QWidget *parent, const QString &objectName, int index)
{
    auto *field = new quenta::calcDouble(parent);
    field->setObjectName(objectName);
    // The index tells a shared handler which field changed, as in connectChangeAndClick, so it
    // must be distinct among the fields connected together.
    field->setIndex(index);
    field->setMinimumWidth(90);
    field->setMinimumHeight(field->sizeHint().height());
    return field;
}

quenta::calcDouble *MakeSizeField(QWidget *parent, const QString &objectName, int index)
{
    quenta::calcDouble *field = MakeInputField(parent, objectName, index);
    // The lower limit is the only difference from MakeInputField, which sets none.
    field->setMinValue(QStringLiteral("0"));
    return field;
}

// Blocks no signals itself. Clearing a connected cmbName can fire editTextChanged and so the
// rename handler, so the caller has to block the controls first.
void ShowNoItem(QLineEdit *txtID, QComboBox *cmbName, tavrel::Tavrel *dd, QLabel *typeLabel)
{
    txtID->setText(EditorProtocol::kNoItemKey);
    cmbName->clear();
    cmbName->setEditText(QString());
    dd->setItemSelected(QStringLiteral("0"));
    typeLabel->setText(kNothingSelected);
}

QLineEdit *MakeResultField(QWidget *parent, const QString &objectName)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    // Read-only stops typing only; code can still set the text.
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    field->setMaximumWidth(110);
    return field;
}

} // namespace corvane
