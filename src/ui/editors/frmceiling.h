#pragma once
// The ceiling editor: the ceiling's name, its construction from the MJ8
// ceiling table, length and width (horizontal projection), the roof slope as
// rise and run with the sloped gross area and the net area less skylights,
// the partition box with the "Encapsulated Attic" preset, the size and
// rise/run presets and the copy of the room's dimensions. Every edit is
// stored at once and the ceiling recomputed.

#include "ui/editors/constructionform.h"

#include <array>

class QCheckBox;
class QPushButton;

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
    QLabel *lbltype = nullptr;
    std::array<quenta::calcDouble *, 4> fpDS4{}; // length, width, rise, run
    std::array<QLineEdit *, 4> fpDS5{};          // length, width (echo), gross, net area
    std::array<quenta::calcDouble *, 2> partFields{}; // fpDS3(2) STD, fpDS3(3) WTD
    std::array<QLabel *, 2> partLabels{};        // Label4(6) "STD", Label4(7) "WTD"
    QCheckBox *chkPart = nullptr;
    QPushButton *vaBtn = nullptr;                // "Copy Dimensions from Room"
    QPushButton *encapsulatedAttic = nullptr;    // vaBtn1(6)
    std::array<QLineEdit *, 3> fpdsinput{};      // U-value, multiplier (hidden), effective HTM
    PresetGroup *sizePresets = nullptr;          // vaBtn2
    PresetGroup *riseRunPresets = nullptr;       // vaBtn1(0..5)

    // The handlers, as the controls' events run them.
    void dd_ItemSelChange(const QString &itemKey) override;
    void chkPart_Click();
    void fpDS4_Change(int index);
    void fpDS5_Change(int index);
    void fpDS3_Change(int index);
    void vaBtn_Click();
    void encapsulatedAttic_Click();

private:
    void buildLayout();
    void connectHandlers();
    void setPartitionEnabled(bool enabled);
    bool shownItemInTree() const;
};

} // namespace corvane
