#include "olecolor.h"

namespace quenta {

namespace {

QPalette::ColorRole systemRole(int index)
{
    switch (index) {
    case 0: return QPalette::Mid;              // scroll bar
    case 5: return QPalette::Base;             // window background
    case 6: return QPalette::Shadow;           // window frame
    case 7: return QPalette::WindowText;       // menu text
    case 8: return QPalette::Text;             // window text
    case 9: return QPalette::HighlightedText;  // caption text
    case 11: return QPalette::Midlight;        // inactive border
    case 13: return QPalette::Highlight;       // highlight
    case 14: return QPalette::HighlightedText; // highlighted text
    case 15: return QPalette::Button;          // button face
    case 16: return QPalette::Dark;            // button shadow
    case 17: return QPalette::PlaceholderText; // grey text
    case 18: return QPalette::ButtonText;      // button text
    case 20: return QPalette::Light;           // button highlight
    case 21: return QPalette::Shadow;          // dark 3D shadow
    case 22: return QPalette::Midlight;        // 3D light
    case 23: return QPalette::ToolTipText;     // tool-tip text
    case 24: return QPalette::ToolTipBase;     // tool-tip background
    default: return QPalette::Window;
    }
}

} // namespace

QColor oleColorToColor(std::uint32_t oleColor, const QPalette& palette)
{
    if (oleColor & 0x80000000u)
        return palette.color(systemRole(static_cast<int>(oleColor & 0xFFu)));
    return QColor(static_cast<int>(oleColor & 0xFFu), static_cast<int>((oleColor >> 8) & 0xFFu),
                  static_cast<int>((oleColor >> 16) & 0xFFu));
}

} // namespace quenta
