#pragma once
// What every item editor form does in the same way, written once: the item's
// key (txtID), reading the item's row and storing its inputs through the
// job's door for item edits, the name list named after the form, the tree item that follows the name
// box, the input check rebuilt after every store, the read-out colours of
// CheckValid, key forwarding to the tool bar and the error trap of the load
// and store procedures.
//
// An editor form derives from QWidget and EditorProtocol and implements
// LoadNode, SaveNode and PopNames (and CheckValid when it has required
// inputs). The main window drives it through ItemEditor, the job stores it
// through EditorForm.
//
// An editor fills its controls from the item's inputs and results with their
// signals blocked, so its change handlers run on the user's edits only; while
// gRemovingNode is set SaveNode stores nothing (the item is going).

#include "data/appstate.h"
#include "job/itemedit.h"
#include "job/jobrows.h"
#include "job/jobservices.h"
#include "ui/editors/itemeditor.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;

namespace corvane {

class Job;
class JobDesign;

// The program's parts an editor reaches. Any may be missing (tests): the
// editor then skips that step; only the editors that compute a temperature
// difference or the air loads need `design`.
struct EditorServices {
    Job *job = nullptr;                  // the job tree and the add commands
    JobDesign *design = nullptr;         // the job's design conditions and method tables
    LoadReadouts *readouts = nullptr;    // the main window's three load read-outs
    ComponentLoads *loads = nullptr;     // the component load calculation
    std::function<void()> refreshChecks; // rebuilds the input check list
    // Colours the three read-outs: true when the item's inputs are complete.
    std::function<void(bool)> markInputs;
};

class EditorProtocol : public ItemEditor, public EditorForm {
public:
    // The design text of txtID before the first item is loaded.
    static inline const QString kNoItemKey = QStringLiteral("Text1");

    EditorProtocol(AppState &state, EditorServices services, QString formName, QString tag);
    ~EditorProtocol() override;

    // EditorForm
    QString formName() const override { return m_formName; }
    QString itemKey() const override; // the text of txtID
    // True once an item was loaded: txtID holds "n" and a node id.
    bool holdsItem() const;

    // Colours the read-outs by the item's required inputs; editors without
    // required inputs do nothing.
    virtual void CheckValid() {}
    // Back to the state of a newly created form, showing no item (a new job
    // starts every editor afresh).
    virtual void startAfresh() = 0;

    // The table of names.mdb that holds this kind's names: the form's name
    // without its "frm" ("frmZone" gives "Zone").
    QString nameListTable() const { return m_formName.mid(3); }

    const EditorServices &services() const { return m_services; }
    void setServices(EditorServices services) { m_services = std::move(services); }

protected:
    // The working row of the item with that key ("n" + id); nullopt when the
    // job has none (or the key is not an item key).
    std::optional<NodeRow> readRow(const QString &key) const;
    // Stores the item in txtID through the job's door for item edits, under
    // the form's error trap: one write of the inputs, one calculation (the
    // editor's component loads' CalcNodeLoad unless the edit names its own),
    // then the input check for what changed. The stored row comes back, also
    // when the calculation stopped on a missing input (named by the trap);
    // nullopt when no item is shown, the form has no job, or the edit failed.
    std::optional<NodeRow> storeItem(ItemEdit edit);
    // The name list steps: remembers a non-empty text, refills the list in
    // roworder, the first name as text, then the remembered text again. A
    // missing list counts as empty.
    void fillNameList(QComboBox *combo);
    // The tree item of txtID takes the text.
    void renameTreeItem(const QString &text);
    // The input check list, rebuilt after every store.
    void rebuildChecks();
    // The three read-outs coloured by completeness.
    void markInputs(bool complete);
    // The absolute path of a file of the data folder named the program's way
    // ("\rtf\zoneinfo1.rtf"): backslashes separate its folders.
    QString dataFolderFile(const QString &relative) const;
    // Runs a load or store procedure under the form's error trap (none in
    // debug mode); false when a failure was reported. A calculation that
    // stops on a missing input is no failure of the program: the item is
    // marked incomplete, the input is named once per item (not on every
    // keystroke) and the line goes to the error log only.
    bool trapped(const QString &label, const std::function<void()> &body) const;
    // Hooks the form's keys to the tool bar and remembers its txtID box.
    void setUpForm(QWidget *form, QLineEdit *txtID);

    AppState &m_state;
    QLineEdit *m_txtID = nullptr;

private:
    EditorServices m_services;
    QString m_formName;
    QString m_tag;
    // The item whose last calculation stopped on a missing input, and the
    // message already shown for it.
    mutable QString m_missingItem;
    mutable QString m_missingNamed;
};

} // namespace corvane
