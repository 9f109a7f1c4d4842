#include "ui/editors/frmaed.h"

#include "data/errors.h"
#include "job/jobrows.h"
#include "ui/editors/editorprotocol.h"

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

namespace corvane {

FrmAED::FrmAED(Database &jobDb, QWidget *parent)
    : QDialog(parent)
    , m_db(jobDb)
{
    setObjectName(QStringLiteral("frmAED"));
    setWindowTitle(kCaption);
    resize(720, 480);
    const AedGraph empty = corvane::UpdateAEDGraph(AedHours{}, false);
    m_chart = new QChart;
    m_chart->setTitle(empty.title);
    m_chart->legend()->setVisible(true);
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    auto *hours = new QValueAxis(m_chart);
    hours->setTitleText(empty.xTitle);
    hours->setRange(empty.xMin, empty.xMax);
    hours->setTickCount(empty.xMajorDivisions + 1);
    hours->setMinorTickCount(0);
    hours->setLabelFormat(QStringLiteral("%d"));
    auto *loads = new QValueAxis(m_chart);
    loads->setTitleText(empty.yTitle);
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
    draw(empty);
}

void FrmAED::AddAED(AedHours &hours, const QString &nodeKey)
{
    corvane::AddAED(JobRows(m_db), hours, nodeKey);
}

void FrmAED::CalcAEDGraph(const QString &nodeKey, bool fenestrationCurve)
{
    draw(corvane::CalcAEDGraph(JobRows(m_db), nodeKey, fenestrationCurve));
}

void FrmAED::ShowAEDGraph(const AedHours &hours)
{
    UpdateAEDGraph(hours, false);
    exec();
}

void FrmAED::UpdateAEDGraph(const AedHours &hours, bool fenestrationCurve)
{
    draw(corvane::UpdateAEDGraph(hours, fenestrationCurve));
}

void FrmAED::draw(const AedGraph &graph)
{
    double top = 0;
    for (std::size_t i = 0; i < m_series.size(); ++i) {
        QLineSeries *line = m_series[i];
        const AedGraphSeries &s = graph.series[i];
        line->setName(s.label);
        line->clear();
        for (std::size_t h = 0; h < s.x.size(); ++h) {
            line->append(s.x[h], s.y[h]);
            top = std::max(top, s.y[h]);
        }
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
