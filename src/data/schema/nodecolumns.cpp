/*
 * Expands the header's column table into one constexpr array and answers every lookup and listing
 * from it. findNodeColumn hands out pointers into that array, which lives as long as the program,
 * so callers may keep them and must not free them.
 */
#include "data/schema/nodecolumns.h"

#include <QHash>

#include <array>

namespace corvane {

namespace {

#define CORVANE_NODE_COLUMN_ENTRY(name, type, width) NodeColumn{#name, ColumnType::type, width},
constexpr std::array kColumns{CORVANE_NODE_COLUMNS(CORVANE_NODE_COLUMN_ENTRY)};
#undef CORVANE_NODE_COLUMN_ENTRY

} // namespace

std::span<const NodeColumn> nodeColumns()
{
    return kColumns;
}

const NodeColumn *findNodeColumn(const QString &name)
{
    // By the name as the table spells it, then by the lower-case name.
    static const QHash<QString, const NodeColumn *> byName = [] {
        QHash<QString, const NodeColumn *> index;
        for (const NodeColumn &column : kColumns) {
            // A mixed-case name gets two keys, such as "HeatLoad" and "heatload"; "HEATLOAD"
            // misses the first lookup and matches on its lower-case form.
            index.insert(QLatin1String(column.name), &column);
            index.insert(QString::fromLatin1(column.name).toLower(), &column);
        }
        return index;
    }();
    const auto exact = byName.constFind(name);
    if (exact != byName.constEnd())
        return *exact;
    return byName.value(name.toLower(), nullptr);
}

QStringList nodeColumnNames()
{
    QStringList names;
    names.reserve(int(kColumns.size()));
    for (const NodeColumn &column : kColumns)
        names << QLatin1String(column.name);
    return names;
}

QList<ColumnDef> nodeColumnDefs()
{
    QList<ColumnDef> defs;
    defs.reserve(qsizetype(kColumns.size()));
    for (const NodeColumn &column : kColumns)
        defs << column.def();
    return defs;
}

} // namespace corvane
