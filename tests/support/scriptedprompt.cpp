/*
 * Takes the place of the current prompt while it lives, answering questions from the front of a
 * queue and recording what was shown. The destructor restores the previous prompt first and then
 * reports leftover answers as a test failure.
 */
#include "scriptedprompt.h"

#include <gtest/gtest.h>

namespace corvane::testing {

ScriptedPrompt::ScriptedPrompt()
    : m_previous(setPrompt(this))
{
}

ScriptedPrompt::~ScriptedPrompt()
{
    setPrompt(m_previous);
    if (!m_answers.empty())
        ADD_FAILURE() << m_answers.size() << " scripted answer(s) were never asked for";
}

void ScriptedPrompt::message(const QString &text, PromptIcon icon, const QString &title)
{
    m_records.push_back({false, text, promptTitle(title), icon, PromptButtons::Ok, PromptAnswer::Ok});
}

PromptAnswer ScriptedPrompt::question(const QString &text, PromptButtons buttons, PromptIcon icon, const QString &title)
{
    // A question with no answer queued gets Cancel: the failure is non-fatal, so the caller runs
    // on and the question is still recorded.
    PromptAnswer a = PromptAnswer::Cancel;
    if (m_answers.empty()) {
        ADD_FAILURE() << "Unexpected question: " << text.toStdString();
    } else {
        a = m_answers.front();
        m_answers.pop_front();
    }
    m_records.push_back({true, text, promptTitle(title), icon, buttons, a});
    return a;
}

QStringList ScriptedPrompt::messages() const
{
    QStringList texts;
    for (const auto &r : m_records)
        if (!r.isQuestion)
            texts << r.text;
    return texts;
}

void ScriptedPrompt::clear()
{
    m_answers.clear();
    m_records.clear();
}

} // namespace corvane::testing
