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
    explicit KeyForwarder(QObject *parent)
        : QObject(parent)
    {
    }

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
        // A key a child ignores travels on to its parent, which is watched too:
        // offer each event once.
        const Offered offered{event, event->type(), keyEvent->key(), keyEvent->timestamp()};
        if (offered == m_lastOffered)
            return false;
        m_lastOffered = offered;
        int key = keyEvent->key();
        Qt::KeyboardModifiers modifiers = keyEvent->modifiers();
        if (handler(key, modifiers, pressed)) {
            event->accept();
            return true; // handled: the focused control does not see it
        }
        return false;
    }

private:
    struct Offered {
        const QEvent *event = nullptr;
        QEvent::Type type = QEvent::None;
        int key = 0;
        quint64 timestamp = 0;
        bool operator==(const Offered &) const = default;
    };
    Offered m_lastOffered;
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
