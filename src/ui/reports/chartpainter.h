// Paints a chart host's chart (reports/engine/report.h ChartSpec) with Qt
// Charts into a rectangle of a painter.
#pragma once

#include "reports/engine/report.h"

#include <QRectF>

class QPainter;

namespace corvane::reports {

// dpi is the painter device's resolution; the chart is laid out at screen
// size (96 dpi) and scaled into target, so its fonts keep their point sizes.
void PaintChart(const ChartSpec &chart, QPainter &painter, const QRectF &target, double dpi);

} // namespace corvane::reports
