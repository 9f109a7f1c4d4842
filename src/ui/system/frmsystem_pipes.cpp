// The system editor's hot-water pipe lines: the grid of pipe runs, their
// heat losses and total, and the rows stored for the system.
#include "ui/system/frmsystem.h"

#include "calc/equipment/equipmentrules.h"
#include "calc/equipment/pipelines.h"
#include "controls/calcfield/calcdouble.h"
#include "data/appstate.h"
#include "data/database.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "job/job.h"

#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>
#include <optional>

namespace corvane {

using namespace equipment;

namespace {

const QStringList kPipeHeadings = {"Pipe Size",  "Pipe Type",   "Insulation", "Pipe Length",
                                   "Room Temp.", "Water Temp.", "Heat Loss",  "ID"};

} // namespace

void FrmSystem::setupPipeGrid(double widthFactor03, double widthFactor35, double widthFactor6)
{
    vsfpipe->setRowCount(1);
    const double w = vsfpipe->width();
    for (int c = 0; c < 8; ++c) {
        auto *item = new QTableWidgetItem(kPipeHeadings[c]);
        item->setTextAlignment(Qt::AlignCenter);
        vsfpipe->setItem(0, c, item);
        const double factor = c < 3 ? widthFactor03 : c < 6 ? widthFactor35 : widthFactor6;
        vsfpipe->setColumnWidth(c, std::max(60, static_cast<int>(RoundHalfUp(w / 7 * factor, 0))));
    }
    vsfpipe->setColumnHidden(7, true);
}

QString FrmSystem::addPipeLoss()
{
    QStringList losses;
    for (int r = 1; r < vsfpipe->rowCount(); ++r)
        losses << (vsfpipe->item(r, 6) ? vsfpipe->item(r, 6)->text() : QString());
    const QString total = PipeLinesTotal(losses);
    fpdsinput[0]->setText(total);
    return total;
}

void FrmSystem::SavePipeLoss()
{
    const QString tag = m_job.tree().contains(m_key) ? m_job.tree().tag(m_key) : kSystemTag;
    QList<QStringList> lines;
    for (int r = 1; r < vsfpipe->rowCount(); ++r) {
        QStringList line;
        for (int c = 0; c < 8; ++c)
            line << (vsfpipe->item(r, c) ? vsfpipe->item(r, c)->text() : QString());
        lines << line;
    }
    equipment::StoreSystemPipeLines(m_state.dbLoadData, itemId(), tag, lines);
    addPipeLoss();
}

double FrmSystem::lineLoss() const
{
    return PipeLineLoss(fpDS3[0]->DoubleValue(), m_pipeFactor, fpDS3[2]->DoubleValue(), fpDS3[1]->DoubleValue());
}

void FrmSystem::pipeFieldsChanged()
{
    m_lineLoss = lineLoss();
    if (m_lineLoss >= 0)
        fpdsinput[1]->setText(NumberText(m_lineLoss));
}

void FrmSystem::pipePicked(const QString &key)
{
    if (!key.isEmpty()) {
        m_pipeId = key.toInt();
        if (const std::optional<double> factor = PipeFactor(m_state.dbInternalLoads, m_pipeId)) {
            m_pipeFactor = *factor;
            pipeFieldsChanged();
        }
        return;
    }
    if (m_state.gTreeBusy)
        return;
    if (!loading())
        SaveNode();
    if (!loading() && m_job.services().componentLoads)
        m_job.services().componentLoads->CalcNodeLoad(m_key);
}

void FrmSystem::vbtinternal_Click(int index)
{
    const auto pipeRow = [this] { return FindPipeType(m_state.dbInternalLoads, m_pipeId); };
    const auto inputsOk = [this] {
        const std::pair<int, const char *> checks[] = {{1, "Please input room temperature"},
                                                       {0, "Please input pipe length"},
                                                       {2, "Please input water temperature"}};
        for (const auto &[field, message] : checks) {
            if (fpDS3[field]->DoubleValue() == 0) {
                prompt().message(QLatin1String(message));
                fpDS3[field]->setFocus();
                return false;
            }
        }
        return true;
    };
    const auto fillRow = [this](int r, const PipeType &pipe) {
        const QString cells[] = {pipe.size, pipe.type, pipe.insulation, NumberText(fpDS3[0]->DoubleValue()),
                                 NumberText(fpDS3[1]->DoubleValue()), NumberText(fpDS3[2]->DoubleValue()),
                                 NumberText(m_lineLoss), pipe.id};
        for (int c = 0; c < 8; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignCenter);
            vsfpipe->setItem(r, c, item);
        }
    };
    const auto selectedRows = [this] {
        QList<int> rows;
        for (const QModelIndex &i : vsfpipe->selectionModel()->selectedRows())
            if (i.row() >= 1)
                rows << i.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    };

    switch (index) {
    case 0: {
        if (m_pipeFactor > 0) {
            if (const std::optional<PipeType> pipe = pipeRow()) {
                m_pipeFactor = pipe->factor;
                if (!inputsOk())
                    return;
                m_lineLoss = lineLoss();
                const int r = vsfpipe->rowCount();
                vsfpipe->insertRow(r);
                fillRow(r, *pipe);
            }
        }
        SavePipeLoss();
        UpdateSysTotals();
        break;
    }
    case 1: {
        const QList<int> rows = selectedRows();
        for (auto it = rows.crbegin(); it != rows.crend(); ++it)
            vsfpipe->removeRow(*it);
        if (!rows.isEmpty())
            SavePipeLoss();
        addPipeLoss();
        UpdateSysTotals();
        SavePipeLoss();
        break;
    }
    case 2: {
        const QList<int> rows = selectedRows();
        if (rows.size() > 1) {
            prompt().message(QStringLiteral("Please only select one record"));
            return;
        }
        if (rows.size() == 1) {
            if (const std::optional<PipeType> pipe = pipeRow()) {
                m_pipeFactor = pipe->factor;
                if (!inputsOk())
                    return;
                m_lineLoss = lineLoss();
                fillRow(rows.first(), *pipe);
            }
        }
        addPipeLoss();
        SavePipeLoss();
        UpdateSysTotals();
        break;
    }
    default:
        break; // printing the grid goes through the reports
    }
}

} // namespace corvane
