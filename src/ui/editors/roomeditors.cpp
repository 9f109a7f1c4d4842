#include "ui/editors/roomeditors.h"

#include "job/editorregistry.h"
#include "ui/editors/frmroom.h"
#include "ui/editors/frmzone.h"

namespace corvane {

namespace {

template <class Form>
Form *registered(Form *form, EditorRegistry &editors)
{
    form->hide();
    editors.registerForm(form);
    EditorForm *entry = form;
    QObject::connect(form, &QObject::destroyed, [&editors, entry] { editors.unregisterForm(entry); });
    return form;
}

} // namespace

RoomEditors registerRoomEditors(AppState &state, const EditorServices &services, EditorRegistry &editors,
                                QWidget *parent)
{
    RoomEditors forms;
    forms.zone = registered(new FrmZone(state, services, parent), editors);
    forms.room = registered(new FrmRoom(state, services, parent), editors);
    return forms;
}

} // namespace corvane
