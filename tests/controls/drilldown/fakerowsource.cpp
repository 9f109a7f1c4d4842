/*
 * Answers the control's database calls from tables held in memory, so the engine tests need no
 * real database. A select filters the rows by the query's conditions, then either returns them
 * whole or reduces them to distinct values, sorted if an order column is given. Table names are
 * stored in lower case and looked up the same way. Errors are thrown as Failure with a number,
 * which the tests read back through the control. Favourites live in their own list, with a flag
 * for whether their table exists.
 */
#include "fakerowsource.h"

#include <algorithm>

namespace tavrel::testing {

namespace {

int columnOf(const FakeTable &table, const QString &name)
{
    for (int i = 0; i < table.columns.size(); ++i) {
        if (table.columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw Failure(3265, QStringLiteral("Item not found in this collection."));
}

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

void FakeRowSource::open(const QString &path, const QString &password)
{
    // The arranged failure is used up before it is thrown, so the next open succeeds. A failed
    // open leaves the counter, path, password and open state as they were.
    if (failNextOpen) {
        const Failure failure = *failNextOpen;
        failNextOpen.reset();
        throw failure;
    }
    ++opens;
    lastPath = path;
    lastPassword = password;
    m_open = true;
}

bool FakeRowSource::tableExists(const QString &name)
{
    // The favourites table is not among m_tables; only its flag tells whether it was created.
    if (name.compare(QLatin1String("DDFavorites"), Qt::CaseInsensitive) == 0)
        return m_hasFavorites;
    const auto it = m_tables.constFind(name.toLower());
    return it != m_tables.constEnd() && !it->isQuery;
}

bool FakeRowSource::queryExists(const QString &name)
{
    const auto it = m_tables.constFind(name.toLower());
    return it != m_tables.constEnd() && it->isQuery;
}

const FakeTable &FakeRowSource::table(const QString &name) const
{
    const auto it = m_tables.constFind(name.toLower());
    if (it == m_tables.constEnd())
        throw Failure(3078, QStringLiteral("The input table or query '%1' was not found.").arg(name));
    return *it;
}

FieldType FakeRowSource::fieldType(const QString &tableOrQuery, const QString &field)
{
    const FakeTable &t = table(tableOrQuery);
    // Needs types to be as long as columns, since the column's position indexes both.
    return t.types[columnOf(t, field)];
}

bool FakeRowSource::matches(const FakeTable &t, const QList<QVariant> &row, const Condition &condition) const
{
    const QVariant value = row[columnOf(t, condition.field)];
    // An empty condition value matches null as well as empty text, whatever the field type, and so
    // never reaches the number conversion.
    if (condition.value.isEmpty())
        return textOf(value).isEmpty();
    switch (condition.type) {
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Double: {
        bool ok = false;
        const double wanted = condition.value.toDouble(&ok);
        if (!ok)
            throw Failure(13, QStringLiteral("Type mismatch"));
        // The null test comes first because a null converts to 0 and would otherwise match a
        // wanted 0.
        return !value.isNull() && value.toDouble() == wanted;
    }
    case FieldType::Text: return textOf(value).compare(condition.value, Qt::CaseInsensitive) == 0;
    case FieldType::Other: return textOf(value) == condition.value;
    }
    return false;
}

Rows FakeRowSource::select(const LevelQuery &query)
{
    // Logged before the table lookup, so a query that then throws is still recorded.
    queries.append(query);
    const FakeTable &t = table(query.table);
    QList<QList<QVariant>> matching;
    for (const QList<QVariant> &row : t.rows) {
        const bool all = std::all_of(query.conditions.begin(), query.conditions.end(),
                                     [&](const Condition &c) { return matches(t, row, c); });
        if (all)
            matching.append(row);
    }
    Rows rows;
    // Whole records keep the stored order and are not reduced to distinct ones.
    if (query.field == QLatin1String("*")) {
        rows.columns = t.columns;
        rows.values = matching;
        return rows;
    }
    const int field = columnOf(t, query.field);
    const int order = query.orderColumn ? columnOf(t, *query.orderColumn) : -1;
    rows.columns.append(t.columns[field]);
    if (order >= 0)
        rows.columns.append(t.columns[order]);
    for (const QList<QVariant> &row : matching) {
        QList<QVariant> out{row[field]};
        if (order >= 0)
            out.append(row[order]);
        // Distinctness covers the value and its order cell together. Insulation ordered by insnum
        // gives R-11 once for Frame, but ordered by Number it would stay twice, with 12A and 12B.
        if (!rows.values.contains(out))
            rows.values.append(out);
    }
    if (order >= 0) {
        // Order cells compare as numbers, and equal ones keep record order. Frame's 11, 13, 0, 19,
        // 5 become 0, 5, 11, 13, 19; text that is not a number counts as 0.
        std::stable_sort(rows.values.begin(), rows.values.end(),
                         [](const QList<QVariant> &a, const QList<QVariant> &b) {
                             return a[1].toDouble() < b[1].toDouble();
                         });
    }
    return rows;
}

QList<Favorite> FakeRowSource::favorites(const QString &tableName)
{
    if (!m_hasFavorites)
        throw Failure(3078, QStringLiteral("The input table or query 'DDFavorites' was not found."));
    QList<Favorite> out;
    for (const Favorite &f : m_favorites) {
        if (f.table.compare(tableName, Qt::CaseInsensitive) == 0)
            out.append(f);
    }
    return out;
}

bool FakeRowSource::favoriteExists(const QString &tableName, const QString &idField, const QString &idText)
{
    return std::any_of(m_favorites.begin(), m_favorites.end(), [&](const Favorite &f) {
        // Compares exactly, while favorites() ignores the case of the table name.
        return f.table == tableName && f.idField == idField && f.idText == idText;
    });
}

void FakeRowSource::removeFavorite(const QString &tableName, const QString &idField, const QString &idText)
{
    for (int i = 0; i < m_favorites.size(); ++i) {
        const Favorite &f = m_favorites[i];
        if (f.table == tableName && f.idField == idField && f.idText == idText) {
            // Removes the first match only and returns at once, because f and the loop bound no
            // longer fit the shortened list.
            m_favorites.removeAt(i);
            return;
        }
    }
}

} // namespace tavrel::testing
