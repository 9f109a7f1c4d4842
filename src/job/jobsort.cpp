// Sorting the job tree: a system's zones and rooms in name order with its
// infiltration, ventilation and duct-load items last, and the systems under
// the job root in name order.

#include "job/job.h"

#include "data/errors.h"
#include "job/treeorder.h"

namespace corvane {

namespace {

const QString kModule = QStringLiteral("modMain");

} // namespace

void Job::SortSystem(const QString &systemKey)
{
    TrapVoid(kModule, QStringLiteral("SortSystem()"), [&] { sortSystem(systemKey); });
}

void Job::sortSystem(const QString &systemKey)
{
    const QString system = systemKey.isEmpty() ? m_store.CurSystem() : systemKey;
    if (system.isEmpty() || !m_tree.contains(system))
        return;
    const QStringList children = m_tree.children(system);
    QStringList tags;
    QStringList texts;
    for (const QString &child : children) {
        tags << m_tree.tag(child);
        texts << m_tree.text(child);
    }
    const QStringList sortTexts = SystemSortTexts(tags, texts);
    if (sortTexts.isEmpty())
        return;
    QHash<QString, QString> sortTextOf;
    for (int i = 0; i < children.size(); ++i)
        sortTextOf.insert(children[i], sortTexts[i]);
    m_tree.sortChildren(system, [&sortTextOf](const JobTree::Item &item) { return sortTextOf.value(item.key); });
}

void Job::SortHouse()
{
    TrapVoid(kModule, QStringLiteral("SortHouse()"), [&] {
        const QString root = m_store.CurRootNode();
        if (!root.isEmpty())
            m_tree.sortChildren(root);
    });
}

} // namespace corvane
