#pragma once

// The settings of the number field inside a calculator field: one row per
// setting in the order of the control's programming interface, with the type a
// host sees, the dispatch identifier hosts bind to and the default that a new
// field shows, a missing stored key yields and saving leaves out.

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>

namespace quenta {

// The type of a setting as the host sees it.
enum class SettingKind {
    Boolean,     // bool
    Integer,     // 16-bit signed (short)
    Long,        // 32-bit signed (int)
    Enumeration, // 32-bit value (int)
    OleColour,   // 32-bit OLE colour (uint): high bit set = system colour index
    Single,      // float
    String,      // QString
    FontObject,  // QFont
    Picture,     // QPixmap, null = no picture
};

enum class FieldSetting {
    AlignTextH,
    AlignTextV,
    AllowNull,
    Appearance,
    AutoAdvance,
    AutoBeep,
    AutoMenu,
    BackColor,
    BorderColor,
    BorderDropShadow,
    BorderDropShadowColor,
    BorderDropShadowWidth,
    BorderGrayAreaColor,
    BorderStyle,
    BorderWidth,
    ButtonAlign,
    ButtonColor,
    CaretInsert,
    CaretOverWrite,
    CausesValidation,
    ControlType,
    DecimalPlaces,
    DecimalPoint,
    Enabled,
    FixedPoint,
    Font,
    ForeColor,
    HideSelection,
    IncDec,
    IncInt,
    InvalidColor,
    InvalidOption,
    LeadZero,
    MarginBottom,
    MarginLeft,
    MarginRight,
    MarginTop,
    MaxValue,
    MinValue,
    MouseIcon,
    MousePointer,
    NegFormat,
    NegToggle,
    NoSpecialKeys,
    NullColor,
    OnFocusAlignH,
    OnFocusAlignV,
    OnFocusNoSelect,
    OnFocusPosition,
    Separator,
    Text,
    ThreeDFrameColor,
    ThreeDFrameWidth,
    ThreeDInsideHighlightColor,
    ThreeDInsideShadowColor,
    ThreeDInsideStyle,
    ThreeDInsideWidth,
    ThreeDOnFocusInvert,
    ThreeDOutsideHighlightColor,
    ThreeDOutsideShadowColor,
    ThreeDOutsideStyle,
    ThreeDOutsideWidth,
    ThreeDText,
    ThreeDTextHighlightColor,
    ThreeDTextOffset,
    ThreeDTextShadowColor,
    ToolTipText,
    UserEntry,
    UseSeparator,
    WhatsThisHelpID,
    ButtonHide,
};

inline constexpr int FieldSettingCount = static_cast<int>(FieldSetting::ButtonHide) + 1;

struct FieldSettingInfo {
    FieldSetting setting;
    const char* name; // member name and property-bag key
    SettingKind kind;
    std::uint32_t dispatchId;
    // Default for every kind but FontObject (whose default is the container's
    // ambient font) and Picture (no picture).
    QVariant defaultValue() const;
};

// All settings in interface order.
const std::array<FieldSettingInfo, FieldSettingCount>& fieldSettings();
const FieldSettingInfo& fieldSettingInfo(FieldSetting setting);

// Dispatch identifier of DoubleValue, which sits between DecimalPoint and
// Enabled in the interface but is a method, not a stored setting.
inline constexpr std::uint32_t DoubleValueDispatchId = 0x6003004C;

// Converts a stored or handed-in value to the setting's type. A whole number
// stored for a Single, or a Long stored for an Integer that fits, is accepted;
// a value that does not fit the type fails with a message naming the setting.
bool convertSettingValue(const FieldSettingInfo& info, const QVariant& in, QVariant* out, QString* error);

} // namespace quenta
