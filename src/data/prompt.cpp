#include "prompt.h"

#include <cstdio>

namespace corvane {

namespace {

// Used when no front end has installed a prompt (command-line tools): the text
// goes to stderr and every question gets its safe answer.
class FallbackPrompt : public Prompt {
public:
    void message(const QString &text, PromptIcon, const QString &title) override
    {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(promptTitle(title)), qUtf8Printable(text));
    }

    PromptAnswer question(const QString &text, PromptButtons buttons, PromptIcon icon, const QString &title) override
    {
        message(text, icon, title);
        switch (buttons) {
        case PromptButtons::Ok: return PromptAnswer::Ok;
        case PromptButtons::YesNo: return PromptAnswer::No;
        case PromptButtons::OkCancel:
        case PromptButtons::YesNoCancel: break;
        }
        return PromptAnswer::Cancel;
    }
};

FallbackPrompt gFallback;
Prompt *gInstalled = nullptr;

} // namespace

Prompt &prompt()
{
    return gInstalled ? *gInstalled : gFallback;
}

Prompt *setPrompt(Prompt *p)
{
    Prompt *previous = gInstalled;
    gInstalled = p;
    return previous;
}

QString promptTitle(const QString &title)
{
    return title.isEmpty() ? kProgramTitle : title;
}

} // namespace corvane
