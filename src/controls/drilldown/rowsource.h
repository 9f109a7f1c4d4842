// The row source of the drill-down list: the few reads and writes the control
// makes on its bound reference database. The control never builds SQL itself;
// it describes each level query as a LevelQuery and the source answers it.
// The host gives the control its source: the program one that reads database
// files through its database layer, tests a fake with rows held in memory.
#pragma once

#include "tavrelerror.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace tavrel {

// Type of a field as the reference tables declare it.
enum class FieldType {
    Text,    // text columns
    Integer, // 16-bit whole numbers
    Long,    // 32-bit whole numbers
    Double,  // double-precision numbers
    Other,   // Yes/No, dates, long text and anything else
};

// One restricting level of a query: the field equals the value chosen at that
// level. Text fields compare as text; Integer, Long and Double as a number;
// other types compare the field's value as text. An empty value matches
// records whose field is empty or null, because the lists show null as
// empty text.
struct Condition {
    QString field;
    FieldType type = FieldType::Text;
    QString value;
};

// What a level query asks for. With `field` "*" the query returns all columns
// of the matching records; otherwise the distinct values of `field` (with
// `orderColumn`, grouped by both and ordered by `orderColumn` ascending).
// Without an order column, values come in the order the source stores them.
struct LevelQuery {
    QString table;
    QString field;
    std::optional<QString> orderColumn;
    QList<Condition> conditions;
};

// Result rows: the column names and one QVariant per column; a null QVariant
// is a null value.
struct Rows {
    QStringList columns;
    QList<QList<QVariant>> values;

    int columnIndex(const QString &name) const; // case-insensitive; -1 when absent
    bool isEmpty() const { return values.isEmpty(); }
};

// One row of the favourites table DDFavorites.
struct Favorite {
    QString table;
    QString idField;
    QString idText;
    QString description;
    QString selPath;
};

// Every operation throws Failure on an error of the underlying database.
class RowSource {
public:
    virtual ~RowSource() = default;

    // Opens the file; an empty password opens without one. A new connection
    // replaces the previous one only when it opened.
    virtual void open(const QString &path, const QString &password) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Whether the open database has a table (not a view) / a saved query
    // (a view) of that name. Answer false, never throw, when it has not.
    virtual bool tableExists(const QString &name) = 0;
    virtual bool queryExists(const QString &name) = 0;

    // Type of a field of a table or saved query; throws when it has no such field.
    virtual FieldType fieldType(const QString &tableOrQuery, const QString &field) = 0;

    virtual Rows select(const LevelQuery &query) = 0;

    // The favourites table DDFavorites.
    virtual void createFavoritesTable() = 0;
    virtual QList<Favorite> favorites(const QString &table) = 0;
    virtual bool favoriteExists(const QString &table, const QString &idField, const QString &idText) = 0;
    virtual void addFavorite(const Favorite &favorite) = 0;
    // Deletes the first stored favourite with those three values, if any.
    virtual void removeFavorite(const QString &table, const QString &idField, const QString &idText) = 0;
};

} // namespace tavrel
