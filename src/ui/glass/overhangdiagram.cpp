#include "ui/glass/overhangdiagram.h"

#include <QPainter>

namespace corvane {

OverhangDiagram::OverhangDiagram(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("overhangDiagram"));
    setMinimumSize(120, 100);
}

void OverhangDiagram::setActive(bool active)
{
    m_active = active;
    update();
}

void OverhangDiagram::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor structure = m_active ? QColor(0, 0, 0) : QColor(128, 128, 128);
    const QColor measure = m_active ? QColor(192, 0, 0) : QColor(128, 128, 128);
    const double w = width();
    const double h = height();
    const double wall = w * 0.55;
    // Wall face, overhang, window opening.
    p.setPen(QPen(structure, 2));
    p.drawLine(QPointF(wall, 4), QPointF(wall, h - 4));
    p.drawLine(QPointF(wall, h * 0.12), QPointF(w * 0.15, h * 0.12));
    p.drawRect(QRectF(wall - 6, h * 0.32, 6, h * 0.55));
    // Measures: projection, distance to the window top, window height, and
    // the shade line from the overhang's edge.
    p.setPen(QPen(measure, 1, Qt::DashLine));
    p.drawLine(QPointF(w * 0.15, h * 0.06), QPointF(wall, h * 0.06));
    p.drawLine(QPointF(wall + 8, h * 0.12), QPointF(wall + 8, h * 0.32));
    p.drawLine(QPointF(wall + 18, h * 0.32), QPointF(wall + 18, h * 0.87));
    p.drawLine(QPointF(w * 0.15, h * 0.12), QPointF(wall, h * 0.6));
}

} // namespace corvane
