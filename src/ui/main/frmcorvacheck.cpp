#include "ui/main/frmcorvacheck.h"

#include "data/appstate.h"
#include "data/helpers.h"
#include "job/jobtree.h"
#include "ui/common/entryguard.h"
#include "ui/common/windowhelpers.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

namespace {

// The window's sizes, in twips as the form gives them.
constexpr int kClientWidthTwips = 8775;
constexpr int kClientHeightTwips = 3495;
constexpr int kListCapTwips = 2500;
constexpr int kListMarginTwips = 60;
constexpr int kFrameFallbackTwips = 300;

int pixels(const QWidget *widget, int twips)
{
    return qRound(twips * widget->logicalDpiY() / 1440.0);
}

} // namespace

FrmCorvaCheck::FrmCorvaCheck(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmCorvaCheck"));
    setWindowTitle(kCaption);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    vsfg = new QTableWidget(this);
    vsfg->setObjectName(QStringLiteral("vsfg"));
    vsfg->setColumnCount(2);
    vsfg->horizontalHeader()->hide();
    vsfg->verticalHeader()->hide();
    vsfg->horizontalHeader()->setStretchLastSection(true);
    vsfg->setColumnHidden(0, true);
    vsfg->setSelectionBehavior(QAbstractItemView::SelectRows);
    vsfg->setSelectionMode(QAbstractItemView::SingleSelection);
    vsfg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vsfg->setWordWrap(true);
    layout->addWidget(vsfg);
    resize(pixels(this, kClientWidthTwips), pixels(this, kClientHeightTwips));
    connect(vsfg, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        GuardEntry(objectName(), QStringLiteral("vsfg_DblClick"), [&] {
            const QTableWidgetItem *cell = vsfg->item(row, 0);
            emit rowActivated(cell ? cell->text() : QString());
        });
    });
}

CorvaCheck::CorvaCheck(AppState &state, const JobTree &tree, std::function<void(const QString &)> open, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_tree(tree)
    , m_open(std::move(open))
{
    setInputCheckList(this);
}

CorvaCheck::~CorvaCheck()
{
    if (inputCheckList() == this)
        setInputCheckList(nullptr);
    unload();
}

void CorvaCheck::Generate(bool &found)
{
    refresh(false, false, found);
}

void CorvaCheck::GenerateAll(bool &found)
{
    refresh(false, true, found);
}

void CorvaCheck::AutoGenerate(bool &found)
{
    refresh(true, true, found);
    m_state.gCheckFoundErrors = found;
}

void CorvaCheck::refresh(bool gate, bool everyItem, bool &found)
{
    // The gate never applies the airflow rule; the full refresh leaves it
    // out while the list belongs to a gate run.
    const bool withAirflow = !gate && !m_state.gCheckAutoRun;
    std::vector<InputFinding> findings;
    if (m_rules)
        findings = everyItem ? m_rules->check(withAirflow) : m_rules->checkChanged(withAirflow);
    const bool visible = m_window && m_window->isVisible();
    if (findings.empty() && !visible) {
        found = false;
        unload();
        return;
    }
    if (!m_window) {
        m_window = new FrmCorvaCheck;
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        m_shownRows.clear();
        connect(m_window, &FrmCorvaCheck::rowActivated, this, [this](const QString &key) {
            if (key.isEmpty() || CheckPendingInput(m_state) || !m_tree.contains(key))
                return;
            m_open(key);
        });
    }
    // The rows as key and text, each pair in turn.
    QStringList rowTexts;
    rowTexts.reserve(2 * qsizetype(findings.size()));
    for (const InputFinding &finding : findings) {
        const QString key = QStringLiteral("n%1").arg(finding.node);
        rowTexts << key << GenNodeTitle(key) + QStringLiteral(" - ") + finding.message;
    }
    if (!gate && rowTexts.isEmpty())
        rowTexts << QString() << kNoErrorsRow;
    QTableWidget *grid = m_window->vsfg;
    // An edit that changed no finding (most keystrokes) leaves the list, its
    // place and its size as they are.
    if (rowTexts == m_shownRows && grid->rowCount() * 2 == rowTexts.size()) {
        found = true;
        return;
    }
    m_shownRows = rowTexts;
    const int remembered = grid->currentRow();
    grid->setUpdatesEnabled(false);
    grid->setRowCount(0);
    for (qsizetype i = 0; i < rowTexts.size(); i += 2) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        grid->setItem(row, 0, new QTableWidgetItem(rowTexts[i]));
        grid->setItem(row, 1, new QTableWidgetItem(rowTexts[i + 1]));
    }
    // The rows wrap at the width the text column has on screen: a window not
    // shown yet has laid out neither its list nor the list's stretched
    // column, so both are set here first.
    m_window->layout()->activate();
    grid->horizontalHeader()->resizeSection(1, std::max(1, grid->maximumViewportSize().width()
                                                               - grid->verticalScrollBar()->sizeHint().width()));
    grid->resizeRowsToContents();

    // The window's height follows the list, up to a cap.
    int rows = 0;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows += grid->rowHeight(r);
    int frame = m_window->height() - grid->height();
    if (frame < 0)
        frame = pixels(m_window, kFrameFallbackTwips);
    const int cap = pixels(m_window, kListCapTwips);
    m_window->resize(m_window->width(), rows < cap ? rows + frame + pixels(m_window, kListMarginTwips) : cap + frame);

    if (remembered > 0 && remembered < grid->rowCount()) {
        grid->setCurrentCell(remembered, 1);
        grid->scrollToItem(grid->item(remembered, 1));
    }
    grid->setUpdatesEnabled(true);
    found = true;
}

QString CorvaCheck::GenNodeTitle(const QString &key) const
{
    if (!m_tree.contains(key))
        return QString();
    QString title = m_tree.text(key);
    QString current = key;
    while (!m_tree.parentKey(current).isEmpty() && m_tree.kind(current) != ItemKind::System) {
        current = m_tree.parentKey(current);
        title += QStringLiteral(", in ") + m_tree.text(current);
    }
    return title;
}

void CorvaCheck::showOnTop()
{
    if (!m_window)
        return;
    m_window->show();
    SetTopMost(m_window, true);
    m_window->raise();
    m_window->activateWindow();
}

void CorvaCheck::vsfg_DblClick(int row)
{
    if (m_window)
        emit m_window->vsfg->cellDoubleClicked(row, 1);
}

void CorvaCheck::unload()
{
    delete m_window.data();
}

} // namespace corvane
