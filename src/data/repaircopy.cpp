// The copy at the heart of a repair (RepairFile, repair.h): every table of a
// damaged file read by row id around what cannot be read, checked row by row
// and written into a fresh file built from plain definitions only.
#include "repair.h"

#include "database.h"
#include "errors.h"
#include "sqlitestatement.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>

namespace corvane {

namespace {

// The schema entries of the damaged file, as its sqlite_master lists them.
struct SchemaEntry {
    QString type, name, table, sql;
};

std::optional<std::int64_t> reportedCount(Database &source, const QString &table)
{
    try {
        return source.scalar(QStringLiteral("SELECT count(*) FROM main.") + QuoteName(table)).integer();
    } catch (const Error &) {
        return std::nullopt;
    }
}

// The pages of every b-tree of a database file, found by walking the raw
// pages from each root, and the pages that SQLite's integrity check names
// in its complaints: a tree whose pages are named, or which reaches pages of
// another tree, is damaged; the others are intact.
class PageMap {
public:
    PageMap(const QString &path, const QString &password)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        m_bytes = file.readAll();
        if (m_bytes.size() < 100)
            return;
        const auto b = [this](qint64 at) { return static_cast<unsigned char>(m_bytes[at]); };
        m_pageSize = (b(16) << 8) | b(17);
        if (m_pageSize == 1)
            m_pageSize = 65536;
        if (m_pageSize < 512)
            return;
        try {
            Database db;
            db.openDamaged(path, password);
            db.guardOutsideFile();
            Recordset rs = db.openRecordset(QStringLiteral("PRAGMA main.integrity_check(200)"));
            static const QRegularExpression pageNumber(QStringLiteral("[Pp]age (\\d+)"));
            for (; !rs.eof(); rs.moveNext()) {
                auto it = pageNumber.globalMatch(rs.field(0).text());
                while (it.hasNext())
                    m_named.insert(it.next().captured(1).toLongLong());
            }
            Recordset roots =
                db.openRecordset(QStringLiteral("SELECT name, rootpage FROM main.sqlite_master WHERE rootpage > 0"));
            for (; !roots.eof(); roots.moveNext())
                m_trees.insert(roots.field(0).text().toLower(), walk(roots.field(1).integer()));
        } catch (const Error &) {
            m_trees.clear();
        }
        m_trees.insert(QStringLiteral("sqlite_master"), walk(1));
    }

    // nullopt when the tree is unknown.
    std::optional<bool> damaged(const QString &name) const
    {
        const auto it = m_trees.constFind(name.toLower());
        if (it == m_trees.constEnd())
            return std::nullopt;
        for (const qint64 page : *it)
            if (m_named.contains(page))
                return true;
        for (auto other = m_trees.constBegin(); other != m_trees.constEnd(); ++other)
            if (other.key() != it.key() && other->intersects(*it))
                return true;
        return false;
    }

private:
    QSet<qint64> walk(qint64 root) const
    {
        QSet<qint64> pages;
        const qint64 count = m_bytes.size() / m_pageSize;
        QList<qint64> todo{root};
        while (!todo.isEmpty()) {
            const qint64 page = todo.takeLast();
            if (page < 1 || page > count || pages.contains(page))
                continue;
            pages.insert(page);
            const qint64 base = (page - 1) * m_pageSize;
            const qint64 head = base + (page == 1 ? 100 : 0);
            const auto b = [this](qint64 at) { return static_cast<unsigned char>(m_bytes[at]); };
            const auto u16 = [&](qint64 at) { return (qint64(b(at)) << 8) | b(at + 1); };
            const auto u32 = [&](qint64 at) { return (u16(at) << 16) | u16(at + 2); };
            const int type = b(head);
            if (type != 2 && type != 5)
                continue; // a leaf, or no b-tree page at all
            const qint64 cells = u16(head + 3);
            todo << u32(head + 8);
            for (qint64 i = 0; i < cells && head + 12 + 2 * i + 1 < base + m_pageSize; ++i) {
                const qint64 cell = base + u16(head + 12 + 2 * i);
                if (cell + 4 <= base + m_pageSize)
                    todo << u32(cell);
            }
        }
        return pages;
    }

    QByteArray m_bytes;
    qint64 m_pageSize = 0;
    QSet<qint64> m_named;
    QHash<QString, QSet<qint64>> m_trees;
};

// ------------------------------------------------------------ definitions

// Reads the SQL name at pos (after white space): "...", [...], `...` or a
// bare word. nullopt when there is none.
std::optional<QString> readName(const QString &s, qsizetype &pos)
{
    while (pos < s.size() && s[pos].isSpace())
        ++pos;
    if (pos >= s.size())
        return std::nullopt;
    const QChar open = s[pos];
    const QChar close = open == QLatin1Char('"')   ? QLatin1Char('"')
                        : open == QLatin1Char('[') ? QLatin1Char(']')
                        : open == QLatin1Char('`') ? QLatin1Char('`')
                                                   : QChar();
    if (!close.isNull()) {
        QString name;
        for (qsizetype i = pos + 1; i < s.size(); ++i) {
            if (s[i] != close) {
                name += s[i];
            } else if (close != QLatin1Char(']') && i + 1 < s.size() && s[i + 1] == close) {
                name += close;
                ++i;
            } else {
                pos = i + 1;
                return name;
            }
        }
        return std::nullopt;
    }
    qsizetype end = pos;
    while (end < s.size() && (s[end].isLetterOrNumber() || s[end] == QLatin1Char('_') || s[end] == QLatin1Char('$')))
        ++end;
    if (end == pos)
        return std::nullopt;
    const QString name = s.mid(pos, end - pos);
    pos = end;
    return name;
}

bool nextIs(const QString &s, qsizetype pos, QChar c)
{
    while (pos < s.size() && s[pos].isSpace())
        ++pos;
    return pos < s.size() && s[pos] == c;
}

// True when the stored text of a table or index is one plain definition of
// that very object in the file's own schema: "CREATE TABLE <name> (" or
// "CREATE [UNIQUE] INDEX <name> ON <its table> (". Anything else (a view, a
// trigger, a schema-qualified name, "AS SELECT") is never run.
bool plainDefinition(const SchemaEntry &e)
{
    static const QRegularExpression head(QStringLiteral("^CREATE\\s+(TABLE|UNIQUE\\s+INDEX|INDEX)\\s"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = head.match(e.sql);
    if (!m.hasMatch())
        return false;
    const bool table = m.captured(1).compare(QLatin1String("TABLE"), Qt::CaseInsensitive) == 0;
    if (e.type != (table ? QLatin1String("table") : QLatin1String("index")))
        return false;
    qsizetype pos = m.capturedEnd(0);
    const auto name = readName(e.sql, pos);
    if (!name || name->compare(e.name, Qt::CaseInsensitive) != 0)
        return false;
    if (table)
        return nextIs(e.sql, pos, QLatin1Char('('));
    const auto on = readName(e.sql, pos);
    if (!on || on->compare(QLatin1String("ON"), Qt::CaseInsensitive) != 0)
        return false;
    const auto of = readName(e.sql, pos);
    return of && of->compare(e.table, Qt::CaseInsensitive) == 0 && nextIs(e.sql, pos, QLatin1Char('('));
}

// Runs a stored definition that plainDefinition accepted as exactly one
// prepared statement: a definition with anything after it is refused, never
// run.
void runDefinition(Database &target, const SchemaEntry &e)
{
    sqlite3 *db = target.handle();
    const QByteArray utf8 = e.sql.toUtf8();
    sqlite3_stmt *raw = nullptr;
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &raw, &tail);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> stmt(raw, &sqlite3_finalize);
    if (rc != SQLITE_OK)
        throwSqlite(db, rc, target.path());
    if (!stmt || (tail && !QByteArray(tail).trimmed().isEmpty()))
        throw Error(ErrorNumber::DatabaseDamaged,
                    QStringLiteral("The stored definition of '%1' is more than one statement.").arg(e.name), kSource);
    const int done = sqlite3_step(stmt.get());
    if (done != SQLITE_DONE)
        throwSqlite(db, done, target.path());
}

// The columns of a table of the damaged file as the engine reads them.
struct SourceColumn {
    QString name, declared;
    bool rowIdAlias = false; // INTEGER PRIMARY KEY: the row id itself
};

QList<SourceColumn> sourceColumns(Database &source, const QString &table)
{
    QList<SourceColumn> columns;
    Recordset info = source.openRecordset(
        QStringLiteral("SELECT name, type, pk, (SELECT count(*) FROM pragma_table_info(?1, 'main') WHERE pk > 0) "
                       "FROM pragma_table_info(?1, 'main') ORDER BY cid"),
        {table});
    for (; !info.eof(); info.moveNext())
        columns.push_back({info.field(0).text(), info.field(1).text(),
                           info.field(2).integer() == 1 && info.field(3).integer() == 1
                               && info.field(1).text().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0});
    return columns;
}

// A table whose stored definition is not used is created from its columns,
// each declared the way the program declares a column of its type (text
// columns without regard to case); a type word the program does not know
// gives an undeclared column.
void createFromColumns(Database &target, const QString &table, const QList<SourceColumn> &columns)
{
    QStringList declarations;
    for (const SourceColumn &c : columns) {
        if (c.rowIdAlias) {
            declarations << QuoteName(c.name) + QStringLiteral(" INTEGER PRIMARY KEY");
            continue;
        }
        try {
            declarations << ColumnDef::fromTypeWord(c.name, c.declared).declaration();
        } catch (const Error &) {
            declarations << QuoteName(c.name);
        }
    }
    target.execute(QStringLiteral("CREATE TABLE main.") + QuoteName(table) + QStringLiteral(" (")
                   + declarations.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

// ------------------------------------------------------------ rows

using Row = QVector<Value>;

// Reads the rows of one table of the damaged file by row id, around what
// cannot be read. A read from a row id goes on in row id order until the end
// or the first failure; it is resumed at the next row id from which the file
// reads again, found by doubling the step and then halving it. The row ids
// passed over are then asked for one by one (a narrow run id by id, a wide
// one at the ids an index lists), so that every row the file can still give
// by its row id is read. What stays unread is kept as runs of row ids.
class TableReader {
public:
    using OnRow = std::function<void(std::int64_t rowId, const Row &row)>;

    // Each row read goes to onRow, in the order met (a row id may come twice).
    TableReader(Database &source, const QString &table, const QList<SourceColumn> &columns, OnRow onRow)
        : m_db(source.handle())
        , m_onRow(std::move(onRow))
    {
        QStringList names;
        for (const SourceColumn &c : columns)
            names << QuoteName(c.name);
        const QString select = QStringLiteral("SELECT rowid, ") + names.join(QStringLiteral(", "))
                               + QStringLiteral(" FROM main.") + QuoteName(table);
        m_from = select + QStringLiteral(" WHERE rowid >= ?");
        m_probe = m_from + QStringLiteral(" LIMIT 1");
        m_one = select + QStringLiteral(" WHERE rowid = ?");
    }

    // Runs of row ids that could not be read (first, last).
    QList<std::pair<std::int64_t, std::int64_t>> gaps;

    void readAll(const QSet<std::int64_t> &listed)
    {
        constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
        constexpr std::int64_t highest = std::numeric_limits<std::int64_t>::max();
        std::int64_t at = lowest;
        QList<std::pair<std::int64_t, std::int64_t>> passed;
        while (m_budget > 0) {
            std::optional<std::int64_t> last;
            if (readFrom(at, &last))
                break;
            const std::int64_t failed = last && *last >= at ? *last : (at > lowest ? at - 1 : lowest);
            if (failed == highest)
                break;
            // Row ids below 1 are never written: the search starts at 1 at the least.
            const std::int64_t from = failed < 1 ? 1 : failed + 1;
            // The smallest row id from which a read starts again.
            std::int64_t bad = from - 1; // known not to read (or where the read broke off)
            std::int64_t good = 0;
            bool found = false;
            for (std::int64_t step = 0; m_budget > 0;) {
                const std::int64_t probe = from + step;
                if (probeOk(probe)) {
                    good = probe;
                    found = true;
                    break;
                }
                bad = probe;
                if (probe == highest)
                    break;
                step = step == 0 ? 1 : (step > (highest - from) / 2 ? highest - from : step * 2);
            }
            if (!found) {
                passed.push_back({from, highest});
                break;
            }
            while (good - bad > 1 && m_budget > 0) {
                const std::int64_t mid = bad + (good - bad) / 2;
                (probeOk(mid) ? good : bad) = mid;
            }
            if (good > from)
                passed.push_back({from, good - 1});
            if (good <= at) {
                // No step forward (the read met only rows out of order): row
                // id `at` is asked for alone later, and the read goes on after it.
                passed.push_back({at, at});
                if (at == highest)
                    break;
                good = at + 1;
            }
            at = good;
        }
        for (const auto &[first, last] : passed)
            isolate(first, last, listed);
    }

private:
    // Runs sql from row id `at`, handing each row read to onRow (a failure
    // of onRow itself is not a failure to read: it goes on to the caller).
    // False when the read broke off; last is the row id of the last row read.
    bool run(const QString &sql, std::int64_t at, bool rows, std::optional<std::int64_t> *last = nullptr)
    {
        --m_budget;
        std::optional<Statement> st;
        try {
            st.emplace(m_db, m_cache, sql, Params{Value(static_cast<long long>(at))});
        } catch (const Error &) {
            return false;
        }
        for (;;) {
            std::pair<std::int64_t, Row> row;
            try {
                if (!st->step())
                    return true;
                if (!rows)
                    continue;
                row = readRow(*st);
            } catch (const Error &) {
                return false;
            }
            if (last)
                *last = row.first;
            m_onRow(row.first, row.second);
        }
    }

    bool readFrom(std::int64_t at, std::optional<std::int64_t> *last) { return run(m_from, at, true, last); }
    bool probeOk(std::int64_t at) { return run(m_probe, at, false); }
    // The row of one row id; false when it cannot be read.
    bool readOne(std::int64_t id) { return run(m_one, id, true); }

    static std::pair<std::int64_t, Row> readRow(const Statement &st)
    {
        Row values;
        values.reserve(st.columnCount() - 1);
        for (int i = 1; i < st.columnCount(); ++i)
            values << st.column(i);
        return {st.column(0).integer(), values};
    }

    void isolate(std::int64_t first, std::int64_t last, const QSet<std::int64_t> &listed)
    {
        constexpr std::int64_t narrow = 4096;
        if (last - first < narrow && last >= first) {
            std::optional<std::int64_t> runStart;
            for (std::int64_t id = first;; ++id) {
                const bool unread = m_budget <= 0 || !readOne(id);
                if (unread && !runStart)
                    runStart = id;
                if (!unread && runStart) {
                    gaps.push_back({*runStart, id - 1});
                    runStart.reset();
                }
                if (id == last)
                    break;
            }
            if (runStart)
                gaps.push_back({*runStart, last});
            return;
        }
        for (const std::int64_t id : listed)
            if (id >= first && id <= last && m_budget > 0)
                readOne(id);
        gaps.push_back({first, last});
    }

    sqlite3 *m_db;
    OnRow m_onRow;
    StatementCache m_cache; // finalized before the source connection closes
    QString m_from, m_probe, m_one;
    std::int64_t m_budget = 200000; // reads and probes of one table
};

// The kinds of value the program's writer stores in a column (StoredValue):
// text in a text column, a number in a number column, -1/0 in a Yes/No
// column. nullopt for a column of a type word the program does not use.
std::optional<ColumnInfo> writerColumn(const SourceColumn &c)
{
    try {
        const ColumnDef def = ColumnDef::fromTypeWord(c.name, c.declared);
        ColumnInfo info;
        info.name = c.name;
        info.declaredType = c.declared;
        info.type = def.type;
        info.width = 0; // the kind is checked here, not the length
        return info;
    } catch (const Error &) {
        return std::nullopt;
    }
}

bool storedAsWritten(const ColumnInfo &column, const Value &value)
{
    if (value.isNull())
        return true;
    try {
        const Value stored = StoredValue(column, value);
        return stored.kind() == value.kind() && (column.type != ColumnType::YesNo || stored == value);
    } catch (const Error &) {
        return false;
    }
}

// Equal values; numbers by value (an index may give a whole number where
// the table gives the same number as a double).
bool sameValue(const Value &a, const Value &b)
{
    const auto number = [](const Value &v) {
        return v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Double;
    };
    if (number(a) && number(b))
        return a.number() == b.number();
    return a == b;
}

// An index of the damaged file read to its end: for each row id it lists,
// the key values it holds.
struct IndexEntries {
    QString name;
    QList<int> columns; // positions in the table's column list
    std::map<std::int64_t, Row> keys;
};

std::optional<IndexEntries> readIndex(Database &source, const QString &table, const QString &index,
                                      const QList<SourceColumn> &columns)
{
    try {
        if (source
                .scalar(QStringLiteral("SELECT partial FROM pragma_index_list(?, 'main') WHERE name = ?"),
                        {table, index})
                .integer()
            != 0)
            return std::nullopt;
        IndexEntries entries;
        entries.name = index;
        QStringList names;
        Recordset info = source.openRecordset(
            QStringLiteral("SELECT cid, name FROM pragma_index_info(?, 'main') ORDER BY seqno"), {index});
        for (; !info.eof(); info.moveNext()) {
            const std::int64_t cid = info.field(0).integer();
            if (cid < 0 || cid >= columns.size())
                return std::nullopt; // an expression or the row id: no column to compare
            entries.columns << static_cast<int>(cid);
            names << QuoteName(columns[cid].name);
        }
        if (names.isEmpty())
            return std::nullopt;
        Recordset rs = source.openRecordset(QStringLiteral("SELECT rowid, ") + names.join(QStringLiteral(", "))
                                            + QStringLiteral(" FROM main.") + QuoteName(table)
                                            + QStringLiteral(" INDEXED BY ") + QuoteName(index));
        for (; !rs.eof(); rs.moveNext()) {
            Row key = rs.rowValues();
            const std::int64_t id = key.takeFirst().integer();
            entries.keys.emplace(id, key);
        }
        return entries;
    } catch (const Error &) {
        return std::nullopt; // the index cannot be read to its end
    }
}

// What a row must be to be kept as the table's own, and the check.
class RowCheck {
public:
    RowCheck(Database &source, const PageMap &pages, const SchemaEntry &table, const QList<SourceColumn> &columns,
             const std::vector<SchemaEntry> &schema)
    {
        const bool damaged = pages.damaged(table.name) != std::optional<bool>(false);
        for (const SchemaEntry &e : schema) {
            if (e.type != QLatin1String("index") || e.table.compare(table.name, Qt::CaseInsensitive) != 0)
                continue;
            // The key columns (each index's first column) are never Null
            // and hold what the writer stores.
            try {
                const Value first = source.scalar(
                    QStringLiteral("SELECT cid FROM pragma_index_info(?, 'main') WHERE seqno = 0"), {e.name});
                const std::int64_t cid = first.isNull() ? -1 : first.integer();
                if (cid >= 0 && cid < columns.size() && !m_keyColumns.contains(int(cid)))
                    m_keyColumns << int(cid);
            } catch (const Error &) {
            }
            auto entries = readIndex(source, table.name, e.name, columns);
            if (!entries)
                continue;
            for (const auto &[id, key] : entries->keys)
                listed.insert(id);
            // Where the table's pages are damaged, an index whose own pages
            // are intact vouches for each row: its row id and key values.
            if (damaged && pages.damaged(e.name) == std::optional<bool>(false))
                m_witnesses.push_back(std::move(*entries));
        }
        for (const SourceColumn &c : columns)
            m_writer << writerColumn(c);
        m_checkKinds = damaged;
    }

    // Row ids listed by a readable index of the table.
    QSet<std::int64_t> listed;

    bool keep(std::int64_t id, const Row &row) const
    {
        // The engine numbers rows from 1, and the program never writes a row
        // of nothing but Nulls: such a row was read from a damaged page.
        if (id < 1 || std::all_of(row.begin(), row.end(), [](const Value &v) { return v.isNull(); }))
            return false;
        for (const int c : m_keyColumns) {
            if (c >= row.size() || row[c].isNull())
                return false;
            if (m_writer[c] && !storedAsWritten(*m_writer[c], row[c]))
                return false;
        }
        if (m_checkKinds)
            for (int c = 0; c < row.size() && c < m_writer.size(); ++c)
                if (m_writer[c] && !storedAsWritten(*m_writer[c], row[c]))
                    return false;
        for (const IndexEntries &w : m_witnesses) {
            const auto entry = w.keys.find(id);
            if (entry == w.keys.end())
                return false;
            for (int k = 0; k < w.columns.size(); ++k)
                if (!sameValue(row.value(w.columns[k]), entry->second.value(k)))
                    return false;
        }
        return true;
    }

private:
    QList<int> m_keyColumns;
    QList<std::optional<ColumnInfo>> m_writer;
    std::vector<IndexEntries> m_witnesses;
    bool m_checkKinds = false;
};

// Copies one table's rows from the damaged file into the target, keeping row
// ids: each row id once (the first read that passes the check), rows that
// cannot be the table's own left out as suspect, and the rows the file lists
// but could not give counted as unreadable.
RepairedTable copyRows(Database &source, Database &target, const PageMap &pages, const SchemaEntry &table,
                       const QList<SourceColumn> &columns, const std::vector<SchemaEntry> &schema,
                       std::optional<std::int64_t> reported)
{
    RepairedTable result;
    result.name = table.name;
    result.reported = reported;
    QStringList names;
    for (const SourceColumn &c : columns)
        names << QuoteName(c.name);
    if (names.isEmpty())
        return result;
    const RowCheck check(source, pages, table, columns, schema);
    // A column that is the row id itself (INTEGER PRIMARY KEY) carries it.
    const bool aliased = std::any_of(columns.begin(), columns.end(),
                                     [](const SourceColumn &c) { return c.rowIdAlias; });
    const QString insert = QStringLiteral("INSERT OR IGNORE INTO main.") + QuoteName(table.name)
                           + (aliased ? QStringLiteral(" (") : QStringLiteral(" (rowid, "))
                           + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                           + QStringLiteral("?, ").repeated(names.size() - (aliased ? 1 : 0)) + QStringLiteral("?)");
    QSet<std::int64_t> read, kept, suspect;
    // Each row is written as it is read, so that no table is held in memory.
    TableReader reader(source, table.name, columns, [&](std::int64_t id, const Row &row) {
        if (read.contains(id))
            ++result.duplicates;
        read.insert(id);
        if (kept.contains(id))
            return;
        if (!check.keep(id, row)) {
            suspect.insert(id);
            return;
        }
        Params params;
        if (!aliased)
            params.push_back(Value(static_cast<long long>(id)));
        params.insert(params.end(), row.begin(), row.end());
        if (target.execute(insert, params) == 0) {
            suspect.insert(id); // refused by a constraint of the table
            return;
        }
        kept.insert(id);
        suspect.remove(id);
    });
    reader.readAll(check.listed);
    result.copied = kept.size();
    result.suspect = suspect.size();
    QList<std::int64_t> ids(suspect.begin(), suspect.end());
    std::sort(ids.begin(), ids.end());
    result.suspectRowIds = ids.mid(0, 20);
    result.unreadableRuns = reader.gaps;

    // The rows the file lists (by an index, or by its own count) that the
    // reads could not give.
    std::int64_t unreadable = 0;
    for (const std::int64_t id : check.listed)
        unreadable += !read.contains(id);
    if (result.reported)
        unreadable = std::max<std::int64_t>(unreadable, *result.reported - static_cast<std::int64_t>(read.size()));
    if (check.listed.isEmpty() && !reader.gaps.isEmpty()) {
        // Nothing lists the rows: each row id passed over between the rows
        // read is counted as a row (the program's row ids run without gaps
        // but for deleted rows); what lies beyond the last row read is unknown.
        const std::int64_t top = read.isEmpty() ? 0 : *std::max_element(read.begin(), read.end());
        std::int64_t between = 0;
        for (const auto &[first, last] : reader.gaps) {
            const std::int64_t from = std::max<std::int64_t>(first, 1);
            const std::int64_t to = std::min(last, top);
            if (to >= from)
                between += to - from + 1;
            if (last > top)
                result.unknownAfter = top;
        }
        unreadable = std::max(unreadable, between);
    }
    result.unreadable = unreadable;
    return result;
}

} // namespace

RepairReport RepairFile(const QString &sourcePath, const QString &targetPath, const QString &password)
{
    if (QFileInfo::exists(targetPath))
        throw Error(ErrorNumber::DatabaseExists, QStringLiteral("Database '%1' already exists.").arg(targetPath),
                    kSource);
    const QFileInfo info(sourcePath);
    if (!info.isFile())
        throw Error(ErrorNumber::CannotOpenFile, QStringLiteral("Could not find file '%1'.").arg(sourcePath), kSource);
    if (info.size() == 0)
        throw Error(ErrorNumber::DatabaseDamaged,
                    QStringLiteral("The file '%1' is empty and cannot be repaired.").arg(sourcePath), kSource);
    Database source;
    try {
        source.openDamaged(sourcePath, password);
        source.guardOutsideFile();
    } catch (const Error &e) {
        if (e.number() != ErrorNumber::DatabaseDamaged)
            throw;
        throw Error(ErrorNumber::DatabaseDamaged,
                    QStringLiteral("The list of tables of the damaged file '%1' cannot be read: it cannot be "
                                   "repaired.")
                        .arg(sourcePath),
                    kSource);
    }
    std::vector<SchemaEntry> schema;
    std::int64_t userVersion = 0;
    try {
        Recordset rows = source.openRecordset(
            QStringLiteral("SELECT type, name, tbl_name, sql FROM main.sqlite_master WHERE sql IS NOT NULL "
                           "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
        for (; !rows.eof(); rows.moveNext())
            schema.push_back({rows.field(0).text(), rows.field(1).text(), rows.field(2).text(), rows.field(3).text()});
        userVersion = source.scalar(QStringLiteral("PRAGMA main.user_version")).integer();
    } catch (const Error &e) {
        throw Error(ErrorNumber::DatabaseDamaged,
                    QStringLiteral("The list of tables of the damaged file '%1' cannot be read: %2")
                        .arg(sourcePath, e.description()),
                    kSource);
    }
    const PageMap pages(sourcePath, password);

    RepairReport report;
    try {
        {
            Database target = Database::create(targetPath);
            target.execute(QStringLiteral("PRAGMA main.user_version = %1").arg(userVersion));
            Transaction t(target);
            for (const SchemaEntry &e : schema) {
                if (e.type != QLatin1String("table"))
                    continue;
                const QList<SourceColumn> columns = sourceColumns(source, e.name);
                QString note;
                bool made = false;
                if (plainDefinition(e)) {
                    try {
                        runDefinition(target, e);
                        made = true;
                    } catch (const Error &) {
                        // Refused or not valid: made from its columns below.
                    }
                }
                if (!made) {
                    createFromColumns(target, e.name, columns);
                    note = QStringLiteral("its stored definition was not used (it is not one plain CREATE TABLE); "
                                          "the table was made from its columns");
                }
                const auto reported = reportedCount(source, e.name);
                RepairedTable copied;
                copied.reported = reported;
                const bool withRowId = !e.sql.contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive);
                if (withRowId) {
                    copied = copyRows(source, target, pages, e, columns, schema, reported);
                } else {
                    copied.name = e.name;
                    copied.note = QStringLiteral("a table without row ids, not copied");
                    copied.unreadable = reported.value_or(0);
                }
                if (!note.isEmpty())
                    copied.note = note;
                report.push_back(copied);
            }
            for (const SchemaEntry &e : schema) {
                if (e.type == QLatin1String("table"))
                    continue;
                QString left;
                if (!plainDefinition(e)) {
                    left = QStringLiteral("not rebuilt: only plain tables and indexes are");
                } else {
                    try {
                        runDefinition(target, e);
                    } catch (const Error &failure) {
                        left = QStringLiteral("not rebuilt: ") + failure.description();
                    }
                }
                if (!left.isEmpty())
                    AppendErrorLog({QStringLiteral("Repair of ") + sourcePath + QStringLiteral(": ") + e.type
                                    + QLatin1Char(' ') + e.name + QStringLiteral(" ") + left});
            }
            t.commit();
            target.protectUnlessProtectedBy(password);
        }
        Database copy;
        try {
            copy.open(targetPath, password);
        } catch (const Error &) {
            throw Error(ErrorNumber::DatabaseDamaged,
                        QStringLiteral("The repaired copy of '%1' fails its integrity check.").arg(sourcePath),
                        kSource);
        }
    } catch (const Error &e) {
        QFile::remove(targetPath);
        if (e.description().contains(sourcePath))
            throw;
        const QString why = QString(e.description()).replace(targetPath, QStringLiteral("its repaired copy"));
        throw Error(e.number(), QStringLiteral("The damaged file '%1' could not be repaired: %2").arg(sourcePath, why),
                    e.source());
    } catch (...) {
        QFile::remove(targetPath);
        throw;
    }
    return report;
}

} // namespace corvane
