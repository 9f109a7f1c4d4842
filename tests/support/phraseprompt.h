// A prompt for tests that run without a script of answers: answers Yes to a
// question holding the given phrase (while answerYes is set) and No to any
// other, and records the text of every message and question.
// Installs itself on construction and restores the previous prompt on
// destruction.
#pragma once

#include "data/prompt.h"

#include <QString>
#include <QStringList>

namespace corvane::testing {

class PhrasePrompt : public Prompt {
public:
    PhrasePrompt(const QString &yesPhrase, bool yes)
        : answerYes(yes)
        , m_yesPhrase(yesPhrase)
        , m_previous(&prompt())
    {
        setPrompt(this);
    }
    ~PhrasePrompt() override { setPrompt(m_previous); }
    PhrasePrompt(const PhrasePrompt &) = delete;
    PhrasePrompt &operator=(const PhrasePrompt &) = delete;

    void message(const QString &text, PromptIcon, const QString &) override { texts << text; }
    PromptAnswer question(const QString &text, PromptButtons, PromptIcon, const QString &) override
    {
        texts << text;
        asked = true;
        return answerYes && text.contains(m_yesPhrase) ? PromptAnswer::Yes : PromptAnswer::No;
    }

    QStringList texts;
    bool answerYes;
    bool asked = false;

private:
    QString m_yesPhrase;
    Prompt *m_previous;
};

} // namespace corvane::testing
