/*
 * The wall editor copies a stored wall row into its controls with their signals blocked, and turns
 * each later edit into a store of the whole set of inputs. The results shown are read back from
 * the row that storeItem returns, not worked out in the form. Opening a wall ends in such a store
 * as well, so it is recalculated each time it is shown. The handlers differ mainly in the pair
 * they pass to store(): the first flag has the construction looked up again, the second has the
 * wall's windows recomputed. SaveNode is the path that writes without calculating.
 */
#include "ui/editors/frmwall.h"

#include "calc/components/constructionlookup.h"
#include "calc/components/envelopeinputs.h"
#include "calc/components/wallinputs.h"
#include "calc/design/designquantities.h"
#include "calc/design/designtds.h"
#include "calc/design/partitionscenarios.h"
#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/numbers.h"
#include "data/prompt.h"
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
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace corvane {

namespace {

// The position in this list is the direction number used throughout: button i, its place on the
// compass, SelectedDirection() and the name prefix share it. It runs clockwise from north, so 2 is
// E and 7 is NW; reordering it would change the meaning of stored directions.
const QStringList kDirections{QStringLiteral("N"), QStringLiteral("NE"), QStringLiteral("E"), QStringLiteral("SE"),
                              QStringLiteral("S"), QStringLiteral("SW"), QStringLiteral("W"), QStringLiteral("NW")};
// The down direction button is yellow, the others cyan.
const QString kDownStyle = QStringLiteral("QPushButton { background: rgb(255,255,0); }");
const QString kUpStyle = QStringLiteral("QPushButton { background: rgb(0,255,255); }");

} // namespace

// buildLayout must run first because the later calls use the controls it creates. Form_Load comes
// last, when the presets and the drill-down list exist and the handlers are connected.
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

// The order of the parts matters: buildDimensions creates all four input fields, and
// buildPartition then places the two temperature differences among them.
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
    // Both help buttons are made here, but only "?" joins the name row; "Close" is placed in the
    // help panel further down.
    for (int i : {kShowHelp, kCloseHelp}) {
        vaHelp[i] = new QPushButton(i == kShowHelp ? QStringLiteral("?") : QStringLiteral("Close"), this);
        vaHelp[i]->setObjectName(QStringLiteral("vaHelp_%1").arg(i));
    }
    nameRow->addWidget(vaHelp[kShowHelp]);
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
    struct Cell {
        int row, column;
    };
    // Indexed like kDirections, with row 0 as north and column 2 as east. SE is number 3 and so
    // lands at row 2, column 2; the centre cell (1, 1) stays empty.
    const Cell cells[8] = {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}};
    for (int i = 0; i < 8; ++i) {
        vaBtn1[i] = new QPushButton(kDirections[i], direction);
        vaBtn1[i]->setObjectName(QStringLiteral("vaBtn1_%1").arg(i));
        // The pressed state is the form's only record of the chosen direction. No exclusive group
        // is set up here, so showDirection() is what keeps at most one button down.
        vaBtn1[i]->setCheckable(true);
        vaBtn1[i]->setMinimumWidth(44);
        compass->addWidget(vaBtn1[i], cells[i].row, cells[i].column);
    }
    left->addWidget(direction);
    left->addStretch(1);

    buildDimensions(columns, top);
    buildPartition(columns);

    Frame4 = new QGroupBox(QStringLiteral("Information"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto *helpLayout = new QVBoxLayout(Frame4);
    rtbnote = new QTextBrowser(Frame4);
    rtbnote->setObjectName(QStringLiteral("rtbnote"));
    helpLayout->addWidget(rtbnote);
    helpLayout->addWidget(vaHelp[kCloseHelp], 0, Qt::AlignRight);
    Frame4->setVisible(false);
    top->addWidget(Frame4);
    Frame4->setMaximumWidth(330);
}

// Must run before buildPartition: the cooling and heating differences are created here together
// with the sizes, although they are laid out in the partition frame.
void FrmWall::buildDimensions(QHBoxLayout *columns, QHBoxLayout *top)
{
    // Dimensions with the size presets.
    auto *dims = new QGroupBox(QStringLiteral("Wall Dimensions"), this);
    dims->setObjectName(QStringLiteral("frameDimensions"));
    auto *dimsLayout = new QVBoxLayout(dims);
    auto *fields = new QFormLayout;
    // The index given to each field is also the one its change handler receives, which
    // fpDS3_Change uses to tell sizes from temperature differences.
    for (int i : {kLength, kHeight, kCoolingTD, kHeatingTD})
        fpDS3[i] = (i == kLength || i == kHeight ? MakeSizeField
                                                 : MakeInputField)(this, QStringLiteral("fpDS3_%1").arg(i), i);
    for (int i : {kGrossArea, kNetArea})
        fpDS2[i] = MakeResultField(dims, QStringLiteral("fpDS2_%1").arg(i));
    fields->addRow(QStringLiteral("Wall Length"), fpDS3[kLength]);
    fields->addRow(QStringLiteral("Average Wall Height"), fpDS3[kHeight]);
    fields->addRow(QStringLiteral("Gross Square Footage"), fpDS2[kGrossArea]);
    fields->addRow(QStringLiteral("Net Square Footage"), fpDS2[kNetArea]);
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
    // The presets run down columns of five: number 7 goes to row 2, column 1. Rows 0 to 4 are thus
    // taken, and the toggle button goes in row 5 below them.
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
}

// Places the partition tick box, the two temperature differences made by buildDimensions, and one
// box for each calculated scenario.
void FrmWall::buildPartition(QHBoxLayout *columns)
{
    auto *partition = new QGroupBox(QStringLiteral("Partition Wall"), this);
    partition->setObjectName(QStringLiteral("framePartition"));
    auto *partLayout = new QGridLayout(partition);
    chkPart = new QCheckBox(QStringLiteral("This is a partition wall"), partition);
    chkPart->setObjectName(QStringLiteral("chkPart"));
    partLayout->addWidget(chkPart, 0, 0, 1, 2);
    Label4[kStdLabel] = new QLabel(QStringLiteral("STD"), partition);
    Label4[kWtdLabel] = new QLabel(QStringLiteral("WTD"), partition);
    partLayout->addWidget(Label4[kStdLabel], 1, 0);
    partLayout->addWidget(fpDS3[kCoolingTD], 1, 1);
    partLayout->addWidget(Label4[kWtdLabel], 2, 0);
    partLayout->addWidget(fpDS3[kHeatingTD], 2, 1);
    auto *heading = new QLabel(QStringLiteral("Calculated Scenarios"), partition);
    heading->setObjectName(QStringLiteral("Label2"));
    partLayout->addWidget(heading, 3, 0, 1, 2);
    for (int i = 0; i < kPartitionScenarioCount; ++i) {
        ChkGarage[i] = new QCheckBox(PartitionScenarioCaption(i), partition);
        ChkGarage[i]->setObjectName(QStringLiteral("ChkGarage_%1").arg(i));
        partLayout->addWidget(ChkGarage[i], 4 + i, 0, 1, 2);
    }
    // The stretch row takes up the spare height, so the rows above it stay together at the top of
    // the frame.
    partLayout->setRowStretch(8, 1);
    columns->addWidget(partition);
    // The base form handles the tick box, the two differences and their labels from here on. The
    // scenario boxes are not handed over, which is why setPartitionEnabled is extended below.
    setPartitionControls(chkPart, fpDS3[kCoolingTD], fpDS3[kHeatingTD], Label4);
}

// The boxes and buttons use clicked, which Qt emits for a user's click or click() but not for
// setChecked(). Filling them from a row therefore starts no store, while pressDirection() can
// still run the full handler.
void FrmWall::connectHandlers()
{
    connectNameAndList();
    connect(chkShade, &QCheckBox::clicked, this, [this] { chkShade_Click(); });
    connectChangeAndClick(fpDS3, [this](int index) { fpDS3_Change(index); });
    for (int i = 0; i < 8; ++i)
        connect(vaBtn1[i], &QPushButton::clicked, this, [this, i] { vaBtn1_Click(i); });
    connect(vaBtn3, &QPushButton::clicked, this, [this] { vaBtn3_Click(); });
    connect(chkPart, &QCheckBox::clicked, this, [this] { chkPart_Click(); });
    for (int i = 0; i < kPartitionScenarioCount; ++i)
        connect(ChkGarage[i], &QCheckBox::clicked, this, [this, i] { ChkGarage_Click(i); });
    for (int i : {kShowHelp, kCloseHelp})
        connect(vaHelp[i], &QPushButton::clicked, this, [this, i] { vaHelp_Click(i); });
    // A preset writes into the target field with signals on, so its value takes the same path as a
    // typed one.
    vaBtn2->setTargetWriter([this](int target, const QString &text) { fpDS3[target]->setText(text); });
    // The flag is read each time the presets ask for it, so a change made after the form was built
    // is seen.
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
    // The return inside the lambda ends only the lambda, so this flag is what tells the rest of
    // LoadNode whether a row was found.
    bool loaded = false;
    trapped(QStringLiteral("LoadNode(%1)").arg(nodeKey), [&] {
        const std::optional<NodeRow> row = readRow(nodeKey);
        if (!row)
            return; // the wall shown before stays, and nothing is stored
        loaded = true;
        showRow(*row);
    });
    if (!loaded)
        return;
    // The tree shows the name with the direction's prefix.
    cmbName_Change();
    // Read after showRow, so this is the direction of the wall just loaded. Pending input is
    // dropped here only for a wall that already faces a direction; otherwise it is left for
    // vaBtn1_Click to clear once a direction is stored.
    const bool direction = SelectedDirection() != kNoDirection;
    if (direction)
        m_state.gPendingInput = {};
    // Opening a wall stores what the form shows (a new wall takes the
    // construction and length shown last) and recomputes it, with its
    // windows when it faces a direction.
    showConstruction(dd->ItemSelected().toString());
    // A new wall has no direction yet and passes {true, false}; a stored wall facing south passes
    // {true, true}.
    store({true, direction});
}

// The signals stay blocked until this method returns, including during showNewWall. Without that,
// each field filled would store the wall with a mix of its own values and those of the wall shown
// before.
void FrmWall::showRow(const NodeRow &row)
{
    SignalBlock block{cmbName, dd, chkShade, chkPart};
    block.addAll(fpDS3);
    block.addAll(ChkGarage);
    block.addAll(vaBtn1);
    // The key is set before the stored inputs are read, because openingArea() below sums the
    // openings of the form's current item.
    txtID->setText(NodeKey(row.id()));
    cmbName->setEditText(row.name());
    if (IsUnsavedRow(row)) {
        showNewWall(row);
        return;
    }
    const WallInputs wall = WallInputsOf(row, openingArea());
    SetListOrder(dd, wall.listOrder);
    dd->setItemSelected(wall.construction);
    fpDS3[kLength]->setText(NumberText(wall.length));
    fpDS3[kHeight]->setText(NumberText(wall.height));
    showDirection(wall.direction);
    chkShade->setChecked(wall.shaded);
    // The partition as stored, without recomputing any scenario.
    showPartition(wall.partition);
    for (int i = 0; i < kPartitionScenarioCount; ++i)
        ChkGarage[i]->setChecked(wall.scenarios[i]);
}

void FrmWall::showNewWall(const NodeRow &row)
{
    // A new wall keeps the construction and length shown last.
    showDirection(kNoDirection);
    chkShade->setChecked(false);
    showPartition({});
    for (QCheckBox *box : ChkGarage)
        box->setChecked(false);
    const NewWallSizes sizes = NewWallSizesOf(row);
    // A height of 0 means the row offers none, and the height shown last is kept.
    if (sizes.height != 0)
        fpDS3[kHeight]->setText(NumberText(sizes.height));
    // These captions are data as well as labels: vaBtn3_Click reads the room's width and length
    // back from them.
    if (m_state.gRoomSetDims) {
        vaBtn2->setCaption(kRoomWidthPreset, NumberText(sizes.roomWidth));
        vaBtn2->setCaption(kRoomLengthPreset, NumberText(sizes.roomLength));
    }
}

// Gathers the wall from the controls, except for the opening area, which is summed from the load
// data on each call and so reflects the windows and doors stored at that moment.
WallInputs FrmWall::inputs() const
{
    WallInputs wall;
    wall.name = cmbName->currentText();
    wall.namePrefix = lblPrefix->text();
    wall.listOrder = int(dd->DDIndex());
    wall.construction = dd->ItemSelected().toString();
    wall.hasConstruction = !wall.construction.isEmpty();
    wall.constructionPath = dd->SelPath();
    wall.length = fpDS3[kLength]->DoubleValue();
    wall.height = fpDS3[kHeight]->DoubleValue();
    wall.direction = SelectedDirection();
    wall.openings = openingArea();
    wall.shaded = chkShade->isChecked();
    wall.partition = partitionInputs();
    for (int i = 0; i < kPartitionScenarioCount; ++i)
        wall.scenarios[i] = ChkGarage[i]->isChecked();
    return wall;
}

// Writes the whole wall, not just the edited field, and has it calculated as the flags ask. An
// incomplete wall is stored too: CheckValid only marks the fields and does not stop the write.
void FrmWall::store(WallCalculation calculation, bool noConstructionPicked)
{
    // While a node is being removed, or when no item is shown, a late change from a control must
    // not write a row.
    if (m_state.gRemovingNode || itemKey() == kNoItemKey)
        return;
    WallInputs wall = inputs();
    wall.noConstructionPicked = noConstructionPicked;
    CheckValid();
    // The results use the same opening area that went into the edit, so the net area shown matches
    // what was stored. If storeItem gives no row, the read-outs keep their values.
    if (const std::optional<NodeRow> stored = storeItem(EditOf(wall, services().loads, calculation)))
        showResults(WallResultsOf(*stored, wall.openings));
}

// Writes the inputs without a calculation. The validity marks are renewed before the guard, so
// they are updated even when nothing is stored.
void FrmWall::SaveNode()
{
    CheckValid();
    if (m_state.gRemovingNode || itemKey() == kNoItemKey)
        return;
    ItemEdit edit = EditOf(inputs(), services().loads, {});
    edit.recalculate = false;
    storeItem(std::move(edit));
}

// An empty reason means the wall is complete. It also clears the tooltip, so no earlier reason
// lingers on the net area.
void FrmWall::CheckValid()
{
    const QString reason = WallIncompleteReason(inputs());
    markInputs(reason.isEmpty());
    fpDS2[kNetArea]->setToolTip(reason);
}

// Returns 0 to 7 in the order of kDirections, or kNoDirection when no button is down.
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
    return key == kNoItemKey ? 0.0 : SumOpeningArea(m_state.dbLoadData, key);
}

// Only updates the description and stores nothing. A missing choice and a construction without a
// row in the table both show the "nothing selected" text.
void FrmWall::showConstruction(const QString &construction)
{
    const std::optional<Recordset> row = components::NoConstructionChosen(construction)
                                             ? std::nullopt
                                             : components::ConstructionTableRow(m_state.dbMJ8Tables,
                                                                                QStringLiteral("walls"), construction);
    lbltype->setText(row ? WallDescription(*row) : kNothingSelected);
}

void FrmWall::showResults(const WallResults &results)
{
    fpDS2[kGrossArea]->setText(NumberText(results.grossArea));
    fpDS2[kNetArea]->setText(NumberText(results.netArea));
    fpdsinput[kHeatingU]->setText(shownNumber(results.heatingU));
    fpdsinput[kTableHtm]->setText(shownNumber(results.tableHtm));
    fpdsinput[kShownHtm]->setText(shownNumber(results.effectiveHtm));
}

// --- Construction, shading, dimensions -----------------------------------------

void FrmWall::dd_ItemSelChange(const QString &itemKey)
{
    showConstruction(itemKey);
    // The second argument records that the list was left without a construction, which tells this
    // edit apart from stores made by the other controls.
    store({true, false}, components::NoConstructionChosen(itemKey));
}

void FrmWall::chkShade_Click()
{
    // Shading changes the construction's cooling factor: looked up again.
    store({true, false});
}

// Editing the height passes {false, false}, so the known construction values are kept; editing the
// cooling difference passes {true, false}. Neither recomputes the windows.
void FrmWall::fpDS3_Change(int index)
{
    // A new partition difference changes the cooling factor: looked up again.
    store({index == kCoolingTD || index == kHeatingTD, false});
}

void FrmWall::enterLength(const QString &length)
{
    fpDS3[kLength]->setText(length);
}

// --- Direction and quick entry ---------------------------------------------------

void FrmWall::showDirection(int direction)
{
    // kNoDirection matches no index and so releases every button. The colours are read from the
    // pressed states and must be renewed after this loop.
    for (int i = 0; i < 8; ++i)
        vaBtn1[i]->setChecked(i == direction);
    colourDirections();
    // A direction without a prefix row has no prefix (never the previous wall's).
    lblPrefix->setText(direction == kNoDirection ? QString() : WallNamePrefix(m_state.dbSettings, direction));
}

void FrmWall::colourDirections()
{
    for (QPushButton *b : vaBtn1)
        b->setStyleSheet(b->isChecked() ? kDownStyle : kUpStyle);
}

// Acts as a user's click, with the store that follows it. A number outside 0 to 7 is ignored.
void FrmWall::pressDirection(int direction)
{
    if (direction >= 0 && direction < 8)
        vaBtn1[direction]->click();
}

// Clicking a button that is already down would release it, and showDirection presses it again. A
// click can therefore change the direction but never clear it.
void FrmWall::vaBtn1_Click(int index)
{
    // Override cursors are stacked, so each set needs its restore; an early return added between
    // the two would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Exactly the clicked button stays down.
    showDirection(index);
    cmbName_Change();
    // Turning the wall leaves its construction values alone but has its windows recomputed.
    store({false, true});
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
    // When no check has been set, the job counts as complete and the walls are added.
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
    // The length comes from the wall's own field, while the room's width and length are taken from
    // the captions of their two presets.
    AddWallsFromQuickEntry(*job, *this, std::int16_t(d), Val(fpDS3[kLength]->Text()),
                           Val(vaBtn2->buttons()[kRoomWidthPreset]->text()),
                           Val(vaBtn2->buttons()[kRoomLengthPreset]->text()));
}

// Renames only the tree item, joining prefix and name with a space. The name box keeps the bare
// name, and inputs() passes the two separately. LoadNode and vaBtn1_Click call this directly after
// showing a direction.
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
    ConstructionForm::setPartitionEnabled(enabled);
    for (QCheckBox *box : ChkGarage)
        box->setEnabled(enabled);
}

// Ticking or unticking the partition by hand clears all scenarios, since the differences then no
// longer stand for one of them.
void FrmWall::chkPart_Click()
{
    {
        SignalBlock block;
        block.addAll(ChkGarage);
        for (QCheckBox *box : ChkGarage)
            box->setChecked(false);
    }
    showPartitionTick(chkPart->isChecked());
    // The partition changes the cooling factor: looked up again.
    store({true, false});
}

// Scenarios exclude each other: ticking one clears the rest and fills both temperature
// differences. The box has already changed when clicked arrives, so isChecked() gives the new
// state.
void FrmWall::ChkGarage_Click(int index)
{
    if (ChkGarage[index]->isChecked()) {
        const std::optional<PartitionTDs> tds = ScenarioTDs(index, ReadScenarioTemperatures(m_state.dbLoadData),
                                                            JobDailyRange(m_state.dbLoadData, m_state.dbWeather));
        if (!tds) {
            // Without the job's city the adjacent space's summer temperature
            // is unknown: nothing is filled or stored.
            ChkGarage[index]->setChecked(false);
            prompt().message(NoCityForScenarioMessage(), PromptIcon::Exclamation);
            return;
        }
        {
            // With signals on, filling the winter value would store the wall with the old summer
            // value still in place. Blocked, both values go into the single store below.
            SignalBlock block{fpDS3[kCoolingTD], fpDS3[kHeatingTD]};
            block.addAll(ChkGarage);
            for (int i = 0; i < kPartitionScenarioCount; ++i)
                if (i != index)
                    ChkGarage[i]->setChecked(false);
            fpDS3[kHeatingTD]->setText(QString::number(tds->winter));
            fpDS3[kCoolingTD]->setText(QString::number(tds->summer));
        }
        store({true, false});
        return;
    }
    // Reached only when a box was unticked. If another scenario is still ticked, the wall remains
    // a partition and nothing is stored here.
    bool other = false;
    for (int i = 0; i < kPartitionScenarioCount; ++i)
        other = other || (i != index && ChkGarage[i]->isChecked());
    if (!other) {
        // Unticking the only scenario makes the wall an ordinary wall again.
        {
            const QSignalBlocker blockBox(chkPart);
            chkPart->setChecked(false);
        }
        // Called directly because setChecked() emits no clicked. It updates the partition controls
        // and makes the store.
        chkPart_Click();
    }
}

void FrmWall::vaHelp_Click(int index)
{
    if (index == kShowHelp) {
        // The text is fetched again each time the panel is opened.
        rtbnote->setHtml(HelpFileHtml(kHelpFile, m_state.dataPath(QStringLiteral("walls.rtf"))));
        Frame4->setVisible(true);
    } else {
        Frame4->setVisible(false);
    }
}

// Empties the form without storing: with the signals blocked, clearing the fields cannot write
// blanks into the wall shown until now.
void FrmWall::startAfresh()
{
    SignalBlock block{cmbName, dd, chkShade, chkPart};
    block.addAll(fpDS3);
    block.addAll(ChkGarage);
    block.addAll(vaBtn1);
    ShowNoItem(txtID, cmbName, dd, lbltype);
    for (QLineEdit *field : fpdsinput)
        field->clear();
    // Unlike showNewWall, this clears the length and height too, so the next new wall does not
    // take them over.
    for (quenta::calcDouble *field : fpDS3)
        field->setText(QString());
    for (QLineEdit *field : fpDS2)
        field->clear();
    chkShade->setChecked(false);
    showDirection(kNoDirection);
    chkPart->setChecked(false);
    for (QCheckBox *box : ChkGarage)
        box->setChecked(false);
    // Clearing the partition box runs no handler, so its dependent controls are disabled
    // explicitly.
    setPartitionEnabled(false);
    Frame4->setVisible(false);
}

} // namespace corvane
