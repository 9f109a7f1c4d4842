#include "calc/components/steprunner.h"

namespace corvane::components {

void StepRunner::skipped(const char *what)
{
    ++m_skipped;
    const Error e = currentError();
    LogError(Error(e.number(),
                   QStringLiteral("%1 (item %2, step skipped: %3)").arg(e.description(), m_item, QLatin1String(what)),
                   e.source()),
             QStringLiteral("modCalc"), m_procName);
}

} // namespace corvane::components
