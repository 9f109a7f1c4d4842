/*
 * Shows one message in a modal box and returns only once the user has closed it.
 */
#include "messenger.h"

#include <QMessageBox>

namespace tavrel {

void BoxMessenger::message(MessageIcon icon, const QString &text)
{
    QMessageBox box(m_parent);
    // No default case, so a compiler can warn when a new MessageIcon value is left unmapped.
    switch (icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

} // namespace tavrel
