// The opaque construction tables of mj8tables.mdb (`ceilings`, `doors`,
// `floors`, `walls`, `WallCLTDs`), read once on first use and kept for the
// whole run: the method tables are read only. Rows are found by their `ID`
// (a whole number), WallCLTDs rows by `group` and `construction` (compared
// without regard to case); columns by name without regard to case.
#pragma once

#include "data/database.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace corvane::components {

class ConstructionTable {
public:
    // One row: its cells in column order.
    struct Row {
        const ConstructionTable *table = nullptr;
        int index = -1;
        // The cell of a column; Error 3265 naming the column when the table
        // has none of that name.
        Value cell(const QString &column) const;
        // The cell as a number; Error 94 "Invalid use of Null" for a cell
        // without a value.
        double number(const QString &column) const;
        QString text(const QString &column) const { return cell(column).text(); }
    };

    void load(Database &db, const QString &table);
    // The row whose ID equals id; nullopt when there is none.
    std::optional<Row> byId(double id) const;
    // The first row whose two text columns equal the two keys.
    std::optional<Row> byKeys(const QString &column1, const QString &key1, const QString &column2,
                              const QString &key2) const;
    // The first row whose columns all equal their keys: a text key without
    // regard to case, a number key by value (a cell holding text by its
    // leading number). A Null cell matches nothing; a column the table lacks
    // matches no row.
    std::optional<Row> find(const std::vector<std::pair<QString, Value>> &keys) const;
    const QString &name() const { return m_name; }

private:
    std::optional<Row> scan(const std::vector<std::pair<QString, Value>> &keys) const;
    std::optional<Row> scanByKeys(const QString &column1, const QString &key1, const QString &column2,
                                  const QString &key2) const;
    // The column at a name: m_columns by the lower-case name, m_spelled by
    // the name as the table spells it (looked at first, saving the lower-case copy).
    int columnOf(const QString &name) const;

    QString m_name;
    QHash<QString, int> m_columns; // lower-case name -> index
    QHash<QString, int> m_spelled; // name as spelled -> index
    std::vector<QVector<Value>> m_rows;
    QHash<qint64, int> m_byId;
    // The rows find() and byKeys() found (-1: none), by their arguments: the
    // table does not change once loaded, so the same keys find the same row.
    mutable QHash<QString, int> m_found;
    mutable QHash<QString, int> m_foundByKeys;
};

class ConstructionTables {
public:
    explicit ConstructionTables(Database &mj8);

    const ConstructionTable &ceilings();
    const ConstructionTable &doors();
    const ConstructionTable &floors();
    const ConstructionTable &walls();
    const ConstructionTable &wallCLTDs();

private:
    const ConstructionTable &get(ConstructionTable &table, bool &loaded, const char *name);

    Database &m_mj8;
    ConstructionTable m_ceilings, m_doors, m_floors, m_walls, m_wallCLTDs;
    bool m_ceilingsLoaded = false, m_doorsLoaded = false, m_floorsLoaded = false, m_wallsLoaded = false,
         m_wallCLTDsLoaded = false;
};

} // namespace corvane::components
