/*
 * Looks up a result column by name; the first of duplicates wins.
 */
#include "rowsource.h"

namespace tavrel {

int Rows::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace tavrel
