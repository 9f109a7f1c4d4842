#include "ui/editors/frmwall.h"

#include "calc/components/constructionlookup.h"
#include "calc/components/envelopeinputs.h"
#include "calc/design/designquantities.h"
#include "calc/design/designtds.h"
#include "calc/design/partitionscenarios.h"
#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "job/flagscope.h"
#include "job/job.h"
#include "job/nodekey.h"
#include "ui/editors/constructionform.h"
#include "ui/editors/frmaed.h"
#include "ui/editors/presetgroup.h"
#include "ui/editors/rtftext.h"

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
#include <QTextBrowser>
#include <QVBoxLayout>

namespace corvane {

namespace {

const QStringList kDirections{QStringLiteral("N"),  QStringLiteral("NE"), QStringLiteral("E"),
                              QStringLiteral("SE"), QStringLiteral("S"),  QStringLiteral("SW"),
                              QStringLiteral("W"),  QStringLiteral("NW")};
// The down direction button is yellow, the others cyan.
const QString kDownStyle = QStringLiteral("QPushButton { background: rgb(255,255,0); }");
const QString kUpStyle = QStringLiteral("QPushButton { background: rgb(0,255,255); }");

} // namespace

FrmWall::FrmWall(AppState &state, EditorServices services, QWidget *parent)
    : ConstructionForm(state, std::move(services), kFormName, QStringLiteral("wall"), parent)
{
    buildLayout();
    setUpForm(this, txtID);
    connectHandlers();
    lbltype->setText(kNothingSelected);
    setPartitionEnabled(false);
    colourDirections();
    Form_Load();
}

FrmWall::~FrmWall() = default;

void FrmWall::buildLayout()
{
    QVBoxLayout *outer = beginLayout();

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Name"), this));
    lblPrefix = new QLabel(this);
    lblPrefix->setObjectName(QStringLiteral("lblPrefix"));
    nameRow->addWidget(lblPrefix);
    cmbName = MakeNameBox(this, 220);
    nameRow->addWidget(cmbName);
    nameRow->addStretch(1);
    nameRow->addWidget(MakeAEDGraphButton(*this, m_state.dbLoadData, this));
    for (int i = 0; i < 2; ++i) {
        vaHelp[i] = new QPushButton(i == 0 ? QStringLiteral("?") : QStringLiteral("Close"), this);
        vaHelp[i]->setObjectName(QStringLiteral("vaHelp_%1").arg(i));
    }
    nameRow->addWidget(vaHelp[0]);
    outer->addLayout(nameRow);

    const DrillDownArea area = AddDrillDownArea(this, outer, QStringLiteral("lbltype"));
    dd = area.dd;
    lbltype = area.typeLabel;
    QHBoxLayout *top = area.top;

    auto *columns = new QHBoxLayout;
    outer->addLayout(columns);

    // Construction results, shading and direction.
    auto *left = new QVBoxLayout;
    columns->addLayout(left);
    left->addLayout(MakeResultRows(this, fpdsinput));
    chkShade = new QCheckBox(QStringLiteral("Wall is completely shaded."), this);
    chkShade->setObjectName(QStringLiteral("chkShade"));
    left->addWidget(chkShade);
    auto *direction = new QGroupBox(QStringLiteral("Wall Direction"), this);
    direction->setObjectName(QStringLiteral("frameDirection"));
    auto *compass = new QGridLayout(direction);
    // The buttons stand where their direction points.
    const int cells[8][2] = {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}};
    for (int i = 0; i < 8; ++i) {
        vaBtn1[i] = new QPushButton(kDirections[i], direction);
        vaBtn1[i]->setObjectName(QStringLiteral("vaBtn1_%1").arg(i));
        vaBtn1[i]->setCheckable(true);
        vaBtn1[i]->setMinimumWidth(44);
        compass->addWidget(vaBtn1[i], cells[i][0], cells[i][1]);
    }
    left->addWidget(direction);
    left->addStretch(1);

    // Dimensions with the size presets.
    auto *dims = new QGroupBox(QStringLiteral("Wall Dimensions"), this);
    dims->setObjectName(QStringLiteral("frameDimensions"));
    auto *dimsLayout = new QVBoxLayout(dims);
    auto *fields = new QFormLayout;
    for (int i = 0; i < 4; ++i)
        fpDS3[i] = (i < 2 ? MakeSizeField : MakeInputField)(this, QStringLiteral("fpDS3_%1").arg(i), i);
    for (int i = 0; i < 2; ++i)
        fpDS2[i] = MakeResultField(dims, QStringLiteral("fpDS2_%1").arg(i));
    fields->addRow(QStringLiteral("Wall Length"), fpDS3[0]);
    fields->addRow(QStringLiteral("Average Wall Height"), fpDS3[1]);
    fields->addRow(QStringLiteral("Gross Square Footage"), fpDS2[0]);
    fields->addRow(QStringLiteral("Net Square Footage"), fpDS2[1]);
    dimsLayout->addLayout(fields);
    auto *note = new QLabel(QStringLiteral("Net square footage is calculated based on windows and doors added to "
                                           "the program."),
                            dims);
    note->setWordWrap(true);
    dimsLayout->addWidget(note);
    vaBtn2 = new PresetGroup(m_state, PresetGroupParams::wallSizes(), dims);
    auto *presets = new QGridLayout;
    presets->setSpacing(2);
    presets->setVerticalSpacing(1);
    for (int i = 0; i < int(vaBtn2->buttons().size()); ++i) {
        QPushButton *b = vaBtn2->buttons()[i];
        b->setMinimumWidth(38);
        presets->addWidget(b, i % 5, i / 5);
    }
    presets->addWidget(vaBtn2->toggle(), 5, 3);
    dimsLayout->addLayout(presets);
    top->addWidget(vaBtn2->frame());
    vaBtn2->frame()->setVisible(false);
    vaBtn3 = new QPushButton(QStringLiteral("Add Block Load Walls"), dims);
    vaBtn3->setObjectName(QStringLiteral("vaBtn3"));
    dimsLayout->addWidget(vaBtn3);
    columns->addWidget(dims);

    // Partition.
    auto *partition = new QGroupBox(QStringLiteral("Partition Wall"), this);
    partition->setObjectName(QStringLiteral("framePartition"));
    auto *partLayout = new QGridLayout(partition);
    chkPart = new QCheckBox(QStringLiteral("This is a partition wall"), partition);
    chkPart->setObjectName(QStringLiteral("chkPart"));
    partLayout->addWidget(chkPart, 0, 0, 1, 2);
    Label4[0] = new QLabel(QStringLiteral("STD"), partition);
    Label4[1] = new QLabel(QStringLiteral("WTD"), partition);
    partLayout->addWidget(Label4[0], 1, 0);
    partLayout->addWidget(fpDS3[2], 1, 1);
    partLayout->addWidget(Label4[1], 2, 0);
    partLayout->addWidget(fpDS3[3], 2, 1);
    auto *heading = new QLabel(QStringLiteral("Calculated Scenarios"), partition);
    heading->setObjectName(QStringLiteral("Label2"));
    partLayout->addWidget(heading, 3, 0, 1, 2);
    for (int i = 0; i < 4; ++i) {
        ChkGarage[i] = new QCheckBox(PartitionScenarioCaption(i), partition);
        ChkGarage[i]->setObjectName(QStringLiteral("ChkGarage_%1").arg(i));
        partLayout->addWidget(ChkGarage[i], 4 + i, 0, 1, 2);
    }
    partLayout->setRowStretch(8, 1);
    columns->addWidget(partition);

    Frame4 = new QGroupBox(QStringLiteral("Information"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto *helpLayout = new QVBoxLayout(Frame4);
    rtbnote = new QTextBrowser(Frame4);
    rtbnote->setObjectName(QStringLiteral("rtbnote"));
    helpLayout->addWidget(rtbnote);
    helpLayout->addWidget(vaHelp[1], 0, Qt::AlignRight);
    Frame4->setVisible(false);
    top->addWidget(Frame4);
    Frame4->setMaximumWidth(330);
}

void FrmWall::connectHandlers()
{
    connectNameAndList();
    connect(chkShade, &QCheckBox::clicked, this, [this] { chkShade_Click(); });
    connectChangeAndClick(fpDS3, [this](int index) { fpDS3_Change(index); });
    for (int i = 0; i < 8; ++i)
        connect(vaBtn1[i], &QPushButton::clicked, this, [this, i] { vaBtn1_Click(i); });
    connect(vaBtn3, &QPushButton::clicked, this, [this] { vaBtn3_Click(); });
    connect(chkPart, &QCheckBox::clicked, this, [this] { chkPart_Click(); });
    for (int i = 0; i < 4; ++i)
        connect(ChkGarage[i], &QCheckBox::clicked, this, [this, i] { ChkGarage_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(vaHelp[i], &QPushButton::clicked, this, [this, i] { vaHelp_Click(i); });
    vaBtn2->setTargetWriter([this](int target, const QString &text) { fpDS3[target]->setText(text); });
    vaBtn2->setRoomDimensionsOffered([this] { return m_state.gRoomSetDims; });
}

void FrmWall::Form_Load()
{
    vaBtn2->Form_Load();
    // The construction numbers are listed in numeric order ("Number-Number").
    SetUpDrillDown(dd, m_state,
                   {QStringLiteral("walls"),
                    QStringLiteral("Number-Number|number2-number2 #|Frame Ins-Frame Ins #|Brd Ins-Brd Ins #|"
                                   "Depth-Depth #"),
                    QStringLiteral("Wall Type|Alternative Wall Type|Basement Wall Type|Stud Type|Frame Ins|Brd "
                                   "Ins|Block Core|Ext Finish|Depth"),
                    QStringLiteral("Number|Number2")});
}

// --- Loading and storing -------------------------------------------------------

void FrmWall::LoadNode(const QString &nodeKey)
{
    trapped(QStringLiteral("LoadNode(%1)").arg(nodeKey), [&] {
        const std::optional<NodeRow> row = readRow(nodeKey);
        if (!row)
            return; // the wall shown before stays, and nothing is stored
        {
            const FlagScope loading(m_state.gLoadingNode, true);
            const FlagScope own(m_loadingNode, true);
            txtID->setText(NodeKey(row->id()));
            cmbName->setEditText(row->name());
            if (!IsUnsavedRow(*row)) {
                SetListOrder(dd, *row);
                dd->setItemSelected(row->text(QStringLiteral("Type")));
                fpDS3[0]->setText(NumberText(row->number(QStringLiteral("Length"))));
                fpDS3[1]->setText(NumberText(row->number(QStringLiteral("Height"))));
                fpDS2_Change(0);
                if (row->isEmpty(QStringLiteral("Direction"))) {
                    raiseDirections();
                    lblPrefix->clear();
                    cmbName_Change();
                } else {
                    pressDirection(ToInt16(row->number(QStringLiteral("Direction"))));
                }
                fpdsinput[0]->setText(StoredNumberText(*row, QStringLiteral("HTGuValue")));
                fpdsinput[1]->setText(StoredNumberText(*row, QStringLiteral("CLGHTM")));
                chkShade->setChecked(row->number(QStringLiteral("shade")) != 0);
                // Partition state from the row, without recomputing any scenario.
                if (!IsPartitionPair(row->value(QStringLiteral("partstd")), row->value(QStringLiteral("partwtd")))) {
                    chkPart->setChecked(false);
                    chkPart_Click();
                } else {
                    chkPart->setChecked(true);
                    setPartitionEnabled(true);
                    fpDS3[2]->setText(NumberText(row->number(QStringLiteral("partstd"))));
                    fpDS3[3]->setText(NumberText(row->number(QStringLiteral("partwtd"))));
                }
                for (int i = 0; i < 4; ++i)
                    ChkGarage[i]->setChecked(row->number(QStringLiteral("garage%1").arg(i)) != 0);
            } else {
                // A new wall keeps the construction and length shown last.
                raiseDirections();
                lblPrefix->clear();
                cmbName_Change();
                chkShade->setChecked(false);
                chkPart->setChecked(false);
                chkPart_Click();
                if (row->number(QStringLiteral("Height")) != 0)
                    fpDS3[1]->setText(NumberText(row->number(QStringLiteral("Height"))));
                if (m_state.gRoomSetDims) {
                    vaBtn2->setCaption(18, NumberText(row->number(QStringLiteral("tmpWidth"))));
                    vaBtn2->setCaption(19, NumberText(row->number(QStringLiteral("tmpLength"))));
                }
                fpDS2_Change(0);
            }
        }
        // Cleared outright: the main window holds the flag around the whole load.
        m_state.gLoadingNode = false;
        CheckValid();
        dd_ItemSelChange(dd->ItemSelected().toString());
        showEffectiveHtm();
    });
}

void FrmWall::SaveNode()
{
    CheckValid();
    trapped(QStringLiteral("SaveNode()"), [&] {
        if (m_state.gRemovingNode || m_state.gLoadingNode || itemKey() == kNoItemKey)
            return;
        const double length = fpDS3[0]->DoubleValue();
        const double height = fpDS3[1]->DoubleValue();
        const int direction = SelectedDirection();
        const QString type = dd->ItemSelected().toString();
        const bool partition = chkPart->isChecked();
        std::vector<ColumnValue> own{
            {QStringLiteral("nameprefix"), lblPrefix->text()},
            {QStringLiteral("DDIndex"), int(dd->DDIndex())},
            {QStringLiteral("Type"), type.isEmpty() ? Value() : Value(type)},
            {QStringLiteral("Construction"), dd->SelPath()},
            {QStringLiteral("Length"), length},
            {QStringLiteral("Height"), height},
            {QStringLiteral("seswallarea"), length * height},
            {QStringLiteral("netarea"), StoredWallNetArea(length * height, openingArea())},
            {QStringLiteral("Direction"), direction == kNoDirection ? Value() : Value(direction)},
            {QStringLiteral("HTGuValue"), FieldNumber(fpdsinput[0])},
            {QStringLiteral("CLGHTM"), FieldNumber(fpdsinput[1])},
            {QStringLiteral("shade"), chkShade->isChecked() ? 1 : 0},
            {QStringLiteral("partstd"), partition ? fpDS3[2]->DoubleValue() : kNotPartition},
            {QStringLiteral("partwtd"), partition ? fpDS3[3]->DoubleValue() : kNotPartition},
        };
        for (int i = 0; i < 4; ++i)
            own.emplace_back(QStringLiteral("garage%1").arg(i), ChkGarage[i]->isChecked());
        writeRow(cmbName->currentText(), own);
    });
    rebuildChecks();
}

void FrmWall::CheckValid()
{
    WallInputs wall;
    wall.hasConstruction = !dd->ItemSelected().toString().isEmpty();
    wall.length = fpDS3[0]->DoubleValue();
    wall.height = fpDS3[1]->DoubleValue();
    wall.direction = SelectedDirection();
    wall.openings = openingArea();
    const QString reason = WallIncompleteReason(wall);
    markInputs(reason.isEmpty());
    fpDS2[1]->setToolTip(reason);
}

int FrmWall::SelectedDirection() const
{
    for (int i = 0; i < 8; ++i)
        if (vaBtn1[i]->isChecked())
            return i;
    return kNoDirection;
}

double FrmWall::openingArea() const
{
    const QString key = itemKey();
    return key == kNoItemKey ? 0.0 : SumOpeningArea(key);
}

void FrmWall::calcNodeLoad()
{
    if (ComponentLoads *loads = services().loads)
        loads->CalcNodeLoad(itemKey());
}

void FrmWall::showEffectiveHtm()
{
    const std::optional<NodeRow> row = readRow(itemKey());
    const std::optional<double> htm = row ? StoredEffectiveHtm(*row, 3) : std::nullopt;
    fpdsinput[2]->setText(htm ? NumberText(*htm) : QString());
}

// --- Construction, shading, dimensions -----------------------------------------

void FrmWall::dd_ItemSelChange(const QString &itemKey)
{
    if (quiet())
        return;
    if (!components::NoConstructionChosen(itemKey)) {
        SaveNode();
        ConstructionFactors factors;
        if (ComponentLoads *loads = services().loads)
            factors = loads->GetDBData(this->itemKey());
        calcNodeLoad();
        fpdsinput[0]->setText(NumberText(factors.heatFactor));
        fpdsinput[1]->setText(NumberText(factors.coolFactor));
        if (const auto row = components::ConstructionTableRow(m_state.dbMJ8Tables, QStringLiteral("walls"), itemKey))
            lbltype->setText(WallDescription(*row));
    } else {
        fpdsinput[0]->clear();
        fpdsinput[1]->clear();
        lbltype->setText(kNothingSelected);
        SaveNode();
        calcNodeLoad();
    }
}

void FrmWall::chkShade_Click()
{
    dd_ItemSelChange(dd->ItemSelected().toString());
}

void FrmWall::fpDS3_Change(int index)
{
    if (index == 0 || index == 1) {
        fpDS2[0]->setText(NumberText(fpDS3[1]->DoubleValue() * fpDS3[0]->DoubleValue()));
        fpDS2_Change(0);
    } else {
        if (!quiet())
            SaveNode();
        dd_ItemSelChange(dd->ItemSelected().toString());
        if (!quiet())
            calcNodeLoad();
    }
    if (!quiet()) {
        SaveNode();
        calcNodeLoad();
    }
}

void FrmWall::fpDS2_Change(int index)
{
    if (index != 0)
        return;
    fpDS2[1]->setText(NumberText(WallNetArea(Val(fpDS2[0]->text()), openingArea())));
}

void FrmWall::enterLength(const QString &length)
{
    fpDS3[0]->setText(length);
}

// --- Direction and quick entry ---------------------------------------------------

void FrmWall::raiseDirections()
{
    for (QPushButton *b : vaBtn1)
        b->setChecked(false);
    colourDirections();
}

void FrmWall::colourDirections()
{
    for (QPushButton *b : vaBtn1)
        b->setStyleSheet(b->isChecked() ? kDownStyle : kUpStyle);
}

void FrmWall::pressDirection(int direction)
{
    if (direction >= 0 && direction < 8)
        vaBtn1[direction]->click();
}

void FrmWall::vaBtn1_Click(int index)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Exactly the clicked button stays down.
    for (int i = 0; i < 8; ++i)
        vaBtn1[i]->setChecked(i == index);
    colourDirections();
    // A direction without a prefix row has no prefix (never the previous wall's).
    lblPrefix->setText(WallNamePrefix(m_state.dbSettings, index));
    cmbName_Change();
    const bool store = !m_loadingNode && !quiet();
    if (store)
        SaveNode();
    if (ComponentLoads *loads = services().loads)
        if (itemKey() != kNoItemKey)
            loads->RecalcWallGlass(itemKey());
    if (store)
        calcNodeLoad();
    m_state.gPendingInput = {};
    QApplication::restoreOverrideCursor();
}

void FrmWall::vaBtn3_Click()
{
    const int d = SelectedDirection();
    if (d == kNoDirection) {
        prompt().message(kNoDirectionMessage, PromptIcon::None);
        return;
    }
    // The whole job's inputs are checked first: incomplete items are shown
    // in the check window (on top) and no wall is added.
    m_state.gCheckAutoRun = true;
    bool incomplete = false;
    if (m_checkGate)
        incomplete = m_checkGate();
    m_state.gCheckFoundErrors = incomplete;
    if (incomplete)
        return;
    m_state.gCheckAutoRun = false;
    Job *job = services().job;
    if (!job)
        return;
    AddWallsFromQuickEntry(*job, *this, std::int16_t(d), Val(fpDS3[0]->Text()), Val(vaBtn2->buttons()[18]->text()),
                           Val(vaBtn2->buttons()[19]->text()));
}

void FrmWall::cmbName_Change()
{
    trapped(QStringLiteral("cmbName_Change()"), [&] {
        const QString prefix = WallNamePrefix(m_state.dbSettings, SelectedDirection());
        const QString name = cmbName->currentText();
        renameTreeItem(prefix.isEmpty() ? name : prefix + QLatin1Char(' ') + name);
    });
}

// --- Partition -------------------------------------------------------------------

void FrmWall::setPartitionEnabled(bool enabled)
{
    for (QCheckBox *box : ChkGarage)
        box->setEnabled(enabled);
    Label4[0]->setEnabled(enabled);
    Label4[1]->setEnabled(enabled);
    fpDS3[2]->setFieldEnabled(enabled);
    fpDS3[3]->setFieldEnabled(enabled);
    fpDS3[2]->setEnabled(enabled);
    fpDS3[3]->setEnabled(enabled);
}

void FrmWall::chkPart_Click()
{
    const bool ticked = chkPart->isChecked();
    for (QCheckBox *box : ChkGarage)
        box->setChecked(false);
    setPartitionEnabled(ticked);
    QApplication::processEvents();
    // The row is not a partition yet: the wall's ordinary differences.
    fillPartitionTDs(ticked, fpDS3[2], fpDS3[3]);
    dd_ItemSelChange(dd->ItemSelected().toString());
}

void FrmWall::ChkGarage_Click(int index)
{
    if (m_state.gLoadingNode)
        return;
    if (ChkGarage[index]->isChecked()) {
        const std::optional<PartitionTDs> tds =
            ScenarioTDs(index, ReadScenarioTemperatures(m_state.dbLoadData), GetDailyRange());
        if (!tds) {
            // Without the job's city the adjacent space's summer temperature
            // is unknown: nothing is filled or stored.
            ChkGarage[index]->setChecked(false);
            prompt().message(NoCityForScenarioMessage(), PromptIcon::Exclamation);
            return;
        }
        for (int i = 0; i < 4; ++i)
            if (i != index)
                ChkGarage[i]->setChecked(false);
        fpDS3[3]->setText(QString::number(tds->winter));
        fpDS3[2]->setText(QString::number(tds->summer));
    } else {
        bool other = false;
        for (int i = 0; i < 4; ++i)
            other = other || (i != index && ChkGarage[i]->isChecked());
        if (!other) {
            chkPart->setChecked(false);
            chkPart_Click();
        }
    }
}

void FrmWall::vaHelp_Click(int index)
{
    if (index == 0) {
        rtbnote->setHtml(HelpFileHtml(kHelpFile, m_state.dataPath(QStringLiteral("walls.rtf"))));
        Frame4->setVisible(true);
    } else {
        Frame4->setVisible(false);
    }
}

void FrmWall::startAfresh()
{
    const FlagScope busy(m_state.gTreeBusy, true);
    const FlagScope loading(m_state.gLoadingNode, true);
    ShowNoItem(txtID, cmbName, dd, lbltype);
    lblPrefix->clear();
    for (QLineEdit *field : fpdsinput)
        field->clear();
    for (quenta::calcDouble *field : fpDS3)
        field->setText(QString());
    for (QLineEdit *field : fpDS2)
        field->clear();
    chkShade->setChecked(false);
    raiseDirections();
    chkPart->setChecked(false);
    for (QCheckBox *box : ChkGarage)
        box->setChecked(false);
    setPartitionEnabled(false);
    Frame4->setVisible(false);
}

} // namespace corvane
