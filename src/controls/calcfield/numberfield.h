#pragma once

// The formatted number field inside every calculator field: a text box that
// takes a number, with a button that opens the drop-down calculator. It holds
// every setting of fieldproperties.h. The settings that shape what the user
// sees and types take effect here (colours, font, alignment, limits, decimal
// places, separators, null handling, tool tip, button); the others are kept
// and handed back as stored.
//
// Its events carry their arguments by reference, so a handler that writes an
// argument (KeyAscii = 0) changes what the field does with the key.
//
// A typed number is never changed silently. A key the field cannot take (a
// letter, a blank, a second decimal point, a minus where the limits allow no
// negative number, more decimals than DecimalPlaces) is refused with a beep
// and the error look (errorBackground()); so is a paste that is no number
// once its surrounding blanks and line breaks are dropped ("42\n" pastes as
// 42). A comma is the decimal point only where DecimalPoint says so;
// otherwise it is the thousands separator and reads only between groups of
// three digits: a finished entry such as "12,5" is refused and the field
// goes back to its number before the entry, with the error look. A key that
// takes the number past the limit it grows toward (MaxValue, or MinValue for
// a negative number), also past any number, is refused the same way, so a
// number out of range is never typed or stored. A finished entry still
// outside MinValue..MaxValue (short of a limit that excludes zero) goes to
// the nearer limit with the error look, as does a calculator result. The
// look stays on the finished number until the user starts the next entry or
// the program sets the text. F4 and Alt+Down open the calculator, as the
// button does.

#include "fieldproperties.h"

#include <QWidget>

#include <array>

class QLineEdit;
class QValidator;
class QToolButton;

namespace quenta {

class NumberField : public QWidget {
    Q_OBJECT
public:
    explicit NumberField(QWidget* parent = nullptr);
    ~NumberField() override;

    // The setting's current value, in its type (fieldproperties.h).
    QVariant setting(FieldSetting setting) const;
    // Sets a setting from a value already of its type. False with a message
    // when the field refuses it (a Text, MinValue or MaxValue that is not a
    // number, DecimalPlaces outside -1..15); the setting is then unchanged.
    bool setSetting(FieldSetting setting, const QVariant& value, QString* error = nullptr);

    QString text() const;
    // The number the text shows; an empty or unreadable text reads as 0.
    double numericValue() const;
    // The text in the C number format ("." decimal point, no separators), as
    // the calculator shows it; "0" when the text is not a number.
    QString canonicalText() const;
    // Takes a number entered by the user (typed, or the calculator's result in
    // the C format): kept inside MinValue..MaxValue (with the error look when
    // it had to be moved) and written with the field's decimal places,
    // decimal point and separators.
    void commitUserNumber(double value);
    // Whether the field shows the error look of a refused or changed entry.
    bool showsRefusal() const { return m_showsRefusal; }

    QLineEdit* lineEdit() const { return m_edit; }
    QToolButton* dropDownButton() const { return m_button; }

signals:
    void changed();
    void clicked(short& button);
    void doubleClicked(short& button);
    void keyDown(short& keyCode, short& shift);
    void keyPressed(short& keyAscii);
    void keyUp(short& keyCode, short& shift);
    void mouseDown(short& button, short& shift, float& x, float& y);
    void mouseMoved(short& button, short& shift, float& x, float& y);
    void mouseUp(short& button, short& shift, float& x, float& y);
    void buttonClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool filterKey(QEvent* event);
    bool filterMouse(QEvent* event);
    bool opensCalculator(const QKeyEvent* key) const;
    // Whether the field takes text in place of its selection (or at the cursor).
    bool takesInsertion(const QString& inserted) const;
    void pasteText(const QString& clipboard);
    void showContextMenu(const QPoint& globalPosition);
    void refuseEntry();
    void refuseKey();
    void clearRefusal();
    void layoutChildren();
    void applyColours();
    void applyAlignment();
    void applyCursor();
    void finishEditing();
    QChar decimalPoint() const;
    QChar separator() const;
    bool useSeparator() const;
    bool readFieldNumber(const QString& text, double* value) const;
    QString formatForField(double value) const;
    double limit(FieldSetting setting, double fallback) const;

    QLineEdit* m_edit = nullptr;
    QToolButton* m_button = nullptr;
    std::array<QVariant, FieldSettingCount> m_settings;
    QValidator* m_validator = nullptr;
    bool m_resending = false;
    bool m_showsRefusal = false;
    bool m_entryFinished = true; // no typing since the last finished entry
    // The text of the last accepted number: a finished entry that is no
    // number goes back to it.
    QString m_acceptedText = QStringLiteral("0");
};

} // namespace quenta
