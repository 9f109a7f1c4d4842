#include "ui/editors/roomeditors.h"

#include "job/editorregistry.h"
#include "job/job.h"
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
    if (Job *job = services.job) {
        // A new job starts both editors afresh, before its first item opens.
        for (EditorProtocol *form : {static_cast<EditorProtocol *>(forms.zone), static_cast<EditorProtocol *>(forms.room)})
            QObject::connect(job, &Job::newJobBuilt, dynamic_cast<QObject *>(form), [form] { form->startAfresh(); });
    }
    return forms;
}

} // namespace corvane
