#include "data/schema/filecheck.h"

#include "data/database.h"
#include "data/errors.h"

#include <QFileInfo>
#include <QHash>

namespace corvane {

namespace {

// "custdata", "nodes and custdata", "a, b and c".
QString listed(const QStringList &names)
{
    if (names.size() < 2)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

// The triggers and views of the open file, by lower-case name: type and SQL.
QHash<QString, std::pair<QString, QString>> triggersAndViews(Database &db)
{
    QHash<QString, std::pair<QString, QString>> out;
    Recordset rs = db.openRecordset(QStringLiteral(
        "SELECT type, name, sql FROM main.sqlite_master WHERE type IN ('trigger', 'view') ORDER BY name"));
    for (; !rs.eof(); rs.moveNext())
        out.insert(rs.field(1).text().toLower(), {rs.field(0).text(), rs.field(2).text()});
    return out;
}

// The program's own copy, when there is one that opens.
std::optional<Database> openReference(const QString &path, const QString &password)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    try {
        Database db;
        db.openReadOnly(path, password);
        return db;
    } catch (const Error &) {
        return std::nullopt;
    }
}

std::optional<QString> layoutProblem(Database &db, const FileExpectation &expected, const QString &password)
{
    QStringList missing;
    for (const QString &table : expected.tables)
        if (!db.tableExists(table))
            missing << table;
    std::optional<Database> reference = openReference(expected.reference, password);
    if (reference) {
        for (const QString &table : reference->tableNames())
            if (!db.tableExists(table) && !missing.contains(table, Qt::CaseInsensitive))
                missing << table;
    }
    if (!missing.isEmpty())
        return (missing.size() == 1 ? QStringLiteral("it has no table ") : QStringLiteral("it has no tables "))
               + listed(missing);
    if (reference) {
        for (const QString &table : reference->tableNames()) {
            QStringList lacking;
            for (const ColumnInfo &column : reference->columns(table))
                if (!db.columnExists(table, column.name))
                    lacking << column.name;
            if (!lacking.isEmpty())
                return QStringLiteral("its table %1 has no %2 %3")
                    .arg(table, lacking.size() == 1 ? QStringLiteral("column") : QStringLiteral("columns"),
                         listed(lacking));
        }
    }
    if (expected.protectedFile && !db.isProtected())
        return QStringLiteral("it is not protected with the installation's database password, as the program's copy "
                              "of the file is");
    const auto own = reference ? triggersAndViews(*reference) : QHash<QString, std::pair<QString, QString>>{};
    const auto found = triggersAndViews(db);
    for (auto it = found.constBegin(); it != found.constEnd(); ++it) {
        const auto &[type, sql] = it.value();
        const auto mine = own.constFind(it.key());
        if (mine != own.constEnd() && *mine == it.value())
            continue;
        if (!reference && type == QLatin1String("view"))
            continue;
        return QStringLiteral("it holds the %1 %2, which %3")
            .arg(type, it.key(),
                 reference ? QStringLiteral("the program's copy of the file does not have")
                           : QStringLiteral("no file of this program has"));
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> OutsideFileProblem(const QString &path, const FileExpectation &expected, const QString &password)
{
    try {
        Database db;
        db.open(path, password);
        db.guardOutsideFile();
        return layoutProblem(db, expected, password);
    } catch (const Error &e) {
        if (e.number() == ErrorNumber::DatabaseDamaged)
            return QStringLiteral("it is not a database, or it is damaged");
        if (e.number() == ErrorNumber::WrongPassword)
            return QStringLiteral("it does not open with this installation's database password");
        return QStringLiteral("it cannot be opened: ") + e.description();
    }
}

} // namespace corvane
