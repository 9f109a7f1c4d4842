// Statements on an SQLite connection, shared by the files of the database
// layer and used by no other folder: the error mapping of SQLite failures,
// prepared statements with bound values, the per-connection statement
// cache and the reading of a declared column type.
#pragma once

#include "database.h"

#include "errors.h"

#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace corvane {

const QString kSource = QStringLiteral("Database");

Error dbError(long number, const QString &description);

// Turns an SQLite failure into the error numbers callers switch on.
[[noreturn]] void throwSqlite(sqlite3 *db, int rc, const QString &context = QString());

sqlite3_stmt *prepare(sqlite3 *db, const QString &sql);

// Statements prepared once per connection and run again with new values:
// what a loop runs many times is compiled once. Only statements with
// parameters are kept (the program's data-definition statements carry their
// names in the text and seldom repeat); the least recently used goes when
// the cache is full. A statement in use is never handed out twice.
class StatementCache {
public:
    struct Entry {
        QString sql;
        sqlite3_stmt *stmt = nullptr;
        bool busy = false;
        // The column names it gave last (see Statement::columnNames).
        QStringList names;
    };

    ~StatementCache() { clear(); }

    // The cached statement of sql, prepared when new; nullptr when the one
    // cached is in use (the caller prepares its own then).
    Entry *acquire(sqlite3 *db, const QString &sql)
    {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if ((*it)->sql != sql)
                continue;
            if ((*it)->busy)
                return nullptr;
            // Most recently used last.
            std::rotate(it, it + 1, m_entries.end());
            return m_entries.back().get();
        }
        auto entry = std::make_unique<Entry>();
        entry->sql = sql;
        entry->stmt = prepare(db, sql);
        if (m_entries.size() >= kCapacity) {
            const auto idle = std::find_if(m_entries.begin(), m_entries.end(), [](const auto &e) { return !e->busy; });
            if (idle != m_entries.end()) {
                sqlite3_finalize((*idle)->stmt);
                m_entries.erase(idle);
            }
        }
        m_entries.push_back(std::move(entry));
        return m_entries.back().get();
    }

    // Finalizes every statement; runs before the connection closes.
    void clear()
    {
        for (const auto &entry : m_entries)
            sqlite3_finalize(entry->stmt);
        m_entries.clear();
    }

private:
    static constexpr std::size_t kCapacity = 32;
    std::vector<std::unique_ptr<Entry>> m_entries;
};

// One prepared statement with its values bound: finalized on scope exit, or,
// when it came from the statement cache, reset and its values cleared.
class Statement {
public:
    Statement(sqlite3 *db, const QString &sql, const Params &params = {})
        : m_db(db)
        , m_stmt(prepare(db, sql))
    {
        bindAll(params);
    }
    // The statement of sql from cache (a fresh one when the cached one is in use).
    Statement(sqlite3 *db, StatementCache &cache, const QString &sql, const Params &params)
        : m_db(db)
    {
        if (params.empty()) {
            m_stmt = prepare(db, sql);
        } else if ((m_cached = cache.acquire(db, sql))) {
            m_stmt = m_cached->stmt;
            m_cached->busy = true;
        } else {
            m_stmt = prepare(db, sql);
        }
        bindAll(params);
    }
    ~Statement() { release(); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // True while a row is available.
    bool step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throwSqlite(m_db, rc, QString::fromUtf8(sqlite3_db_filename(m_db, "main")));
    }

    int columnCount() const { return sqlite3_column_count(m_stmt); }
    QString columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(m_stmt, i)); }
    // Every column's name. A cached statement gives the list it gave last
    // time, shared, while the names are the same (a wide row's names are
    // not converted again for each read); a statement prepared again after
    // a change of its table gives the new ones.
    QStringList columnNames() const
    {
        const int count = columnCount();
        if (m_cached && m_cached->names.size() == count) {
            bool same = true;
            for (int i = 0; i < count && same; ++i) {
                const char *name = sqlite3_column_name(m_stmt, i);
                same = name && sameAscii(m_cached->names[i], name, int(std::strlen(name)));
            }
            if (same)
                return m_cached->names;
        }
        QStringList names;
        names.reserve(count);
        for (int i = 0; i < count; ++i)
            names << columnName(i);
        if (m_cached)
            m_cached->names = names;
        return names;
    }

    Value column(int i) const
    {
        RecentTexts none;
        return column(i, none);
    }
    // The last few texts one column gave, for a loop over many rows.
    struct RecentTexts {
        static constexpr int kKept = 8;
        std::array<QString, kKept> texts;
        int next = 0; // where the next new text is kept
    };
    // As column(i), for a loop over many rows: a text value equal to one of
    // the column's recent texts shares its storage instead of being
    // converted again (a column often repeats a few texts from row to row,
    // such as the constructions of walls and windows in turn). A new text
    // is kept among the recent ones in place of the oldest.
    Value column(int i, RecentTexts &recent) const
    {
        // One call into the engine per column: the value's type and content
        // are read from the column's value itself. The connection's mutex is
        // held around each row's reading (see RowLock), so that the value
        // stays protected.
        sqlite3_value *value = sqlite3_column_value(m_stmt, i);
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER: return Value(static_cast<std::int64_t>(sqlite3_value_int64(value)));
        case SQLITE_FLOAT: return Value(sqlite3_value_double(value));
        case SQLITE_TEXT: {
            const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
            const int size = sqlite3_value_bytes(value);
            for (const QString &known : recent.texts)
                if (sameAscii(known, text, size))
                    return Value(known);
            QString &kept = recent.texts[static_cast<std::size_t>(recent.next)];
            recent.next = (recent.next + 1) % RecentTexts::kKept;
            kept = QString::fromUtf8(text, size);
            return Value(kept);
        }
        case SQLITE_BLOB: {
            const auto *data = static_cast<const char *>(sqlite3_value_blob(value));
            return Value(QByteArray(data, sqlite3_value_bytes(value)));
        }
        default: return Value();
        }
    }

    // Holds the connection's mutex while one row's columns are read.
    class RowLock {
    public:
        explicit RowLock(const Statement &st)
            : m_mutex(sqlite3_db_mutex(st.m_db))
        {
            sqlite3_mutex_enter(m_mutex);
        }
        ~RowLock() { sqlite3_mutex_leave(m_mutex); }
        RowLock(const RowLock &) = delete;
        RowLock &operator=(const RowLock &) = delete;

    private:
        sqlite3_mutex *m_mutex;
    };

private:
    // True when the UTF-8 bytes are ASCII and spell `text` exactly.
    static bool sameAscii(const QString &text, const char *bytes, int size)
    {
        if (text.size() != size || (size == 0 && text.isNull()))
            return false;
        const char16_t *chars = reinterpret_cast<const char16_t *>(text.constData());
        for (int k = 0; k < size; ++k)
            if (chars[k] != static_cast<unsigned char>(bytes[k]) || chars[k] > 0x7f)
                return false;
        return true;
    }

    void release()
    {
        if (m_cached) {
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
            m_cached->busy = false;
            m_cached = nullptr;
        } else {
            sqlite3_finalize(m_stmt);
        }
        m_stmt = nullptr;
    }

    void bindAll(const Params &params)
    {
        const int expected = sqlite3_bind_parameter_count(m_stmt);
        if (expected != static_cast<int>(params.size())) {
            release();
            throw dbError(
                ErrorNumber::BadParameterCount,
                QStringLiteral("Wrong number of parameters: expected %1, given %2.").arg(expected).arg(params.size()));
        }
        try {
            for (int i = 0; i < expected; ++i)
                bind(i + 1, params[static_cast<size_t>(i)]);
        } catch (...) {
            release();
            throw;
        }
    }

    void bind(int index, const Value &v)
    {
        int rc = SQLITE_OK;
        switch (v.kind()) {
        case Value::Kind::Null: rc = sqlite3_bind_null(m_stmt, index); break;
        case Value::Kind::Integer:
            rc = sqlite3_bind_int64(m_stmt, index, static_cast<sqlite3_int64>(v.integer()));
            break;
        case Value::Kind::Double: rc = sqlite3_bind_double(m_stmt, index, v.number()); break;
        case Value::Kind::Text: {
            const QByteArray utf8 = v.text().toUtf8();
            rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        case Value::Kind::Blob: {
            const QByteArray bytes = v.blob();
            rc = sqlite3_bind_blob(m_stmt, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            throwSqlite(m_db, rc);
    }

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    StatementCache::Entry *m_cached = nullptr;
};

void runSql(sqlite3 *db, const QString &sql, const Params &params = {});

// The column type of a declared type ("TEXT(50)", "INTEGER" ...); width gets
// a text column's declared width, 0 for other types.
ColumnType typeFromDeclared(const QString &declared, int *width);

} // namespace corvane
