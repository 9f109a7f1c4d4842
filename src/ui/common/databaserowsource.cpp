/*
 * Makes a drill-down list and gives it a row source of its own and the password before returning
 * it.
 */
#include "ui/common/databaserowsource.h"

#include "controls/drilldown/tavrel.h"
#include "data/appstate.h"

namespace corvane {

tavrel::Tavrel *NewDrillDownList(QWidget *parent)
{
    auto *list = new tavrel::Tavrel(parent);
    list->setRowSource(MakeDatabaseRowSource());
    list->setDatabasePW(appState().gDbPassword);
    return list;
}

} // namespace corvane
