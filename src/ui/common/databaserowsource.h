// The drill-down lists' row source over the program's database layer: it
// opens the database file named by a list's Database property (with its
// DatabasePW) and answers the level queries with bound parameters. Table and
// column names come from the host's properties and are quoted as identifiers.
// Every drill-down list of the program is made by NewDrillDownList.
#pragma once

#include "controls/drilldown/rowsource.h"

#include <memory>

class QWidget;

namespace tavrel {
class Tavrel;
}

namespace corvane {

std::unique_ptr<tavrel::RowSource> MakeDatabaseRowSource();

// A new drill-down list on parent that reads through MakeDatabaseRowSource
// and starts with the installation's shared database password
// (appState().gDbPassword), so that a list whose host assigns no DatabasePW
// still opens the protected reference file.
tavrel::Tavrel *NewDrillDownList(QWidget *parent);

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
