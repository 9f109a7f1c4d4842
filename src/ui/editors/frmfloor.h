#pragma once
// The floor editor: the floor's name, its construction from the MJ8 floor
// table, and either length and width (an ordinary floor, U-value) or the
// exposed perimeter (a slab floor, F-value), as the construction says; the
// partition box, the size presets and the copy of the room's dimensions (or,
// for a slab, the sum of its walls' lengths), which a newly added floor runs
// once by itself.

#include "ui/editors/constructionform.h"

#include <array>

class QCheckBox;
class QPushButton;

namespace corvane {

class FrmFloor : public ConstructionForm {
    Q_OBJECT
public:
    static inline const QString kFormName = QStringLiteral("frmFloor");

    explicit FrmFloor(AppState &state, EditorServices services = {}, QWidget *parent = nullptr);
    ~FrmFloor() override;

    // ItemEditor
    void LoadNode(const QString &nodeKey) override;
    // EditorForm
    void SaveNode() override;
    // Back to the design state, showing no item; stores nothing.
    void startAfresh() override;
    void CheckValid() override;
    void Form_Load();

    // Controls, named and indexed as on the program's form.
    QLabel *lbltype = nullptr;
    QCheckBox *chkSlab = nullptr;
    QCheckBox *chkPart = nullptr;
    std::array<QLabel *, 2> Label4{};            // "STD", "WTD"
    std::array<quenta::calcDouble *, 4> fpDS3{}; // length or perimeter, width, STD, WTD
    std::array<QLineEdit *, 4> fpDS2{};          // room length, room width, perimeter, gross area
    std::array<QLabel *, 8> Label1{};            // captions of the dimension fields (by index)
    QLabel *Label8 = nullptr;                    // "Htg U-Value" / "Htg F-Value"
    std::array<QLineEdit *, 2> fpdsinput{};      // heating factor, cooling HTM
    QLineEdit *txtfltype = nullptr;              // the construction's floor type
    QPushButton *vaBtn = nullptr;                // copy from the room
    PresetGroup *vaBtn2 = nullptr;               // the size presets

    // The handlers, as the controls' events run them.
    void dd_ItemSelChange(const QString &itemKey) override;
    void chkPart_Click();
    void chkSlab_Click();
    void fpDS3_Change(int index);
    void vaBtn_Click();

private:
    void buildLayout();
    void connectHandlers();
    void setFace(bool slab);
    void setPartitionEnabled(bool enabled);
    // The copy a newly added floor runs once; clears its autoadd mark.
    void autoCopy();

    bool m_autoAdd = false;  // the loaded row asks for the copy from its room
    bool m_copying = false;  // the copy writes the fields: one store at its end
};

} // namespace corvane
