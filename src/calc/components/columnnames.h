// The name of a `nodes` column (a nodecol constant) as a QString made once:
// the load steps' write lists and the look-ups that take a QString name share
// it instead of converting the name at every use.
#pragma once

#include <QLatin1String>
#include <QString>

namespace corvane::components {

template <const char *Name>
const QString &ColumnText()
{
    static const QString name = QLatin1String(Name);
    return name;
}

} // namespace corvane::components
