// Paints a chart host's chart (reports/engine/report.h ChartSpec) with Qt
// Charts into a rectangle of a painter.
#pragma once

#include "reports/engine/report.h"

#include <QRectF>

#include <memory>

class QPainter;

namespace corvane::reports {

// dpi is the painter device's resolution; the chart is laid out at screen
// size (96 dpi) and scaled into target, so its fonts keep their point sizes.
void PaintChart(const ChartSpec &chart, QPainter &painter, const QRectF &target, double dpi);

// Paints charts as PaintChart does, for a document of many charts: a chart
// of the same shape as the one before it of its kind (pie or lines) reuses
// that chart, refilled, instead of making its own.
class ChartPainter {
public:
    ChartPainter();
    ~ChartPainter();
    ChartPainter(const ChartPainter &) = delete;
    ChartPainter &operator=(const ChartPainter &) = delete;

    void paint(const ChartSpec &chart, QPainter &painter, const QRectF &target, double dpi);

private:
    struct Slot;
    std::unique_ptr<Slot> m_pie;
    std::unique_ptr<Slot> m_xy;
};

} // namespace corvane::reports
