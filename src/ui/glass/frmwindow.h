#pragma once
// The window editor "Window": one window item of the job tree. The form shows
// the window's inputs (WindowInputsOf its row), picks the window's
// construction (standard table or NFRC) and its shading through two
// drill-down lists, takes its size, overhang, percent shaded and sun-screen
// multiplier, and stores every change through the job's door for item edits,
// which recomputes the window; the read-outs show the results of the stored
// row (WindowResultsOf).

#include "calc/components/glasswindowinputs.h"
#include "ui/glass/glassform.h"

#include <array>
#include <optional>

class QFrame;
class QGroupBox;
class QPushButton;

namespace quenta {
class calcDouble;
}
namespace tavrel {
class Tavrel;
}

namespace corvane {

class PresetGroup;
class OverhangDiagram;

class FrmWindow : public GlassForm {
    Q_OBJECT
public:
    static inline const QString kFormName = QStringLiteral("frmWindow");
    static inline const QString kStandardLevels = QStringLiteral("Sash|Correction|Glass|Panes|Construction");
    static inline const QString kNfrcLevels = QStringLiteral("Glass|Panes|Correction");
    static inline const QString kNfrcHelp = QStringLiteral("Please enter the U-Value and SHGC in the boxes provided.");
    static inline const QString kNotFoundMessage = QStringLiteral("Window not found in favorite file, please re-enter");
    static inline const QString kSunScreenMessage =
        QStringLiteral("Window shading value must be greater than 0, default for no external shading is 1");

    explicit FrmWindow(AppState &state, EditorServices services = {}, QWidget *parent = nullptr);
    ~FrmWindow() override;

    // Sets up both drill-down lists, the start values (default shading and
    // percent shaded) and the preset captions. Runs on first use and again
    // when the job's dimension unit changes.
    void Form_Load();

    // ItemEditor
    // Shows the window, then stores and recomputes it. A key without a row
    // is reported and leaves the form showing no item, so that nothing is
    // stored under the key shown before.
    void LoadNode(const QString &nodeKey) override;
    void refreshLists() override;
    // EditorForm: stores the inputs, computes nothing.
    void SaveNode() override;
    void CheckValid() override;
    // The design state of a new form, showing no item (a new job).
    void startAfresh() override;
    // Keeps the window's size in its name ("Name-WxH") when the option is on.
    void PopWindowSize();

    // The handlers, as the controls' events run them.
    // True when it stored and recomputed a complete pick.
    bool dd_ItemSelChange(const QString &itemKey);
    void chkNFRC_Click();
    void fpdsinput_Change(int index);
    void fpDS3_Change(int index);
    void cdShade_Change();
    void chkOverhang_Click();
    void vaBtn3_Click();
    void vaBtn1_Click(int index);
    void vaBtn2_Click(int index);
    bool presetBusy() const { return m_presetBusy; }

    // Controls, named and indexed as on the program's form.
    // fpdsinput: the results and the NFRC inputs; the shaded HTM is hidden.
    enum Readout {
        kHeatingU = 0,
        kCoolingHtm = 1,
        kShadedHtm = 2,
        kNfrcU = 3,
        kNfrcShgc = 4,
        kHeatingHtm = 5,
        kNfrcQ15 = 6
    };
    // fpDS3 (and lblUnit for the first five): the window's size, its
    // overhang, the height in the overhang diagram and the sun screen.
    enum Length {
        kWidth = 0,
        kHeight = 1,
        kOverhangWidth = 2,
        kOverhangDistance = 3,
        kDiagramHeight = 4,
        kSunScreen = 5
    };
    enum Label8Caption { kShadedLabel = 1, kNfrcULabel = 2 }; // Label8
    // Label1: the captions of the overhang fields.
    enum Label1Caption { kDiagramHeightLabel = 2, kOverhangDistanceLabel = 3, kOverhangWidthLabel = 4 };

    tavrel::Tavrel *dd = nullptr;  // construction
    tavrel::Tavrel *dd2 = nullptr; // shading
    std::array<quenta::calcDouble *, 7> fpdsinput{};
    std::array<QLabel *, 3> Label8{};
    std::array<quenta::calcDouble *, 6> fpDS3{};
    std::array<QLabel *, 5> lblUnit{};
    std::array<QLabel *, 5> Label1{};
    quenta::calcDouble *cdShade = nullptr;
    QFrame *shFrame = nullptr;
    QFrame *shShade = nullptr;
    QPushButton *vaBtn3 = nullptr;
    QCheckBox *chkOverhang = nullptr;
    QGroupBox *frameSize = nullptr;
    QGroupBox *frameOverhang = nullptr;
    QGroupBox *frameNFRC = nullptr;
    OverhangDiagram *diagram = nullptr;
    PresetGroup *sizePresets = nullptr;
    PresetGroup *overPresets = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildLayout();
    void buildConstructionRows(QVBoxLayout *outer);
    QGroupBox *buildSizeFrame();
    QGroupBox *buildOverhangFrame();
    void connectHandlers();
    void setUpLists();
    void showInputs(const NodeRow &row);
    void setConstructionMode(bool nfrc);
    void redrawBar();
    void setShadeShown(bool shown);
    void showOverhangEnabled();
    // Both drill-down picks are complete.
    bool pickComplete(const QString &itemKey) const;
    // Stores the pick's inputs; a complete pick (or `alwaysRecompute`) is
    // recomputed and its results shown.
    bool storePick(const QString &itemKey, bool alwaysRecompute);
    // What the fields hold, the name with its size when the option says so.
    WindowInputs inputs();
    // Stores the inputs through the job (recomputing the window unless
    // `recalculate` is false); the stored row, or nullopt when nothing was
    // stored.
    std::optional<NodeRow> store(bool recalculate);
    void showReadouts(const NodeRow &row);
    void showResults(const QString &itemKey, const NodeRow &row);
    // The picked row's description; nullopt when its table has no such row.
    std::optional<QString> description(const QString &itemKey) const;
    void presetWriter(bool overhang, int target, const QString &text);
    void afterPreset();
    // The height and the diagram's height show the same text.
    void mirrorHeight(int from, int to);

    bool m_loaded = false;
    bool m_presetBusy = false;
    bool m_presetApplied = false;
};

} // namespace corvane
