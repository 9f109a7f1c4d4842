#pragma once
// The order in which the job tree shows a loaded job's items, shared by the
// tree's sort and by the job's row reads, so that both give the same order.
//
// Loading adds every row under its parent in id order; a system's children
// are then sorted by name with its infiltration, ventilation and duct-load
// items last (see Job::SortSystem), the other items keep id order.

#include <QString>
#include <QStringList>

#include <vector>

namespace corvane {

// The text of a loaded item: its name, after its name prefix and a blank when
// the item has a parent and a prefix.
QString LoadedItemText(const QString &namePrefix, const QString &name, bool hasParent);

// The texts a system's children sort by, given the children's tags and texts
// in their present order: the text, or for the infiltration, ventilation and
// duct-load items a text after every ordinary name. Empty when the sort leaves
// the children as they are: one forward walk must find "inf", then "vent",
// then "duct" before the last child (a system whose duct item is last is in
// order already; one whose air-load items are missing or out of order is left
// alone).
QStringList SystemSortTexts(const QStringList &tags, const QStringList &texts);

// The stable order of texts by JobTree::compareTexts: positions into texts.
std::vector<int> TextOrder(const QStringList &texts);

} // namespace corvane
