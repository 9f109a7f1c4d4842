#include "repair.h"

#include "appstate.h"
#include "database.h"
#include "errors.h"
#include "prompt.h"
#include "filesafety.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

namespace corvane {

namespace {

const QString kSource = QStringLiteral("Database");
// The schema name under which the damaged file is read during the copy.
const QString kDamaged = QStringLiteral("damaged");

struct SchemaEntry {
    QString type, name, sql;
};

std::optional<std::int64_t> reportedCount(Database &source, const QString &table)
{
    try {
        return source.scalar(QStringLiteral("SELECT count(*) FROM main.") + QuoteName(table)).integer();
    } catch (const Error &) {
        return std::nullopt;
    }
}

// The pages of every b-tree of a database file, found by walking the raw
// pages from each root, and the pages that SQLite's integrity check names
// in its complaints: a tree whose pages are named, or which reaches pages of
// another tree, is damaged; the others are intact.
class PageMap {
public:
    PageMap(const QString &path, const QString &password)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        m_bytes = file.readAll();
        if (m_bytes.size() < 100)
            return;
        const auto b = [this](qint64 at) { return static_cast<unsigned char>(m_bytes[at]); };
        m_pageSize = (b(16) << 8) | b(17);
        if (m_pageSize == 1)
            m_pageSize = 65536;
        if (m_pageSize < 512)
            return;
        try {
            Database db;
            db.openDamaged(path, password);
            Recordset rs = db.openRecordset(QStringLiteral("PRAGMA main.integrity_check(200)"));
            static const QRegularExpression pageNumber(QStringLiteral("[Pp]age (\\d+)"));
            for (; !rs.eof(); rs.moveNext()) {
                auto it = pageNumber.globalMatch(rs.field(0).text());
                while (it.hasNext())
                    m_named.insert(it.next().captured(1).toLongLong());
            }
            Recordset roots =
                db.openRecordset(QStringLiteral("SELECT name, rootpage FROM main.sqlite_master WHERE rootpage > 0"));
            for (; !roots.eof(); roots.moveNext())
                m_trees.insert(roots.field(0).text().toLower(), walk(roots.field(1).integer()));
        } catch (const Error &) {
            m_trees.clear();
        }
        m_trees.insert(QStringLiteral("sqlite_master"), walk(1));
    }

    // nullopt when the tree is unknown.
    std::optional<bool> damaged(const QString &name) const
    {
        const auto it = m_trees.constFind(name.toLower());
        if (it == m_trees.constEnd())
            return std::nullopt;
        for (const qint64 page : *it)
            if (m_named.contains(page))
                return true;
        for (auto other = m_trees.constBegin(); other != m_trees.constEnd(); ++other)
            if (other.key() != it.key() && other->intersects(*it))
                return true;
        return false;
    }

private:
    QSet<qint64> walk(qint64 root) const
    {
        QSet<qint64> pages;
        const qint64 count = m_bytes.size() / m_pageSize;
        QList<qint64> todo{root};
        while (!todo.isEmpty()) {
            const qint64 page = todo.takeLast();
            if (page < 1 || page > count || pages.contains(page))
                continue;
            pages.insert(page);
            const qint64 base = (page - 1) * m_pageSize;
            const qint64 head = base + (page == 1 ? 100 : 0);
            const auto b = [this](qint64 at) { return static_cast<unsigned char>(m_bytes[at]); };
            const auto u16 = [&](qint64 at) { return (qint64(b(at)) << 8) | b(at + 1); };
            const auto u32 = [&](qint64 at) { return (u16(at) << 16) | u16(at + 2); };
            const int type = b(head);
            if (type != 2 && type != 5)
                continue; // a leaf, or no b-tree page at all
            const qint64 cells = u16(head + 3);
            todo << u32(head + 8);
            for (qint64 i = 0; i < cells && head + 12 + 2 * i + 1 < base + m_pageSize; ++i) {
                const qint64 cell = base + u16(head + 12 + 2 * i);
                if (cell + 4 <= base + m_pageSize)
                    todo << u32(cell);
            }
        }
        return pages;
    }

    QByteArray m_bytes;
    qint64 m_pageSize = 0;
    QSet<qint64> m_named;
    QHash<QString, QSet<qint64>> m_trees;
};

// The condition a row's key columns (the first column of each index of the
// table) must meet: not Null and of the storage kind their declared type
// gives a written value.
QString keyCondition(Database &target, const QString &table)
{
    QStringList conditions;
    Recordset indexes = target.openRecordset(
        QStringLiteral("SELECT name FROM damaged.sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE"),
        {table});
    QSet<QString> seen;
    for (; !indexes.eof(); indexes.moveNext()) {
        Recordset first =
            target.openRecordset(QStringLiteral("SELECT name FROM pragma_index_info(?, ?) WHERE seqno = 0"),
                                 {indexes.field(0).text(), kDamaged});
        if (first.eof() || first.field(0).isNull())
            continue;
        const QString column = first.field(0).text();
        if (seen.contains(column.toLower()))
            continue;
        seen.insert(column.toLower());
        Recordset type = target.openRecordset(
            QStringLiteral("SELECT type FROM pragma_table_info(?, ?) WHERE name = ? COLLATE NOCASE"),
            {table, kDamaged, column});
        const QString declared = type.eof() ? QString() : type.field(0).text().toUpper();
        const QString quoted = QuoteName(column);
        QString kinds;
        if (declared.contains(QLatin1String("CHAR")) || declared.contains(QLatin1String("TEXT"))
            || declared.contains(QLatin1String("CLOB")))
            kinds = QStringLiteral("'text'");
        else if (declared.contains(QLatin1String("INT")))
            kinds = QStringLiteral("'integer'");
        else if (!declared.isEmpty() && !declared.contains(QLatin1String("BLOB")))
            kinds = QStringLiteral("'integer', 'real'");
        conditions << (kinds.isEmpty() ? quoted + QStringLiteral(" IS NOT NULL")
                                       : QStringLiteral("typeof(%1) IN (%2)").arg(quoted, kinds));
    }
    return conditions.join(QStringLiteral(" AND "));
}

// An index of the table whose own pages are intact, for a table whose pages
// are damaged; its row ids are the rows the table really holds.
std::optional<QString> trustedIndex(Database &target, const PageMap &pages, const SchemaEntry &table)
{
    if (pages.damaged(table.name) != std::optional<bool>(true))
        return std::nullopt;
    Recordset indexes = target.openRecordset(
        QStringLiteral("SELECT name FROM damaged.sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE "
                       "ORDER BY rowid"),
        {table.name});
    for (; !indexes.eof(); indexes.moveNext()) {
        const QString index = indexes.field(0).text();
        if (pages.damaged(index) != std::optional<bool>(false))
            continue;
        try {
            target.execute(QStringLiteral("DROP TABLE IF EXISTS temp.corvane_listed"));
            target.execute(QStringLiteral("CREATE TEMP TABLE corvane_listed (r INTEGER PRIMARY KEY)"));
            target.execute(QStringLiteral("INSERT OR IGNORE INTO temp.corvane_listed SELECT rowid FROM ") + kDamaged
                           + QLatin1Char('.') + QuoteName(table.name) + QStringLiteral(" INDEXED BY ")
                           + QuoteName(index));
            return index;
        } catch (const Error &) {
            // The index cannot be read to its end: not a witness.
        }
    }
    return std::nullopt;
}

// Copies one table's rows from the attached damaged file, keeping row ids.
// A table scan follows the table's own pages, never an index; a page that is
// reached twice gives rows with row ids already copied, which are left out.
// Rows that cannot be the table's own are left out and counted as suspect.
RepairedTable copyRows(Database &target, const PageMap &pages, const SchemaEntry &table)
{
    QStringList columns;
    Recordset info = target.openRecordset(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"),
                                          {table.name, kDamaged});
    for (; !info.eof(); info.moveNext())
        columns << QuoteName(info.field(0).text());
    const bool withRowId = !table.sql.contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive);
    const QString list = (withRowId ? QStringLiteral("rowid, ") : QString()) + columns.join(QStringLiteral(", "));
    const QString from = kDamaged + QLatin1Char('.') + QuoteName(table.name) + QStringLiteral(" NOT INDEXED");

    QStringList keep;
    // The engine numbers rows from 1, and the program never writes a row
    // without a value: a row id below 1 or a row of nothing but Nulls was
    // read from a damaged page, not written.
    if (withRowId)
        keep << QStringLiteral("+rowid >= 1");
    if (!columns.isEmpty())
        keep << QLatin1Char('(') + columns.join(QStringLiteral(" IS NOT NULL OR ")) + QStringLiteral(" IS NOT NULL)");
    const QString keys = keyCondition(target, table.name);
    if (!keys.isEmpty())
        keep << QLatin1Char('(') + keys + QLatin1Char(')');
    if (withRowId && trustedIndex(target, pages, table))
        keep << QStringLiteral("+rowid IN (SELECT r FROM temp.corvane_listed)"); // "+": scan, never seek by rowid
    const QString where = keep.isEmpty() ? QString() : QStringLiteral(" WHERE ") + keep.join(QStringLiteral(" AND "));

    RepairedTable result;
    result.name = table.name;
    result.copied = target.execute(QStringLiteral("INSERT OR IGNORE INTO main.") + QuoteName(table.name)
                                   + QStringLiteral(" (") + list + QStringLiteral(") SELECT ") + list
                                   + QStringLiteral(" FROM ") + from + where);
    const std::int64_t scanned = target.scalar(QStringLiteral("SELECT count(*) FROM ") + from).integer();
    const std::int64_t distinct =
        withRowId ? target.scalar(QStringLiteral("SELECT count(DISTINCT (rowid + 0)) FROM ") + from).integer()
                  : scanned;
    result.duplicates = scanned - distinct;
    result.suspect = distinct - result.copied;
    if (result.suspect > 0 && withRowId) {
        Recordset ids = target.openRecordset(QStringLiteral("SELECT rowid FROM ") + from
                                             + QStringLiteral(" WHERE coalesce((") + keep.join(QStringLiteral(" AND "))
                                             + QStringLiteral("), 0) = 0 LIMIT 20"));
        for (; !ids.eof(); ids.moveNext())
            result.suspectRowIds << ids.field(0).integer();
    }
    target.execute(QStringLiteral("DROP TABLE IF EXISTS temp.corvane_listed"));
    return result;
}

QString dateStamp()
{
    return QDate::currentDate().toString(QStringLiteral("MMddyyyy"));
}

void logRepair(const QString &path, const QString &kept, const RepairReport &report)
{
    const QString head = QStringLiteral("Repair of ") + path + QStringLiteral(": ");
    QStringList lines{head + QStringLiteral("the damaged original is kept as ") + kept};
    for (const RepairedTable &t : report) {
        QString line = head + QStringLiteral("table ") + t.name + QStringLiteral(": rows in the repaired copy ")
                       + QString::number(t.copied) + QStringLiteral(", reported by the damaged file ")
                       + (t.reported ? QString::number(*t.reported) : QStringLiteral("none (it cannot count them)"));
        if (t.duplicates > 0)
            line += QStringLiteral(", read a second time and left out %1").arg(t.duplicates);
        if (t.suspect > 0) {
            QStringList ids;
            for (const std::int64_t id : t.suspectRowIds)
                ids << QString::number(id);
            line += QStringLiteral(", suspect rows left out %1 (row ids %2)")
                        .arg(t.suspect)
                        .arg(ids.join(QLatin1Char(' ')));
        }
        lines << line;
    }
    AppendErrorLog(lines);
}

} // namespace

RepairReport RepairFile(const QString &sourcePath, const QString &targetPath, const QString &password)
{
    if (QFileInfo::exists(targetPath))
        throw Error(3204, QStringLiteral("Database '%1' already exists.").arg(targetPath), kSource);
    const QFileInfo info(sourcePath);
    if (!info.isFile())
        throw Error(ErrorNumber::CannotOpenFile, QStringLiteral("Could not find file '%1'.").arg(sourcePath), kSource);
    if (info.size() == 0)
        throw Error(ErrorNumber::DatabaseDamaged,
                    QStringLiteral("The file '%1' is empty and cannot be repaired.").arg(sourcePath), kSource);

    // What the damaged file still lists and counts, read before the copy.
    std::vector<SchemaEntry> schema;
    RepairReport report;
    std::int64_t userVersion = 0;
    {
        Database source;
        source.openDamaged(sourcePath, password);
        source.guardOutsideFile();
        Recordset rows =
            source.openRecordset(QStringLiteral("SELECT type, name, sql FROM main.sqlite_master WHERE sql IS NOT NULL "
                                                "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
        for (; !rows.eof(); rows.moveNext())
            schema.push_back({rows.field(0).text(), rows.field(1).text(), rows.field(2).text()});
        for (const SchemaEntry &e : schema)
            if (e.type == QLatin1String("table"))
                report.push_back({e.name, 0, 0, reportedCount(source, e.name), 0, {}});
        userVersion = source.scalar(QStringLiteral("PRAGMA main.user_version")).integer();
    }
    const PageMap pages(sourcePath, password);

    try {
        {
            Database target = Database::create(targetPath);
            target.execute(QStringLiteral("PRAGMA main.user_version = %1").arg(userVersion));
            target.execute(QStringLiteral("ATTACH DATABASE ? AS ") + QuoteName(kDamaged), {sourcePath});
            {
                Transaction t(target);
                int i = 0;
                for (const SchemaEntry &e : schema) {
                    if (e.type != QLatin1String("table"))
                        continue;
                    target.executeScript(e.sql);
                    const RepairedTable copied = copyRows(target, pages, e);
                    report[i].copied = copied.copied;
                    report[i].duplicates = copied.duplicates;
                    report[i].suspect = copied.suspect;
                    report[i].suspectRowIds = copied.suspectRowIds;
                    ++i;
                }
                for (const SchemaEntry &e : schema)
                    if (e.type != QLatin1String("table"))
                        target.executeScript(e.sql);
                t.commit();
            }
            target.execute(QStringLiteral("DETACH DATABASE ") + QuoteName(kDamaged));
        }
        Database copy;
        copy.open(targetPath, password);
        if (!copy.integrityOk())
            throw Error(ErrorNumber::DatabaseDamaged,
                        QStringLiteral("The repaired copy of '%1' fails its integrity check.").arg(sourcePath),
                        kSource);
    } catch (...) {
        QFile::remove(targetPath);
        throw;
    }
    return report;
}

QString DamagedKeepPath(const AppState &state, const QString &path)
{
    const QDir folder(state.dataPath(QStringLiteral("Damaged")));
    const QFileInfo file(path);
    const QString suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    const QString stem = file.completeBaseName() + QLatin1Char('-') + QDate::currentDate().toString(Qt::ISODate);
    QString candidate = folder.filePath(stem + suffix);
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = folder.filePath(stem + QStringLiteral("-%1").arg(n) + suffix);
    return candidate;
}

namespace {

const char *const kReferenceFiles[] = {"mj8tables.mdb", "wbin.mdb", "flags.mdb", "internaloads.mdb", "radiator.mdb"};

QString pendingMarker(const AppState &state, const QString &path)
{
    return QDir(state.dataPath(QStringLiteral("Damaged")))
        .filePath(QLatin1Char('.') + QFileInfo(path).fileName() + QStringLiteral(".repaired"));
}

// The header fields SQLite relies on, set to the values every file of the
// program has: a flipped byte there makes the whole file unreadable although
// its pages are intact. Writes the mended copy to target.
bool mendHeader(const QString &source, const QString &target, int pageSize)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = in.readAll();
    if (bytes.size() < 100)
        return false;
    bytes.replace(0, 16, QByteArray("SQLite format 3\0", 16));
    bytes[16] = char(pageSize == 65536 ? 0 : (pageSize >> 8) & 0xff);
    bytes[17] = char(pageSize == 65536 ? 1 : pageSize & 0xff);
    if (bytes[18] != 1 && bytes[18] != 2)
        bytes[18] = 1;
    if (bytes[19] != 1 && bytes[19] != 2)
        bytes[19] = 1;
    bytes.replace(20, 4, QByteArray("\0\x40\x20\x20", 4)); // reserved space, payload fractions
    qToBigEndian<quint32>(4, bytes.data() + 44);           // schema format
    qToBigEndian<quint32>(1, bytes.data() + 56);           // text encoding: UTF-8
    // The page count in the header is trusted only with a matching change
    // counter; a mismatch makes SQLite count pages from the file size.
    bytes[92] = char(~bytes[24]);
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    return out.write(bytes) == bytes.size();
}

// RepairFile, and when the file cannot even be read as a database, the same
// from a copy with its header mended (trying the page sizes in turn).
RepairReport repairWithHeader(const QString &path, const QString &copy, const QString &password)
{
    try {
        return RepairFile(path, copy, password);
    } catch (const Error &e) {
        // A wrong password stays the problem to name; any other failure may
        // come from a header that makes SQLite misread every page.
        if (e.number() == ErrorNumber::WrongPassword)
            throw;
        const QString mended = copy + QStringLiteral(".header");
        for (const int pageSize : {4096, 1024, 8192, 16384, 32768, 65536, 512, 2048}) {
            QFile::remove(mended);
            if (!mendHeader(path, mended, pageSize))
                break;
            try {
                RepairReport report = RepairFile(mended, copy, password);
                QFile::remove(mended);
                return report;
            } catch (const Error &) {
                // Not this page size; the next one is tried.
            }
        }
        QFile::remove(mended);
        throw;
    }
}

// The Backup folder's copy of path when it opens as a sound database.
std::optional<QString> soundBackup(const AppState &state, const QString &path, const QString &password)
{
    const QString backup = QDir(state.dataPath(QStringLiteral("Backup"))).filePath(QFileInfo(path).fileName());
    if (!QFileInfo(backup).isFile())
        return std::nullopt;
    try {
        Database db;
        db.openReadOnly(backup, password);
        if (!db.integrityOk())
            return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
    return backup;
}

QString backupDate(const QString &backup)
{
    return QFileInfo(backup).lastModified().toString(QStringLiteral("M/d/yyyy h:mm AP"));
}

// Copies the damaged original, and the Backup copy as it was before the
// repair, into the Damaged folder (synced). Returns the original's place.
QString keepOriginal(AppState &state, const QString &path)
{
    const QString kept = DamagedKeepPath(state, path);
    QDir().mkpath(QFileInfo(kept).absolutePath());
    if (const auto failure = CopyFileSafely(path, kept))
        throw Error(75, QStringLiteral("Could not keep the damaged file '%1' as '%2': %3.").arg(path, kept, *failure));
    const QString backup = QDir(state.dataPath(QStringLiteral("Backup"))).filePath(QFileInfo(path).fileName());
    if (QFileInfo(backup).isFile()) {
        const QString keptBackup = kept.chopped(4) + QStringLiteral("-backup.mdb");
        CopyFileSafely(backup, keptBackup);
    }
    return kept;
}

void markPending(const AppState &state, const QString &path)
{
    QFile marker(pendingMarker(state, path));
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
        marker.write(QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8());
}

// Puts replacement (synced, with the original's mode) over path in one rename.
void swapOver(const QString &replacement, const QString &path)
{
    QFile::setPermissions(replacement, QFile::permissions(path));
    if (!RenameOver(replacement, path)) {
        QFile::remove(replacement);
        throw Error(75, QStringLiteral("Could not rename '%1' to '%2'.").arg(replacement, path));
    }
}

// Offers the Backup copy in place of a file whose repair failed or lost rows.
// True when the user took it and it is in place.
bool offerBackup([[maybe_unused]] AppState &state, const QString &path, const QString &backup, const QString &why,
                 const QStringList &missing)
{
    QString text = QStringLiteral("The database ") + path + why
                   + QStringLiteral("\n\nThe Backup folder holds a copy of ") + QFileInfo(path).fileName()
                   + QStringLiteral(" made when the program last ended (") + backupDate(backup) + QStringLiteral(").");
    if (!missing.isEmpty())
        text += QStringLiteral(" The repaired file lacks against it:\n- ") + missing.join(QStringLiteral("\n- "));
    text += QStringLiteral("\n\nUse the Backup copy instead? Changes made since then are not in it. "
                           "The damaged file is kept in the Damaged folder either way.");
    if (prompt().question(text, PromptButtons::YesNo, PromptIcon::Exclamation) != PromptAnswer::Yes)
        return false;
    const QString partial = path + QStringLiteral("-frombackup");
    QFile::remove(partial);
    if (const auto failure = CopyFileSafely(backup, partial)) {
        prompt().message(QStringLiteral("The Backup copy could not be put in place: ") + *failure + QStringLiteral(". ")
                             + QFileInfo(path).fileName() + QStringLiteral(" is unchanged."),
                         PromptIcon::Critical);
        return false;
    }
    swapOver(partial, path);
    AppendErrorLog({QStringLiteral("The Backup copy ") + QDir::toNativeSeparators(backup)
                    + QStringLiteral(" has taken the place of ") + QDir::toNativeSeparators(path)});
    return true;
}

bool lostRows(const RepairReport &report)
{
    for (const RepairedTable &t : report)
        if (t.suspect > 0 || (t.reported && *t.reported > t.copied))
            return true;
    return false;
}

} // namespace

bool IsReferenceFile(const QString &fileName)
{
    for (const char *name : kReferenceFiles)
        if (fileName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool RepairPending(const AppState &state, const QString &path)
{
    return QFileInfo::exists(pendingMarker(state, path));
}

void ConfirmRepaired(const AppState &state, const QString &path)
{
    const QString marker = pendingMarker(state, path);
    // Only a later start confirms a repair: this run's repair is not yet done.
    if (state.damagedFiles.contains(QFileInfo(path).absoluteFilePath(), Qt::CaseInsensitive))
        return;
    if (QFileInfo::exists(marker) && QFile::remove(marker))
        AppendErrorLog({QStringLiteral("The repaired file ") + QDir::toNativeSeparators(path)
                        + QStringLiteral(" opened sound; its Backup copy is refreshed again from now on")});
}

std::optional<QStringList> SavedJobs(const QString &jobFile)
{
    try {
        Database db;
        db.openReadOnly(jobFile);
        QStringList jobs;
        Recordset rs = db.openRecordset(QStringLiteral(
            "SELECT DISTINCT job FROM custdata WHERE job <> 'working' AND job IS NOT NULL ORDER BY job"));
        for (; !rs.eof(); rs.moveNext())
            jobs << rs.field(0).text();
        return jobs;
    } catch (...) {
        return std::nullopt;
    }
}

QStringList WhatIsMissing(const QString &path, const QString &reference, const QString &password)
{
    QStringList missing;
    try {
        Database db;
        db.openReadOnly(path, password);
        Database ref;
        ref.openReadOnly(reference, password);
        if (ref.tableExists(QStringLiteral("custdata"))
            && QFileInfo(path).fileName().compare(QLatin1String("loaddata.mdb"), Qt::CaseInsensitive) == 0) {
            const QStringList have = SavedJobs(path).value_or(QStringList());
            QStringList lacking;
            for (const QString &job : SavedJobs(reference).value_or(QStringList()))
                if (!have.contains(job, Qt::CaseInsensitive))
                    lacking << job;
            if (!lacking.isEmpty())
                missing << QStringLiteral("%1 saved job(s): %2")
                               .arg(lacking.size())
                               .arg(lacking.join(QStringLiteral(", ")));
        }
        static const QHash<QString, QString> kinds{
            {QStringLiteral("company"), QStringLiteral("the company row")},
            {QStringLiteral("settings"), QStringLiteral("settings rows")},
            {QStringLiteral("defaults"), QStringLiteral("the defaults row")},
            {QStringLiteral("bindata_cust"), QStringLiteral("your own weather cities")},
        };
        for (const QString &table : ref.tableNames()) {
            const std::int64_t want =
                ref.scalar(QStringLiteral("SELECT count(*) FROM main.") + QuoteName(table)).integer();
            const std::int64_t have =
                db.tableExists(table)
                    ? db.scalar(QStringLiteral("SELECT count(*) FROM main.") + QuoteName(table)).integer()
                    : 0;
            if (have >= want)
                continue;
            const QString kind =
                kinds.value(table.toLower(),
                            QFileInfo(path).fileName().compare(QLatin1String("names.mdb"), Qt::CaseInsensitive) == 0
                                ? QStringLiteral("name list entries of ") + table
                                : QStringLiteral("rows of ") + table);
            missing << QStringLiteral("%1 %2").arg(want - have).arg(kind);
        }
    } catch (...) {
    }
    return missing;
}

void RepairAndReopen(AppState &state, Database &db, const QString &path, const QString &password)
{
    // A file found damaged in this run never replaces its last backup copy.
    state.damagedFiles << QFileInfo(path).absoluteFilePath();
    if (db.path() == path)
        db.close();
    const QString fileName = QFileInfo(path).fileName();

    // A reference file is put back as installed; its rows are never salvaged.
    if (IsReferenceFile(fileName) && state.restoreInstalledFile) {
        const QString kept = keepOriginal(state, path);
        const QString fresh = path + QStringLiteral("-installed");
        QFile::remove(fresh);
        if (state.restoreInstalledFile(fileName, fresh)) {
            swapOver(fresh, path);
            AppendErrorLog({QStringLiteral("The damaged reference file ") + QDir::toNativeSeparators(path)
                            + QStringLiteral(" was restored from the installation's copy; the damaged file is kept as ")
                            + QDir::toNativeSeparators(kept)});
            prompt().message(QStringLiteral("The reference database ") + path
                                 + QStringLiteral(" was damaged and has been restored from the installation's copy. "
                                                  "Nothing you entered is kept in it. The damaged file is kept as ")
                                 + kept + QLatin1Char('.'),
                             PromptIcon::Exclamation);
            db.open(path, password);
            return;
        }
        QFile::remove(fresh);
        prompt().message(QStringLiteral("Error: database ") + path
                             + QStringLiteral(" corrupted, and the installation's copy could not be restored. Run "
                                              "corvane-install from the program's folder after moving the damaged "
                                              "file away; it is kept as ")
                             + kept + QLatin1Char('.'),
                         PromptIcon::Critical);
        if (state.shutdownHook)
            state.shutdownHook();
        return;
    }

    const QString copy = path + QStringLiteral("-newcompacteddb") + dateStamp();
    if (QFileInfo(copy).isFile()) {
        // Left over from an interrupted earlier repair: kept unless the file is sound and newer.
        if (SideFileRemovable(path, copy, password))
            QFile::remove(copy);
        else {
            const QString aside = DamagedKeepPath(state, copy);
            QDir().mkpath(QFileInfo(aside).absolutePath());
            QFile::rename(copy, aside);
        }
    }
    const std::optional<QString> backup = soundBackup(state, path, password);
    RepairReport report;
    try {
        report = repairWithHeader(path, copy, password);
    } catch (const Error &e) {
        if (e.number() == ErrorNumber::WrongPassword) {
            // A damaged file that also refuses the password: the password is the problem to name.
            prompt().message(QStringLiteral("Error: unknown database password."), PromptIcon::Critical);
        } else if (backup) {
            const QString kept = keepOriginal(state, path);
            if (offerBackup(state, path, *backup,
                            QStringLiteral(" is damaged and the automatic repair failed. The damaged file is kept as ")
                                + kept + QLatin1Char('.'),
                            {})) {
                db.open(path, password);
                return;
            }
            prompt().message(QStringLiteral("Error: database ") + path
                                 + QStringLiteral(" corrupted, automatic repair failed! The Backup copy is in ")
                                 + QFileInfo(*backup).absolutePath()
                                 + QStringLiteral("; please call technical support."),
                             PromptIcon::Critical);
        } else {
            prompt().message(
                QStringLiteral("Error: database ") + path
                    + QStringLiteral(" corrupted, automatic repair failed! Please call technical support."),
                PromptIcon::Critical);
        }
        if (state.shutdownHook)
            state.shutdownHook();
        return;
    }

    // The damaged original (and the Backup copy as it was) go into the Damaged
    // folder and are never deleted; the repaired copy then takes the file's
    // name in one rename, so the path always names a whole file.
    QString kept;
    try {
        kept = keepOriginal(state, path);
    } catch (...) {
        QFile::remove(copy);
        throw;
    }
    const QStringList missing = backup ? WhatIsMissing(copy, *backup, password) : QStringList();
    if (backup && (lostRows(report) || !missing.isEmpty())) {
        logRepair(path, kept, report);
        if (offerBackup(state, path, *backup,
                        QStringLiteral(" was damaged and has been repaired, but rows are missing from the repaired "
                                       "copy (the counts are in ")
                            + state.dataPath(QStringLiteral("error.log"))
                            + QStringLiteral("). The damaged file is kept as ") + kept + QLatin1Char('.'),
                        missing)) {
            QFile::remove(copy);
            db.open(path, password);
            return;
        }
    } else {
        logRepair(path, kept, report);
    }
    swapOver(copy, path);
    markPending(state, path);
    prompt().message(QStringLiteral("The database ") + path
                         + QStringLiteral(" was damaged and has been repaired. Rows may be missing from the repaired "
                                          "file. The damaged original is kept as ")
                         + kept + QStringLiteral("; the row counts of the repair are in ")
                         + state.dataPath(QStringLiteral("error.log")) + QLatin1Char('.'),
                     PromptIcon::Exclamation);
    db.open(path, password);
}

} // namespace corvane
