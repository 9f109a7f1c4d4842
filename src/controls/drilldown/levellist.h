// One list of the drill-down control: a single-column (or, for the favourites,
// five-column) grid whose row 0 is a fixed header row. Rows are numbered as the
// control counts them: row 0 is the header when the list has one, items start
// at row 1, and the current row is the pick (-1 for none).
// The list raises selectionChanged for every change of its current row, also
// when the control itself sets or empties the list, and rowClicked when the
// user clicks an item. From the keyboard, the arrow and page keys move the
// current row, Home and End go to the first and the last item, and Tab and
// Shift+Tab move the focus to the next and previous widget (never the row).
// Geometry is kept in twips (1/1440 inch) and applied to the screen with the
// widget's twips per pixel.
#pragma once

#include <QRect>
#include <QTableWidget>

namespace tavrel {

// Twips per horizontal screen pixel of a widget's screen (15 at 96 dots per inch).
double twipsPerPixel(const QWidget *widget);

class LevelList : public QTableWidget {
    Q_OBJECT

public:
    explicit LevelList(QWidget *parent = nullptr, int columns = 1);

    int rows() const;
    int fixedRows() const { return m_hasHeader ? 1 : 0; }
    // 0 empties the list, header included; 1 cuts it back to its header row.
    void setRows(int count);
    // The header row (texts separated by tab characters) as the one fixed row.
    void setHeader(const QString &tabbedTexts);
    // Adds an item row with one text per column.
    void addRow(const QStringList &texts);
    void removeItemRow(int row);

    // Text of a cell; row 0 is the header row.
    QString text(int row, int column = 0) const;
    int currentRowIndex() const;
    // -1 (or the header row) clears the pick.
    void setCurrentRowIndex(int row);
    // First item row from `fromRow` on whose text in `column` equals `text`
    // exactly; -1 when none.
    int findRow(const QString &text, int fromRow, int column = 0) const;
    void scrollRowIntoView(int row);

    // Geometry in twips.
    QRect twipsGeometry() const { return m_twips; }
    void setTwipsGeometry(const QRect &twips);
    int left() const { return m_twips.x(); }
    int top() const { return m_twips.y(); }
    int twipsWidth() const { return m_twips.width(); }
    int twipsHeight() const { return m_twips.height(); }
    void setLeft(int twips);
    void setTop(int twips);
    void setTwipsWidth(int twips);
    void setTwipsHeight(int twips);

    // Column 0 width in twips, and fitting it to the widest text of the column.
    int columnWidthTwips() const;
    void fitColumnToContents();
    // Width column 0 would have when fitted, in twips; the column is not changed.
    int fittedColumnWidthTwips() const;
    int rowHeightTwips() const;
    // A list narrower than its texts: column 0 `pixels` wide with the texts
    // wrapped at word breaks and each row as tall as its text needs, so that
    // every text shows whole. 0 unwraps: one line a row of the default height.
    void wrapToWidth(int pixels);
    bool isWrapped() const { return m_wrapped; }

    void suspendPainting() { setUpdatesEnabled(false); }
    void resumePainting() { setUpdatesEnabled(true); }
    // Ordinary and header text colour.
    void setTextColor(const QColor &color);
    QColor textColor() const;

signals:
    void selectionChanged();
    void rowClicked();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void applyGeometry();
    int toPixels(int twips) const;
    void scrollToCurrent();

    bool m_hasHeader = false;
    bool m_wrapped = false;
    QRect m_twips;
};

} // namespace tavrel
