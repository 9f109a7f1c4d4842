#pragma once

// The calculator number field: a formatted number field whose button opens
// the drop-down calculator. Class identity "PellixDropdownCalc.calcDouble".
//
// Every setting of the inner field is a property under its own name, forwarded
// to the field (fieldproperties.h gives types and defaults); Text and
// DoubleValue are two views of the same value. Setting a property tells the
// container through propertyChanged(name). The container's settings are saved
// and restored through a PropertyBag with the same names as keys.
//
// Events carry the control's Index first (-1 when the field is not one of an
// array), then their arguments by reference: a handler that writes KeyAscii
// changes what the field does with the key.

#include "fieldproperties.h"
#include "propertybag.h"

#include <QFont>
#include <QPixmap>
#include <QVariant>
#include <QWidget>

namespace quenta {

class NumberField;

class calcDouble : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("TypeLibrary", "PellixDropdownCalc")
    Q_CLASSINFO("TypeLibraryVersion", "3.0")
    Q_CLASSINFO("LibraryId", "{EA2C5B13-94F2-4E89-80D7-4746EAA8625B}")
    Q_CLASSINFO("Description", "Pellix Dropdown Calculator Control")
    Q_CLASSINFO("ProgID", "PellixDropdownCalc.calcDouble")
    Q_CLASSINFO("ClassID", "{C9B32A8A-A5D4-4B22-9FCB-F07217C78A63}")
    Q_CLASSINFO("InterfaceID", "{5CAEDB0E-F7C6-465B-B207-FD82F92D565D}")
    Q_CLASSINFO("EventsID", "{9E5B54F0-18E0-4662-9419-8489CAB20334}")

    Q_PROPERTY(int AlignTextH READ AlignTextH WRITE setAlignTextH)
    Q_PROPERTY(int AlignTextV READ AlignTextV WRITE setAlignTextV)
    Q_PROPERTY(bool AllowNull READ AllowNull WRITE setAllowNull)
    Q_PROPERTY(int Appearance READ Appearance WRITE setAppearance)
    Q_PROPERTY(bool AutoAdvance READ AutoAdvance WRITE setAutoAdvance)
    Q_PROPERTY(bool AutoBeep READ AutoBeep WRITE setAutoBeep)
    Q_PROPERTY(bool AutoMenu READ AutoMenu WRITE setAutoMenu)
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(int BorderDropShadow READ BorderDropShadow WRITE setBorderDropShadow)
    Q_PROPERTY(int BorderDropShadowColor READ BorderDropShadowColor WRITE setBorderDropShadowColor)
    Q_PROPERTY(short BorderDropShadowWidth READ BorderDropShadowWidth WRITE setBorderDropShadowWidth)
    Q_PROPERTY(int BorderGrayAreaColor READ BorderGrayAreaColor WRITE setBorderGrayAreaColor)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(short BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(int ButtonAlign READ ButtonAlign WRITE setButtonAlign)
    Q_PROPERTY(int ButtonColor READ ButtonColor WRITE setButtonColor)
    Q_PROPERTY(int CaretInsert READ CaretInsert WRITE setCaretInsert)
    Q_PROPERTY(int CaretOverWrite READ CaretOverWrite WRITE setCaretOverWrite)
    Q_PROPERTY(bool CausesValidation READ CausesValidation WRITE setCausesValidation)
    Q_PROPERTY(int ControlType READ ControlType WRITE setControlType)
    Q_PROPERTY(short DecimalPlaces READ DecimalPlaces WRITE setDecimalPlaces)
    Q_PROPERTY(QString DecimalPoint READ DecimalPoint WRITE setDecimalPoint)
    // DoubleValue sits here in the interface; it is a method (below).
    Q_PROPERTY(bool Enabled READ Enabled WRITE setFieldEnabled)
    Q_PROPERTY(bool FixedPoint READ FixedPoint WRITE setFixedPoint)
    Q_PROPERTY(QFont Font READ Font WRITE setFieldFont)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool HideSelection READ HideSelection WRITE setHideSelection)
    Q_PROPERTY(float IncDec READ IncDec WRITE setIncDec)
    Q_PROPERTY(float IncInt READ IncInt WRITE setIncInt)
    Q_PROPERTY(int InvalidColor READ InvalidColor WRITE setInvalidColor)
    Q_PROPERTY(int InvalidOption READ InvalidOption WRITE setInvalidOption)
    Q_PROPERTY(int LeadZero READ LeadZero WRITE setLeadZero)
    Q_PROPERTY(short MarginBottom READ MarginBottom WRITE setMarginBottom)
    Q_PROPERTY(short MarginLeft READ MarginLeft WRITE setMarginLeft)
    Q_PROPERTY(short MarginRight READ MarginRight WRITE setMarginRight)
    Q_PROPERTY(short MarginTop READ MarginTop WRITE setMarginTop)
    Q_PROPERTY(QString MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(QString MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(QPixmap MouseIcon READ MouseIcon WRITE setMouseIcon)
    Q_PROPERTY(int MousePointer READ MousePointer WRITE setMousePointer)
    Q_PROPERTY(int NegFormat READ NegFormat WRITE setNegFormat)
    Q_PROPERTY(bool NegToggle READ NegToggle WRITE setNegToggle)
    Q_PROPERTY(int NoSpecialKeys READ NoSpecialKeys WRITE setNoSpecialKeys)
    Q_PROPERTY(int NullColor READ NullColor WRITE setNullColor)
    Q_PROPERTY(int OnFocusAlignH READ OnFocusAlignH WRITE setOnFocusAlignH)
    Q_PROPERTY(int OnFocusAlignV READ OnFocusAlignV WRITE setOnFocusAlignV)
    Q_PROPERTY(bool OnFocusNoSelect READ OnFocusNoSelect WRITE setOnFocusNoSelect)
    Q_PROPERTY(int OnFocusPosition READ OnFocusPosition WRITE setOnFocusPosition)
    Q_PROPERTY(QString Separator READ Separator WRITE setSeparator)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(int ThreeDFrameColor READ ThreeDFrameColor WRITE setThreeDFrameColor)
    Q_PROPERTY(short ThreeDFrameWidth READ ThreeDFrameWidth WRITE setThreeDFrameWidth)
    Q_PROPERTY(int ThreeDInsideHighlightColor READ ThreeDInsideHighlightColor WRITE setThreeDInsideHighlightColor)
    Q_PROPERTY(int ThreeDInsideShadowColor READ ThreeDInsideShadowColor WRITE setThreeDInsideShadowColor)
    Q_PROPERTY(int ThreeDInsideStyle READ ThreeDInsideStyle WRITE setThreeDInsideStyle)
    Q_PROPERTY(short ThreeDInsideWidth READ ThreeDInsideWidth WRITE setThreeDInsideWidth)
    Q_PROPERTY(bool ThreeDOnFocusInvert READ ThreeDOnFocusInvert WRITE setThreeDOnFocusInvert)
    Q_PROPERTY(int ThreeDOutsideHighlightColor READ ThreeDOutsideHighlightColor WRITE setThreeDOutsideHighlightColor)
    Q_PROPERTY(int ThreeDOutsideShadowColor READ ThreeDOutsideShadowColor WRITE setThreeDOutsideShadowColor)
    Q_PROPERTY(int ThreeDOutsideStyle READ ThreeDOutsideStyle WRITE setThreeDOutsideStyle)
    Q_PROPERTY(short ThreeDOutsideWidth READ ThreeDOutsideWidth WRITE setThreeDOutsideWidth)
    Q_PROPERTY(int ThreeDText READ ThreeDText WRITE setThreeDText)
    Q_PROPERTY(int ThreeDTextHighlightColor READ ThreeDTextHighlightColor WRITE setThreeDTextHighlightColor)
    Q_PROPERTY(short ThreeDTextOffset READ ThreeDTextOffset WRITE setThreeDTextOffset)
    Q_PROPERTY(int ThreeDTextShadowColor READ ThreeDTextShadowColor WRITE setThreeDTextShadowColor)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    Q_PROPERTY(int UserEntry READ UserEntry WRITE setUserEntry)
    Q_PROPERTY(bool UseSeparator READ UseSeparator WRITE setUseSeparator)
    Q_PROPERTY(int WhatsThisHelpID READ WhatsThisHelpID WRITE setWhatsThisHelpID)
    Q_PROPERTY(bool ButtonHide READ ButtonHide WRITE setButtonHide)
    Q_PROPERTY(bool ShowDuctCalc READ ShowDuctCalc WRITE setShowDuctCalc)
    Q_PROPERTY(bool ShowDuctCalcFirst READ ShowDuctCalcFirst WRITE setShowDuctCalcFirst)
    Q_PROPERTY(bool ShowConversions READ ShowConversions WRITE setShowConversions)
    Q_PROPERTY(QVariant CurExpression READ CurExpression WRITE setCurExpression)
    // Position in the host's array of fields, -1 for a single field.
    Q_PROPERTY(int Index READ Index WRITE setIndex)

public:
    static constexpr const char* ProgId = "PellixDropdownCalc.calcDouble";

    explicit calcDouble(QWidget* parent = nullptr);
    ~calcDouble() override;

    // Forwarded settings. A setter returns false, and leaves the container
    // untold, when the field refuses the value (Text that is not a number).
    int AlignTextH() const;
    bool setAlignTextH(int value);
    int AlignTextV() const;
    bool setAlignTextV(int value);
    bool AllowNull() const;
    bool setAllowNull(bool value);
    int Appearance() const;
    bool setAppearance(int value);
    bool AutoAdvance() const;
    bool setAutoAdvance(bool value);
    bool AutoBeep() const;
    bool setAutoBeep(bool value);
    bool AutoMenu() const;
    bool setAutoMenu(bool value);
    uint BackColor() const;
    bool setBackColor(uint value);
    int BorderColor() const;
    bool setBorderColor(int value);
    int BorderDropShadow() const;
    bool setBorderDropShadow(int value);
    int BorderDropShadowColor() const;
    bool setBorderDropShadowColor(int value);
    short BorderDropShadowWidth() const;
    bool setBorderDropShadowWidth(short value);
    int BorderGrayAreaColor() const;
    bool setBorderGrayAreaColor(int value);
    int BorderStyle() const;
    bool setBorderStyle(int value);
    short BorderWidth() const;
    bool setBorderWidth(short value);
    int ButtonAlign() const;
    bool setButtonAlign(int value);
    int ButtonColor() const;
    bool setButtonColor(int value);
    int CaretInsert() const;
    bool setCaretInsert(int value);
    int CaretOverWrite() const;
    bool setCaretOverWrite(int value);
    bool CausesValidation() const;
    bool setCausesValidation(bool value);
    int ControlType() const;
    bool setControlType(int value);
    short DecimalPlaces() const;
    bool setDecimalPlaces(short value);
    QString DecimalPoint() const;
    bool setDecimalPoint(const QString& value);
    bool Enabled() const;
    bool setFieldEnabled(bool value);
    bool FixedPoint() const;
    bool setFixedPoint(bool value);
    QFont Font() const;
    bool setFieldFont(const QFont& value);
    uint ForeColor() const;
    bool setForeColor(uint value);
    bool HideSelection() const;
    bool setHideSelection(bool value);
    float IncDec() const;
    bool setIncDec(float value);
    float IncInt() const;
    bool setIncInt(float value);
    int InvalidColor() const;
    bool setInvalidColor(int value);
    int InvalidOption() const;
    bool setInvalidOption(int value);
    int LeadZero() const;
    bool setLeadZero(int value);
    short MarginBottom() const;
    bool setMarginBottom(short value);
    short MarginLeft() const;
    bool setMarginLeft(short value);
    short MarginRight() const;
    bool setMarginRight(short value);
    short MarginTop() const;
    bool setMarginTop(short value);
    QString MaxValue() const;
    bool setMaxValue(const QString& value);
    QString MinValue() const;
    bool setMinValue(const QString& value);
    QPixmap MouseIcon() const;
    bool setMouseIcon(const QPixmap& value);
    int MousePointer() const;
    bool setMousePointer(int value);
    int NegFormat() const;
    bool setNegFormat(int value);
    bool NegToggle() const;
    bool setNegToggle(bool value);
    int NoSpecialKeys() const;
    bool setNoSpecialKeys(int value);
    int NullColor() const;
    bool setNullColor(int value);
    int OnFocusAlignH() const;
    bool setOnFocusAlignH(int value);
    int OnFocusAlignV() const;
    bool setOnFocusAlignV(int value);
    bool OnFocusNoSelect() const;
    bool setOnFocusNoSelect(bool value);
    int OnFocusPosition() const;
    bool setOnFocusPosition(int value);
    QString Separator() const;
    bool setSeparator(const QString& value);
    QString Text() const;
    bool setText(const QString& value);
    int ThreeDFrameColor() const;
    bool setThreeDFrameColor(int value);
    short ThreeDFrameWidth() const;
    bool setThreeDFrameWidth(short value);
    int ThreeDInsideHighlightColor() const;
    bool setThreeDInsideHighlightColor(int value);
    int ThreeDInsideShadowColor() const;
    bool setThreeDInsideShadowColor(int value);
    int ThreeDInsideStyle() const;
    bool setThreeDInsideStyle(int value);
    short ThreeDInsideWidth() const;
    bool setThreeDInsideWidth(short value);
    bool ThreeDOnFocusInvert() const;
    bool setThreeDOnFocusInvert(bool value);
    int ThreeDOutsideHighlightColor() const;
    bool setThreeDOutsideHighlightColor(int value);
    int ThreeDOutsideShadowColor() const;
    bool setThreeDOutsideShadowColor(int value);
    int ThreeDOutsideStyle() const;
    bool setThreeDOutsideStyle(int value);
    short ThreeDOutsideWidth() const;
    bool setThreeDOutsideWidth(short value);
    int ThreeDText() const;
    bool setThreeDText(int value);
    int ThreeDTextHighlightColor() const;
    bool setThreeDTextHighlightColor(int value);
    short ThreeDTextOffset() const;
    bool setThreeDTextOffset(short value);
    int ThreeDTextShadowColor() const;
    bool setThreeDTextShadowColor(int value);
    QString ToolTipText() const;
    bool setToolTipText(const QString& value);
    int UserEntry() const;
    bool setUserEntry(int value);
    bool UseSeparator() const;
    bool setUseSeparator(bool value);
    int WhatsThisHelpID() const;
    bool setWhatsThisHelpID(int value);
    bool ButtonHide() const;
    bool setButtonHide(bool value);

    // The field's number; an empty or unreadable text reads as 0.
    Q_INVOKABLE double DoubleValue() const;

    bool ShowDuctCalc() const { return m_showDuctCalc; }
    void setShowDuctCalc(bool value);
    bool ShowDuctCalcFirst() const { return m_showDuctCalcFirst; }
    void setShowDuctCalcFirst(bool value);
    // Kept and saved only: every drop-down sets it to False.
    bool ShowConversions() const { return m_showConversions; }
    void setShowConversions(bool value);
    // The calculator's pending expression (creates the calculator window
    // hidden when there is none yet); setting it only stores the value.
    QVariant CurExpression();
    void setCurExpression(const QVariant& value);
    int Index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    // Opens the drop-down calculator as the field's button does; returns when
    // the window has closed (always an empty value).
    Q_INVOKABLE QVariant DoClick();
    // 1 when Tab took the last drop-down's answer, -1 for Shift+Tab, else 0;
    // a shown control has then passed the focus on in that direction.
    int LeftByTab() const { return m_leftByTab; }
    // Raises CurExpressionChange.
    Q_INVOKABLE void CurChange();

    // Container notifications. Restore and save stop at the first value that
    // cannot be converted or stored, with a message naming the setting.
    void InitProperties();
    bool ReadProperties(const PropertyBag& bag, QString* error = nullptr);
    bool WriteProperties(PropertyBag& bag, QString* error = nullptr) const;

    NumberField* innerField() const { return m_field; }

signals:
    void Paint(int index);
    void Change(int index);
    void Click(int index, short& Button);
    void DblClick(int index, short& Button);
    void KeyDown(int index, short& KeyCode, short& Shift);
    void KeyPress(int index, short& KeyAscii);
    void KeyUp(int index, short& KeyCode, short& Shift);
    void MouseDown(int index, short& Button, short& Shift, float& X, float& Y);
    void MouseMove(int index, short& Button, short& Shift, float& X, float& Y);
    void MouseUp(int index, short& Button, short& Shift, float& X, float& Y);
    void Resize(int index);
    void CurExpressionChange(int index);
    // Container notification: a property was set (its name as above).
    void propertyChanged(const QString& name);

public:
    // As tall as a text box in the field's font, so that a layout never
    // clips the digits.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool forward(FieldSetting setting, const QVariant& value);
    QVariant forwarded(FieldSetting setting) const;
    QFont ambientFont() const;
    bool runDropDown();

    NumberField* m_field = nullptr;
    bool m_showDuctCalc = false;
    bool m_showDuctCalcFirst = false;
    bool m_showConversions = true;
    int m_leftByTab = 0;
    QVariant m_curExpression = QVariant::fromValue<short>(0);
    int m_index = -1;
    bool m_restoring = false;
};

} // namespace quenta
