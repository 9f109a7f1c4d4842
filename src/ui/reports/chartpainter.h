// Paints a chart host's chart (reports/engine/report.h ChartSpec) with Qt
// Charts into a rectangle of a painter.
#pragma once

#include "reports/engine/report.h"

#include <QRectF>

#include <memory>
#include <vector>

class QPainter;

namespace corvane::reports {

// Paints the charts of a document. Each chart is laid out at screen size
// (96 dpi) and scaled into its target, so its fonts keep their point sizes.
// A chart of the same shape as one of the last few painted (a report set
// alternates its heat loss and heat gain pies) reuses that chart, refilled,
// instead of making its own.
class ChartPainter {
public:
    ChartPainter();
    ~ChartPainter();
    ChartPainter(const ChartPainter &) = delete;
    ChartPainter &operator=(const ChartPainter &) = delete;

    void paint(const ChartSpec &chart, QPainter &painter, const QRectF &target, double dpi);

private:
    struct Slot;
    // The charts kept for refilling, the one painted last at the back.
    std::vector<std::unique_ptr<Slot>> m_kept;
};

} // namespace corvane::reports
