// TextGrid over a QTableWidget: row 0 of the grid is the table's horizontal
// header; grid rows 1.. are the table's rows 0...
#pragma once

#include "data/helpers.h"

class QTableWidget;

namespace corvane {

class TableWidgetGrid : public TextGrid {
public:
    explicit TableWidgetGrid(QTableWidget *table);

    int rows() const override;
    int cols() const override;
    QString cellText(int row, int col) const override;
    void setCellText(int row, int col, const QString &text) override;
    void setRows(int rows) override;

private:
    QTableWidget *m_table;
};

} // namespace corvane
