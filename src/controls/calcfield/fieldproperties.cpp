/*
 * Describes every setting of a calculator field and turns loosely typed stored values into the
 * exact type each setting expects. Rows is the constant source, which fieldSettings copies once
 * into a shared table that fieldSettingInfo indexes by the setting's enum value.
 * convertSettingValue chooses its rules by the setting's kind: whole-number kinds pass through
 * readWhole, and every refusal goes through fail, which words the message. Default values are not
 * stored in the table but built by defaultFor, in the same types that the conversion produces.
 */
#include "fieldproperties.h"

#include <QFont>
#include <QImage>
#include <QPixmap>

#include <cmath>
#include <limits>

namespace quenta {

namespace {

using K = SettingKind;
using S = FieldSetting;

constexpr std::uint32_t SysWindow = 0x80000005;
constexpr std::uint32_t SysWindowFrame = 0x80000006;
constexpr std::uint32_t SysWindowText = 0x80000008;
constexpr std::uint32_t SysInactiveBorder = 0x8000000B;
constexpr std::uint32_t SysButtonFace = 0x8000000F;
constexpr std::uint32_t SysButtonShadow = 0x80000010;
constexpr std::uint32_t SysButtonHighlight = 0x80000014;

// A row's position matters: defaultFor and fieldSettingInfo use the setting's enum value as the
// index, so row i must describe the setting whose value is i. A new setting has to go in at the
// matching place in both.
struct Row {
    S setting;
    const char* name;
    K kind;
    std::uint32_t dispatchId;
};

// Interface order; DoubleValue (0x6003004C) is a method and not listed.
constexpr Row Rows[FieldSettingCount] = {
    {S::AlignTextH, "AlignTextH", K::Enumeration, 0x68030049},
    {S::AlignTextV, "AlignTextV", K::Enumeration, 0x68030048},
    {S::AllowNull, "AllowNull", K::Boolean, 0x68030047},
    {S::Appearance, "Appearance", K::Enumeration, 0x68030046},
    {S::AutoAdvance, "AutoAdvance", K::Boolean, 0x68030045},
    {S::AutoBeep, "AutoBeep", K::Boolean, 0x68030044},
    {S::AutoMenu, "AutoMenu", K::Boolean, 0x68030043},
    {S::BackColor, "BackColor", K::OleColour, 0x68030042},
    {S::BorderColor, "BorderColor", K::Long, 0x68030041},
    {S::BorderDropShadow, "BorderDropShadow", K::Enumeration, 0x68030040},
    {S::BorderDropShadowColor, "BorderDropShadowColor", K::Long, 0x6803003F},
    {S::BorderDropShadowWidth, "BorderDropShadowWidth", K::Integer, 0x6803003E},
    {S::BorderGrayAreaColor, "BorderGrayAreaColor", K::Long, 0x6803003D},
    {S::BorderStyle, "BorderStyle", K::Enumeration, 0x6803003C},
    {S::BorderWidth, "BorderWidth", K::Integer, 0x6803003B},
    {S::ButtonAlign, "ButtonAlign", K::Enumeration, 0x6803003A},
    {S::ButtonColor, "ButtonColor", K::Long, 0x68030039},
    {S::CaretInsert, "CaretInsert", K::Enumeration, 0x68030038},
    {S::CaretOverWrite, "CaretOverWrite", K::Enumeration, 0x68030037},
    {S::CausesValidation, "CausesValidation", K::Boolean, 0x68030036},
    {S::ControlType, "ControlType", K::Enumeration, 0x68030035},
    {S::DecimalPlaces, "DecimalPlaces", K::Integer, 0x68030034},
    {S::DecimalPoint, "DecimalPoint", K::String, 0x68030033},
    {S::Enabled, "Enabled", K::Boolean, 0x68030032},
    {S::FixedPoint, "FixedPoint", K::Boolean, 0x68030031},
    {S::Font, "Font", K::FontObject, 0xFFFFFE00},
    {S::ForeColor, "ForeColor", K::OleColour, 0x68030030},
    {S::HideSelection, "HideSelection", K::Boolean, 0x6803002F},
    {S::IncDec, "IncDec", K::Single, 0x6803002E},
    {S::IncInt, "IncInt", K::Single, 0x6803002D},
    {S::InvalidColor, "InvalidColor", K::Long, 0x6803002C},
    {S::InvalidOption, "InvalidOption", K::Enumeration, 0x6803002B},
    {S::LeadZero, "LeadZero", K::Enumeration, 0x6803002A},
    {S::MarginBottom, "MarginBottom", K::Integer, 0x68030029},
    {S::MarginLeft, "MarginLeft", K::Integer, 0x68030028},
    {S::MarginRight, "MarginRight", K::Integer, 0x68030027},
    {S::MarginTop, "MarginTop", K::Integer, 0x68030026},
    {S::MaxValue, "MaxValue", K::String, 0x68030025},
    {S::MinValue, "MinValue", K::String, 0x68030024},
    {S::MouseIcon, "MouseIcon", K::Picture, 0x68030023},
    {S::MousePointer, "MousePointer", K::Enumeration, 0x68030022},
    {S::NegFormat, "NegFormat", K::Enumeration, 0x68030021},
    {S::NegToggle, "NegToggle", K::Boolean, 0x68030020},
    {S::NoSpecialKeys, "NoSpecialKeys", K::Enumeration, 0x6803001F},
    {S::NullColor, "NullColor", K::Long, 0x6803001E},
    {S::OnFocusAlignH, "OnFocusAlignH", K::Enumeration, 0x6803001D},
    {S::OnFocusAlignV, "OnFocusAlignV", K::Enumeration, 0x6803001C},
    {S::OnFocusNoSelect, "OnFocusNoSelect", K::Boolean, 0x6803001B},
    {S::OnFocusPosition, "OnFocusPosition", K::Enumeration, 0x6803001A},
    {S::Separator, "Separator", K::String, 0x68030019},
    {S::Text, "Text", K::String, 0x68030018},
    {S::ThreeDFrameColor, "ThreeDFrameColor", K::Long, 0x68030017},
    {S::ThreeDFrameWidth, "ThreeDFrameWidth", K::Integer, 0x68030016},
    {S::ThreeDInsideHighlightColor, "ThreeDInsideHighlightColor", K::Long, 0x68030015},
    {S::ThreeDInsideShadowColor, "ThreeDInsideShadowColor", K::Long, 0x68030014},
    {S::ThreeDInsideStyle, "ThreeDInsideStyle", K::Enumeration, 0x68030013},
    {S::ThreeDInsideWidth, "ThreeDInsideWidth", K::Integer, 0x68030012},
    {S::ThreeDOnFocusInvert, "ThreeDOnFocusInvert", K::Boolean, 0x68030011},
    {S::ThreeDOutsideHighlightColor, "ThreeDOutsideHighlightColor", K::Long, 0x68030010},
    {S::ThreeDOutsideShadowColor, "ThreeDOutsideShadowColor", K::Long, 0x6803000F},
    {S::ThreeDOutsideStyle, "ThreeDOutsideStyle", K::Enumeration, 0x6803000E},
    {S::ThreeDOutsideWidth, "ThreeDOutsideWidth", K::Integer, 0x6803000D},
    {S::ThreeDText, "ThreeDText", K::Enumeration, 0x6803000C},
    {S::ThreeDTextHighlightColor, "ThreeDTextHighlightColor", K::Long, 0x6803000B},
    {S::ThreeDTextOffset, "ThreeDTextOffset", K::Integer, 0x6803000A},
    {S::ThreeDTextShadowColor, "ThreeDTextShadowColor", K::Long, 0x68030009},
    {S::ToolTipText, "ToolTipText", K::String, 0x68030008},
    {S::UserEntry, "UserEntry", K::Enumeration, 0x68030007},
    {S::UseSeparator, "UseSeparator", K::Boolean, 0x68030006},
    {S::WhatsThisHelpID, "WhatsThisHelpID", K::Long, 0x68030005},
    {S::ButtonHide, "ButtonHide", K::Boolean, 0x68030004},
};

// Keeps the 32 bits but holds them as a signed int, the type used for kind Long: 0x80000005
// becomes -2147483643.
QVariant longValue(std::uint32_t bits)
{
    return QVariant::fromValue(static_cast<int>(bits));
}

// Settings with a particular default are listed first; the rest fall back to a zero or false
// chosen by kind. The type inside the variant matters as much as the value, since it has to match
// what convertSettingValue yields for that kind.
QVariant defaultFor(S setting)
{
    switch (setting) {
    case S::Appearance: return 2;
    // The OleColour kind holds its bits as an unsigned int, unlike the Long colours below, which
    // go through longValue.
    case S::BackColor: return QVariant::fromValue(static_cast<uint>(SysWindow));
    case S::ForeColor: return QVariant::fromValue(static_cast<uint>(SysWindowText));
    case S::BorderColor:
    case S::ThreeDInsideShadowColor: return longValue(SysWindowFrame);
    case S::BorderDropShadowColor:
    case S::ThreeDOutsideShadowColor:
    case S::ThreeDTextShadowColor: return longValue(SysButtonShadow);
    case S::BorderGrayAreaColor:
    case S::InvalidColor:
    case S::NullColor: return longValue(SysInactiveBorder);
    case S::ButtonColor:
    case S::ThreeDFrameColor:
    case S::ThreeDInsideHighlightColor:
    case S::ThreeDTextHighlightColor: return longValue(SysButtonFace);
    case S::ThreeDOutsideHighlightColor: return longValue(SysButtonHighlight);
    // The type is spelled out because a bare 3 would make an int variant, while the Integer kind
    // is held as a short.
    case S::BorderDropShadowWidth: return QVariant::fromValue<short>(3);
    case S::BorderWidth:
    case S::ThreeDInsideWidth:
    case S::ThreeDOutsideWidth:
    case S::ThreeDTextOffset: return QVariant::fromValue<short>(1);
    case S::MarginBottom:
    case S::MarginLeft:
    case S::MarginRight:
    case S::MarginTop: return QVariant::fromValue<short>(3);
    case S::ThreeDFrameWidth: return QVariant::fromValue<short>(0);
    case S::DecimalPlaces: return QVariant::fromValue<short>(-1);
    case S::CaretOverWrite: return 3;
    case S::NegFormat:
    case S::ThreeDInsideStyle:
    case S::ThreeDOutsideStyle: return 1;
    case S::CausesValidation:
    case S::Enabled:
    case S::HideSelection: return true;
    case S::IncDec:
    case S::IncInt: return QVariant::fromValue(1.0f);
    case S::MaxValue: return QStringLiteral("9000000000");
    case S::MinValue: return QStringLiteral("-9000000000");
    case S::Text: return QStringLiteral("0");
    case S::DecimalPoint:
    case S::Separator:
    case S::ToolTipText: return QString();
    case S::Font: return QVariant::fromValue(QFont());
    case S::MouseIcon: return QVariant::fromValue(QPixmap());
    default: break;
    }
    // The last fallback is an int 0, which suits Long and Enumeration only. A new setting of kind
    // String, Single, OleColour, FontObject or Picture therefore needs its own case above.
    switch (Rows[static_cast<int>(setting)].kind) {
    case K::Boolean: return false;
    case K::Integer: return QVariant::fromValue<short>(0);
    default: return 0;
    }
}

// Reads a number from a bool, a text or anything else that converts to double, and rounds it to a
// whole one. On failure out is left as it was; range checks are up to the caller.
bool readWhole(const QVariant& in, double* out)
{
    bool ok = false;
    double value = 0;
    if (in.typeId() == QMetaType::Bool) {
        // True counts as -1, so a stored True read into a numeric setting gives -1 and not 1.
        value = in.toBool() ? -1 : 0;
        ok = true;
    } else if (in.typeId() == QMetaType::QString) {
        value = in.toString().trimmed().toDouble(&ok);
    } else if (in.canConvert<double>()) {
        value = in.toDouble(&ok);
    }
    // Texts such as "inf" and "nan" do parse as doubles, so they are refused here, before callers
    // compare ranges and cast to integers.
    if (!ok || !std::isfinite(value))
        return false;
    // Whole numbers are taken as they are; a fraction rounds as the host's
    // integer conversion does (half to even).
    *out = std::nearbyint(value);
    return true;
}

// Gives the value in quotes for the message, or its type name in brackets when it has no text to
// show, as with a picture.
QString describe(const QVariant& in)
{
    const QString text = in.toString();
    return text.isEmpty() ? QStringLiteral("(%1)").arg(QString::fromLatin1(in.typeName()))
                          : QStringLiteral("\"%1\"").arg(text);
}

// Returns false in every case, so that callers can report and leave in one statement. The what
// text completes "which is not ...", so it must be a phrase such as "a number". error may be null.
bool fail(const FieldSettingInfo& info, const QVariant& in, const char* what, QString* error)
{
    if (error)
        *error = QStringLiteral("The stored setting %1 holds %2, which is not %3. "
                                "Set %1 again in the form's settings.")
                     .arg(QLatin1String(info.name), describe(in), QLatin1String(what));
    return false;
}

} // namespace

// Built anew on each call. The table itself thus holds no QFont or QPixmap, and only asking for a
// default needs the application object that a QPixmap depends on.
QVariant FieldSettingInfo::defaultValue() const
{
    return defaultFor(setting);
}

const std::array<FieldSettingInfo, FieldSettingCount>& fieldSettings()
{
    // Filled on the first call and kept until the program ends, so references handed out by
    // fieldSettings and fieldSettingInfo stay valid.
    static const auto table = [] {
        std::array<FieldSettingInfo, FieldSettingCount> rows{};
        for (int i = 0; i < FieldSettingCount; ++i)
            rows[i] = {Rows[i].setting, Rows[i].name, Rows[i].kind, Rows[i].dispatchId};
        return rows;
    }();
    return table;
}

// The setting must be a real one, with a value below FieldSettingCount, because the index is not
// checked.
const FieldSettingInfo& fieldSettingInfo(FieldSetting setting)
{
    return fieldSettings()[static_cast<int>(setting)];
}

// On success out holds the type that belongs to the kind: bool, short, int, unsigned int, float,
// QString, QFont or QPixmap. On failure out keeps its old value and only the error text is set.
// out must not be null.
bool convertSettingValue(const FieldSettingInfo& info, const QVariant& in, QVariant* out, QString* error)
{
    double whole = 0;
    switch (info.kind) {
    case K::Boolean:
        if (in.typeId() == QMetaType::QString) {
            const QString text = in.toString().trimmed();
            if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
                *out = true;
                return true;
            }
            if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                *out = false;
                return true;
            }
        }
        // Anything but the two words is read as a number, and any value other than 0 after
        // rounding is true: "-1" gives true, while 0.4 rounds to 0 and gives false.
        if (!readWhole(in, &whole))
            return fail(info, in, "True or False", error);
        *out = whole != 0;
        return true;
    case K::Integer:
        // The range is tested after rounding, so 32767.4 is accepted as 32767 while 32767.5 rounds
        // to 32768 and is refused. It has to come before the cast, which is undefined for a double
        // outside the target type.
        if (!readWhole(in, &whole) || whole < std::numeric_limits<short>::min()
            || whole > std::numeric_limits<short>::max())
            return fail(info, in, "a whole number from -32768 to 32767", error);
        *out = QVariant::fromValue(static_cast<short>(whole));
        return true;
    case K::Long:
    case K::Enumeration:
    case K::OleColour:
        // A colour written as an unsigned 32-bit pattern (0x80000005) is taken
        // by its bits, so both signed and unsigned spellings restore.
        if (!readWhole(in, &whole) || whole < std::numeric_limits<int>::min()
            || whole > std::numeric_limits<uint>::max())
            return fail(info, in, "a 32-bit whole number", error);
        {
            // The step through long long is needed because casting a negative double straight to
            // an unsigned type is undefined. Both -2147483643 and 2147483653 end up as the bits
            // 0x80000005.
            const auto bits = static_cast<std::uint32_t>(static_cast<long long>(whole));
            if (info.kind == K::OleColour)
                *out = QVariant::fromValue(static_cast<uint>(bits));
            else
                *out = QVariant::fromValue(static_cast<int>(bits));
        }
        return true;
    case K::Single: {
        bool ok = false;
        // Read directly and not through readWhole, which would round a step of 0.25 down to 0.
        const double value = in.typeId() == QMetaType::QString ? in.toString().trimmed().toDouble(&ok)
                                                               : in.toDouble(&ok);
        // A double beyond the float range is refused before the narrowing cast below.
        if (!ok || !std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
            return fail(info, in, "a number", error);
        *out = QVariant::fromValue(static_cast<float>(value));
        return true;
    }
    case K::String:
        // A missing value counts as an empty text here, not as an error.
        if (!in.isValid() || in.isNull()) {
            *out = QString();
            return true;
        }
        // Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 is written as "0.3",
        // and 9000000000 comes out in full without an exponent.
        if (in.typeId() == QMetaType::Double || in.typeId() == QMetaType::Float) {
            *out = QString::number(in.toDouble(), 'g', 15);
            return true;
        }
        if (!in.canConvert<QString>())
            return fail(info, in, "a text", error);
        *out = in.toString();
        return true;
    case K::FontObject:
        if (in.typeId() == QMetaType::QFont) {
            *out = in;
            return true;
        }
        if (in.typeId() == QMetaType::QString) {
            // Parsed into a local font first, so a text that is not a font description leaves out
            // untouched. The text must be in the form QFont::toString writes.
            QFont font;
            if (font.fromString(in.toString())) {
                *out = QVariant::fromValue(font);
                return true;
            }
        }
        return fail(info, in, "a font", error);
    case K::Picture:
        // As with texts, a missing value is accepted and gives an empty picture.
        if (!in.isValid() || in.isNull()) {
            *out = QVariant::fromValue(QPixmap());
            return true;
        }
        if (in.typeId() == QMetaType::QPixmap) {
            *out = in;
            return true;
        }
        if (in.typeId() == QMetaType::QImage) {
            *out = QVariant::fromValue(QPixmap::fromImage(in.value<QImage>()));
            return true;
        }
        return fail(info, in, "a picture", error);
    }
    // Every case above returns, so this is reached only by a kind that has no case of its own.
    return fail(info, in, "of a known type", error);
}

} // namespace quenta
