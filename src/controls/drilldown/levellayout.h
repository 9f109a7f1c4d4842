// Arrangement of the level lists side by side, all values in twips.
// Natural layout: every list as wide as its column (fitted to its texts) plus
// 45, plus a scroll bar's width when its rows do not fit, 15 apart. When the
// visible lists do not fit in the control's inner width, the squeezed layout
// keeps the last visible list at its natural width and shares the rest of
// the control's width equally among the visible lists before it, 15 apart.
// Hidden lists take no place: each visible list follows the previous visible
// one, and the first visible list stands where list 0 stands.
#pragma once

#include <QList>

namespace tavrel {

inline constexpr int ListPadding = 45; // room around a list's column
inline constexpr int ListGap = 15;     // space between two lists

struct ListPlacement {
    bool visible = true;
    int columnWidth = 0; // current width of column 0
    int fittedWidth = 0; // width of column 0 fitted to its texts
    int scrollBars = 0;  // 1 when the rows do not fit its height, else 0
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct LayoutFrame {
    int width = 0; // outer width of the control
    int innerWidth = 0;
    int innerHeight = 0;
    int optionRowHeight = 0;
    bool hideOptionButtons = false;
    int scrollBarWidth = 0;
};

enum class LayoutKind { Natural, Squeezed, TooNarrow };

// Arranges lists 0 .. n-1 (the levels of the active order) in place. Fitted
// columns take their fitted width. TooNarrow: the last visible list alone is
// wider than the control; it got its natural width and nothing else moved.
LayoutKind arrangeLevels(QList<ListPlacement> &lists, const LayoutFrame &frame);

// 1 when a list of `rows` rows (header included) of `rowHeight` each shows a
// vertical scroll bar in `height`, else 0. A list with fewer than 2 rows has none.
int scrollBarCount(int rows, int rowHeight, int height);

} // namespace tavrel
