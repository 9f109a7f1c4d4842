#include "database.h"

#include "errors.h"
#include "numbers.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>

namespace corvane {

namespace {

const QString kSource = QStringLiteral("Database");
// Salt and keyed hash of a protected file's password; never the password.
const QString kPasswordTable = QStringLiteral("corvane_password");

Error dbError(long number, const QString &description)
{
    return Error(number, description, kSource);
}

// Turns an SQLite failure into the error numbers callers switch on.
[[noreturn]] void throwSqlite(sqlite3 *db, int rc, const QString &context = QString())
{
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL)
        throw dbError(ErrorNumber::DiskFull,
                      QStringLiteral("The disk is full: '%1' could not be written. What was saved before is "
                                     "unchanged; free some disk space and try again.")
                          .arg(context));
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB
        || message.contains(QLatin1String("unsupported file format")))
        throw dbError(ErrorNumber::DatabaseDamaged,
                      QStringLiteral("Unrecognized database format '%1'.").arg(context));
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
        throw dbError(ErrorNumber::DuplicateKey,
                      QStringLiteral("The changes you requested to the table were not successful "
                                     "because they would create duplicate values (%1).")
                          .arg(message));
    if (primary == SQLITE_READONLY)
        throw makeError(ErrorNumber::ReadOnly, kSource);
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw dbError(3260, QStringLiteral("Couldn't update; currently locked (%1).").arg(message));
    static const QRegularExpression noTable(QStringLiteral("^no such table: (?:\\w+\\.)?(.+)$"));
    const auto m = noTable.match(message);
    if (m.hasMatch())
        throw dbError(ErrorNumber::InputTableNotFound,
                      QStringLiteral("The database engine cannot find the input table or query '%1'. "
                                     "Make sure it exists and that its name is spelled correctly.")
                          .arg(m.captured(1)));
    throw dbError(ErrorNumber::DatabaseEngine, message);
}

sqlite3_stmt *prepare(sqlite3 *db, const QString &sql)
{
    if (!db)
        throw makeError(ErrorNumber::NotOpen, kSource);
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK)
        throwSqlite(db, rc, QString::fromUtf8(sqlite3_db_filename(db, "main")));
    if (!stmt)
        throw dbError(ErrorNumber::DatabaseEngine, QStringLiteral("Empty statement."));
    return stmt;
}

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
    Statement(sqlite3 *db, const QString &sql, const Params &params = {}) : m_db(db), m_stmt(prepare(db, sql))
    {
        bindAll(params);
    }
    // The statement of sql from cache (a fresh one when the cached one is in use).
    Statement(sqlite3 *db, StatementCache &cache, const QString &sql, const Params &params) : m_db(db)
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

    Value column(int i) const
    {
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_INTEGER: return Value(static_cast<std::int64_t>(sqlite3_column_int64(m_stmt, i)));
        case SQLITE_FLOAT: return Value(sqlite3_column_double(m_stmt, i));
        case SQLITE_TEXT: {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
            return Value(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, i)));
        }
        case SQLITE_BLOB: {
            const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, i));
            return Value(QByteArray(data, sqlite3_column_bytes(m_stmt, i)));
        }
        default: return Value();
        }
    }

private:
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
            throw dbError(3061, QStringLiteral("Wrong number of parameters: expected %1, given %2.")
                                    .arg(expected)
                                    .arg(params.size()));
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
            rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        case Value::Kind::Blob: {
            const QByteArray bytes = v.blob();
            rc = sqlite3_bind_blob(m_stmt, index, bytes.constData(), static_cast<int>(bytes.size()),
                                   SQLITE_TRANSIENT);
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

void runSql(sqlite3 *db, const QString &sql, const Params &params = {})
{
    Statement st(db, sql, params);
    while (st.step()) {
    }
}

QByteArray passwordHash(const QString &password, const QByteArray &salt)
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw dbError(ErrorNumber::DatabaseEngine, QStringLiteral("The hashing library could not start."));
    const QByteArray utf8 = password.toUtf8();
    QByteArray out(crypto_generichash_BYTES, '\0');
    crypto_generichash(reinterpret_cast<unsigned char *>(out.data()), static_cast<size_t>(out.size()),
                       reinterpret_cast<const unsigned char *>(utf8.constData()),
                       static_cast<unsigned long long>(utf8.size()),
                       reinterpret_cast<const unsigned char *>(salt.constData()),
                       static_cast<size_t>(salt.size()));
    return out;
}

bool hasPasswordTable(sqlite3 *db)
{
    Statement st(db, QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                 {kPasswordTable});
    return st.step();
}

// Throws 3031 unless the file is unprotected or password matches its hash.
void checkPassword(sqlite3 *db, const QString &password)
{
    if (!hasPasswordTable(db))
        return;
    Statement st(db, QStringLiteral("SELECT salt, hash FROM ") + QuoteName(kPasswordTable));
    bool ok = false;
    if (st.step() && !password.isEmpty()) {
        const QByteArray salt = st.column(0).blob();
        const QByteArray stored = st.column(1).blob();
        const QByteArray given = passwordHash(password, salt);
        ok = stored.size() == given.size()
            && sodium_memcmp(stored.constData(), given.constData(), static_cast<size_t>(given.size())) == 0;
    }
    if (!ok)
        throw makeError(ErrorNumber::WrongPassword, kSource);
}

sqlite3 *openConnection(const QString &path, int flags)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw dbError(3051, QStringLiteral("Cannot open the file '%1' (%2).").arg(path, message));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    return db;
}

// True when the fields of the file header that SQLite relies on hold the
// values every file of the program has (a flipped byte there makes SQLite
// misread every page or refuse the file).
bool headerSound(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // the open itself reports what is wrong
    const QByteArray h = file.read(100);
    if (h.size() < 100)
        return false;
    const auto b = [&h](int i) { return static_cast<unsigned char>(h[i]); };
    if (h.left(16) != QByteArray("SQLite format 3\0", 16))
        return false;
    const int pageSize = (b(16) << 8) | b(17);
    const bool powerOfTwo = pageSize == 1 || (pageSize >= 512 && (pageSize & (pageSize - 1)) == 0);
    const bool version = (b(18) == 1 || b(18) == 2) && (b(19) == 1 || b(19) == 2);
    const bool fractions = b(20) == 0 && b(21) == 64 && b(22) == 32 && b(23) == 32;
    const long format = (long(b(44)) << 24) | (b(45) << 16) | (b(46) << 8) | b(47);
    const long encoding = (long(b(56)) << 24) | (b(57) << 16) | (b(58) << 8) | b(59);
    return powerOfTwo && version && fractions && format >= 0 && format <= 4 && encoding >= 0 && encoding <= 1;
}

// Opens an existing file and checks that it is a sound database and that the
// password fits. Returns the connection or throws.
sqlite3 *openChecked(const QString &path, const QString &password, bool integrityCheck, bool readOnly = false)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        throw dbError(ErrorNumber::CannotOpenFile, QStringLiteral("Could not find file '%1'.").arg(path));
    const auto damaged = [&path] {
        return dbError(ErrorNumber::DatabaseDamaged, QStringLiteral("Unrecognized database format '%1'.").arg(path));
    };
    // An empty file is not a database the program wrote: it was cut short.
    if (info.size() == 0)
        throw damaged();
    if (integrityCheck && !headerSound(path))
        throw damaged();
    sqlite3 *db = openConnection(path, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    try {
        runSql(db, QStringLiteral("SELECT count(*) FROM main.sqlite_master"));
        if (integrityCheck) {
            // The full check: it also compares every index with its table.
            Statement st(db, QStringLiteral("PRAGMA main.integrity_check(1)"));
            if (!st.step() || st.column(0).text() != QLatin1String("ok"))
                throw damaged();
        }
        checkPassword(db, password);
    } catch (const Error &e) {
        sqlite3_close_v2(db);
        if (e.number() == ErrorNumber::DatabaseDamaged)
            throw damaged();
        throw;
    }
    return db;
}

ColumnType typeFromDeclared(const QString &declared, int *width)
{
    const QString t = declared.trimmed().toUpper();
    *width = 0;
    if (t.contains(QLatin1String("LONGTEXT")) || t.contains(QLatin1String("MEMO")) || t.contains(QLatin1String("CLOB")))
        return ColumnType::Memo;
    if (t.isEmpty() || t.startsWith(QLatin1String("TEXT")) || t.contains(QLatin1String("CHAR"))) {
        static const QRegularExpression size(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
        const auto m = size.match(t);
        *width = m.hasMatch() ? m.captured(1).toInt() : 255;
        return ColumnType::Text;
    }
    if (t.startsWith(QLatin1String("SMALLINT")) || t.startsWith(QLatin1String("SHORT")))
        return ColumnType::Integer;
    if (t.startsWith(QLatin1String("BOOL")) || t.startsWith(QLatin1String("YESNO")) || t == QLatin1String("BIT")
        || t.startsWith(QLatin1String("LOGICAL")))
        return ColumnType::YesNo;
    if (t.contains(QLatin1String("INT")) || t.startsWith(QLatin1String("LONG")) || t.startsWith(QLatin1String("COUNTER"))
        || t.startsWith(QLatin1String("AUTOINCREMENT")))
        return ColumnType::Long;
    if (t.startsWith(QLatin1String("DATE")) || t.startsWith(QLatin1String("TIME")))
        return ColumnType::DateTime;
    return ColumnType::Double;
}

// Jet-like equality of find: text without regard to case, numbers by value.
bool looseEquals(const Value &a, const Value &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const bool aNum = a.kind() == Value::Kind::Integer || a.kind() == Value::Kind::Double;
    const bool bNum = b.kind() == Value::Kind::Integer || b.kind() == Value::Kind::Double;
    if (aNum && bNum)
        return a.number() == b.number();
    if (aNum != bNum) {
        const Value &text = aNum ? b : a;
        const Value &num = aNum ? a : b;
        return IsNumeric(text.text()) && ToDouble(text.text()) == num.number();
    }
    return a.text().compare(b.text(), Qt::CaseInsensitive) == 0;
}

} // namespace

// ---------------------------------------------------------------- Value

Value::Value(const std::optional<QString> &text)
{
    if (text)
        m_data = *text;
}

QString Value::text() const
{
    switch (kind()) {
    case Kind::Null: return QString();
    case Kind::Integer: return QString::number(std::get<std::int64_t>(m_data));
    case Kind::Double: return NumberText(std::get<double>(m_data));
    case Kind::Text: return std::get<QString>(m_data);
    case Kind::Blob: return QString::fromUtf8(std::get<QByteArray>(m_data));
    }
    return QString();
}

std::optional<QString> Value::optionalText() const
{
    if (isNull())
        return std::nullopt;
    return text();
}

double Value::number() const
{
    switch (kind()) {
    case Kind::Integer: return static_cast<double>(std::get<std::int64_t>(m_data));
    case Kind::Double: return std::get<double>(m_data);
    case Kind::Text: return Val(std::get<QString>(m_data));
    default: return 0.0;
    }
}

std::int64_t Value::integer() const
{
    if (kind() == Kind::Integer)
        return std::get<std::int64_t>(m_data);
    const double x = number();
    if (!(x >= -9.2e18 && x <= 9.2e18))
        throw makeError(ErrorNumber::Overflow);
    return static_cast<std::int64_t>(x);
}

double Value::toDouble() const
{
    switch (kind()) {
    case Kind::Integer:
    case Kind::Double: return number();
    case Kind::Text: return ToDouble(std::get<QString>(m_data));
    default: throw makeError(ErrorNumber::TypeMismatch);
    }
}

bool Value::toBool() const
{
    switch (kind()) {
    case Kind::Integer:
    case Kind::Double: return number() != 0.0;
    case Kind::Text: {
        const QString t = std::get<QString>(m_data).trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        return IsNumeric(t) && ToDouble(t) != 0.0;
    }
    default: return false;
    }
}

QByteArray Value::blob() const
{
    if (kind() == Kind::Blob)
        return std::get<QByteArray>(m_data);
    if (kind() == Kind::Null)
        return QByteArray();
    return text().toUtf8();
}

// ---------------------------------------------------------------- ColumnDef

ColumnDef ColumnDef::fromTypeWord(const QString &name, const QString &typeWord)
{
    const QString t = typeWord.trimmed().toUpper();
    static const QRegularExpression known(
        QStringLiteral("^(TEXT|VARCHAR|CHAR|MEMO|LONGTEXT|INTEGER|INT|LONG|SHORT|SMALLINT|DOUBLE|SINGLE|"
                       "FLOAT|REAL|CURRENCY|YESNO|BIT|BOOLEAN|LOGICAL|DATE|DATETIME|TIME|COUNTER|"
                       "AUTOINCREMENT)\\s*(\\(\\s*\\d+\\s*\\))?$"));
    if (!known.match(t).hasMatch())
        throw dbError(ErrorNumber::DatabaseEngine,
                      QStringLiteral("Unknown column type '%1' for column '%2'.").arg(typeWord, name));
    ColumnDef def;
    def.name = name;
    def.type = typeFromDeclared(t, &def.width);
    if (t.startsWith(QLatin1String("INTEGER")) || t.startsWith(QLatin1String("INT")))
        def.type = ColumnType::Long; // the data-definition word "integer" is a 32-bit Long
    if (def.type != ColumnType::Text)
        def.width = 0;
    return def;
}

QString ColumnDef::declaration() const
{
    QString type;
    switch (this->type) {
    case ColumnType::Text:
        type = QStringLiteral("TEXT(%1) COLLATE NOCASE").arg(width > 0 ? width : 255);
        break;
    case ColumnType::Memo: type = QStringLiteral("LONGTEXT COLLATE NOCASE"); break;
    case ColumnType::Long: type = QStringLiteral("INTEGER"); break;
    case ColumnType::Integer: type = QStringLiteral("SMALLINT"); break;
    case ColumnType::Double: type = QStringLiteral("DOUBLE"); break;
    case ColumnType::YesNo: type = QStringLiteral("BOOLEAN"); break;
    case ColumnType::DateTime: type = QStringLiteral("DATETIME"); break;
    }
    return QuoteName(name) + QLatin1Char(' ') + type;
}

QString QuoteName(const QString &name)
{
    QString out = name;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// ---------------------------------------------------------------- Database

struct Database::Data {
    sqlite3 *db = nullptr;
    QString path;
    int depth = 0; // open transaction levels
    struct Attachment {
        QString path;
        QString schema;
    };
    struct TempView {
        QString name;
        QString sql;
    };
    QList<Attachment> attachments;
    QList<TempView> tempViews;
    StatementCache statements;

    sqlite3 *live() const
    {
        if (!db)
            throw makeError(ErrorNumber::NotOpen, kSource);
        return db;
    }
};

Database::Database() : d(std::make_unique<Data>()) {}
Database::~Database() { close(); }
Database::Database(Database &&other) noexcept : d(std::move(other.d)) { other.d = std::make_unique<Data>(); }
Database &Database::operator=(Database &&other) noexcept
{
    if (this != &other) {
        close();
        d = std::move(other.d);
        other.d = std::make_unique<Data>();
    }
    return *this;
}

void Database::open(const QString &path, const QString &password)
{
    sqlite3 *fresh = openChecked(path, password, true);
    close();
    d->db = fresh;
    d->path = path;
    // Set up again what lives only as long as a connection.
    for (const auto &a : d->attachments) {
        try {
            if (QFileInfo::exists(a.path))
                runSql(d->db, QStringLiteral("ATTACH DATABASE ? AS ") + QuoteName(a.schema), {a.path});
        } catch (const Error &) {
            // A missing attachment shows when its view is used.
        }
    }
    for (const auto &v : d->tempViews) {
        try {
            runSql(d->db, QStringLiteral("CREATE TEMP VIEW ") + QuoteName(v.name) + QStringLiteral(" AS ") + v.sql);
        } catch (const Error &) {
        }
    }
}

void Database::openDamaged(const QString &path, const QString &password)
{
    sqlite3 *fresh = openChecked(path, password, false, true);
    close();
    d->db = fresh;
    d->path = path;
}

void Database::openReadOnly(const QString &path, const QString &password)
{
    sqlite3 *fresh = openChecked(path, password, true, true);
    close();
    d->db = fresh;
    d->path = path;
}

Database Database::create(const QString &path, const QString &password)
{
    if (QFileInfo::exists(path))
        throw dbError(3204, QStringLiteral("Database '%1' already exists.").arg(path));
    sqlite3 *db = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    try {
        // Writes the file header, so that the new file is a database on disk.
        runSql(db, QStringLiteral("PRAGMA application_id = 1129729585"));
    } catch (...) {
        sqlite3_close_v2(db);
        QFile::remove(path);
        throw;
    }
    Database result;
    result.d->db = db;
    result.d->path = path;
    if (!password.isEmpty())
        result.setPassword(password);
    return result;
}

void Database::close()
{
    if (!d || !d->db)
        return;
    d->statements.clear();
    sqlite3_close_v2(d->db);
    d->db = nullptr;
    d->path.clear();
    d->depth = 0;
}

bool Database::isOpen() const { return d->db != nullptr; }
QString Database::path() const { return d->path; }
QString Database::name() const { return d->db ? QFileInfo(d->path).fileName() : QString(); }
sqlite3 *Database::handle() const { return d->db; }

void Database::setPassword(const QString &password)
{
    sqlite3 *db = d->live();
    Transaction guard(*this);
    if (password.isEmpty()) {
        runSql(db, QStringLiteral("DROP TABLE IF EXISTS ") + QuoteName(kPasswordTable));
    } else {
        static const bool ready = sodium_init() >= 0;
        if (!ready)
            throw dbError(ErrorNumber::DatabaseEngine, QStringLiteral("The hashing library could not start."));
        QByteArray salt(16, '\0');
        randombytes_buf(salt.data(), static_cast<size_t>(salt.size()));
        runSql(db, QStringLiteral("CREATE TABLE IF NOT EXISTS ") + QuoteName(kPasswordTable)
                       + QStringLiteral(" (salt BLOB, hash BLOB)"));
        runSql(db, QStringLiteral("DELETE FROM ") + QuoteName(kPasswordTable));
        runSql(db, QStringLiteral("INSERT INTO ") + QuoteName(kPasswordTable) + QStringLiteral(" VALUES (?, ?)"),
               {salt, passwordHash(password, salt)});
    }
    guard.commit();
}

bool Database::isProtected() const { return hasPasswordTable(d->live()); }

int Database::execute(const QString &sql, const Params &params)
{
    sqlite3 *db = d->live();
    Statement st(db, d->statements, sql, params);
    while (st.step()) {
    }
    return sqlite3_changes(db);
}

void Database::executeScript(const QString &sql)
{
    sqlite3 *db = d->live();
    char *message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        throwSqlite(db, rc, d->path);
}

Value Database::scalar(const QString &sql, const Params &params)
{
    Statement st(d->live(), d->statements, sql, params);
    if (!st.step() || st.columnCount() == 0)
        return Value();
    return st.column(0);
}

std::int64_t Database::lastInsertRowId() const { return sqlite3_last_insert_rowid(d->live()); }

QStringList Database::tableNames() const
{
    Statement st(d->live(), QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' "
                                           "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name <> ? COLLATE NOCASE "
                                           "ORDER BY rowid"),
                 {kPasswordTable});
    QStringList names;
    while (st.step())
        names << st.column(0).text();
    return names;
}

bool Database::tableExists(const QString &table) const
{
    if (table.compare(kPasswordTable, Qt::CaseInsensitive) == 0)
        return false;
    Statement st(d->live(), QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                 {table});
    return st.step();
}

QList<ColumnInfo> Database::columns(const QString &table) const
{
    if (!tableExists(table))
        throw dbError(ErrorNumber::InputTableNotFound,
                      QStringLiteral("The database engine cannot find the input table or query '%1'. "
                                     "Make sure it exists and that its name is spelled correctly.")
                          .arg(table));
    Statement st(d->live(), QStringLiteral("SELECT name, type FROM pragma_table_info(?, 'main') ORDER BY cid"), {table});
    QList<ColumnInfo> result;
    while (st.step()) {
        ColumnInfo info;
        info.name = st.column(0).text();
        info.declaredType = st.column(1).text();
        info.type = typeFromDeclared(info.declaredType, &info.width);
        result << info;
    }
    return result;
}

bool Database::columnExists(const QString &table, const QString &column) const
{
    try {
        const auto cols = columns(table);
        return std::any_of(cols.begin(), cols.end(), [&column](const ColumnInfo &c) {
            return c.name.compare(column, Qt::CaseInsensitive) == 0;
        });
    } catch (...) {
        return false;
    }
}

std::optional<int> Database::columnWidth(const QString &table, const QString &column) const
{
    try {
        for (const auto &c : columns(table))
            if (c.name.compare(column, Qt::CaseInsensitive) == 0 && c.type == ColumnType::Text)
                return c.width;
    } catch (...) {
    }
    return std::nullopt;
}

void Database::createTable(const QString &table, const QList<ColumnDef> &columns)
{
    if (tableExists(table))
        throw dbError(ErrorNumber::TableExists, QStringLiteral("Table '%1' already exists.").arg(table));
    QStringList decls;
    for (const auto &c : columns)
        decls << c.declaration();
    execute(QStringLiteral("CREATE TABLE ") + QuoteName(table) + QStringLiteral(" (") + decls.join(QStringLiteral(", "))
            + QLatin1Char(')'));
}

void Database::dropTable(const QString &table)
{
    if (!tableExists(table))
        throw dbError(ErrorNumber::TableNotFound, QStringLiteral("Table '%1' does not exist.").arg(table));
    execute(QStringLiteral("DROP TABLE main.") + QuoteName(table));
}

void Database::addColumn(const QString &table, const ColumnDef &column)
{
    if (!tableExists(table))
        throw dbError(ErrorNumber::InputTableNotFound,
                      QStringLiteral("The database engine cannot find the input table or query '%1'.").arg(table));
    if (columnExists(table, column.name))
        throw dbError(ErrorNumber::FieldExists,
                      QStringLiteral("Field '%1' already exists in table '%2'.").arg(column.name, table));
    execute(QStringLiteral("ALTER TABLE main.") + QuoteName(table) + QStringLiteral(" ADD COLUMN ") + column.declaration());
}

bool Database::viewExists(const QString &view) const
{
    Statement st(d->live(),
                 QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'view' AND name = ?1 COLLATE NOCASE "
                                "UNION ALL SELECT 1 FROM temp.sqlite_master WHERE type = 'view' AND name = ?1 COLLATE NOCASE"),
                 {view});
    return st.step();
}

void Database::createView(const QString &view, const QString &selectSql)
{
    execute(QStringLiteral("CREATE VIEW main.") + QuoteName(view) + QStringLiteral(" AS ") + selectSql);
}

void Database::dropView(const QString &view)
{
    execute(QStringLiteral("DROP VIEW IF EXISTS temp.") + QuoteName(view));
    execute(QStringLiteral("DROP VIEW IF EXISTS main.") + QuoteName(view));
    d->tempViews.erase(std::remove_if(d->tempViews.begin(), d->tempViews.end(),
                                      [&view](const Data::TempView &v) {
                                          return v.name.compare(view, Qt::CaseInsensitive) == 0;
                                      }),
                       d->tempViews.end());
}

void Database::createTempView(const QString &view, const QString &selectSql)
{
    // Creating it again replaces the TEMP view and its registration.
    execute(QStringLiteral("DROP VIEW IF EXISTS temp.") + QuoteName(view));
    execute(QStringLiteral("CREATE TEMP VIEW ") + QuoteName(view) + QStringLiteral(" AS ") + selectSql);
    const auto sameName = [&view](const Data::TempView &v) { return v.name.compare(view, Qt::CaseInsensitive) == 0; };
    d->tempViews.erase(std::remove_if(d->tempViews.begin(), d->tempViews.end(), sameName), d->tempViews.end());
    d->tempViews.append({view, selectSql});
}

void Database::attach(const QString &path, const QString &schemaName)
{
    // ATTACH would create a missing file: refuse instead.
    if (!QFileInfo::exists(path))
        throw dbError(ErrorNumber::CannotOpenFile, QStringLiteral("Could not find file '%1'.").arg(path));
    execute(QStringLiteral("ATTACH DATABASE ? AS ") + QuoteName(schemaName), {path});
    const auto sameName = [&schemaName](const Data::Attachment &a) {
        return a.schema.compare(schemaName, Qt::CaseInsensitive) == 0;
    };
    d->attachments.erase(std::remove_if(d->attachments.begin(), d->attachments.end(), sameName), d->attachments.end());
    d->attachments.append({path, schemaName});
}

void Database::detach(const QString &schemaName)
{
    execute(QStringLiteral("DETACH DATABASE ") + QuoteName(schemaName));
    d->attachments.erase(std::remove_if(d->attachments.begin(), d->attachments.end(),
                                        [&schemaName](const Data::Attachment &a) {
                                            return a.schema.compare(schemaName, Qt::CaseInsensitive) == 0;
                                        }),
                         d->attachments.end());
}

void Database::begin()
{
    sqlite3 *db = d->live();
    if (d->depth == 0)
        runSql(db, QStringLiteral("BEGIN"));
    else
        runSql(db, QStringLiteral("SAVEPOINT corvane_sp%1").arg(d->depth));
    ++d->depth;
}

void Database::commit()
{
    sqlite3 *db = d->live();
    if (d->depth == 0)
        throw dbError(3034, QStringLiteral("You tried to commit or roll back a transaction without first beginning a transaction."));
    if (d->depth == 1)
        runSql(db, QStringLiteral("COMMIT"));
    else
        runSql(db, QStringLiteral("RELEASE corvane_sp%1").arg(d->depth - 1));
    --d->depth;
}

void Database::rollback()
{
    sqlite3 *db = d->live();
    if (d->depth == 0)
        throw dbError(3034, QStringLiteral("You tried to commit or roll back a transaction without first beginning a transaction."));
    --d->depth;
    if (d->depth == 0) {
        if (!sqlite3_get_autocommit(db))
            runSql(db, QStringLiteral("ROLLBACK"));
    } else {
        runSql(db, QStringLiteral("ROLLBACK TO corvane_sp%1").arg(d->depth));
        runSql(db, QStringLiteral("RELEASE corvane_sp%1").arg(d->depth));
    }
}

bool Database::inTransaction() const { return d->depth > 0; }

bool Database::integrityOk()
{
    try {
        Statement st(d->live(), QStringLiteral("PRAGMA main.integrity_check(1)"));
        return st.step() && st.column(0).text() == QLatin1String("ok");
    } catch (const Error &) {
        return false;
    }
}

// ---------------------------------------------------------------- Recordset

struct Recordset::Data {
    Database::Data *owner = nullptr; // set for updatable record sets
    QString table;
    QStringList names;
    QList<ColumnInfo> columns; // of the table (updatable only), in field order
    std::vector<std::vector<Value>> rows;
    std::vector<std::int64_t> rowIds;
    int pos = 0;
    enum class Pending { None, AddNew, Edit } pending = Pending::None;
    std::vector<Value> buffer;
    std::vector<bool> touched;

    int count() const { return static_cast<int>(rows.size()); }
    bool atRow() const { return pos >= 0 && pos < count(); }
    void needRow() const
    {
        if (!atRow())
            throw makeError(ErrorNumber::NoCurrentRecord, kSource);
    }
    int indexOf(const QString &name) const
    {
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    int needIndex(const QString &name) const
    {
        const int i = indexOf(name);
        if (i < 0)
            throw dbError(ErrorNumber::ItemNotFound,
                          QStringLiteral("Item not found in this collection (field '%1').").arg(name));
        return i;
    }
    std::vector<Value> readRow(std::int64_t rowId) const
    {
        Statement st(owner->live(),
                     QStringLiteral("SELECT * FROM main.") + QuoteName(table) + QStringLiteral(" WHERE rowid = ?"),
                     {Value(rowId)});
        std::vector<Value> row;
        if (st.step())
            for (int i = 0; i < st.columnCount(); ++i)
                row.push_back(st.column(i));
        return row;
    }
};

Recordset::Recordset() : d(std::make_unique<Data>()) {}
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset &&other) noexcept : d(std::move(other.d)) { other.d = std::make_unique<Data>(); }
Recordset &Recordset::operator=(Recordset &&other) noexcept
{
    if (this != &other) {
        d = std::move(other.d);
        other.d = std::make_unique<Data>();
    }
    return *this;
}

Recordset Database::openRecordset(const QString &sql, const Params &params)
{
    Statement st(d->live(), d->statements, sql, params);
    Recordset rs;
    // The first step prepares the statement again when the tables changed
    // since it was cached: the column names are read after it.
    bool more = st.step();
    for (int i = 0; i < st.columnCount(); ++i)
        rs.d->names << st.columnName(i);
    for (; more; more = st.step()) {
        std::vector<Value> row;
        row.reserve(static_cast<size_t>(st.columnCount()));
        for (int i = 0; i < st.columnCount(); ++i)
            row.push_back(st.column(i));
        rs.d->rows.push_back(std::move(row));
    }
    return rs;
}

Recordset Database::openTable(const QString &table, const QString &where, const Params &params,
                              const QString &orderBy)
{
    const QList<ColumnInfo> cols = columns(table);
    QString sql = QStringLiteral("SELECT rowid, * FROM main.") + QuoteName(table);
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" ORDER BY ") + (orderBy.trimmed().isEmpty() ? QStringLiteral("rowid") : orderBy);
    Statement st(d->live(), sql, params);
    Recordset rs;
    rs.d->owner = d.get();
    rs.d->table = table;
    rs.d->columns = cols;
    for (const auto &c : cols)
        rs.d->names << c.name;
    while (st.step()) {
        rs.d->rowIds.push_back(st.column(0).integer());
        std::vector<Value> row;
        for (int i = 1; i < st.columnCount(); ++i)
            row.push_back(st.column(i));
        rs.d->rows.push_back(std::move(row));
    }
    return rs;
}

bool Recordset::eof() const { return d->pos >= d->count(); }
bool Recordset::bof() const { return d->pos < 0 || d->rows.empty(); }
bool Recordset::empty() const { return d->rows.empty(); }
int Recordset::recordCount() const { return d->count(); }
int Recordset::position() const { return std::clamp(d->pos, 0, d->count()); }
void Recordset::moveFirst() { d->pos = 0; }
void Recordset::moveLast() { d->pos = d->rows.empty() ? 0 : d->count() - 1; }
void Recordset::moveNext()
{
    if (eof())
        throw makeError(ErrorNumber::NoCurrentRecord, kSource);
    ++d->pos;
}
void Recordset::movePrevious()
{
    if (d->pos < 0)
        throw makeError(ErrorNumber::NoCurrentRecord, kSource);
    --d->pos;
}
void Recordset::moveTo(int position) { d->pos = std::clamp(position, -1, d->count()); }

int Recordset::fieldCount() const { return static_cast<int>(d->names.size()); }
QString Recordset::fieldName(int index) const { return d->names.value(index); }
int Recordset::fieldIndex(const QString &name) const { return d->indexOf(name); }

Value Recordset::field(const QString &name) const { return field(d->needIndex(name)); }

Value Recordset::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw makeError(ErrorNumber::ItemNotFound, kSource);
    if (d->pending != Data::Pending::None)
        return d->buffer[static_cast<size_t>(index)];
    d->needRow();
    return d->rows[static_cast<size_t>(d->pos)][static_cast<size_t>(index)];
}

bool Recordset::findFirst(const QString &column, const Value &value)
{
    const int i = d->needIndex(column);
    return findFirst([i, &value](const Recordset &rs) { return looseEquals(rs.field(i), value); });
}

bool Recordset::findNext(const QString &column, const Value &value)
{
    const int i = d->needIndex(column);
    return findNext([i, &value](const Recordset &rs) { return looseEquals(rs.field(i), value); });
}

bool Recordset::findFirst(const std::function<bool(const Recordset &)> &predicate)
{
    const int saved = d->pos;
    for (d->pos = 0; d->pos < d->count(); ++d->pos)
        if (predicate(*this))
            return true;
    d->pos = saved;
    return false;
}

bool Recordset::findNext(const std::function<bool(const Recordset &)> &predicate)
{
    const int saved = d->pos;
    for (d->pos = std::max(saved + 1, 0); d->pos < d->count(); ++d->pos)
        if (predicate(*this))
            return true;
    d->pos = saved;
    return false;
}

bool Recordset::updatable() const { return d->owner != nullptr; }
bool Recordset::editing() const { return d->pending != Data::Pending::None; }

void Recordset::addNew()
{
    if (!updatable())
        throw makeError(ErrorNumber::ReadOnly, kSource);
    d->pending = Data::Pending::AddNew;
    d->buffer.assign(static_cast<size_t>(fieldCount()), Value());
    d->touched.assign(static_cast<size_t>(fieldCount()), false);
}

void Recordset::edit()
{
    if (!updatable())
        throw makeError(ErrorNumber::ReadOnly, kSource);
    d->needRow();
    d->pending = Data::Pending::Edit;
    d->buffer = d->rows[static_cast<size_t>(d->pos)];
    d->touched.assign(static_cast<size_t>(fieldCount()), false);
}

Value StoredValue(const ColumnInfo &col, const Value &value)
{
    Value stored = value;
    if (!value.isNull()) {
        switch (col.type) {
        case ColumnType::Text:
        case ColumnType::Memo: {
            const QString text = value.text();
            if (col.type == ColumnType::Text && col.width > 0 && text.size() > col.width)
                throw dbError(ErrorNumber::FieldTooSmall,
                              QStringLiteral("The field '%1' is too small to accept the amount of data you "
                                             "attempted to add (%2 characters, at most %3).")
                                  .arg(col.name)
                                  .arg(text.size())
                                  .arg(col.width));
            stored = text;
            break;
        }
        case ColumnType::Long:
        case ColumnType::Integer:
        case ColumnType::Double: {
            double x;
            try {
                x = value.toDouble();
            } catch (const Error &) {
                throw dbError(3421, QStringLiteral("Data type conversion error: '%1' is not a number (field '%2').")
                                        .arg(value.text(), col.name));
            }
            if (col.type == ColumnType::Double)
                stored = x;
            else
                stored = static_cast<std::int64_t>(col.type == ColumnType::Integer ? ToInt16(x) : ToInt32(x));
            break;
        }
        case ColumnType::YesNo: stored = Value(value.toBool()); break;
        case ColumnType::DateTime: stored = value; break;
        }
    }
    return stored;
}

void Recordset::setField(const QString &name, const Value &value)
{
    if (!updatable())
        throw makeError(ErrorNumber::ReadOnly, kSource);
    if (d->pending == Data::Pending::None)
        throw dbError(3020, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    const int i = d->needIndex(name);
    const Value stored = StoredValue(d->columns[i], value);
    d->buffer[static_cast<size_t>(i)] = stored;
    d->touched[static_cast<size_t>(i)] = true;
}

std::int64_t Recordset::update()
{
    if (d->pending == Data::Pending::None)
        throw dbError(3020, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    sqlite3 *db = d->owner->live();
    QStringList names;
    Params params;
    for (int i = 0; i < fieldCount(); ++i) {
        if (!d->touched[static_cast<size_t>(i)])
            continue;
        names << QuoteName(d->names[i]);
        params.push_back(d->buffer[static_cast<size_t>(i)]);
    }
    std::int64_t rowId;
    if (d->pending == Data::Pending::AddNew) {
        QString sql = QStringLiteral("INSERT INTO main.") + QuoteName(d->table);
        if (names.isEmpty()) {
            sql += QStringLiteral(" DEFAULT VALUES");
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            sql += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        runSql(db, sql, params);
        rowId = sqlite3_last_insert_rowid(db);
        const bool wasEof = eof();
        d->rows.push_back(d->readRow(rowId));
        d->rowIds.push_back(rowId);
        if (wasEof)
            d->pos = d->count();
    } else {
        rowId = d->rowIds[static_cast<size_t>(d->pos)];
        if (!names.isEmpty()) {
            QStringList sets;
            for (const auto &n : names)
                sets << n + QStringLiteral(" = ?");
            params.push_back(Value(rowId));
            Statement st(db, QStringLiteral("UPDATE main.") + QuoteName(d->table) + QStringLiteral(" SET ")
                                 + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?"),
                         params);
            while (st.step()) {
            }
            if (sqlite3_changes(db) == 0)
                throw dbError(3167, QStringLiteral("Record is deleted."));
        }
        d->rows[static_cast<size_t>(d->pos)] = d->readRow(rowId);
    }
    d->pending = Data::Pending::None;
    return rowId;
}

void Recordset::cancelUpdate() { d->pending = Data::Pending::None; }

void Recordset::deleteRecord()
{
    if (!updatable())
        throw makeError(ErrorNumber::ReadOnly, kSource);
    d->needRow();
    const auto index = static_cast<size_t>(d->pos);
    runSql(d->owner->live(), QStringLiteral("DELETE FROM main.") + QuoteName(d->table) + QStringLiteral(" WHERE rowid = ?"),
           {Value(d->rowIds[index])});
    d->rows.erase(d->rows.begin() + static_cast<std::ptrdiff_t>(index));
    d->rowIds.erase(d->rowIds.begin() + static_cast<std::ptrdiff_t>(index));
    d->pending = Data::Pending::None;
}

std::int64_t Recordset::rowId() const
{
    if (!updatable())
        throw makeError(ErrorNumber::ReadOnly, kSource);
    d->needRow();
    return d->rowIds[static_cast<size_t>(d->pos)];
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Database &db) : m_db(db) { m_db.begin(); }

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        m_db.rollback();
    } catch (...) {
        // A rollback that fails leaves nothing to undo.
    }
}

void Transaction::commit()
{
    m_db.commit();
    m_done = true;
}

} // namespace corvane
