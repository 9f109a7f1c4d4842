#include "ui/glass/glasseditors.h"

#include "job/editorregistry.h"
#include "ui/glass/frmskylight.h"
#include "ui/glass/frmwindow.h"

#include <utility>

namespace corvane {

GlassEditors::GlassEditors() = default;
GlassEditors::~GlassEditors()
{
    if (window && !window->parent())
        delete window.data();
    if (skylight && !skylight->parent())
        delete skylight.data();
}
GlassEditors::GlassEditors(GlassEditors &&other) noexcept
    : window(std::exchange(other.window, nullptr))
    , skylight(std::exchange(other.skylight, nullptr))
{
}
GlassEditors &GlassEditors::operator=(GlassEditors &&other) noexcept
{
    if (this != &other) {
        GlassEditors old(std::move(*this));
        window = std::exchange(other.window, nullptr);
        skylight = std::exchange(other.skylight, nullptr);
    }
    return *this;
}

GlassEditors registerGlassEditors(AppState &state, const EditorServices &services, EditorRegistry &editors)
{
    GlassEditors forms;
    forms.window = new FrmWindow(state, services);
    forms.skylight = new FrmSkylight(state, services);
    editors.registerForm(forms.window.data());
    editors.registerForm(forms.skylight.data());
    return forms;
}

} // namespace corvane
