// The program's prompt: message boxes and questions shown with QMessageBox.
#pragma once

#include "data/prompt.h"

class QWidget;

namespace corvane {

class MessageBoxPrompt : public Prompt {
public:
    // parent: the window the boxes are centred on (may be null).
    explicit MessageBoxPrompt(QWidget *parent = nullptr);

    void message(const QString &text, PromptIcon icon = PromptIcon::None, const QString &title = QString()) override;
    PromptAnswer question(const QString &text, PromptButtons buttons, PromptIcon icon = PromptIcon::Question,
                          const QString &title = QString()) override;

    void setParent(QWidget *parent) { m_parent = parent; }

private:
    QWidget *m_parent;
};

} // namespace corvane
