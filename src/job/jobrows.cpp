// Provisional reads and writes of the open job's rows of `nodes` (tree order
// by id), standing in until the indexed read API lands.
#include "job/jobrows.h"

#include "data/errors.h"
#include "data/schema/nodecolumns.h"

#include <QHash>
#include <QSet>

namespace corvane {

bool NodeRow::has(const QString &column) const
{
    return m_columns && m_columns->contains(column, Qt::CaseInsensitive);
}

Value NodeRow::value(const QString &column) const
{
    if (!m_columns)
        return Value();
    const int i = m_columns->indexOf(column.toLower());
    return i < 0 ? Value() : m_values[i];
}

QString NodeRow::text(const QString &column) const { return value(column).text(); }
double NodeRow::number(const QString &column) const { return value(column).number(); }
bool NodeRow::isEmpty(const QString &column) const
{
    const Value v = value(column);
    return v.isNull() || (v.kind() == Value::Kind::Text && v.text().isEmpty());
}
int NodeRow::id() const { return int(number(QStringLiteral("Node"))); }
int NodeRow::parent() const { return int(number(QStringLiteral("Parent"))); }
QString NodeRow::tag() const { return text(QStringLiteral("Tag")); }
QString NodeRow::name() const { return text(QStringLiteral("Name")); }

JobRows::JobRows(Database &jobDb, QString job) : m_db(jobDb), m_job(std::move(job)) {}

std::optional<NodeRow> JobRows::node(int id) const
{
    Recordset rs = m_db.openRecordset(QStringLiteral("SELECT * FROM nodes WHERE job = ? AND Node = ? ORDER BY rowid LIMIT 1"),
                                      {m_job, id});
    if (rs.eof())
        return std::nullopt;
    auto columns = std::make_shared<QStringList>();
    for (int i = 0; i < rs.fieldCount(); ++i)
        *columns << rs.fieldName(i).toLower();
    NodeRow row;
    row.m_columns = columns;
    for (int i = 0; i < rs.fieldCount(); ++i)
        row.m_values << rs.field(i);
    return row;
}

std::vector<NodeRow> JobRows::children(int id) const
{
    Recordset rs = m_db.openRecordset(QStringLiteral("SELECT * FROM nodes WHERE job = ? AND Parent = ? ORDER BY Node, rowid"),
                                      {m_job, id});
    auto columns = std::make_shared<QStringList>();
    for (int i = 0; i < rs.fieldCount(); ++i)
        *columns << rs.fieldName(i).toLower();
    std::vector<NodeRow> result;
    for (; !rs.eof(); rs.moveNext()) {
        NodeRow row;
        row.m_columns = columns;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row.m_values << rs.field(i);
        result.push_back(std::move(row));
    }
    return result;
}

std::vector<NodeRow> JobRows::all() const
{
    Recordset rs = m_db.openRecordset(QStringLiteral("SELECT * FROM nodes WHERE job = ? ORDER BY Node, rowid"), {m_job});
    auto columns = std::make_shared<QStringList>();
    for (int i = 0; i < rs.fieldCount(); ++i)
        *columns << rs.fieldName(i).toLower();
    std::vector<NodeRow> every;
    for (; !rs.eof(); rs.moveNext()) {
        NodeRow row;
        row.m_columns = columns;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row.m_values << rs.field(i);
        every.push_back(std::move(row));
    }
    QHash<int, std::vector<int>> childrenOf;
    std::vector<int> roots;
    for (int i = 0; i < int(every.size()); ++i) {
        if (every[i].isEmpty(QStringLiteral("Parent")))
            roots.push_back(i);
        else
            childrenOf[every[i].parent()].push_back(i);
    }
    std::vector<NodeRow> result;
    QSet<int> walked;
    const auto walk = [&](auto &&self, int index) -> void {
        result.push_back(every[index]);
        const int id = every[index].id();
        if (walked.contains(id))
            return;
        walked.insert(id);
        for (int child : childrenOf.value(id))
            self(self, child);
    };
    for (int root : roots)
        walk(walk, root);
    return result;
}

namespace {
int ancestorTagged(Database &db, const QString &job, int id, const QString &tag)
{
    int current = id;
    for (int steps = 0; steps <= 32767; ++steps) {
        Recordset row = db.openRecordset(
            QStringLiteral("SELECT Tag, Parent FROM nodes WHERE job = ? AND Node = ? ORDER BY rowid LIMIT 1"), {job, current});
        if (row.eof())
            return 0;
        if (row.field(0).text() == tag)
            return current;
        const Value parent = row.field(1);
        if (parent.isNull() || parent.text().isEmpty())
            return 0;
        current = int(parent.number());
    }
    return 0;
}
} // namespace

int JobRows::systemOf(int id) const { return ancestorTagged(m_db, m_job, id, QStringLiteral("system")); }
int JobRows::zoneOf(int id) const { return ancestorTagged(m_db, m_job, id, QStringLiteral("zone")); }
int JobRows::roomOf(int id) const { return ancestorTagged(m_db, m_job, id, QStringLiteral("room")); }

void JobRows::write(int id, const std::vector<ColumnValue> &values)
{
    if (values.empty())
        return;
    QStringList assignments;
    Params params;
    for (const auto &[name, value] : values) {
        const NodeColumn *column = findNodeColumn(name);
        if (!column)
            throw Error(ErrorNumber::ItemNotFound, QStringLiteral("The job's items have no field '%1'.").arg(name));
        assignments << QuoteName(QLatin1String(column->name)) + QStringLiteral(" = ?");
        params.push_back(value);
    }
    params.push_back(m_job);
    params.push_back(id);
    if (m_db.execute(QStringLiteral("UPDATE nodes SET %1 WHERE job = ? AND Node = ?").arg(assignments.join(", ")), params) == 0)
        throw makeError(ErrorNumber::NoCurrentRecord);
}

} // namespace corvane
