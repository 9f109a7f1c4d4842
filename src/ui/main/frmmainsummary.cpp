// The "Summary" tab: choosing it stores the editor on screen, recalculates
// and rolls up every system and rebuilds the summary tree as a copy of the
// job tree without the air-load items, with "CFM Estimates" and "Type
// Breakdowns" first under each system. Choosing "Load" again reopens the
// selected item's editor.
#include "ui/main/frmmain.h"

#include "data/appstate.h"
#include "data/database.h"
#include "data/helpers.h"
#include "job/editorregistry.h"
#include "job/itemkind.h"
#include "job/job.h"
#include "job/jobrows.h"
#include "job/nodekey.h"
#include "ui/common/windowhelpers.h"
#include "ui/main/jobtreemodel.h"

#include <QColor>
#include <QTabWidget>
#include <QTreeWidget>

#include <vector>

namespace corvane {

namespace {

constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kTagRole = Qt::UserRole + 2;

QTreeWidgetItem *addSummaryItem(QTreeWidgetItem *parent, const QString &key, const QString &text, const QString &tag)
{
    auto *item = new QTreeWidgetItem(parent, {text});
    item->setData(0, kKeyRole, key);
    item->setData(0, kTagRole, tag);
    return item;
}

} // namespace

void FrmMain::SSTab1_Click(int tab)
{
    if (tab == 1) {
        if (CheckPendingInput(state())) {
            showFirstTab();
            return;
        }
        // Every form the dispatch shows answers the store; the information
        // pane's and the settings form's store nothing.
        if (m_editors)
            if (EditorForm *active = m_editors->activeEditor())
                active->SaveNode();
        {
            const BusyCursor busy;
            CalcSummary();
            PopSummary();
        }
        selectSummaryCounterpart();
    } else if (tab == 0) {
        const QString selected = m_job->tree().selectedKey();
        if (!selected.isEmpty())
            NodeClick(selected);
    }
}

void FrmMain::CalcSummary()
{
    if (m_rollUp)
        m_rollUp->RecalcAndRollUp();
}

void FrmMain::PopSummary()
{
    m_summary->clear();
    m_summaryItems.clear();
    // The copy is built apart from the tree and joins it whole: the view
    // then lays its rows out once, not once per item.
    auto *root = new QTreeWidgetItem(QStringList{QStringLiteral("Summary")});
    root->setData(0, kKeyRole, QStringLiteral("n0"));
    root->setData(0, kTagRole, QStringLiteral("load"));
    root->setIcon(0, m_model->data(m_model->indexForKey(QStringLiteral("n0")), Qt::DecorationRole).value<QIcon>());
    m_summaryItems.reserve(m_job->tree().count() + 1);
    m_summaryItems.insert(QStringLiteral("n0"), root);
    std::vector<QTreeWidgetItem *> expanded;
    CopySumNodes(root, QStringLiteral("n0"), expanded);
    m_summary->addTopLevelItem(root);
    for (QTreeWidgetItem *item : expanded)
        item->setExpanded(true);
    root->setExpanded(true);
}

void FrmMain::CopySumNodes(QTreeWidgetItem *parent, const QString &parentKey, std::vector<QTreeWidgetItem *> &expanded)
{
    const JobTree::Item *from = m_job->tree().find(parentKey);
    if (!from)
        return;
    // The job tree's items are walked as they stand, each found once.
    const auto copyChildren = [&](auto &&self, QTreeWidgetItem *into, const JobTree::Item &of) -> void {
        for (const auto &child : of.children) {
            const JobTree::Item *item = child.get();
            const ItemKind kind = kindOfTag(item->tag);
            if (kind == ItemKind::Infiltration || kind == ItemKind::Ventilation || kind == ItemKind::Duct)
                continue;
            const QString &key = item->key;
            QTreeWidgetItem *copy = addSummaryItem(into, key, item->text, item->tag);
            m_summaryItems.insert(key, copy);
            copy->setIcon(0, m_model->iconFor(item->imageKey));
            if (item->bold) {
                QFont font = copy->font(0);
                font.setBold(true);
                copy->setFont(0, font);
            }
            if (item->foreColor)
                copy->setForeground(0, QColor::fromRgb(*item->foreColor));
            if (kind == ItemKind::System) {
                const QString cfmKey = key + QStringLiteral("-cfm");
                for (QTreeWidgetItem *entry :
                     {addSummaryItem(copy, cfmKey, QStringLiteral("CFM Estimates"), QStringLiteral("cfmest")),
                      addSummaryItem(copy, cfmKey + QStringLiteral("-type"), QStringLiteral("Type Breakdowns"),
                                     QStringLiteral("typelist"))}) {
                    QFont font = entry->font(0);
                    font.setBold(true);
                    entry->setFont(0, font);
                }
            }
            self(self, copy, *item);
            if (item->expanded)
                expanded.push_back(copy);
        }
    };
    copyChildren(copyChildren, parent, *from);
}

void FrmMain::selectSummaryCounterpart()
{
    const QString selected = m_job->tree().selectedKey();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem *target = m_summaryItems.value(QStringLiteral("n0"));
    bool numeric = false;
    selected.mid(1).toInt(&numeric);
    if (selected != QLatin1String("n0") && numeric) {
        // The system the selected item lies under, answered from the job tree.
        JobRows rows(state().dbLoadData);
        rows.setTree(&m_job->tree());
        if (QTreeWidgetItem *found = m_summaryItems.value(NodeKey(rows.systemOf(NodeIdOf(selected)))))
            target = found;
    }
    if (target)
        m_summary->setCurrentItem(target);
}

} // namespace corvane
