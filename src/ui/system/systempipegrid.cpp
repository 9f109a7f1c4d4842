#include "ui/system/systempipegrid.h"

#include "calc/equipment/equipmentrules.h"
#include "calc/equipment/pipelines.h"
#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/appstate.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "ui/common/databaserowsource.h"
#include "ui/common/gridprint.h"
#include "ui/common/objectnames.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <optional>

namespace corvane {

using namespace equipment;

namespace {

const QStringList kPipeHeadings = {"Pipe Size",  "Pipe Type",   "Insulation", "Pipe Length",
                                   "Room Temp.", "Water Temp.", "Heat Loss",  "ID"};

} // namespace

SystemPipeGrid::SystemPipeGrid(AppState &state, SystemGuard guard, QWidget *parent)
    : QGroupBox(QStringLiteral("Hot Water Piping Loads"), parent)
    , m_state(state)
    , m_guard(std::move(guard))
{
    buildLayout();
    dd2->setDatabase(m_state.dataPath(QStringLiteral("internaloads.mdb")));
    dd2->setTable(QStringLiteral("piping"));
    dd2->setFillWidth(false);
    dd2->setDd1list(QStringLiteral("PipeSize|PipeType|Insulation"));
    dd2->setItemKeyField(QStringLiteral("ID"));
    dd2->setHideOptionButtons(true);
    try {
        dd2->Reset();
    } catch (const Error &) {
        // A data folder without the pipe table shows an empty pick list.
    }
    setupGrid(1.1, 1.3, 1.1);
    connectHandlers();
}

void SystemPipeGrid::buildLayout()
{
    auto *pipe = new QGridLayout(this);
    dd2 = named(NewDrillDownList(this), QStringLiteral("dd2"));
    dd2->setMinimumHeight(120);
    // The drill-down takes the frame's spare width, so that its lists stand
    // side by side at their own widths; the fields keep theirs.
    dd2->setMinimumWidth(420);
    pipe->addWidget(dd2, 0, 0, 4, 1);
    pipe->setColumnStretch(0, 1);
    const std::pair<LineField, const char *> lineFields[] = {{PipeLength, "Enter Pipe Length (Ft.)"},
                                                             {RoomTemp, "Enter Room Temperature"},
                                                             {WaterTemp, "Enter WaterTemperature"}};
    for (const auto &[field, caption] : lineFields) {
        fpDS3[field] = systemCalcField(this, "fpDS3", field);
        pipe->addWidget(new QLabel(QLatin1String(caption)), field, 1);
        pipe->addWidget(fpDS3[field], field, 2);
    }
    fpdsinput[LineLoss] = systemCell(this, element("fpdsinput", LineLoss), true);
    pipe->addWidget(new QLabel(QStringLiteral("BTUH Loss")), 3, 1);
    pipe->addWidget(fpdsinput[LineLoss], 3, 2);
    vsfpipe = named(new QTableWidget(1, ColumnCount, this), QStringLiteral("vsfpipe"));
    vsfpipe->horizontalHeader()->hide();
    vsfpipe->verticalHeader()->hide();
    vsfpipe->setSelectionBehavior(QAbstractItemView::SelectRows);
    vsfpipe->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vsfpipe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pipe->addWidget(vsfpipe, 4, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    const std::pair<Button, const char *> captions[] = {
        {AddLine, "Add Line"}, {RemoveLine, "Remove Line"}, {UpdateLine, "Update Line"}, {PrintGrid, "Print Grid"}};
    for (const auto &[button, caption] : captions) {
        vbtinternal[button] = named(new QPushButton(QLatin1String(caption)), element("vbtinternal", button));
        buttons->addWidget(vbtinternal[button]);
    }
    buttons->addStretch();
    buttons->addWidget(new QLabel(QStringLiteral("Total BTUHLoss")));
    fpdsinput[TotalLoss] = systemCell(this, element("fpdsinput", TotalLoss), true);
    buttons->addWidget(fpdsinput[TotalLoss]);
    pipe->addLayout(buttons, 5, 0, 1, 3);
}

void SystemPipeGrid::connectHandlers()
{
    connect(dd2, &tavrel::Tavrel::ItemSelChange, this, [this](const QString &key) {
        m_guard(QStringLiteral("dd2_ItemSelChange()"), [this, key] { pipePicked(key); });
    });
    for (quenta::calcDouble *field : fpDS3)
        connect(field, &quenta::calcDouble::Change, this, &SystemPipeGrid::lineFieldsChanged);
    for (int i = 0; i < 4; ++i)
        connect(vbtinternal[i], &QPushButton::clicked, this, [this, i] {
            m_guard(QStringLiteral("vbtinternal_Click(%1)").arg(i), [this, i] { vbtinternal_Click(i); });
        });
}

void SystemPipeGrid::setupGrid(double widthFactor03, double widthFactor35, double widthFactor6)
{
    vsfpipe->setRowCount(1);
    const double w = vsfpipe->width();
    for (int c = 0; c < ColumnCount; ++c) {
        auto *item = new QTableWidgetItem(kPipeHeadings[c]);
        item->setTextAlignment(Qt::AlignCenter);
        vsfpipe->setItem(0, c, item);
        const double factor = c < LengthColumn ? widthFactor03 : c < HeatLossColumn ? widthFactor35 : widthFactor6;
        vsfpipe->setColumnWidth(c, equipment::PipeGridColumnWidth(w, factor));
    }
    vsfpipe->setColumnHidden(IdColumn, true);
}

void SystemPipeGrid::showLines(const QList<QStringList> &lines)
{
    for (const QStringList &line : lines) {
        const int r = vsfpipe->rowCount();
        vsfpipe->insertRow(r);
        for (int c = 0; c < ColumnCount; ++c)
            vsfpipe->setItem(r, c, new QTableWidgetItem(line.value(c)));
    }
}

QList<QStringList> SystemPipeGrid::lines() const
{
    QList<QStringList> lines;
    for (int r = 1; r < vsfpipe->rowCount(); ++r) {
        QStringList line;
        for (int c = 0; c < ColumnCount; ++c)
            line << (vsfpipe->item(r, c) ? vsfpipe->item(r, c)->text() : QString());
        lines << line;
    }
    return lines;
}

QString SystemPipeGrid::addPipeLoss()
{
    QStringList losses;
    for (int r = 1; r < vsfpipe->rowCount(); ++r)
        losses << (vsfpipe->item(r, HeatLossColumn) ? vsfpipe->item(r, HeatLossColumn)->text() : QString());
    const QString total = PipeLinesTotal(losses);
    fpdsinput[TotalLoss]->setText(total);
    return total;
}

double SystemPipeGrid::lineLoss() const
{
    return PipeLineLoss(fpDS3[PipeLength]->DoubleValue(), m_pipeFactor, fpDS3[WaterTemp]->DoubleValue(),
                        fpDS3[RoomTemp]->DoubleValue());
}

void SystemPipeGrid::lineFieldsChanged()
{
    m_lineLoss = lineLoss();
    if (m_lineLoss >= 0)
        fpdsinput[LineLoss]->setText(NumberText(m_lineLoss));
}

void SystemPipeGrid::pipePicked(const QString &key)
{
    if (key.isEmpty()) {
        if (pickCleared)
            pickCleared();
        return;
    }
    m_pipeId = key.toInt();
    if (const std::optional<double> factor = PipeFactor(m_state.dbInternalLoads, m_pipeId)) {
        m_pipeFactor = *factor;
        lineFieldsChanged();
    }
}

bool SystemPipeGrid::lineInputsOk()
{
    const std::pair<LineField, const char *> checks[] = {{RoomTemp, "Please input room temperature"},
                                                         {PipeLength, "Please input pipe length"},
                                                         {WaterTemp, "Please input water temperature"}};
    for (const auto &[field, message] : checks) {
        if (fpDS3[field]->DoubleValue() == 0) {
            prompt().message(QLatin1String(message));
            fpDS3[field]->setFocus();
            return false;
        }
    }
    return true;
}

void SystemPipeGrid::fillRow(int r, const PipeType &pipe)
{
    const QString cells[ColumnCount] = {pipe.size,
                                        pipe.type,
                                        pipe.insulation,
                                        NumberText(fpDS3[PipeLength]->DoubleValue()),
                                        NumberText(fpDS3[RoomTemp]->DoubleValue()),
                                        NumberText(fpDS3[WaterTemp]->DoubleValue()),
                                        NumberText(m_lineLoss),
                                        pipe.id};
    for (int c = 0; c < ColumnCount; ++c) {
        auto *item = new QTableWidgetItem(cells[c]);
        item->setTextAlignment(Qt::AlignCenter);
        vsfpipe->setItem(r, c, item);
    }
}

QList<int> SystemPipeGrid::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &i : vsfpipe->selectionModel()->selectedRows())
        if (i.row() >= 1)
            rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void SystemPipeGrid::addLine()
{
    if (m_pipeFactor > 0) {
        if (const std::optional<PipeType> pipe = FindPipeType(m_state.dbInternalLoads, m_pipeId)) {
            m_pipeFactor = pipe->factor;
            if (!lineInputsOk())
                return;
            m_lineLoss = lineLoss();
            const int r = vsfpipe->rowCount();
            vsfpipe->insertRow(r);
            fillRow(r, *pipe);
        }
    }
    if (linesEdited)
        linesEdited();
}

void SystemPipeGrid::removeLines()
{
    const QList<int> rows = selectedRows();
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        vsfpipe->removeRow(*it);
    addPipeLoss();
    if (linesEdited)
        linesEdited();
}

void SystemPipeGrid::updateLine()
{
    const QList<int> rows = selectedRows();
    if (rows.size() > 1) {
        prompt().message(QStringLiteral("Please only select one record"));
        return;
    }
    if (rows.size() == 1) {
        if (const std::optional<PipeType> pipe = FindPipeType(m_state.dbInternalLoads, m_pipeId)) {
            m_pipeFactor = pipe->factor;
            if (!lineInputsOk())
                return;
            m_lineLoss = lineLoss();
            fillRow(rows.first(), *pipe);
        }
    }
    addPipeLoss();
    if (linesEdited)
        linesEdited();
}

void SystemPipeGrid::vbtinternal_Click(int index)
{
    switch (index) {
    case AddLine: addLine(); break;
    case RemoveLine: removeLines(); break;
    case UpdateLine: updateLine(); break;
    case PrintGrid: {
        QPrinter printer;
        printPipeGrid(printer);
        break;
    }
    default: break;
    }
}

bool SystemPipeGrid::printPipeGrid(QPrinter &printer, bool showDialog)
{
    // The visible columns, the heading row bold.
    GridPrintout printout;
    printout.docName = kPrintDocument;
    QList<int> shown;
    for (int c = 0; c < ColumnCount; ++c)
        if (!vsfpipe->isColumnHidden(c))
            shown << c;
    for (int r = 0; r < vsfpipe->rowCount(); ++r) {
        PrintedLine line;
        line.bold = r == 0;
        for (int c : shown)
            line.cells << (vsfpipe->item(r, c) ? vsfpipe->item(r, c)->text() : QString());
        printout.lines << line;
    }
    return corvane::PrintGrid(printer, printout, vsfpipe, showDialog);
}

} // namespace corvane
