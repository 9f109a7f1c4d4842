// The one seam through which core code shows messages and asks questions.
// The program installs a dialog-based prompt (ui/common); tests install a
// scripted one (tests/support). Nothing in core code talks to widgets.
#pragma once

#include <QString>

namespace corvane {

// The program's title: the caption of every box that names no title of its own.
inline const QString kProgramTitle = QStringLiteral("Corvane");

enum class PromptIcon { None, Information, Exclamation, Critical, Question };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

class Prompt {
public:
    virtual ~Prompt() = default;

    // Shows text with an OK button and waits until the user closes it.
    // An empty title means kProgramTitle.
    virtual void message(const QString &text, PromptIcon icon = PromptIcon::None, const QString &title = QString()) = 0;

    // Asks a question and returns the button the user chose. Closing the box
    // without a choice answers Cancel (or No when there is no Cancel button).
    virtual PromptAnswer question(const QString &text, PromptButtons buttons, PromptIcon icon = PromptIcon::Question,
                                  const QString &title = QString()) = 0;
};

// The installed prompt. When none is installed a fallback writes to stderr and
// answers every question with its "safe" choice (Cancel, or No, or OK).
Prompt &prompt();

// Installs p (not owned; it must outlive its use). nullptr restores the fallback.
// Returns the prompt that was installed before, nullptr for the fallback.
Prompt *setPrompt(Prompt *p);

// The title a box shows: title, or kProgramTitle when title is empty.
QString promptTitle(const QString &title);

} // namespace corvane
