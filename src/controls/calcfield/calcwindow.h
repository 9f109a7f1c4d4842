#pragma once

// The drop-down calculator window. One window serves every calculator field
// of the process: it is created hidden on first use, shown modally by a field
// and only hidden again by OK or Cancel, so the memory register and the duct
// inputs carry over from one opening to the next.
//
// Keys never take the keyboard focus: the keypad types into the answer field,
// and the duct digit keys type into the duct input that has the focus.

#include "calcengine.h"

#include <QDialog>
#include <QPointer>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace quenta {

class NumberField;

class CalcWindow : public QDialog {
    Q_OBJECT
public:
    // Client width and the two heights of the window, in twips.
    static constexpr int WidthTwips = 2940;
    static constexpr int HeightTwips = 2970;
    static constexpr int HeightWithDuctTwips = 3450;
    static constexpr int NoDuctField = 999;

    // The process's window, created hidden on first use.
    static CalcWindow* instance();
    // The window if it exists already, else null.
    static CalcWindow* existingInstance();

    CalcEngine& engine() { return m_engine; }

    // Lays the window out with or without the duct panel and brings the
    // starting page to the front.
    void prepare(bool showDuctCalc, bool showDuctCalcFirst);
    int heightTwips() const { return m_heightTwips; }
    // Twips per pixel of the window's screen, horizontally and vertically.
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;

    // Shows the window modally at topLeft (pixels) on target's text and
    // returns when OK or Cancel hid it; true for OK, which has written the
    // result into target.
    bool run(NumberField* target, const QPoint& topLeft);
    // How the last run ended: 1 when Tab took the answer, -1 for Shift+Tab,
    // 0 otherwise. The host moves on from the field in that direction.
    int leftByTab() const { return m_leftByTab; }

    // The duct input that has the focus on the visible duct page, or
    // NoDuctField.
    int activeDuctField() const { return m_activeDuctField; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab or Shift+Tab outside the duct inputs: without the duct page the
    // answer is taken (as OK) and the window closes; true when it did.
    bool tabTakesAnswer(const QKeyEvent* key);
    void changeEvent(QEvent* event) override;

private:
    explicit CalcWindow(QWidget* parent = nullptr);

    int px(int twips) const;
    QToolButton* makeKey(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                         int height);
    void buildKeypad();
    void buildDuctPanel();
    void buildDuctPage(int page, QLineEdit** inputs, int inputCount, QToolButton** digits);
    void modeClicked(int index);
    void functionClicked(int index);
    void ductDigitClicked(bool circular, int digit);
    void ductGotFocus(bool circular, int index);
    void ductLostFocus(bool circular);
    void okClicked();
    void refresh();
    bool answerKeyPress(QEvent* event);

    CalcEngine m_engine;
    QPointer<NumberField> m_target;
    int m_heightTwips = HeightTwips;
    bool m_showDuctCalc = false;
    int m_activeDuctField = NoDuctField;
    int m_leftByTab = 0;

    QLineEdit* m_answer = nullptr;
    QLabel* m_memoryIndicator = nullptr;
    std::array<QToolButton*, 4> m_mode{};
    std::array<QFrame*, 4> m_frameCalc{};
    QFrame* m_frameOk = nullptr;
    std::array<QToolButton*, 10> m_digit{};
    std::array<QToolButton*, 19> m_function{};
    std::array<QToolButton*, 2> m_okCancel{};
    std::array<QLineEdit*, 3> m_rectangular{};
    std::array<QLineEdit*, 2> m_circular{};
    std::array<QToolButton*, 10> m_rectangularDigit{};
    std::array<QToolButton*, 10> m_circularDigit{};
};

} // namespace quenta
