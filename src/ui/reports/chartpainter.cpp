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

#include <cmath>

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
        if (spec.slicePercentLabels) {
            // Each label rounded on its own, an exact half to the even side.
            const double pct = sum != 0 ? spec.slices[std::size_t(i)].value / sum * 100 : 0;
            slice->setLabel(QString::number(std::nearbyint(pct), 'f', 0) + QLatin1Char('%'));
            slice->setLabelVisible(true);
        }
        slice->setLabelPosition(spec.sliceLabelsOutside ? QPieSlice::LabelOutside : QPieSlice::LabelInsideHorizontal);
        QFont font = slice->labelFont();
        font.setPointSizeF(spec.sliceLabelPointSize);
        slice->setLabelFont(font);
    }
    // The legend names the slices, whatever their labels show.
    const QList<QLegendMarker *> markers = chart.legend()->markers(series);
    for (int i = 0; i < markers.size() && i < int(spec.slices.size()); ++i)
        markers[i]->setLabel(spec.slices[std::size_t(i)].label);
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
}

} // namespace corvane::reports
