// The row source over the program's database layer: opens the database file
// named by the control's Database property (with DatabasePW) and answers the
// level queries with bound parameters. Table and column names come from the
// host's properties and are quoted as identifiers.
#pragma once

#include "rowsource.h"

#include <memory>

namespace tavrel {

std::unique_ptr<RowSource> makeDatabaseRowSource();

// The statement and the parameter texts that a level query runs as, for the
// curious reader and for tests. Numeric conditions carry their number's text.
struct SqlStatement {
    QString sql;
    QList<QVariant> params;
};
SqlStatement levelQuerySql(const LevelQuery &query);

// How a declared column type of a table or view reads as a field type.
FieldType fieldTypeFromDeclared(const QString &declaredType);

} // namespace tavrel
