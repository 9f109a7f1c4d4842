#include "ui/editors/frmdoor.h"

#include "calc/components/constructionlookup.h"
#include "calc/components/envelopeinputs.h"
#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/helpers.h"
#include "data/numbers.h"
#include "job/flagscope.h"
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
#include <QVBoxLayout>

namespace corvane {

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
    vaBtn1->setTargetWriter([this](int target, const QString &text) { fpDS3[target]->setText(text); });
}

void FrmDoor::Form_Load()
{
    vaBtn1->Form_Load();
    SetUpDrillDown(dd, m_state,
                   {QStringLiteral("doors"), QString(), QStringLiteral("Panel Type|Panel Construction|Storm"),
                    QStringLiteral("Number|Subtype")});
    // The same sizes in the job's (possibly new) unit, stored nothing.
    const FlagScope loading(m_state.gLoadingNode, true);
    for (int i = 0; i < 2; ++i) {
        showSize(i, m_feet[i]);
        lblUnit[i]->setText(UnitLabel(m_state));
    }
}

void FrmDoor::paintEvent(QPaintEvent *event)
{
    for (QLabel *label : lblUnit)
        label->setText(UnitLabel(m_state));
    QWidget::paintEvent(event);
}

void FrmDoor::showSize(int index, double feet)
{
    m_feet[index] = feet;
    m_shown[index] = NumberText(FromFeet(m_state, feet));
    fpDS3[index]->setText(m_shown[index]);
}

// --- Loading and storing -------------------------------------------------------

void FrmDoor::LoadNode(const QString &nodeKey)
{
    trapped(QStringLiteral("LoadNode(%1)").arg(nodeKey), [&] {
        const std::optional<NodeRow> row = readRow(nodeKey);
        if (!row)
            return;
        {
            const FlagScope loading(m_state.gLoadingNode, true);
            txtID->setText(NodeKey(row->id()));
            cmbName->setEditText(row->name());
            if (!IsUnsavedRow(*row)) {
                showSize(0, row->number(QStringLiteral("Width")));
                showSize(1, row->number(QStringLiteral("Height")));
                SetListOrder(dd, *row);
                dd->setItemSelected(row->isEmpty(QStringLiteral("Type")) ? QStringLiteral("0")
                                                                         : row->text(QStringLiteral("Type")));
            }
        }
        // Cleared outright: the main window holds the flag around the whole load.
        m_state.gLoadingNode = false;
        dd_ItemSelChange(dd->ItemSelected().toString());
        CheckValid();
        const std::optional<NodeRow> stored = readRow(itemKey());
        const double sens = stored ? stored->number(QStringLiteral("CoolLoadSens")) : 0;
        const double w = stored ? stored->number(QStringLiteral("Width")) : 0;
        const double h = stored ? stored->number(QStringLiteral("Height")) : 0;
        fpdsinput[2]->setText(sens > 0 && w > 0 && h > 0 ? NumberText(RoundHalfUp(sens / (w * h), 2)) : QString());
    });
}

void FrmDoor::SaveNode()
{
    CheckValid();
    trapped(QStringLiteral("SaveNode()"), [&] {
        if (m_state.gRemovingNode || itemKey() == kNoItemKey)
            return;
        PopDoorSize();
        const QString type = dd->ItemSelected().toString();
        writeRow(cmbName->currentText(),
                 {{QStringLiteral("DDIndex"), int(dd->DDIndex())},
                  {QStringLiteral("Type"), type.isEmpty() ? Value() : Value(type)},
                  {QStringLiteral("Construction"), dd->SelPath()},
                  {QStringLiteral("Width"), m_feet[0]},
                  {QStringLiteral("Height"), m_feet[1]},
                  {QStringLiteral("HTGuValue"), FieldNumber(fpdsinput[0])},
                  {QStringLiteral("CLGHTM"), FieldNumber(fpdsinput[1])}});
    });
    rebuildChecks();
}

void FrmDoor::CheckValid()
{
    markInputs(fpDS3[0]->DoubleValue() > 0 && fpDS3[1]->DoubleValue() > 0 && !dd->ItemSelected().toString().isEmpty());
}

void FrmDoor::PopDoorSize()
{
    if (!m_state.gWindowSizeInName)
        return;
    const QString name = DoorNameWithSize(cmbName->currentText(), fpDS3[0]->Text(), fpDS3[1]->Text());
    if (name != cmbName->currentText())
        cmbName->setEditText(name);
}

// --- Handlers ------------------------------------------------------------------

void FrmDoor::dd_ItemSelChange(const QString &itemKey)
{
    if (!components::NoConstructionChosen(itemKey)) {
        if (const auto row = components::ConstructionTableRow(m_state.dbMJ8Tables, QStringLiteral("doors"), itemKey))
            lblType->setText(DoorDescription(*row));
        SaveNode();
        ConstructionFactors factors;
        if (ComponentLoads *loads = services().loads)
            if (this->itemKey() != kNoItemKey)
                factors = loads->GetDBData(this->itemKey());
        calcNodeLoad();
        fpdsinput[0]->setText(NumberText(factors.heatFactor));
        fpdsinput[1]->setText(NumberText(factors.coolFactor));
        return;
    }
    fpdsinput[0]->clear();
    fpdsinput[1]->clear();
    lblType->setText(kNothingSelected);
    storeAndRecompute();
}

void FrmDoor::fpDS3_Change(int index)
{
    // A text the user changed is a new size; the text shown for the stored
    // size keeps that size exactly.
    if (fpDS3[index]->Text() != m_shown[index]) {
        m_feet[index] = ToFeet(m_state, fpDS3[index]->DoubleValue());
        m_shown[index] = fpDS3[index]->Text();
    }
    storeAndRecompute();
    PopDoorSize();
}

void FrmDoor::startAfresh()
{
    const FlagScope busy(m_state.gTreeBusy, true);
    const FlagScope loading(m_state.gLoadingNode, true);
    ShowNoItem(txtID, cmbName, dd, lblType);
    for (QLineEdit *field : fpdsinput)
        field->clear();
    for (int i = 0; i < 2; ++i)
        showSize(i, 0);
}

} // namespace corvane
