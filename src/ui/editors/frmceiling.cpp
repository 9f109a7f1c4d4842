#include "ui/editors/frmceiling.h"

#include "calc/components/constructionlookup.h"
#include "calc/components/envelopeinputs.h"
#include "calc/design/designquantities.h"
#include "calc/design/designtds.h"
#include "calc/design/partitionscenarios.h"
#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/numbers.h"
#include "job/flagscope.h"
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

    auto *partition = new QGroupBox(QStringLiteral("Partition Ceiling"), this);
    partition->setObjectName(QStringLiteral("Frame4"));
    auto *partLayout = new QGridLayout(partition);
    chkPart = new QCheckBox(QStringLiteral("This is a part. ceiling"), partition);
    chkPart->setObjectName(QStringLiteral("chkPart"));
    partLayout->addWidget(chkPart, 0, 0, 1, 2);
    const QStringList partCaptions{QStringLiteral("STD"), QStringLiteral("WTD")};
    for (int i = 0; i < 2; ++i) {
        partLabels[i] = new QLabel(partCaptions[i], partition);
        partFields[i] = MakeInputField(partition, QStringLiteral("fpDS3_%1").arg(i + 2), i + 2);
        partLayout->addWidget(partLabels[i], 1 + i, 0);
        partLayout->addWidget(partFields[i], 1 + i, 1);
    }
    encapsulatedAttic = new QPushButton(QStringLiteral("Encapsulated Attic"), partition);
    encapsulatedAttic->setObjectName(QStringLiteral("vaBtn1_6"));
    partLayout->addWidget(encapsulatedAttic, 3, 0, 1, 2);
    left->addWidget(partition);
    left->addStretch(1);

    auto *dims = new QGroupBox(QStringLiteral("Ceiling Dimensions"), this);
    dims->setObjectName(QStringLiteral("Frame2"));
    auto *dimsLayout = new QVBoxLayout(dims);
    auto *fields = new QFormLayout;
    fpDS4[0] = MakeSizeField(dims, QStringLiteral("fpDS4_0"), 0);
    fpDS4[1] = MakeSizeField(dims, QStringLiteral("fpDS4_1"), 1);
    for (int i = 0; i < 4; ++i)
        fpDS5[i] = MakeResultField(dims, QStringLiteral("fpDS5_%1").arg(i));
    fields->addRow(QStringLiteral("Ceiling Length"), fpDS4[0]);
    fields->addRow(QStringLiteral("Ceiling Width"), fpDS4[1]);
    dimsLayout->addLayout(fields);
    auto *drawing = new QGridLayout;
    drawing->addWidget(new QLabel(QStringLiteral("Room Length"), dims), 0, 0);
    drawing->addWidget(fpDS5[0], 0, 1);
    drawing->addWidget(new QLabel(QStringLiteral("Room Width"), dims), 0, 2);
    drawing->addWidget(fpDS5[1], 0, 3);
    drawing->addWidget(new QLabel(QStringLiteral("Gross Square Footage"), dims), 1, 0);
    drawing->addWidget(fpDS5[2], 1, 1);
    drawing->addWidget(new QLabel(QStringLiteral("Net Square Footage (minus openings)"), dims), 2, 0, 1, 3);
    drawing->addWidget(fpDS5[3], 2, 3);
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

    auto *angle = new QGroupBox(QStringLiteral("Ceiling Angle"), this);
    angle->setObjectName(QStringLiteral("Frame1"));
    auto *angleLayout = new QVBoxLayout(angle);
    angleLayout->addWidget(new QLabel(QStringLiteral("Measurements in Feet"), angle));
    auto *slope = new QFormLayout;
    fpDS4[2] = MakeInputField(angle, QStringLiteral("fpDS4_2"), 2);
    fpDS4[3] = MakeInputField(angle, QStringLiteral("fpDS4_3"), 3);
    slope->addRow(QStringLiteral("Ceiling Rise Ft."), fpDS4[2]);
    slope->addRow(QStringLiteral("Ceiling Run Ft."), fpDS4[3]);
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
    riseRunPresets->setTargetWriter([this](int target, const QString &text) { fpDS4[2 + target]->setText(text); });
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
    trapped(QStringLiteral("LoadNode(%1)").arg(nodeKey), [&] {
        const std::optional<NodeRow> row = readRow(nodeKey);
        if (!row)
            return;
        {
            const FlagScope loading(m_state.gLoadingNode, true);
            txtID->setText(NodeKey(row->id()));
            cmbName->setEditText(row->name());
            fpDS5[0]->setText(GetRoomLength());
            fpDS5[1]->setText(GetRoomWidth());
            if (!IsUnsavedRow(*row)) {
                SetListOrder(dd, *row);
                if (!row->isEmpty(QStringLiteral("Type")))
                    dd->setItemSelected(row->text(QStringLiteral("Type")));
                if (!row->isEmpty(QStringLiteral("Construction")))
                    dd->setSelPath(row->text(QStringLiteral("Construction")));
                fpDS4[0]->setText(StoredNumberText(*row, QStringLiteral("Length")));
                fpDS4[1]->setText(StoredNumberText(*row, QStringLiteral("Width")));
                fpDS5[0]->setText(StoredNumberText(*row, QStringLiteral("Length")));
                fpDS5[1]->setText(StoredNumberText(*row, QStringLiteral("Width")));
                fpDS4[2]->setText(StoredNumberText(*row, QStringLiteral("rise")));
                fpDS4[3]->setText(StoredNumberText(*row, QStringLiteral("Run")));
                fpdsinput[0]->setText(StoredNumberText(*row, QStringLiteral("HTGuValue")));
                fpdsinput[1]->setText(StoredNumberText(*row, QStringLiteral("CLGHTM")));
                if (!IsPartitionPair(row->value(QStringLiteral("partstd")), row->value(QStringLiteral("partwtd")))) {
                    chkPart->setChecked(false);
                    chkPart_Click();
                } else {
                    chkPart->setChecked(true);
                    setPartitionEnabled(true);
                    partFields[0]->setText(NumberText(row->number(QStringLiteral("partstd"))));
                    partFields[1]->setText(NumberText(row->number(QStringLiteral("partwtd"))));
                }
            }
        }
        // Cleared outright: the main window holds the flag around the whole load.
        m_state.gLoadingNode = false;
        dd_ItemSelChange(dd->ItemSelected().toString());
        CheckValid();
        calcNodeLoad();
        if (const std::optional<NodeRow> stored = readRow(itemKey())) {
            const std::optional<double> htm = StoredEffectiveHtm(*stored, 2);
            fpdsinput[2]->setText(htm ? NumberText(*htm) : StoredNumberText(*stored, QStringLiteral("CLGHTM")));
        }
    });
}

bool FrmCeiling::shownItemInTree() const
{
    const QString key = itemKey();
    if (key == kNoItemKey)
        return false;
    Job *job = services().job;
    return !job || job->tree().contains(key);
}

void FrmCeiling::SaveNode()
{
    CheckValid();
    if (!shownItemInTree())
        return; // nothing loaded yet, or an item the tree no longer holds
    trapped(QStringLiteral("SaveNode()"), [&] {
        if (m_state.gRemovingNode)
            return;
        const QString type = dd->ItemSelected().toString();
        const bool partition = chkPart->isChecked();
        writeRow(cmbName->currentText(),
                 {{QStringLiteral("DDIndex"), int(dd->DDIndex())},
                  {QStringLiteral("Type"), type.isEmpty() ? Value() : Value(type)},
                  {QStringLiteral("Construction"), dd->SelPath()},
                  {QStringLiteral("Length"), fpDS4[0]->DoubleValue()},
                  {QStringLiteral("Width"), fpDS4[1]->DoubleValue()},
                  {QStringLiteral("rise"), fpDS4[2]->DoubleValue()},
                  {QStringLiteral("Run"), fpDS4[3]->DoubleValue()},
                  {QStringLiteral("HTGuValue"), FieldNumber(fpdsinput[0])},
                  {QStringLiteral("CLGHTM"), FieldNumber(fpdsinput[1])},
                  {QStringLiteral("partstd"), partition ? partFields[0]->DoubleValue() : kNotPartition},
                  {QStringLiteral("partwtd"), partition ? partFields[1]->DoubleValue() : kNotPartition}});
    });
    rebuildChecks();
}

void FrmCeiling::CheckValid()
{
    markInputs(fpDS4[0]->DoubleValue() > 0 && fpDS4[1]->DoubleValue() > 0 && !dd->ItemSelected().toString().isEmpty());
}

// --- Handlers ------------------------------------------------------------------

void FrmCeiling::dd_ItemSelChange(const QString &itemKey)
{
    if (components::NoConstructionChosen(itemKey)) {
        for (QLineEdit *field : fpdsinput)
            field->clear();
        lbltype->setText(kNothingSelected);
        storeAndRecompute();
        return;
    }
    if (const auto row = components::ConstructionTableRow(m_state.dbMJ8Tables, QStringLiteral("ceilings"), itemKey))
        lbltype->setText(CeilingDescription(*row));
    if (!m_state.gTreeBusy) {
        if (!m_state.gLoadingNode)
            SaveNode();
        ComponentLoads *loads = services().loads;
        if (!m_state.gLoadingNode && loads && this->itemKey() != kNoItemKey) {
            const ConstructionFactors factors = loads->GetDBData(this->itemKey());
            fpdsinput[0]->setText(NumberText(factors.heatFactor));
            fpdsinput[1]->setText(NumberText(factors.coolFactor));
        }
    }
    calcNodeLoad();
    if (const std::optional<NodeRow> stored = readRow(this->itemKey()))
        if (const std::optional<double> htm = StoredEffectiveHtm(*stored, 2))
            fpdsinput[2]->setText(NumberText(*htm));
}

void FrmCeiling::setPartitionEnabled(bool enabled)
{
    encapsulatedAttic->setEnabled(enabled);
    for (int i = 0; i < 2; ++i) {
        partLabels[i]->setEnabled(enabled);
        partFields[i]->setFieldEnabled(enabled);
        partFields[i]->setEnabled(enabled);
    }
}

void FrmCeiling::chkPart_Click()
{
    const bool ticked = chkPart->isChecked();
    setPartitionEnabled(ticked);
    QApplication::processEvents();
    fillPartitionTDs(ticked, partFields[0], partFields[1]);
    dd_ItemSelChange(dd->ItemSelected().toString());
}

void FrmCeiling::fpDS4_Change(int index)
{
    Q_UNUSED(index);
    fpDS5[2]->setText(NumberText(CeilingGrossArea(fpDS4[0]->DoubleValue(), fpDS4[1]->DoubleValue(),
                                                  fpDS4[2]->DoubleValue(), fpDS4[3]->DoubleValue())));
    fpDS5_Change(2);
    storeAndRecompute();
}

void FrmCeiling::fpDS5_Change(int index)
{
    if (index != 2)
        return;
    const double skylights = itemKey() == kNoItemKey ? 0.0 : SumOpeningArea(itemKey());
    fpDS5[3]->setText(NumberText(CeilingNetArea(Val(fpDS5[2]->text()), skylights)));
}

void FrmCeiling::fpDS3_Change(int index)
{
    Q_UNUSED(index);
    dd_ItemSelChange(dd->ItemSelected().toString());
}

void FrmCeiling::vaBtn_Click()
{
    const auto room = roomRow();
    if (!room)
        return;
    fpDS4[0]->setText(room->text(QStringLiteral("Length")));
    fpDS4[1]->setText(room->text(QStringLiteral("Width")));
}

void FrmCeiling::encapsulatedAttic_Click()
{
    // An encapsulated attic is a partition to a space near indoor conditions.
    partFields[0]->setText(QString::number(GetPartitionCoolingTD()));
    partFields[1]->setText(QString::number(GetPartitionHeatingTD()));
}

void FrmCeiling::startAfresh()
{
    const FlagScope busy(m_state.gTreeBusy, true);
    const FlagScope loading(m_state.gLoadingNode, true);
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
