#pragma once
// The skylight editor: one skylight item of the job tree. The form shows the
// skylight's inputs (SkylightInputsOf its row), picks the construction
// through a drill-down list (or takes NFRC values), takes the size, angle,
// direction, curb and light shaft, and after every change stores the
// skylight through the job's door for item edits, which looks its factors up
// and computes it; the read-outs show the results of the stored row
// (SkylightResultsOf).

#include "calc/components/skylightinputs.h"
#include "ui/glass/glassform.h"

#include <array>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QRadioButton;

namespace quenta {
class calcDouble;
}
namespace tavrel {
class Tavrel;
}

namespace corvane {

class PresetGroup;

class FrmSkylight : public GlassForm {
    Q_OBJECT
public:
    static inline const QString kFormName = QStringLiteral("frmSkylight");
    static inline const QString kSpecifyRValue = QStringLiteral("Specify R-Value");
    static inline const QString kNothingSelected = QStringLiteral("Nothing selected.");
    static inline const QString kNfrcCaption = QStringLiteral("NFRC Rated Fenestration");
    // Curb heights of the five curb buttons, inches.
    static constexpr std::array<int, 5> kCurbHeights = kSkylightCurbHeights;

    explicit FrmSkylight(AppState &state, EditorServices services = {}, QWidget *parent = nullptr);
    ~FrmSkylight() override;

    // Preset captions, the curb and shaft construction lists and the
    // construction drill-down. Runs on first use and on a change of the unit.
    void Form_Load();

    // ItemEditor
    // Shows the skylight, then stores and recomputes it. A key without a row
    // is reported and leaves the form showing no item.
    void LoadNode(const QString &nodeKey) override;
    void refreshLists() override;
    // EditorForm: stores the inputs, computes nothing (a new size marks the
    // ceiling for recalculation).
    void SaveNode() override;
    // Complete: a construction (or NFRC U-value and SHGC above 0), width and
    // length above 0, a numeric angle, and, unless the curb's surface area is
    // entered, a direction and a curb height.
    void CheckValid() override;
    // The design state of a new form, showing no item (a new job).
    void startAfresh() override;

    // The handlers, as the controls' events run them.
    void dd_ItemSelChange(const QString &itemKey);
    void chkNFRC_Click();
    void Check1_Click(int index);
    void Combo1_Change(int index);
    void optCurb_Click();
    void fpDS3_Change(int index);
    void vaBtn1_Click(int index);

    // The selected curb height button and direction; -1 when none.
    int curbIndex() const;
    int directionIndex() const;

    // Controls, named and indexed as on the program's form.
    enum NfrcField { kNfrcU = 3, kNfrcShgc = 4 }; // cdNFRC
    // fpDS3: the size, the curb's surface area and R-value, the shaft's
    // height and R-value.
    enum Length { kWidth = 0, kLength = 1, kCurbArea = 2, kCurbRValue = 3, kShaftHeight = 4, kShaftRValue = 5 };
    // fpdsinput: the results, and the angle among them.
    enum Readout { kHeatingU = 0, kCoolingHtm = 1, kAngle = 2, kHeatingHtm = 3 };
    enum Check { kCurbAreaKnown = 0, kShaftPresent = 1 };          // Check1
    enum List { kCurbList = 0, kShaftList = 1 };                   // Combo1, lblRValue
    enum Unit { kWidthUnit = 0, kLengthUnit = 1, kShaftUnit = 2 }; // lblUnit

    tavrel::Tavrel *dd = nullptr;
    std::array<quenta::calcDouble *, 5> cdNFRC{};
    std::array<quenta::calcDouble *, 6> fpDS3{};
    std::array<quenta::calcDouble *, 4> fpdsinput{};
    std::array<QRadioButton *, 8> optDirection{};
    std::array<QRadioButton *, 5> optCurb{};
    std::array<QCheckBox *, 2> Check1{};
    std::array<QComboBox *, 2> Combo1{};
    std::array<QLabel *, 2> lblRValue{}; // the "R-Value" labels of curb and shaft
    std::array<QLabel *, 3> lblUnit{};
    QLabel *lblCurbHeight = nullptr;
    QLabel *lblCurbArea = nullptr;
    QLabel *lblShaftConst = nullptr;
    QLabel *lblShaftHeight = nullptr;
    QFrame *Line5 = nullptr;
    QGroupBox *frameCurbReg = nullptr;
    QGroupBox *frameLightshaft = nullptr;
    PresetGroup *sizePresets = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildLayout();
    QGroupBox *buildSizeFrame();
    QGroupBox *buildDirectionFrame();
    QGroupBox *buildResultsFrame();
    QGroupBox *buildCurbFrame();
    QGroupBox *buildShaftFrame();
    void connectHandlers();
    void fillList(int index, const QString &table);
    void setListText(QComboBox *combo, const QString &text);
    void showInputs(const NodeRow &row);
    // The enabled states that follow a box, a list or the NFRC mode.
    void showCheckState(int index);
    void showListState(int index);
    void showNfrcState();
    // What the fields hold.
    SkylightInputs inputs() const;
    // Stores the inputs and recomputes the skylight through the job (looking
    // its factors up first with `lookUp`); the stored row, or nullopt.
    std::optional<NodeRow> store(bool lookUp);
    // The picked construction's description; nullopt when it has no row.
    std::optional<QString> description() const;
    void showResults(const NodeRow &row);
    // A read-out of the results row (Htg U-Value, Clg HTM) shows its value
    // rounded; the store writes back the value it stands for.
    void showFactor(int index, double shown, double value);
    double factorValue(int index) const;

    bool m_loaded = false;
    bool m_presetBusy = false;
    bool m_presetApplied = false;
    struct ShownFactor {
        QString text;
        double value = 0;
    };
    std::array<ShownFactor, 2> m_shownFactors{};
    QButtonGroup *m_directionGroup = nullptr;
    QButtonGroup *m_curbGroup = nullptr;
};

} // namespace corvane
