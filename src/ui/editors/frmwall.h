#pragma once
// The wall editor: the wall's name and direction prefix, its construction
// from the MJ8 wall table, length and average height with the gross and net
// areas, the completely-shaded flag, its compass direction, the partition
// box with the garage and sunroom scenarios, the size presets and the quick
// entry of the room's three other walls. Every edit is stored in the wall's
// row at once and the wall recomputed, so the read-outs follow.

#include "calc/components/wallinputs.h"
#include "job/quickentry.h"
#include "ui/editors/constructionform.h"

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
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
    enum Size { kLength = 0, kHeight = 1, kCoolingTD = 2, kHeatingTD = 3 };                          // fpDS3
    enum Area { kGrossArea = 0, kNetArea = 1 };                                                      // fpDS2
    enum Help { kShowHelp = 0, kCloseHelp = 1 };                                                     // vaHelp
    enum Direction { kNorth, kNorthEast, kEast, kSouthEast, kSouth, kSouthWest, kWest, kNorthWest }; // vaBtn1
    enum Scenario { kGarage1, kGarage2, kSunroom1, kSunroom2 }; // ChkGarage, as PartitionScenario
    // The size presets that show the room's width and length (vaBtn2).
    enum RoomPreset { kRoomWidthPreset = 18, kRoomLengthPreset = 19 };
    QLabel *lblPrefix = nullptr;
    QLabel *lbltype = nullptr;
    std::array<QLineEdit *, 3> fpdsinput{};      // by Result: U-value, table HTM (hidden), effective HTM
    std::array<quenta::calcDouble *, 4> fpDS3{}; // by Size
    std::array<QLineEdit *, 2> fpDS2{};          // by Area
    QCheckBox *chkShade = nullptr;
    std::array<QPushButton *, 8> vaBtn1{}; // by Direction
    QPushButton *vaBtn3 = nullptr;         // "Add Block Load Walls"
    QCheckBox *chkPart = nullptr;
    std::array<QLabel *, 2> Label4{};       // by PartitionLabel: "STD", "WTD"
    std::array<QCheckBox *, 4> ChkGarage{}; // by Scenario
    std::array<QPushButton *, 2> vaHelp{};  // by Help: "?", "Close"
    QGroupBox *Frame4 = nullptr;
    QTextBrowser *rtbnote = nullptr;
    PresetGroup *vaBtn2 = nullptr; // the size presets

    // The handlers, as the controls' events run them.
    void dd_ItemSelChange(const QString &itemKey) override;
    void chkShade_Click();
    void fpDS3_Change(int index);
    void vaBtn1_Click(int index);
    void vaBtn3_Click();
    void chkPart_Click();
    void ChkGarage_Click(int index);
    void vaHelp_Click(int index);

private:
    void buildLayout();
    void buildDimensions(QHBoxLayout *columns, QHBoxLayout *top);
    void buildPartition(QHBoxLayout *columns);
    void connectHandlers();
    void cmbName_Change() override;
    // Fills the controls from the stored row; no handler runs.
    void showRow(const NodeRow &row);
    void showNewWall(const NodeRow &row);
    // Presses exactly the direction's button (none for 8) and shows its
    // name prefix; no handler runs.
    void showDirection(int direction);
    void colourDirections();
    void setPartitionEnabled(bool enabled) override;
    double openingArea() const;
    // What the controls hold.
    WallInputs inputs() const;
    // Stores the inputs and recomputes the wall through the job, then shows
    // the results.
    void store(WallCalculation calculation, bool noConstructionPicked = false);
    void showConstruction(const QString &construction);
    void showResults(const WallResults &results);

    std::function<bool()> m_checkGate;
};

} // namespace corvane
