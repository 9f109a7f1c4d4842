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

#include "fieldproperties.h"

#include <QWidget>

#include <array>

class QLineEdit;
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
    // the C format): kept inside MinValue..MaxValue and written with the
    // field's decimal places, decimal point and separators.
    void commitUserNumber(double value);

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
    bool m_resending = false;
};

} // namespace quenta
