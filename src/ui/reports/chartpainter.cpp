#include "ui/reports/chartpainter.h"

#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvane::reports {

namespace {

QColor toColor(Rgb rgb)
{
    return QColor::fromRgb((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

Qt::PenStyle penStyle(LineStyle style)
{
    switch (style) {
    case LineStyle::Transparent: return Qt::NoPen;
    case LineStyle::Dash: return Qt::DashLine;
    case LineStyle::Dot: return Qt::DotLine;
    case LineStyle::DashDot: return Qt::DashDotLine;
    case LineStyle::DashDotDot: return Qt::DashDotDotLine;
    case LineStyle::Solid: break;
    }
    return Qt::SolidLine;
}

Qt::Alignment legendAlignment(ChartSpec::LegendAt at)
{
    switch (at) {
    case ChartSpec::LegendAt::Bottom: return Qt::AlignBottom;
    case ChartSpec::LegendAt::Top: return Qt::AlignTop;
    case ChartSpec::LegendAt::Left: return Qt::AlignLeft;
    case ChartSpec::LegendAt::Right: break;
    }
    return Qt::AlignRight;
}

void fillPie(const ChartSpec &spec, QChart &chart)
{
    auto *series = new QPieSeries;
    series->setName(spec.pieCaption);
    for (const ChartSpec::Slice &s : spec.slices)
        series->append(s.label, s.value);
    chart.addSeries(series);
    double sum = 0;
    for (const ChartSpec::Slice &s : spec.slices)
        sum += s.value;
    const QList<QPieSlice *> slices = series->slices();
    for (int i = 0; i < slices.size(); ++i) {
        QPieSlice *slice = slices[i];
        const ChartSpec::Slice &given = spec.slices[std::size_t(i)];
        if (given.color) {
            slice->setColor(toColor(*given.color));
            slice->setBorderColor(Qt::white);
        }
        if (spec.slicePercentLabels) {
            // Each label rounded on its own, an exact half to the even side.
            const double pct = sum != 0 ? given.value / sum * 100 : 0;
            slice->setLabel(QString::number(std::nearbyint(pct), 'f', 0) + QLatin1Char('%'));
            // Outside labels are drawn by paintOutsideLabels, kept apart.
            slice->setLabelVisible(!spec.sliceLabelsOutside);
        }
        slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
        QFont font = slice->labelFont();
        font.setPointSizeF(spec.sliceLabelPointSize);
        slice->setLabelFont(font);
    }
    // The legend names the slices, whatever their labels show.
    const QList<QLegendMarker *> markers = chart.legend()->markers(series);
    for (int i = 0; i < markers.size() && i < int(spec.slices.size()); ++i)
        markers[i]->setLabel(spec.slices[std::size_t(i)].label);
}

// The slices' percentages around the pie, in scene units: each label beside
// its slice's middle on a short leader line, and the labels of one side
// moved apart vertically so that small neighbouring slices ("0%", "1%")
// never print over each other.
void paintOutsideLabels(const ChartSpec &spec, QChart &chart, QPainter &painter)
{
    QPieSeries *series = nullptr;
    for (QAbstractSeries *s : chart.series())
        if ((series = qobject_cast<QPieSeries *>(s)))
            break;
    if (!series || !spec.slicePercentLabels || !spec.sliceLabelsOutside)
        return;
    const QRectF plot = chart.plotArea();
    const QPointF centre = plot.center();
    const double radius = std::min(plot.width(), plot.height()) / 2 * series->pieSize();
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, int(std::lround(spec.sliceLabelPointSize * 96.0 / 72.0))));
    const QFontMetricsF metrics(font);
    const double lineHeight = metrics.height();

    struct Placed {
        QString text;
        QPointF anchor; // on the slice's rim
        double y;       // the label's centre line
        bool right;
    };
    std::vector<Placed> placed;
    for (QPieSlice *slice : series->slices()) {
        const double mid = (slice->startAngle() + slice->angleSpan() / 2) * M_PI / 180.0; // 0 at 12 o'clock, clockwise
        const QPointF dir(std::sin(mid), -std::cos(mid));
        placed.push_back({slice->label(), centre + dir * radius, centre.y() + dir.y() * radius * 1.18, dir.x() >= 0});
    }
    for (const bool right : {false, true}) {
        std::vector<Placed *> side;
        for (Placed &p : placed)
            if (p.right == right)
                side.push_back(&p);
        std::stable_sort(side.begin(), side.end(), [](const Placed *a, const Placed *b) { return a->y < b->y; });
        for (std::size_t i = 1; i < side.size(); ++i)
            side[i]->y = std::max(side[i]->y, side[i - 1]->y + lineHeight);
        // Labels pushed below the chart move back up together.
        const double bottom = chart.geometry().bottom() - lineHeight / 2;
        if (!side.empty() && side.back()->y > bottom) {
            side.back()->y = bottom;
            for (std::size_t i = side.size() - 1; i-- > 0;)
                side[i]->y = std::min(side[i]->y, side[i + 1]->y - lineHeight);
        }
    }
    painter.save();
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 0.75));
    const double gap = radius * 0.22;
    for (const Placed &p : placed) {
        const double x = centre.x() + (p.right ? 1 : -1) * (radius + gap);
        const QPointF elbow(x, p.y);
        painter.drawLine(p.anchor, elbow);
        const double width = metrics.horizontalAdvance(p.text) + 2;
        const QRectF box(p.right ? x + 2 : x - 2 - width, p.y - lineHeight / 2, width, lineHeight);
        painter.drawText(box, Qt::AlignVCenter | (p.right ? Qt::AlignLeft : Qt::AlignRight), p.text);
    }
    painter.restore();
}

void setupAxis(QValueAxis &axis, const ChartSpec::Axis &spec)
{
    axis.setTitleText(spec.title);
    if (spec.min)
        axis.setMin(*spec.min);
    if (spec.max)
        axis.setMax(*spec.max);
    if (spec.tickCount > 1)
        axis.setTickCount(spec.tickCount);
    if (!spec.labelFormat.isEmpty())
        axis.setLabelFormat(spec.labelFormat);
}

void fillXY(const ChartSpec &spec, QChart &chart)
{
    auto *x = new QValueAxis;
    auto *y = new QValueAxis;
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    for (const ChartSpec::Series &s : spec.series) {
        auto *series = new QLineSeries;
        series->setName(s.name);
        for (const auto &[px, py] : s.points)
            series->append(px, py);
        chart.addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
        QPen pen = series->pen();
        if (s.color)
            pen.setColor(toColor(*s.color));
        pen.setStyle(penStyle(s.style));
        pen.setWidthF(s.width);
        series->setPen(pen);
    }
    setupAxis(*x, spec.xAxis);
    setupAxis(*y, spec.yAxis);
}

} // namespace

void PaintChart(const ChartSpec &spec, QPainter &painter, const QRectF &target, double dpi)
{
    if (spec.type == ChartSpec::Type::None || target.isEmpty())
        return;
    QGraphicsScene scene;
    auto *chart = new QChart;
    scene.addItem(chart);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chart->setTitle(spec.titleVisible ? spec.title : QString());
    chart->legend()->setVisible(spec.legendVisible);
    chart->legend()->setAlignment(legendAlignment(spec.legendAt));
    if (spec.type == ChartSpec::Type::Pie)
        fillPie(spec, *chart);
    else
        fillXY(spec, *chart);
    // A pie's caption prints centred under the pie, as the row label of the
    // chart's data.
    QRectF chartArea = target;
    if (spec.type == ChartSpec::Type::Pie && !spec.pieCaption.isEmpty()) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(10);
        const double line = QFontMetricsF(font, painter.device()).lineSpacing() * 1.5;
        chartArea.setBottom(target.bottom() - line);
        painter.save();
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(target.left(), chartArea.bottom(), target.width(), line), Qt::AlignCenter,
                         spec.pieCaption);
        painter.restore();
    }
    const QSizeF screenSize(chartArea.width() * 96.0 / dpi, chartArea.height() * 96.0 / dpi);
    chart->setGeometry(QRectF(QPointF(0, 0), screenSize));
    if (QGraphicsLayout *layout = chart->layout())
        layout->activate();
    scene.setSceneRect(QRectF(QPointF(0, 0), screenSize));
    painter.save();
    scene.render(&painter, chartArea, scene.sceneRect(), Qt::IgnoreAspectRatio);
    painter.restore();
    if (spec.type == ChartSpec::Type::Pie) {
        painter.save();
        painter.translate(chartArea.topLeft());
        painter.scale(chartArea.width() / screenSize.width(), chartArea.height() / screenSize.height());
        paintOutsideLabels(spec, *chart, painter);
        painter.restore();
    }
}

} // namespace corvane::reports
