// The guard every entry point of the user interface runs its work in: a slot,
// an event handler, a window's close query, a click in the job tree. Qt cannot
// carry an exception through its event loop, so a failure that reached the
// loop would end the program and lose the open job. The guard catches it,
// reports it through ReportError under the form's name and the entry point's
// label, puts the program-wide flags it was given back to their values at
// entry, takes off the wait pointers the work left on and runs the owner's own
// reset (a drag in progress, a form's half-built state). The program goes on.
//
// Debug mode changes nothing here: inner traps then let failures travel, and
// this is where they arrive.
#pragma once

#include "data/errors.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace corvane {

// The number of wait pointers the program has put on (BusyCursor and the
// main window's long operations) and not yet taken off.
int busyCursorDepth();
// Puts on / takes off one wait pointer (BusyCursor does this for a scope).
void pushBusyCursor();
void popBusyCursor();
// Takes off wait pointers until no more than depth remain.
void restoreBusyCursorDepth(int depth);

class EntryGuard {
public:
    // flags: program-wide flags (gTreeBusy, gLoadingNode, ...) that must
    // not stay changed when the work fails half-way.
    EntryGuard(QString formName, QString procName, std::initializer_list<bool *> flags = {});

    // Runs after a failure, before it is reported.
    EntryGuard &onFailure(std::function<void()> reset);

    // Runs body. True when it ran to its end; false when it failed, was
    // reported and the state was restored.
    template <class F>
    bool run(F &&body)
    {
        enter();
        try {
            std::forward<F>(body)();
            return true;
        } catch (...) {
            fail(currentError());
            return false;
        }
    }

private:
    void enter();
    void fail(const Error &error);

    QString m_formName;
    QString m_procName;
    std::vector<std::pair<bool *, bool>> m_flags;
    std::function<void()> m_reset;
    int m_cursorDepth = 0;
};

// One-line form: GuardEntry("frmMain", "trvMain_NodeClick", [&] { ... }).
template <class F>
bool GuardEntry(const QString &formName, const QString &procName, F &&body, std::initializer_list<bool *> flags = {})
{
    return EntryGuard(formName, procName, flags).run(std::forward<F>(body));
}

} // namespace corvane
