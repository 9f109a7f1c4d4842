/*
 * Works out in twips where the calculator opens: the field's pixel origin is converted, each axis
 * is tested against the work area, and the side chosen is recorded in the result's flags.
 */
#include "calcplacement.h"

#include <cmath>

namespace quenta {

CalcPlacement placeCalculator(const CalcPlacementInput& input)
{
    const int x = static_cast<int>(std::lround(input.fieldOriginPixels.x() * input.twipsPerPixelX));
    const int y = static_cast<int>(std::lround(input.fieldOriginPixels.y() * input.twipsPerPixelY));
    // The field's border, on both sides, measured with the horizontal factor.
    const double border = 2.0 * input.fieldBorderWidthPixels * input.twipsPerPixelX;

    CalcPlacement result;
    // At 15 twips per pixel, y 12000, field height 300 and window height 2970 reach 15270, past a
    // bottom of 1000 pixels (15000). With a 1-pixel border, top becomes 12000 - 2970 - 30 = 9000.
    if (y + input.fieldHeight + input.windowHeight <= input.workAreaBottomPixels * input.twipsPerPixelY) {
        result.top = static_cast<int>(std::lround(y + input.fieldHeight - border));
    } else {
        result.above = true;
        result.top = static_cast<int>(std::lround(y - input.windowHeight - border));
    }
    if (x + input.windowWidth <= input.workAreaRightPixels * input.twipsPerPixelX) {
        result.left = static_cast<int>(std::lround(x - border));
    } else {
        result.rightAligned = true;
        result.left = static_cast<int>(std::lround(x + input.fieldWidth - input.windowWidth - border));
    }
    return result;
}

} // namespace quenta
