// The message boxes of the drill-down list. They carry no title of their own.
// Hosts and tests may install their own messenger; the default shows a box.
#pragma once

#include <QString>

class QWidget;

namespace tavrel {

enum class MessageIcon { None, Information, Warning, Critical };

class Messenger {
public:
    virtual ~Messenger() = default;
    virtual void message(MessageIcon icon, const QString &text) = 0;
};

// Shows an application-modal message box over `parent` with an OK button.
class BoxMessenger : public Messenger {
public:
    explicit BoxMessenger(QWidget *parent)
        : m_parent(parent)
    {
    }
    void message(MessageIcon icon, const QString &text) override;

private:
    QWidget *m_parent;
};

} // namespace tavrel
