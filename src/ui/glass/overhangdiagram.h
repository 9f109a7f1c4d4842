#pragma once
// The picture of the overhang frame: the wall, the overhang above the window,
// the window and the sun's shade line. Drawn in black and dark red while the
// overhang inputs are in use, in grey when not.

#include <QWidget>

namespace corvane {

class OverhangDiagram : public QWidget {
    Q_OBJECT
public:
    explicit OverhangDiagram(QWidget *parent = nullptr);

    void setActive(bool active);
    bool active() const { return m_active; }
    QSize sizeHint() const override { return {150, 120}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_active = false;
};

} // namespace corvane
