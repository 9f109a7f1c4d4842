#pragma once
// The window and skylight editors of the program, created together and
// registered in the editor registry, through which the main window's dispatch
// finds them (as ItemEditor) and the job stores the active one (as EditorForm).

#include "ui/editors/editorprotocol.h"

#include <QPointer>

namespace corvane {

class EditorRegistry;
class FrmSkylight;
class FrmWindow;

struct GlassEditors {
    GlassEditors();
    ~GlassEditors();
    GlassEditors(GlassEditors &&) noexcept;
    GlassEditors &operator=(GlassEditors &&) noexcept;

    // Once shown, a form belongs to the main window's editor area; the forms
    // it never took are deleted with this object.
    QPointer<FrmWindow> window;
    QPointer<FrmSkylight> skylight;
};

// Creates both editors with the services and registers them in editors.
GlassEditors registerGlassEditors(AppState &state, const EditorServices &services, EditorRegistry &editors);

} // namespace corvane
