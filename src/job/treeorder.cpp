#include "job/treeorder.h"

#include "data/helpers.h"
#include "job/jobtree.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace corvane {

namespace {

// While a system sorts, its air-load items sort by these texts, which come
// after every ordinary name.
const std::array<QString, 3> kAirLoadSortTexts{QStringLiteral("zzzzzzzzzzzz1"), QStringLiteral("zzzzzzzzzzzz2"),
                                               QStringLiteral("zzzzzzzzzzzz3")};

} // namespace

QString LoadedItemText(const QString &namePrefix, const QString &name, bool hasParent)
{
    if (!hasParent)
        return name;
    return BlankIfEqual(namePrefix + QLatin1Char(' '), QStringLiteral(" ")) + name;
}

QStringList SystemSortTexts(const QStringList &tags, const QStringList &texts)
{
    static const std::array<ItemKind, 3> airLoadKinds{ItemKind::Infiltration, ItemKind::Ventilation, ItemKind::Duct};
    std::array<int, 3> airLoad{-1, -1, -1};
    int index = 0;
    for (std::size_t wanted = 0; wanted < airLoadKinds.size(); ++wanted) {
        while (true) {
            if (index >= tags.size())
                return {};
            const bool found = kindOfTag(tags[index]) == airLoadKinds[wanted];
            if (index == tags.size() - 1)
                return {};
            if (found) {
                airLoad[wanted] = index++;
                break;
            }
            ++index;
        }
    }
    QStringList sortTexts = texts;
    for (std::size_t i = 0; i < airLoad.size(); ++i)
        sortTexts[airLoad[i]] = kAirLoadSortTexts[i];
    return sortTexts;
}

std::vector<int> TextOrder(const QStringList &texts)
{
    std::vector<int> order(static_cast<std::size_t>(texts.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&texts](int a, int b) { return JobTree::compareTexts(texts[a], texts[b]) < 0; });
    return order;
}

} // namespace corvane
