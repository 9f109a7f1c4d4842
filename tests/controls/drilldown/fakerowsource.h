// An in-memory row source for the drill-down engine tests: tables and saved
// queries with typed columns, the favourites table, and a log of what the
// control asked for.
#pragma once

#include "controls/drilldown/rowsource.h"

#include <QMap>

namespace tavrel::testing {

struct FakeTable {
    QStringList columns;
    QList<FieldType> types;
    QList<QList<QVariant>> rows;
    bool isQuery = false;
};

class FakeRowSource : public RowSource {
public:
    void addTable(const QString &name, const FakeTable &table) { m_tables.insert(name.toLower(), table); }

    void open(const QString &path, const QString &password) override;
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    bool tableExists(const QString &name) override;
    bool queryExists(const QString &name) override;
    FieldType fieldType(const QString &tableOrQuery, const QString &field) override;
    Rows select(const LevelQuery &query) override;
    void createFavoritesTable() override { m_hasFavorites = true; }
    QList<Favorite> favorites(const QString &table) override;
    bool favoriteExists(const QString &table, const QString &idField, const QString &idText) override;
    void addFavorite(const Favorite &favorite) override { m_favorites.append(favorite); }
    void removeFavorite(const QString &table, const QString &idField, const QString &idText) override;

    // What the tests look at or arrange.
    int opens = 0;
    QString lastPath;
    QString lastPassword;
    std::optional<Failure> failNextOpen;
    QList<LevelQuery> queries;
    bool hasFavoritesTable() const { return m_hasFavorites; }
    const QList<Favorite> &storedFavorites() const { return m_favorites; }

private:
    const FakeTable &table(const QString &name) const;
    bool matches(const FakeTable &table, const QList<QVariant> &row, const Condition &condition) const;

    QMap<QString, FakeTable> m_tables;
    QList<Favorite> m_favorites;
    bool m_hasFavorites = false;
    bool m_open = false;
};

} // namespace tavrel::testing
