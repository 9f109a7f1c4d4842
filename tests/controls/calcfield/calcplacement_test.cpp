// Where the calculator opens against a fake work area of 1024 x 768 pixels at
// 15 twips per pixel (11520 twips high, 15360 wide).

#include "controls/calcfield/calcplacement.h"

#include <gtest/gtest.h>

namespace quenta {
namespace {

struct PlacementCase {
    const char* name;
    QPoint field;      // pixels
    int windowHeight;  // twips
    int workAreaRight; // pixels
    int workAreaBottom;
    bool above;
    bool rightAligned;
    int left; // twips
    int top;
};

// A failing case names itself and its figures instead of printing raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.name << " (field " << c.field.x() << "," << c.field.y() << " px, window height " << c.windowHeight
        << " twips, work area " << c.workAreaRight << "x" << c.workAreaBottom << " px)";
}

CalcPlacementInput inputFor(const PlacementCase& row)
{
    CalcPlacementInput input;
    input.fieldOriginPixels = row.field;
    input.fieldWidth = 1500; // 100 px
    input.fieldHeight = 300; // 20 px
    input.fieldBorderWidthPixels = 1;
    input.windowWidth = 2940;
    input.windowHeight = row.windowHeight;
    input.workAreaRightPixels = row.workAreaRight;
    input.workAreaBottomPixels = row.workAreaBottom;
    input.twipsPerPixelX = 15;
    input.twipsPerPixelY = 15;
    return input;
}

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, followsFieldAndWorkArea)
{
    const PlacementCase& row = GetParam();
    const CalcPlacement placement = placeCalculator(inputFor(row));
    EXPECT_EQ(placement.above, row.above);
    EXPECT_EQ(placement.rightAligned, row.rightAligned);
    EXPECT_EQ(placement.left, row.left);
    EXPECT_EQ(placement.top, row.top);
}

// Border B = 2 x 1 px x 15 = 30 twips. Below: top = Y + 300 - 30; above:
// top = Y - window height - 30. Left-aligned: left = X - 30; right-aligned:
// left = X + 1500 - 2940 - 30.
INSTANTIATE_TEST_SUITE_P(
    Calculator, Placement,
    ::testing::Values(
        PlacementCase{"topLeftOpensBelowLeftAligned", {100, 100}, 2970, 1024, 768, false, false, 1470, 1770},
        PlacementCase{"nearBottomOpensAbove", {100, 740}, 2970, 1024, 768, true, false, 1470, 8100},
        PlacementCase{"nearRightAlignsRightEdges", {950, 100}, 2970, 1024, 768, false, true, 12780, 1770},
        PlacementCase{"bottomRightCorner", {950, 740}, 2970, 1024, 768, true, true, 12780, 8100},
        // 550 px: 8250 + 300 + 2970 = 11520, exactly the bottom: still below.
        PlacementCase{"exactFitAtBottomOpensBelow", {100, 550}, 2970, 1024, 768, false, false, 1470, 8520},
        PlacementCase{"onePixelMoreOpensAbove", {100, 551}, 2970, 1024, 768, true, false, 1470, 5265},
        // 828 px: 12420 + 2940 = 15360, exactly the right edge: still left-aligned.
        PlacementCase{"exactFitAtRightStaysLeftAligned", {828, 100}, 2970, 1024, 768, false, false, 12390, 1770},
        PlacementCase{"onePixelMoreAlignsRight", {829, 100}, 2970, 1024, 768, false, true, 10965, 1770},
        // The taller duct layout needs more room below.
        PlacementCase{"ductLayoutOpensAboveSooner", {100, 520}, 3450, 1024, 768, true, false, 1470, 4320},
        PlacementCase{"ductLayoutBelowWhenRoom", {100, 500}, 3450, 1024, 768, false, false, 1470, 7770},
        // Only the right and bottom edges of the work area count.
        PlacementCase{"fieldAtScreenOrigin", {0, 0}, 2970, 1024, 768, false, false, -30, 270}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlacementFactors, borderUsesHorizontalFactorAndOriginRounds)
{
    CalcPlacementInput input;
    input.fieldOriginPixels = {101, 101};
    input.fieldWidth = 1200;
    input.fieldHeight = 240;
    input.fieldBorderWidthPixels = 2;
    input.windowWidth = 2940;
    input.windowHeight = 2970;
    input.workAreaRightPixels = 2000;
    input.workAreaBottomPixels = 1500;
    input.twipsPerPixelX = 12;
    input.twipsPerPixelY = 7.5;
    const CalcPlacement placement = placeCalculator(input);
    // X = 1212, Y = round(757.5) = 758, B = 2 x 2 x 12 = 48.
    EXPECT_EQ(placement.left, 1212 - 48);
    EXPECT_EQ(placement.top, 758 + 240 - 48);
}

} // namespace
} // namespace quenta
