/*
 * Creates the zone editor, then the room editor, and passes each through RegisterEditor with the
 * job, so the caller gets typed pointers to forms already registered.
 */
#include "ui/editors/roomeditors.h"

#include "ui/editors/editorregistration.h"
#include "ui/editors/frmroom.h"
#include "ui/editors/frmzone.h"

namespace corvane {

RoomEditors registerRoomEditors(AppState &state, const EditorServices &services, EditorRegistry &editors,
                                QWidget *parent)
{
    RoomEditors forms;
    forms.zone = RegisterEditor(new FrmZone(state, services, parent), editors, services.job);
    forms.room = RegisterEditor(new FrmRoom(state, services, parent), editors, services.job);
    return forms;
}

} // namespace corvane
