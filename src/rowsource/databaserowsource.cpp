#include "rowsource/databaserowsource.h"

#include "data/database.h"
#include "data/errors.h"

#include <QHash>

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

class DatabaseRowSource : public tavrel::RowSource {
public:
    void open(const QString &path, const QString &password) override
    {
        guarded([&] {
            Database db;
            db.open(path, password);
            m_db = std::move(db);
            m_fieldTypes.clear();
        });
    }
    void close() override
    {
        m_db.close();
        m_fieldTypes.clear();
    }
    bool isOpen() const override { return m_db.isOpen(); }

    bool tableExists(const QString &name) override
    {
        try {
            return isOpen() && m_db.tableExists(name);
        } catch (...) {
            return false;
        }
    }
    bool queryExists(const QString &name) override
    {
        try {
            return isOpen() && m_db.viewExists(name);
        } catch (...) {
            return false;
        }
    }

    FieldType fieldType(const QString &tableOrQuery, const QString &field) override
    {
        // A step asks for the same few fields many times: each source's
        // declared types are read once per connection.
        const QString source = tableOrQuery.toCaseFolded();
        auto types = m_fieldTypes.constFind(source);
        if (types == m_fieldTypes.constEnd()) {
            QHash<QString, FieldType> read;
            guarded([&] {
                Recordset rs = m_db.openRecordset(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"),
                                                  {tableOrQuery});
                for (; !rs.eof(); rs.moveNext())
                    read.insert(rs.field(0).text().toCaseFolded(), FieldTypeFromDeclared(rs.field(1).text()));
            });
            types = m_fieldTypes.insert(source, read);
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
        guarded([&] {
            const SqlStatement statement = LevelQuerySql(query);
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
        return rows;
    }

    void createFavoritesTable() override
    {
        m_fieldTypes.remove(QStringLiteral("ddfavorites"));
        guarded([&] {
            m_db.createTable(QStringLiteral("DDFavorites"), {{QStringLiteral("Table"), ColumnType::Text, 50},
                                                             {QStringLiteral("IDField"), ColumnType::Text, 50},
                                                             {QStringLiteral("IDText"), ColumnType::Text, 50},
                                                             {QStringLiteral("Description"), ColumnType::Text, 255},
                                                             {QStringLiteral("SelPath"), ColumnType::Memo, 0}});
        });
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
    }

    void removeFavorite(const QString &table, const QString &idField, const QString &idText) override
    {
        guarded([&] {
            Recordset rs = openFavorite(table, idField, idText);
            if (!rs.eof())
                rs.deleteRecord();
        });
    }

private:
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
    QHash<QString, QHash<QString, FieldType>> m_fieldTypes; // by case-folded source, then field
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
