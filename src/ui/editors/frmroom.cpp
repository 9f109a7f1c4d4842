/*
 * Edits one room of the job: its name, space type, floor level, dimensions, occupant and plant
 * counts and appliance grid. LoadNode fills the controls with their signals blocked and then
 * stores. Later edits of a field, level or space type run a handler that calls store(), which
 * gathers the controls through inputs(), writes and recalculates the row, and shows the stored
 * gains on the read-outs. Name and grid edits write no row themselves; store() picks them up on
 * its next run. The dimension check shares its result with the rest of the program through
 * gPendingInput in the application state.
 */
#include "ui/editors/frmroom.h"

#include "controls/calcfield/calcdouble.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "job/flagscope.h"
#include "job/itemedit.h"
#include "job/job.h"
#include "job/nodekey.h"
#include "ui/common/tablewidgetgrid.h"
#include "ui/editors/frmaed.h"
#include "ui/editors/frmblock.h"
#include "ui/editors/rtftext.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace corvane {

namespace {

// The order here is the column order of the grid and of the cell lists that applianceRows()
// builds. The list's size sets the column count and fitColumns() measures these texts, so a
// heading added or moved also shifts the column constants below.
const QStringList kGridHeadings{QStringLiteral("Quantity"),   QStringLiteral("Description"),
                                QStringLiteral("Sensible"),   QStringLiteral("Latent"),
                                QStringLiteral("Avg Output"), QStringLiteral("%Used/Hour")};
constexpr int kDescriptionColumn = 1;
constexpr int kAvgOutputColumn = 4;
constexpr int kUsedColumn = 5;

// The end of a cell edit goes through the form, which may refuse the text.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(FrmRoom *form, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_form(form)
    {
    }

    // Writes nothing to the model itself. The text goes to vsIL_AfterEdit, which alone decides
    // whether the cell changes, so a refused entry leaves the old text in place. That method
    // counts rows from 1 but columns from 0, hence the + 1 on the row only.
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (!line)
            return;
        // Tabs and line breaks separate the cells and rows of the stored text.
        QString text = line->text();
        // The characters are dropped, not replaced by a space: a pasted "Desk", tab, "lamp"
        // becomes "Desklamp". Left in, the tab would split the cell in two when the stored text is
        // read back.
        text.remove(QLatin1Char('\t')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        m_form->vsIL_AfterEdit(index.row() + 1, index.column(), text);
    }

private:
    FrmRoom *m_form;
};

// Returns the item at a position, creating it when the cell is still empty, since QTableWidget
// gives null for a cell that was not filled. The table owns the new item. Row and column must lie
// inside the table, because setItem takes no item outside it.
QTableWidgetItem *cell(QTableWidget *table, int row, int col)
{
    QTableWidgetItem *item = table->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, col, item);
    }
    return item;
}

// Going through cell() also gives each cell an item, so later code such as the right-click edit in
// eventFilter finds one to open.
void alignCells(QTableWidget *table)
{
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            cell(table, r, c)
                ->setTextAlignment(c == kDescriptionColumn ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
}

} // namespace

// The order of this list is also the item order of Combo2. showInputs() turns a stored space type
// into a combo index by its position here, so both have to come from the same list.
const QStringList &FrmRoom::spaceTypes()
{
    return components::RoomSpaceTypes();
}

// The order matters: setUpForm needs the txtID that buildLayout creates, and the start choices are
// checked before connectHandlers so that they do not run optFloor_Click on a form that shows no
// room.
FrmRoom::FrmRoom(AppState &state, EditorServices services, QWidget *parent)
    : QWidget(parent)
    , EditorProtocol(state, std::move(services), kFormName, QStringLiteral("room"))
{
    setObjectName(kFormName);
    buildLayout();
    setUpForm(this, txtID);
    // The design state: "1st Floor", and the "N/E/W/S" direction set, so that
    // "North Wall" adds a north wall.
    optFloor[kFirstFloor]->setChecked(true);
    optDir[kCardinal]->setChecked(true);
    connectHandlers();
    fillReferenceRows();
}

FrmRoom::~FrmRoom()
{
    // The window from vbtadblock_Click was built with a reference to this form, so it has to go
    // before the form does. Deleting null is harmless when it was not opened.
    delete m_block;
}

void FrmRoom::buildLayout()
{
    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    outer->addLayout(left, 0);
    outer->addLayout(right, 1);

    txtID = new QLineEdit(this);
    txtID->setObjectName(QStringLiteral("txtID"));
    buildNameRow(left);
    buildLocation(left);
    // This also has to come before buildDimensions and buildInternalLoads, which place the cD1
    // fields and Label9 headings created here and would otherwise hand null widgets to their
    // layouts.
    buildFields(); // created here for the tab order: the location, then the fields
    buildDimensions(left);
    buildQuickAdd(left);
    left->addStretch(1);
    buildInternalLoads(right);

    // Belongs to no layout, because vsIL_QuantityClick gives it the position and size of the
    // clicked quantity cell. None of its signals is connected, so a value entered here does not
    // pass through cD1_Change.
    cdl = new quenta::calcDouble(this);
    cdl->setObjectName(QStringLiteral("cdl"));
    cdl->setVisible(false);

    Frame4 = new QGroupBox(QStringLiteral("Information"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto *helpLayout = new QVBoxLayout(Frame4);
    rtbnote = new QTextBrowser(Frame4);
    rtbnote->setObjectName(QStringLiteral("rtbnote"));
    helpLayout->addWidget(rtbnote);
    Frame4->setVisible(false);
    // The stretch of 2 stands against the 3 of the internal loads box, so with the help open the
    // two share the column's height at about 2 to 3. Hidden, it takes no room.
    right->addWidget(Frame4, 2);
}

void FrmRoom::buildNameRow(QVBoxLayout *column)
{
    auto *nameRow = new QGridLayout;
    auto *nameLabel = new QLabel(QStringLiteral("Name"), this);
    cmbName = new QComboBox(this);
    cmbName->setObjectName(QStringLiteral("cmbName"));
    cmbName->setEditable(true);
    // With Qt's default policy, pressing Enter would append the typed room name to the drop-down
    // list.
    cmbName->setInsertPolicy(QComboBox::NoInsert);
    cmbName->setMinimumWidth(160);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->addItems(spaceTypes());
    vaHelp = new QPushButton(QStringLiteral("?"), this);
    vaHelp->setObjectName(QStringLiteral("vaHelp"));
    vaHelp->setFixedWidth(vaHelp->fontMetrics().horizontalAdvance(QStringLiteral("??")) + 16);
    nameRow->addWidget(nameLabel, 0, 0);
    nameRow->addWidget(cmbName, 0, 1);
    nameRow->addWidget(vaHelp, 0, 2);
    nameRow->addWidget(MakeAEDGraphButton(*this, m_state.dbLoadData, this), 0, 3);
    nameRow->addWidget(new QLabel(QStringLiteral("Space Type"), this), 1, 0);
    nameRow->addWidget(Combo2, 1, 1, 1, 2);
    column->addLayout(nameRow);
}

void FrmRoom::buildLocation(QVBoxLayout *column)
{
    auto *location = new QGroupBox(QStringLiteral("Room Location"), this);
    location->setObjectName(QStringLiteral("frameLocation"));
    auto *locationLayout = new QGridLayout(location);
    m_floorGroup = new QButtonGroup(this);
    const QStringList floors{QStringLiteral("Basement"), QStringLiteral("1st Floor"), QStringLiteral("2nd Floor"),
                             QStringLiteral("3rd Floor")};
    // The loop index is also the button's id in m_floorGroup. inputs() stores the checked id as
    // the room's level and showInputs() uses the level as an index into optFloor, so changing the
    // order of the captions would change the meaning of stored levels.
    for (int i = 0; i < int(optFloor.size()); ++i) {
        optFloor[i] = new QRadioButton(floors[i], location);
        optFloor[i]->setObjectName(QStringLiteral("optFloor%1").arg(i));
        m_floorGroup->addButton(optFloor[i], i);
        locationLayout->addWidget(optFloor[i], i / 2, i % 2);
    }
    column->addWidget(location);
}

// Creates the number fields and the two headings without placing them; the frames that show them
// are built later and take them over as children through their layouts.
void FrmRoom::buildFields()
{
    for (int i = 0; i < int(cD1.size()); ++i) {
        cD1[i] = new quenta::calcDouble(this);
        cD1[i]->setObjectName(QStringLiteral("cD1_%1").arg(i));
        // cD1_Change compares the index it receives with the Field values, so a field's index has
        // to equal its place in cD1.
        cD1[i]->setIndex(i);
        cD1[i]->setMinimumWidth(70);
        cD1[i]->setMinimumHeight(cD1[i]->sizeHint().height());
    }
    Label9[kDimensionsHeading] = new QLabel(QStringLiteral("Dimensions:"), this);
    Label9[kLoadsHeading] = new QLabel(QStringLiteral("Internal loads"), this);
    for (int i : {kDimensionsHeading, kLoadsHeading}) {
        Label9[i]->setObjectName(QStringLiteral("Label9_%1").arg(i));
        QFont bold = Label9[i]->font();
        bold.setBold(true);
        Label9[i]->setFont(bold);
    }
}

void FrmRoom::buildDimensions(QVBoxLayout *column)
{
    auto *dims = new QGroupBox(this);
    dims->setObjectName(QStringLiteral("frameDimensions"));
    auto *dimsLayout = new QFormLayout(dims);
    dimsLayout->addRow(Label9[kDimensionsHeading]);
    dimsLayout->addRow(QStringLiteral("Length (ft)"), cD1[kLength]);
    dimsLayout->addRow(QStringLiteral("Width (ft)"), cD1[kWidth]);
    Label1[kHeightCaption] = new QLabel(QStringLiteral("Average Wall Height"), dims);
    Label1[kHeightCaption]->setObjectName(QStringLiteral("Label1_%1").arg(int(kHeightCaption)));
    dimsLayout->addRow(Label1[kHeightCaption], cD1[kHeight]);
    column->addWidget(dims);
}

void FrmRoom::buildQuickAdd(QVBoxLayout *column)
{
    auto *quick = new QGroupBox(QStringLiteral("Add to Room"), this);
    quick->setObjectName(QStringLiteral("frameQuickAdd"));
    auto *quickLayout = new QGridLayout(quick);
    m_dirGroup = new QButtonGroup(this);
    optDir[kCardinal] = new QRadioButton(QStringLiteral("N/E/W/S"), quick);
    optDir[kDiagonal] = new QRadioButton(QStringLiteral("NE/SE/SW/NW"), quick);
    for (int i = 0; i < int(optDir.size()); ++i) {
        optDir[i]->setObjectName(QStringLiteral("optDir%1").arg(i));
        m_dirGroup->addButton(optDir[i], i);
        quickLayout->addWidget(optDir[i], 0, i);
    }
    const QStringList quickCaptions{QStringLiteral("North Wall"), QStringLiteral("East Wall"),
                                    QStringLiteral("South Wall"), QStringLiteral("West Wall"),
                                    QStringLiteral("Ceiling")};
    for (int i = 0; i < int(vaBtn1.size()); ++i) {
        vaBtn1[i] = new QPushButton(quickCaptions[i], quick);
        vaBtn1[i]->setObjectName(QStringLiteral("vaBtn1_%1").arg(i));
        // Row 0 holds the direction buttons, so the five buttons fill two columns from row 1. The
        // last, index 4, lands at row 1 + 4 / 2 = 3, column 4 % 2 = 0, which leaves column 1 of
        // that row for vbtadblock.
        quickLayout->addWidget(vaBtn1[i], 1 + i / 2, i % 2);
    }
    vbtadblock = new QPushButton(QStringLiteral("...."), quick);
    vbtadblock->setObjectName(QStringLiteral("vbtadblock"));
    vbtadblock->setToolTip(QStringLiteral("Add Rooms/Wings"));
    quickLayout->addWidget(vbtadblock, 3, 1);
    column->addWidget(quick);
}

void FrmRoom::buildInternalLoads(QVBoxLayout *column)
{
    auto *loads = new QGroupBox(this);
    loads->setObjectName(QStringLiteral("frameInternalLoads"));
    auto *loadsLayout = new QVBoxLayout(loads);
    loadsLayout->addWidget(Label9[kLoadsHeading]);
    auto *counts = new QGridLayout;
    const QStringList captions{QStringLiteral("Full Time Occupants"), QStringLiteral("Long Term Guests"),
                               QStringLiteral("Small Plants - <12 in"), QStringLiteral("Medium Plants - 12-24 in"),
                               QStringLiteral("Large Plants - >24 in")};
    // Runs parallel to the captions above: entry i names the field that stands beside caption i,
    // so the two lists must be changed together.
    const std::array<Field, 5> fields{kOccupants, kGuests, kSmallPlants, kMediumPlants, kLargePlants};
    for (int i = 0; i < int(fields.size()); ++i) {
        counts->addWidget(new QLabel(captions[i], loads), i, 0);
        counts->addWidget(cD1[fields[i]], i, 1);
    }
    counts->setColumnStretch(2, 1);
    loadsLayout->addLayout(counts);
    vsIL = new QTableWidget(0, kGridHeadings.size(), loads);
    vsIL->setObjectName(QStringLiteral("vsIL"));
    vsIL->setHorizontalHeaderLabels(kGridHeadings);
    vsIL->verticalHeader()->setVisible(false);
    // A view does not take ownership of its delegate, so the table is passed as the parent to have
    // it deleted along with the grid.
    vsIL->setItemDelegate(new GridDelegate(this, vsIL));
    vsIL->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    // Mouse presses on cells and changes of the visible width arrive at the viewport, not at the
    // table widget, so the filter has to watch the viewport.
    vsIL->viewport()->installEventFilter(this);
    loadsLayout->addWidget(vsIL, 1);
    column->addWidget(loads, 3);
}

void FrmRoom::connectHandlers()
{
    connect(cmbName, &QComboBox::editTextChanged, this, [this] { cmbName_Change(); });
    // Change and Click lead to the same handler, so a value is stored whichever way it was
    // entered. The second argument of Click is left untouched.
    for (quenta::calcDouble *field : cD1) {
        connect(field, &quenta::calcDouble::Change, this, [this](int index) { cD1_Change(index); });
        connect(field, &quenta::calcDouble::Click, this, [this](int index, short &) { cD1_Change(index); });
    }
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this] { Combo2_Change(); });
    // The group reports two toggles when the level changes, one for the button that goes off and
    // one for the button that goes on. Acting on the second alone stores the room once, with the
    // new level already checked.
    connect(m_floorGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            optFloor_Click(id);
    });
    for (int i = 0; i < int(vaBtn1.size()); ++i)
        connect(vaBtn1[i], &QPushButton::clicked, this, [this, i] { vaBtn1_Click(i); });
    connect(vbtadblock, &QPushButton::clicked, this, [this] { vbtadblock_Click(); });
    // The help text is read again each time the panel opens, and closing it skips the read.
    connect(vaHelp, &QPushButton::clicked, this, [this] {
        if (!Frame4->isVisible())
            rtbnote->setHtml(HelpFileHtml(kHelpFile, dataFolderFile(kHelpFile)));
        Frame4->setVisible(!Frame4->isVisible());
    });
}

// --- Loading and storing -------------------------------------------------------

namespace {

// Blocks the signals of the controls while the form fills them.
class Quiet {
public:
    // Signals stay blocked until the object goes out of scope. Each blocker puts back the state it
    // found, so a control that was already blocked stays blocked afterwards.
    explicit Quiet(std::initializer_list<QObject *> controls)
    {
        for (QObject *control : controls)
            m_blockers.push_back(std::make_unique<QSignalBlocker>(control));
    }
    template <std::size_t N>
    void add(const std::array<quenta::calcDouble *, N> &fields)
    {
        for (quenta::calcDouble *field : fields)
            m_blockers.push_back(std::make_unique<QSignalBlocker>(field));
    }

private:
    std::vector<std::unique_ptr<QSignalBlocker>> m_blockers;
};

// A missing value becomes an empty text, not "0", so a dimension that was not entered can be told
// from an entered zero.
QString shown(const std::optional<double> &value)
{
    return value ? NumberText(*value) : QString();
}

} // namespace

void FrmRoom::LoadNode(const QString &nodeKey)
{
    bool loaded = false;
    trapped(QStringLiteral("LoadNode(%1)").arg(nodeKey), [&] {
        const std::optional<NodeRow> row = readRow(nodeKey);
        if (!row)
            return; // the room shown before stays shown and is not stored
        loaded = true;
        const components::RoomInputs room = components::RoomInputsOf(*row);
        {
            // Without the blocking, filling one field would run its handler, and store() could
            // then write a half-filled form over the room whose key was just put into txtID.
            // Blocking the group silences optFloor_Click while the radio buttons still exclude
            // each other.
            Quiet quiet{cmbName, Combo2, m_floorGroup};
            quiet.add(cD1);
            // Has to precede showInputs(): an unsaved room keeps these rows as they are, and a
            // saved room without appliances has them read back from the grid. It also clears the
            // rows of the room shown before.
            fillReferenceRows();
            txtID->setText(NodeKey(row->id()));
            cmbName->setEditText(room.name);
            showInputs(room, IsUnsavedRow(*row));
        }
        // What the name box and the floor level show beside them.
        cmbName_Change();
        showLevelCaption();
        checkDimensions();
    });
    // Opening a room stores what the form shows (a new room takes the start
    // values and the height and level shown last) and computes its gains.
    if (loaded)
        store();
}

// An unsaved row is given start values: the first space type, counts of "0" and blank length and
// width. Height and level are left alone on that path, so they carry over from the room shown
// before.
void FrmRoom::showInputs(const components::RoomInputs &room, bool unsaved)
{
    if (unsaved) {
        fitColumns();
        Combo2->setCurrentIndex(0);
        for (int i : {kOccupants, kGuests, kSmallPlants, kMediumPlants, kLargePlants})
            cD1[i]->setText(QStringLiteral("0"));
        cD1[kLength]->setText(QString());
        cD1[kWidth]->setText(QString());
        return;
    }
    const std::array<std::pair<Field, std::optional<double>>, 8> values{{{kOccupants, room.occupants},
                                                                         {kGuests, room.guests},
                                                                         {kSmallPlants, room.smallPlants},
                                                                         {kMediumPlants, room.mediumPlants},
                                                                         {kLargePlants, room.largePlants},
                                                                         {kLength, room.length},
                                                                         {kWidth, room.width},
                                                                         {kHeight, room.height}}};
    for (const auto &[field, value] : values)
        cD1[field]->setText(shown(value));
    // A row without a stored level is shown as a basement room.
    optFloor[room.level.value_or(kBasement)]->setChecked(true);
    // indexOf gives -1 for a space type that is not in the list; the maximum of -1 and 0 then
    // selects the first entry instead of leaving the box with no choice.
    Combo2->setCurrentIndex(int(std::max<qsizetype>(spaceTypes().indexOf(room.spaceType), 0)));
    // A room without stored appliance rows keeps the reference rows.
    showAppliances(room.appliances.isEmpty() ? components::WithDefaultFactors(applianceRows()) : room.appliances);
}

void FrmRoom::startAfresh()
{
    // As a newly created form: no handler runs, nothing is stored and the
    // dimension lock is left as the job set it.
    Quiet quiet{cmbName, Combo2, m_floorGroup, m_dirGroup};
    quiet.add(cD1);
    txtID->setText(kNoItemKey);
    cmbName->clear();
    cmbName->setEditText(QString());
    // With the signals blocked, clearing the name does not run cmbName_Change, so the captions are
    // set back by hand; otherwise the headings would still carry the last room's name.
    Label9[kDimensionsHeading]->setText(QStringLiteral("Dimensions:"));
    Label9[kLoadsHeading]->setText(QStringLiteral("Internal loads"));
    Label1[kHeightCaption]->setText(QStringLiteral("Average Wall Height"));
    Combo2->setCurrentIndex(0);
    for (quenta::calcDouble *field : cD1)
        field->setText(QString());
    optFloor[kFirstFloor]->setChecked(true);
    optDir[kCardinal]->setChecked(true);
    fillReferenceRows();
}

void FrmRoom::PopNames()
{
    fillNameList(cmbName);
}

// Reads the controls as they stand, so it also picks up a name or grid cell that was edited but
// not yet stored. The level stays unset when no button is checked, as checkedId() is then -1.
components::RoomInputs FrmRoom::inputs() const
{
    components::RoomInputs room;
    room.name = cmbName->currentText();
    room.spaceType = Combo2->currentText();
    if (m_floorGroup->checkedId() >= 0)
        room.level = m_floorGroup->checkedId();
    room.length = cD1[kLength]->DoubleValue();
    room.width = cD1[kWidth]->DoubleValue();
    room.height = cD1[kHeight]->DoubleValue();
    room.occupants = cD1[kOccupants]->DoubleValue();
    room.guests = cD1[kGuests]->DoubleValue();
    room.smallPlants = cD1[kSmallPlants]->DoubleValue();
    room.mediumPlants = cD1[kMediumPlants]->DoubleValue();
    room.largePlants = cD1[kLargePlants]->DoubleValue();
    room.appliances = applianceRows();
    return room;
}

// Writes the form's inputs to the room's row together with the calculation to run on it, then
// reads the gains from the row that comes back. If storeItem returns no row, the read-outs keep
// their earlier figures.
void FrmRoom::store(bool spaceTypeChanged)
{
    // Nothing to store before the first room is shown.
    if (m_state.gRemovingNode || !holdsItem())
        return;
    std::function<void(const QString &)> calculate = components::RoomCalculation(m_state.dbLoadData, services().loads,
                                                                                 spaceTypeChanged);
    // The first capture copies the calculation before the variable is overwritten, and the inner
    // call runs that copy. Captured by reference, the new function would call itself without end.
    if (m_wrapCalculation)
        calculate = [calculate, wrap = m_wrapCalculation](const QString &key) { wrap(key, [&] { calculate(key); }); };
    const std::optional<NodeRow> stored = storeItem(components::EditOf(inputs(), std::move(calculate)));
    if (!stored)
        return;
    const components::RoomResults results = components::RoomResultsOf(*stored);
    if (LoadReadouts *readouts = services().readouts)
        readouts->showLoads(QStringLiteral("0"), NumberText(results.sensible), NumberText(results.latent));
}

// While an item is being removed, the form must not write its row again, so only the checks are
// rebuilt.
void FrmRoom::SaveNode()
{
    if (m_state.gRemovingNode) {
        rebuildChecks();
        return;
    }
    store();
}

// Works from the controls alone and writes no row, so it also serves a form that holds no room.
// Grid edits end here and reach the stored row with the next store(), for example through
// SaveNode.
components::RoomGains FrmRoom::UpdateTotals()
{
    // The gains on the read-outs as the editor computes them: heating "0".
    const components::RoomGains gains = components::UpdateTotals(components::GainInputsOf(inputs()));
    if (LoadReadouts *readouts = services().readouts)
        readouts->showLoads(QStringLiteral("0"), NumberText(gains.sensible), NumberText(gains.latent));
    return gains;
}

// Width comes before length, and since all four arguments are strings, swapping them would still
// compile. Signals are not blocked here, so a new name runs cmbName_Change and renames the tree
// item.
void FrmRoom::enterRoom(const QString &width, const QString &length, const QString &height, const QString &name)
{
    cD1[kWidth]->setText(width);
    cD1[kLength]->setText(length);
    cD1[kHeight]->setText(height);
    cmbName->setEditText(name);
}

// --- Handlers ------------------------------------------------------------------

void FrmRoom::cD1_Change(int index)
{
    if (holdsItem())
        store();
    else
        UpdateTotals();
    // The check covers only the three dimensions, so a change to an occupant or plant count leaves
    // gPendingInput as it was.
    if (index == kLength || index == kWidth || index == kHeight)
        checkDimensions();
}

// Replaces whatever gPendingInput held: cleared when the dimensions are set, otherwise marked with
// the message to show.
void FrmRoom::checkDimensions()
{
    if (components::RoomDimensionsSet(inputs()))
        m_state.gPendingInput = {};
    else
        m_state.gPendingInput = {true, kDimensionsMessage};
}

void FrmRoom::cmbName_Change()
{
    // Renames the tree item and both headings as the user types: "Kitchen" gives "Kitchen Internal
    // Loads" and "Kitchen Dimensions:". The name itself waits for the next store().
    trapped(QStringLiteral("cmbName_Change()"), [&] {
        const QString text = cmbName->currentText();
        renameTreeItem(text);
        Label9[kLoadsHeading]->setText(text + QStringLiteral(" Internal Loads"));
        Label9[kDimensionsHeading]->setText(text + QStringLiteral(" Dimensions:"));
    });
}

void FrmRoom::Combo2_Change()
{
    LoadReadouts *readouts = services().readouts;
    if (readouts)
        readouts->setBusyCursor(true);
    // Passes true to tell the room calculation that the space type changed; the other calls in
    // this form leave the argument at its default.
    store(true);
    if (readouts)
        readouts->setBusyCursor(false);
}

void FrmRoom::optFloor_Click(int)
{
    store();
    showLevelCaption();
}

void FrmRoom::showLevelCaption()
{
    Label1[kHeightCaption]->setText(m_floorGroup->checkedId() == kBasement
                                        ? QStringLiteral("Average Above Grade Height")
                                        : QStringLiteral("Average Wall Height"));
}

// Adds a wall or ceiling to the room through the job. The button's index picks both the wall's
// direction and its length, which comes from the dimensions now in the form, not from the stored
// row.
void FrmRoom::vaBtn1_Click(int index)
{
    Job *job = services().job;
    if (!job || index < kNorthWall || index > kCeiling)
        return;
    const FlagScope noAutoSelect(m_state.gNoAutoSelect, true);
    if (index == kCeiling) {
        job->AddCeiling();
        return;
    }
    // The second argument is true when the "NE/SE/SW/NW" set is chosen, so the same button adds a
    // wall facing another way.
    const int direction = components::QuickWallDirection(index, !optDir[kCardinal]->isChecked());
    job->AddWall(std::int16_t(direction), components::QuickWallLength(inputs(), index));
    m_state.gPendingInput = {};
}

void FrmRoom::vbtadblock_Click()
{
    if (!services().job)
        return;
    // The window is kept while open, so a second click raises it instead of building another.
    // Because it is deleted on closing, this test and the destructor both rely on m_block reading
    // as null afterwards.
    if (!m_block) {
        m_block = new FrmBlock(m_state, *services().job, *this);
        m_block->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_block->show();
    m_block->raise();
}

// --- The appliance grid ------------------------------------------------------------

void FrmRoom::fillReferenceRows()
{
    // Repainting is held back while the rows are rebuilt. A reference row carries no quantity, so
    // its fields start one column to the right: field 0 goes to column 1, the description, and
    // column 0 stays blank.
    vsIL->setUpdatesEnabled(false);
    vsIL->setRowCount(0);
    for (const QStringList &appliance : components::ReferenceAppliances(m_state.dbMJ8Tables)) {
        const int r = vsIL->rowCount();
        vsIL->insertRow(r);
        cell(vsIL, r, 0)->setText(QString());
        for (int c = 0; c < appliance.size(); ++c)
            cell(vsIL, r, c + 1)->setText(appliance[c]);
    }
    alignCells(vsIL);
    vsIL->setUpdatesEnabled(true);
}

void FrmRoom::showAppliances(const QList<QStringList> &rows)
{
    vsIL->setUpdatesEnabled(false);
    vsIL->setRowCount(int(rows.size()));
    // Rows shorter than the grid are filled up with blanks, and cells beyond the last column are
    // not shown. Writing the blanks matters because rows are reused and would otherwise keep old
    // text.
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < vsIL->columnCount(); ++c)
            cell(vsIL, r, c)->setText(c < rows[r].size() ? rows[r][c] : QString());
    alignCells(vsIL);
    vsIL->setUpdatesEnabled(true);
    fitColumns();
}

// Each row comes out with one text per grid column, blank where a cell has no item, so a cell's
// place in the list is its column.
QList<QStringList> FrmRoom::applianceRows() const
{
    QList<QStringList> rows;
    for (int r = 0; r < vsIL->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < vsIL->columnCount(); ++c)
            cells << (vsIL->item(r, c) ? vsIL->item(r, c)->text() : QString());
        rows << cells;
    }
    return rows;
}

// Each column but the description gets 12% of the visible width or its heading's width, whichever
// is larger. At 800 pixels, with headings narrower than that, five columns of 96 take 480 and the
// description gets 320.
void FrmRoom::fitColumns()
{
    vsIL->setUpdatesEnabled(false);
    const int width = vsIL->viewport()->width();
    const int numeric = int(std::lround(width * 0.12));
    // No column is narrower than its heading, so "%Used/Hour" shows whole in
    // a narrow editor (the grid scrolls); the description takes what is left.
    const QFontMetrics headingMetrics(vsIL->horizontalHeader()->font());
    const int headingMargin = 2 * vsIL->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, vsIL) + 4;
    int used = 0;
    for (int c = 0; c < vsIL->columnCount(); ++c) {
        if (c == kDescriptionColumn)
            continue;
        const int heading = headingMetrics.horizontalAdvance(kGridHeadings.value(c)) + headingMargin;
        const int columnWidth = std::max(numeric, heading);
        vsIL->setColumnWidth(c, columnWidth);
        used += columnWidth;
    }
    const int descriptionHeading = headingMetrics.horizontalAdvance(kGridHeadings.value(kDescriptionColumn))
                                   + headingMargin;
    // In a narrow grid the other columns may use more than the whole width, making the remainder
    // negative; the description then falls back to 60 pixels or its heading, whichever is wider.
    vsIL->setColumnWidth(kDescriptionColumn, std::max({width - used, 60, descriptionHeading}));
    vsIL->setUpdatesEnabled(true);
}

QString FrmRoom::gridText() const
{
    return GridToText(TableWidgetGrid(vsIL), false);
}

// Takes a row counted from 1 and a column counted from 0, and returns whether the text was
// accepted. A row outside the grid returns false with no message.
bool FrmRoom::vsIL_AfterEdit(int row, int col, const QString &text)
{
    const int r = row - 1;
    if (r < 0 || r >= vsIL->rowCount())
        return false;
    const bool accepted = components::ApplianceCellAccepted(col, text);
    if (!accepted)
        prompt().message(kNotANumberMessage, PromptIcon::Exclamation); // the cell keeps its text
    else
        cell(vsIL, r, col)->setText(text);
    // Runs after a refused edit too, putting the row's quantity into its display form. A
    // description edit leaves the quantity alone.
    if (col != kDescriptionColumn)
        cell(vsIL, r, 0)->setText(components::ApplianceQuantityShown(cell(vsIL, r, 0)->text()));
    UpdateTotals();
    return accepted;
}

void FrmRoom::vsIL_QuantityClick(int row)
{
    const int r = row - 1;
    if (r < 0 || r >= vsIL->rowCount())
        return;
    const QRect rect = vsIL->visualRect(vsIL->model()->index(r, 0));
    // visualRect gives viewport coordinates, but cdl is a child of the form, so the corner has to
    // be mapped to the form before the field can cover the cell.
    const QPoint topLeft = vsIL->viewport()->mapTo(this, rect.topLeft());
    cdl->setText(cell(vsIL, r, 0)->text());
    cdl->setGeometry(QRect(topLeft, rect.size()));
    cdl->DoClick();
    // The value is read as soon as DoClick returns, so the entry has to be finished by then.
    cell(vsIL, r, 0)->setText(components::ApplianceQuantityShown(cdl->DoubleValue()));
    UpdateTotals();
}

bool FrmRoom::eventFilter(QObject *watched, QEvent *event)
{
    // The resize is not consumed: it goes on to the base class below after the columns are
    // refitted.
    if (watched == vsIL->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    if (watched == vsIL->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = vsIL->indexAt(mouse->position().toPoint());
        if (index.isValid() && index.column() == 0) {
            // Returning true keeps the press from the table, so a left click on a quantity opens
            // the number entry and does not select the cell or start a text edit.
            if (mouse->button() == Qt::LeftButton) {
                vsIL_QuantityClick(index.row() + 1);
                return true;
            }
            // A right click opens the cell's text editor instead, and its result comes back
            // through GridDelegate to vsIL_AfterEdit, where it can be refused.
            if (mouse->button() == Qt::RightButton) {
                vsIL->setCurrentIndex(index);
                vsIL->editItem(vsIL->item(index.row(), 0));
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmRoom::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitColumns();
}

} // namespace corvane
