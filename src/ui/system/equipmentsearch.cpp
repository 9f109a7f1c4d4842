/*
 * Lets the user search the equipment catalogue for outdoor and indoor units and turns a result row
 * into worksheet fields. start() fills the maker boxes, writes the proposed ranges and runs both
 * searches; the Refresh buttons rerun one of them later. The searches share runSearch(), which
 * reads the form, queries the catalogue, fills one grid and records the maker and, for outdoor
 * units, the kind. pick() then reads cells by column position, so it depends on that record and on
 * the column order of the search that filled the grid.
 */
#include "ui/system/equipmentsearch.h"

#include "calc/design/designconditions.h"
#include "calc/design/designquantities.h"
#include "calc/equipment/catalogue.h"
#include "calc/equipment/equipmentrules.h"
#include "calc/equipment/manuals.h"
#include "data/appstate.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "ui/common/objectnames.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace corvane {

using namespace equipment;

// Both state and design are held by reference, so they must outlive this widget. The layout is
// built first because connectHandlers() connects the buttons, boxes and grids through the member
// arrays that buildLayout() fills.
EquipmentSearch::EquipmentSearch(AppState &state, const DesignConditions &design, SystemGuard guard, QWidget *parent)
    : QGroupBox(QStringLiteral("Select Equipment"), parent)
    , m_state(state)
    , m_design(design)
    , m_guard(std::move(guard))
{
    setObjectName(QStringLiteral("Frame17"));
    buildLayout();
    connectHandlers();
}

// Adds one "caption, low, to, high" line to the grid. The labels are kept only when a RangeLabel
// is given, for rows that start() later shows or hides.
void EquipmentSearch::rangeRow(QGridLayout *grid, int row, const char *caption, RangeField low, RangeField high,
                               QWidget *parent, std::optional<RangeLabel> labels)
{
    auto *label = new QLabel(QLatin1String(caption), parent);
    auto *to = new QLabel(QStringLiteral("to"), parent);
    fpdseer[low] = systemCell(parent, element("fpdseer", low));
    fpdseer[high] = systemCell(parent, element("fpdseer", high));
    grid->addWidget(label, row, 0);
    grid->addWidget(fpdseer[low], row, 1);
    grid->addWidget(to, row, 2);
    grid->addWidget(fpdseer[high], row, 3);
    if (labels) {
        rangeLabels[*labels] = label;
        // The "to" label goes into the slot after the caption, so each "To" enumerator must
        // directly follow its caption: HspfCaption = 2 puts its "to" at 3, which is HspfTo.
        rangeLabels[*labels + 1] = to;
    }
}

// Builds either page, with the form on the left and the result grid on the right. The tab number
// also indexes fptacf and vsflexunit, while the maker box and the buttons have numbers of their
// own and are chosen separately.
QWidget *EquipmentSearch::buildPage(Grid tab)
{
    const bool outdoor = tab == OutdoorGrid;
    auto *page = new QWidget;
    auto *pageLayout = new QHBoxLayout(page);
    auto *grid = new QGridLayout;
    pageLayout->addLayout(grid);
    int row = 0;
    if (outdoor) {
        auto *typeBox = new QButtonGroup(this);
        const std::pair<Kind, const char *> kinds[] = {{AirConditioner, "Air Conditioner"},
                                                       {HeatPump, "Air Source Heat Pump"}};
        // The kind is the button's id, its index in opttype and its place: each button spans two
        // columns, so kind 0 starts at column 0 and kind 1 at column 2.
        for (const auto &[kind, caption] : kinds) {
            opttype[kind] = named(new QRadioButton(QLatin1String(caption), page), element("opttype", kind));
            typeBox->addButton(opttype[kind], kind);
            grid->addWidget(opttype[kind], row, kind * 2, 1, 2);
        }
        ++row;
    }
    const MakerBox box = outdoor ? OutdoorMakers : IndoorMakers;
    cmbfuel[box] = named(new QComboBox(page), element("cmbfuel", box));
    // The box must be editable: a maker can be typed that is not in the list, and
    // clearMakerLists() puts the text back with setEditText(), which has an effect only on an
    // editable box.
    cmbfuel[box]->setEditable(true);
    cmbfuel[box]->setMinimumWidth(160);
    grid->addWidget(new QLabel(QStringLiteral("Mfg."), page), row, 0);
    grid->addWidget(cmbfuel[box], row++, 1, 1, 3);
    fptacf[tab] = systemCell(page, element("fptacf", tab));
    grid->addWidget(new QLabel(QStringLiteral("ACF"), page), row, 0);
    grid->addWidget(fptacf[tab], row++, 1);
    if (outdoor) {
        rangeRow(grid, row++, "Capacity", CapacityLow, CapacityHigh, page);
        rangeRow(grid, row++, "SEER", SeerLow, SeerHigh, page);
        rangeRow(grid, row++, "EER", EerLow, EerHigh, page, EerCaption);
        rangeRow(grid, row++, "HSPF", HspfLow, HspfHigh, page, HspfCaption);
    } else {
        rangeRow(grid, row++, "Output (btuh)", OutputLow, OutputHigh, page);
        rangeRow(grid, row++, "AFUE", AfueLow, AfueHigh, page);
    }
    const QString countName = outdoor ? QStringLiteral("Text2") : QStringLiteral("Text3");
    // A reference to the member pointer, so that the assignment below sets Text2 or Text3 itself
    // and not a local copy.
    QLineEdit *&count = outdoor ? Text2 : Text3;
    count = systemCell(page, countName, true);
    grid->addWidget(new QLabel(QStringLiteral("Records"), page), row, 0);
    grid->addWidget(count, row++, 1);
    const Button refresh = outdoor ? RefreshOutdoor : RefreshIndoor;
    const Button close = outdoor ? CloseOutdoor : CloseIndoor;
    vbtopt[refresh] = named(new QPushButton(QStringLiteral("Refresh"), page), element("vbtopt", refresh));
    vbtopt[close] = named(new QPushButton(QStringLiteral("Close"), page), element("vbtopt", close));
    grid->addWidget(vbtopt[refresh], row, 0, 1, 2);
    grid->addWidget(vbtopt[close], row, 2, 1, 2);
    // The empty row under the buttons takes the spare height, which keeps the form together at the
    // top beside a tall grid.
    grid->setRowStretch(row + 1, 1);
    QTableWidget *&table = vsflexunit[tab];
    // The real headers are hidden and row 0 serves as the heading, so an empty grid has one row
    // and results begin at row 1.
    table = named(new QTableWidget(1, 1, page), element("vsflexunit", tab));
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // pick() reads the cells back as the unit's data, so an edit here would end up in the
    // worksheet.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setMinimumHeight(180);
    pageLayout->addWidget(table, 1);
    return page;
}

void EquipmentSearch::buildLayout()
{
    auto *searchLayout = new QVBoxLayout(this);
    auto *SSTab4 = named(new QTabWidget(this), QStringLiteral("SSTab4"));
    searchLayout->addWidget(SSTab4);
    SSTab4->addTab(buildPage(OutdoorGrid), QStringLiteral("Outdoor Unit"));
    SSTab4->addTab(buildPage(IndoorGrid), QStringLiteral("Indoor Unit"));
    // Texts for a form that has not been searched yet. start() replaces the capacity and output
    // pairs with proposals from the loads, but leaves the efficiency pairs as they stand.
    const std::pair<RangeField, const char *> starts[] = {
        {CapacityLow, "18000"}, {CapacityHigh, "60000"}, {SeerLow, "13.00"}, {SeerHigh, "14.00"},
        {EerLow, "11.00"},      {EerHigh, "12.00"},      {HspfLow, "8.00"},  {HspfHigh, "9.00"},
        {OutputLow, "50000"},   {OutputHigh, "80000"},   {AfueLow, "90.0"},  {AfueHigh, "95.0"}};
    for (const auto &[field, text] : starts)
        fpdseer[field]->setText(QLatin1String(text));
    opttype[AirConditioner]->setChecked(true);
}

void EquipmentSearch::connectHandlers()
{
    // The clicked signal comes from a click and not from setChecked(), so the preset in
    // buildLayout() starts no search. With toggled, one change of kind would be reported by both
    // buttons.
    for (int i = 0; i < 2; ++i)
        connect(opttype[i], &QRadioButton::clicked, this, [this, i] { emit kindClicked(i); });
    // Choosing a maker presses the page's Refresh button, so the search takes the same guarded
    // path as a click. The activated signal is not sent when code fills the box, so start() does
    // not set off extra searches here.
    connect(cmbfuel[OutdoorMakers], &QComboBox::activated, this, [this] { vbtopt[RefreshOutdoor]->click(); });
    connect(cmbfuel[IndoorMakers], &QComboBox::activated, this, [this] { vbtopt[RefreshIndoor]->click(); });
    // The kind is read at the moment of the click, which lets one button serve both kinds of
    // outdoor unit.
    connect(vbtopt[RefreshOutdoor], &QPushButton::clicked, this, [this] {
        m_guard(element("vbtopt_Click", RefreshOutdoor), [this] {
            if (opttype[AirConditioner]->isChecked())
                PopSearchAC();
            else
                PopSearchHP();
        });
    });
    connect(vbtopt[RefreshIndoor], &QPushButton::clicked, this,
            [this] { m_guard(element("vbtopt_Click", RefreshIndoor), [this] { PopSearchFurn(); }); });
    // Close only hides the group; the grids and ranges keep their contents until a new search or
    // clearResults().
    connect(vbtopt[CloseOutdoor], &QPushButton::clicked, this, &QWidget::hide);
    connect(vbtopt[CloseIndoor], &QPushButton::clicked, this, &QWidget::hide);
    for (int grid = 0; grid < 2; ++grid)
        connect(vsflexunit[grid], &QTableWidget::cellClicked, this,
                [this, grid](int row, int) { emit rowClicked(grid, row); });
}

double EquipmentSearch::num(const QLineEdit *field) const
{
    return field ? Val(field->text()) : 0;
}

void EquipmentSearch::clearMakerLists()
{
    for (MakerBox i : {OutdoorMakers, IndoorMakers}) {
        // Clearing an editable box also empties its edit text, so the text is taken first. A later
        // Refresh can then still search for the same maker although the list is empty.
        const QString text = cmbfuel[i]->currentText();
        cmbfuel[i]->clear();
        cmbfuel[i]->setEditText(text);
    }
}

void EquipmentSearch::start(const QString &totalCoolingLoad, const QString &heatingLoad)
{
    // Without makers the box is left empty, and the search that follows runs with an empty maker
    // name. Otherwise the first maker is selected, so the search has one to work with.
    const auto fill = [](QComboBox *box, const QStringList &makers) {
        box->clear();
        if (makers.isEmpty())
            return;
        box->addItems(makers);
        box->setCurrentIndex(0);
    };
    const bool ac = opttype[AirConditioner]->isChecked();
    fill(cmbfuel[OutdoorMakers],
         MakerList(m_state.dbData1, ac ? EquipmentKind::AirConditioner : EquipmentKind::HeatPump));
    // The proposed range has to be in the fields before the search below, because runSearch()
    // takes its limits from the form and not from arguments.
    const ProposedRange cooling = ProposeRange(totalCoolingLoad, ac ? RangeKind::AirConditioner : RangeKind::HeatPump);
    fpdseer[CapacityLow]->setText(cooling.low);
    fpdseer[CapacityHigh]->setText(cooling.high);
    // EER applies to air conditioners and HSPF to heat pumps, so one row is shown and the other
    // hidden. The casts give the braced list a single element type, as it mixes line edits and
    // labels.
    for (QWidget *w : {static_cast<QWidget *>(fpdseer[EerLow]), static_cast<QWidget *>(fpdseer[EerHigh]),
                       static_cast<QWidget *>(rangeLabels[EerCaption]), static_cast<QWidget *>(rangeLabels[EerTo])})
        w->setVisible(ac);
    for (QWidget *w : {static_cast<QWidget *>(fpdseer[HspfLow]), static_cast<QWidget *>(fpdseer[HspfHigh]),
                       static_cast<QWidget *>(rangeLabels[HspfCaption]), static_cast<QWidget *>(rangeLabels[HspfTo])})
        w->setVisible(!ac);
    if (ac)
        PopSearchAC();
    else
        PopSearchHP();
    fill(cmbfuel[IndoorMakers], MakerList(m_state.dbData1, EquipmentKind::Furnace));
    const ProposedRange heating = ProposeRange(heatingLoad, RangeKind::Furnace);
    fpdseer[OutputLow]->setText(heating.low);
    fpdseer[OutputHigh]->setText(heating.high);
    PopSearchFurn();
}

// Here kind is an EquipmentKind passed as an int, not this class's own Kind; the two enumerations
// must not be mixed up when calling it.
void EquipmentSearch::runSearch(int kind)
{
    const auto equipmentKind = static_cast<EquipmentKind>(kind);
    const bool furnace = equipmentKind == EquipmentKind::Furnace;
    const Grid grid = furnace ? IndoorGrid : OutdoorGrid;
    // The factor is worked out anew for each search and replaces whatever the field held. It is
    // read back from the field for the criteria, and pick() reads the same field to derate the
    // chosen unit.
    fptacf[grid]->setText(JobEquipmentACF(m_state.dbLoadData, m_state.dbWeather, m_state.dbWeatherCust, furnace));
    SearchCriteria c;
    c.altitudeFactor = num(fptacf[grid]);
    c.maker = cmbfuel[furnace ? IndoorMakers : OutdoorMakers]->currentText();
    // Copies a pair of fields into the criteria. The first efficiency is AFUE or SEER and the
    // second is EER or HSPF; a furnace search leaves the second pair at its defaults.
    const auto bounds = [this](RangeField low, RangeField high, double &l, double &h) {
        l = num(fpdseer[low]);
        h = num(fpdseer[high]);
    };
    if (furnace) {
        bounds(OutputLow, OutputHigh, c.capacityLow, c.capacityHigh);
        bounds(AfueLow, AfueHigh, c.efficiency1Low, c.efficiency1High);
    } else {
        bounds(CapacityLow, CapacityHigh, c.capacityLow, c.capacityHigh);
        bounds(SeerLow, SeerHigh, c.efficiency1Low, c.efficiency1High);
        if (equipmentKind == EquipmentKind::AirConditioner)
            bounds(EerLow, EerHigh, c.efficiency2Low, c.efficiency2High);
        else
            bounds(HspfLow, HspfHigh, c.efficiency2Low, c.efficiency2High);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the wait cursor appear before the query blocks the event loop. The criteria are already
    // copied, so input handled here cannot change this search.
    QApplication::processEvents();
    // Calling the lambda at once lets result be const and still undo the cursor on failure.
    // Override cursors stack, so each one set must be restored once. After a throw the grid, the
    // count and the recorded maker are still those of the previous search.
    const SearchResult result = [&] {
        try {
            return SearchCatalogue(m_state.dbData1, equipmentKind, c);
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
    }();
    // Recorded with the results because the user can type another maker afterwards without
    // searching again; a pick must store the maker these rows belong to.
    m_searchMaker[grid] = c.maker;
    // A furnace search leaves the flag alone, since it says which column layout the outdoor grid
    // holds.
    if (!furnace)
        m_cooling = equipmentKind == EquipmentKind::AirConditioner;
    (furnace ? Text3 : Text2)->setText(QString::number(result.rows.size()));
    QTableWidget *table = vsflexunit[grid];
    table->setUpdatesEnabled(false);
    table->clear();
    table->setColumnCount(result.headings.size());
    // One row more than the matches, for the heading: 12 matches give 13 rows, with the units in
    // rows 1 to 12.
    table->setRowCount(1 + result.rows.size());
    for (int col = 0; col < result.headings.size(); ++col) {
        auto *head = new QTableWidgetItem(result.headings[col]);
        // font() returns a copy, so the bold version has to be set on the item again.
        QFont bold = head->font();
        bold.setBold(true);
        head->setFont(bold);
        table->setItem(0, col, head);
    }
    for (int r = 0; r < result.rows.size(); ++r)
        for (int col = 0; col < result.rows[r].size(); ++col)
            table->setItem(r + 1, col, new QTableWidgetItem(result.rows[r][col]));
    table->resizeColumnsToContents();
    table->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

// Back to the heading row alone, so pick() refuses any row until the next search. The kind flag
// needs no reset, because an outdoor search sets it before it adds rows.
void EquipmentSearch::clearResults()
{
    for (QTableWidget *table : vsflexunit) {
        table->clear();
        table->setColumnCount(1);
        table->setRowCount(1);
    }
    Text2->clear();
    Text3->clear();
    m_searchMaker = {};
}

void EquipmentSearch::PopSearchAC()
{
    runSearch(static_cast<int>(EquipmentKind::AirConditioner));
}

void EquipmentSearch::PopSearchHP()
{
    runSearch(static_cast<int>(EquipmentKind::HeatPump));
}

void EquipmentSearch::PopSearchFurn()
{
    runSearch(static_cast<int>(EquipmentKind::Furnace));
}

// The columns differ by search: the capacity to derate is in column 2 for furnaces, 5 for air
// conditioners and 6 for heat pumps. A change to the catalogue's column order must be repeated
// here.
std::optional<EquipmentPick> EquipmentSearch::pick(int grid, int row) const
{
    using namespace msfield;
    QTableWidget *table = vsflexunit[grid];
    if (row < 1 || row >= table->rowCount())
        return std::nullopt; // the heading row
    // A cell that was not filled has no item, for example when a result row is shorter than the
    // headings; it reads as empty text.
    const auto cellText = [table, row](int col) {
        const QTableWidgetItem *item = table->item(row, col);
        return item ? item->text() : QString();
    };
    if (grid == IndoorGrid) {
        // Only the altitude capacity is derated. FurnaceOutput below takes the same column 2
        // unchanged, so the worksheet holds both figures.
        const QString output = NumberText(DeratedCapacity(Val(cellText(2)), num(fptacf[IndoorGrid])));
        return EquipmentPick{false,
                             {{AltitudeHeatingCapacity, output},
                              {IndoorMaker, m_searchMaker[IndoorGrid]},
                              {IndoorModel, cellText(0)},
                              {IndoorAhri, cellText(3)},
                              {PickedFurnaceInput, cellText(4)},
                              {FurnaceInput, cellText(4)},
                              {FurnaceOutput, cellText(2)},
                              {FurnaceAfue, cellText(1)}}};
    }
    const QString maker = m_searchMaker[OutdoorGrid];
    if (m_cooling) {
        // An air conditioner has no heat pump figures, so the pick also marks the design output
        // and balance point as not applicable and empties the picked 47 and 17 degree capacities.
        // Figures from an earlier heat pump pick would otherwise stay in those fields.
        const QString capacity = NumberText(DeratedCapacity(Val(cellText(5)), num(fptacf[OutdoorGrid])));
        return EquipmentPick{true,
                             {{OutdoorMaker, maker},
                              {OutdoorModel, cellText(0)},
                              {OutdoorCoil, cellText(1)},
                              {OutdoorFurnace, cellText(2)},
                              {OutdoorAhri, cellText(6)},
                              {EquipmentTotal, capacity},
                              {HeatPumpDesignOutput, kNotApplicable},
                              {BalancePoint, kNotApplicable},
                              {PickedCapacity47, QString()},
                              {PickedCapacity17, QString()}}};
    }
    // Worked out before the pick is put together, so a refused unit returns nothing and leaves the
    // worksheet as it was.
    double output = 0;
    try {
        output = HeatPumpOutput(Val(cellText(7)), Val(cellText(8)), Val(m_design.winterOutdoorText));
    } catch (const Error &) {
        return std::nullopt; // capacities too far apart for the slope: the pick is refused
    }
    const QString capacity = NumberText(DeratedCapacity(Val(cellText(6)), num(fptacf[OutdoorGrid])));
    return EquipmentPick{true,
                         {{OutdoorMaker, maker},
                          {OutdoorModel, cellText(0)},
                          {OutdoorCoil, cellText(1)},
                          {OutdoorFurnace, cellText(2)},
                          {OutdoorAhri, cellText(9)},
                          {EquipmentTotal, capacity},
                          {PickedCapacity47, cellText(7)},
                          {PickedCapacity17, cellText(8)},
                          {HeatPumpCapacity47, cellText(7)},
                          {HeatPumpCapacity17, cellText(8)},
                          {HeatPumpDesignOutput, NumberText(output)}}};
}

} // namespace corvane
