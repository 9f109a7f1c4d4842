#include "repair.h"

#include "appstate.h"
#include "database.h"
#include "errors.h"
#include "prompt.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

// Copies one table's rows from the attached damaged file, keeping row ids.
// A table scan follows the table's own pages, never an index; a page that is
// reached twice gives rows with row ids already copied, which are left out.
RepairedTable copyRows(Database &target, const SchemaEntry &table)
{
    QStringList columns;
    Recordset info = target.openRecordset(
        QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"), {table.name, kDamaged});
    for (; !info.eof(); info.moveNext())
        columns << QuoteName(info.field(0).text());
    const bool withRowId = !table.sql.contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive);
    const QString list = (withRowId ? QStringLiteral("rowid, ") : QString()) + columns.join(QStringLiteral(", "));
    const QString from = kDamaged + QLatin1Char('.') + QuoteName(table.name) + QStringLiteral(" NOT INDEXED");

    RepairedTable result;
    result.name = table.name;
    result.copied = target.execute(QStringLiteral("INSERT OR IGNORE INTO main.") + QuoteName(table.name)
                                   + QStringLiteral(" (") + list + QStringLiteral(") SELECT ") + list
                                   + QStringLiteral(" FROM ") + from);
    result.duplicates = target.scalar(QStringLiteral("SELECT count(*) FROM ") + from).integer() - result.copied;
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
        Recordset rows = source.openRecordset(
            QStringLiteral("SELECT type, name, sql FROM main.sqlite_master WHERE sql IS NOT NULL "
                           "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
        for (; !rows.eof(); rows.moveNext())
            schema.push_back({rows.field(0).text(), rows.field(1).text(), rows.field(2).text()});
        for (const SchemaEntry &e : schema)
            if (e.type == QLatin1String("table"))
                report.push_back({e.name, 0, 0, reportedCount(source, e.name)});
        userVersion = source.scalar(QStringLiteral("PRAGMA main.user_version")).integer();
    }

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
                    const RepairedTable copied = copyRows(target, e);
                    report[i].copied = copied.copied;
                    report[i].duplicates = copied.duplicates;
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
                        QStringLiteral("The repaired copy of '%1' fails its integrity check.").arg(sourcePath), kSource);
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

void RepairAndReopen(AppState &state, Database &db, const QString &path, const QString &password)
{
    // A file found damaged in this run never replaces its last backup copy.
    state.damagedFiles << QFileInfo(path).absoluteFilePath();

    const QString copy = path + QStringLiteral("-newcompacteddb") + dateStamp();
    QFile::remove(copy); // left over from an interrupted earlier repair
    RepairReport report;
    try {
        report = RepairFile(path, copy, password);
    } catch (const Error &e) {
        if (e.number() == ErrorNumber::WrongPassword) {
            // A damaged file that also refuses the password: the password is the problem to name.
            prompt().message(QStringLiteral("Error: unknown database password."), PromptIcon::Critical);
        } else {
            prompt().message(QStringLiteral("Error: database ") + path
                                 + QStringLiteral(" corrupted, automatic repair failed! Please call technical support."),
                             PromptIcon::Critical);
        }
        if (state.shutdownHook)
            state.shutdownHook();
        return;
    }

    // The damaged original moves into the Damaged folder and is never deleted;
    // the repaired copy takes its name.
    const QString kept = DamagedKeepPath(state, path);
    if (db.path() == path)
        db.close();
    QDir().mkpath(QFileInfo(kept).absolutePath());
    if (!QFile::rename(path, kept) && !(QFile::copy(path, kept) && QFile::remove(path))) {
        QFile::remove(copy);
        throw Error(75, QStringLiteral("Could not move the damaged file '%1' to '%2'.").arg(path, kept));
    }
    if (!QFile::rename(copy, path)) {
        QFile::rename(kept, path);
        QFile::remove(copy);
        throw Error(75, QStringLiteral("Could not rename '%1' to '%2'.").arg(copy, path));
    }
    logRepair(path, kept, report);
    prompt().message(QStringLiteral("The database ") + path
                         + QStringLiteral(" was damaged and has been repaired. Rows may be missing from the repaired "
                                          "file. The damaged original is kept as ")
                         + kept + QStringLiteral("; the row counts of the repair are in ")
                         + state.dataPath(QStringLiteral("error.log")) + QLatin1Char('.'),
                     PromptIcon::Exclamation);
    db.open(path, password);
}

} // namespace corvane
