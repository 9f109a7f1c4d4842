#pragma once
// The wall editor: the wall's name and direction prefix, its construction
// from the MJ8 wall table, length and average height with the gross and net
// areas, the completely-shaded flag, its compass direction, the partition
// box with the garage and sunroom scenarios, the size presets and the quick
// entry of the room's three other walls. Every edit is stored in the wall's
// row at once and the wall recomputed, so the read-outs follow.

#include "job/quickentry.h"
#include "ui/editors/constructionform.h"

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTextBrowser;

namespace corvane {

class FrmWall : public ConstructionForm, public WallEntry {
    Q_OBJECT
public:
    static inline const QString kFormName = QStringLiteral("frmWall");
    static inline const QString kHelpFile = QStringLiteral("/walls.rtf");
    static inline const QString kNoDirectionMessage = QStringLiteral("Please enter wall direction");
    static constexpr int kNoDirection = 8;

    explicit FrmWall(AppState &state, EditorServices services = {}, QWidget *parent = nullptr);
    ~FrmWall() override;

    // ItemEditor
    void LoadNode(const QString &nodeKey) override;
    // EditorForm
    void SaveNode() override;
    // Back to the design state, showing no item; stores nothing.
    void startAfresh() override;
    void CheckValid() override;
    void Form_Load();

    // WallEntry (the quick entry of a room's walls)
    QString wallKey() const override { return itemKey(); }
    void pressDirection(int direction) override;
    void enterLength(const QString &length) override;

    // The input check run as a gate before the quick entry: true when items
    // are incomplete (the gate then shows them in the check window on top).
    void setCheckGate(std::function<bool()> gate) { m_checkGate = std::move(gate); }

    // 0..7 for the first direction button down, 8 when none is.
    int SelectedDirection() const;

    // Controls, named and indexed as on the program's form.
    QLabel *lblPrefix = nullptr;
    QLabel *lbltype = nullptr;
    std::array<QLineEdit *, 3> fpdsinput{}; // U-value, table HTM (hidden), effective HTM
    std::array<quenta::calcDouble *, 4> fpDS3{}; // length, height, STD, WTD
    std::array<QLineEdit *, 2> fpDS2{};     // gross, net area
    QCheckBox *chkShade = nullptr;
    std::array<QPushButton *, 8> vaBtn1{};  // N ... NW
    QPushButton *vaBtn3 = nullptr;          // "Add Block Load Walls"
    QCheckBox *chkPart = nullptr;
    std::array<QLabel *, 2> Label4{};       // "STD", "WTD"
    std::array<QCheckBox *, 4> ChkGarage{};
    std::array<QPushButton *, 2> vaHelp{};  // "?", "Close"
    QGroupBox *Frame4 = nullptr;
    QTextBrowser *rtbnote = nullptr;
    PresetGroup *vaBtn2 = nullptr;          // the size presets

    // The handlers, as the controls' events run them.
    void dd_ItemSelChange(const QString &itemKey) override;
    void chkShade_Click();
    void fpDS3_Change(int index);
    void fpDS2_Change(int index);
    void vaBtn1_Click(int index);
    void vaBtn3_Click();
    void chkPart_Click();
    void ChkGarage_Click(int index);
    void vaHelp_Click(int index);

private:
    void buildLayout();
    void connectHandlers();
    void cmbName_Change() override;
    void calcNodeLoad();
    void showEffectiveHtm();
    void raiseDirections();
    void colourDirections();
    void setPartitionEnabled(bool enabled);
    double openingArea() const;

    bool m_loadingNode = false; // true exactly while LoadNode runs
    std::function<bool()> m_checkGate;
};

} // namespace corvane
