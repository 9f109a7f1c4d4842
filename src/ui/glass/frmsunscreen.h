#pragma once
// "Corvane - Sun Screens": the exterior sun-screen multipliers by sun angle
// and kind of screen. A button writes its multiplier, exactly as captioned,
// into the window editor's sun-screen field ("No Sun Screen" writes 1) and
// closes the picker; the field's own change handling checks, stores and
// recomputes.

#include <QDialog>

#include <array>

class QPushButton;

namespace quenta {
class calcDouble;
}

namespace corvane {

class FrmSunScreen : public QDialog {
    Q_OBJECT
public:
    static inline const QString kNoSunScreen = QStringLiteral("No Sun Screen");

    explicit FrmSunScreen(quenta::calcDouble *target, QWidget *parent = nullptr);

    void vaBtn1_Click(int index);

    // vaBtn1: the multipliers 0..15, row by row (angle 10, 20, 30, 40-50),
    // then "No Sun Screen".
    enum Button { kNoScreenButton = 16 };
    std::array<QPushButton *, kNoScreenButton + 1> vaBtn1{};

private:
    quenta::calcDouble *m_target;
};

} // namespace corvane
