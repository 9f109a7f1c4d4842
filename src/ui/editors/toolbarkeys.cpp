#include "ui/editors/toolbarkeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace corvane {

namespace {

ToolbarKeyHandler &toolbarHandler()
{
    static ToolbarKeyHandler handler;
    return handler;
}

// Offers key events of the watched widgets to the tool bar.
class KeyForwarder : public QObject {
public:
    explicit KeyForwarder(QObject *parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool pressed = event->type() == QEvent::KeyPress;
        if (!pressed && event->type() != QEvent::KeyRelease)
            return QObject::eventFilter(watched, event);
        const ToolbarKeyHandler &handler = toolbarHandler();
        if (!handler)
            return false;
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        int key = keyEvent->key();
        Qt::KeyboardModifiers modifiers = keyEvent->modifiers();
        if (handler(key, modifiers, pressed)) {
            event->accept();
            return true; // handled: the focused control does not see it
        }
        return false;
    }
};

} // namespace

void setToolbarKeyHandler(ToolbarKeyHandler handler)
{
    toolbarHandler() = std::move(handler);
}

void forwardKeysToToolbar(QWidget *form)
{
    auto *forwarder = new KeyForwarder(form);
    form->installEventFilter(forwarder);
    for (QWidget *child : form->findChildren<QWidget *>())
        child->installEventFilter(forwarder);
}

} // namespace corvane
