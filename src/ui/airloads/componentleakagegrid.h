#pragma once
// The component-leakage grid of the infiltration face: the building
// components of the leakage table with their tight, default and leaky rates,
// grouped by header (bold blue group rows) and within that by type (bold
// group rows), and the quantities the user enters beside the rates. The
// grid shows and edits the table's text; the ELA is computed from that text
// by the air-load calculation.

#include <QTableWidget>

#include <functional>
#include <optional>

namespace corvane {

class ComponentLeakageGrid : public QTableWidget {
    Q_OBJECT
public:
    // Columns of a data row.
    enum Column {
        ColBlank = 0,
        ColHeader = 1,
        ColType = 2,
        ColDescription = 3,
        ColTight = 4,
        ColTightRate = 5,
        ColSpacer1 = 6,
        ColDefault = 7,
        ColDefaultRate = 8,
        ColSpacer2 = 9,
        ColLeaky = 10,
        ColLeakyRate = 11,
        ColumnCount = 12
    };
    static const QColor kStripeFirst;  // light cyan
    static const QColor kStripeSecond; // light green
    static const QColor kHeaderGroup;  // blue text of the header groups

    explicit ComponentLeakageGrid(QWidget *parent = nullptr);

    // The data rows from the stored text (rows joined by CR LF, cells by TAB)
    // under the heading row, striped, with both levels of group rows.
    void setTableText(const QString &text);
    // The data rows as text, group rows left out; "" without data rows.
    QString tableText() const;

    // Row 0 is the heading row; data and group rows follow.
    bool isGroupRow(int row) const;
    int dataRowCount() const;
    // True where a quantity can be entered: columns 4, 7 and 10 of a data
    // row whose rate beside it is not empty.
    bool isQuantityCell(int row, int column) const;
    QString cell(int row, int column) const;
    // Stores a quantity as the user gave it: 0 (or text without a number)
    // empties the cell. Then the change is reported.
    void setQuantity(int row, int column, double value);

    // Opens the pop-up calculator over a quantity cell on a left click and
    // answers its value; unset, a left click does nothing.
    std::function<std::optional<double>(int row, int column, const QRect &cellRect)> calculator;

    // Lays the columns out for the grid's width.
    void layOutColumns();

signals:
    // A quantity changed (typed in place or from the calculator).
    void quantityChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void addRow(const QStringList &cells, int kind);
    void stripe();
    void onItemChanged(QTableWidgetItem *item);
    bool m_filling = false;
};

} // namespace corvane
