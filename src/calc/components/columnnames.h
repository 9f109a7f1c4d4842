// The name of a `nodes` column (a nodecol constant) as a QString made once:
// the write lists of the load steps share it instead of converting the name
// at every write.
#pragma once

#include <QLatin1String>
#include <QString>

namespace corvane::components {

template <const char *Name>
const QString &ColumnName()
{
    static const QString name = QLatin1String(Name);
    return name;
}

} // namespace corvane::components
