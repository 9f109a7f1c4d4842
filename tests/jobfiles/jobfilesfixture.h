// Saved jobs for the job-file tests: a job session over an installed data
// folder whose job database holds saved jobs copied from the working job,
// and the dumps by which the tests compare databases row by row.
#pragma once

#include "data/database.h"
#include "data/errors.h"
#include "job/job.h"
#include "support/jobsession.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace corvane::testing {

struct JobRecord {
    QString job;
    QString customer;
    QString consultant;
};

// Saves the working job under each number with its customer and consultant.
inline void saveJobs(JobSession &session, const std::vector<JobRecord> &jobs)
{
    Database &db = session.state().dbLoadData;
    for (const JobRecord &r : jobs) {
        session.job().CopyJobRows(QStringLiteral("working"), r.job);
        db.execute(QStringLiteral("DELETE FROM custdata WHERE job = ?"), {r.job});
        db.execute(
            QStringLiteral("INSERT INTO custdata (job, Name, salesconsultant, Date, City) VALUES (?, ?, ?, ?, ?)"),
            {r.job, r.customer, r.consultant, QStringLiteral("12/01/2026"), QStringLiteral("Tulsa")});
        db.execute(QStringLiteral("INSERT INTO ivdareas (job, node, Name, HtgSqFt) VALUES (?, 7, 'Den', 120)"),
                   {r.job});
        db.execute(QStringLiteral("INSERT INTO ivdsettings (job, node, method) VALUES (?, 9, 'Simplified')"), {r.job});
        db.execute(QStringLiteral("INSERT INTO intloads (Job, node, pipesize) VALUES (?, 2, '3/4')"), {r.job});
    }
}

// Every row of a table (of one job, or all), each value with its kind, in a
// stable order.
inline QStringList tableDump(Database &db, const QString &table, const QString &job = QString())
{
    QStringList rows;
    Recordset rs = job.isNull()
                       ? db.openRecordset(QStringLiteral("SELECT * FROM %1").arg(QuoteName(table)))
                       : db.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE job = ?").arg(QuoteName(table)),
                                          {job});
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const Value v = rs.field(i);
            cells << rs.fieldName(i).toLower() + QLatin1Char('=') + QString::number(int(v.kind())) + QLatin1Char(':')
                         + v.text();
        }
        cells.sort();
        rows << cells.join(QLatin1Char('|'));
    }
    rows.sort();
    return rows;
}

// Every table of a database file, every row.
inline QStringList databaseDump(const QString &path, const QString &password = QString())
{
    Database db;
    db.openReadOnly(path, password);
    QStringList out;
    QStringList tables = db.tableNames();
    tables.sort(Qt::CaseInsensitive);
    for (const QString &table : tables)
        out << QStringLiteral("== ") + table.toLower() << tableDump(db, table);
    return out;
}

inline QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "missing";
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

} // namespace corvane::testing
