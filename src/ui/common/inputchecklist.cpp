/*
 * Keeps one pointer to the installed list without owning it; whoever installs a list must clear it
 * before destroying it.
 */
#include "ui/common/inputchecklist.h"

namespace corvane {

namespace {

InputCheckList *g_list = nullptr;

} // namespace

void setInputCheckList(InputCheckList *list)
{
    g_list = list;
}

InputCheckList *inputCheckList()
{
    return g_list;
}

void RefreshInputCheck()
{
    bool found = false;
    if (g_list)
        g_list->Generate(found);
}

} // namespace corvane
