/*
 * Keeps a lookup from form name to editor form and finds the active one through it. The pointers
 * are borrowed: the registry deletes no form, so each has to be unregistered before it is
 * destroyed.
 */
#include "job/editorregistry.h"

namespace corvane {

const QStringList &EditorRegistry::editorFormNames()
{
    static const QStringList names{
        QStringLiteral("frmCeiling"),  QStringLiteral("frmCustInfo"),    QStringLiteral("frmDoor"),
        QStringLiteral("frmFloor"),    QStringLiteral("frmInfVentDuct"), QStringLiteral("frmRoom"),
        QStringLiteral("frmSkylight"), QStringLiteral("frmSystem"),      QStringLiteral("frmWall"),
        QStringLiteral("frmWindow"),   QStringLiteral("frmZone")};
    return names;
}

bool EditorRegistry::isEditorForm(const QString &formName)
{
    return editorFormNames().contains(formName);
}

void EditorRegistry::registerForm(EditorForm *form)
{
    if (form && isEditorForm(form->formName()))
        m_forms.insert(form->formName(), form);
}

// Compares pointers, not names, so a form that was replaced under its name does not take its
// successor out.
void EditorRegistry::unregisterForm(EditorForm *form)
{
    for (auto it = m_forms.begin(); it != m_forms.end();) {
        if (it.value() == form)
            it = m_forms.erase(it);
        else
            ++it;
    }
}

EditorForm *EditorRegistry::form(const QString &formName) const
{
    return m_forms.value(formName, nullptr);
}

// The name is resolved on each call, so activation may precede registration.
EditorForm *EditorRegistry::activeEditor() const
{
    return isEditorForm(m_active) ? form(m_active) : nullptr;
}

} // namespace corvane
