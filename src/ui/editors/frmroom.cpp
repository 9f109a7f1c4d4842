#include "ui/editors/frmroom.h"

#include "controls/calcfield/calcdouble.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "job/flagscope.h"
#include "job/job.h"
#include "job/nodekey.h"
#include "job/nodelookups.h"
#include "ui/common/tablewidgetgrid.h"
#include "ui/editors/frmaed.h"
#include "ui/editors/frmblock.h"
#include "ui/editors/rtftext.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFont>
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
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace corvane {

namespace {

const QStringList kGridHeadings{QStringLiteral("Quantity"),   QStringLiteral("Description"),
                                QStringLiteral("Sensible"),   QStringLiteral("Latent"),
                                QStringLiteral("Avg Output"), QStringLiteral("%Used/Hour")};
constexpr int kDescriptionColumn = 1;
constexpr int kAvgOutputColumn = 4;
constexpr int kUsedColumn = 5;

// The end of a cell edit goes through the form, which may refuse the text.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(FrmRoom *form, QObject *parent) : QStyledItemDelegate(parent), m_form(form) {}

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (!line)
            return;
        // Tabs and line breaks separate the cells and rows of the stored text.
        QString text = line->text();
        text.remove(QLatin1Char('\t')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        m_form->vsIL_AfterEdit(index.row() + 1, index.column(), text);
    }

private:
    FrmRoom *m_form;
};

QTableWidgetItem *cell(QTableWidget *table, int row, int col)
{
    QTableWidgetItem *item = table->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, col, item);
    }
    return item;
}

void alignCells(QTableWidget *table)
{
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            cell(table, r, c)->setTextAlignment(c == kDescriptionColumn ? Qt::AlignLeft | Qt::AlignVCenter
                                                                        : Qt::AlignCenter);
}

} // namespace

const QStringList &FrmRoom::spaceTypes()
{
    static const QStringList types{QStringLiteral("Conditioned Area"), QStringLiteral("Heated, not Cooled Area"),
                                   QStringLiteral("Cooled, not Heated Area"), QStringLiteral("Unconditioned Area")};
    return types;
}

FrmRoom::FrmRoom(AppState &state, EditorServices services, QWidget *parent)
    : QWidget(parent)
    , EditorProtocol(state, std::move(services), kFormName, QStringLiteral("room"))
{
    setObjectName(kFormName);
    buildLayout();
    setUpForm(this, txtID);
    // The design state: "1st Floor", and the "N/E/W/S" direction set, so that
    // "North Wall" adds a north wall.
    optFloor[1]->setChecked(true);
    optDir[0]->setChecked(true);
    connectHandlers();
    fillReferenceRows();
    syncGains();
}

FrmRoom::~FrmRoom()
{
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

    auto *nameRow = new QGridLayout;
    auto *nameLabel = new QLabel(QStringLiteral("Name"), this);
    cmbName = new QComboBox(this);
    cmbName->setObjectName(QStringLiteral("cmbName"));
    cmbName->setEditable(true);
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
    left->addLayout(nameRow);

    auto *location = new QGroupBox(QStringLiteral("Room Location"), this);
    location->setObjectName(QStringLiteral("frameLocation"));
    auto *locationLayout = new QGridLayout(location);
    m_floorGroup = new QButtonGroup(this);
    const QStringList floors{QStringLiteral("Basement"), QStringLiteral("1st Floor"), QStringLiteral("2nd Floor"),
                             QStringLiteral("3rd Floor")};
    for (int i = 0; i < 4; ++i) {
        optFloor[i] = new QRadioButton(floors[i], location);
        optFloor[i]->setObjectName(QStringLiteral("optFloor%1").arg(i));
        m_floorGroup->addButton(optFloor[i], i);
        locationLayout->addWidget(optFloor[i], i / 2, i % 2);
    }
    left->addWidget(location);

    const QStringList fieldCaptions{
        QStringLiteral("Full Time Occupants"),   QStringLiteral("Long Term Guests"),
        QStringLiteral("Small Plants - <12 in"), QStringLiteral("Medium Plants - 12-24 in"),
        QStringLiteral("Large Plants - >24 in"), QStringLiteral("Length"),
        QStringLiteral("Width"),                 QStringLiteral("Average Wall Height")};
    for (int i = 0; i < 8; ++i) {
        cD1[i] = new quenta::calcDouble(this);
        cD1[i]->setObjectName(QStringLiteral("cD1_%1").arg(i));
        cD1[i]->setIndex(i);
        cD1[i]->setMinimumWidth(70);
        cD1[i]->setMinimumHeight(cD1[i]->sizeHint().height());
    }
    Label9[1] = new QLabel(QStringLiteral("Dimensions:"), this);
    Label9[2] = new QLabel(QStringLiteral("Internal loads"), this);
    for (int i : {1, 2}) {
        Label9[i]->setObjectName(QStringLiteral("Label9_%1").arg(i));
        QFont bold = Label9[i]->font();
        bold.setBold(true);
        Label9[i]->setFont(bold);
    }
    auto *dims = new QGroupBox(this);
    dims->setObjectName(QStringLiteral("frameDimensions"));
    auto *dimsLayout = new QFormLayout(dims);
    dimsLayout->addRow(Label9[1]);
    dimsLayout->addRow(QStringLiteral("Length (ft)"), cD1[5]);
    dimsLayout->addRow(QStringLiteral("Width (ft)"), cD1[6]);
    Label1[2] = new QLabel(fieldCaptions[7], dims);
    Label1[2]->setObjectName(QStringLiteral("Label1_2"));
    dimsLayout->addRow(Label1[2], cD1[7]);
    left->addWidget(dims);

    auto *quick = new QGroupBox(QStringLiteral("Add to Room"), this);
    quick->setObjectName(QStringLiteral("frameQuickAdd"));
    auto *quickLayout = new QGridLayout(quick);
    m_dirGroup = new QButtonGroup(this);
    optDir[0] = new QRadioButton(QStringLiteral("N/E/W/S"), quick);
    optDir[1] = new QRadioButton(QStringLiteral("NE/SE/SW/NW"), quick);
    for (int i = 0; i < 2; ++i) {
        optDir[i]->setObjectName(QStringLiteral("optDir%1").arg(i));
        m_dirGroup->addButton(optDir[i], i);
        quickLayout->addWidget(optDir[i], 0, i);
    }
    const QStringList quickCaptions{QStringLiteral("North Wall"), QStringLiteral("East Wall"),
                                    QStringLiteral("South Wall"), QStringLiteral("West Wall"),
                                    QStringLiteral("Ceiling")};
    for (int i = 0; i < 5; ++i) {
        vaBtn1[i] = new QPushButton(quickCaptions[i], quick);
        vaBtn1[i]->setObjectName(QStringLiteral("vaBtn1_%1").arg(i));
        quickLayout->addWidget(vaBtn1[i], 1 + i / 2, i % 2);
    }
    vbtadblock = new QPushButton(QStringLiteral("...."), quick);
    vbtadblock->setObjectName(QStringLiteral("vbtadblock"));
    vbtadblock->setToolTip(QStringLiteral("Add Rooms/Wings"));
    quickLayout->addWidget(vbtadblock, 3, 1);
    left->addWidget(quick);
    left->addStretch(1);

    auto *loads = new QGroupBox(this);
    loads->setObjectName(QStringLiteral("frameInternalLoads"));
    auto *loadsLayout = new QVBoxLayout(loads);
    loadsLayout->addWidget(Label9[2]);
    auto *counts = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        auto *caption = new QLabel(fieldCaptions[i], loads);
        counts->addWidget(caption, i, 0);
        counts->addWidget(cD1[i], i, 1);
    }
    counts->setColumnStretch(2, 1);
    loadsLayout->addLayout(counts);
    vsIL = new QTableWidget(0, kGridHeadings.size(), loads);
    vsIL->setObjectName(QStringLiteral("vsIL"));
    vsIL->setHorizontalHeaderLabels(kGridHeadings);
    vsIL->verticalHeader()->setVisible(false);
    vsIL->setItemDelegate(new GridDelegate(this, vsIL));
    vsIL->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    vsIL->viewport()->installEventFilter(this);
    loadsLayout->addWidget(vsIL, 1);
    right->addWidget(loads, 3);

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
    right->addWidget(Frame4, 2);
}

void FrmRoom::connectHandlers()
{
    connect(cmbName, &QComboBox::editTextChanged, this, [this] { cmbName_Change(); });
    for (quenta::calcDouble *field : cD1) {
        connect(field, &quenta::calcDouble::Change, this, [this](int index) { cD1_Change(index); });
        connect(field, &quenta::calcDouble::Click, this, [this](int index, short &) { cD1_Change(index); });
    }
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this] { Combo2_Change(); });
    connect(m_floorGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            optFloor_Click(id);
    });
    for (int i = 0; i < 5; ++i)
        connect(vaBtn1[i], &QPushButton::clicked, this, [this, i] { vaBtn1_Click(i); });
    connect(vbtadblock, &QPushButton::clicked, this, [this] { vbtadblock_Click(); });
    connect(vaHelp, &QPushButton::clicked, this, [this] {
        if (!Frame4->isVisible())
            rtbnote->setHtml(HelpFileHtml(kHelpFile, dataFolderFile(kHelpFile)));
        Frame4->setVisible(!Frame4->isVisible());
    });
}

// --- Loading and storing -------------------------------------------------------

void FrmRoom::LoadNode(const QString &nodeKey)
{
    trapped(QStringLiteral("LoadNode(%1)").arg(nodeKey), [&] {
        const std::optional<NodeRow> row = readRow(nodeKey);
        if (!row)
            return; // the room shown before stays shown and is not stored
        {
            // The fields' change handlers must not store a half-loaded room.
            const FlagScope loading(m_state.gLoadingNode, true);
            fillReferenceRows();
            txtID->setText(NodeKey(row->id()));
            cmbName->setEditText(row->name());
            const bool unsaved = row->isEmpty(QStringLiteral("unsaved")) || row->number(QStringLiteral("unsaved")) != 0;
            if (!unsaved) {
                const QStringList columns{QStringLiteral("Angle"),  QStringLiteral("slab"),
                                          QStringLiteral("numpeople"), QStringLiteral("rise"),
                                          QStringLiteral("Run"),    QStringLiteral("Length"),
                                          QStringLiteral("Width"),  QStringLiteral("Height")};
                for (int i = 0; i < 8; ++i)
                    cD1[i]->setText(row->isEmpty(columns[i]) ? QString() : NumberText(row->number(columns[i])));
                const int level = int(row->number(QStringLiteral("Direction")));
                optFloor[level >= 0 && level <= 3 ? level : 0]->setChecked(true);
                const QString type = row->text(QStringLiteral("Type"));
                Combo2->setCurrentIndex(spaceTypes().contains(type) ? spaceTypes().indexOf(type) : 0);
                applyStoredGrid(row->text(QStringLiteral("roomloads")));
            } else {
                fitColumns();
                Combo2->setCurrentIndex(0);
                for (int i = 0; i < 5; ++i)
                    cD1[i]->setText(QStringLiteral("0"));
                cD1[5]->setText(QString());
                cD1[6]->setText(QString());
            }
            checkDimensions();
        }
        syncGains();
        UpdateTotals();
        SaveNode();
    });
}

void FrmRoom::startAfresh()
{
    // As a newly created form: no handler runs, nothing is stored and the
    // dimension lock is left as the job set it.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (QObject *control : std::initializer_list<QObject *>{cmbName, Combo2, m_floorGroup, m_dirGroup})
        quiet.push_back(std::make_unique<QSignalBlocker>(control));
    for (quenta::calcDouble *field : cD1)
        quiet.push_back(std::make_unique<QSignalBlocker>(field));
    txtID->setText(kNoItemKey);
    cmbName->clear();
    cmbName->setEditText(QString());
    Label9[1]->setText(QStringLiteral("Dimensions:"));
    Label9[2]->setText(QStringLiteral("Internal loads"));
    Label1[2]->setText(QStringLiteral("Average Wall Height"));
    Combo2->setCurrentIndex(0);
    for (quenta::calcDouble *field : cD1)
        field->setText(QString());
    optFloor[1]->setChecked(true);
    optDir[0]->setChecked(true);
    fillReferenceRows();
    syncGains();
}

void FrmRoom::PopNames()
{
    fillNameList(cmbName);
}

int FrmRoom::chosenFloor() const
{
    return m_floorGroup->checkedId();
}

void FrmRoom::SaveNode()
{
    trapped(QStringLiteral("SaveNode()"), [&] {
        // Nothing to store before the first room is shown.
        if (m_state.gRemovingNode || !holdsItem())
            return;
        syncGains();
        const std::int16_t system = GetSystemNode(m_state.dbLoadData, itemKey());
        std::optional<NodeRow> systemRow = system ? JobRows(m_state.dbLoadData).node(system) : std::nullopt;
        const int internalGain = systemRow ? ToInt32(systemRow->number(QStringLiteral("internalgain"))) : 0;
        const double width = cD1[6]->DoubleValue();
        const double length = cD1[5]->DoubleValue();
        std::vector<ColumnValue> own{
            {QStringLiteral("Width"), width},
            {QStringLiteral("Length"), length},
            {QStringLiteral("Height"), cD1[7]->DoubleValue()},
            {QStringLiteral("SesFloorArea"), width * length},
        };
        if (chosenFloor() >= 0)
            own.emplace_back(QStringLiteral("Direction"), chosenFloor());
        own.emplace_back(QStringLiteral("internalgain"), internalGain);
        writeRow(cmbName->currentText(), own);
        // The people, plants, appliances and their totals.
        JobRows rows(m_state.dbLoadData);
        components::StoreRoomGains(rows, NodeIdOf(itemKey()), m_gains);
    });
    rebuildChecks();
}

components::RoomGains FrmRoom::UpdateTotals()
{
    return components::UpdateTotals(m_gains, services().readouts);
}

void FrmRoom::syncGains()
{
    m_gains.spaceType = Combo2->currentText();
    m_gains.occupants = cD1[0]->DoubleValue();
    m_gains.guests = cD1[1]->DoubleValue();
    m_gains.smallPlants = cD1[2]->DoubleValue();
    m_gains.mediumPlants = cD1[3]->DoubleValue();
    m_gains.largePlants = cD1[4]->DoubleValue();
    m_gains.appliances.clear();
    m_gains.appliances << kGridHeadings;
    for (int r = 0; r < vsIL->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < vsIL->columnCount(); ++c)
            cells << (vsIL->item(r, c) ? vsIL->item(r, c)->text() : QString());
        m_gains.appliances << cells;
    }
}

void FrmRoom::enterRoom(const QString &width, const QString &length, const QString &height, const QString &name)
{
    cD1[6]->setText(width);
    cD1[5]->setText(length);
    cD1[7]->setText(height);
    cmbName->setEditText(name);
}

// --- Handlers ------------------------------------------------------------------

void FrmRoom::cD1_Change(int index)
{
    if (!m_state.gTreeBusy && !m_state.gLoadingNode)
        SaveNode();
    syncGains();
    UpdateTotals();
    if (index >= 5 && index <= 7)
        checkDimensions();
}

void FrmRoom::checkDimensions()
{
    if (cD1[5]->DoubleValue() != 0 && cD1[6]->DoubleValue() != 0 && cD1[7]->DoubleValue() != 0)
        m_state.gPendingInput = {};
    else
        m_state.gPendingInput = {true, kDimensionsMessage};
}

void FrmRoom::cmbName_Change()
{
    trapped(QStringLiteral("cmbName_Change()"), [&] {
        const QString text = cmbName->currentText();
        renameTreeItem(text);
        Label9[2]->setText(text + QStringLiteral(" Internal Loads"));
        Label9[1]->setText(text + QStringLiteral(" Dimensions:"));
    });
}

void FrmRoom::Combo2_Change()
{
    if (m_state.gLoadingNode)
        return;
    LoadReadouts *readouts = services().readouts;
    if (readouts)
        readouts->setBusyCursor(true);
    SaveNode();
    if (ComponentLoads *loads = services().loads)
        TrapVoid(kFormName, QStringLiteral("Combo2_Change()"), [&] { loads->RecalcRoomGlass(itemKey()); });
    syncGains();
    UpdateTotals();
    if (readouts)
        readouts->setBusyCursor(false);
}

void FrmRoom::optFloor_Click(int index)
{
    if (!m_state.gLoadingNode)
        SaveNode();
    Label1[2]->setText(index == 0 ? QStringLiteral("Average Above Grade Height") : QStringLiteral("Average Wall Height"));
}

void FrmRoom::vaBtn1_Click(int index)
{
    Job *job = services().job;
    if (!job || index < 0 || index > 4)
        return;
    const FlagScope noAutoSelect(m_state.gNoAutoSelect, true);
    if (index == 4) {
        job->AddCeiling();
        return;
    }
    // North, East, South, West; the other set turns each a further 45 degrees.
    static constexpr std::array<std::int16_t, 4> kDirections{0, 2, 4, 6};
    const std::int16_t direction = kDirections[index] + (optDir[0]->isChecked() ? 0 : 1);
    const double length = index % 2 == 0 ? cD1[5]->DoubleValue() : cD1[6]->DoubleValue();
    job->AddWall(direction, length);
    m_state.gPendingInput = {};
}

void FrmRoom::vbtadblock_Click()
{
    if (!services().job)
        return;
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

void FrmRoom::applyStoredGrid(const QString &text)
{
    TableWidgetGrid grid(vsIL);
    TextToGrid(grid, text);
    for (int r = 0; r < vsIL->rowCount(); ++r) {
        for (int c : {kAvgOutputColumn, kUsedColumn}) {
            if (cell(vsIL, r, c)->text().isEmpty())
                cell(vsIL, r, c)->setText(QStringLiteral("1"));
        }
    }
    alignCells(vsIL);
    fitColumns();
}

void FrmRoom::fitColumns()
{
    vsIL->setUpdatesEnabled(false);
    const int width = vsIL->viewport()->width();
    const int numeric = int(std::lround(width * 0.12));
    int used = 0;
    for (int c = 0; c < vsIL->columnCount(); ++c) {
        if (c == kDescriptionColumn)
            continue;
        vsIL->setColumnWidth(c, numeric);
        used += numeric;
    }
    vsIL->setColumnWidth(kDescriptionColumn, std::max(width - used, 60));
    vsIL->setUpdatesEnabled(true);
}

QString FrmRoom::gridText() const
{
    return GridToText(TableWidgetGrid(vsIL), false);
}

bool FrmRoom::vsIL_AfterEdit(int row, int col, const QString &text)
{
    const int r = row - 1;
    if (r < 0 || r >= vsIL->rowCount())
        return false;
    bool accepted = true;
    if (col != kDescriptionColumn && !IsNumeric(text)) {
        prompt().message(kNotANumberMessage, PromptIcon::Exclamation);
        accepted = false; // the cell keeps its text
    } else {
        cell(vsIL, r, col)->setText(text);
    }
    if (col != kDescriptionColumn && Val(cell(vsIL, r, 0)->text()) == 0)
        cell(vsIL, r, 0)->setText(QString());
    syncGains();
    UpdateTotals();
    return accepted;
}

void FrmRoom::vsIL_QuantityClick(int row)
{
    const int r = row - 1;
    if (r < 0 || r >= vsIL->rowCount())
        return;
    const QRect rect = vsIL->visualRect(vsIL->model()->index(r, 0));
    const QPoint topLeft = vsIL->viewport()->mapTo(this, rect.topLeft());
    cdl->setText(cell(vsIL, r, 0)->text());
    cdl->setGeometry(QRect(topLeft, rect.size()));
    cdl->DoClick();
    const double value = RoundHalfUp(cdl->DoubleValue(), 2);
    cell(vsIL, r, 0)->setText(value != 0 ? NumberText(value) : QString());
    syncGains();
    UpdateTotals();
}

bool FrmRoom::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == vsIL->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    if (watched == vsIL->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = vsIL->indexAt(mouse->position().toPoint());
        if (index.isValid() && index.column() == 0) {
            if (mouse->button() == Qt::LeftButton) {
                vsIL_QuantityClick(index.row() + 1);
                return true;
            }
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
