#pragma once

// OLE colours as hosts store them: a 32-bit value whose high bit marks a
// system colour named by the index in its low byte (0x80000005 the window
// background); otherwise 0x00BBGGRR.

#include <QColor>
#include <QPalette>

#include <cstdint>

namespace quenta {

inline constexpr std::uint32_t OleSystemWindow = 0x80000005;

// The colour an OLE colour stands for, system colours taken from palette.
QColor oleColorToColor(std::uint32_t oleColor, const QPalette& palette);

// The background of a field whose entry was refused or changed (a key it
// cannot take, a number kept inside its limits, a result that is no number).
inline QColor errorBackground()
{
    return QColor(255, 210, 210);
}

} // namespace quenta
