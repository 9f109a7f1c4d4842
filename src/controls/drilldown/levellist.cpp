#include "levellist.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

#include <cmath>

namespace tavrel {

double twipsPerPixel(const QWidget *widget)
{
    const int dpi = widget ? widget->logicalDpiX() : 96;
    return 1440.0 / (dpi > 0 ? dpi : 96);
}

LevelList::LevelList(QWidget *parent, int columns)
    : QTableWidget(parent)
{
    setColumnCount(columns);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Tab leaves the list: as a move of the current row it would be a pick.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    horizontalHeader()->hide();
    horizontalHeader()->setFixedHeight(verticalHeader()->defaultSectionSize());
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // No scrolling while the mouse button is down: a click on a half-shown
    // row near the edge would scroll the rows under the pointer and move the
    // highlight off the pick. The current row is brought into view after a
    // click, a key or a pick set by the control instead.
    setAutoScroll(false);
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (row != previousRow)
            emit selectionChanged();
    });
    connect(this, &QTableWidget::cellClicked, this, [this](int, int) { emit rowClicked(); });
}

int LevelList::rows() const
{
    return fixedRows() + rowCount();
}

void LevelList::setRows(int count)
{
    if (count <= 0) {
        setRowCount(0);
        m_hasHeader = false;
        horizontalHeader()->hide();
        for (int c = 0; c < columnCount(); ++c)
            setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
        return;
    }
    setRowCount(count - fixedRows());
}

void LevelList::setHeader(const QString &tabbedTexts)
{
    const QStringList texts = tabbedTexts.split(QLatin1Char('\t'));
    for (int c = 0; c < columnCount(); ++c)
        setHorizontalHeaderItem(c, new QTableWidgetItem(c < texts.size() ? texts[c] : QString()));
    m_hasHeader = true;
    horizontalHeader()->show();
}

void LevelList::addRow(const QStringList &texts)
{
    const int row = rowCount();
    insertRow(row);
    for (int c = 0; c < columnCount(); ++c)
        setItem(row, c, new QTableWidgetItem(c < texts.size() ? texts[c] : QString()));
}

void LevelList::removeItemRow(int row)
{
    if (row >= fixedRows() && row < rows())
        removeRow(row - fixedRows());
}

QString LevelList::text(int row, int column) const
{
    if (row < 0 || column < 0 || column >= columnCount())
        return QString();
    if (row < fixedRows()) {
        const QTableWidgetItem *header = horizontalHeaderItem(column);
        return header ? header->text() : QString();
    }
    const QTableWidgetItem *cell = item(row - fixedRows(), column);
    return cell ? cell->text() : QString();
}

int LevelList::currentRowIndex() const
{
    const int row = currentRow();
    return row < 0 ? -1 : row + fixedRows();
}

void LevelList::setCurrentRowIndex(int row)
{
    if (row < fixedRows() || row >= rows()) {
        clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    setCurrentCell(row - fixedRows(), 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollToCurrent();
}

void LevelList::scrollToCurrent()
{
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

int LevelList::findRow(const QString &wanted, int fromRow, int column) const
{
    for (int row = std::max(fromRow, fixedRows()); row < rows(); ++row) {
        if (text(row, column) == wanted)
            return row;
    }
    return -1;
}

void LevelList::scrollRowIntoView(int row)
{
    if (row >= fixedRows() && row < rows())
        scrollToItem(item(row - fixedRows(), 0));
}

int LevelList::toPixels(int twips) const
{
    return static_cast<int>(std::lround(twips / twipsPerPixel(this)));
}

void LevelList::setTwipsGeometry(const QRect &twips)
{
    m_twips = twips;
    applyGeometry();
}

void LevelList::setLeft(int twips)
{
    m_twips.moveLeft(twips);
    applyGeometry();
}

void LevelList::setTop(int twips)
{
    m_twips.moveTop(twips);
    applyGeometry();
}

void LevelList::setTwipsWidth(int twips)
{
    m_twips.setWidth(twips);
    applyGeometry();
}

void LevelList::setTwipsHeight(int twips)
{
    m_twips.setHeight(twips);
    applyGeometry();
}

void LevelList::applyGeometry()
{
    setGeometry(toPixels(m_twips.x()), toPixels(m_twips.y()), std::max(0, toPixels(m_twips.width())),
                std::max(0, toPixels(m_twips.height())));
}

int LevelList::columnWidthTwips() const
{
    return static_cast<int>(std::lround(columnWidth(0) * twipsPerPixel(this)));
}

void LevelList::fitColumnToContents()
{
    resizeColumnToContents(0);
}

int LevelList::fittedColumnWidthTwips() const
{
    // The width the texts take on one line, also while they are wrapped.
    auto *self = const_cast<LevelList *>(this);
    const bool wrapped = wordWrap();
    if (wrapped)
        self->setWordWrap(false);
    const int pixels = std::max(sizeHintForColumn(0), horizontalHeader()->sectionSizeHint(0));
    if (wrapped)
        self->setWordWrap(true);
    return static_cast<int>(std::lround(pixels * twipsPerPixel(this)));
}

void LevelList::wrapToWidth(int pixels)
{
    const int rowHeight = verticalHeader()->defaultSectionSize();
    if (pixels > 0) {
        setWordWrap(true);
        const auto wrapRows = [&](int width) {
            setColumnWidth(0, width);
            resizeRowsToContents();
            for (int row = 0; row < rowCount(); ++row)
                setRowHeight(row, std::max(rowHeight, this->rowHeight(row)));
            // The header's text wraps as well, in a header as tall as it needs.
            const int margin = 2 * (style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 1);
            const QRect header = horizontalHeader()->fontMetrics().boundingRect(QRect(0, 0, std::max(1, width - margin),
                                                                                      10000),
                                                                                Qt::TextWordWrap, text(0));
            horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
            horizontalHeader()->setFixedHeight(std::max(rowHeight, header.height() + margin));
        };
        wrapRows(pixels);
        // Rows grown past the list's height bring a scroll bar: the texts
        // then wrap beside it.
        const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const int rowsHeight = verticalHeader()->length() + (m_hasHeader ? horizontalHeader()->height() : 0);
        if (rowsHeight > height() - 2 * frameWidth() && pixels > scrollBar)
            wrapRows(pixels - scrollBar);
        m_wrapped = true;
        return;
    }
    if (!m_wrapped)
        return;
    setWordWrap(false);
    for (int row = 0; row < rowCount(); ++row)
        setRowHeight(row, rowHeight);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setFixedHeight(rowHeight);
    m_wrapped = false;
}

int LevelList::rowHeightTwips() const
{
    return static_cast<int>(std::lround(verticalHeader()->defaultSectionSize() * twipsPerPixel(this)));
}

void LevelList::setTextColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::ButtonText, color);
    setPalette(p);
    QPalette headerPalette = horizontalHeader()->palette();
    headerPalette.setColor(QPalette::ButtonText, color);
    horizontalHeader()->setPalette(headerPalette);
}

QColor LevelList::textColor() const
{
    return palette().color(QPalette::Text);
}

void LevelList::focusInEvent(QFocusEvent *event)
{
    // The item view would make its first row current when it gets the focus
    // without a current row; in a level list that would be a pick the user
    // never made. Focus alone changes nothing here.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void LevelList::keyPressEvent(QKeyEvent *event)
{
    QTableWidget::keyPressEvent(event);
    scrollToCurrent();
}

void LevelList::mouseMoveEvent(QMouseEvent *event)
{
    // A pick is a click: dragging with the button down moves no highlight
    // away from the row the click made current.
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTableWidget::mouseMoveEvent(event);
}

void LevelList::mouseReleaseEvent(QMouseEvent *event)
{
    // The click's pick is made; now the whole row is brought into view.
    QTableWidget::mouseReleaseEvent(event);
    scrollToCurrent();
}

QModelIndex LevelList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // The table's Home and End move along the row; a list has one column, so
    // they go to its first and last item instead.
    if ((action == MoveHome || action == MoveEnd) && rowCount() > 0)
        return model()->index(action == MoveHome ? 0 : rowCount() - 1, 0, rootIndex());
    return QTableWidget::moveCursor(action, modifiers);
}

} // namespace tavrel
