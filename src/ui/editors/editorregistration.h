#pragma once
// How an item editor joins the program: hidden until the main window shows
// it, in the editor registry (through which the dispatch finds it and the job
// stores the active one) until it is destroyed, and started afresh whenever a
// new job is built, before the job's first item opens.

#include "job/editorregistry.h"
#include "job/job.h"

#include <QObject>

namespace corvane {

template <class Form>
Form *RegisterEditor(Form *form, EditorRegistry &editors, Job *job)
{
    form->hide();
    editors.registerForm(form);
    EditorForm *entry = form;
    QObject::connect(form, &QObject::destroyed, [&editors, entry] { editors.unregisterForm(entry); });
    if (job)
        QObject::connect(job, &Job::newJobBuilt, form, [form] { form->startAfresh(); });
    return form;
}

} // namespace corvane
