// Arrangement of the level lists in twips: natural and squeezed layouts.
#include "controls/drilldown/levellayout.h"

#include <gtest/gtest.h>

using namespace tavrel;

namespace {

constexpr int ScrollBar = 255;

// Three lists of column widths 600, 900 and 750 twips; the second one's rows
// do not fit, so it shows a scroll bar.
QList<ListPlacement> threeLists()
{
    QList<ListPlacement> lists(3);
    const int widths[] = {600, 900, 750};
    for (int i = 0; i < 3; ++i) {
        lists[i].columnWidth = widths[i];
        lists[i].fittedWidth = widths[i];
        lists[i].top = 390;
        lists[i].height = 2000;
    }
    lists[1].scrollBars = 1;
    return lists;
}

LayoutFrame frameOf(int width, bool hideOptionButtons = false)
{
    LayoutFrame frame;
    frame.width = width;
    frame.innerWidth = width;
    frame.innerHeight = 3000;
    frame.optionRowHeight = 390;
    frame.hideOptionButtons = hideOptionButtons;
    frame.scrollBarWidth = ScrollBar;
    return frame;
}

TEST(LevelLayout, NaturalLayoutPutsListsSideBySideAtTheirOwnWidths)
{
    QList<ListPlacement> lists = threeLists();
    ASSERT_EQ(arrangeLevels(lists, frameOf(6000)), LayoutKind::Natural);
    EXPECT_EQ(lists[0].width, 645);
    EXPECT_EQ(lists[1].width, 900 + 45 + ScrollBar);
    EXPECT_EQ(lists[2].width, 795);
    EXPECT_EQ(lists[0].left, 0);
    EXPECT_EQ(lists[1].left, 645 + 15);
    EXPECT_EQ(lists[2].left, 660 + 1200 + 15);
    for (const ListPlacement &list : lists) {
        EXPECT_EQ(list.top, 390);
        EXPECT_EQ(list.height, 3000 - 390);
    }
}

TEST(LevelLayout, WithoutTheOptionRowListsStartAtTheTopAndFillTheHeight)
{
    QList<ListPlacement> lists = threeLists();
    ASSERT_EQ(arrangeLevels(lists, frameOf(6000, true)), LayoutKind::Natural);
    for (const ListPlacement &list : lists) {
        EXPECT_EQ(list.top, 0);
        EXPECT_EQ(list.height, 3000);
    }
}

TEST(LevelLayout, AHiddenListTakesNoPlaceInTheRow)
{
    QList<ListPlacement> lists = threeLists();
    lists[1].visible = false;
    ASSERT_EQ(arrangeLevels(lists, frameOf(6000)), LayoutKind::Natural);
    EXPECT_EQ(lists[2].left, 645 + 15);
}

// A first level holding a single value is hidden and taken: the levels after
// it follow one another from list 0's place instead of all standing there.
TEST(LevelLayout, AHiddenFirstListLeavesTheOthersSideBySide)
{
    QList<ListPlacement> lists = threeLists();
    lists[0].left = 30;
    lists[0].visible = false;
    ASSERT_EQ(arrangeLevels(lists, frameOf(6000)), LayoutKind::Natural);
    EXPECT_EQ(lists[1].left, 30);
    EXPECT_EQ(lists[2].left, 30 + 1200 + 15);

    lists = threeLists();
    lists[0].visible = false;
    lists[1].columnWidth = lists[1].fittedWidth = 2000;
    ASSERT_EQ(arrangeLevels(lists, frameOf(2500)), LayoutKind::Squeezed);
    // The one visible list before the last takes all the room it leaves.
    const int share = 2500 - 795 - 15;
    EXPECT_EQ(lists[1].left, 0);
    EXPECT_EQ(lists[1].width, share);
    EXPECT_EQ(lists[2].left, share + 15);
}

TEST(LevelLayout, TooLittleWidthSqueezesAllButTheLastVisibleList)
{
    QList<ListPlacement> lists = threeLists();
    ASSERT_EQ(arrangeLevels(lists, frameOf(1500)), LayoutKind::Squeezed);
    const int share = (1500 - 795 - 15) / 2;
    EXPECT_EQ(lists[0].width, share);
    EXPECT_EQ(lists[1].width, share);
    EXPECT_EQ(lists[2].width, 795);
    EXPECT_EQ(lists[0].left, 0);
    EXPECT_EQ(lists[1].left, share + 15);
    EXPECT_EQ(lists[2].left, 2 * (share + 15));
    EXPECT_EQ(lists[0].height, 3000 - 390);
}

TEST(LevelLayout, ALastListWiderThanTheControlStopsTheArrangement)
{
    QList<ListPlacement> lists = threeLists();
    ASSERT_EQ(arrangeLevels(lists, frameOf(700)), LayoutKind::TooNarrow);
    EXPECT_EQ(lists[2].width, 795);
    EXPECT_EQ(lists[0].width, 0);
}

TEST(LevelLayout, AFirstListAloneIsSqueezedInPlace)
{
    QList<ListPlacement> lists(2);
    lists[0].columnWidth = lists[0].fittedWidth = 2000;
    lists[0].left = 30;
    lists[1].visible = false;
    ASSERT_EQ(arrangeLevels(lists, frameOf(1500)), LayoutKind::TooNarrow);
    // A border makes the inner width smaller than the control's width.
    LayoutFrame bordered = frameOf(1500);
    bordered.innerWidth = 1400;
    lists[0].columnWidth = lists[0].fittedWidth = 1420;
    ASSERT_EQ(arrangeLevels(lists, bordered), LayoutKind::Squeezed);
    EXPECT_EQ(lists[0].width, 1465);
    EXPECT_EQ(lists[0].left, 30);
}

TEST(LevelLayout, AScrollBarIsCountedOnlyWhenTheRowsDoNotFit)
{
    struct Case {
        const char *name;
        int rows, rowHeight, height, expected;
    };
    const Case cases[] = {
        {"header only", 1, 240, 100, 0},
        {"rows overflow", 5, 240, 1000, 1},
        {"exactly at the limit", 5, 240, 1260, 1},
        {"rows fit", 5, 240, 1261, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(scrollBarCount(c.rows, c.rowHeight, c.height), c.expected) << c.name;
}

} // namespace
