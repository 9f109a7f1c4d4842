/*
 * Edits one floor, which has two faces: a slab, entered by its exposed perimeter, and any other
 * floor, entered by length and width. The tick of chkSlab is the shared state behind this: setFace
 * sets it with the captions and visible fields, and inputs, copyFromRoom and dd_ItemSelChange read
 * it. Loading fills the controls with signals blocked, settles the face from the construction,
 * copies the room's dimensions if the floor asks for it, and then stores. The handlers also end in
 * store, which looks the factors up again only when the construction or the partition changed. The
 * sizes are read straight from the fields, with no copy kept beside them.
 */
#include "ui/editors/frmfloor.h"

#include "calc/components/constructionlookup.h"
#include "calc/components/envelopeinputs.h"
#include "calc/components/floorinputs.h"
#include "calc/design/designtds.h"
#include "calc/design/partitionscenarios.h"
#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/numbers.h"
#include "job/nodekey.h"
#include "ui/editors/constructionform.h"
#include "ui/editors/presetgroup.h"

#include <QApplication>
#include <QCheckBox>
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

namespace corvane {

// Controls must exist before they are connected, and setFace also needs the preset group from
// buildLayout. The form starts with the partition fields disabled and the non-slab face.
FrmFloor::FrmFloor(AppState &state, EditorServices services, QWidget *parent)
    : ConstructionForm(state, std::move(services), kFormName, QStringLiteral("floor"), parent)
{
    buildLayout();
    setUpForm(this, txtID);
    connectHandlers();
    lbltype->setText(kNothingSelected);
    setPartitionEnabled(false);
    setFace(false);
    Form_Load();
}

FrmFloor::~FrmFloor() = default;

void FrmFloor::buildLayout()
{
    QVBoxLayout *outer = beginLayout();
    // Never visible: it carries the floor type from showRow or showConstruction to inputs, which
    // stores it with the floor.
    txtfltype = new QLineEdit(this);
    txtfltype->setObjectName(QStringLiteral("txtfltype"));
    txtfltype->setVisible(false);
    addNameRow(outer, 220);

    const DrillDownArea area = AddDrillDownArea(this, outer, QStringLiteral("lbltype"));
    dd = area.dd;
    lbltype = area.typeLabel;
    QHBoxLayout *top = area.top;

    auto *columns = new QHBoxLayout;
    outer->addLayout(columns);
    auto *left = new QVBoxLayout;
    columns->addLayout(left);
    auto *results = new QFormLayout;
    for (int i : {kHeatingFactor, kCoolingHtm})
        fpdsinput[i] = MakeResultField(this, QStringLiteral("fpdsinput_%1").arg(i));
    Label8 = new QLabel(QStringLiteral("Htg U-Value"), this);
    Label8->setObjectName(QStringLiteral("Label8_0"));
    results->addRow(Label8, fpdsinput[kHeatingFactor]);
    results->addRow(QStringLiteral("Clg HTM"), fpdsinput[kCoolingHtm]);
    left->addLayout(results);
    chkSlab = new QCheckBox(QStringLiteral("Slab Floor"), this);
    chkSlab->setObjectName(QStringLiteral("chkSlab"));
    left->addWidget(chkSlab);
    // These four fields are made before the two group boxes, because buildPartition places the
    // temperature differences and buildDimensions the sizes. The layouts there move each field
    // into its box. Length and width are made as size fields, the differences as plain input
    // fields.
    for (int i : {kLength, kWidth, kCoolingTD, kHeatingTD})
        fpDS3[i] = (i == kLength || i == kWidth ? MakeSizeField : MakeInputField)(this,
                                                                                  QStringLiteral("fpDS3_%1").arg(i), i);
    buildPartition(left);
    left->addStretch(1);
    buildDimensions(columns, top);
    columns->addStretch(1);
}

// Needs the two temperature difference fields to exist already. At the end it hands the tick box,
// fields and labels to the base class, whose partition methods work on them, so this must run
// before any of those is called.
void FrmFloor::buildPartition(QVBoxLayout *left)
{
    auto *partition = new QGroupBox(QStringLiteral("Partition Floor"), this);
    partition->setObjectName(QStringLiteral("Frame3"));
    auto *partLayout = new QGridLayout(partition);
    chkPart = new QCheckBox(QStringLiteral("This is a partition floor"), partition);
    chkPart->setObjectName(QStringLiteral("chkPart"));
    partLayout->addWidget(chkPart, 0, 0, 1, 2);
    Label4[kStdLabel] = new QLabel(QStringLiteral("STD"), partition);
    Label4[kWtdLabel] = new QLabel(QStringLiteral("WTD"), partition);
    partLayout->addWidget(Label4[kStdLabel], 1, 0);
    partLayout->addWidget(fpDS3[kCoolingTD], 1, 1);
    partLayout->addWidget(Label4[kWtdLabel], 2, 0);
    partLayout->addWidget(fpDS3[kHeatingTD], 2, 1);
    left->addWidget(partition);
    setPartitionControls(chkPart, fpDS3[kCoolingTD], fpDS3[kHeatingTD], Label4);
}

void FrmFloor::buildDimensions(QHBoxLayout *columns, QHBoxLayout *top)
{
    auto *dims = new QGroupBox(QStringLiteral("Floor Dimensions"), this);
    dims->setObjectName(QStringLiteral("Frame2"));
    auto *dimsLayout = new QVBoxLayout(dims);
    auto *grid = new QGridLayout;
    // Keyed by the Caption constants, so the order of the list does not matter. Floor Length and
    // Floor Width each appear twice: once for the fields the user edits and once for the room's
    // own size shown below them.
    const std::pair<Caption, const char *> captions[] = {
        {kWidthCaption, "Floor Width"},           {kLengthCaption, "Floor Length"},
        {kPerimeterCaption, "Exposed Perimeter"}, {kGrossCaption, "Gross Square Footage"},
        {kRoomLengthCaption, "Floor Length"},     {kRoomWidthCaption, "Floor Width"}};
    for (const auto &[i, caption] : captions) {
        Label1[i] = new QLabel(QString::fromLatin1(caption), dims);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    }
    // Display fields only: the room's size comes from showRow and copyFromRoom, the perimeter and
    // the gross area from showResults.
    for (int i : {kRoomLength, kRoomWidth, kPerimeter, kGrossArea})
        fpDS2[i] = MakeResultField(dims, QStringLiteral("fpDS2_%1").arg(i));
    grid->addWidget(Label1[kLengthCaption], 0, 0);
    grid->addWidget(fpDS3[kLength], 0, 1);
    grid->addWidget(Label1[kWidthCaption], 1, 0);
    grid->addWidget(fpDS3[kWidth], 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Room:"), dims), 2, 0);
    grid->addWidget(Label1[kRoomLengthCaption], 3, 0);
    grid->addWidget(fpDS2[kRoomLength], 3, 1);
    grid->addWidget(Label1[kRoomWidthCaption], 4, 0);
    grid->addWidget(fpDS2[kRoomWidth], 4, 1);
    // The perimeter display stands where the gross area does.
    grid->addWidget(Label1[kGrossCaption], 5, 0);
    grid->addWidget(fpDS2[kGrossArea], 5, 1);
    grid->addWidget(Label1[kPerimeterCaption], 6, 0);
    grid->addWidget(fpDS2[kPerimeter], 6, 1);
    dimsLayout->addLayout(grid);
    vaBtn = new QPushButton(QStringLiteral("Copy Dimensions from Room"), dims);
    vaBtn->setObjectName(QStringLiteral("vaBtn"));
    dimsLayout->addWidget(vaBtn);
    vaBtn2 = new PresetGroup(m_state, PresetGroupParams::floorSizes(), dims);
    AddPresetGrid(vaBtn2, dimsLayout, top, 5, 38, 2);
    columns->addWidget(dims);
}

void FrmFloor::connectHandlers()
{
    connectNameAndList();
    connectChangeAndClick(fpDS3, [this](int index) { fpDS3_Change(index); });
    // The clicked signal comes from the user's click and not from setChecked, so the code can set
    // either tick box without starting a store.
    connect(chkPart, &QCheckBox::clicked, this, [this] { chkPart_Click(); });
    connect(chkSlab, &QCheckBox::clicked, this, [this] { chkSlab_Click(); });
    connect(vaBtn, &QPushButton::clicked, this, [this] { vaBtn_Click(); });
    // A preset writes a size field, whose change stores the floor.
    vaBtn2->setTargetWriter([this](int target, const QString &text) { fpDS3[target]->setText(text); });
}

// Refills the presets and the construction list; the sizes and the rest of the form stay as they
// are.
void FrmFloor::Form_Load()
{
    vaBtn2->Form_Load();
    SetUpDrillDown(dd, m_state,
                   {QStringLiteral("floors"), QStringLiteral("Space or Basement Type-spacenum|Insulation-insnum"),
                    QStringLiteral("Type|Space or Basement Type|Floor Type|Insulation Type|Insulation|Floor "
                                   "Covering|Slab Width|Soil Type"),
                    QStringLiteral("Number|Subtype")});
}

// --- Loading and storing -------------------------------------------------------

void FrmFloor::LoadNode(const QString &nodeKey)
{
    // Cleared first, so that a load that finds no row cannot leave the previous floor's request to
    // copy from the room.
    m_autoAdd = false;
    bool loaded = false;
    trapped(QStringLiteral("LoadNode(%1)").arg(nodeKey), [&] {
        const std::optional<NodeRow> row = readRow(nodeKey);
        if (!row)
            return;
        loaded = true;
        showRow(*row);
    });
    if (!loaded)
        return;
    // Must come before the copy below, because it sets the slab tick that decides whether
    // copyFromRoom fetches a perimeter or a length and width.
    showConstruction(dd->ItemSelected().toString());
    // A new floor copies its room's dimensions once, whether or not a
    // construction is chosen then.
    if (m_autoAdd)
        copyFromRoom();
    // Cleared before the store, because inputs writes this flag to the floor. The stored floor
    // then no longer asks for a copy, and the next opening keeps the sizes the user has entered
    // since.
    m_autoAdd = false;
    // Opening a floor stores what the form shows and recomputes it.
    store(true);
}

// Fills the controls from the row and stores nothing, as the signals are blocked. The key, the
// name, the copy flag and the room's size are set for a new floor too; the rest of the form then
// keeps what it last showed.
void FrmFloor::showRow(const NodeRow &row)
{
    SignalBlock block{cmbName, dd, chkSlab, chkPart};
    block.addAll(fpDS3);
    const FloorInputs floor = FloorInputsOf(row);
    txtID->setText(NodeKey(row.id()));
    cmbName->setEditText(row.name());
    m_autoAdd = floor.autoAdd;
    const RoomSize room = roomSize();
    fpDS2[kRoomLength]->setText(room.length);
    fpDS2[kRoomWidth]->setText(room.width);
    if (IsUnsavedRow(row))
        return;
    dd->setItemSelected(floor.construction);
    fpDS3[kLength]->setText(NumberText(floor.length));
    fpDS3[kWidth]->setText(NumberText(floor.width));
    // Sets only the tick. The captions and visible fields follow when LoadNode calls
    // showConstruction, which may also replace the tick by what the chosen construction says. With
    // no construction the stored tick stands.
    chkSlab->setChecked(floor.slab);
    txtfltype->setText(floor.floorType);
    showPartition(floor.partition);
}

// For a slab, length holds the exposed perimeter in place of the floor's length; the slab flag
// stored with it tells which is meant.
FloorInputs FrmFloor::inputs() const
{
    FloorInputs floor;
    floor.name = cmbName->currentText();
    floor.construction = dd->ItemSelected().toString();
    floor.constructionPath = dd->SelPath();
    floor.length = fpDS3[kLength]->DoubleValue();
    floor.width = fpDS3[kWidth]->DoubleValue();
    floor.slab = chkSlab->isChecked();
    floor.floorType = txtfltype->text();
    floor.partition = partitionInputs();
    floor.autoAdd = m_autoAdd;
    return floor;
}

// Does nothing while a node is being removed or when the form shows no item. lookUp asks for the
// construction's factors to be fetched again. The results are redrawn only if a stored row comes
// back.
void FrmFloor::store(bool lookUp, bool noConstructionPicked)
{
    if (m_state.gRemovingNode || itemKey() == kNoItemKey)
        return;
    CheckValid();
    FloorInputs floor = inputs();
    floor.noConstructionPicked = noConstructionPicked;
    if (const std::optional<NodeRow> stored = storeItem(EditOf(floor, services().loads, lookUp)))
        showResults(FloorResultsOf(*stored));
}

// Stores the fields as they stand, with neither lookup nor recomputation, and leaves the shown
// results alone. With no item, the inputs are not even marked.
void FrmFloor::SaveNode()
{
    if (m_state.gRemovingNode || itemKey() == kNoItemKey)
        return;
    CheckValid();
    ItemEdit edit = EditOf(inputs(), services().loads, false);
    edit.recalculate = false;
    storeItem(std::move(edit));
}

void FrmFloor::CheckValid()
{
    markInputs(FloorComplete(inputs()));
}

void FrmFloor::showResults(const FloorResults &results)
{
    fpdsinput[kHeatingFactor]->setText(shownNumber(results.heatingU));
    fpdsinput[kCoolingHtm]->setText(shownNumber(results.tableHtm));
    // Both figures are written whatever the face, so the hidden one is current too.
    fpDS2[kGrossArea]->setText(NumberText(results.grossArea));
    fpDS2[kPerimeter]->setText(NumberText(results.perimeter));
}

// --- Handlers ------------------------------------------------------------------

void FrmFloor::setFace(bool slab)
{
    // The tick is the record of the face that other methods read, so it is set together with
    // everything that depends on it.
    chkSlab->setChecked(slab);
    Label8->setText(slab ? QStringLiteral("Htg F-Value") : QStringLiteral("Htg U-Value"));
    // One field serves both meanings of length, so its caption has to change with the face.
    Label1[kLengthCaption]->setText(slab ? QStringLiteral("Exposed Perimeter") : QStringLiteral("Floor Length"));
    Label1[kWidthCaption]->setVisible(!slab);
    fpDS3[kWidth]->setVisible(!slab);
    // The size presets and their toggle leave with the width field, because a slab has a single
    // size to enter.
    for (int i = 0; i < kSizePresetCount; ++i)
        vaBtn2->buttons()[i]->setVisible(!slab);
    vaBtn2->toggle()->setVisible(!slab);
    Label1[kGrossCaption]->setVisible(!slab);
    fpDS2[kGrossArea]->setVisible(!slab);
    vaBtn->setText(slab ? QStringLiteral("Copy Perimeter from Room") : QStringLiteral("Copy Dimensions from Room"));
    Label1[kPerimeterCaption]->setVisible(slab);
    fpDS2[kPerimeter]->setVisible(slab);
}

void FrmFloor::showConstruction(const QString &construction)
{
    // This branch returns before setFace, so the slab tick stays as it was. dd_ItemSelChange then
    // sees no change of face and does not copy from the room over the user's sizes.
    if (components::NoConstructionChosen(construction)) {
        // No construction: the factors go, the floor's dimensions stay.
        fpdsinput[kHeatingFactor]->clear();
        fpdsinput[kCoolingHtm]->clear();
        lbltype->setText(kNothingSelected);
        Label1[kGrossCaption]->setVisible(true);
        fpDS2[kGrossArea]->setVisible(true);
        vaBtn->setVisible(true);
        Label1[kPerimeterCaption]->setVisible(false);
        fpDS2[kPerimeter]->setVisible(false);
        return;
    }
    const std::optional<FloorConstruction> floor = FloorConstructionOf(m_state.dbMJ8Tables, construction);
    if (floor) {
        lbltype->setText(floor->description);
        txtfltype->setText(floor->floorType);
    }
    // The construction's factor is an F-value per foot of exposed edge for a slab.
    setFace(floor && floor->usesFValue);
}

void FrmFloor::dd_ItemSelChange(const QString &itemKey)
{
    // Read before showConstruction, which may change the tick through setFace. Without the copy
    // below, a floor of 20 by 15 feet turned into a slab would have its length of 20 taken as 20
    // feet of exposed edge.
    const bool wasSlab = chkSlab->isChecked();
    showConstruction(itemKey);
    // Length means the exposed perimeter on a slab and the floor's length
    // otherwise: a change of face fills the fields from the room, as the copy
    // button of the new face does, so no number keeps a meaning it lost.
    if (chkSlab->isChecked() != wasSlab)
        copyFromRoom();
    // The copy above writes with signals blocked, so this is the single store for both the new
    // construction and the new sizes.
    store(true, components::NoConstructionChosen(itemKey));
}

// Writes the room's dimensions into the fields of the present face and leaves storing to the
// caller; its callers here each store right afterwards. A floor without a room keeps its fields.
void FrmFloor::copyFromRoom()
{
    const std::optional<NodeRow> room = roomRow();
    if (!room)
        return;
    // Length and width are written one after the other; unblocked, the first would store the floor
    // with one new and one old size.
    SignalBlock block;
    block.addAll(fpDS3);
    if (chkSlab->isChecked()) {
        // Only the perimeter is filled for a slab, and the hidden width keeps its value. If no
        // perimeter can be had, the length stays as well.
        if (const std::optional<double> perimeter = RoomSlabPerimeter(m_state.dbLoadData, room->id()))
            fpDS3[kLength]->setText(NumberText(*perimeter));
        return;
    }
    // The same texts go to the editable fields and to the room display, so the two agree after a
    // copy.
    const RoomSize size = RoomSizeOf(room);
    fpDS3[kWidth]->setText(size.width);
    fpDS2[kRoomWidth]->setText(size.width);
    fpDS3[kLength]->setText(size.length);
    fpDS2[kRoomLength]->setText(size.length);
}

void FrmFloor::chkPart_Click()
{
    // The partition controls are brought in line with the tick first, because the store reads them
    // through inputs.
    showPartitionTick(chkPart->isChecked());
    // The partition changes the cooling factor: looked up again.
    store(true);
}

void FrmFloor::chkSlab_Click()
{
    store(false);
}

// A new length or width gives store(false), which keeps the construction's factors; either
// temperature difference gives store(true).
void FrmFloor::fpDS3_Change(int index)
{
    // A new partition difference changes the cooling factor: looked up again.
    store(index == kCoolingTD || index == kHeatingTD);
}

void FrmFloor::vaBtn_Click()
{
    copyFromRoom();
    store(false);
}

// Empties the form and stores nothing, because the signals stay blocked to the end of the method.
void FrmFloor::startAfresh()
{
    SignalBlock block{cmbName, dd, chkSlab, chkPart};
    block.addAll(fpDS3);
    m_autoAdd = false;
    ShowNoItem(txtID, cmbName, dd, lbltype);
    // Cleared by hand because inputs would otherwise pass the last floor's type on to the next new
    // one.
    txtfltype->clear();
    for (QLineEdit *field : fpdsinput)
        field->clear();
    for (quenta::calcDouble *field : fpDS3)
        field->setText(QString());
    for (QLineEdit *field : fpDS2)
        field->clear();
    chkPart->setChecked(false);
    setPartitionEnabled(false);
    // Resets the tick, the captions and the visible fields together, so the form does not keep a
    // slab's face with no item shown.
    setFace(false);
}

} // namespace corvane
