#include "ui/editors/frmaed.h"

#include "data/errors.h"
#include "job/jobrows.h"
#include "job/nodekey.h"
#include "ui/editors/editorprotocol.h"

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

namespace corvane {

namespace {

// A job tree is a few levels deep; a deeper walk means rows that point at
// each other, which would never end.
constexpr int kMaxDepth = 64;

} // namespace

FrmAED::FrmAED(Database &jobDb, QWidget *parent)
    : QDialog(parent), m_db(jobDb)
{
    setObjectName(QStringLiteral("frmAED"));
    setWindowTitle(kCaption);
    resize(720, 480);
    m_chart = new QChart;
    m_chart->setTitle(kCaption);
    m_chart->legend()->setVisible(true);
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    auto *hours = new QValueAxis(m_chart);
    hours->setTitleText(QStringLiteral("Hour"));
    hours->setRange(kFirstHour, kLastHour);
    hours->setTickCount(13); // 12 major divisions
    hours->setMinorTickCount(0);
    hours->setLabelFormat(QStringLiteral("%d"));
    auto *loads = new QValueAxis(m_chart);
    loads->setTitleText(QStringLiteral("BTU/Hr"));
    m_chart->addAxis(hours, Qt::AlignBottom);
    m_chart->addAxis(loads, Qt::AlignLeft);
    for (QLineSeries *&line : m_series) {
        line = new QLineSeries(m_chart);
        m_chart->addSeries(line);
        line->attachAxis(hours);
        line->attachAxis(loads);
    }
    auto *view = new QChartView(m_chart, this);
    view->setRenderHint(QPainter::Antialiasing);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(view);
    UpdateAEDGraph(AedHours{}, false);
}

void FrmAED::AddAED(AedHours &hours, const QString &nodeKey)
{
    addAed(hours, NodeIdOf(nodeKey), 0);
}

void FrmAED::addAed(AedHours &hours, int id, int depth)
{
    if (depth > kMaxDepth)
        throw Error(ErrorNumber::DatabaseEngine,
                    QStringLiteral("The job's rows below item %1 form a loop; the AED hours cannot be gathered.").arg(id));
    const JobRows rows(m_db);
    if (const std::optional<NodeRow> row = rows.node(id)) {
        const QString tag = row->tag();
        if (tag == QLatin1String("window") || tag == QLatin1String("skylight")) {
            for (int hour = kFirstHour; hour <= kLastHour; ++hour)
                hours[hour - kFirstHour] += row->number(QStringLiteral("aed%1").arg(hour));
        }
    }
    for (const NodeRow &child : rows.children(id))
        addAed(hours, child.id(), depth + 1);
}

void FrmAED::CalcAEDGraph(const QString &nodeKey, bool fenestrationCurve)
{
    AedHours hours{};
    AddAED(hours, nodeKey);
    UpdateAEDGraph(hours, fenestrationCurve);
}

void FrmAED::ShowAEDGraph(const AedHours &hours)
{
    UpdateAEDGraph(hours, false);
    exec();
}

void FrmAED::UpdateAEDGraph(const AedHours &hours, bool fenestrationCurve)
{
    m_series[0]->setName(fenestrationCurve ? QStringLiteral("Hourly Fenestration Load Curve")
                                           : QStringLiteral("AED Curve"));
    m_series[1]->setName(QStringLiteral("DAL"));
    m_series[2]->setName(QStringLiteral("1.3"));
    m_series[3]->setName(QStringLiteral("1.5"));
    // The average is taken over the hours 8 to 19, as the test takes it.
    double sum = 0;
    for (int hour = kFirstHour; hour < kLastHour; ++hour)
        sum += hours[hour - kFirstHour];
    const double average = sum / 12;
    const double levels[3] = {average, 1.3 * average, 1.5 * average};
    double top = 0;
    for (QLineSeries *line : m_series)
        line->clear();
    for (int hour = kFirstHour; hour <= kLastHour; ++hour) {
        const double value = hours[hour - kFirstHour];
        m_series[0]->append(hour, value);
        for (int i = 0; i < 3; ++i)
            m_series[i + 1]->append(hour, levels[i]);
        top = std::max({top, value, levels[2]});
    }
    if (auto *axis = qobject_cast<QValueAxis *>(m_chart->axes(Qt::Vertical).value(0)))
        axis->setRange(0, top > 0 ? top * 1.1 : 1);
}

void ShowItemAEDGraph(Database &jobDb, const QString &nodeKey, QWidget *parent)
{
    AedHours hours{};
    // Each showing has a window of its own, discarded when it is closed.
    FrmAED graph(jobDb, parent);
    graph.AddAED(hours, nodeKey);
    graph.ShowAEDGraph(hours);
}

QPushButton *MakeAEDGraphButton(EditorProtocol &editor, Database &jobDb, QWidget *parent)
{
    auto *button = new QPushButton(FrmAED::kCaption, parent);
    button->setObjectName(QStringLiteral("cmdAED"));
    button->setToolTip(QStringLiteral("Shows the hourly glass load of this item with its average and the AED limits"));
    QObject::connect(button, &QPushButton::clicked, parent, [&editor, &jobDb, parent] {
        if (!editor.holdsItem())
            return;
        TrapVoid(editor.formName(), QStringLiteral("cmdAED_Click()"),
                 [&] { ShowItemAEDGraph(jobDb, editor.itemKey(), parent); });
    });
    return button;
}

} // namespace corvane
