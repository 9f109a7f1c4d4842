/*
 * Builds the database files in a scratch folder below the output folder and moves them out only
 * when the last one is closed. createDatabases opens one file per DataFile and records which file
 * declares each table; loadAllRows uses that record to send each CSV to its database. Both work
 * inside transactions that createDatabases begins and buildReferenceDatabases commits. files,
 * databases and the numbers in TableOwners share one index, so their order must stay the same
 * throughout. A failure while building removes the scratch folder and travels on to the caller.
 */
#include "data/schema/refbuilder.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/schema/csvreader.h"
#include "data/schema/datafiles.h"
#include "data/schema/installationsettings.h"
#include "data/schema/jobindexes.h"
#include "data/schema/nodecolumns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <map>
#include <vector>

namespace corvane {

namespace {

const QString kSource = QStringLiteral("corvane-refbuild");

Error buildError(const QString &text)
{
    return Error(ErrorNumber::DatabaseEngine, text, kSource);
}

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(ErrorNumber::FileNotFound, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()),
                    kSource);
    return QString::fromUtf8(file.readAll());
}

// Schema files by database stem: "<stem>.sql" first, then "<stem>.<topic>.sql"
// by name.
std::map<QString, QStringList> schemaFilesByStem(const QString &schemaDir)
{
    std::map<QString, QStringList> byStem;
    const QFileInfoList entries = QDir(schemaDir).entryInfoList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QFileInfo &info : entries) {
        // Cuts at the first dot: abc.items.sql and abc.sql both belong to the stem abc.
        const QString stem = info.fileName().section(QLatin1Char('.'), 0, 0);
        const DataFile *file = findDataFile(stem);
        if (!file)
            throw buildError(
                QStringLiteral("%1: %2.mdb is not one of the program's database files").arg(info.filePath(), stem));
        // Keyed by the stem as DataFile spells it, because createDatabases looks the scripts up by
        // that spelling.
        QStringList &list = byStem[file->stem()];
        // Name order alone would put abc.items.sql before abc.sql, since i sorts before s. Moving
        // the plain file to the front lets topic scripts refer to the tables it creates.
        if (info.fileName().compare(file->stem() + QStringLiteral(".sql"), Qt::CaseInsensitive) == 0)
            list.prepend(info.filePath());
        else
            list.append(info.filePath());
    }
    return byStem;
}

// Builds one INSERT from the CSV header and runs it for each record. names follows the header's
// order, not the table's, so the fields of a record bind to the marks by position. A failed record
// throws and leaves the rows before it in the open transaction, which the caller then abandons.
void loadRows(Database &db, const QString &table, const QString &csvPath, RefBuildReport &report)
{
    const CsvTable csv = readCsvFile(csvPath);
    const QList<ColumnInfo> columns = db.columns(table);
    QStringList names;
    for (const QString &header : csv.header) {
        const auto it = std::find_if(columns.begin(), columns.end(), [&](const ColumnInfo &c) {
            return c.name.compare(header.trimmed(), Qt::CaseInsensitive) == 0;
        });
        if (it == columns.end())
            throw buildError(
                QStringLiteral("%1: table %2 (%3) has no column %4").arg(csvPath, table, db.name(), header));
        // Compared by the table's spelling, so the headers Tag and tag count as the same column.
        if (names.contains(it->name, Qt::CaseInsensitive))
            throw buildError(QStringLiteral("%1: column %2 appears twice in the header").arg(csvPath, header));
        names << it->name;
    }
    QStringList quoted;
    QStringList marks;
    for (const QString &name : std::as_const(names)) {
        quoted << QuoteName(name);
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(QuoteName(table), quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    for (const CsvRecord &record : csv.rows) {
        Params params;
        params.reserve(record.size());
        // A field without a value is inserted as null.
        for (const CsvField &field : record)
            params.emplace_back(field ? Value(*field) : Value());
        db.execute(sql, params);
        ++report.rows;
    }
}

// Lower-case table name -> index of the database that declares it.
using TableOwners = QHash<QString, size_t>;

// Runs the schema scripts of one database file, each inside its file's error text.
void runSchemaScripts(Database &db, const QStringList &paths)
{
    for (const QString &path : paths) {
        try {
            db.executeScript(readText(path));
        } catch (const Error &e) {
            throw buildError(QStringLiteral("%1: %2").arg(path, e.description()));
        }
    }
}

// Creates every database file in work, each inside an open transaction, with
// its declared tables; a table declared in two files is refused.
void createDatabases(std::span<const DataFile> files, const QString &work,
                     const std::map<QString, QStringList> &schemas, std::vector<Database> &databases,
                     TableOwners &tableOwner, RefBuildReport &report)
{
    for (size_t i = 0; i < files.size(); ++i) {
        const DataFile &file = files[i];
        databases.push_back(Database::create(QDir(work).filePath(file.name())));
        // Valid for this round only: the next push_back may move the vector's elements.
        Database &db = databases.back();
        // Stays open until buildReferenceDatabases commits, so the tables and rows of a file are
        // written as one unit.
        db.begin();
        // nodes comes before the scripts so that they may refer to it; the indexes come after them
        // because CreateJobIndexes passes over tables that do not exist yet.
        if (file.handle == &AppState::dbLoadData)
            db.createTable(QStringLiteral("nodes"), nodeColumnDefs());
        if (const auto it = schemas.find(file.stem()); it != schemas.end())
            runSchemaScripts(db, it->second);
        if (file.handle == &AppState::dbLoadData)
            CreateJobIndexes(db);
        for (const QString &table : db.tableNames()) {
            // A CSV names only its table, not a database, so a table name has to be unique across
            // the files. The lower-case key makes Rooms and rooms clash too.
            const QString key = table.toLower();
            if (tableOwner.contains(key))
                throw buildError(QStringLiteral("table %1 is declared in both %2 and %3")
                                     .arg(table, files[tableOwner.value(key)].name(), file.name()));
            tableOwner.insert(key, i);
            ++report.tables;
        }
    }
}

// Loads every rows/<table>.csv into the database that declares the table.
void loadAllRows(const QString &rowsDir, std::vector<Database> &databases, const TableOwners &tableOwner,
                 RefBuildReport &report)
{
    const QFileInfoList csvFiles = QDir(rowsDir).entryInfoList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    for (const QFileInfo &info : csvFiles) {
        const QString table = info.completeBaseName();
        const auto owner = tableOwner.constFind(table.toLower());
        if (owner == tableOwner.constEnd())
            throw buildError(QStringLiteral("%1: table %2 is in no schema").arg(info.filePath(), table));
        try {
            loadRows(databases[*owner], table, info.filePath(), report);
        } catch (const Error &e) {
            // loadRows starts its own errors with the path; adding it again would print it twice.
            if (e.description().startsWith(info.filePath()))
                throw;
            throw buildError(QStringLiteral("%1: %2").arg(info.filePath(), e.description()));
        }
    }
}

// Moves the finished files and the installation settings from work into outDir.
void moveIntoPlace(std::span<const DataFile> files, const QString &shippedSettings, const QString &work,
                   const QString &outDir, RefBuildReport &report)
{
    QStringList names;
    for (const DataFile &file : files)
        names << file.name();
    names << kInstallationSettingsFile;
    // A failed copy shows up at the rename below, which then finds no source file.
    QFile::copy(shippedSettings, QDir(work).filePath(kInstallationSettingsFile));
    for (const QString &name : std::as_const(names)) {
        const QString target = QDir(outDir).filePath(name);
        // QFile::rename does not overwrite, so an existing target has to go first.
        QFile::remove(target);
        if (!QFile::rename(QDir(work).filePath(name), target))
            throw Error(ErrorNumber::FileAccess, QStringLiteral("Cannot write %1").arg(target), kSource);
        if (name != kInstallationSettingsFile)
            report.files << name;
    }
}

} // namespace

RefBuildReport buildReferenceDatabases(const QString &refdataDir, const QString &outDir)
{
    RefBuildReport report;
    const QDir refdata(refdataDir);
    const QString shippedSettings = refdata.filePath(kInstallationSettingsFile);
    // Read before any folder is touched, so a missing password leaves the output as it was.
    const std::optional<QString> password = readSharedPassword(shippedSettings);
    if (!password)
        throw buildError(
            QStringLiteral("%1: no shared database password ([Database] Password=...)").arg(shippedSettings));

    if (!QDir().mkpath(outDir))
        throw Error(ErrorNumber::PathNotFound, QStringLiteral("Cannot create %1").arg(outDir), kSource);
    const QString work = QDir(outDir).filePath(QStringLiteral(".building"));
    // Clears what an interrupted build may have left.
    QDir(work).removeRecursively();
    if (!QDir().mkpath(work))
        throw Error(ErrorNumber::PathNotFound, QStringLiteral("Cannot create %1").arg(work), kSource);

    const auto schemas = schemaFilesByStem(refdata.filePath(QStringLiteral("schema")));
    std::vector<Database> databases;
    TableOwners tableOwner;
    const auto files = dataFiles();
    try {
        createDatabases(files, work, schemas, databases, tableOwner, report);
        loadAllRows(refdata.filePath(QStringLiteral("rows")), databases, tableOwner, report);
        for (size_t i = 0; i < files.size(); ++i) {
            // The rows are committed before the password is set, and the file is closed last; the
            // move needs finished files without an open handle.
            databases[i].commit();
            if (files[i].sharedPassword)
                databases[i].setPassword(*password);
            databases[i].close();
        }
    } catch (...) {
        // Destroys the handles first, since Windows does not delete files that are still open.
        databases.clear();
        QDir(work).removeRecursively();
        throw;
    }
    databases.clear();

    // Every file is complete: put them in place.
    moveIntoPlace(files, shippedSettings, work, outDir, report);
    QDir(work).removeRecursively();
    return report;
}

} // namespace corvane
