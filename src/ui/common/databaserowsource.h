// The program's drill-down lists: each reads the program's databases through
// the database row source. Every drill-down list of the program is made by
// NewDrillDownList.
#pragma once

#include "rowsource/databaserowsource.h"

class QWidget;

namespace tavrel {
class Tavrel;
}

namespace corvane {

// A new drill-down list on parent that reads through MakeDatabaseRowSource
// and starts with the installation's shared database password
// (appState().gDbPassword), so that a list whose host assigns no DatabasePW
// still opens the protected reference file.
tavrel::Tavrel *NewDrillDownList(QWidget *parent);

} // namespace corvane
