#include "ui/editors/frmfloor.h"

#include "calc/components/constructionlookup.h"
#include "calc/components/envelopeinputs.h"
#include "calc/design/designtds.h"
#include "calc/design/partitionscenarios.h"
#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/numbers.h"
#include "job/flagscope.h"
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
    for (int i = 0; i < 2; ++i)
        fpdsinput[i] = MakeResultField(this, QStringLiteral("fpdsinput_%1").arg(i));
    Label8 = new QLabel(QStringLiteral("Htg U-Value"), this);
    Label8->setObjectName(QStringLiteral("Label8_0"));
    results->addRow(Label8, fpdsinput[0]);
    results->addRow(QStringLiteral("Clg HTM"), fpdsinput[1]);
    left->addLayout(results);
    chkSlab = new QCheckBox(QStringLiteral("Slab Floor"), this);
    chkSlab->setObjectName(QStringLiteral("chkSlab"));
    left->addWidget(chkSlab);

    auto *partition = new QGroupBox(QStringLiteral("Partition Floor"), this);
    partition->setObjectName(QStringLiteral("Frame3"));
    auto *partLayout = new QGridLayout(partition);
    chkPart = new QCheckBox(QStringLiteral("This is a partition floor"), partition);
    chkPart->setObjectName(QStringLiteral("chkPart"));
    partLayout->addWidget(chkPart, 0, 0, 1, 2);
    for (int i = 0; i < 4; ++i)
        fpDS3[i] = (i < 2 ? MakeSizeField : MakeInputField)(this, QStringLiteral("fpDS3_%1").arg(i), i);
    Label4[0] = new QLabel(QStringLiteral("STD"), partition);
    Label4[1] = new QLabel(QStringLiteral("WTD"), partition);
    partLayout->addWidget(Label4[0], 1, 0);
    partLayout->addWidget(fpDS3[2], 1, 1);
    partLayout->addWidget(Label4[1], 2, 0);
    partLayout->addWidget(fpDS3[3], 2, 1);
    left->addWidget(partition);
    left->addStretch(1);

    auto *dims = new QGroupBox(QStringLiteral("Floor Dimensions"), this);
    dims->setObjectName(QStringLiteral("Frame2"));
    auto *dimsLayout = new QVBoxLayout(dims);
    auto *grid = new QGridLayout;
    const char *captions[8] = {"Floor Width",          "Floor Length", "Exposed Perimeter", "Gross Square Footage",
                               "Floor Length",         "",             "",                  "Floor Width"};
    for (int i : {0, 1, 2, 3, 4, 7}) {
        Label1[i] = new QLabel(QString::fromLatin1(captions[i]), dims);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    }
    for (int i = 0; i < 4; ++i)
        fpDS2[i] = MakeResultField(dims, QStringLiteral("fpDS2_%1").arg(i));
    grid->addWidget(Label1[1], 0, 0);
    grid->addWidget(fpDS3[0], 0, 1);
    grid->addWidget(Label1[0], 1, 0);
    grid->addWidget(fpDS3[1], 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Room:"), dims), 2, 0);
    grid->addWidget(Label1[4], 3, 0);
    grid->addWidget(fpDS2[0], 3, 1);
    grid->addWidget(Label1[7], 4, 0);
    grid->addWidget(fpDS2[1], 4, 1);
    // The perimeter display stands where the gross area does.
    grid->addWidget(Label1[3], 5, 0);
    grid->addWidget(fpDS2[3], 5, 1);
    grid->addWidget(Label1[2], 6, 0);
    grid->addWidget(fpDS2[2], 6, 1);
    dimsLayout->addLayout(grid);
    vaBtn = new QPushButton(QStringLiteral("Copy Dimensions from Room"), dims);
    vaBtn->setObjectName(QStringLiteral("vaBtn"));
    dimsLayout->addWidget(vaBtn);
    vaBtn2 = new PresetGroup(m_state, PresetGroupParams::floorSizes(), dims);
    AddPresetGrid(vaBtn2, dimsLayout, top, 5, 38, 2);
    columns->addWidget(dims);
    columns->addStretch(1);
}

void FrmFloor::connectHandlers()
{
    connectNameAndList();
    connectChangeAndClick(fpDS3, [this](int index) { fpDS3_Change(index); });
    connect(chkPart, &QCheckBox::clicked, this, [this] { chkPart_Click(); });
    connect(chkSlab, &QCheckBox::clicked, this, [this] { chkSlab_Click(); });
    connect(vaBtn, &QPushButton::clicked, this, [this] { vaBtn_Click(); });
    vaBtn2->setTargetWriter([this](int target, const QString &text) { fpDS3[target]->setText(text); });
    vaBtn2->setAfterPresetClick([this] { storeAndRecompute(); });
}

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
    trapped(QStringLiteral("LoadNode(%1)").arg(nodeKey), [&] {
        m_autoAdd = false;
        const std::optional<NodeRow> row = readRow(nodeKey);
        if (!row)
            return;
        {
            const FlagScope loading(m_state.gLoadingNode, true);
            txtID->setText(NodeKey(row->id()));
            cmbName->setEditText(row->name());
            m_autoAdd = row->number(QStringLiteral("autoadd")) != 0;
            fpDS2[0]->setText(GetRoomLength());
            fpDS2[1]->setText(GetRoomWidth());
            if (!IsUnsavedRow(*row)) {
                dd->setItemSelected(row->isEmpty(QStringLiteral("Type")) ? QStringLiteral("0")
                                                                         : row->text(QStringLiteral("Type")));
                fpDS3[0]->setText(StoredNumberText(*row, QStringLiteral("Length")));
                fpDS3[1]->setText(StoredNumberText(*row, QStringLiteral("Width")));
                fpdsinput[0]->setText(StoredNumberText(*row, QStringLiteral("HTGuValue")));
                fpdsinput[1]->setText(StoredNumberText(*row, QStringLiteral("CLGHTM")));
                chkSlab->setChecked(row->number(QStringLiteral("slab")) != 0);
                txtfltype->setText(row->text(QStringLiteral("floortype")));
                if (!IsPartitionPair(row->value(QStringLiteral("partstd")), row->value(QStringLiteral("partwtd")))) {
                    chkPart->setChecked(false);
                    chkPart_Click();
                } else {
                    chkPart->setChecked(true);
                    setPartitionEnabled(true);
                    fpDS3[2]->setText(NumberText(row->number(QStringLiteral("partstd"))));
                    fpDS3[3]->setText(NumberText(row->number(QStringLiteral("partwtd"))));
                }
            }
        }
        // Cleared outright: the main window holds the flag around the whole load.
        m_state.gLoadingNode = false;
        CheckValid();
        dd_ItemSelChange(dd->ItemSelected().toString());
        if (m_autoAdd)
            autoCopy();
        if (ComponentLoads *loads = services().loads)
            loads->CalcNodeLoad(itemKey());
    });
}

void FrmFloor::SaveNode()
{
    if (m_state.gTreeBusy || m_state.gLoadingNode || itemKey() == kNoItemKey)
        return;
    trapped(QStringLiteral("SaveNode()"), [&] {
        if (m_state.gRemovingNode)
            return;
        if (txtfltype->text().isEmpty())
            txtfltype->setText(QStringLiteral("Passive"));
        QString type = dd->ItemSelected().toString();
        // The key 0 is the drill-down's "no record chosen".
        const bool noConstruction = components::NoConstructionChosen(type);
        if (noConstruction)
            type.clear();
        const bool partition = chkPart->isChecked();
        CheckValid();
        std::vector<ColumnValue> columns{
            {QStringLiteral("Type"), type.isEmpty() ? Value() : Value(type)},
            {QStringLiteral("Construction"), dd->SelPath()},
            {QStringLiteral("Length"), fpDS3[0]->DoubleValue()},
            {QStringLiteral("Width"), fpDS3[1]->DoubleValue()},
            {QStringLiteral("HTGuValue"), FieldNumber(fpdsinput[0])},
            {QStringLiteral("CLGHTM"), FieldNumber(fpdsinput[1])},
            {QStringLiteral("slab"), chkSlab->isChecked() ? 1 : 0},
            {QStringLiteral("floortype"), txtfltype->text()},
            {QStringLiteral("partstd"), partition ? fpDS3[2]->DoubleValue() : kNotPartition},
            {QStringLiteral("partwtd"), partition ? fpDS3[3]->DoubleValue() : kNotPartition}};
        // The heating multiplier is written by the construction lookup only;
        // without a construction it goes too, so the floor computes to 0.
        if (noConstruction)
            columns.emplace_back(QStringLiteral("HTGHTM"), 0.0);
        writeRow(cmbName->currentText(), columns);
    });
    rebuildChecks();
}

void FrmFloor::CheckValid()
{
    const bool complete = !dd->ItemSelected().toString().isEmpty() && fpDS3[0]->DoubleValue() > 0
                          && (chkSlab->isChecked() || fpDS3[1]->DoubleValue() > 0);
    markInputs(complete);
}

// --- Handlers ------------------------------------------------------------------

void FrmFloor::setFace(bool slab)
{
    chkSlab->setChecked(slab);
    Label8->setText(slab ? QStringLiteral("Htg F-Value") : QStringLiteral("Htg U-Value"));
    Label1[1]->setText(slab ? QStringLiteral("Exposed Perimeter") : QStringLiteral("Floor Length"));
    Label1[0]->setVisible(!slab);
    fpDS3[1]->setVisible(!slab);
    for (int i = 0; i < 5; ++i)
        vaBtn2->buttons()[i]->setVisible(!slab);
    vaBtn2->toggle()->setVisible(!slab);
    Label1[3]->setVisible(!slab);
    fpDS2[3]->setVisible(!slab);
    vaBtn->setText(slab ? QStringLiteral("Copy Perimeter from Room") : QStringLiteral("Copy Dimensions from Room"));
    Label1[2]->setVisible(slab);
    fpDS2[2]->setVisible(slab);
}

void FrmFloor::dd_ItemSelChange(const QString &itemKey)
{
    if (components::NoConstructionChosen(itemKey)) {
        // No construction: the factors go, the floor's dimensions stay.
        fpdsinput[0]->clear();
        fpdsinput[1]->clear();
        lbltype->setText(kNothingSelected);
        Label1[3]->setVisible(true);
        fpDS2[3]->setVisible(true);
        vaBtn->setVisible(true);
        Label1[2]->setVisible(false);
        fpDS2[2]->setVisible(false);
        storeAndRecompute();
        return;
    }
    bool found = false;
    if (const auto row = components::ConstructionTableRow(m_state.dbMJ8Tables, QStringLiteral("floors"), itemKey)) {
        lbltype->setText(FloorDescription(*row));
        txtfltype->setText(row->field(QStringLiteral("Floor Type")).text());
        found = true;
    }
    if (!m_state.gTreeBusy) {
        if (!m_state.gLoadingNode)
            SaveNode();
        ComponentLoads *loads = services().loads;
        if (!quiet() && loads && this->itemKey() != kNoItemKey) {
            const ConstructionFactors factors = loads->GetDBData(this->itemKey());
            fpdsinput[0]->setText(NumberText(factors.heatFactor));
            fpdsinput[1]->setText(NumberText(factors.coolFactor));
            setFace(factors.usesFValue);
        }
    }
    if (m_autoAdd && found && !quiet())
        autoCopy();
    storeAndRecompute();
}

void FrmFloor::autoCopy()
{
    vaBtn_Click();
    // The copy from the room runs once for a new floor, whether or not a
    // construction was chosen then.
    if (itemKey() != kNoItemKey && readRow(itemKey()))
        JobRows(m_state.dbLoadData).write(NodeIdOf(itemKey()), {{QStringLiteral("autoadd"), false}});
    m_autoAdd = false;
}

void FrmFloor::setPartitionEnabled(bool enabled)
{
    for (int i = 0; i < 2; ++i) {
        Label4[i]->setEnabled(enabled);
        fpDS3[2 + i]->setFieldEnabled(enabled);
        fpDS3[2 + i]->setEnabled(enabled);
    }
}

void FrmFloor::chkPart_Click()
{
    const bool ticked = chkPart->isChecked();
    setPartitionEnabled(ticked);
    QApplication::processEvents();
    fillPartitionTDs(ticked, fpDS3[2], fpDS3[3]);
    dd_ItemSelChange(dd->ItemSelected().toString());
}

void FrmFloor::chkSlab_Click()
{
    storeAndRecompute();
}

void FrmFloor::fpDS3_Change(int index)
{
    if (index == 0 || index == 1) {
        fpDS2[3]->setText(NumberText(fpDS3[1]->DoubleValue() * fpDS3[0]->DoubleValue()));
        fpDS2[2]->setText(NumberText(fpDS3[0]->DoubleValue()));
        if (!m_copying && !quiet())
            storeAndRecompute();
    } else if (!quiet()) {
        // A new partition difference changes the cooling factor: looked up again.
        dd_ItemSelChange(dd->ItemSelected().toString());
    }
}

void FrmFloor::vaBtn_Click()
{
    const auto room = roomRow();
    if (room) {
        const FlagScope copying(m_copying, true);
        if (chkSlab->isChecked()) {
            std::vector<double> lengths;
            for (const NodeRow &child : JobRows(m_state.dbLoadData).children(room->id()))
                if (child.tag().compare(QLatin1String("wall"), Qt::CaseInsensitive) == 0)
                    lengths.push_back(child.number(QStringLiteral("Length")));
            if (const std::optional<double> perimeter = SlabPerimeter(lengths))
                fpDS3[0]->setText(NumberText(*perimeter));
        } else {
            fpDS3[1]->setText(room->text(QStringLiteral("Width")));
            fpDS2[1]->setText(room->text(QStringLiteral("Width")));
            fpDS3[0]->setText(room->text(QStringLiteral("Length")));
            fpDS2[0]->setText(room->text(QStringLiteral("Length")));
        }
    }
    storeAndRecompute();
}

void FrmFloor::startAfresh()
{
    const FlagScope busy(m_state.gTreeBusy, true);
    const FlagScope loading(m_state.gLoadingNode, true);
    m_autoAdd = false;
    ShowNoItem(txtID, cmbName, dd, lbltype);
    txtfltype->clear();
    for (QLineEdit *field : fpdsinput)
        field->clear();
    for (quenta::calcDouble *field : fpDS3)
        field->setText(QString());
    for (QLineEdit *field : fpDS2)
        field->clear();
    chkPart->setChecked(false);
    setPartitionEnabled(false);
    setFace(false);
}

} // namespace corvane
