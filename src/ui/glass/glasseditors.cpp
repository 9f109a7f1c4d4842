#include "ui/glass/glasseditors.h"

#include "job/editorregistry.h"
#include "job/job.h"
#include "ui/glass/frmskylight.h"
#include "ui/glass/frmwindow.h"

namespace corvane {

namespace {

template <class Form>
Form *registered(Form *form, EditorRegistry &editors, Job *job)
{
    form->hide();
    editors.registerForm(form);
    EditorForm *entry = form;
    QObject::connect(form, &QObject::destroyed, [&editors, entry] { editors.unregisterForm(entry); });
    // A new job starts the editor afresh, before its first item opens.
    if (job)
        QObject::connect(job, &Job::newJobBuilt, form, [form] { form->startAfresh(); });
    return form;
}

} // namespace

GlassEditors registerGlassEditors(AppState &state, const EditorServices &services, EditorRegistry &editors,
                                  QWidget *parent)
{
    GlassEditors forms;
    forms.window = registered(new FrmWindow(state, services, parent), editors, services.job);
    forms.skylight = registered(new FrmSkylight(state, services, parent), editors, services.job);
    return forms;
}

} // namespace corvane
