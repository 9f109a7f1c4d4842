// Sorting the job tree: a system's zones and rooms in name order with its
// infiltration, ventilation and duct-load items last, and the systems under
// the job root in name order.

#include "job/job.h"

#include "data/errors.h"

#include <array>

namespace corvane {

namespace {

const QString kModule = QStringLiteral("modMain");

// While a system sorts, its air-load items sort by these texts, which come
// after every ordinary name.
const std::array<QString, 3> kAirLoadSortTexts{QStringLiteral("zzzzzzzzzzzz1"),
                                               QStringLiteral("zzzzzzzzzzzz2"),
                                               QStringLiteral("zzzzzzzzzzzz3")};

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
    // One forward walk finds "inf", then "vent", then "duct". Reaching the
    // last child ends the walk without sorting: a system whose duct item is
    // last is in order already, and one whose air-load items are missing or
    // out of order is left alone.
    const QStringList children = m_tree.children(system);
    static const std::array<QString, 3> tags{QStringLiteral("inf"), QStringLiteral("vent"),
                                             QStringLiteral("duct")};
    std::array<QString, 3> airLoad;
    int index = 0;
    for (std::size_t wanted = 0; wanted < tags.size(); ++wanted) {
        while (true) {
            if (index >= children.size())
                return;
            const QString &child = children[index];
            const bool found = m_tree.tag(child) == tags[wanted];
            if (index == children.size() - 1)
                return;
            ++index;
            if (found) {
                airLoad[wanted] = child;
                break;
            }
        }
    }
    m_tree.sortChildren(system, [&airLoad](const JobTree::Item &item) {
        for (std::size_t i = 0; i < airLoad.size(); ++i) {
            if (item.key == airLoad[i])
                return kAirLoadSortTexts[i];
        }
        return item.text;
    });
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
