#include "rowsource/databaserowsource.h"

#include "data/database.h"
#include "data/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sys/stat.h>

namespace corvane {

namespace {

using tavrel::Condition;
using tavrel::Failure;
using tavrel::Favorite;
using tavrel::FieldType;
using tavrel::LevelQuery;
using tavrel::Rows;

Failure toFailure(const Error &error)
{
    return Failure(static_cast<int>(error.number()), error.description(), error.source());
}

QString quoted(const QString &name)
{
    return QuoteName(name);
}

// A condition with its parameter. Empty values match empty or null fields:
// the lists show a null value as empty text.
QString conditionSql(const Condition &condition, QList<QVariant> &params)
{
    const QString field = quoted(condition.field);
    if (condition.value.isEmpty())
        return QStringLiteral("(%1 IS NULL OR %1 = '')").arg(field);
    switch (condition.type) {
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Double: {
        bool ok = false;
        const double number = condition.value.trimmed().toDouble(&ok);
        if (!ok)
            throw Failure(tavrel::ErrorNumber::TypeMismatch,
                          QStringLiteral("Type mismatch: '%1' is not a number for the field %2.")
                              .arg(condition.value, condition.field));
        params.append(number);
        break;
    }
    case FieldType::Text:
    case FieldType::Other: params.append(condition.value); break;
    }
    return QStringLiteral("%1 = ?").arg(field);
}

Params toParams(const QList<QVariant> &params)
{
    Params out;
    for (const QVariant &param : params) {
        if (param.typeId() == QMetaType::Double)
            out.emplace_back(param.toDouble());
        else
            out.emplace_back(param.toString());
    }
    return out;
}

// What changes in a database file with every write or replacement: its
// inode, size and times of change (of its contents and of its entry) and the
// change counter of its header (bytes 24 to 27), which every committed write
// transaction advances.
struct FileStamp {
    bool exists = false;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds
    qint64 changed = 0;  // nanoseconds
    QByteArray counter;
    bool operator==(const FileStamp &) const = default;
};

FileStamp stampOf(const QString &path)
{
    FileStamp stamp;
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.inode = quint64(info.st_ino);
    stamp.size = qint64(info.st_size);
    stamp.modified = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.changed = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.seek(24))
        stamp.counter = file.read(4);
    return stamp;
}

// What the row sources have read of one database file while it stayed as
// it was: the declared field types of its tables and views and the rows of
// each level query. The drill-down lists of every editor ask the same few
// queries again and again (each pick re-reads the levels above it), so they
// are answered from here until the file changes.
struct FileReads {
    FileStamp stamp;
    QHash<QString, QHash<QString, FieldType>> fieldTypes; // by case-folded source, then field
    QHash<QString, Rows> rows;                            // by statement and parameters
    QHash<QString, bool> tables;                          // by name as asked: a table of that name
    QHash<QString, bool> views;                           // the same for views
    bool checked = false;                                 // opened with the full check while it stayed as it is
};

// The reads of the file at path as it is now: emptied when it changed.
FileReads &readsOf(const QString &path)
{
    static QHash<QString, FileReads> files;
    FileReads &reads = files[path];
    const FileStamp now = stampOf(path);
    if (!(now == reads.stamp)) {
        reads = FileReads{};
        reads.stamp = now;
    }
    return reads;
}

// The key of a statement's rows: its text and its parameters.
QString rowsKey(const SqlStatement &statement)
{
    QString key = statement.sql;
    for (const QVariant &param : statement.params) {
        key += QChar(0x1f);
        key += param.typeId() == QMetaType::Double ? QStringLiteral("n") + QString::number(param.toDouble(), 'g', 17)
                                                   : QStringLiteral("t") + param.toString();
    }
    return key;
}

class DatabaseRowSource : public tavrel::RowSource {
public:
    void open(const QString &path, const QString &password) override
    {
        guarded([&] {
            // Each step of a list opens the file: the header and integrity
            // check runs once for the file as it is, the password every time.
            const QString absolute = QFileInfo(path).absoluteFilePath();
            FileReads &reads = readsOf(absolute);
            Database db;
            if (reads.checked)
                db.openUnchanged(path, password);
            else
                db.open(path, password);
            reads.checked = true;
            m_db = std::move(db);
            m_path = absolute;
        });
    }
    void close() override
    {
        m_db.close();
        m_path.clear();
    }
    bool isOpen() const override { return m_db.isOpen(); }

    bool tableExists(const QString &name) override
    {
        return known(readsOf(m_path).tables, name, [&] { return m_db.tableExists(name); });
    }
    bool queryExists(const QString &name) override
    {
        return known(readsOf(m_path).views, name, [&] { return m_db.viewExists(name); });
    }

    FieldType fieldType(const QString &tableOrQuery, const QString &field) override
    {
        // A step asks for the same few fields many times: each source's
        // declared types are read once while the file stays as it is.
        const QString source = tableOrQuery.toCaseFolded();
        QHash<QString, QHash<QString, FieldType>> &fieldTypes = readsOf(m_path).fieldTypes;
        auto types = fieldTypes.constFind(source);
        if (types == fieldTypes.constEnd()) {
            QHash<QString, FieldType> read;
            guarded([&] {
                Recordset rs = m_db.openRecordset(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"),
                                                  {tableOrQuery});
                for (; !rs.eof(); rs.moveNext())
                    read.insert(rs.field(0).text().toCaseFolded(), FieldTypeFromDeclared(rs.field(1).text()));
            });
            types = fieldTypes.insert(source, read);
        }
        const auto type = types->constFind(field.toCaseFolded());
        if (type == types->constEnd())
            throw Failure(
                tavrel::ErrorNumber::ItemNotFound,
                QStringLiteral("Item not found in this collection: the field '%1' of '%2'.").arg(field, tableOrQuery));
        return *type;
    }

    Rows select(const LevelQuery &query) override
    {
        Rows rows;
        // SQLite reads a double-quoted name that is no column as a text
        // literal; a misspelt drill or order field would then list its own
        // name as the only item. Every name must be a field of the source
        // (a missing source fails in the query itself).
        if (tableExists(query.table) || queryExists(query.table)) {
            if (query.field != QLatin1String("*"))
                fieldType(query.table, query.field);
            if (query.orderColumn)
                fieldType(query.table, *query.orderColumn);
            for (const Condition &condition : query.conditions)
                fieldType(query.table, condition.field);
        }
        const SqlStatement statement = LevelQuerySql(query);
        const QString key = rowsKey(statement);
        {
            const FileReads &reads = readsOf(m_path);
            if (const auto kept = reads.rows.constFind(key); kept != reads.rows.constEnd())
                return *kept;
        }
        guarded([&] {
            Recordset rs = m_db.openRecordset(statement.sql, toParams(statement.params));
            for (int c = 0; c < rs.fieldCount(); ++c)
                rows.columns.append(rs.fieldName(c));
            for (; !rs.eof(); rs.moveNext()) {
                QList<QVariant> row;
                for (int c = 0; c < rs.fieldCount(); ++c) {
                    const Value value = rs.field(c);
                    row.append(value.isNull() ? QVariant() : QVariant(value.text()));
                }
                rows.values.append(row);
            }
        });
        readsOf(m_path).rows.insert(key, rows);
        return rows;
    }

    void createFavoritesTable() override
    {
        forgetReads();
        guarded([&] {
            m_db.createTable(QStringLiteral("DDFavorites"), {{QStringLiteral("Table"), ColumnType::Text, 50},
                                                             {QStringLiteral("IDField"), ColumnType::Text, 50},
                                                             {QStringLiteral("IDText"), ColumnType::Text, 50},
                                                             {QStringLiteral("Description"), ColumnType::Text, 255},
                                                             {QStringLiteral("SelPath"), ColumnType::Memo, 0}});
        });
        forgetReads();
    }

    QList<Favorite> favorites(const QString &table) override
    {
        QList<Favorite> out;
        guarded([&] {
            Recordset rs = m_db.openRecordset(
                QStringLiteral("SELECT \"Table\", \"IDField\", \"IDText\", \"Description\", \"SelPath\" "
                               "FROM \"DDFavorites\" WHERE \"Table\" = ? ORDER BY rowid"),
                {table});
            for (; !rs.eof(); rs.moveNext())
                out.append({rs.field(0).text(), rs.field(1).text(), rs.field(2).text(), rs.field(3).text(),
                            rs.field(4).text()});
        });
        return out;
    }

    bool favoriteExists(const QString &table, const QString &idField, const QString &idText) override
    {
        bool found = false;
        guarded([&] { found = !openFavorite(table, idField, idText).eof(); });
        return found;
    }

    void addFavorite(const Favorite &favorite) override
    {
        guarded([&] {
            Recordset rs = openFavorite(favorite.table, favorite.idField, favorite.idText);
            rs.addNew();
            rs.setField(QStringLiteral("Table"), favorite.table);
            rs.setField(QStringLiteral("IDField"), favorite.idField);
            rs.setField(QStringLiteral("IDText"), favorite.idText);
            rs.setField(QStringLiteral("Description"), favorite.description);
            rs.setField(QStringLiteral("SelPath"), favorite.selPath);
            rs.update();
        });
        forgetReads();
    }

    void removeFavorite(const QString &table, const QString &idField, const QString &idText) override
    {
        guarded([&] {
            Recordset rs = openFavorite(table, idField, idText);
            if (!rs.eof())
                rs.deleteRecord();
        });
        forgetReads();
    }

private:
    // Whether the open file has the table or view, as read once while the
    // file stays as it is; false, never a throw, when it has not.
    template <class Ask>
    bool known(QHash<QString, bool> &answers, const QString &name, Ask &&ask)
    {
        if (!isOpen())
            return false;
        if (const auto kept = answers.constFind(name); kept != answers.constEnd())
            return *kept;
        bool found = false;
        try {
            found = ask();
        } catch (...) {
            return false;
        }
        answers.insert(name, found);
        return found;
    }

    // After a write through this source: what was read of the file is read
    // afresh.
    void forgetReads() { readsOf(m_path) = FileReads{}; }

    Recordset openFavorite(const QString &table, const QString &idField, const QString &idText)
    {
        return m_db.openTable(QStringLiteral("DDFavorites"),
                              QStringLiteral("\"Table\" = ? AND \"IDField\" = ? AND \"IDText\" = ?"),
                              {table, idField, idText}, QStringLiteral("rowid"));
    }

    template <class Body>
    void guarded(Body &&body)
    {
        try {
            body();
        } catch (const Error &error) {
            throw toFailure(error);
        }
    }

    Database m_db;
    QString m_path; // of the open file, absolute; empty when closed
};

} // namespace

FieldType FieldTypeFromDeclared(const QString &declaredType)
{
    const QString type = declaredType.trimmed().toUpper();
    if (type == QLatin1String("SMALLINT"))
        return FieldType::Integer;
    if (type == QLatin1String("INTEGER") || type == QLatin1String("INT") || type == QLatin1String("LONG"))
        return FieldType::Long;
    if (type == QLatin1String("DOUBLE") || type == QLatin1String("REAL") || type == QLatin1String("FLOAT"))
        return FieldType::Double;
    if (type.startsWith(QLatin1String("TEXT")) || type.startsWith(QLatin1String("VARCHAR"))
        || type.startsWith(QLatin1String("CHAR")))
        return FieldType::Text;
    return FieldType::Other;
}

SqlStatement LevelQuerySql(const LevelQuery &query)
{
    SqlStatement statement;
    const bool all = query.field == QLatin1String("*");
    const QString field = all ? QStringLiteral("*") : quoted(query.field);
    QString select;
    if (all)
        select = QStringLiteral("SELECT *");
    else if (query.orderColumn)
        select = QStringLiteral("SELECT %1, %2").arg(field, quoted(*query.orderColumn));
    else
        select = QStringLiteral("SELECT DISTINCT %1").arg(field);
    statement.sql = select + QStringLiteral(" FROM ") + quoted(query.table);
    for (int i = 0; i < query.conditions.size(); ++i) {
        statement.sql += i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        statement.sql += conditionSql(query.conditions[i], statement.params);
    }
    if (!all && query.orderColumn) {
        const QString order = quoted(*query.orderColumn);
        statement.sql += QStringLiteral(" GROUP BY %1, %2 ORDER BY %2").arg(field, order);
    }
    return statement;
}

std::unique_ptr<tavrel::RowSource> MakeDatabaseRowSource()
{
    return std::make_unique<DatabaseRowSource>();
}

} // namespace corvane
