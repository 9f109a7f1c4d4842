// The error mapping of SQLite failures and the preparation and running of
// statements shared by the database layer's files.
#include "sqlitestatement.h"

#include <QRegularExpression>

namespace corvane {

Error dbError(long number, const QString &description)
{
    return Error(number, description, kSource);
}

// Tests run from particular causes to the general error at the end, and each branch throws. Call
// it before anything else uses the connection, because sqlite3_errmsg describes the most recent
// call. Without a connection the message is SQLite's general text for rc.
[[noreturn]] void throwSqlite(sqlite3 *db, int rc, const QString &context)
{
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and
    // 2067 & 0xff is 19, SQLITE_CONSTRAINT.
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL)
        throw dbError(ErrorNumber::DiskFull,
                      QStringLiteral("The disk is full: '%1' could not be written. What was saved before is "
                                     "unchanged; free some disk space and try again.")
                          .arg(context));
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB
        || message.contains(QLatin1String("unsupported file format")))
        throw dbError(ErrorNumber::DatabaseDamaged, QStringLiteral("Unrecognized database format '%1'.").arg(context));
    // Compares the full rc, since other constraint failures such as NOT NULL share the primary
    // code; those end in the general error below. This needs a connection that reports extended
    // codes.
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
        throw dbError(ErrorNumber::DuplicateKey,
                      QStringLiteral("The changes you requested to the table were not successful "
                                     "because they would create duplicate values (%1).")
                          .arg(message));
    if (primary == SQLITE_AUTH)
        throw dbError(ErrorNumber::DatabaseEngine,
                      QStringLiteral("A trigger or view of '%1' tried to change data or settings and was refused "
                                     "(%2).")
                          .arg(context, message));
    if (primary == SQLITE_READONLY)
        throw makeError(ErrorNumber::ReadOnly, kSource);
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw dbError(ErrorNumber::RecordLocked,
                      QStringLiteral("Couldn't update; currently locked (%1).").arg(message));
    // Drops a schema prefix: "no such table: main.walls" captures "walls".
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
    // The null last argument discards the tail, so only the first statement of the text is
    // compiled.
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK)
        throwSqlite(db, rc, QString::fromUtf8(sqlite3_db_filename(db, "main")));
    // Text of only blanks or comments prepares without an error but yields no statement.
    if (!stmt)
        throw dbError(ErrorNumber::DatabaseEngine, QStringLiteral("Empty statement."));
    // The caller owns the statement and must finalize it.
    return stmt;
}

void runSql(sqlite3 *db, const QString &sql, const Params &params)
{
    Statement st(db, sql, params);
    // Steps to the end and drops any rows; if a step throws, the destructor of st still finalizes
    // the statement.
    while (st.step()) {
    }
}

} // namespace corvane
