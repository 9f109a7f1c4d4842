#pragma once

// Where the drop-down calculator opens relative to its field. Lengths are
// twips (1/1440 inch) unless named pixels; the screen's twips-per-pixel
// factors convert.
//
// The window opens below the field when it fits above the bottom of the work
// area, otherwise above it; its left edge follows the field's when it fits
// inside the right edge of the work area, otherwise the right edges align.
// The work area's left and top edges play no part.

#include <QPoint>

namespace quenta {

struct CalcPlacementInput {
    QPoint fieldOriginPixels; // the field's top-left corner on the screen
    int fieldWidth = 0;       // twips
    int fieldHeight = 0;      // twips
    int fieldBorderWidthPixels = 0;
    int windowWidth = 0;  // twips
    int windowHeight = 0; // twips
    int workAreaRightPixels = 0;
    int workAreaBottomPixels = 0;
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
};

struct CalcPlacement {
    int left = 0; // twips
    int top = 0;  // twips
    bool above = false;
    bool rightAligned = false;
};

CalcPlacement placeCalculator(const CalcPlacementInput& input);

} // namespace quenta
