#include "ui/glass/glasseditors.h"

#include "ui/editors/editorregistration.h"
#include "ui/glass/frmskylight.h"
#include "ui/glass/frmwindow.h"

namespace corvane {

GlassEditors registerGlassEditors(AppState &state, const EditorServices &services, EditorRegistry &editors,
                                  QWidget *parent)
{
    GlassEditors forms;
    forms.window = RegisterEditor(new FrmWindow(state, services, parent), editors, services.job);
    forms.skylight = RegisterEditor(new FrmSkylight(state, services, parent), editors, services.job);
    return forms;
}

} // namespace corvane
