#include "data/schema/nodecolumns.h"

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
    for (const NodeColumn &column : kColumns) {
        if (name.compare(QLatin1String(column.name), Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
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
