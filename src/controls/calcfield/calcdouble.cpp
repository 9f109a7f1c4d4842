/*
 * Wraps a NumberField in a widget that adds a drop-down calculator and saves and restores the
 * settings. Most settings live in the field, reached through forwarded() and forward(); four
 * further members are kept here. The field's events are emitted again with m_index in front, and
 * its button leads to runDropDown(), which places the shared modal CalcWindow by the field, runs
 * it and reports a change. ReadProperties() and WriteProperties() walk the same settings table, so
 * that a default may be left out when writing and supplied again when reading.
 */
#include "calcdouble.h"

#include "calcplacement.h"
#include "calcwindow.h"
#include "numberfield.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>

#include <cmath>

namespace quenta {

namespace {

// The own members after the forwarded settings, with their defaults.
struct OwnMember {
    const char* key;
    QVariant defaultValue;
};

// Read and written by position: 0 to 2 are Booleans handled alike, 3 is the expression. A new
// entry in front would shift them.
const OwnMember OwnMembers[] = {
    {"ShowDuctCalc", false},
    {"ShowDuctCalcFirst", false},
    {"ShowConversions", true},
    {"CurExpression", QVariant::fromValue<short>(0)},
};

// On failure out is left as it was, so a caller can stop without having changed its member.
bool readOwnBoolean(const PropertyBag& bag, const OwnMember& member, bool* out, QString* error)
{
    // Read with the same conversion as a forwarded Boolean setting.
    const FieldSettingInfo info{FieldSetting::AllowNull, member.key, SettingKind::Boolean, 0};
    QVariant converted;
    if (!convertSettingValue(info, bag.readProperty(QLatin1String(member.key), member.defaultValue), &converted, error))
        return false;
    *out = converted.toBool();
    return true;
}

// Decides whether WriteProperties() leaves the expression out: an invalid or null value, empty
// text and a numeric 0 of whatever type count as default.
bool isDefaultExpression(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return true;
    // Text is settled before the numeric test because QVariant also turns digits in a string into
    // a number; the text 0 is therefore kept as an expression, unlike the number 0.
    if (value.typeId() == QMetaType::QString)
        return value.toString().isEmpty();
    bool numeric = false;
    const double number = value.toDouble(&numeric);
    return numeric && number == 0;
}

} // namespace

calcDouble::calcDouble(QWidget* parent)
    : QWidget(parent)
{
    m_field = new NumberField(this);
    m_field->setObjectName(QStringLiteral("fpDS"));
    m_field->move(0, 0);
    setFocusProxy(m_field);
    resize(100, 24);
    m_field->resize(size());

    // Settings restored by ReadProperties() may change the field too; the flag keeps Change quiet
    // until that is over.
    connect(m_field, &NumberField::changed, this, [this] {
        if (!m_restoring)
            emit Change(m_index);
    });
    // m_index is read when the event comes, not when the connection is made, so these signals
    // carry the control's index of that moment.
    connect(m_field, &NumberField::clicked, this, [this](short& button) { emit Click(m_index, button); });
    connect(m_field, &NumberField::doubleClicked, this, [this](short& button) { emit DblClick(m_index, button); });
    connect(m_field, &NumberField::keyDown, this,
            [this](short& keyCode, short& shift) { emit KeyDown(m_index, keyCode, shift); });
    connect(m_field, &NumberField::keyPressed, this, [this](short& keyAscii) { emit KeyPress(m_index, keyAscii); });
    connect(m_field, &NumberField::keyUp, this,
            [this](short& keyCode, short& shift) { emit KeyUp(m_index, keyCode, shift); });
    connect(m_field, &NumberField::mouseDown, this,
            [this](short& button, short& shift, float& x, float& y) { emit MouseDown(m_index, button, shift, x, y); });
    connect(m_field, &NumberField::mouseMoved, this,
            [this](short& button, short& shift, float& x, float& y) { emit MouseMove(m_index, button, shift, x, y); });
    connect(m_field, &NumberField::mouseUp, this,
            [this](short& button, short& shift, float& x, float& y) { emit MouseUp(m_index, button, shift, x, y); });
    connect(m_field, &NumberField::buttonClicked, this, [this] { runDropDown(); });
}

calcDouble::~calcDouble() = default;

QVariant calcDouble::forwarded(FieldSetting setting) const
{
    return m_field->setting(setting);
}

// propertyChanged follows only a value the field accepted; a refused one ends in false and no
// signal.
bool calcDouble::forward(FieldSetting setting, const QVariant& value)
{
    if (!m_field->setSetting(setting, value))
        return false;
    emit propertyChanged(QLatin1String(fieldSettingInfo(setting).name));
    return true;
}

// Type is what the getter takes out of the QVariant, Argument how the setter receives the value,
// and Name must be a FieldSetting enumerator as well as the getter's name. For example (short,
// short, BorderWidth, setBorderWidth) gives short BorderWidth() const and bool
// setBorderWidth(short value), whose result is that of forward().
#define QUENTA_FORWARD(Type, Argument, Name, Setter)                                                                   \
    Type calcDouble::Name() const                                                                                      \
    {                                                                                                                  \
        return forwarded(FieldSetting::Name).value<Type>();                                                            \
    }                                                                                                                  \
    bool calcDouble::Setter(Argument value)                                                                            \
    {                                                                                                                  \
        return forward(FieldSetting::Name, QVariant::fromValue(value));                                                \
    }

// Enabled and Font have setters named setFieldEnabled and setFieldFont; QWidget's own setEnabled
// and setFont act on the widget and do not pass through forward(), so they bring no
// propertyChanged. The numeric limits travel as text.
QUENTA_FORWARD(int, int, AlignTextH, setAlignTextH)
QUENTA_FORWARD(int, int, AlignTextV, setAlignTextV)
QUENTA_FORWARD(bool, bool, AllowNull, setAllowNull)
QUENTA_FORWARD(int, int, Appearance, setAppearance)
QUENTA_FORWARD(bool, bool, AutoAdvance, setAutoAdvance)
QUENTA_FORWARD(bool, bool, AutoBeep, setAutoBeep)
QUENTA_FORWARD(bool, bool, AutoMenu, setAutoMenu)
QUENTA_FORWARD(uint, uint, BackColor, setBackColor)
QUENTA_FORWARD(int, int, BorderColor, setBorderColor)
QUENTA_FORWARD(int, int, BorderDropShadow, setBorderDropShadow)
QUENTA_FORWARD(int, int, BorderDropShadowColor, setBorderDropShadowColor)
QUENTA_FORWARD(short, short, BorderDropShadowWidth, setBorderDropShadowWidth)
QUENTA_FORWARD(int, int, BorderGrayAreaColor, setBorderGrayAreaColor)
QUENTA_FORWARD(int, int, BorderStyle, setBorderStyle)
QUENTA_FORWARD(short, short, BorderWidth, setBorderWidth)
QUENTA_FORWARD(int, int, ButtonAlign, setButtonAlign)
QUENTA_FORWARD(int, int, ButtonColor, setButtonColor)
QUENTA_FORWARD(int, int, CaretInsert, setCaretInsert)
QUENTA_FORWARD(int, int, CaretOverWrite, setCaretOverWrite)
QUENTA_FORWARD(bool, bool, CausesValidation, setCausesValidation)
QUENTA_FORWARD(int, int, ControlType, setControlType)
QUENTA_FORWARD(short, short, DecimalPlaces, setDecimalPlaces)
QUENTA_FORWARD(QString, const QString&, DecimalPoint, setDecimalPoint)
QUENTA_FORWARD(bool, bool, Enabled, setFieldEnabled)
QUENTA_FORWARD(bool, bool, FixedPoint, setFixedPoint)
QUENTA_FORWARD(QFont, const QFont&, Font, setFieldFont)
QUENTA_FORWARD(uint, uint, ForeColor, setForeColor)
QUENTA_FORWARD(bool, bool, HideSelection, setHideSelection)
QUENTA_FORWARD(float, float, IncDec, setIncDec)
QUENTA_FORWARD(float, float, IncInt, setIncInt)
QUENTA_FORWARD(int, int, InvalidColor, setInvalidColor)
QUENTA_FORWARD(int, int, InvalidOption, setInvalidOption)
QUENTA_FORWARD(int, int, LeadZero, setLeadZero)
QUENTA_FORWARD(short, short, MarginBottom, setMarginBottom)
QUENTA_FORWARD(short, short, MarginLeft, setMarginLeft)
QUENTA_FORWARD(short, short, MarginRight, setMarginRight)
QUENTA_FORWARD(short, short, MarginTop, setMarginTop)
QUENTA_FORWARD(QString, const QString&, MaxValue, setMaxValue)
QUENTA_FORWARD(QString, const QString&, MinValue, setMinValue)
QUENTA_FORWARD(QPixmap, const QPixmap&, MouseIcon, setMouseIcon)
QUENTA_FORWARD(int, int, MousePointer, setMousePointer)
QUENTA_FORWARD(int, int, NegFormat, setNegFormat)
QUENTA_FORWARD(bool, bool, NegToggle, setNegToggle)
QUENTA_FORWARD(int, int, NoSpecialKeys, setNoSpecialKeys)
QUENTA_FORWARD(int, int, NullColor, setNullColor)
QUENTA_FORWARD(int, int, OnFocusAlignH, setOnFocusAlignH)
QUENTA_FORWARD(int, int, OnFocusAlignV, setOnFocusAlignV)
QUENTA_FORWARD(bool, bool, OnFocusNoSelect, setOnFocusNoSelect)
QUENTA_FORWARD(int, int, OnFocusPosition, setOnFocusPosition)
QUENTA_FORWARD(QString, const QString&, Separator, setSeparator)
QUENTA_FORWARD(QString, const QString&, Text, setText)
QUENTA_FORWARD(int, int, ThreeDFrameColor, setThreeDFrameColor)
QUENTA_FORWARD(short, short, ThreeDFrameWidth, setThreeDFrameWidth)
QUENTA_FORWARD(int, int, ThreeDInsideHighlightColor, setThreeDInsideHighlightColor)
QUENTA_FORWARD(int, int, ThreeDInsideShadowColor, setThreeDInsideShadowColor)
QUENTA_FORWARD(int, int, ThreeDInsideStyle, setThreeDInsideStyle)
QUENTA_FORWARD(short, short, ThreeDInsideWidth, setThreeDInsideWidth)
QUENTA_FORWARD(bool, bool, ThreeDOnFocusInvert, setThreeDOnFocusInvert)
QUENTA_FORWARD(int, int, ThreeDOutsideHighlightColor, setThreeDOutsideHighlightColor)
QUENTA_FORWARD(int, int, ThreeDOutsideShadowColor, setThreeDOutsideShadowColor)
QUENTA_FORWARD(int, int, ThreeDOutsideStyle, setThreeDOutsideStyle)
QUENTA_FORWARD(short, short, ThreeDOutsideWidth, setThreeDOutsideWidth)
QUENTA_FORWARD(int, int, ThreeDText, setThreeDText)
QUENTA_FORWARD(int, int, ThreeDTextHighlightColor, setThreeDTextHighlightColor)
QUENTA_FORWARD(short, short, ThreeDTextOffset, setThreeDTextOffset)
QUENTA_FORWARD(int, int, ThreeDTextShadowColor, setThreeDTextShadowColor)
QUENTA_FORWARD(QString, const QString&, ToolTipText, setToolTipText)
QUENTA_FORWARD(int, int, UserEntry, setUserEntry)
QUENTA_FORWARD(bool, bool, UseSeparator, setUseSeparator)
QUENTA_FORWARD(int, int, WhatsThisHelpID, setWhatsThisHelpID)
QUENTA_FORWARD(bool, bool, ButtonHide, setButtonHide)

#undef QUENTA_FORWARD

double calcDouble::DoubleValue() const
{
    return m_field->numericValue();
}

// The signal goes out even when the value is the same. The flag itself takes effect at the next
// drop-down, when runDropDown() hands it to the window.
void calcDouble::setShowDuctCalc(bool value)
{
    m_showDuctCalc = value;
    emit propertyChanged(QStringLiteral("ShowDuctCalc"));
}

void calcDouble::setShowDuctCalcFirst(bool value)
{
    m_showDuctCalcFirst = value;
    emit propertyChanged(QStringLiteral("ShowDuctCalcFirst"));
}

void calcDouble::setShowConversions(bool value)
{
    m_showConversions = value;
    emit propertyChanged(QStringLiteral("ShowConversions"));
}

// More than a getter: it fetches the pending expression from the shared calculator and keeps it in
// the member, from which WriteProperties() saves it. A value set or restored earlier is replaced
// by this call.
QVariant calcDouble::CurExpression()
{
    m_curExpression = CalcWindow::instance()->engine().pendingExpression();
    return m_curExpression;
}

void calcDouble::setCurExpression(const QVariant& value)
{
    m_curExpression = value;
    emit propertyChanged(QStringLiteral("CurExpression"));
}

// Opens the calculator from code as the field's button does. The returned value is empty whether
// or not the window could open.
QVariant calcDouble::DoClick()
{
    runDropDown();
    return QVariant();
}

void calcDouble::CurChange()
{
    emit CurExpressionChange(m_index);
}

QSize calcDouble::sizeHint() const
{
    const QLineEdit* edit = m_field->lineEdit();
    const int height = edit ? edit->sizeHint().height() : 24;
    return {100, height};
}

QSize calcDouble::minimumSizeHint() const
{
    return {40, sizeHint().height()};
}

void calcDouble::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the size follows the control; the field's position stays.
    m_field->resize(size());
}

// Gives true when the calculator has run and the control still exists, false when the window was
// already open or the control was deleted meanwhile.
bool calcDouble::runDropDown()
{
    CalcWindow* window = CalcWindow::instance();
    // One drop-down at a time: the window is modal and shared.
    if (window->isVisible())
        return false;

    // A hidden control gets its resize only when shown; the field must have
    // the control's size now.
    m_field->resize(size());
    m_showConversions = false;
    window->prepare(m_showDuctCalc, m_showDuctCalcFirst);

    // Sizes go to the placement in twips, 1440 to the inch: at 15 twips per pixel a field 100
    // pixels wide counts 1500.
    const double twipsX = window->twipsPerPixelX();
    const double twipsY = window->twipsPerPixelY();
    const QScreen* screen = m_field->screen() ? m_field->screen() : QGuiApplication::primaryScreen();
    // Global coordinates, as is the field's origin below, so the area of a second screen may begin
    // at 1920 rather than 0. The fixed rectangle covers the case of no screen at all.
    const QRect workArea = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);

    CalcPlacementInput input;
    input.fieldOriginPixels = m_field->mapToGlobal(QPoint(0, 0));
    input.fieldWidth = static_cast<int>(std::lround(m_field->width() * twipsX));
    input.fieldHeight = static_cast<int>(std::lround(m_field->height() * twipsY));
    input.fieldBorderWidthPixels = BorderWidth();
    input.windowWidth = CalcWindow::WidthTwips;
    input.windowHeight = window->heightTwips();
    // Right and bottom edges one past the last pixel of the work area.
    input.workAreaRightPixels = workArea.x() + workArea.width();
    input.workAreaBottomPixels = workArea.y() + workArea.height();
    input.twipsPerPixelX = twipsX;
    input.twipsPerPixelY = twipsY;
    const CalcPlacement placement = placeCalculator(input);

    // Back from twips to pixels for Qt: a left of 4500 at 15 twips per pixel is 300.
    const QPoint topLeft(static_cast<int>(std::lround(placement.left / twipsX)),
                         static_cast<int>(std::lround(placement.top / twipsY)));
    // The host form may go while the modal window is open.
    const QPointer<calcDouble> self(this);
    m_leftByTab = 0;
    window->run(m_field, topLeft);
    // The QPointer turns null when the control is deleted; from then on no member may be read and
    // no signal emitted, so this test must come first after the run.
    if (!self)
        return false;
    m_leftByTab = window->leftByTab();
    // The sign gives the direction: above 0 moves to the next widget, below 0 to the previous one,
    // and 0 leaves the focus alone. A control hidden meanwhile does not move it either.
    if (m_leftByTab != 0 && isVisible())
        focusNextPrevChild(m_leftByTab > 0);
    // Sent after each finished run, even if the number is as before.
    emit Change(m_index);
    return true;
}

QFont calcDouble::ambientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

// Sets the members without propertyChanged and leaves the field's settings alone. The values
// repeat the defaults in OwnMembers and have to stay equal to them, or a new control would differ
// from a restored one.
void calcDouble::InitProperties()
{
    m_showDuctCalc = false;
    m_showDuctCalcFirst = false;
    m_showConversions = true;
    m_curExpression = QVariant::fromValue<short>(0);
}

// Stops at the first value that fails to convert or that the field refuses; settings handled
// before it stay applied, as nothing is rolled back.
bool calcDouble::ReadProperties(const PropertyBag& bag, QString* error)
{
    m_restoring = true;
    // The exits go through this, so that the restoring flag is lowered on failure as well; left
    // up, it would go on silencing Change.
    const auto done = [this](bool result) {
        m_restoring = false;
        return result;
    };
    for (const FieldSettingInfo& info : fieldSettings()) {
        const QString key = QLatin1String(info.name);
        QVariant defaultValue = info.defaultValue();
        if (info.kind == SettingKind::FontObject)
            defaultValue = QVariant::fromValue(ambientFont());
        QVariant value;
        if (!convertSettingValue(info, bag.readProperty(key, defaultValue), &value, error))
            return done(false);
        // Goes through forward(), so the picture, unlike the other settings, brings a
        // propertyChanged from this control.
        if (info.kind == SettingKind::Picture) {
            if (!setMouseIcon(value.value<QPixmap>()))
                return done(false);
            continue;
        }
        if (!m_field->setSetting(info.setting, value, error))
            return done(false);
    }
    bool flag = false;
    if (!readOwnBoolean(bag, OwnMembers[0], &flag, error))
        return done(false);
    m_showDuctCalc = flag;
    if (!readOwnBoolean(bag, OwnMembers[1], &flag, error))
        return done(false);
    m_showDuctCalcFirst = flag;
    if (!readOwnBoolean(bag, OwnMembers[2], &flag, error))
        return done(false);
    m_showConversions = flag;
    m_curExpression = bag.readProperty(QLatin1String(OwnMembers[3].key), OwnMembers[3].defaultValue);
    return done(true);
}

// Values equal to their default are left out, the font excepted. The call has no failing path and
// gives true.
bool calcDouble::WriteProperties(PropertyBag& bag, QString* /*error*/) const
{
    for (const FieldSettingInfo& info : fieldSettings()) {
        const QString key = QLatin1String(info.name);
        const QVariant value = m_field->setting(info.setting);
        switch (info.kind) {
        case SettingKind::FontObject:
            // Compared with the ambient font as an object: always stored.
            bag.writeProperty(key, value, QVariant::fromValue(ambientFont()));
            break;
        case SettingKind::Picture:
            if (!value.value<QPixmap>().isNull())
                bag.writeProperty(key, value, QVariant());
            break;
        default: {
            const QVariant defaultValue = info.defaultValue();
            if (value != defaultValue)
                bag.writeProperty(key, value, defaultValue);
            break;
        }
        }
    }
    // The order must match entries 0 to 2 of OwnMembers, which supply the keys and defaults.
    const QVariant own[] = {m_showDuctCalc, m_showDuctCalcFirst, m_showConversions};
    for (int i = 0; i < 3; ++i) {
        if (own[i] != OwnMembers[i].defaultValue)
            bag.writeProperty(QLatin1String(OwnMembers[i].key), own[i], OwnMembers[i].defaultValue);
    }
    if (!isDefaultExpression(m_curExpression))
        bag.writeProperty(QLatin1String(OwnMembers[3].key), m_curExpression, OwnMembers[3].defaultValue);
    return true;
}

} // namespace quenta
