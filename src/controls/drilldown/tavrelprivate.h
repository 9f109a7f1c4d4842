// Entry guards shared by the implementation files of Tavrel.
#pragma once

#include "tavrel.h"

#include <QMetaMethod>

#include <exception>

namespace tavrel {

// Everything that decides the rows of a level query, as one text.
QString levelQueryKey(const LevelQuery &query);

// A member the host calls: a failure becomes the member's result and
// lastError(); a step ended after its warning is no failure.
template <class Body>
bool Tavrel::member(Body &&body)
{
    ++m_depth;
    Failure failure;
    bool ok = true;
    try {
        body();
    } catch (const Aborted &) {
    } catch (const Failure &caught) {
        failure = caught;
        ok = false;
    } catch (const std::exception &caught) {
        failure = Failure(ErrorNumber::DatabaseEngine, QString::fromLocal8Bit(caught.what()));
        ok = false;
    }
    --m_depth;
    if (m_depth == 0)
        m_sourceUsers = 0; // a failed step may have left its close undone
    m_lastError = failure;
    return ok;
}

// A notification of an inner list. Inside a member or step the failure waits
// for the code that caused the notification (rethrowPending); a notification
// the user caused reports it.
template <class Body>
void Tavrel::notification(Body &&body)
{
    const bool nested = m_depth > 0;
    ++m_depth;
    std::optional<Failure> failure;
    try {
        body();
    } catch (const Aborted &) {
    } catch (const Failure &caught) {
        failure = caught;
    } catch (const std::exception &caught) {
        failure = Failure(ErrorNumber::DatabaseEngine, QString::fromLocal8Bit(caught.what()));
    }
    --m_depth;
    if (m_depth == 0)
        m_sourceUsers = 0;
    if (!failure)
        return;
    if (nested) {
        m_pendingFailure = failure;
        return;
    }
    m_lastError = *failure;
    if (isSignalConnected(QMetaMethod::fromSignal(&Tavrel::stepFailed)))
        emit stepFailed(failure->number, failure->description, failure->source);
    else
        showMessage(
            MessageIcon::Critical,
            QStringLiteral("%1\n\nError %2 (%3)").arg(failure->description).arg(failure->number).arg(failure->source));
}

} // namespace tavrel
