/*
 * Reads whole construction tables into memory and answers row lookups from there.
 * ConstructionTables loads a table when it is first asked for; callers then find a Row by ID or by
 * column values and read its cells. A Row is only the table's address and a position in its rows,
 * so it holds as long as the table is neither destroyed nor loaded again. Searches by column
 * values remember their result, misses included, and a new load drops what was remembered.
 */
#include "calc/components/constructiontables.h"

#include "data/errors.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace corvane::components {

namespace {

// A memo key built on the stack: each text with its length first, so that
// no two lists of texts give the same key. It holds up to 256 code units;
// a longer key is not memoised.
class Memo {
public:
    // Counts on past the end of the buffer without writing, so an overlong key shows in m_size and
    // usable() refuses it.
    void add(char16_t c)
    {
        if (m_size < m_units.size())
            m_units[m_size] = c;
        ++m_size;
    }
    void add(const QString &text)
    {
        // The length must fit the one unit written below; a longer text makes the memo unusable
        // for good, as m_size only grows from here.
        if (text.size() > 0xffff) {
            m_size = m_units.size() + 1;
            return;
        }
        // Without the length, "ab" then "c" would give the same key as "a" then "bc"; with it they
        // are 2ab1c and 1a2bc.
        add(static_cast<char16_t>(text.size()));
        const auto size = static_cast<std::size_t>(text.size());
        if (m_size + size <= m_units.size())
            std::memcpy(m_units.data() + m_size, text.utf16(), size * sizeof(char16_t));
        m_size += size;
    }
    // Stores all 64 bits as four units, low one first, so two numbers share a key only when they
    // are bit for bit the same.
    void add(double x)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        for (int shift = 0; shift < 64; shift += 16)
            add(static_cast<char16_t>((bits >> shift) & 0xffff));
    }
    // An empty key list leaves m_size 0 and is searched afresh each time.
    bool usable() const { return m_size > 0 && m_size <= m_units.size(); }
    // The key over the buffer, without a copy: valid while the memo lives.
    QString view() const
    {
        return QString::fromRawData(reinterpret_cast<const QChar *>(m_units.data()), static_cast<qsizetype>(m_size));
    }
    // The key as a string of its own, to store.
    QString copy() const
    {
        return QString(reinterpret_cast<const QChar *>(m_units.data()), static_cast<qsizetype>(m_size));
    }

private:
    std::array<char16_t, 256> m_units{};
    std::size_t m_size = 0;
};

// The memo key of find()'s keys: each column, then its key's kind and text
// or the bits of its number.
Memo findMemo(const std::vector<std::pair<QString, Value>> &keys)
{
    Memo memo;
    // The kind letter keeps the text "25" apart from the number 25, which scan() compares by
    // different rules. Texts differing only in case get separate entries with the same result.
    for (const auto &key : keys) {
        memo.add(key.first);
        const Value &value = key.second;
        if (value.isNull()) {
            memo.add(u'n');
        } else if (value.kind() == Value::Kind::Text) {
            memo.add(u't');
            memo.add(value.text());
        } else {
            memo.add(u'd');
            memo.add(value.number());
        }
    }
    return memo;
}

} // namespace

// The exact spelling is tried first, which saves making a lower-case copy of the name; -1 means no
// such column.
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
    // Value::number() would read Null or empty text as 0, so a blank cell is refused here before
    // it can pass for a real factor.
    const Value v = cell(column);
    if (v.isNull() || (v.kind() == Value::Kind::Text && v.text().isEmpty()))
        throw Error(ErrorNumber::MissingInput,
                    QStringLiteral("Invalid use of Null: table '%1', column '%2'").arg(table->m_name, column),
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
    // The remembered results are positions in the old m_rows and would point at wrong rows after a
    // reload.
    m_found.clear();
    m_foundByKeys.clear();
    // The fixed order matters because the lookups return the first matching row.
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QuoteName(table)));
    for (int i = 0; i < rs.fieldCount(); ++i)
        m_columns.insert(rs.fieldName(i).toLower(), i);
    for (int i = 0; i < rs.fieldCount(); ++i) {
        // When two columns differ only in case, the later one owns the lower-case name. Only its
        // spelling is stored, so both ways through columnOf() agree.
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
            // IDs are keyed as whole numbers, so a stored 12.0 is found as 12. The first row with
            // an ID wins, and a row with a Null ID can be reached only through find() or byKeys().
            const qint64 id = static_cast<qint64>(std::llround(cells[idColumn].number()));
            if (!m_byId.contains(id))
                m_byId.insert(id, static_cast<int>(m_rows.size()));
        }
        m_rows.push_back(std::move(cells));
    }
}

std::optional<ConstructionTable::Row> ConstructionTable::byId(double id) const
{
    // A fractional ID such as 12.5 matches nothing; the cast below would otherwise cut it to 12.
    if (!std::isfinite(id) || id != std::floor(id))
        return std::nullopt;
    const auto found = m_byId.constFind(static_cast<qint64>(id));
    if (found == m_byId.constEnd())
        return std::nullopt;
    return Row{this, *found};
}

std::optional<ConstructionTable::Row> ConstructionTable::find(const std::vector<std::pair<QString, Value>> &keys) const
{
    const Memo memo = findMemo(keys);
    if (memo.usable()) {
        const auto found = m_found.constFind(memo.view());
        if (found != m_found.constEnd())
            return *found < 0 ? std::nullopt : std::optional<Row>(Row{this, *found});
    }
    // Reached on a first search or when the key was too long to remember. A miss is stored as -1,
    // so that it too costs one scan only.
    const std::optional<Row> row = scan(keys);
    if (memo.usable())
        m_found.insert(memo.copy(), row ? row->index : -1);
    return row;
}

std::optional<ConstructionTable::Row> ConstructionTable::scan(const std::vector<std::pair<QString, Value>> &keys) const
{
    std::vector<int> columns;
    columns.reserve(keys.size());
    for (const auto &key : keys) {
        const int c = columnOf(key.first);
        // An unknown column means no row here, whereas Row::cell() throws for it.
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
            // Null matches nothing, not even a Null key. The key's kind picks the comparison: text
            // ignores case, numbers must be exactly equal.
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
    // These keys carry no kind letters, so their results are kept in a map apart from find()'s.
    Memo memo;
    memo.add(column1);
    memo.add(key1);
    memo.add(column2);
    memo.add(key2);
    if (memo.usable()) {
        const auto found = m_foundByKeys.constFind(memo.view());
        if (found != m_foundByKeys.constEnd())
            return *found < 0 ? std::nullopt : std::optional<Row>(Row{this, *found});
    }
    const std::optional<Row> row = scanByKeys(column1, key1, column2, key2);
    if (memo.usable())
        m_foundByKeys.insert(memo.copy(), row ? row->index : -1);
    return row;
}

std::optional<ConstructionTable::Row> ConstructionTable::scanByKeys(const QString &column1, const QString &key1,
                                                                    const QString &column2, const QString &key2) const
{
    const int c1 = columnOf(column1);
    const int c2 = columnOf(column2);
    if (c1 < 0 || c2 < 0)
        return std::nullopt;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const QVector<Value> &cells = m_rows[i];
        // An empty key can match a cell of empty text, but not a Null one.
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
        // Set only after load() returns: if it throws, the next call starts the load again from
        // cleared tables.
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
