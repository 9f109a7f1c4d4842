#include "job/jobrows.h"

#include "data/errors.h"
#include "data/schema/nodecolumns.h"
#include "job/jobtree.h"
#include "job/nodekey.h"
#include "job/treeorder.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace corvane {

namespace {

const QString kSource = QStringLiteral("JobRows");

// The declared column of that name; Error 3265 naming it when `nodes` has none.
const NodeColumn &knownColumn(const QString &name)
{
    const NodeColumn *column = findNodeColumn(name);
    if (!column)
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("The job's items have no field '%1'.").arg(name),
                    kSource);
    return *column;
}

// The dimensions of an item, which are never negative.
bool isDimension(const QString &column)
{
    for (const char *name : {nodecol::Length, nodecol::Width, nodecol::Height, nodecol::tmpLength, nodecol::tmpWidth})
        if (column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A number column refuses infinity and NaN (which SQLite would store as
// Null) as it refuses the text "inf", and a dimension refuses a negative
// value, with the conversion error 3421 naming the column.
void checkNumber(const QString &column, bool dimension, const Value &stored)
{
    if (stored.kind() != Value::Kind::Double && stored.kind() != Value::Kind::Integer)
        return;
    const double x = stored.number();
    if (!std::isfinite(x))
        throw Error(
            ErrorNumber::ConversionError,
            QStringLiteral("Data type conversion error: '%1' is not a number (field '%2').").arg(stored.text(), column),
            kSource);
    if (x < 0 && dimension)
        throw Error(ErrorNumber::ConversionError,
                    QStringLiteral("Data type conversion error: %1 is not a valid size; a dimension cannot be "
                                   "negative (field '%2').")
                        .arg(stored.text(), column),
                    kSource);
}

} // namespace

// The column names of one query and their positions by name as the query
// gives it and by lower-case name; the same positions by the names' Latin-1
// bytes, for the look-ups by a Latin-1 name.
//
// The calculations name their columns by the same few constants again and
// again: a name found by its exact spelling is remembered by the address its
// bytes were given at, and found there next time without hashing it. A hit
// also compares the bytes, so that a name given from a buffer that later
// holds another name is never taken for the one before.
struct NodeRow::Columns {
    QStringList names;
    QHash<QString, int> index;
    std::deque<std::string> latinNames; // the keys of latin, stored once
    std::unordered_map<std::string_view, int> latin;

    struct Seen {
        const char *address = nullptr;
        std::string_view key; // the spelling found, as stored in latinNames
        int position = -1;
    };
    static constexpr std::size_t kSeen = 512;
    mutable std::vector<Seen> seen = std::vector<Seen>(kSeen);

    // The same for names given as QString (a QStringLiteral's text lies at
    // one address for the life of the program).
    struct SeenText {
        const QChar *address = nullptr;
        QString key;
        int position = -1;
    };
    mutable std::vector<SeenText> seenText = std::vector<SeenText>(kSeen);

    static std::size_t seenSlot(const void *address)
    {
        return std::size_t((std::uintptr_t(address) * 0x9E3779B97F4A7C15ull) >> 55) & (kSeen - 1);
    }

    int exactText(const QString &name) const
    {
        SeenText &slot = seenText[seenSlot(name.constData())];
        if (slot.address == name.constData() && slot.key.size() == name.size()
            && std::memcmp(slot.key.constData(), name.constData(), std::size_t(name.size()) * sizeof(QChar)) == 0)
            return slot.position;
        const auto exact = index.constFind(name);
        if (exact == index.constEnd())
            return -1;
        slot.address = name.constData();
        slot.key = exact.key();
        slot.position = *exact;
        return *exact;
    }

    void addLatinKeys()
    {
        for (auto it = index.cbegin(); it != index.cend(); ++it) {
            latinNames.push_back(it.key().toStdString());
            latin.emplace(latinNames.back(), it.value());
        }
    }

    int exactLatin(std::string_view name) const
    {
        Seen &slot = seen[seenSlot(name.data())];
        if (name.data() && slot.address == name.data() && slot.key.size() == name.size()
            && std::memcmp(slot.key.data(), name.data(), name.size()) == 0)
            return slot.position;
        const auto exact = latin.find(name);
        if (exact == latin.end())
            return -1;
        slot = Seen{name.data(), exact->first, exact->second};
        return exact->second;
    }
};

int NodeRow::indexOf(QLatin1String column) const
{
    if (!m_columns)
        return -1;
    const std::string_view name(column.data(), std::size_t(column.size()));
    const int exact = m_columns->exactLatin(name);
    if (exact >= 0)
        return exact;
    // The lower-case spelling; a name beyond ASCII takes the QString way.
    char lower[64];
    if (name.size() > sizeof lower)
        return indexOf(QString(column));
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c > 127)
            return indexOf(QString(column));
        lower[i] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c);
    }
    const auto found = m_columns->latin.find(std::string_view(lower, name.size()));
    return found == m_columns->latin.end() ? -1 : found->second;
}

int NodeRow::indexOf(const QString &column) const
{
    if (!m_columns)
        return -1;
    // Callers mostly spell a column as the table does: no lower-casing then.
    const int exact = m_columns->exactText(column);
    if (exact >= 0)
        return exact;
    return m_columns->index.value(column.toLower(), -1);
}

QString NodeRow::columnName(int index) const
{
    return m_columns ? m_columns->names.value(index) : QString();
}

bool NodeRow::has(const QString &column) const
{
    return indexOf(column) >= 0;
}

Value NodeRow::value(const QString &column) const
{
    const int i = indexOf(column);
    return i < 0 ? Value() : m_values[i];
}

QString NodeRow::text(const QString &column) const
{
    return value(column).text();
}

double NodeRow::number(const QString &column) const
{
    return value(column).number();
}

bool NodeRow::isEmpty(const QString &column) const
{
    const Value v = value(column);
    return v.isNull() || (v.kind() == Value::Kind::Text && v.text().isEmpty());
}

Value NodeRow::value(QLatin1String column) const
{
    const int i = indexOf(column);
    return i < 0 ? Value() : m_values[i];
}

QString NodeRow::text(QLatin1String column) const
{
    return value(column).text();
}

double NodeRow::number(QLatin1String column) const
{
    return value(column).number();
}

bool NodeRow::isEmpty(QLatin1String column) const
{
    const int i = indexOf(column);
    if (i < 0)
        return true;
    const Value &v = m_values[i];
    return v.isNull() || (v.kind() == Value::Kind::Text && v.text().isEmpty());
}

int NodeRow::id() const
{
    return int(number(QLatin1String(nodecol::Node)));
}

int NodeRow::parent() const
{
    return int(number(QLatin1String(nodecol::Parent)));
}

bool NodeRow::isRoot() const
{
    return isEmpty(QLatin1String(nodecol::Parent));
}

QString NodeRow::tag() const
{
    return text(QLatin1String(nodecol::Tag));
}

ItemKind NodeRow::kind() const
{
    if (!m_kind)
        m_kind = kindOfTag(tag());
    return *m_kind;
}

QString NodeRow::name() const
{
    return text(QLatin1String(nodecol::Name));
}

JobRows::JobRows(Database &jobDb, QString job)
    : m_db(jobDb)
    , m_job(std::move(job))
{
}

std::vector<NodeRow> JobRows::rows(const QString &sql, const Params &params) const
{
    Recordset rs = m_db.openRecordset(sql, params);
    // Queries read the same few column lists again and again, through many
    // short-lived row accesses (a whole-row read between reads of a few
    // columns; each system's air loads through their own): the index of each
    // list is built once and kept, for every row access, while it is among
    // the last few used. It holds only the names and their positions.
    constexpr std::size_t kKeptLists = 16;
    static std::vector<std::shared_ptr<const NodeRow::Columns>> keptLists;
    const auto sameNames = [&rs](const NodeRow::Columns &known) {
        if (known.names.size() != rs.fieldCount())
            return false;
        for (int i = 0; i < rs.fieldCount(); ++i)
            if (known.names[i] != rs.fieldName(i))
                return false;
        return true;
    };
    const auto kept = std::find_if(keptLists.begin(), keptLists.end(),
                                   [&](const std::shared_ptr<const NodeRow::Columns> &c) { return sameNames(*c); });
    if (kept != keptLists.end()) {
        std::rotate(keptLists.begin(), kept, kept + 1);
    } else {
        auto columns = std::make_shared<NodeRow::Columns>();
        for (int i = 0; i < rs.fieldCount(); ++i) {
            columns->names << rs.fieldName(i);
            columns->index.insert(rs.fieldName(i).toLower(), i);
            columns->index.insert(rs.fieldName(i), i);
        }
        columns->addLatinKeys();
        if (keptLists.size() == kKeptLists)
            keptLists.pop_back();
        keptLists.insert(keptLists.begin(), std::move(columns));
    }
    const std::shared_ptr<const NodeRow::Columns> columns = keptLists.front();
    std::vector<NodeRow> result;
    result.reserve(static_cast<std::size_t>(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        NodeRow row;
        row.m_columns = columns;
        row.m_values = rs.rowValues();
        result.push_back(std::move(row));
    }
    return result;
}

std::optional<NodeRow> JobRows::node(int id) const
{
    const bool kept = keeping();
    if (kept) {
        const auto found = m_kept.constFind(id);
        if (found != m_kept.constEnd())
            return *found;
    }
    std::vector<NodeRow> found =
        rows(QStringLiteral("SELECT * FROM nodes WHERE job = ? AND Node = ? ORDER BY rowid LIMIT 1"), {m_job, id});
    if (found.empty())
        return std::nullopt;
    if (kept)
        keep(found.front());
    return std::move(found.front());
}

void JobRows::setTree(const JobTree *tree)
{
    m_tree = tree;
}

// --- Rows kept for one edit -----------------------------------------------------------

JobRows::KeptRows::KeptRows(JobRows &rows)
    : m_rows(rows)
{
    if (m_rows.m_keepDepth++ == 0) {
        m_rows.m_kept.clear();
        m_rows.m_keptChanges = m_rows.m_db.changeCount();
    }
}

JobRows::KeptRows::~KeptRows()
{
    if (--m_rows.m_keepDepth == 0)
        m_rows.m_kept.clear();
}

void JobRows::forgetKept()
{
    m_kept.clear();
    m_keptChanges = m_db.changeCount();
}

bool JobRows::keeping() const
{
    if (m_keepDepth == 0)
        return false;
    const std::int64_t changes = m_db.changeCount();
    if (changes != m_keptChanges) {
        m_kept.clear();
        m_keptChanges = changes;
    }
    return true;
}

void JobRows::keep(const NodeRow &row) const
{
    // A damaged job's second row of an id: the first one read counts.
    if (!m_kept.contains(row.id()))
        m_kept.insert(row.id(), row);
}

namespace {

// Puts a system's children into the order the tree's sort gives them.
void orderSystemChildren(std::vector<NodeRow> &children)
{
    QStringList tags;
    QStringList texts;
    for (const NodeRow &child : children) {
        tags << child.tag();
        texts << LoadedItemText(child.text(QLatin1String(nodecol::nameprefix)), child.name(), true);
    }
    const QStringList sortTexts = SystemSortTexts(tags, texts);
    if (sortTexts.isEmpty())
        return;
    std::vector<NodeRow> sorted;
    sorted.reserve(children.size());
    for (const int position : TextOrder(sortTexts))
        sorted.push_back(std::move(children[static_cast<std::size_t>(position)]));
    children = std::move(sorted);
}

} // namespace

std::vector<NodeRow> JobRows::children(int id) const
{
    return childRows(id, QStringLiteral("*"));
}

std::vector<NodeRow> JobRows::children(int id, const QStringList &columns) const
{
    return childRows(id, selectList(columns));
}

QString JobRows::selectList(const QStringList &columns) const
{
    QStringList names;
    for (const char *identity : {nodecol::Node, nodecol::Parent, nodecol::Tag, nodecol::Name, nodecol::nameprefix})
        names << QuoteName(QLatin1String(identity));
    for (const QString &column : columns)
        names << QuoteName(QLatin1String(knownColumn(column).name));
    return names.join(QStringLiteral(", "));
}

std::vector<NodeRow> JobRows::childRows(int id, const QString &selectList) const
{
    // "+Node": the order is not taken from the (job, Node) index, so that the
    // query searches the (job, Parent) index instead of reading every row of
    // the job.
    std::vector<NodeRow> result =
        rows(QStringLiteral("SELECT %1 FROM nodes WHERE job = ? AND Parent = ? ORDER BY +Node, rowid").arg(selectList),
             {m_job, id});
    if (result.size() > 1) {
        QString tag;
        const auto known = keeping() ? m_kept.constFind(id) : m_kept.constEnd();
        if (known != m_kept.constEnd())
            tag = known->tag();
        else
            tag = m_db.scalar(QStringLiteral("SELECT Tag FROM nodes WHERE job = ? AND Node = ? ORDER BY rowid LIMIT 1"),
                              {m_job, id})
                      .text();
        if (kindOfTag(tag) == ItemKind::System)
            orderSystemChildren(result);
    }
    if (selectList == QLatin1String("*") && keeping())
        for (const NodeRow &row : result)
            keep(row);
    return result;
}

std::vector<NodeRow> JobRows::below(int id, const QStringList &columns) const
{
    // The item's id and the ids below it found through the (job, Parent)
    // index, each once, so rows that point at each other end the search.
    std::vector<NodeRow> found =
        rows(QStringLiteral("WITH RECURSIVE below(id) AS (SELECT ? UNION SELECT n.Node FROM nodes AS n JOIN below "
                            "ON n.job = ? AND n.Parent = below.id) "
                            "SELECT %1 FROM nodes WHERE job = ? AND Node IN below ORDER BY Node, rowid")
                 .arg(selectList(columns)),
             {id, m_job, m_job});
    // The children of each id in id order (as childRows reads them), and the
    // tag of each id's first row.
    QHash<int, std::vector<const NodeRow *>> childrenOf;
    QHash<int, QString> tagOf;
    for (const NodeRow &row : found) {
        if (!tagOf.contains(row.id()))
            tagOf.insert(row.id(), row.tag());
        if (!row.isRoot())
            childrenOf[row.parent()].push_back(&row);
    }
    std::vector<NodeRow> result;
    result.reserve(found.size());
    const auto walk = [&](auto &&self, int parent, int depth) -> void {
        if (depth > 64)
            return;
        const auto children = childrenOf.constFind(parent);
        if (children == childrenOf.constEnd())
            return;
        std::vector<NodeRow> ordered;
        ordered.reserve(children->size());
        for (const NodeRow *child : *children)
            ordered.push_back(*child);
        if (ordered.size() > 1 && kindOfTag(tagOf.value(parent)) == ItemKind::System)
            orderSystemChildren(ordered);
        for (NodeRow &child : ordered) {
            const int childId = child.id();
            result.push_back(std::move(child));
            self(self, childId, depth + 1);
        }
    };
    walk(walk, id, 0);
    return result;
}

std::vector<NodeRow> JobRows::all() const
{
    return allRows(QStringLiteral("*"));
}

std::vector<NodeRow> JobRows::all(const QStringList &columns) const
{
    return allRows(selectList(columns));
}

std::vector<NodeRow> JobRows::allRows(const QString &selectList) const
{
    std::vector<NodeRow> every =
        rows(QStringLiteral("SELECT %1 FROM nodes WHERE job = ? ORDER BY Node, rowid").arg(selectList), {m_job});
    // The children of each id, in id order, and the roots.
    QHash<int, std::vector<NodeRow>> childrenOf;
    std::vector<NodeRow> roots;
    for (NodeRow &row : every) {
        if (row.isRoot())
            roots.push_back(std::move(row));
        else
            childrenOf[row.parent()].push_back(std::move(row));
    }
    std::vector<NodeRow> result;
    result.reserve(every.size());
    // Depth first, parents before their children. An id is walked once, so
    // that a row naming itself or a descendant as its parent cannot loop.
    QSet<int> walked;
    const auto walk = [&](auto &&self, NodeRow row) -> void {
        const int id = row.id();
        const ItemKind kind = row.kind();
        result.push_back(std::move(row));
        if (walked.contains(id))
            return;
        walked.insert(id);
        auto found = childrenOf.find(id);
        if (found == childrenOf.end())
            return;
        std::vector<NodeRow> children = std::move(found.value());
        childrenOf.erase(found);
        if (kind == ItemKind::System)
            orderSystemChildren(children);
        for (NodeRow &child : children)
            self(self, std::move(child));
    };
    for (NodeRow &root : roots)
        walk(walk, std::move(root));
    return result;
}

int JobRows::ancestorOfKind(int id, ItemKind kind) const
{
    // The tree holds the working job's items as their rows place them.
    if (m_tree && m_job == kWorkingJob) {
        if (const JobTree::Item *item = m_tree->find(NodeKey(id))) {
            for (; item; item = item->parent)
                if (kindOfTag(item->tag) == kind)
                    return IsItemKey(item->key) ? NodeIdOf(item->key) : 0;
            return 0;
        }
    }
    // Each step reads one row by its id; the walk stops at a root, at a
    // missing parent, or after as many steps as a job can hold items.
    int current = id;
    for (int steps = 0; steps <= kMaxNodeId; ++steps) {
        Recordset row = m_db.openRecordset(
            QStringLiteral("SELECT Tag, Parent FROM nodes WHERE job = ? AND Node = ? ORDER BY rowid LIMIT 1"),
            {m_job, current});
        if (row.eof())
            return 0;
        if (kindOfTag(row.field(0).text()) == kind)
            return current;
        const Value parent = row.field(1);
        if (parent.isNull() || parent.text().isEmpty())
            return 0;
        current = int(parent.number());
    }
    return 0;
}

int JobRows::systemOf(int id) const
{
    return ancestorOfKind(id, ItemKind::System);
}

int JobRows::zoneOf(int id) const
{
    return ancestorOfKind(id, ItemKind::Zone);
}

int JobRows::roomOf(int id) const
{
    return ancestorOfKind(id, ItemKind::Room);
}

void JobRows::ensureRow(int id)
{
    if (keeping() && m_kept.contains(id))
        return;
    // One statement: the row is looked for by the job's index, never read.
    m_db.execute(QStringLiteral("INSERT INTO nodes (job, Node) SELECT ?, ? WHERE NOT EXISTS "
                                "(SELECT 1 FROM nodes WHERE job = ? AND Node = ?)"),
                 {m_job, id, m_job, id});
}

void JobRows::write(int id, const std::vector<ColumnValue> &values)
{
    if (values.empty())
        return;
    QString names;
    names.reserve(qsizetype(values.size()) * 16);
    for (const auto &value : values) {
        if (value.first.isLatin1())
            names += value.first.latin1();
        else
            names += value.first.text();
        names += QLatin1Char(',');
    }
    // A list not seen before has its columns looked up and checked in the
    // order given, each value converted as it comes.
    const auto known = m_updates.constFind(names);
    const Update *update = known == m_updates.constEnd() ? nullptr : &*known;
    Update made;
    Params params;
    params.reserve(values.size() + 2);
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (!update) {
            const NodeColumn &column = knownColumn(values[k].first);
            ColumnInfo info;
            info.name = QLatin1String(column.name);
            info.type = column.type;
            info.width = column.type == ColumnType::Text ? (column.width > 0 ? column.width : 255) : 0;
            made.dimension.push_back(isDimension(info.name));
            made.columns.push_back(std::move(info));
        }
        const ColumnInfo &info = update ? update->columns[k] : made.columns.back();
        Value stored = StoredValue(info, values[k].second);
        checkNumber(info.name, update ? update->dimension[k] : made.dimension.back(), stored);
        params.push_back(std::move(stored));
    }
    // A kept row that already holds every value is left as it is.
    const bool kept = keeping();
    const auto keptRow = kept ? m_kept.find(id) : m_kept.end();
    std::vector<int> positions;
    if (keptRow != m_kept.end()) {
        bool same = true;
        positions.reserve(values.size());
        for (std::size_t k = 0; k < values.size(); ++k) {
            const ColumnInfo &info = update ? update->columns[k] : made.columns[k];
            const int at = info.type == ColumnType::DateTime ? -1 : keptRow->indexOf(info.name);
            positions.push_back(at);
            same = same && at >= 0 && keptRow->at(at) == params[k];
        }
        if (same)
            return;
    }
    if (!update) {
        QStringList assignments;
        for (const ColumnInfo &info : made.columns)
            assignments << QuoteName(info.name) + QStringLiteral(" = ?");
        made.sql = QStringLiteral("UPDATE nodes SET %1 WHERE job = ? AND Node = ?")
                       .arg(assignments.join(QStringLiteral(", ")));
        update = &*m_updates.insert(names, std::move(made));
    }
    params.push_back(m_job);
    params.push_back(id);
    const int changed = m_db.execute(update->sql, params);
    if (changed == 0)
        throw Error(ErrorNumber::NoCurrentRecord,
                    QStringLiteral("Item %1 has no row in job %2.").arg(NodeKey(id), m_job), kSource);
    if (!kept)
        return;
    // The kept row takes the values as bound, which is how the columns
    // store them; a row that cannot take one of them is read again.
    if (keptRow != m_kept.end()) {
        if (std::find(positions.begin(), positions.end(), -1) != positions.end())
            m_kept.erase(keptRow);
        else {
            for (std::size_t k = 0; k < positions.size(); ++k)
                keptRow->m_values[positions[k]] = params[k];
            keptRow->m_kind.reset(); // the write may have changed its tag
        }
    }
    m_keptChanges = m_db.changeCount();
}

} // namespace corvane
