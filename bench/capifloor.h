#pragma once
// The floor no calculation over a job's rows can beat, through the SQLite C
// API directly: every column of every node row of the working job read once
// (each text value touched, as the database layer reads it), then the given
// result columns of each row written once, in one transaction. Each result is
// written back as read plus `offset`, so a caller can see every row was
// written; the `zeroed` columns are written as 0 (a cleared mark). SQLite
// leaves a page alone when a row is written back byte for byte as it was, so
// a floor that changes nothing would skip the writing at the commit that any
// real calculation pays: a caller whose rows come back unchanged clears a
// column the calculation clears too.

#include "data/errors.h"

#include <QString>

#include <sqlite3.h>

#include <cstdint>
#include <vector>

namespace corvane::bench {

inline void CheckSqlite(int rc, sqlite3 *handle, int expected = SQLITE_OK)
{
    if (rc != expected)
        throw Error(ErrorNumber::DatabaseEngine, QString::fromUtf8(sqlite3_errmsg(handle)));
}

inline void FloorThroughTheCApi(sqlite3 *h, const std::vector<const char *> &resultColumns, double offset,
                                const std::vector<const char *> &zeroed = {})
{
    CheckSqlite(sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr), h);
    sqlite3_stmt *select = nullptr;
    CheckSqlite(sqlite3_prepare_v2(h, "SELECT * FROM nodes WHERE job = 'working' ORDER BY rowid", -1, &select, nullptr),
                h);
    QString assignments;
    for (const char *column : zeroed)
        assignments += QStringLiteral("%1%2 = 0")
                           .arg(assignments.isEmpty() ? QString() : QStringLiteral(", "), QLatin1String(column));
    for (const char *column : resultColumns)
        assignments += QStringLiteral("%1%2 = ?")
                           .arg(assignments.isEmpty() ? QString() : QStringLiteral(", "), QLatin1String(column));
    const QByteArray sql =
        QStringLiteral("UPDATE nodes SET %1 WHERE job = 'working' AND Node = ?").arg(assignments).toUtf8();
    sqlite3_stmt *update = nullptr;
    CheckSqlite(sqlite3_prepare_v2(h, sql.constData(), -1, &update, nullptr), h);
    const int columns = sqlite3_column_count(select);
    const auto indexOf = [&](const char *wanted) {
        for (int c = 0; c < columns; ++c)
            if (QString::fromUtf8(sqlite3_column_name(select, c)).compare(QLatin1String(wanted), Qt::CaseInsensitive)
                == 0)
                return c;
        throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("No column %1.").arg(QLatin1String(wanted)));
    };
    const int nodeIndex = indexOf("Node");
    std::vector<int> resultIndex;
    for (const char *column : resultColumns)
        resultIndex.push_back(indexOf(column));
    struct Row {
        std::int64_t node;
        std::vector<double> results;
    };
    std::vector<Row> rows;
    int rc = 0;
    double touched = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            if (sqlite3_column_type(select, c) == SQLITE_TEXT)
                touched += sqlite3_column_bytes(select, c);
        Row row{sqlite3_column_int64(select, nodeIndex), {}};
        for (int c : resultIndex)
            row.results.push_back(sqlite3_column_double(select, c));
        rows.push_back(std::move(row));
    }
    CheckSqlite(rc, h, SQLITE_DONE);
    sqlite3_finalize(select);
    for (const Row &row : rows) {
        int i = 1;
        for (double x : row.results)
            sqlite3_bind_double(update, i++, x + offset);
        sqlite3_bind_int64(update, i, row.node);
        CheckSqlite(sqlite3_step(update), h, SQLITE_DONE);
        sqlite3_reset(update);
    }
    sqlite3_finalize(update);
    CheckSqlite(sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr), h);
    if (touched < 0)
        throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("unreachable"));
}

} // namespace corvane::bench
