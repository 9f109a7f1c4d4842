// A prompt for tests: answers questions from a queue, records every message
// and question, and fails the running test on a question nobody scripted (and
// on scripted answers still unused when it is destroyed).
// Installs itself on construction and restores the previous prompt on
// destruction.
#pragma once

#include "data/prompt.h"
#include "support/qtprinters.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

namespace corvane::testing {

struct PromptRecord {
    bool isQuestion = false;
    QString text;
    QString title; // as shown: the program's title when none was given
    PromptIcon icon = PromptIcon::None;
    PromptButtons buttons = PromptButtons::Ok;
    PromptAnswer answer = PromptAnswer::Ok;
};

class ScriptedPrompt : public Prompt {
public:
    ScriptedPrompt();
    ~ScriptedPrompt() override;

    // Queues the answer to the next question.
    void answer(PromptAnswer a) { m_answers.push_back(a); }

    void message(const QString &text, PromptIcon icon = PromptIcon::None, const QString &title = QString()) override;
    PromptAnswer question(const QString &text, PromptButtons buttons, PromptIcon icon = PromptIcon::Question,
                          const QString &title = QString()) override;

    const std::vector<PromptRecord> &records() const { return m_records; }
    // Texts of the messages (not questions), in order.
    QStringList messages() const;
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }
    void clear();

private:
    std::deque<PromptAnswer> m_answers;
    std::vector<PromptRecord> m_records;
    Prompt *m_previous;
};

} // namespace corvane::testing
