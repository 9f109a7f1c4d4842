/*
 * Splits the build's version text at its dots into three numbers; "4.2" gives 4, 2 and 0.
 */
#include "programinfo.h"

#include <QStringList>

namespace corvane {

ProgramVersion programVersion()
{
    const QStringList parts = QStringLiteral(CORVANE_VERSION).split(QLatin1Char('.'));
    const auto part = [&](int i) { return i < parts.size() ? parts.at(i).toInt() : 0; };
    return {part(0), part(1), part(2)};
}

} // namespace corvane
