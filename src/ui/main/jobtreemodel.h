#pragma once
// The item model through which the main window's tree view shows the job tree.
//
// A thin adapter: it owns nothing of the job, maps the job tree's about-to/done
// signal pairs onto row insertions, removals, layout changes and resets, and
// answers the display roles from the tree's items (text, bold, colour, picture).

#include "job/jobtree.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <functional>

namespace corvane {

class JobTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    enum Role {
        KeyRole = Qt::UserRole + 1, // the item's tree key
        TagRole,                    // the item's tag word
        ImageKeyRole,               // the item's picture key ("room", "Wall", ...)
    };

    // The picture of an image key; the main window supplies its image list.
    using IconProvider = std::function<QIcon(const QString &imageKey)>;

    explicit JobTreeModel(const JobTree *tree, QObject *parent = nullptr);

    void setIconProvider(IconProvider provider);
    // The picture the tree shows for an item of that image key; a null icon
    // for an empty key or without a provider.
    QIcon iconFor(const QString &imageKey) const;

    // The index of the item with that key; invalid when absent.
    QModelIndex indexForKey(const QString &key) const;
    // The key of the item at index; empty for an invalid index.
    QString keyForIndex(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    // An item's branch was opened or closed in the job tree (also from code):
    // the view follows with QTreeView::setExpanded.
    void expandedChanged(const QModelIndex &index, bool expanded);

private:
    const JobTree::Item *itemAt(const QModelIndex &index) const;
    QModelIndex indexOf(const JobTree::Item *item) const;
    void connectTree();

    const JobTree *m_tree;
    IconProvider m_iconProvider;
    QModelIndexList m_sortingPersistent;
    QList<const JobTree::Item *> m_sortingItems;
};

} // namespace corvane
