/*
 * Shows each prompt as a modal message box and waits for it to close. A question's button set is
 * translated to Qt's buttons on the way in, and the button pressed is translated back to a
 * PromptAnswer on the way out.
 */
#include "messageboxprompt.h"

#include <QApplication>
#include <QMessageBox>

namespace corvane {

namespace {

QMessageBox::Icon boxIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Exclamation: return QMessageBox::Warning;
    case PromptIcon::Critical: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageBoxPrompt::MessageBoxPrompt(QWidget *parent)
    : m_parent(parent)
{
}

void MessageBoxPrompt::message(const QString &text, PromptIcon icon, const QString &title)
{
    QMessageBox box(boxIcon(icon), promptTitle(title), text, QMessageBox::Ok, m_parent);
    box.exec();
}

PromptAnswer MessageBoxPrompt::question(const QString &text, PromptButtons buttons, PromptIcon icon,
                                        const QString &title)
{
    QMessageBox::StandardButtons standard;
    // Cancel serves the two button sets that contain it; the other two name their own button.
    QMessageBox::StandardButton escape = QMessageBox::Cancel;
    switch (buttons) {
    case PromptButtons::Ok:
        standard = QMessageBox::Ok;
        escape = QMessageBox::Ok;
        break;
    case PromptButtons::OkCancel: standard = QMessageBox::Ok | QMessageBox::Cancel; break;
    case PromptButtons::YesNo:
        standard = QMessageBox::Yes | QMessageBox::No;
        escape = QMessageBox::No;
        break;
    case PromptButtons::YesNoCancel: standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    QMessageBox box(boxIcon(icon), promptTitle(title), text, standard, m_parent);
    // Leaving the box by the Escape key then counts as pressing this button, so a Yes/No question
    // answers No.
    box.setEscapeButton(escape);
    switch (box.exec()) {
    case QMessageBox::Ok: return PromptAnswer::Ok;
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    default: break;
    }
    // Cancel has no case above and arrives here, where escape is still Cancel for both sets that
    // offer it.
    return escape == QMessageBox::No ? PromptAnswer::No : PromptAnswer::Cancel;
}

} // namespace corvane
