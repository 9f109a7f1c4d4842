#pragma once
// The door editor: the door's name (with its size appended when the option
// says so), its construction from the MJ8 door table, and its width and
// height in the job's dimension unit, stored in feet. Every edit is stored at
// once and the door recomputed, which recomputes its wall too.
//
// The form keeps each size in feet as last stored or entered, so that showing
// a door in inches and storing it again never rounds its size, and a change
// of the job's unit shows the same sizes in the new unit.

#include "calc/components/doorinputs.h"
#include "ui/editors/constructionform.h"
#include "ui/editors/reloadableeditor.h"

#include <array>

namespace corvane {

class FrmDoor : public ConstructionForm, public ReloadableEditor {
    Q_OBJECT
public:
    static inline const QString kFormName = QStringLiteral("frmDoor");

    explicit FrmDoor(AppState &state, EditorServices services = {}, QWidget *parent = nullptr);
    ~FrmDoor() override;

    // ItemEditor
    void LoadNode(const QString &nodeKey) override;
    // EditorForm
    void SaveNode() override;
    // Back to the design state, showing no item; stores nothing.
    void startAfresh() override;
    void CheckValid() override;
    // ReloadableEditor: presets and sizes in the job's current unit.
    void Form_Load() override;
    // Appends (or replaces) the size suffix of the name.
    void PopDoorSize();

    // The sizes in feet as the form holds them: width, height.
    double sizeFeet(int index) const { return m_feet.at(index); }

    // Controls, named and indexed as on the program's form.
    enum Size { kWidth = 0, kHeight = 1 }; // fpDS3, lblUnit
    QLabel *lblType = nullptr;
    std::array<quenta::calcDouble *, 2> fpDS3{}; // in the display unit
    std::array<QLabel *, 2> lblUnit{};
    std::array<QLineEdit *, 3> fpdsinput{};
    PresetGroup *vaBtn1 = nullptr; // the size presets

    // The handlers, as the controls' events run them.
    void dd_ItemSelChange(const QString &itemKey) override;
    void fpDS3_Change(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    void showSize(int index, double feet);
    // Takes a size the user changed (its text differs from the one shown for
    // the stored size); false when it did not change.
    bool takeSize(int index);
    // What the fields hold, the name with its size when the option says so.
    DoorInputs inputs();
    // What the fields hold, the name as it stands.
    DoorInputs fieldInputs() const;
    // Stores the inputs and recomputes the door through the job (looking the
    // construction's factors up first when it changed), then shows the results.
    void store(bool lookUp, bool noConstructionPicked = false);
    void showConstruction(const QString &construction);
    void showResults(const NodeRow &row);

    std::array<double, 2> m_feet{0, 0}; // the sizes in feet
    std::array<QString, 2> m_shown;     // the texts shown for m_feet
    bool m_presetWidthChanged = false;  // a size preset changed the width; its height follows
};

} // namespace corvane
