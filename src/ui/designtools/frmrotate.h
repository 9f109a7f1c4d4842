#pragma once
// The rotation window: turns every wall and skylight of the open job by 45
// to 180 degrees either way, with a preview of where each direction goes.
// A view over tools::RotateHouse.

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

namespace corvane {

class Job;

class FrmRotate : public QWidget {
    Q_OBJECT

public:
    explicit FrmRotate(Job &job, QWidget *parent = nullptr);

    enum Direction { DirClockwise, DirCounterclockwise, DirCount };
    std::array<QRadioButton *, DirCount> optDir{};
    enum Amount { Amount45, Amount90, Amount135, Amount180, AmountCount };
    std::array<QRadioButton *, AmountCount> optAmount{};
    std::array<QLabel *, 8> lblNewDir{}; // by compass direction code
    QPushButton *btnApply = nullptr;     // vaBtn1
    QPushButton *btnClose = nullptr;     // vaBtn2

    // The code a direction becomes with the options chosen now.
    int NewDirection(int oldCode) const;
    void Apply();

private:
    int step() const;
    void preview();
    void setRunning(bool running);

    Job &m_job;
};

} // namespace corvane
