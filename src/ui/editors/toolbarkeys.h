#pragma once
// Key forwarding from the editor forms to the main window's tool bar, so that
// its shortcuts work whichever editor has the focus. The main window installs
// the handler; every editor form installs the forwarder on itself.

#include <QObject>
#include <Qt>

#include <functional>

class QWidget;

namespace corvane {

// Offered every key pressed (pressed true) or released in an editor form.
// Returns true when the tool bar handled the key; it may change the key code
// and modifiers it is given.
using ToolbarKeyHandler = std::function<bool(int &key, Qt::KeyboardModifiers &modifiers, bool pressed)>;

// Installs the main window's handler (an empty function removes it).
void setToolbarKeyHandler(ToolbarKeyHandler handler);

// Watches form and every widget inside it (as they are when this is called):
// each key press and release is first offered to the tool bar's handler, and
// a key the tool bar handled does not reach the focused control.
void forwardKeysToToolbar(QWidget *form);

} // namespace corvane
