// Corvane: Manual J load calculations for HVAC contractors.
#include "app/startup.h"
#include "data/prompt.h"
#include "ui/common/messageboxprompt.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));
    corvane::MessageBoxPrompt prompt;
    // Set before Main, which can already show messages, such as the refusal of a second instance.
    corvane::setPrompt(&prompt);

    corvane::StartupOptions options;
    options.commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    corvane::Main(options);
    const int result = app.exec();
    // The prompt object is a local destroyed on return, so the global pointer to it is cleared
    // first.
    corvane::setPrompt(nullptr);
    return result;
}
