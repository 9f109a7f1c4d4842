// The database layer: one open database file (SQLite 3), parameterised SQL,
// record sets, table definitions, views, attached files, transactions and
// password check. Compaction is defined in compaction.cpp; the repair of a
// damaged file lives in repair.h.
//
// Text semantics follow what the program's data expects: text columns are
// declared "TEXT(n) COLLATE NOCASE", so comparisons and ORDER BY ignore case
// (job = 'WORKING' matches 'working'); "the first row" is storage (rowid)
// order unless a query orders otherwise; values stored as text stay text
// ("-5" reads back as "-5"). openTable() keeps storage order by default; a
// query given to openRecordset() that may run over an index should say
// "ORDER BY rowid" when it relies on storage order. Every failure throws corvane::Error with the
// numbers of errors.h (3343 damaged file, 3031 wrong password, ...).
#pragma once

#include <QByteArray>
#include <QList>
#include <QVector>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

struct sqlite3;

namespace corvane {

// One field value: Null, a whole number, a double, text or bytes. Null is
// distinct from the empty text.
class Value {
public:
    enum class Kind { Null, Integer, Double, Text, Blob };

    Value() = default;       // Null
    Value(std::nullopt_t) {} // Null
    Value(const QString &text)
        : m_data(text)
    {
    }
    Value(QString &&text)
        : m_data(std::move(text))
    {
    }
    Value(const char *text)
        : m_data(QString::fromUtf8(text))
    {
    }
    Value(int n)
        : m_data(static_cast<std::int64_t>(n))
    {
    }
    Value(long n)
        : m_data(static_cast<std::int64_t>(n))
    {
    }
    Value(long long n)
        : m_data(static_cast<std::int64_t>(n))
    {
    }
    Value(double x)
        : m_data(x)
    {
    }
    Value(bool b)
        : m_data(static_cast<std::int64_t>(b ? -1 : 0))
    {
    } // Yes/No as -1/0
    Value(const QByteArray &bytes)
        : m_data(bytes)
    {
    }
    Value(const std::optional<QString> &text); // nullopt is Null

    static Value null() { return Value(); }

    Kind kind() const { return static_cast<Kind>(m_data.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // Text of the value: Null gives "", numbers their NumberText.
    QString text() const;
    // Text, or nullopt for Null.
    std::optional<QString> optionalText() const;
    // Lenient number: Null and "" give 0, text reads its leading number (Val).
    double number() const;
    // The whole number of an Integer value; other kinds give number() truncated.
    std::int64_t integer() const;
    // Strict number: Null or text that is not a number throws Error 13.
    double toDouble() const;
    // Yes/No: non-zero numbers and the texts "True"/"-1"/"1" are true; Null is false.
    bool toBool() const;
    QByteArray blob() const;

    // Exact equality (same kind and value; text compared case-sensitively).
    bool operator==(const Value &other) const = default;

private:
    std::variant<std::monostate, std::int64_t, double, QString, QByteArray> m_data;
};

} // namespace corvane

// A value moves in memory as its bytes (its text and bytes are Qt's
// implicitly shared arrays): lists of values grow without moving each one.
Q_DECLARE_TYPEINFO(corvane::Value, Q_RELOCATABLE_TYPE);

namespace corvane {

// Positional parameters for "?" placeholders, in order.
using Params = std::vector<Value>;

// Column types of the tables the program creates, with their declared form.
enum class ColumnType {
    Text,    // TEXT(width) COLLATE NOCASE, width 1..255 (255 when 0)
    Memo,    // LONGTEXT COLLATE NOCASE (no width)
    Long,    // INTEGER, 32-bit
    Integer, // SMALLINT, 16-bit
    Double,  // DOUBLE
    YesNo,   // BOOLEAN holding -1 / 0
    DateTime // DATETIME (ISO text)
};

struct ColumnDef {
    QString name;
    ColumnType type = ColumnType::Text;
    int width = 0; // Text only; 0 means 255

    // Reads a type word of a data-definition statement, as in "text (50)",
    // "TEXT", "integer", "DOUBLE", "MEMO", "YesNo", "long", "short", "date".
    // Throws Error 3000 for a word it does not know.
    static ColumnDef fromTypeWord(const QString &name, const QString &typeWord);
    // The column's declaration in CREATE TABLE / ALTER TABLE, name quoted.
    QString declaration() const;
};

struct ColumnInfo {
    QString name;
    QString declaredType; // as in the schema, e.g. "TEXT(50)"
    ColumnType type = ColumnType::Text;
    int width = 0; // declared width of a text column (255 for plain TEXT), 0 otherwise
};

// The value as a column of that type stores it (what Recordset::setField
// writes): text for Text and Memo (3163 when longer than a Text column's
// width), a strict number for Long, Integer and Double (3421 for text that is
// no number, 6 outside the whole-number range), -1/0 for YesNo. Null stays
// Null.
Value StoredValue(const ColumnInfo &column, const Value &value);

class Database;

// The rows of one query, held in memory (a snapshot: later changes to the
// tables do not show). Opened read-only by Database::openRecordset, or
// updatable over one table by Database::openTable, where AddNew/Edit/Update/
// Delete write through to the table with bound parameters.
//
// Position: after opening, the current row is the first (EOF when empty).
// Reading a field at EOF throws 3021 "No current record."
class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset &&) noexcept;
    Recordset &operator=(Recordset &&) noexcept;
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    bool eof() const;   // no current row: after the last row, or no rows
    bool bof() const;   // before the first row (or no rows)
    bool empty() const; // no rows at all
    int recordCount() const;
    int position() const; // 0-based index of the current row; recordCount() at EOF

    void moveFirst();
    void moveLast();
    void moveNext();     // moving past the last row gives EOF
    void movePrevious(); // moving before the first row gives BOF
    void moveTo(int position);

    int fieldCount() const;
    QString fieldName(int index) const;
    // Index of a field by name, case-insensitive; -1 when there is none.
    int fieldIndex(const QString &name) const;
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }

    // The current row's field, name matched without regard to case. Throws
    // 3265 for an unknown name, 3021 at EOF/BOF. During AddNew/Edit it gives
    // the pending value.
    Value field(const QString &name) const;
    Value field(int index) const;
    Value operator[](const QString &name) const { return field(name); }
    // Every field of the current row, in field order (3021 at EOF/BOF; the
    // pending values during AddNew/Edit). Shares the row's storage: taking
    // it costs no copy of the values.
    QVector<Value> rowValues() const;

    // Moves to the first (next) row at or after the start (after the current
    // row) whose column equals value; text compares without regard to case,
    // numbers by value, text against a number by the text's number. Null
    // matches only Null. Returns false and leaves the position unchanged
    // (DAO's NoMatch) when no row matches.
    bool findFirst(const QString &column, const Value &value);
    bool findNext(const QString &column, const Value &value);
    bool findFirst(const std::function<bool(const Recordset &)> &predicate);
    bool findNext(const std::function<bool(const Recordset &)> &predicate);

    bool updatable() const;
    // Starts a new row (every field Null); Update inserts it and appends it to
    // the snapshot; the position returns to where it was.
    void addNew();
    // Starts changing the current row (3021 at EOF).
    void edit();
    // Sets a field of the pending row (3020 "Update or CancelUpdate without
    // AddNew or Edit." when none; 3265 unknown name; 3163 text longer than
    // the column's declared width).
    void setField(const QString &name, const Value &value);
    // Writes the pending row. Returns the rowid of the written row.
    std::int64_t update();
    void cancelUpdate();
    // Deletes the current row from the table; the position stays on the
    // deleted row's place (the next row, or EOF).
    void deleteRecord();
    bool editing() const; // AddNew or Edit pending

    // rowid of the current row (updatable record sets only).
    std::int64_t rowId() const;

private:
    friend class Database;
    struct Data;
    std::unique_ptr<Data> d;
};

// One open database file. Move-only; closes on destruction.
class Database {
public:
    Database();
    ~Database();
    Database(Database &&) noexcept;
    Database &operator=(Database &&) noexcept;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Every connection runs in SQLite's defensive mode (no writable schema,
    // no raw page writes) with the schema untrusted (a file's views and
    // triggers can call no function with side effects).
    //
    // Opens an existing file, not exclusively, read-write. With a protected
    // file the password must match (3031 otherwise, also for an empty one);
    // an unprotected file opens whatever password is given. Throws 3024 when
    // no file exists at path, 3343 when the file is damaged or not a database
    // (its header is checked and the full integrity check, which also
    // compares every index with its table, runs at every open), 3000
    // otherwise. A full disk gives 3183. An open
    // handle is closed first. Attachments and TEMP views registered with
    // attach()/createTempView() are set up again on every open.
    void open(const QString &path, const QString &password = QString());

    // Opens a file that may be damaged, read-only, to read what it still
    // holds (the source of a repair): the password is checked as by open()
    // (a password table that cannot be read, or lost its row, is let through
    // when a password is given), the integrity check is skipped, and no attachments or TEMP views are
    // set up. Throws 3024 when no file exists, 3343 when not even the list of
    // tables can be read.
    void openDamaged(const QString &path, const QString &password = QString());

    // Opens an existing file read-only (a source the program never changes):
    // checked and password-tested as by open(); every write fails.
    void openReadOnly(const QString &path, const QString &password = QString());

    // Creates a new empty database file at path (which must not exist) and
    // opens it. With a non-empty password the file is protected at once.
    static Database create(const QString &path, const QString &password = QString());

    void close();
    bool isOpen() const;
    QString path() const;
    // The file name of the open database ("loaddata.mdb"); "" when closed.
    QString name() const;

    // Protects the open file with password (a random salt and a keyed hash of
    // the password are stored in a table of its own; never the password).
    // An empty password removes the protection.
    void setPassword(const QString &password);
    bool isProtected() const;
    // Protects the file with password (when one is given) unless it holds
    // exactly one readable password row: a repaired copy of a protected file whose password table
    // could not be read is protected again.
    void protectUnlessProtectedBy(const QString &password);

    // Runs one statement with bound parameters; returns the rows changed.
    int execute(const QString &sql, const Params &params = {});
    // Runs several statements without parameters (a schema script).
    void executeScript(const QString &sql);
    // Calls `observer` with the text of every statement the connection starts
    // (statements run by triggers included, as SQLite reports them); an empty
    // observer stops. For tests that count the statements an operation makes.
    void setStatementObserver(std::function<void(const QString &sql)> observer);
    // First column of the first row, Null when there is no row.
    Value scalar(const QString &sql, const Params &params = {});
    // A read-only snapshot of a query.
    Recordset openRecordset(const QString &sql, const Params &params = {});
    // An updatable snapshot of one table's rows: `where` (may be empty) is
    // the condition with "?" parameters, `orderBy` (may be empty: storage
    // order) the ORDER BY list. Table and column names come from the program,
    // never from the user.
    Recordset openTable(const QString &table, const QString &where = QString(), const Params &params = {},
                        const QString &orderBy = QString());
    std::int64_t lastInsertRowId() const;
    // The rows inserted, changed or deleted through this connection since it
    // opened (those of triggers included): unchanged between two moments
    // when no statement changed a row meanwhile. 0 when closed.
    std::int64_t changeCount() const;

    // Table definitions (names matched without regard to case; the password
    // table and SQLite's own tables are never listed).
    QStringList tableNames() const;
    bool tableExists(const QString &table) const;
    QList<ColumnInfo> columns(const QString &table) const;                // 3078 when no such table
    bool columnExists(const QString &table, const QString &column) const; // never throws
    // Declared width of a text column; nullopt when the table or column does
    // not exist or the column is not a sized text column.
    std::optional<int> columnWidth(const QString &table, const QString &column) const;
    void createTable(const QString &table, const QList<ColumnDef> &columns); // 3010 when it exists
    void dropTable(const QString &table);                                    // 3376 when missing
    void addColumn(const QString &table, const ColumnDef &column);           // 3380 when it exists

    // Stored queries as views.
    bool viewExists(const QString &view) const; // stored or TEMP
    void createView(const QString &view, const QString &selectSql);
    void dropView(const QString &view); // no error when missing
    // A view that lives only while the handle is open (it may refer to an
    // attached file). Registered: set up again whenever this handle reopens.
    // Creating a TEMP view of the same name again replaces it.
    void createTempView(const QString &view, const QString &selectSql);

    // Attaches another file under schemaName; the path is bound as a
    // parameter. Registered like TEMP views: attached again on every open.
    void attach(const QString &path, const QString &schemaName);
    void detach(const QString &schemaName);

    // Transactions. Nested begin/commit pairs are savepoints.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Runs SQLite's integrity check; true when it reports "ok".
    bool integrityOk();

    // Guards the connection while it reads a file from outside (a restored
    // backup, a transfer or upgrade file, a damaged file): whatever a trigger
    // or a view of a database file runs may only read. A trigger or view
    // planted in such a file that would write, attach, detach or set a pragma
    // makes its statement fail (3000, "not authorized"). The program's own
    // statements (its own ATTACH and PRAGMA included) and its TEMP triggers
    // writing TEMP tables stay allowed. Off again with false, or on close.
    void guardOutsideFile(bool on = true);
    bool outsideFileGuarded() const;

    // Writes a compacted copy of the open database to targetPath (VACUUM INTO;
    // the target must not exist). The copy keeps the password table.
    void compactInto(const QString &targetPath);

    // Compacts the file at sourcePath (opened with password) into targetPath.
    static void compactFile(const QString &sourcePath, const QString &targetPath, const QString &password = QString());

    // The raw handle for the rare caller that needs the C API; nullptr when closed.
    sqlite3 *handle() const;

private:
    friend class Recordset;
    struct Data;
    std::unique_ptr<Data> d;
};

// Scope guard: begins a transaction (a savepoint when nested) and rolls it
// back on destruction unless commit() ran.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Database &m_db;
    bool m_done = false;
};

// Scope guard: Database::guardOutsideFile() for as long as it lives; the
// connection's earlier setting comes back on destruction.
class OutsideFileGuard {
public:
    explicit OutsideFileGuard(Database &db);
    ~OutsideFileGuard();
    OutsideFileGuard(const OutsideFileGuard &) = delete;
    OutsideFileGuard &operator=(const OutsideFileGuard &) = delete;

private:
    Database &m_db;
    bool m_before;
};

// Quotes an identifier (table, column) with double quotes.
QString QuoteName(const QString &name);

} // namespace corvane
