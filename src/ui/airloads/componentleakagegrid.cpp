/*
 * Turns tab-separated text into a grouped, striped table and the table back into text.
 * setTableText rebuilds all rows under m_filling, putting group rows in front of the data rows;
 * tableText leaves them out again. A press on a quantity cell opens either the in-place editor or
 * the calculator callback. Both routes change an item's text and so reach onItemChanged, which
 * tidies the cell and emits quantityChanged. m_filling must be set while the code itself writes
 * items, or filling the grid would look like user edits.
 */
#include "ui/airloads/componentleakagegrid.h"

#include "calc/airloads/componentleakage.h"
#include "data/numbers.h"

#include <QHeaderView>
#include <QMouseEvent>

#include <optional>

namespace corvane {

namespace {

// Item data of column 0: what kind of row it is.
constexpr int kRowKindRole = Qt::UserRole + 1;
// DataRow has to stay 0: an item without this role yields an invalid variant, whose toInt() is 0,
// so isGroupRow takes it for a data row.
enum RowKind { DataRow = 0, HeaderGroup = 1, TypeGroup = 2 };

// One entry per Column value, in the same order; a new column needs its heading at the matching
// place.
const QStringList kHeadings{QString(), QStringLiteral("Header"),  QStringLiteral("Type"),
                            QString(), QStringLiteral("Tight"),   QStringLiteral("TightRate"),
                            QString(), QStringLiteral("Default"), QStringLiteral("DefaultRate"),
                            QString(), QStringLiteral("Leaky"),   QStringLiteral("LeakyRate")};

bool quantityColumn(int column)
{
    return column == ComponentLeakageGrid::ColTight || column == ComponentLeakageGrid::ColDefault
           || column == ComponentLeakageGrid::ColLeaky;
}

} // namespace

const QColor ComponentLeakageGrid::kStripeFirst(192, 255, 255);
const QColor ComponentLeakageGrid::kStripeSecond(192, 255, 192);
const QColor ComponentLeakageGrid::kHeaderGroup(0, 0, 255);

ComponentLeakageGrid::ComponentLeakageGrid(QWidget *parent)
    : QTableWidget(parent)
{
    setColumnCount(ColumnCount);
    // Row 0 is the grid's heading row: the horizontal header shows it.
    setHorizontalHeaderLabels(kHeadings);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing in place starts only from a right click (mousePressEvent).
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Hidden columns keep their items, so tableText still writes header, type and rates, and
    // isQuantityCell can read the rate.
    for (const int hidden : {int(ColHeader), int(ColType), int(ColTightRate), int(ColDefaultRate), int(ColLeakyRate)})
        setColumnHidden(hidden, true);
    connect(this, &QTableWidget::itemChanged, this, &ComponentLeakageGrid::onItemChanged);
    layOutColumns();
}

void ComponentLeakageGrid::addRow(const QStringList &cells, int kind)
{
    const int row = rowCount();
    insertRow(row);
    for (int c = 0; c < ColumnCount; ++c) {
        // Group rows pass a single cell; the remaining columns still get an empty item.
        auto *item = new QTableWidgetItem(c < cells.size() ? cells.at(c) : QString());
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // editItem needs this flag. It is set even where the rate is empty; there mousePressEvent
        // withholds the editor through isQuantityCell.
        if (kind == DataRow && quantityColumn(c))
            flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        if (c >= ColTight && c <= ColLeaky)
            item->setTextAlignment(Qt::AlignCenter);
        if (kind != DataRow) {
            QFont bold = font();
            bold.setBold(true);
            item->setFont(bold);
            if (kind == HeaderGroup)
                item->setForeground(kHeaderGroup);
        }
        if (c == 0)
            item->setData(kRowKindRole, kind);
        setItem(row, c, item);
    }
    // The group text sits in column 0, which is only 40 pixels wide, so it needs the span to be
    // readable.
    if (kind != DataRow)
        setSpan(row, 0, 1, ColumnCount);
}

void ComponentLeakageGrid::setTableText(const QString &text)
{
    m_filling = true;
    clearSpans();
    setRowCount(0);
    QString lastHeader;
    QString lastType;
    bool first = true;
    // Splitting an empty string gives one empty part, which would become a blank data row with two
    // blank group rows.
    if (!text.isEmpty()) {
        for (const QString &line : text.split(QStringLiteral("\r\n"))) {
            QStringList cells = line.split(QLatin1Char('\t'));
            // Short lines are padded so the at() calls below stay in range. Cells past the twelfth
            // are dropped by addRow, so tableText writes twelve cells for each row.
            while (cells.size() < ColumnCount)
                cells << QString();
            const QString header = cells.at(ColHeader);
            const QString type = cells.at(ColType);
            // A run of equal headers is one group; within it a run of equal
            // types. Runs that are not next to each other form separate groups.
            const bool newHeader = first || header != lastHeader;
            if (newHeader)
                addRow({header}, HeaderGroup);
            // A new header repeats the type row even if the type is unchanged. Header/type pairs
            // A/x, A/x, B/x give seven rows: A, x, data, data, B, x, data.
            if (newHeader || type != lastType)
                addRow({type}, TypeGroup);
            addRow(cells, DataRow);
            lastHeader = header;
            lastType = type;
            first = false;
        }
    }
    // Setting a background also raises itemChanged, so striping has to finish before m_filling is
    // dropped.
    stripe();
    m_filling = false;
    layOutColumns();
}

QString ComponentLeakageGrid::tableText() const
{
    QStringList rows;
    for (int r = 0; r < rowCount(); ++r) {
        if (isGroupRow(r))
            continue;
        QStringList cells;
        for (int c = 0; c < ColumnCount; ++c)
            cells << cell(r, c);
        rows << cells.join(QLatin1Char('\t'));
    }
    return rows.join(QStringLiteral("\r\n"));
}

bool ComponentLeakageGrid::isGroupRow(int row) const
{
    const QTableWidgetItem *first = item(row, 0);
    return first && first->data(kRowKindRole).toInt() != DataRow;
}

int ComponentLeakageGrid::dataRowCount() const
{
    int n = 0;
    for (int r = 0; r < rowCount(); ++r)
        n += isGroupRow(r) ? 0 : 1;
    return n;
}

QString ComponentLeakageGrid::cell(int row, int column) const
{
    const QTableWidgetItem *it = item(row, column);
    return it ? it->text() : QString();
}

bool ComponentLeakageGrid::isQuantityCell(int row, int column) const
{
    // The rate belonging to a quantity is in the next column: 4 and 5, 7 and 8, 10 and 11.
    return row >= 0 && row < rowCount() && quantityColumn(column) && !isGroupRow(row)
           && !cell(row, column + 1).isEmpty();
}

void ComponentLeakageGrid::setQuantity(int row, int column, double value)
{
    if (!isQuantityCell(row, column))
        return;
    // No signal is emitted here: setText raises itemChanged, and onItemChanged blanks a zero and
    // reports the change.
    item(row, column)->setText(ComponentLeakageQuantityText(value));
}

void ComponentLeakageGrid::stripe()
{
    // Alternating back colours of the column pairs of each data row; the
    // spacers keep the grid's own colour.
    bool firstColour = true;
    for (int r = 0; r < rowCount(); ++r) {
        if (isGroupRow(r))
            continue;
        for (int c = ColTight; c <= ColLeakyRate; ++c) {
            if (c == ColSpacer1 || c == ColSpacer2)
                continue;
            if (QTableWidgetItem *it = item(r, c))
                it->setBackground(firstColour ? kStripeFirst : kStripeSecond);
        }
        // The colour flips on data rows only, so two data rows with a group row between them still
        // differ.
        firstColour = !firstColour;
    }
}

void ComponentLeakageGrid::onItemChanged(QTableWidgetItem *changed)
{
    if (m_filling || !quantityColumn(changed->column()) || isGroupRow(changed->row()))
        return;
    // An edit that leaves no number (0, blank, text) empties the cell.
    if (!changed->text().isEmpty() && Val(changed->text()) == 0) {
        // Clearing the text raises itemChanged again; the flag stops that nested call, so one edit
        // gives one quantityChanged.
        m_filling = true;
        changed->setText(QString());
        m_filling = false;
    }
    emit quantityChanged();
}

void ComponentLeakageGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || !isQuantityCell(index.row(), index.column())) {
        QTableWidget::mousePressEvent(event);
        return;
    }
    const int row = index.row();
    const int column = index.column();
    // The base class does not see a press on a quantity cell, so the cell is made current by hand.
    setCurrentCell(row, column);
    if (event->button() == Qt::RightButton) {
        editItem(item(row, column));
    } else if (event->button() == Qt::LeftButton && calculator) {
        // An empty optional leaves the cell as it was, whereas a returned 0 empties it.
        if (const std::optional<double> value = calculator(row, column, visualRect(index)))
            setQuantity(row, column, *value);
    }
}

void ComponentLeakageGrid::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    layOutColumns();
}

void ComponentLeakageGrid::layOutColumns()
{
    // Column 0 and the spacers are narrow, the description fits its text
    // and the three quantity columns share what is left equally.
    QHeaderView *header = horizontalHeader();
    // Runs again on each resize and refill. The fixed widths take 54 pixels in all (40 + 7 + 7).
    for (const int c : {int(ColBlank), int(ColSpacer1), int(ColSpacer2)})
        header->setSectionResizeMode(c, QHeaderView::Fixed);
    setColumnWidth(ColBlank, 40);
    setColumnWidth(ColSpacer1, 7);
    setColumnWidth(ColSpacer2, 7);
    header->setSectionResizeMode(ColDescription, QHeaderView::ResizeToContents);
    for (const int c : {int(ColTight), int(ColDefault), int(ColLeaky)})
        header->setSectionResizeMode(c, QHeaderView::Stretch);
}

} // namespace corvane
