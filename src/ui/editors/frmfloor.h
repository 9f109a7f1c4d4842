#pragma once
// The floor editor: the floor's name, its construction from the MJ8 floor
// table, and either length and width (an ordinary floor, U-value) or the
// exposed perimeter (a slab floor, F-value), as the construction says; the
// partition box, the size presets and the copy of the room's dimensions (or,
// for a slab, the sum of its walls' lengths), which a newly added floor runs
// once by itself.

#include "calc/components/floorinputs.h"
#include "ui/editors/constructionform.h"

#include <array>

class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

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
    enum Size { kLength = 0, kWidth = 1, kCoolingTD = 2, kHeatingTD = 3 };          // fpDS3
    enum Shown { kRoomLength = 0, kRoomWidth = 1, kPerimeter = 2, kGrossArea = 3 }; // fpDS2
    enum Caption {                                                                  // Label1
        kWidthCaption = 0,
        kLengthCaption = 1,
        kPerimeterCaption = 2,
        kGrossCaption = 3,
        kRoomLengthCaption = 4,
        kRoomWidthCaption = 7
    };
    enum Factor { kHeatingFactor = 0, kCoolingHtm = 1 }; // fpdsinput
    // The size presets a slab hides (vaBtn2's first buttons).
    static constexpr int kSizePresetCount = 5;
    QLabel *lbltype = nullptr;
    QCheckBox *chkSlab = nullptr;
    QCheckBox *chkPart = nullptr;
    std::array<QLabel *, 2> Label4{};            // by PartitionLabel: "STD", "WTD"
    std::array<quenta::calcDouble *, 4> fpDS3{}; // by Size: length or perimeter, width, STD, WTD
    std::array<QLineEdit *, 4> fpDS2{};          // by Shown
    std::array<QLabel *, 8> Label1{};            // by Caption
    QLabel *Label8 = nullptr;                    // "Htg U-Value" / "Htg F-Value"
    std::array<QLineEdit *, 2> fpdsinput{};      // by Factor: heating factor, cooling HTM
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
    void buildPartition(QVBoxLayout *left);
    void buildDimensions(QHBoxLayout *columns, QHBoxLayout *top);
    void connectHandlers();
    void setFace(bool slab);
    // Fills the controls from the stored row; no handler runs.
    void showRow(const NodeRow &row);
    // The construction's description, floor type and face.
    void showConstruction(const QString &construction);
    // The room's dimensions (a slab: the sum of its walls' lengths) into the
    // fields; no handler runs.
    void copyFromRoom();
    // What the controls hold.
    FloorInputs inputs() const;
    // Stores the inputs and recomputes the floor through the job (looking the
    // construction's factors up first when `lookUp`), then shows the results.
    void store(bool lookUp, bool noConstructionPicked = false);
    void showResults(const FloorResults &results);

    bool m_autoAdd = false; // the loaded row asks for the copy from its room
};

} // namespace corvane
