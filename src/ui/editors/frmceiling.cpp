#include "ui/editors/frmceiling.h"

#include "calc/components/constructionlookup.h"
#include "calc/components/ceilinginputs.h"
#include "calc/components/envelopeinputs.h"
#include "calc/design/designquantities.h"
#include "calc/design/designtds.h"
#include "calc/design/partitionscenarios.h"
#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/numbers.h"
#include "job/job.h"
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

FrmCeiling::FrmCeiling(AppState &state, EditorServices services, QWidget *parent)
    : ConstructionForm(state, std::move(services), kFormName, QStringLiteral("ceiling"), parent)
{
    buildLayout();
    setUpForm(this, txtID);
    connectHandlers();
    lbltype->setText(kNothingSelected);
    setPartitionEnabled(false);
    Form_Load();
}

FrmCeiling::~FrmCeiling() = default;

void FrmCeiling::buildLayout()
{
    QVBoxLayout *outer = beginLayout();
    addNameRow(outer, 220);

    const DrillDownArea area = AddDrillDownArea(this, outer, QStringLiteral("lbltype"));
    dd = area.dd;
    lbltype = area.typeLabel;
    QHBoxLayout *top = area.top;

    auto *columns = new QHBoxLayout;
    outer->addLayout(columns);

    auto *left = new QVBoxLayout;
    columns->addLayout(left);
    left->addLayout(MakeResultRows(this, fpdsinput));
    buildPartition(left);
    left->addStretch(1);
    buildDimensions(columns, top);
    buildAngle(columns, top);
}

void FrmCeiling::buildPartition(QVBoxLayout *left)
{
    auto *partition = new QGroupBox(QStringLiteral("Partition Ceiling"), this);
    partition->setObjectName(QStringLiteral("Frame4"));
    auto *partLayout = new QGridLayout(partition);
    chkPart = new QCheckBox(QStringLiteral("This is a part. ceiling"), partition);
    chkPart->setObjectName(QStringLiteral("chkPart"));
    partLayout->addWidget(chkPart, 0, 0, 1, 2);
    const QStringList partCaptions{QStringLiteral("STD"), QStringLiteral("WTD")};
    for (int i : {kCoolingTD, kHeatingTD}) {
        const int control = kPartitionControlIndex + i;
        partLabels[i] = new QLabel(partCaptions[i], partition);
        partFields[i] = MakeInputField(partition, QStringLiteral("fpDS3_%1").arg(control), control);
        partLayout->addWidget(partLabels[i], 1 + i, 0);
        partLayout->addWidget(partFields[i], 1 + i, 1);
    }
    encapsulatedAttic = new QPushButton(QStringLiteral("Encapsulated Attic"), partition);
    encapsulatedAttic->setObjectName(QStringLiteral("vaBtn1_6"));
    partLayout->addWidget(encapsulatedAttic, 3, 0, 1, 2);
    left->addWidget(partition);
    setPartitionControls(chkPart, partFields[kCoolingTD], partFields[kHeatingTD], partLabels);
}

void FrmCeiling::buildDimensions(QHBoxLayout *columns, QHBoxLayout *top)
{
    auto *dims = new QGroupBox(QStringLiteral("Ceiling Dimensions"), this);
    dims->setObjectName(QStringLiteral("Frame2"));
    auto *dimsLayout = new QVBoxLayout(dims);
    auto *fields = new QFormLayout;
    for (int i : {kLength, kWidth})
        fpDS4[i] = MakeSizeField(dims, QStringLiteral("fpDS4_%1").arg(i), i);
    for (int i : {kShownLength, kShownWidth, kGrossArea, kNetArea})
        fpDS5[i] = MakeResultField(dims, QStringLiteral("fpDS5_%1").arg(i));
    fields->addRow(QStringLiteral("Ceiling Length"), fpDS4[kLength]);
    fields->addRow(QStringLiteral("Ceiling Width"), fpDS4[kWidth]);
    dimsLayout->addLayout(fields);
    auto *drawing = new QGridLayout;
    drawing->addWidget(new QLabel(QStringLiteral("Room Length"), dims), 0, 0);
    drawing->addWidget(fpDS5[kShownLength], 0, 1);
    drawing->addWidget(new QLabel(QStringLiteral("Room Width"), dims), 0, 2);
    drawing->addWidget(fpDS5[kShownWidth], 0, 3);
    drawing->addWidget(new QLabel(QStringLiteral("Gross Square Footage"), dims), 1, 0);
    drawing->addWidget(fpDS5[kGrossArea], 1, 1);
    drawing->addWidget(new QLabel(QStringLiteral("Net Square Footage (minus openings)"), dims), 2, 0, 1, 3);
    drawing->addWidget(fpDS5[kNetArea], 2, 3);
    dimsLayout->addLayout(drawing);
    auto *note = new QLabel(QStringLiteral("Net square footage is calculated based on skylights associated with "
                                           "this ceiling."),
                            dims);
    note->setWordWrap(true);
    dimsLayout->addWidget(note);
    vaBtn = new QPushButton(QStringLiteral("Copy Dimensions from Room"), dims);
    vaBtn->setObjectName(QStringLiteral("vaBtn"));
    dimsLayout->addWidget(vaBtn);
    sizePresets = new PresetGroup(m_state, PresetGroupParams::ceilingSizes(), dims);
    AddPresetGrid(sizePresets, dimsLayout, top, 5, 38, 2);
    columns->addWidget(dims);
}

void FrmCeiling::buildAngle(QHBoxLayout *columns, QHBoxLayout *top)
{
    auto *angle = new QGroupBox(QStringLiteral("Ceiling Angle"), this);
    angle->setObjectName(QStringLiteral("Frame1"));
    auto *angleLayout = new QVBoxLayout(angle);
    angleLayout->addWidget(new QLabel(QStringLiteral("Measurements in Feet"), angle));
    auto *slope = new QFormLayout;
    for (int i : {kRise, kRun})
        fpDS4[i] = MakeInputField(angle, QStringLiteral("fpDS4_%1").arg(i), i);
    slope->addRow(QStringLiteral("Ceiling Rise Ft."), fpDS4[kRise]);
    slope->addRow(QStringLiteral("Ceiling Run Ft."), fpDS4[kRun]);
    angleLayout->addLayout(slope);
    riseRunPresets = new PresetGroup(m_state, PresetGroupParams::ceilingRiseRun(), angle);
    AddPresetGrid(riseRunPresets, angleLayout, top, 3, 0, 2);
    angleLayout->addStretch(1);
    columns->addWidget(angle);
}

void FrmCeiling::connectHandlers()
{
    connectNameAndList();
    for (quenta::calcDouble *field : fpDS4) {
        connect(field, &quenta::calcDouble::Change, this, [this](int index) { fpDS4_Change(index); });
    }
    connectChangeAndClick(partFields, [this](int index) { fpDS3_Change(index); });
    connect(chkPart, &QCheckBox::clicked, this, [this] { chkPart_Click(); });
    connect(vaBtn, &QPushButton::clicked, this, [this] { vaBtn_Click(); });
    connect(encapsulatedAttic, &QPushButton::clicked, this, [this] { encapsulatedAttic_Click(); });
    sizePresets->setTargetWriter([this](int target, const QString &text) { fpDS4[target]->setText(text); });
    // The rise and run presets write their targets 0 and 1.
    riseRunPresets->setTargetWriter([this](int target, const QString &text) { fpDS4[kRise + target]->setText(text); });
}

void FrmCeiling::Form_Load()
{
    sizePresets->Form_Load();
    riseRunPresets->Form_Load();
    SetUpDrillDown(dd, m_state,
                   {QStringLiteral("ceilings"), QStringLiteral("Insulation-insnum"),
                    QStringLiteral("Construction|Roofing Material|Color|Insulation"),
                    QStringLiteral("Number|Number2|Number3")});
}

// --- Loading and storing -------------------------------------------------------

void FrmCeiling::LoadNode(const QString &nodeKey)
{
    if (m_state.gRemovingNode)
        return;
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
    // Opening a ceiling stores what the form shows (a new ceiling takes the
    // construction shown last) and recomputes it.
    showConstruction(dd->ItemSelected().toString());
    store(true);
}

void FrmCeiling::showRow(const NodeRow &row)
{
    SignalBlock block{cmbName, dd, chkPart};
    block.addAll(fpDS4);
    block.addAll(partFields);
    txtID->setText(NodeKey(row.id()));
    cmbName->setEditText(row.name());
    const RoomSize room = roomSize();
    fpDS5[kShownLength]->setText(room.length);
    fpDS5[kShownWidth]->setText(room.width);
    if (IsUnsavedRow(row))
        return;
    const CeilingInputs ceiling = CeilingInputsOf(row);
    SetListOrder(dd, ceiling.listOrder);
    if (!ceiling.construction.isEmpty())
        dd->setItemSelected(ceiling.construction);
    if (!ceiling.constructionPath.isEmpty())
        dd->setSelPath(ceiling.constructionPath);
    fpDS4[kLength]->setText(NumberText(ceiling.length));
    fpDS4[kWidth]->setText(NumberText(ceiling.width));
    fpDS5[kShownLength]->setText(NumberText(ceiling.length));
    fpDS5[kShownWidth]->setText(NumberText(ceiling.width));
    fpDS4[kRise]->setText(NumberText(ceiling.rise));
    fpDS4[kRun]->setText(NumberText(ceiling.run));
    showPartition(ceiling.partition);
}

bool FrmCeiling::shownItemInTree() const
{
    const QString key = itemKey();
    if (key == kNoItemKey)
        return false;
    Job *job = services().job;
    return !job || job->tree().contains(key);
}

CeilingInputs FrmCeiling::inputs() const
{
    CeilingInputs ceiling;
    ceiling.name = cmbName->currentText();
    ceiling.listOrder = int(dd->DDIndex());
    ceiling.construction = dd->ItemSelected().toString();
    ceiling.constructionPath = dd->SelPath();
    ceiling.length = fpDS4[kLength]->DoubleValue();
    ceiling.width = fpDS4[kWidth]->DoubleValue();
    ceiling.rise = fpDS4[kRise]->DoubleValue();
    ceiling.run = fpDS4[kRun]->DoubleValue();
    ceiling.partition = partitionInputs();
    return ceiling;
}

double FrmCeiling::skylightArea() const
{
    return itemKey() == kNoItemKey ? 0.0 : SumOpeningArea(m_state.dbLoadData, itemKey());
}

void FrmCeiling::store(bool lookUp, bool noConstructionPicked)
{
    CheckValid();
    if (m_state.gRemovingNode || !shownItemInTree())
        return; // nothing loaded yet, or an item the tree no longer holds
    CeilingInputs ceiling = inputs();
    ceiling.noConstructionPicked = noConstructionPicked;
    if (const std::optional<NodeRow> stored = storeItem(EditOf(ceiling, services().loads, lookUp)))
        showResults(CeilingResultsOf(*stored, skylightArea()));
}

void FrmCeiling::SaveNode()
{
    CheckValid();
    if (m_state.gRemovingNode || !shownItemInTree())
        return;
    ItemEdit edit = EditOf(inputs(), services().loads, false);
    edit.recalculate = false;
    storeItem(std::move(edit));
}

void FrmCeiling::CheckValid()
{
    markInputs(CeilingComplete(inputs()));
}

void FrmCeiling::showConstruction(const QString &construction)
{
    const std::optional<Recordset> row = components::NoConstructionChosen(construction)
                                             ? std::nullopt
                                             : components::ConstructionTableRow(m_state.dbMJ8Tables,
                                                                                QStringLiteral("ceilings"),
                                                                                construction);
    if (row)
        lbltype->setText(CeilingDescription(*row));
    else if (components::NoConstructionChosen(construction))
        lbltype->setText(kNothingSelected);
}

void FrmCeiling::showResults(const CeilingResults &results)
{
    fpDS5[kGrossArea]->setText(NumberText(results.grossArea));
    fpDS5[kNetArea]->setText(NumberText(results.netArea));
    fpdsinput[kHeatingU]->setText(shownNumber(results.heatingU));
    fpdsinput[kTableHtm]->setText(shownNumber(results.tableHtm));
    fpdsinput[kShownHtm]->setText(shownNumber(results.shownHtm));
}

// --- Handlers ------------------------------------------------------------------

void FrmCeiling::dd_ItemSelChange(const QString &itemKey)
{
    showConstruction(itemKey);
    store(true, components::NoConstructionChosen(itemKey));
}

void FrmCeiling::setPartitionEnabled(bool enabled)
{
    ConstructionForm::setPartitionEnabled(enabled);
    encapsulatedAttic->setEnabled(enabled);
}

void FrmCeiling::chkPart_Click()
{
    showPartitionTick(chkPart->isChecked());
    // The partition changes the cooling factor: looked up again.
    store(true);
}

void FrmCeiling::fpDS4_Change(int index)
{
    Q_UNUSED(index);
    store(false);
}

void FrmCeiling::fpDS3_Change(int index)
{
    Q_UNUSED(index);
    // A new partition difference changes the cooling factor: looked up again.
    store(true);
}

void FrmCeiling::vaBtn_Click()
{
    const std::optional<NodeRow> room = roomRow();
    if (!room)
        return;
    const RoomSize size = RoomSizeOf(room);
    {
        SignalBlock block{fpDS4[kLength], fpDS4[kWidth]};
        fpDS4[kLength]->setText(size.length);
        fpDS4[kWidth]->setText(size.width);
    }
    store(false);
}

void FrmCeiling::encapsulatedAttic_Click()
{
    // An encapsulated attic is a partition to a space near indoor conditions.
    {
        SignalBlock block;
        block.addAll(partFields);
        partFields[kCoolingTD]->setText(QString::number(JobPartitionCoolingTD(m_state.dbLoadData)));
        partFields[kHeatingTD]->setText(QString::number(JobPartitionHeatingTD(m_state.dbLoadData)));
    }
    store(true);
}

void FrmCeiling::startAfresh()
{
    SignalBlock block{cmbName, dd, chkPart};
    block.addAll(fpDS4);
    block.addAll(partFields);
    ShowNoItem(txtID, cmbName, dd, lbltype);
    for (QLineEdit *field : fpdsinput)
        field->clear();
    for (quenta::calcDouble *field : fpDS4)
        field->setText(QString());
    for (QLineEdit *field : fpDS5)
        field->clear();
    chkPart->setChecked(false);
    for (quenta::calcDouble *field : partFields)
        field->setText(QString());
    setPartitionEnabled(false);
}

} // namespace corvane
