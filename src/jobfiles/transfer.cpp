#include "jobfiles/transfer.h"

#include "calc/design/storedinputs.h"
#include "data/errors.h"
#include "data/filesafety.h"
#include "job/nodekey.h"
#include "job/treelook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <QHash>
#include <QSet>

#include <cmath>
#include <cstdio>
#include <optional>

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

// Opens the transfer file at path for reading, with the full check of a
// database file's opening (header and integrity), so that a damaged file is
// refused before any of its rows is read.
Database openTransferFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw Error(ErrorNumber::CannotOpenFile, QStringLiteral("Could not find file '%1'.").arg(path), kSource);
    Database file;
    file.openReadOnly(path);
    file.guardOutsideFile();
    return file;
}

bool replaceFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A refusal of one job of the transfer file: nothing of it is imported.
Error refusal(const QString &job, const QString &problem)
{
    return Error(ErrorNumber::DatabaseDamaged,
                 QStringLiteral("Job %1 of the transfer file cannot be imported: %2. Nothing of the job was "
                                "imported; export the job again from the program that made the file.")
                     .arg(job, problem),
                 kSource);
}

// One Nodes row of the transfer file as the stored-number rules read a row.
class FileNodeRow {
public:
    explicit FileNodeRow(const Recordset &rows)
        : m_rows(rows)
    {
    }
    int id() const { return int(m_rows.field(QStringLiteral("Node")).number()); }
    QString tag() const { return m_rows.field(QStringLiteral("Tag")).text(); }
    QString text(const QString &column) const { return value(column).text(); }
    Value value(const QString &column) const { return m_rows.hasField(column) ? m_rows.field(column) : Value(); }

private:
    const Recordset &m_rows;
};

// The item's key as messages name it ("n12").
QString itemName(std::int64_t node)
{
    return QStringLiteral("n%1").arg(node);
}

// A whole number that fits a node id, or nothing.
std::optional<std::int64_t> nodeIdOf(const Value &value)
{
    if (value.isNull() || value.kind() == Value::Kind::Blob)
        return std::nullopt;
    double x = 0;
    try {
        x = value.toDouble();
    } catch (const Error &) {
        return std::nullopt;
    }
    if (!std::isfinite(x) || x != std::floor(x) || x < 0 || x > 2147483647.0)
        return std::nullopt;
    return std::int64_t(x);
}

// Every text of the job's rows in table fits the job database's column of
// the same name, as a write through a record set requires (3163 otherwise).
void checkTextWidths(Database &file, Database &jobDb, const QString &table, const QString &job)
{
    QHash<QString, ColumnInfo> target;
    for (const ColumnInfo &c : jobDb.columns(jobTableOf(table)))
        target.insert(c.name.toLower(), c);
    Recordset rows = file.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE job = ?").arg(QuoteName(table)), {job});
    for (; !rows.eof(); rows.moveNext()) {
        for (int i = 0; i < rows.fieldCount(); ++i) {
            const auto column = target.constFind(rows.fieldName(i).toLower());
            if (column == target.constEnd() || column->type != ColumnType::Text)
                continue;
            try {
                StoredValue(*column, rows.field(i));
            } catch (const Error &e) {
                if (e.number() != ErrorNumber::FieldTooSmall)
                    throw;
                throw Error(ErrorNumber::FieldTooSmall,
                            QStringLiteral("Job %1 of the transfer file cannot be imported: column %2 of table %3 "
                                           "holds a text of %4 characters, longer than the %5 the column takes. "
                                           "Nothing of the job was imported; shorten the text in the program "
                                           "that made the file and export the job again.")
                                .arg(job, column->name, table, QString::number(rows.field(i).text().size()),
                                     QString::number(column->width)),
                            kSource);
            }
        }
    }
}

// The job's item tree: one job record, items with distinct whole-number ids
// of known kinds, every parent an item of the job, no item its own ancestor,
// and every stored number the calculations read within its rules.
void checkJobTree(Database &file, const QString &job)
{
    const double records = file.scalar(QStringLiteral("SELECT COUNT(*) FROM Custdata WHERE job = ?"), {job}).number();
    if (records == 0)
        throw refusal(job, QStringLiteral("the file has no job record (Custdata row) for it"));
    if (records > 1)
        throw refusal(job, QStringLiteral("the file has %1 job records (Custdata rows) for it, where a job has one")
                               .arg(QString::number(records)));

    QHash<std::int64_t, std::optional<std::int64_t>> parentOf;
    Recordset rows = file.openRecordset(QStringLiteral("SELECT * FROM Nodes WHERE job = ?"), {job});
    if (rows.eof())
        throw refusal(job, QStringLiteral("the file holds no items of it"));
    for (; !rows.eof(); rows.moveNext()) {
        const Value nodeValue = rows.field(QStringLiteral("Node"));
        const std::optional<std::int64_t> node = nodeIdOf(nodeValue);
        if (!node)
            throw refusal(job, QStringLiteral("an item has the id %1, where a whole number belongs")
                                   .arg(StoredValueText(nodeValue)));
        if (parentOf.contains(*node))
            throw refusal(job, QStringLiteral("two items have the id %1").arg(itemName(*node)));
        const QString tag = rows.field(QStringLiteral("Tag")).text();
        if (!IsKnownItemTag(tag))
            throw refusal(
                job, QStringLiteral("item %1 is of the unknown kind %2").arg(itemName(*node), StoredValueText(tag)));
        const Value parentValue = rows.field(QStringLiteral("Parent"));
        std::optional<std::int64_t> parent;
        if (!parentValue.isNull() && !parentValue.text().isEmpty()) {
            parent = nodeIdOf(parentValue);
            if (!parent)
                throw refusal(job, QStringLiteral("item %1 names %2 as its parent, where an item id belongs")
                                       .arg(itemName(*node), StoredValueText(parentValue)));
        }
        parentOf.insert(*node, parent);
        if (const std::optional<BadStoredNumber> bad = FirstBadStoredItemNumber(FileNodeRow(rows)))
            throw refusal(job, QStringLiteral("item %1 (%2): %3 holds %4, %5")
                                   .arg(itemName(*node), tag, bad->column, bad->value, bad->problem));
    }
    // Each chain of parents ends at a root of the job within as many steps
    // as the job has items; a longer one runs round a loop.
    for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
        std::optional<std::int64_t> up = it.value();
        for (qsizetype steps = 0; up; ++steps) {
            const auto parent = parentOf.constFind(*up);
            if (parent == parentOf.cend())
                throw refusal(job, QStringLiteral("item %1 names %2 as its parent, which is no item of the job")
                                       .arg(itemName(it.key()), itemName(*up)));
            if (steps >= parentOf.size())
                throw refusal(job, QStringLiteral("item %1 is its own ancestor (its parents run round a loop)")
                                       .arg(itemName(it.key())));
            up = parent.value();
        }
    }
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
    Database staging;
    if (QFileInfo(path).isFile())
        staging.open(path);
    else
        staging = Database::create(path);
    MakeOwnerOnly(path);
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
            throw makeError(ErrorNumber::InvalidArgument, kSource);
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
    MakeOwnerOnly(compacted);
    if (!replaceFile(compacted, staging)) {
        QFile::remove(compacted);
        throw Error(ErrorNumber::FileAccess, QStringLiteral("Could not rename '%1' to '%2'.").arg(compacted, staging),
                    kSource);
    }
    const QString temp = target + QStringLiteral(".part");
    QFile::remove(temp);
    if (!QFile::copy(staging, temp) || !MakeOwnerOnly(temp))
        throw Error(ErrorNumber::FileAccess,
                    QStringLiteral("The transfer file cannot be written to %1.").arg(QDir::toNativeSeparators(target)),
                    kSource);
    if (!replaceFile(temp, target)) {
        QFile::remove(temp);
        throw Error(ErrorNumber::FileAccess,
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
    return jobDb.scalar(QStringLiteral("SELECT COUNT(*) FROM custdata WHERE job = ?"), {JobNumberKey(job)}).number()
           > 0;
}

void ImportTransferJob(Database &jobDb, const QString &path, const QString &job)
{
    // Saved under its key, as a job saved here is: "J1 " of the file is J1.
    const QString key = JobNumberKey(job);
    if (IsWorkingJobNumber(job))
        throw makeError(ErrorNumber::InvalidArgument, kSource);
    if (key.isEmpty())
        throw refusal(job, QStringLiteral("it has no job number"));
    // The file's layout and the job's rows, checked before anything is copied.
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
            // The job column takes the key; the others are copied as they are.
            QStringList selected;
            for (const ColumnInfo &c : columns)
                selected << (c.name.compare(QLatin1String("job"), Qt::CaseInsensitive) == 0 ? QStringLiteral("?")
                                                                                            : QuoteName(c.name));
            columnLists.push_back(columnList(columns));
            columnLists.push_back(selected.join(QStringLiteral(", ")));
        }
        checkJobTree(file, job);
        for (const QString &table : transferTables())
            checkTextWidths(file, jobDb, table, job);
    }
    // The file's triggers and views may only read while it is attached.
    const OutsideFileGuard guard(jobDb);
    withAttached(jobDb, path, [&] {
        Transaction transaction(jobDb);
        for (int i = 0; i < transferTables().size(); ++i) {
            const QString &table = transferTables()[i];
            jobDb.execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM %4.%5 WHERE job = ?")
                              .arg(QuoteName(jobTableOf(table)), columnLists[std::size_t(2 * i)],
                                   columnLists[std::size_t(2 * i + 1)], QuoteName(kSchema), QuoteName(table)),
                          {key, job});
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
