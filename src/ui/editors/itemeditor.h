#pragma once
// An item editor as the main window's dispatch drives it: the form widget,
// the load of an item, its name list, the refresh of its drill-down lists
// and, for the infiltration, ventilation and duct editor, the choice of the
// face it shows. The editors implement it next to EditorForm, through which
// the job stores them.

#include <QString>

class QWidget;

namespace corvane {

class ItemEditor {
public:
    virtual ~ItemEditor() = default;
    virtual QWidget *editorWidget() = 0;
    // Reads the item's row (key "n" + id) into the form.
    virtual void LoadNode(const QString &key) = 0;
    // Fills the form's name list from the name list of its kind.
    virtual void PopNames() {}
    // Refreshes the form's drill-down lists, in their order.
    virtual void refreshLists() {}
    // The infiltration, ventilation and duct editor: makes exactly one of
    // its faces ("inf", "vent", "duct") visible.
    virtual void showFace(const QString &) {}
};

} // namespace corvane
