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
#include <memory>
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

// Sets a pie series made of spec's slices (in number and colouring) to
// their values and labels.
void updatePie(const ChartSpec &spec, QChart &chart, QPieSeries &series)
{
    series.setName(spec.pieCaption);
    double sum = 0;
    for (const ChartSpec::Slice &s : spec.slices)
        sum += s.value;
    const QList<QPieSlice *> slices = series.slices();
    for (int i = 0; i < slices.size(); ++i) {
        QPieSlice *slice = slices[i];
        const ChartSpec::Slice &given = spec.slices[std::size_t(i)];
        slice->setValue(given.value);
        slice->setLabel(given.label);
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
    const QList<QLegendMarker *> markers = chart.legend()->markers(&series);
    for (int i = 0; i < markers.size() && i < int(spec.slices.size()); ++i)
        markers[i]->setLabel(spec.slices[std::size_t(i)].label);
}

void fillPie(const ChartSpec &spec, QChart &chart)
{
    auto *series = new QPieSeries;
    for (const ChartSpec::Slice &s : spec.slices)
        series->append(s.label, s.value);
    chart.addSeries(series);
    updatePie(spec, chart, *series);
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

// Sets line series made of spec's series (in number and colouring) and
// their axes to spec's points, pens and ranges.
void updateXY(const ChartSpec &spec, const QList<QLineSeries *> &lines, QValueAxis &x, QValueAxis &y)
{
    for (int i = 0; i < lines.size(); ++i) {
        const ChartSpec::Series &s = spec.series[std::size_t(i)];
        QLineSeries *series = lines[i];
        series->setName(s.name);
        QList<QPointF> points;
        points.reserve(qsizetype(s.points.size()));
        for (const auto &[px, py] : s.points)
            points.append(QPointF(px, py));
        series->replace(points);
        QPen pen = series->pen();
        if (s.color)
            pen.setColor(toColor(*s.color));
        pen.setStyle(penStyle(s.style));
        pen.setWidthF(s.width);
        series->setPen(pen);
    }
    setupAxis(x, spec.xAxis);
    setupAxis(y, spec.yAxis);
}

void fillXY(const ChartSpec &spec, QChart &chart)
{
    auto *x = new QValueAxis;
    auto *y = new QValueAxis;
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    QList<QLineSeries *> lines;
    for (const ChartSpec::Series &s : spec.series) {
        auto *series = new QLineSeries;
        series->setName(s.name);
        for (const auto &[px, py] : s.points)
            series->append(px, py);
        chart.addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
        lines.append(series);
    }
    updateXY(spec, lines, *x, *y);
}

// What a chart made for spec keeps from it when refilled for another spec:
// charts of the same shape can share one chart, refilled. An axis range the
// chart chooses itself is not kept over a refill, so such charts have no
// shape to share.
QString chartShape(const ChartSpec &spec)
{
    QString shape = QString::number(int(spec.type));
    shape += spec.titleVisible ? u'T' : u't';
    shape += spec.legendVisible ? u'L' : u'l';
    shape += QString::number(int(spec.legendAt));
    // A refilled pie places its slices' labels differently: pies are made
    // afresh.
    if (spec.type != ChartSpec::Type::XYLine)
        return {};
    for (const ChartSpec::Axis *axis : {&spec.xAxis, &spec.yAxis}) {
        if (!axis->min || !axis->max)
            return {};
        shape += u'|' + QString::number(axis->tickCount > 1 ? axis->tickCount : 0) + u',' + axis->labelFormat;
    }
    // The legend's texts are kept too.
    for (const ChartSpec::Series &s : spec.series)
        shape += (s.color ? u'c' : u'n') + s.name + u'\n';
    return shape;
}

} // namespace

// A chart in its scene, with the shape of the spec it was made for.
struct ChartPainter::Slot {
    QString shape;
    QGraphicsScene scene;
    QChart *chart = nullptr;
};

ChartPainter::ChartPainter() = default;
ChartPainter::~ChartPainter() = default;

void ChartPainter::paint(const ChartSpec &spec, QPainter &painter, const QRectF &target, double dpi)
{
    if (spec.type == ChartSpec::Type::None || target.isEmpty())
        return;
    const bool pie = spec.type == ChartSpec::Type::Pie;
    std::unique_ptr<Slot> &slot = pie ? m_pie : m_xy;
    const QString shape = chartShape(spec);
    bool refilled = false;
    if (slot && !shape.isEmpty() && slot->shape == shape) {
        QChart &chart = *slot->chart;
        const QList<QAbstractSeries *> series = chart.series();
        if (pie && series.size() == 1) {
            auto *pieSeries = qobject_cast<QPieSeries *>(series.front());
            if (pieSeries && pieSeries->count() == qsizetype(spec.slices.size())) {
                updatePie(spec, chart, *pieSeries);
                refilled = true;
            }
        } else if (!pie && series.size() == qsizetype(spec.series.size())) {
            QList<QLineSeries *> lines;
            for (QAbstractSeries *s : series)
                if (auto *line = qobject_cast<QLineSeries *>(s))
                    lines.append(line);
            auto *x = qobject_cast<QValueAxis *>(chart.axes(Qt::Horizontal).value(0));
            auto *y = qobject_cast<QValueAxis *>(chart.axes(Qt::Vertical).value(0));
            if (x && y && lines.size() == series.size()) {
                updateXY(spec, lines, *x, *y);
                refilled = true;
            }
        }
    }
    if (!refilled) {
        slot = std::make_unique<Slot>();
        slot->shape = shape;
        slot->chart = new QChart;
        slot->scene.addItem(slot->chart);
        QChart *chart = slot->chart;
        chart->setAnimationOptions(QChart::NoAnimation);
        chart->setBackgroundRoundness(0);
        chart->setDropShadowEnabled(false);
        chart->legend()->setVisible(spec.legendVisible);
        chart->legend()->setAlignment(legendAlignment(spec.legendAt));
        if (pie)
            fillPie(spec, *chart);
        else
            fillXY(spec, *chart);
    }
    QChart *chart = slot->chart;
    QGraphicsScene &scene = slot->scene;
    chart->setTitle(spec.titleVisible ? spec.title : QString());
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
    if (QGraphicsLayout *layout = chart->layout()) {
        if (refilled)
            layout->invalidate();
        layout->activate();
    }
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

void PaintChart(const ChartSpec &spec, QPainter &painter, const QRectF &target, double dpi)
{
    ChartPainter().paint(spec, painter, target, dpi);
}

} // namespace corvane::reports
