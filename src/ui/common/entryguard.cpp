#include "ui/common/entryguard.h"

#include <QApplication>

namespace corvane {

namespace {

int g_busyCursorDepth = 0;

} // namespace

int busyCursorDepth()
{
    return g_busyCursorDepth;
}

void pushBusyCursor()
{
    ++g_busyCursorDepth;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void popBusyCursor()
{
    if (g_busyCursorDepth <= 0)
        return;
    --g_busyCursorDepth;
    QApplication::restoreOverrideCursor();
}

void restoreBusyCursorDepth(int depth)
{
    while (g_busyCursorDepth > depth && g_busyCursorDepth > 0)
        popBusyCursor();
}

EntryGuard::EntryGuard(QString formName, QString procName, std::initializer_list<bool *> flags)
    : m_formName(std::move(formName))
    , m_procName(std::move(procName))
{
    for (bool *flag : flags)
        m_flags.emplace_back(flag, false);
}

EntryGuard &EntryGuard::onFailure(std::function<void()> reset)
{
    m_reset = std::move(reset);
    return *this;
}

void EntryGuard::enter()
{
    for (auto &[flag, value] : m_flags)
        value = *flag;
    m_cursorDepth = g_busyCursorDepth;
}

void EntryGuard::fail(const Error &error)
{
    // The owner's reset first: it may hold wait pointers of its own.
    if (m_reset) {
        try {
            m_reset();
        } catch (...) {
            // The failure being reported is the one that matters.
        }
    }
    for (const auto &[flag, value] : m_flags)
        *flag = value;
    restoreBusyCursorDepth(m_cursorDepth);
    try {
        ReportError(error, m_formName, m_procName);
    } catch (...) {
        // A failing report box must not end the program either.
    }
}

} // namespace corvane
