#pragma once
// The editor forms that commit their item before the tree or the job changes.
//
// Eleven forms take part: the job information form and the ten item editors.
// Each registers itself under its name; the main window tells the registry
// which child form is active. The job commits the active form through it.

#include "job/jobservices.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace corvane {

class EditorRegistry {
public:
    static inline const QString kJobInfoForm = QStringLiteral("frmCustInfo");

    // The names of the eleven editor forms.
    static const QStringList &editorFormNames();
    static bool isEditorForm(const QString &formName);

    // Registers form under its formName() (replacing an earlier one of that
    // name); a form whose name is not one of the eleven is ignored.
    void registerForm(EditorForm *form);
    void unregisterForm(EditorForm *form);
    EditorForm *form(const QString &formName) const;

    // The main window's active child form by name; "" when none is active.
    void setActiveForm(const QString &formName) { m_active = formName; }
    QString activeFormName() const { return m_active; }
    // The active form when it is a registered editor form, else nullptr (no
    // active form, the settings form, a report dialog ...).
    EditorForm *activeEditor() const;

private:
    QHash<QString, EditorForm *> m_forms;
    QString m_active;
};

} // namespace corvane
