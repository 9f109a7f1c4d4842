#include "calc/components/constructiontables.h"

#include "data/errors.h"

#include <cmath>

namespace corvane::components {

int ConstructionTable::columnOf(const QString &name) const
{
    const auto spelled = m_spelled.constFind(name);
    return spelled != m_spelled.constEnd() ? *spelled : m_columns.value(name.toLower(), -1);
}

Value ConstructionTable::Row::cell(const QString &column) const
{
    const int c = table->columnOf(column);
    if (c < 0)
        throw Error(ErrorNumber::ItemNotFound,
                    QStringLiteral("Table '%1' has no column '%2'.").arg(table->m_name, column),
                    QStringLiteral("Corvane"));
    return table->m_rows[static_cast<std::size_t>(index)][c];
}

double ConstructionTable::Row::number(const QString &column) const
{
    const Value v = cell(column);
    if (v.isNull() || (v.kind() == Value::Kind::Text && v.text().isEmpty()))
        throw Error(94, QStringLiteral("Invalid use of Null: table '%1', column '%2'").arg(table->m_name, column),
                    QStringLiteral("Corvane"));
    return v.number();
}

void ConstructionTable::load(Database &db, const QString &table)
{
    m_name = table;
    m_columns.clear();
    m_spelled.clear();
    m_rows.clear();
    m_byId.clear();
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QuoteName(table)));
    for (int i = 0; i < rs.fieldCount(); ++i)
        m_columns.insert(rs.fieldName(i).toLower(), i);
    for (int i = 0; i < rs.fieldCount(); ++i) {
        if (m_columns.value(rs.fieldName(i).toLower()) == i)
            m_spelled.insert(rs.fieldName(i), i);
    }
    const int idColumn = m_columns.value(QStringLiteral("id"), -1);
    for (; !rs.eof(); rs.moveNext()) {
        QVector<Value> cells;
        cells.reserve(rs.fieldCount());
        for (int i = 0; i < rs.fieldCount(); ++i)
            cells << rs.field(i);
        if (idColumn >= 0 && !cells[idColumn].isNull()) {
            const qint64 id = static_cast<qint64>(std::llround(cells[idColumn].number()));
            if (!m_byId.contains(id))
                m_byId.insert(id, static_cast<int>(m_rows.size()));
        }
        m_rows.push_back(std::move(cells));
    }
}

std::optional<ConstructionTable::Row> ConstructionTable::byId(double id) const
{
    if (!std::isfinite(id) || id != std::floor(id))
        return std::nullopt;
    const auto found = m_byId.constFind(static_cast<qint64>(id));
    if (found == m_byId.constEnd())
        return std::nullopt;
    return Row{this, *found};
}

std::optional<ConstructionTable::Row> ConstructionTable::find(const std::vector<std::pair<QString, Value>> &keys) const
{
    std::vector<int> columns;
    columns.reserve(keys.size());
    for (const auto &key : keys) {
        const int c = columnOf(key.first);
        if (c < 0)
            return std::nullopt;
        columns.push_back(c);
    }
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const QVector<Value> &cells = m_rows[i];
        bool match = true;
        for (std::size_t k = 0; k < keys.size() && match; ++k) {
            const Value &cell = cells[columns[k]];
            const Value &key = keys[k].second;
            if (cell.isNull() || key.isNull())
                match = false;
            else if (key.kind() == Value::Kind::Text)
                match = cell.text().compare(key.text(), Qt::CaseInsensitive) == 0;
            else
                match = cell.number() == key.number();
        }
        if (match)
            return Row{this, static_cast<int>(i)};
    }
    return std::nullopt;
}

std::optional<ConstructionTable::Row> ConstructionTable::byKeys(const QString &column1, const QString &key1,
                                                                const QString &column2, const QString &key2) const
{
    const int c1 = columnOf(column1);
    const int c2 = columnOf(column2);
    if (c1 < 0 || c2 < 0)
        return std::nullopt;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const QVector<Value> &cells = m_rows[i];
        if (cells[c1].isNull() || cells[c2].isNull())
            continue;
        if (cells[c1].text().compare(key1, Qt::CaseInsensitive) == 0
            && cells[c2].text().compare(key2, Qt::CaseInsensitive) == 0)
            return Row{this, static_cast<int>(i)};
    }
    return std::nullopt;
}

ConstructionTables::ConstructionTables(Database &mj8)
    : m_mj8(mj8)
{
}

const ConstructionTable &ConstructionTables::get(ConstructionTable &table, bool &loaded, const char *name)
{
    if (!loaded) {
        table.load(m_mj8, QLatin1String(name));
        loaded = true;
    }
    return table;
}

const ConstructionTable &ConstructionTables::ceilings()
{
    return get(m_ceilings, m_ceilingsLoaded, "ceilings");
}
const ConstructionTable &ConstructionTables::doors()
{
    return get(m_doors, m_doorsLoaded, "doors");
}
const ConstructionTable &ConstructionTables::floors()
{
    return get(m_floors, m_floorsLoaded, "floors");
}
const ConstructionTable &ConstructionTables::walls()
{
    return get(m_walls, m_wallsLoaded, "walls");
}
const ConstructionTable &ConstructionTables::wallCLTDs()
{
    return get(m_wallCLTDs, m_wallCLTDsLoaded, "WallCLTDs");
}

} // namespace corvane::components
