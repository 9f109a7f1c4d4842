#include "levellayout.h"

#include <cmath>

namespace tavrel {

namespace {

int naturalWidth(const ListPlacement &list, const LayoutFrame &frame)
{
    return list.columnWidth + ListPadding + list.scrollBars * frame.scrollBarWidth;
}

void fit(ListPlacement &list, const LayoutFrame &frame)
{
    list.columnWidth = list.fittedWidth;
    list.width = naturalWidth(list, frame);
}

int optionRowCount(const LayoutFrame &frame)
{
    return frame.hideOptionButtons ? 0 : 1;
}

// Left edge for a list that follows `prev`, the last visible list placed so
// far; with none placed yet, the list takes the place of list 0.
int leftAfter(const QList<ListPlacement> &lists, int prev)
{
    return prev == -1 ? lists[0].left : lists[prev].left + lists[prev].width + ListGap;
}

void arrangeNatural(QList<ListPlacement> &lists, int last, const LayoutFrame &frame)
{
    int prev = -1;
    for (int e = 0; e <= last; ++e) {
        ListPlacement &list = lists[e];
        fit(list, frame);
        if (e > 0)
            list.left = leftAfter(lists, prev);
        if (list.visible)
            prev = e;
        list.height = frame.innerHeight - list.top * optionRowCount(frame);
        list.top = frame.hideOptionButtons ? 0 : frame.optionRowHeight;
    }
}

LayoutKind arrangeSqueezed(QList<ListPlacement> &lists, int last, const LayoutFrame &frame)
{
    fit(lists[last], frame);
    if (lists[last].width > frame.width)
        return LayoutKind::TooNarrow;
    // The visible lists before the last one share what it leaves.
    int sharing = 0;
    for (int c = 0; c < last; ++c)
        if (lists[c].visible)
            ++sharing;
    const int share = sharing > 0
                          ? static_cast<int>(std::lround(double(frame.width - lists[last].width - ListGap) / sharing))
                          : 0;
    int prev = -1;
    for (int c = 0; c < last; ++c) {
        ListPlacement &list = lists[c];
        list.width = share;
        if (c > 0)
            list.left = leftAfter(lists, prev);
        if (list.visible)
            prev = c;
        list.height = frame.innerHeight - list.top * optionRowCount(frame);
    }
    if (last > 0)
        lists[last].left = leftAfter(lists, prev);
    return LayoutKind::Squeezed;
}

} // namespace

int scrollBarCount(int rows, int rowHeight, int height)
{
    if (rows < 2)
        return 0;
    return height <= rowHeight * rows + 60 ? 1 : 0;
}

LayoutKind arrangeLevels(QList<ListPlacement> &lists, const LayoutFrame &frame)
{
    int last = 0;
    for (int i = 1; i < lists.size(); ++i)
        if (lists[i].visible)
            last = i;
    int total = 0;
    for (int e = 0; e <= last; ++e) {
        if (!lists[e].visible)
            continue;
        total += (e > 0 ? ListPadding : 0) + lists[e].columnWidth + lists[e].scrollBars * frame.scrollBarWidth;
    }
    if (total <= frame.innerWidth) {
        arrangeNatural(lists, last, frame);
        return LayoutKind::Natural;
    }
    return arrangeSqueezed(lists, last, frame);
}

} // namespace tavrel
