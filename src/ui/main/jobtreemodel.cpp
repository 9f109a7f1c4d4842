/*
 * Presents the job tree to Qt's views without keeping a copy: each valid index carries a pointer
 * to the tree's own item, and rows, parents and display data are read from the tree on demand.
 * Changes travel the other way, as the tree's signals are turned into the model notifications a
 * view needs. The tree must therefore signal before and after each structural change, and its
 * items must stay where they are in memory while indexes point at them.
 */
#include "ui/main/jobtreemodel.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace corvane {

JobTreeModel::JobTreeModel(const JobTree *tree, QObject *parent)
    : QAbstractItemModel(parent)
    , m_tree(tree)
{
    connectTree();
}

void JobTreeModel::setIconProvider(IconProvider provider)
{
    m_iconProvider = std::move(provider);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

void JobTreeModel::connectTree()
{
    // The parent's index is looked up before the tree changes, and an empty parent key gives the
    // invalid index, which stands for the top level. Row is passed twice because one item arrives
    // at a time.
    connect(m_tree, &JobTree::itemAboutToBeAdded, this,
            [this](const QString &parentKey, int row) { beginInsertRows(indexForKey(parentKey), row, row); });
    connect(m_tree, &JobTree::itemAdded, this, [this] { endInsertRows(); });
    // The index has to be taken while the item can still be found by key. Removing its one row
    // takes the whole branch below it along for the view.
    connect(m_tree, &JobTree::itemAboutToBeRemoved, this, [this](const QString &key) {
        const QModelIndex gone = indexForKey(key);
        beginRemoveRows(gone.parent(), gone.row(), gone.row());
    });
    connect(m_tree, &JobTree::itemRemoved, this, [this] { endRemoveRows(); });
    connect(m_tree, &JobTree::aboutToBeCleared, this, [this] { beginResetModel(); });
    connect(m_tree, &JobTree::cleared, this, [this] { endResetModel(); });
    // Sorting changes row numbers but not the items, so the item behind each persistent index is
    // remembered first. The two lists run in parallel and are used again once the sort is done.
    connect(m_tree, &JobTree::childrenAboutToBeSorted, this, [this](const QString &parentKey) {
        const QModelIndex parentIndex = indexForKey(parentKey);
        emit layoutAboutToBeChanged({QPersistentModelIndex(parentIndex)}, QAbstractItemModel::VerticalSortHint);
        m_sortingPersistent = persistentIndexList();
        m_sortingItems.clear();
        for (const QModelIndex &old : std::as_const(m_sortingPersistent))
            m_sortingItems << itemAt(old);
    });
    connect(m_tree, &JobTree::childrenSorted, this, [this](const QString &parentKey) {
        QModelIndexList moved;
        // Each remembered item is asked for its row now: one that went from row 2 to row 0 gets an
        // index with row 0 and the same pointer, so selection and open branches follow the item
        // and not the position.
        for (const JobTree::Item *item : std::as_const(m_sortingItems))
            moved << indexOf(item);
        changePersistentIndexList(m_sortingPersistent, moved);
        m_sortingPersistent.clear();
        m_sortingItems.clear();
        emit layoutChanged({QPersistentModelIndex(indexForKey(parentKey))}, QAbstractItemModel::VerticalSortHint);
    });
    connect(m_tree, &JobTree::expandedChanged, this, [this](const QString &key, bool expanded) {
        const QModelIndex changed = indexForKey(key);
        if (changed.isValid())
            emit expandedChanged(changed, expanded);
    });
    // No role list is passed, so views reread every role, whatever part of the item changed.
    connect(m_tree, &JobTree::itemChanged, this, [this](const QString &key, unsigned) {
        const QModelIndex changed = indexForKey(key);
        if (changed.isValid())
            emit dataChanged(changed, changed);
    });
}

const JobTree::Item *JobTreeModel::itemAt(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<const JobTree::Item *>(index.internalPointer()) : nullptr;
}

QModelIndex JobTreeModel::indexOf(const JobTree::Item *item) const
{
    if (!item)
        return {};
    // The cast only fits the pointer into the index; itemAt reads it back as const.
    return createIndex(m_tree->rowOf(item), 0, const_cast<JobTree::Item *>(item));
}

QIcon JobTreeModel::iconFor(const QString &imageKey) const
{
    return m_iconProvider && !imageKey.isEmpty() ? m_iconProvider(imageKey) : QIcon();
}

QModelIndex JobTreeModel::indexForKey(const QString &key) const
{
    return key.isEmpty() ? QModelIndex() : indexOf(m_tree->find(key));
}

QString JobTreeModel::keyForIndex(const QModelIndex &index) const
{
    const JobTree::Item *item = itemAt(index);
    return item ? item->key : QString();
}

QModelIndex JobTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0 || (parent.isValid() && parent.column() != 0))
        return {};
    const JobTree::Item *parentItem = itemAt(parent);
    // An invalid parent means the top level, so the root items serve as its children.
    const auto &siblings = parentItem ? parentItem->children : m_tree->rootItems();
    if (row >= int(siblings.size()))
        return {};
    return createIndex(row, 0, siblings[std::size_t(row)].get());
}

QModelIndex JobTreeModel::parent(const QModelIndex &child) const
{
    const JobTree::Item *item = itemAt(child);
    // An item without a parent yields the invalid index, as Qt expects for top-level rows.
    return item ? indexOf(item->parent) : QModelIndex();
}

int JobTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const JobTree::Item *parentItem = itemAt(parent);
    return int(parentItem ? parentItem->children.size() : m_tree->rootItems().size());
}

int JobTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant JobTreeModel::data(const QModelIndex &index, int role) const
{
    const JobTree::Item *item = itemAt(index);
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return item->text;
    case Qt::FontRole:
        if (item->bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::ForegroundRole:
        // The test is for a colour being set, not for its value. The mask makes it opaque:
        // 0x336699 becomes 0xFF336699.
        if (item->foreColor)
            return QBrush(QColor::fromRgb(QRgb(0xFF000000u | *item->foreColor)));
        return {};
    case Qt::DecorationRole:
        if (m_iconProvider && !item->imageKey.isEmpty())
            return iconFor(item->imageKey);
        return {};
    case KeyRole: return item->key;
    case TagRole: return item->tag;
    case ImageKeyRole: return item->imageKey;
    default: return {};
    }
}

QHash<int, QByteArray> JobTreeModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractItemModel::roleNames();
    names.insert(KeyRole, "key");
    names.insert(TagRole, "tag");
    names.insert(ImageKeyRole, "imageKey");
    return names;
}

} // namespace corvane
