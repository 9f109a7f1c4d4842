#include "jobfiles/transfer.h"

#include "data/errors.h"
#include "job/nodekey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cstdio>

namespace corvane::jobfiles {

namespace {

const QString kSchema = QStringLiteral("xfer");
const QString kSource = QStringLiteral("Transfer");

// The job database's name of each transfer table.
QString jobTableOf(const QString &transferTable)
{
    return transferTable.toLower();
}

QString columnList(const QList<ColumnInfo> &columns)
{
    QStringList names;
    for (const ColumnInfo &c : columns)
        names << QuoteName(c.name);
    return names.join(QStringLiteral(", "));
}

// Runs body with path attached to db as "xfer"; detached again afterwards.
template <class F>
void withAttached(Database &db, const QString &path, F &&body)
{
    db.attach(path, kSchema);
    try {
        body();
    } catch (...) {
        try {
            db.detach(kSchema);
        } catch (...) {
        }
        throw;
    }
    db.detach(kSchema);
}

// Opens the transfer file at path, checked, for reading its table layout.
Database openTransferFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw Error(ErrorNumber::CannotOpenFile, QStringLiteral("Could not find file '%1'.").arg(path), kSource);
    Database file;
    file.open(path);
    return file;
}

bool replaceFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

const QStringList &transferTables()
{
    static const QStringList tables{QStringLiteral("Custdata"), QStringLiteral("IntLoads"), QStringLiteral("IVDAreas"),
                                    QStringLiteral("IVDSettings"), QStringLiteral("Nodes")};
    return tables;
}

std::vector<TransferJob> ListExportableJobs(Database &jobDb, ExportOrder order)
{
    static const char *const columns[] = {"name", "Date", "salesconsultant", "job"};
    std::vector<TransferJob> jobs;
    Recordset rows = jobDb.openRecordset(
        QStringLiteral("SELECT job, name, Date, salesconsultant FROM custdata WHERE job <> ? ORDER BY %1, rowid")
            .arg(QuoteName(QLatin1String(columns[int(order)]))),
        {kWorkingJob});
    for (; !rows.eof(); rows.moveNext())
        jobs.push_back({rows.field(0).text(), rows.field(1).text(), rows.field(2).text(), rows.field(3).text()});
    return jobs;
}

void PrepareStagingCopy(AppState &state)
{
    const QString path = state.dataPath(kStagingFile);
    Database staging = QFileInfo(path).isFile() ? openTransferFile(path) : Database::create(path);
    for (const QString &table : transferTables()) {
        const QList<ColumnInfo> jobColumns = state.dbLoadData.columns(jobTableOf(table));
        if (!staging.tableExists(table)) {
            QList<ColumnDef> defs;
            for (const ColumnInfo &c : jobColumns)
                defs.append({c.name, c.type, c.type == ColumnType::Text ? c.width : 0});
            staging.createTable(table, defs);
            continue;
        }
        for (const ColumnInfo &c : jobColumns)
            if (!staging.columnExists(table, c.name))
                staging.addColumn(table, {c.name, c.type, c.type == ColumnType::Text ? c.width : 0});
    }
}

void FillStagingCopy(AppState &state, const QStringList &jobs)
{
    for (const QString &job : jobs)
        if (IsWorkingJobNumber(job))
            throw makeError(5, kSource);
    PrepareStagingCopy(state);
    Database &db = state.dbLoadData;
    withAttached(db, state.dataPath(kStagingFile), [&] {
        Transaction transaction(db);
        for (const QString &table : transferTables())
            db.execute(QStringLiteral("DELETE FROM %1.%2").arg(QuoteName(kSchema), QuoteName(table)));
        for (const QString &job : jobs) {
            for (const QString &table : transferTables()) {
                const QString columns = columnList(db.columns(jobTableOf(table)));
                db.execute(QStringLiteral("INSERT INTO %1.%2 (%3) SELECT %3 FROM main.%4 WHERE job = ?")
                               .arg(QuoteName(kSchema), QuoteName(table), columns, QuoteName(jobTableOf(table))),
                           {job});
            }
        }
        transaction.commit();
    });
}

void WriteTransferFile(AppState &state, const QString &target)
{
    const QString staging = state.dataPath(kStagingFile);
    const QString compacted = state.dataPath(kCompactTarget);
    // Left behind by an export that was interrupted: it would block this one.
    QFile::remove(compacted);
    Database::compactFile(staging, compacted);
    if (!replaceFile(compacted, staging)) {
        QFile::remove(compacted);
        throw Error(75, QStringLiteral("Could not rename '%1' to '%2'.").arg(compacted, staging), kSource);
    }
    const QString temp = target + QStringLiteral(".part");
    QFile::remove(temp);
    if (!QFile::copy(staging, temp))
        throw Error(75,
                    QStringLiteral("The transfer file cannot be written to %1.").arg(QDir::toNativeSeparators(target)),
                    kSource);
    if (!replaceFile(temp, target)) {
        QFile::remove(temp);
        throw Error(75,
                    QStringLiteral("The transfer file cannot be written to %1.").arg(QDir::toNativeSeparators(target)),
                    kSource);
    }
}

std::vector<TransferJob> ListTransferFile(const QString &path)
{
    Database file = openTransferFile(path);
    if (!file.tableExists(QStringLiteral("Custdata")))
        throw Error(ErrorNumber::InputTableNotFound,
                    QStringLiteral("The file %1 is not a job transfer file (it has no table Custdata).")
                        .arg(QDir::toNativeSeparators(path)),
                    kSource);
    std::vector<TransferJob> jobs;
    Recordset rows =
        file.openRecordset(QStringLiteral("SELECT job, name, date, salesconsultant FROM Custdata ORDER BY job, rowid"));
    for (; !rows.eof(); rows.moveNext())
        jobs.push_back({rows.field(0).text(), rows.field(1).text(), rows.field(2).text(), rows.field(3).text()});
    return jobs;
}

bool CheckRec(Database &jobDb, const QString &job)
{
    return jobDb.scalar(QStringLiteral("SELECT COUNT(*) FROM custdata WHERE job = ?"), {job}).number() > 0;
}

void ImportTransferJob(Database &jobDb, const QString &path, const QString &job)
{
    if (IsWorkingJobNumber(job))
        throw makeError(5, kSource);
    // The file's layout, checked before anything is copied.
    std::vector<QString> columnLists;
    {
        Database file = openTransferFile(path);
        for (const QString &table : transferTables()) {
            if (!file.tableExists(table))
                throw Error(ErrorNumber::InputTableNotFound,
                            QStringLiteral("The transfer file has no table %1.").arg(table), kSource);
            const QList<ColumnInfo> columns = file.columns(table);
            for (const ColumnInfo &c : columns)
                if (!jobDb.columnExists(jobTableOf(table), c.name))
                    throw Error(ErrorNumber::ItemNotFound,
                                QStringLiteral("The INSERT INTO statement contains the following unknown field name: "
                                               "'%1'. Make sure you have typed the name correctly, and try the "
                                               "operation again.")
                                    .arg(c.name),
                                kSource);
            columnLists.push_back(columnList(columns));
        }
    }
    withAttached(jobDb, path, [&] {
        Transaction transaction(jobDb);
        for (int i = 0; i < transferTables().size(); ++i) {
            const QString &table = transferTables()[i];
            jobDb.execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%4 WHERE job = ?")
                              .arg(QuoteName(jobTableOf(table)), columnLists[std::size_t(i)], QuoteName(kSchema),
                                   QuoteName(table)),
                          {job});
        }
        transaction.commit();
    });
}

bool ImportSpaceShort(const QString &path, const QString &folder)
{
    const QStorageInfo volume(folder);
    return volume.isValid() && QFileInfo(path).size() > volume.bytesAvailable();
}

} // namespace corvane::jobfiles
