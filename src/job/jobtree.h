#pragma once
// The job tree: the display state of the open job, addressed by tree key.
//
// Each item carries the key ("n" + node id, or one of the fixed keys
// "custinfo" and "setup"), its text, tag, picture key, bold and colour, and
// whether its branch is expanded. The rows of `nodes` are the truth for ids,
// parents, kinds and names; this tree only mirrors them for display. It lives
// in the core without widgets: the main window shows it through a thin item
// model that listens to the about-to/done signal pairs below.
//
// Keys are unique. Adding appends the item as the last child of its parent (or
// as the last root). Sorting an item's children is a one-shot reorder: items
// added later are appended again and stay where they land until the next sort.

#include "job/itemkind.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace corvane {

class JobTree : public QObject {
    Q_OBJECT

public:
    // One item of the tree. Read through the const pointers that find() and
    // the navigation functions hand out; change it through JobTree.
    struct Item {
        QString key;
        QString text;
        QString tag;
        QString imageKey;
        bool bold = false;
        std::optional<quint32> foreColor; // 0xRRGGBB; empty = the default colour
        bool expanded = false;
        Item *parent = nullptr;
        std::vector<std::unique_ptr<Item>> children;
    };

    // Which display fields an itemChanged signal is about.
    enum Field : unsigned {
        TextField = 0x1,
        TagField = 0x2,
        ImageField = 0x4,
        BoldField = 0x8,
        ColorField = 0x10,
        ExpandedField = 0x20,
    };

    explicit JobTree(QObject *parent = nullptr);
    ~JobTree() override;

    // Adds an item as the last child of parentKey, or as the last root when
    // parentKey is empty. Fails (false, nothing added) when the key exists
    // already, is empty, or the parent key is not in the tree.
    bool add(const QString &parentKey, const QString &key, const QString &text, const QString &imageKey = {});
    // Removes the item and everything under it; false when the key is absent.
    bool remove(const QString &key);
    // Removes every item.
    void clear();

    bool contains(const QString &key) const;
    const Item *find(const QString &key) const; // nullptr when absent
    int count() const;                          // all items, at every level

    // Navigation; an empty text means "none".
    QString parentKey(const QString &key) const;
    QString firstChild(const QString &key) const;
    QString nextSibling(const QString &key) const;
    QString rootOf(const QString &key) const; // top-level item of the branch
    int childCount(const QString &key) const;
    QStringList children(const QString &key) const; // empty key: the roots
    QStringList roots() const { return children({}); }
    const std::vector<std::unique_ptr<Item>> &rootItems() const { return m_roots; }
    // Place of an item among its siblings (or among the roots); -1 for null.
    int rowOf(const Item *item) const;

    // Display fields. Getters give the default for an absent key; setters do
    // nothing for an absent key and emit itemChanged only on a real change.
    QString text(const QString &key) const;
    QString tag(const QString &key) const;
    ItemKind kind(const QString &key) const; // the kind its tag names
    QString imageKey(const QString &key) const;
    bool bold(const QString &key) const;
    std::optional<quint32> foreColor(const QString &key) const;
    bool expanded(const QString &key) const;
    void setText(const QString &key, const QString &text);
    void setTag(const QString &key, const QString &tag);
    void setImageKey(const QString &key, const QString &imageKey);
    void setBold(const QString &key, bool bold);
    void setForeColor(const QString &key, std::optional<quint32> rgb);
    void setExpanded(const QString &key, bool expanded);

    // Orders the children of key (the roots when key is empty) by text once:
    // case-insensitive, independent of the locale, equal texts keep their
    // order. False when the key is absent.
    bool sortChildren(const QString &key);
    // The same with the text each item is sorted by given by sortText.
    bool sortChildren(const QString &key, const std::function<QString(const Item &)> &sortText);
    // The text order the sort uses: negative when a sorts before b.
    static int compareTexts(const QString &a, const QString &b);

    // The tree's selected item; empty when none. Selecting an absent key
    // clears the selection.
    QString selectedKey() const { return m_selected; }
    void select(const QString &key);

signals:
    void itemAboutToBeAdded(const QString &parentKey, int row);
    void itemAdded(const QString &key);
    void itemAboutToBeRemoved(const QString &key);
    void itemRemoved(const QString &parentKey, int row);
    void childrenAboutToBeSorted(const QString &parentKey);
    void childrenSorted(const QString &parentKey);
    void aboutToBeCleared();
    void cleared();
    void itemChanged(const QString &key, unsigned fields);
    // Emitted by every setExpanded call (also when the state stays), so that
    // the job can store the state in the item's row.
    void expandedChanged(const QString &key, bool expanded);
    void selectionChanged(const QString &key);

private:
    Item *item(const QString &key) const;
    std::vector<std::unique_ptr<Item>> &siblingsOf(Item *parent);
    void forget(Item *item);

    std::vector<std::unique_ptr<Item>> m_roots;
    QHash<QString, Item *> m_index;
    QString m_selected;
};

} // namespace corvane
