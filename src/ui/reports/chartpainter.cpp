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

// Sets a pie series made of plan's slices (in number and colouring) to
// their values and labels.
void updatePie(const ChartSpec &plan, QChart &chart, QPieSeries &series)
{
    series.setName(plan.pieCaption);
    double sum = 0;
    for (const ChartSpec::Slice &s : plan.slices)
        sum += s.value;
    const QList<QPieSlice *> slices = series.slices();
    for (int i = 0; i < slices.size(); ++i) {
        QPieSlice *slice = slices[i];
        const ChartSpec::Slice &given = plan.slices[std::size_t(i)];
        slice->setValue(given.value);
        if (given.color) {
            slice->setColor(toColor(*given.color));
            slice->setBorderColor(Qt::white);
        }
        if (plan.slicePercentLabels) {
            // Each label rounded on its own, an exact half to the even side.
            const double pct = sum != 0 ? given.value / sum * 100 : 0;
            slice->setLabel(QString::number(std::nearbyint(pct), 'f', 0) + QLatin1Char('%'));
            // Outside labels are drawn by paintOutsideLabels, kept apart.
            slice->setLabelVisible(!plan.sliceLabelsOutside);
        } else {
            slice->setLabel(given.label);
        }
        slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
        QFont font = slice->labelFont();
        font.setPointSizeF(plan.sliceLabelPointSize);
        slice->setLabelFont(font);
    }
    // The legend names the slices, whatever their labels show.
    const QList<QLegendMarker *> markers = chart.legend()->markers(&series);
    for (int i = 0; i < markers.size() && i < int(plan.slices.size()); ++i)
        markers[i]->setLabel(plan.slices[std::size_t(i)].label);
}

void fillPie(const ChartSpec &plan, QChart &chart)
{
    auto *series = new QPieSeries;
    for (const ChartSpec::Slice &s : plan.slices)
        series->append(s.label, s.value);
    chart.addSeries(series);
    updatePie(plan, chart, *series);
}

// The start and span (degrees) of each of plan's slices as a pie series
// made for plan holds them. The series keeps a slice's angles over a change
// of values that leaves them nearly as they were, so a refilled series may
// hold them a hair apart from a new one's; a label placed by them moves
// sides (a slice of nothing at the top of the pie) or changes places with
// its neighbour (several of nothing together) over such a hair, so labels
// are placed by the angles of a series made afresh.
std::vector<std::pair<double, double>> freshAngles(const ChartSpec &plan)
{
    QPieSeries series;
    for (const ChartSpec::Slice &s : plan.slices)
        series.append(s.label, s.value);
    std::vector<std::pair<double, double>> angles;
    for (const QPieSlice *slice : series.slices())
        angles.emplace_back(slice->startAngle(), slice->angleSpan());
    return angles;
}

// The slices' percentages around the pie, in scene units: each label beside
// its slice's middle on a short leader line, and the labels of one side
// moved apart vertically so that small neighbouring slices ("0%", "1%")
// never print over each other.
void paintOutsideLabels(const ChartSpec &plan, QChart &chart, QPainter &painter)
{
    QPieSeries *series = nullptr;
    for (QAbstractSeries *s : chart.series())
        if ((series = qobject_cast<QPieSeries *>(s)))
            break;
    if (!series || !plan.slicePercentLabels || !plan.sliceLabelsOutside)
        return;
    const QRectF plot = chart.plotArea();
    const QPointF centre = plot.center();
    const double radius = std::min(plot.width(), plot.height()) / 2 * series->pieSize();
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, int(std::lround(plan.sliceLabelPointSize * 96.0 / 72.0))));
    const QFontMetricsF metrics(font);
    const double lineHeight = metrics.height();

    struct Placed {
        QString text;
        QPointF anchor; // on the slice's rim
        double y;       // the label's centre line
        bool right;
    };
    std::vector<Placed> placed;
    const std::vector<std::pair<double, double>> angles = freshAngles(plan);
    const QList<QPieSlice *> slices = series->slices();
    for (qsizetype i = 0; i < slices.size() && i < qsizetype(angles.size()); ++i) {
        const auto [start, span] = angles[std::size_t(i)];
        const double mid = (start + span / 2) * M_PI / 180.0; // 0 at 12 o'clock, clockwise
        const QPointF dir(std::sin(mid), -std::cos(mid));
        placed.push_back({slices[i]->label(), centre + dir * radius, centre.y() + dir.y() * radius * 1.18,
                          dir.x() >= 0});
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

void setupAxis(QValueAxis &axis, const ChartSpec::Axis &plan)
{
    axis.setTitleText(plan.title);
    if (plan.min)
        axis.setMin(*plan.min);
    if (plan.max)
        axis.setMax(*plan.max);
    if (plan.tickCount > 1)
        axis.setTickCount(plan.tickCount);
    if (!plan.labelFormat.isEmpty())
        axis.setLabelFormat(plan.labelFormat);
}

// Sets line series made of plan's series (in number and colouring) and
// their axes to plan's points, pens and ranges.
void updateXY(const ChartSpec &plan, const QList<QLineSeries *> &lines, QValueAxis &x, QValueAxis &y)
{
    for (int i = 0; i < lines.size(); ++i) {
        const ChartSpec::Series &s = plan.series[std::size_t(i)];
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
    setupAxis(x, plan.xAxis);
    setupAxis(y, plan.yAxis);
}

void fillXY(const ChartSpec &plan, QChart &chart)
{
    auto *x = new QValueAxis;
    auto *y = new QValueAxis;
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    QList<QLineSeries *> lines;
    for (const ChartSpec::Series &s : plan.series) {
        auto *series = new QLineSeries;
        series->setName(s.name);
        for (const auto &[px, py] : s.points)
            series->append(px, py);
        chart.addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
        lines.append(series);
    }
    updateXY(plan, lines, *x, *y);
}

// What a chart made for plan keeps from it when refilled for another plan:
// charts of the same shape can share one chart, refilled. A refill changes
// nothing that moves the legend or the plot area: the legend's texts and
// the slices' or lines' number and colouring are part of the shape. An
// axis range the chart chooses itself is not kept over a refill, so such
// charts have no shape to share.
QString chartShape(const ChartSpec &plan)
{
    QString shape = QString::number(int(plan.type));
    shape += plan.titleVisible ? u'T' : u't';
    shape += plan.legendVisible ? u'L' : u'l';
    shape += QString::number(int(plan.legendAt));
    if (plan.type == ChartSpec::Type::Pie) {
        shape += plan.slicePercentLabels ? u'%' : u'v';
        shape += plan.sliceLabelsOutside ? u'o' : u'i';
        shape += QString::number(plan.sliceLabelPointSize) + u'|';
        for (const ChartSpec::Slice &s : plan.slices)
            shape += (s.color ? QString::number(*s.color, 16) : QString(u'n')) + u',' + s.label + u'\n';
        return shape;
    }
    for (const ChartSpec::Axis *axis : {&plan.xAxis, &plan.yAxis}) {
        if (!axis->min || !axis->max)
            return {};
        shape += u'|' + QString::number(axis->tickCount > 1 ? axis->tickCount : 0) + u',' + axis->labelFormat;
    }
    // The legend's texts are kept too.
    for (const ChartSpec::Series &s : plan.series)
        shape += (s.color ? u'c' : u'n') + s.name + u'\n';
    return shape;
}

} // namespace

// A chart in its scene, with the shape of the plan it was made for.
struct ChartPainter::Slot {
    QString shape;
    QGraphicsScene scene;
    QChart *chart = nullptr;
};

ChartPainter::ChartPainter() = default;
ChartPainter::~ChartPainter() = default;

void ChartPainter::paint(const ChartSpec &plan, QPainter &painter, const QRectF &target, double dpi)
{
    if (plan.type == ChartSpec::Type::None || target.isEmpty())
        return;
    const bool pie = plan.type == ChartSpec::Type::Pie;
    const QString shape = chartShape(plan);
    std::unique_ptr<Slot> slot;
    if (!shape.isEmpty()) {
        const auto found = std::find_if(m_kept.begin(), m_kept.end(),
                                        [&](const std::unique_ptr<Slot> &kept) { return kept->shape == shape; });
        if (found != m_kept.end()) {
            slot = std::move(*found);
            m_kept.erase(found);
        }
    }
    bool refilled = false;
    if (slot) {
        QChart &chart = *slot->chart;
        const QList<QAbstractSeries *> series = chart.series();
        if (pie && series.size() == 1) {
            auto *pieSeries = qobject_cast<QPieSeries *>(series.front());
            if (pieSeries && pieSeries->count() == qsizetype(plan.slices.size())) {
                updatePie(plan, chart, *pieSeries);
                refilled = true;
            }
        } else if (!pie && series.size() == qsizetype(plan.series.size())) {
            QList<QLineSeries *> lines;
            for (QAbstractSeries *s : series)
                if (auto *line = qobject_cast<QLineSeries *>(s))
                    lines.append(line);
            auto *x = qobject_cast<QValueAxis *>(chart.axes(Qt::Horizontal).value(0));
            auto *y = qobject_cast<QValueAxis *>(chart.axes(Qt::Vertical).value(0));
            if (x && y && lines.size() == series.size()) {
                updateXY(plan, lines, *x, *y);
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
        chart->legend()->setVisible(plan.legendVisible);
        chart->legend()->setAlignment(legendAlignment(plan.legendAt));
        if (pie)
            fillPie(plan, *chart);
        else
            fillXY(plan, *chart);
    }
    QChart *chart = slot->chart;
    QGraphicsScene &scene = slot->scene;
    const QString title = plan.titleVisible ? plan.title : QString();
    const bool sameTitle = chart->title() == title;
    chart->setTitle(title);
    // A pie's caption prints centred under the pie, as the row label of the
    // chart's data.
    QRectF chartArea = target;
    if (plan.type == ChartSpec::Type::Pie && !plan.pieCaption.isEmpty()) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(10);
        const double line = QFontMetricsF(font, painter.device()).lineSpacing() * 1.5;
        chartArea.setBottom(target.bottom() - line);
        painter.save();
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(target.left(), chartArea.bottom(), target.width(), line), Qt::AlignCenter,
                         plan.pieCaption);
        painter.restore();
    }
    const QSizeF screenSize(chartArea.width() * 96.0 / dpi, chartArea.height() * 96.0 / dpi);
    const bool sameSize = chart->size() == screenSize;
    chart->setGeometry(QRectF(QPointF(0, 0), screenSize));
    if (QGraphicsLayout *layout = chart->layout()) {
        // A refilled pie of the same size and title lays out as it did: its
        // slices follow their values by themselves and its legend is the
        // same. Lines change their axes' labels, so their chart lays out
        // again.
        if (refilled && !(pie && sameTitle && sameSize))
            layout->invalidate();
        layout->activate();
    }
    scene.setSceneRect(QRectF(QPointF(0, 0), screenSize));
    painter.save();
    scene.render(&painter, chartArea, scene.sceneRect(), Qt::IgnoreAspectRatio);
    painter.restore();
    if (plan.type == ChartSpec::Type::Pie) {
        painter.save();
        painter.translate(chartArea.topLeft());
        painter.scale(chartArea.width() / screenSize.width(), chartArea.height() / screenSize.height());
        paintOutsideLabels(plan, *chart, painter);
        painter.restore();
    }
    if (!shape.isEmpty()) {
        constexpr std::size_t kKept = 4;
        if (m_kept.size() == kKept)
            m_kept.erase(m_kept.begin());
        m_kept.push_back(std::move(slot));
    }
}

} // namespace corvane::reports
