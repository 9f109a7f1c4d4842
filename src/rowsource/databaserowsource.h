// The drill-down lists' row source over the program's database layer: it
// opens the database file named by a list's Database property (with its
// DatabasePW) and answers the level queries with bound parameters. Table and
// column names come from the host's properties and are quoted as identifiers.
// It lives between the database layer and the control library, so that the
// control knows nothing of the program and the program's forms hold no SQL.
#pragma once

#include "controls/drilldown/rowsource.h"

#include <memory>

#include <QList>
#include <QString>
#include <QVariant>

namespace corvane {

std::unique_ptr<tavrel::RowSource> MakeDatabaseRowSource();

// The statement and the parameter texts that a level query runs as, for the
// curious reader and for tests. Numeric conditions carry their number's text.
struct SqlStatement {
    QString sql;
    QList<QVariant> params;
};
SqlStatement LevelQuerySql(const tavrel::LevelQuery &query);

// How a declared column type of a table or view reads as a field type.
tavrel::FieldType FieldTypeFromDeclared(const QString &declaredType);

} // namespace corvane
