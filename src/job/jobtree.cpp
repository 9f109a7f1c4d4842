/*
 * Owns the items from parent to child through unique pointers, with m_roots at the top, while
 * m_index maps each key to its item for direct lookup. Getters and setters find their item through
 * item(); add, remove and sortChildren reach the list they change through siblingsOf(). Structural
 * changes are announced before and after they happen, so that a listener can bracket them as an
 * item model has to. Items stay at one heap address for life, so index and parent pointers survive
 * list growth and sorting, and only removal and clearing must drop index entries.
 */
#include "job/jobtree.h"

#include "job/treeorder.h"

#include <algorithm>

namespace corvane {

JobTree::JobTree(QObject *parent)
    : QObject(parent)
{
}

JobTree::~JobTree() = default;

JobTree::Item *JobTree::item(const QString &key) const
{
    // The empty key is never in the index because add() refuses it, so lookups by "" find nothing;
    // only children() and sortChildren() take it to mean the roots, and childCount("") is 0
    // however many roots there are.
    return m_index.value(key, nullptr);
}

std::vector<std::unique_ptr<JobTree::Item>> &JobTree::siblingsOf(Item *parent)
{
    return parent ? parent->children : m_roots;
}

bool JobTree::add(const QString &parentKey, const QString &key, const QString &text, const QString &imageKey)
{
    if (key.isEmpty() || m_index.contains(key))
        return false;
    Item *parent = nullptr;
    if (!parentKey.isEmpty()) {
        parent = item(parentKey);
        if (!parent)
            return false;
    }
    auto &siblings = siblingsOf(parent);
    // The row is the list's size before the append: with three siblings present the new item lands
    // at row 3.
    emit itemAboutToBeAdded(parentKey, int(siblings.size()));
    auto created = std::make_unique<Item>();
    created->key = key;
    created->text = text;
    created->imageKey = imageKey;
    created->parent = parent;
    // The raw pointer must be taken before the move below empties created; it stays valid because
    // moving a unique pointer leaves the item where it is.
    m_index.insert(key, created.get());
    siblings.push_back(std::move(created));
    emit itemAdded(key);
    return true;
}

// Drops a whole branch from the index, children first, and clears the selection if it lies in the
// branch. It destroys nothing: the caller must erase the owning pointer afterwards, while the keys
// read here still exist until then.
void JobTree::forget(Item *gone)
{
    for (auto &child : gone->children)
        forget(child.get());
    m_index.remove(gone->key);
    if (m_selected == gone->key)
        m_selected.clear();
}

bool JobTree::remove(const QString &key)
{
    Item *gone = item(key);
    if (!gone)
        return false;
    const QString selectedBefore = m_selected;
    Item *parent = gone->parent;
    auto &siblings = siblingsOf(parent);
    const auto it = std::find_if(siblings.begin(), siblings.end(), [gone](const auto &p) { return p.get() == gone; });
    const int row = int(it - siblings.begin());
    // Sent while the item is still indexed and in its list, so a listener can still look it up and
    // ask for its row.
    emit itemAboutToBeRemoved(key);
    // Must precede the erase, which frees the item and its descendants; otherwise m_index would
    // keep pointers to freed items. The iterator stays valid because forget() leaves the sibling
    // list alone.
    forget(gone);
    siblings.erase(it);
    emit itemRemoved(parent ? parent->key : QString(), row);
    // Covers a selected descendant as well as the item itself, and is sent only after the removal
    // is complete.
    if (selectedBefore != m_selected)
        emit selectionChanged(m_selected);
    return true;
}

void JobTree::clear()
{
    emit aboutToBeCleared();
    // The index goes first, so it holds no dangling pointers once the roots take their branches
    // with them.
    m_index.clear();
    m_roots.clear();
    const bool hadSelection = !m_selected.isEmpty();
    m_selected.clear();
    emit cleared();
    if (hadSelection)
        emit selectionChanged({});
}

bool JobTree::contains(const QString &key) const
{
    return m_index.contains(key);
}

const JobTree::Item *JobTree::find(const QString &key) const
{
    return item(key);
}

int JobTree::rowOf(const Item *child) const
{
    if (!child)
        return -1;
    const auto &siblings = child->parent ? child->parent->children : m_roots;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == child)
            return int(i);
    }
    return -1;
}

int JobTree::count() const
{
    return int(m_index.size());
}

QString JobTree::parentKey(const QString &key) const
{
    const Item *found = item(key);
    return found && found->parent ? found->parent->key : QString();
}

QString JobTree::firstChild(const QString &key) const
{
    const Item *found = item(key);
    return found && !found->children.empty() ? found->children.front()->key : QString();
}

QString JobTree::nextSibling(const QString &key) const
{
    const Item *found = item(key);
    if (!found)
        return {};
    const auto &siblings = found->parent ? found->parent->children : m_roots;
    // Comparing i + 1 with the size leaves the last sibling out, so it falls through to the empty
    // result.
    for (std::size_t i = 0; i + 1 < siblings.size(); ++i) {
        if (siblings[i].get() == found)
            return siblings[i + 1]->key;
    }
    return {};
}

QString JobTree::rootOf(const QString &key) const
{
    const Item *found = item(key);
    if (!found)
        return {};
    while (found->parent)
        found = found->parent;
    return found->key;
}

int JobTree::childCount(const QString &key) const
{
    const Item *found = item(key);
    return found ? int(found->children.size()) : 0;
}

QStringList JobTree::children(const QString &key) const
{
    QStringList keys;
    const std::vector<std::unique_ptr<Item>> *list = &m_roots;
    if (!key.isEmpty()) {
        const Item *found = item(key);
        if (!found)
            return keys;
        list = &found->children;
    }
    for (const auto &child : *list)
        keys << child->key;
    return keys;
}

QString JobTree::text(const QString &key) const
{
    const Item *found = item(key);
    return found ? found->text : QString();
}

QString JobTree::tag(const QString &key) const
{
    const Item *found = item(key);
    return found ? found->tag : QString();
}

ItemKind JobTree::kind(const QString &key) const
{
    const Item *found = item(key);
    return found ? kindOfTag(found->tag) : ItemKind::Unknown;
}

QString JobTree::imageKey(const QString &key) const
{
    const Item *found = item(key);
    return found ? found->imageKey : QString();
}

bool JobTree::bold(const QString &key) const
{
    const Item *found = item(key);
    return found && found->bold;
}

std::optional<quint32> JobTree::foreColor(const QString &key) const
{
    const Item *found = item(key);
    // An empty result means either an absent key or an item in the default colour; use contains()
    // to tell them apart.
    return found ? found->foreColor : std::nullopt;
}

bool JobTree::expanded(const QString &key) const
{
    const Item *found = item(key);
    return found && found->expanded;
}

namespace {

// Stores the value and reports whether it differed, which lets the setters stay silent when
// nothing changed.
template <typename T>
bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

void JobTree::setText(const QString &key, const QString &text)
{
    if (Item *found = item(key); found && assign(found->text, text))
        emit itemChanged(key, TextField);
}

void JobTree::setTag(const QString &key, const QString &tag)
{
    if (Item *found = item(key); found && assign(found->tag, tag))
        emit itemChanged(key, TagField);
}

void JobTree::setImageKey(const QString &key, const QString &imageKey)
{
    if (Item *found = item(key); found && assign(found->imageKey, imageKey))
        emit itemChanged(key, ImageField);
}

void JobTree::setBold(const QString &key, bool bold)
{
    if (Item *found = item(key); found && assign(found->bold, bold))
        emit itemChanged(key, BoldField);
}

void JobTree::setForeColor(const QString &key, std::optional<quint32> rgb)
{
    if (Item *found = item(key); found && assign(found->foreColor, rgb))
        emit itemChanged(key, ColorField);
}

void JobTree::setExpanded(const QString &key, bool expanded)
{
    Item *found = item(key);
    if (!found)
        return;
    const bool changed = assign(found->expanded, expanded);
    if (changed)
        emit itemChanged(key, ExpandedField);
    // Expanding an item from code counts like the user's click: the job
    // stores the state in the item's row either way.
    emit expandedChanged(key, expanded);
}

namespace {

// The text without its accents: "Ático" reads "Atico", "Baño" reads "Bano".
QString withoutAccents(const QString &text)
{
    // Canonical decomposition splits "Á" into "A" and a combining accent, which the loop then
    // skips. A letter without a decomposition, such as "ø", is kept as it is.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString base;
    base.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            base.append(c);
    }
    return base;
}

} // namespace

int JobTree::compareTexts(const QString &a, const QString &b)
{
    // Letters compare by their base letter first, so that an accented name
    // ("Ático") stands among the A's, as it does in an alphabetical list,
    // and not after every "z" (where it would land behind a system's
    // air-load items). QString's case-insensitive compare folds case by
    // Unicode rules and does not consult the locale, so the order is the same
    // on every machine; names equal but for their accents then compare as
    // written.
    const int base = withoutAccents(a).compare(withoutAccents(b), Qt::CaseInsensitive);
    // "Ático" and "atico" tie on base letters and are separated here, whereas "ROOM" and "room"
    // still give 0.
    return base != 0 ? base : a.compare(b, Qt::CaseInsensitive);
}

bool JobTree::sortChildren(const QString &key)
{
    return sortChildren(key, [](const Item &item) { return item.text; });
}

bool JobTree::sortChildren(const QString &key, const std::function<QString(const Item &)> &sortText)
{
    Item *parent = nullptr;
    if (!key.isEmpty()) {
        parent = item(key);
        if (!parent)
            return false;
    }
    auto &siblings = siblingsOf(parent);
    emit childrenAboutToBeSorted(key);
    // All texts are collected before any pointer is moved, since sortText needs live items. The
    // callback must not add or remove items, as that could invalidate this loop.
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(siblings.size()));
    for (const auto &sibling : siblings)
        texts << sortText(*sibling);
    std::vector<std::unique_ptr<Item>> sorted;
    sorted.reserve(siblings.size());
    // Each position must occur exactly once: a repeated one would append a null pointer, and a
    // missing one would destroy an item that m_index still points to. Positions 2, 0, 1 put the
    // third child first.
    for (const int position : TextOrder(texts))
        sorted.push_back(std::move(siblings[static_cast<std::size_t>(position)]));
    siblings = std::move(sorted);
    emit childrenSorted(key);
    return true;
}

void JobTree::select(const QString &key)
{
    // An absent key becomes "", so selecting one while nothing is selected emits no signal.
    const QString next = m_index.contains(key) ? key : QString();
    if (next == m_selected)
        return;
    m_selected = next;
    emit selectionChanged(m_selected);
}

} // namespace corvane
