#include "ui/editors/roomeditors.h"

#include "job/editorregistry.h"
#include "ui/editors/frmroom.h"
#include "ui/editors/frmzone.h"

namespace corvane {

RoomEditors::RoomEditors() = default;
RoomEditors::~RoomEditors() = default;
RoomEditors::RoomEditors(RoomEditors &&) noexcept = default;
RoomEditors &RoomEditors::operator=(RoomEditors &&) noexcept = default;

RoomEditors registerRoomEditors(AppState &state, const EditorServices &services, EditorRegistry &editors)
{
    RoomEditors forms;
    forms.zone = std::make_unique<FrmZone>(state, services);
    forms.room = std::make_unique<FrmRoom>(state, services);
    editors.registerForm(forms.zone.get());
    editors.registerForm(forms.room.get());
    return forms;
}

} // namespace corvane
