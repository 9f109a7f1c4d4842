#pragma once
// The ceiling editor: the ceiling's name, its construction from the MJ8
// ceiling table, length and width (horizontal projection), the roof slope as
// rise and run with the sloped gross area and the net area less skylights,
// the partition box with the "Encapsulated Attic" preset, the size and
// rise/run presets and the copy of the room's dimensions. Every edit is
// stored at once and the ceiling recomputed.

#include "calc/components/ceilinginputs.h"
#include "ui/editors/constructionform.h"

#include <array>

class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace corvane {

class FrmCeiling : public ConstructionForm {
    Q_OBJECT
public:
    static inline const QString kFormName = QStringLiteral("frmCeiling");

    explicit FrmCeiling(AppState &state, EditorServices services = {}, QWidget *parent = nullptr);
    ~FrmCeiling() override;

    // ItemEditor
    void LoadNode(const QString &nodeKey) override;
    // EditorForm
    void SaveNode() override;
    // Back to the design state, showing no item; stores nothing.
    void startAfresh() override;
    void CheckValid() override;
    void Form_Load();

    // Controls, named and indexed as on the program's form.
    enum Size { kLength = 0, kWidth = 1, kRise = 2, kRun = 3 };                     // fpDS4
    enum Shown { kShownLength = 0, kShownWidth = 1, kGrossArea = 2, kNetArea = 3 }; // fpDS5
    // The partition fields, named fpDS3_2 and fpDS3_3 after the form's controls.
    enum PartitionField { kCoolingTD = 0, kHeatingTD = 1 };
    static constexpr int kPartitionControlIndex = 2;
    QLabel *lbltype = nullptr;
    std::array<quenta::calcDouble *, 4> fpDS4{};      // by Size
    std::array<QLineEdit *, 4> fpDS5{};               // by Shown: length, width (echo), gross, net area
    std::array<quenta::calcDouble *, 2> partFields{}; // by PartitionField: STD, WTD
    std::array<QLabel *, 2> partLabels{};             // by PartitionLabel: "STD", "WTD"
    QCheckBox *chkPart = nullptr;
    QPushButton *vaBtn = nullptr;             // "Copy Dimensions from Room"
    QPushButton *encapsulatedAttic = nullptr; // vaBtn1(6)
    std::array<QLineEdit *, 3> fpdsinput{};   // by Result: U-value, multiplier (hidden), effective HTM
    PresetGroup *sizePresets = nullptr;       // vaBtn2
    PresetGroup *riseRunPresets = nullptr;    // vaBtn1(0..5)

    // The handlers, as the controls' events run them.
    void dd_ItemSelChange(const QString &itemKey) override;
    void chkPart_Click();
    void fpDS4_Change(int index);
    void fpDS3_Change(int index);
    void vaBtn_Click();
    void encapsulatedAttic_Click();

private:
    void buildLayout();
    void buildPartition(QVBoxLayout *left);
    void buildDimensions(QHBoxLayout *columns, QHBoxLayout *top);
    void buildAngle(QHBoxLayout *columns, QHBoxLayout *top);
    void connectHandlers();
    void setPartitionEnabled(bool enabled) override;
    bool shownItemInTree() const;
    // Fills the controls from the stored row; no handler runs.
    void showRow(const NodeRow &row);
    // What the controls hold.
    CeilingInputs inputs() const;
    double skylightArea() const;
    // Stores the inputs and recomputes the ceiling through the job (looking
    // the construction's factors up first when `lookUp`), then shows the
    // results.
    void store(bool lookUp, bool noConstructionPicked = false);
    void showConstruction(const QString &construction);
    void showResults(const CeilingResults &results);
};

} // namespace corvane
