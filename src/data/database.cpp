// The connection: one open database file, its password, statements,
// table definitions, views, attached files and transactions.
#include "database.h"

#include "checkedfiles.h"
#include "databasedata.h"
#include "errors.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace corvane {

namespace {

// Salt and keyed hash of a protected file's password; never the password.
const QString kPasswordTable = QStringLiteral("corvane_password");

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
                       reinterpret_cast<const unsigned char *>(salt.constData()), static_cast<size_t>(salt.size()));
    return out;
}

bool hasPasswordTable(sqlite3 *db)
{
    Statement st(db,
                 QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                 {kPasswordTable});
    return st.step();
}

// Throws 3031 unless the file is unprotected or password matches its hash.
// unreadableAccepted: a password table whose pages cannot be read (or that
// lost its row) lets the file open, for the repair's reading only; the repair
// protects its copy with the password again.
void checkPassword(sqlite3 *db, const QString &password, bool unreadableAccepted = false)
{
    if (!hasPasswordTable(db))
        return;
    Statement st(db, QStringLiteral("SELECT salt, hash FROM ") + QuoteName(kPasswordTable));
    bool ok = false;
    bool row = false;
    try {
        row = st.step();
    } catch (const Error &e) {
        if (unreadableAccepted && e.number() == ErrorNumber::DatabaseDamaged && !password.isEmpty())
            return;
        throw;
    }
    if (!row && unreadableAccepted && !password.isEmpty())
        return;
    if (row && !password.isEmpty()) {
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
    // The program uses each connection from one thread only: without the
    // connection's own mutex, every call into the engine (each column of a
    // row read) is spared a lock and an unlock.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw dbError(ErrorNumber::CannotOpenDatabase,
                      QStringLiteral("Cannot open the file '%1' (%2).").arg(path, message));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    // Defensive: no writable schema, no raw page writes, and the functions a
    // file's views and triggers may call are the harmless ones only.
    int trusted = 1;
    int defensive = 0;
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, &defensive);
#ifdef SQLITE_DBCONFIG_TRUSTED_SCHEMA
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &trusted);
#endif
    if (trusted != 0)
        sqlite3_exec(db, "PRAGMA trusted_schema = OFF", nullptr, nullptr, nullptr);
    // The page cache holds a whole job file of some thousands of rooms, so
    // that a pass over every row (the roll-up's) reads no page from the file
    // again; the engine takes the memory only as pages are read.
    sqlite3_exec(db, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
    if (defensive != 1) {
        sqlite3_close_v2(db);
        throw dbError(
            ErrorNumber::CannotOpenDatabase,
            QStringLiteral("Cannot open the file '%1' (the database engine refused its safe mode).").arg(path));
    }
    return db;
}

// The authorizer of a guarded connection: inside a trigger or view (the last
// argument names it) only reading is allowed, and writing a TEMP table, which
// only the program's own TEMP triggers can do (a trigger of a database file
// writes nothing outside its own file).
int outsideFileAuthorizer(void *, int action, const char *, const char *, const char *database,
                          const char *triggerOrView)
{
    if (!triggerOrView)
        return SQLITE_OK;
    switch (action) {
    case SQLITE_READ:
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE: return SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE: return database && std::strcmp(database, "temp") == 0 ? SQLITE_OK : SQLITE_DENY;
    default: return SQLITE_DENY;
    }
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
sqlite3 *openChecked(const QString &path, const QString &password, bool integrityCheck, bool readOnly = false,
                     bool damagedPasswordAccepted = false)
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
        // The full check: it also compares every index with its table. A
        // file found sound a moment before in the same compaction or
        // backup, and unchanged since, is not checked again.
        if (integrityCheck && !CheckedSoundInScope(path, FileCheck::Integrity)) {
            Statement st(db, QStringLiteral("PRAGMA main.integrity_check(1)"));
            if (!st.step() || st.column(0).text() != QLatin1String("ok"))
                throw damaged();
            RememberCheckedSound(path, FileCheck::Integrity);
        }
        checkPassword(db, password, damagedPasswordAccepted);
    } catch (const Error &e) {
        sqlite3_close_v2(db);
        if (e.number() == ErrorNumber::DatabaseDamaged)
            throw damaged();
        throw;
    }
    return db;
}

} // namespace

// ---------------------------------------------------------------- Database

Database::Database()
    : d(std::make_unique<Data>())
{
}
Database::~Database()
{
    close();
}
Database::Database(Database &&other) noexcept
    : d(std::move(other.d))
{
    other.d = std::make_unique<Data>();
}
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
    adopt(openChecked(path, password, true), path);
}

void Database::openUnchanged(const QString &path, const QString &password)
{
    adopt(openChecked(path, password, false), path);
}

void Database::adopt(sqlite3 *fresh, const QString &path)
{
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
    sqlite3 *fresh = openChecked(path, password, false, true, true);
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
        throw dbError(ErrorNumber::DatabaseExists, QStringLiteral("Database '%1' already exists.").arg(path));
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

void Database::guardOutsideFile(bool on)
{
    sqlite3 *db = d->live();
    // Setting the authorizer also makes SQLite compile every cached statement
    // again before its next run, so the check covers them as well.
    sqlite3_set_authorizer(db, on ? outsideFileAuthorizer : nullptr, nullptr);
    d->outsideGuard = on;
}

bool Database::outsideFileGuarded() const
{
    return d->db && d->outsideGuard;
}

OutsideFileGuard::OutsideFileGuard(Database &db)
    : m_db(db)
    , m_before(db.outsideFileGuarded())
{
    m_db.guardOutsideFile(true);
}

OutsideFileGuard::~OutsideFileGuard()
{
    if (m_db.isOpen())
        m_db.guardOutsideFile(m_before);
}

void Database::close()
{
    if (!d || !d->db)
        return;
    d->outsideGuard = false;
    d->statements.clear();
    sqlite3_close_v2(d->db);
    d->db = nullptr;
    d->path.clear();
    d->depth = 0;
}

bool Database::isOpen() const
{
    return d->db != nullptr;
}
QString Database::path() const
{
    return d->path;
}
QString Database::name() const
{
    return d->db ? QFileInfo(d->path).fileName() : QString();
}
sqlite3 *Database::handle() const
{
    return d->db;
}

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

bool Database::isProtected() const
{
    return hasPasswordTable(d->live());
}

void Database::protectUnlessProtectedBy(const QString &password)
{
    if (password.isEmpty())
        return;
    if (!isProtected() || scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QuoteName(kPasswordTable)).integer() != 1)
        setPassword(password);
}

int Database::execute(const QString &sql, const Params &params)
{
    sqlite3 *db = d->live();
    Statement st(db, d->statements, sql, params);
    while (st.step()) {
    }
    return sqlite3_changes(db);
}

void Database::setStatementObserver(std::function<void(const QString &sql)> observer)
{
    sqlite3 *db = d->live();
    d->observer = std::move(observer);
    if (!d->observer) {
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        return;
    }
    sqlite3_trace_v2(
        db, SQLITE_TRACE_STMT,
        [](unsigned, void *context, void *, void *text) -> int {
            const auto *data = static_cast<const Database::Data *>(context);
            if (data->observer)
                data->observer(QString::fromUtf8(static_cast<const char *>(text)));
            return 0;
        },
        d.get());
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

std::int64_t Database::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(d->live());
}

std::int64_t Database::changeCount() const
{
    return isOpen() ? sqlite3_total_changes64(d->live()) : 0;
}

QStringList Database::tableNames() const
{
    Statement st(d->live(),
                 QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' "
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
    Statement st(d->live(),
                 QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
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
    Statement st(d->live(), QStringLiteral("SELECT name, type FROM pragma_table_info(?, 'main') ORDER BY cid"),
                 {table});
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
        return std::any_of(cols.begin(), cols.end(),
                           [&column](const ColumnInfo &c) { return c.name.compare(column, Qt::CaseInsensitive) == 0; });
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
    execute(QStringLiteral("ALTER TABLE main.") + QuoteName(table) + QStringLiteral(" ADD COLUMN ")
            + column.declaration());
}

bool Database::viewExists(const QString &view) const
{
    Statement st(
        d->live(),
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
        throw dbError(
            ErrorNumber::NoTransaction,
            QStringLiteral("You tried to commit or roll back a transaction without first beginning a transaction."));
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
        throw dbError(
            ErrorNumber::NoTransaction,
            QStringLiteral("You tried to commit or roll back a transaction without first beginning a transaction."));
    --d->depth;
    if (d->depth == 0) {
        if (!sqlite3_get_autocommit(db))
            runSql(db, QStringLiteral("ROLLBACK"));
    } else {
        runSql(db, QStringLiteral("ROLLBACK TO corvane_sp%1").arg(d->depth));
        runSql(db, QStringLiteral("RELEASE corvane_sp%1").arg(d->depth));
    }
}

bool Database::inTransaction() const
{
    return d->depth > 0;
}

bool Database::integrityOk()
{
    try {
        Statement st(d->live(), QStringLiteral("PRAGMA main.integrity_check(1)"));
        return st.step() && st.column(0).text() == QLatin1String("ok");
    } catch (const Error &) {
        return false;
    }
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Database &db)
    : m_db(db)
{
    m_db.begin();
}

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
