// Placement of the control's inner parts, in twips: the level lists side by
// side (natural or squeezed), the help list beside the first list, the option
// row with its buttons on resize, and the enabled state of the inner parts.
#include "tavrel.h"

#include "levellayout.h"
#include "tavrelprivate.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <cmath>

namespace tavrel {

namespace {

// Rounds halves away from zero and serves both directions: pixels times twips() gives twips, twips
// divided by twips() gives pixels. At 15 twips per pixel, 100 pixels are 1500 twips.
int roundTwips(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

int Tavrel::innerWidthTwips() const
{
    return roundTwips(width() * twips());
}

int Tavrel::innerHeightTwips() const
{
    return roundTwips(height() * twips());
}

int Tavrel::optionRowHeight() const
{
    return m_optionRowTwips.height();
}

void Tavrel::placeTwips(QWidget *widget, const QRect &twipsRect)
{
    const double tpp = twips();
    // Sizes below zero are clamped because callers may compute one: placeHelpList passes a
    // negative width when the first list reaches the right edge.
    widget->setGeometry(roundTwips(twipsRect.x() / tpp), roundTwips(twipsRect.y() / tpp),
                        std::max(0, roundTwips(twipsRect.width() / tpp)),
                        std::max(0, roundTwips(twipsRect.height() / tpp)));
}

// Works in passes over the first n lists: measure each into a ListPlacement, let arrangeLevels
// settle them together, then apply the result. The early returns come before any suspendPainting,
// so they leave no list suspended.
void Tavrel::arrangeLevelLists()
{
    if (m_pause || tableIsEmpty())
        return;
    const int n = static_cast<int>(activeFields().size());
    if (n < 2)
        return;
    LayoutFrame frame;
    frame.width = innerWidthTwips();
    frame.innerWidth = innerWidthTwips();
    frame.innerHeight = innerHeightTwips();
    frame.optionRowHeight = optionRowHeight();
    frame.hideOptionButtons = m_hideOptionButtons;
    frame.scrollBarWidth = roundTwips(style()->pixelMetric(QStyle::PM_ScrollBarExtent) * twips());

    QList<ListPlacement> placements;
    for (int i = 0; i < n; ++i) {
        LevelList *list = m_lists[i];
        list->suspendPainting();
        ListPlacement p;
        p.visible = !list->isHidden();
        p.fittedWidth = list->fittedColumnWidthTwips();
        // A wrapped list counts with the column its texts take on one line,
        // as it had before it was squeezed.
        p.columnWidth = list->isWrapped() ? p.fittedWidth : list->columnWidthTwips();
        p.scrollBars = scrollBarCount(list->rows(), list->rowHeightTwips(), list->twipsHeight());
        p.left = list->left();
        p.top = list->top();
        p.width = list->twipsWidth();
        p.height = list->twipsHeight();
        placements.append(p);
    }
    const LayoutKind kind = arrangeLevels(placements, frame);
    for (int i = 0; i < n; ++i) {
        LevelList *list = m_lists[i];
        const ListPlacement &p = placements[i];
        list->setTwipsGeometry(QRect(p.left, p.top, p.width, p.height));
        // A list the squeezed layout made narrower than its texts wraps them
        // to its width instead of cutting them off.
        const int room = p.width - ListPadding - p.scrollBars * frame.scrollBarWidth;
        // With a width of 1500, one scroll bar of 255 and a fitted width of 1400, room is 1245
        // less ListPadding and the list wraps.
        if (p.visible && room < p.fittedWidth) {
            // Zero switches wrapping off, as in the call after this branch, so a room that is
            // negative or rounds to 0 becomes one pixel.
            list->wrapToWidth(std::max(1, roundTwips(room / twips())));
            continue;
        }
        // Wrapping ends first, since the column width compared next must be the unwrapped one.
        list->wrapToWidth(0);
        if (p.columnWidth != list->columnWidthTwips())
            list->setColumnWidth(0, roundTwips(p.columnWidth / twips()));
    }
    // In the too narrow case the help list and the scroll positions stay as they are. Row 0 is the
    // header, so only a chosen row is scrolled to.
    if (kind != LayoutKind::TooNarrow) {
        placeHelpList();
        for (int i = 0; i < n; ++i) {
            const int row = m_lists[i]->currentRowIndex();
            if (row > 0)
                m_lists[i]->scrollRowIntoView(row);
        }
    }
    for (int i = 0; i < n; ++i)
        m_lists[i]->resumePainting();
}

void Tavrel::placeHelpList()
{
    const LevelList *first = m_lists[0];
    const int left = first->left() + first->twipsWidth() + 45;
    placeTwips(m_help, QRect(left, first->top(), innerWidthTwips() - left, first->twipsHeight()));
    m_help->setWordWrap(true);
}

void Tavrel::applyHelpText()
{
    m_help->setWordWrap(true);
    m_help->setText(m_helpText);
}

void Tavrel::layoutOptionRow()
{
    const int controlWidth = innerWidthTwips();
    m_optionRowTwips.setWidth(controlWidth);
    placeTwips(m_optionRow, m_optionRowTwips);
    m_buttonTwips[0].moveLeft(m_optionRowTwips.width() - m_buttonTwips[0].width());
    // Buttons 0 and 1 share the right edge because the views show one at a time; button 2 is
    // placed against button 1 and so must come after it.
    m_buttonTwips[1].moveLeft(m_optionRowTwips.width() - m_buttonTwips[1].width());
    m_buttonTwips[2].moveLeft(m_buttonTwips[1].left() - m_buttonTwips[2].width());
    for (int i = 0; i < 3; ++i) {
        placeTwips(m_favoriteButtons[i], m_buttonTwips[i]);
        m_favoriteButtons[i]->raise();
    }
    const int free = m_optionRowTwips.width() - m_buttonTwips[0].width() - m_buttonTwips[2].width();
    // Each of three options gives up 10 twips for a gap, so below 30 no width is left. The return
    // also skips the lists and the help list, which keep their geometry.
    if (free < 30)
        return;
    // With a row of 5430 and two buttons of 450, free is 4530 and each option gets 1510 - 10 =
    // 1500; options 0, 1 and 3 then start at 10, 1520 and 3030. Option 2 takes the width but keeps
    // its left edge.
    const int optionWidth = roundTwips(free / 3.0f - 10.0f);
    for (QRect &option : m_optionTwips)
        option.setWidth(optionWidth);
    m_optionTwips[0].moveLeft(10);
    m_optionTwips[1].moveLeft(m_optionTwips[0].left() + m_optionTwips[0].width() + 10);
    m_optionTwips[3].moveLeft(m_optionTwips[1].left() + m_optionTwips[1].width() + 10);
    for (int i = 0; i < 4; ++i)
        placeTwips(m_options[i], m_optionTwips[i]);

    arrangeLevelLists();
    const int top = m_hideOptionButtons ? 0 : optionRowHeight();
    // This covers the level lists that arrangeLevelLists left alone, because it returned early or
    // the drill order has fewer fields.
    for (LevelList *list : m_lists) {
        list->setTop(top);
        list->setTwipsHeight(innerHeightTwips() - top);
    }
    for (LevelList *list : {m_recentList, m_favoritesList}) {
        const int left = 15;
        const int listTop = optionRowHeight();
        list->setTwipsGeometry(QRect(left, listTop, controlWidth - left, innerHeightTwips() - listTop));
    }
    const LevelList *first = m_lists[0];
    const int helpLeft = first->left() + first->twipsWidth() + 45;
    // The help list is placed again because the first list's top and height may have just changed.
    placeTwips(m_help, QRect(helpLeft, first->top(), std::max(0, controlWidth - helpLeft), first->twipsHeight()));
}

QSize Tavrel::sizeForRows(int rows) const
{
    const LevelList *list = m_lists[0];
    const int rowHeight = list->verticalHeader()->defaultSectionSize();
    // The extra 1 is the header row. With rows 20 pixels high and a frame of 1, six rows give 7 *
    // 20 + 2 = 142 pixels.
    const int listHeight = (1 + rows) * rowHeight + 2 * list->frameWidth();
    const int optionRow = m_hideOptionButtons ? 0 : roundTwips(optionRowHeight() / twips());
    // Three options and the two buttons of the row side by side; without the
    // row, the width of the two buttons.
    int optionWidth = 0;
    for (const QRadioButton *option : m_options) {
        if (!option->isHidden() && !m_hideOptionButtons)
            optionWidth = std::max(optionWidth, option->sizeHint().width());
    }
    const int width = 3 * optionWidth + 2 * roundTwips(m_buttonTwips[0].width() / twips());
    return QSize(width, optionRow + listHeight);
}

QSize Tavrel::sizeHint() const
{
    return sizeForRows(6);
}

QSize Tavrel::minimumSizeHint() const
{
    // Any width: a narrow control squeezes its lists.
    return QSize(0, sizeForRows(2).height());
}

void Tavrel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // An exception must not leave a Qt event handler; notification holds the failure for the
    // running member or reports it.
    notification([&] { layoutOptionRow(); });
}

void Tavrel::applyEnabled()
{
    for (QRadioButton *option : m_options)
        option->setEnabled(m_enabled);
    const QPalette system = QApplication::palette();
    const QColor text = m_enabled ? system.color(QPalette::WindowText) : system.color(QPalette::Mid);
    for (LevelList *list : m_lists) {
        list->setEnabled(m_enabled);
        list->setTextColor(text);
    }
    m_recentList->setEnabled(m_enabled);
    m_favoritesList->setEnabled(m_enabled);
    m_help->setEnabled(m_enabled);
    m_favoriteButtons[0]->setEnabled(m_enabled);
    m_favoriteButtons[2]->setEnabled(m_enabled);
}

} // namespace tavrel
