/*
 * Presents a QTableWidget as a TextGrid, with the header counted as one more row. A cell or
 * heading without an item reads as empty text and gets its item on the first write, so callers
 * need not fill the table first.
 */
#include "tablewidgetgrid.h"

#include <QTableWidget>

namespace corvane {

TableWidgetGrid::TableWidgetGrid(QTableWidget *table)
    : m_table(table)
{
}

int TableWidgetGrid::rows() const
{
    return m_table->rowCount() + 1;
}

int TableWidgetGrid::cols() const
{
    return m_table->columnCount();
}

QString TableWidgetGrid::cellText(int row, int col) const
{
    const QTableWidgetItem *item = row == 0 ? m_table->horizontalHeaderItem(col) : m_table->item(row - 1, col);
    return item ? item->text() : QString();
}

void TableWidgetGrid::setCellText(int row, int col, const QString &text)
{
    if (row == 0) {
        QTableWidgetItem *header = m_table->horizontalHeaderItem(col);
        if (!header) {
            header = new QTableWidgetItem;
            m_table->setHorizontalHeaderItem(col, header);
        }
        header->setText(text);
        return;
    }
    QTableWidgetItem *item = m_table->item(row - 1, col);
    if (!item) {
        item = new QTableWidgetItem;
        m_table->setItem(row - 1, col, item);
    }
    item->setText(text);
}

void TableWidgetGrid::setRows(int rows)
{
    // The header is no table row: 5 grid rows leave 4, while 1 or 0 leave none.
    m_table->setRowCount(rows > 1 ? rows - 1 : 0);
}

} // namespace corvane
