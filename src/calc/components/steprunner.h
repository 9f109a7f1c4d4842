// The continue-on-failure rule of the construction lookup, as one mechanism:
// each step runs under the runner; a step that throws is skipped, written to
// "error.log" (never a box) with the item and the step it belongs to, and the
// lookup goes on with the next step. Whatever the skipped step would have
// set keeps the value it had. A test whose value cannot be read counts as
// true, so the steps it guards run.
#pragma once

#include "data/errors.h"

#include <QString>

#include <utility>

namespace corvane::components {

class StepRunner {
public:
    // procName names the procedure in the log ("GetDBData"); item the key.
    StepRunner(QString procName, QString item)
        : m_procName(std::move(procName))
        , m_item(std::move(item))
    {
    }

    // Runs one step; false when it failed and was skipped.
    template <class F>
    bool step(const char *what, F &&f)
    {
        try {
            std::forward<F>(f)();
            return true;
        } catch (...) {
            skipped(what);
            return false;
        }
    }

    // A condition; true when it cannot be evaluated.
    template <class F>
    bool test(const char *what, F &&f)
    {
        try {
            return std::forward<F>(f)();
        } catch (...) {
            skipped(what);
            return true;
        }
    }

    int skippedSteps() const { return m_skipped; }

private:
    void skipped(const char *what);

    QString m_procName;
    QString m_item;
    int m_skipped = 0;
};

} // namespace corvane::components
