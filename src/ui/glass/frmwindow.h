#pragma once
// The window editor "Window": one window item of the job tree. The form binds
// its fields to the window's row of `nodes` (LoadNode/SaveNode), picks the
// window's construction (standard table or NFRC) and its shading through two
// drill-down lists, takes its size, overhang, percent shaded and sun-screen
// multiplier, and has the component calculation recompute the window after
// every change (dd_ItemSelChange, the one step that recomputes and shows).
// The loads themselves come from the calculation; the form only shows the
// multipliers it stored.

#include "ui/editors/editorprotocol.h"

#include <QWidget>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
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

class FrmWindow : public QWidget, public EditorProtocol {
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
    QWidget *editorWidget() override { return this; }
    // Shows the window, then stores and recomputes it. A key without a row
    // is reported and leaves the form showing no item, so that nothing is
    // stored under the key shown before.
    void LoadNode(const QString &nodeKey) override;
    void PopNames() override;
    void refreshLists() override;
    // EditorForm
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
    QLineEdit *txtID = nullptr;
    QComboBox *cmbName = nullptr;
    tavrel::Tavrel *dd = nullptr;   // construction
    tavrel::Tavrel *dd2 = nullptr;  // shading
    QLabel *lbltype = nullptr;
    QCheckBox *chkNFRC = nullptr;
    // 0 Htg U-Value, 1 Clg HTM, 2 north cooling HTM (hidden), 3 NFRC U-Value,
    // 4 NFRC SHGC, 5 Htg HTM, 6 NFRC Q15
    std::array<quenta::calcDouble *, 7> fpdsinput{};
    std::array<QLabel *, 3> Label8{};   // 1 "% Shaded (ex. 50)", 2 "NFRC U-Value"
    // 0 width, 1 height, 2 overhang width, 3 distance to the window top,
    // 4 height in the overhang diagram, 5 sun screen
    std::array<quenta::calcDouble *, 6> fpDS3{};
    std::array<QLabel *, 5> lblUnit{};
    std::array<QLabel *, 5> Label1{};   // 2, 3, 4: captions of fpDS3 4, 3, 2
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
    void connectHandlers();
    void cmbName_Change();
    void setConstructionMode(bool nfrc);
    void redrawBar();
    void setShadeShown(bool shown);
    void saveAndRecalc(); // the handlers' common tail: store, then recompute
    void recalc();
    void showResults(const QString &itemKey);
    // The picked row's description; nullopt when its table has no such row.
    std::optional<QString> description(const QString &itemKey) const;
    void presetWriter(bool overhang, int target, const QString &text);
    void afterPreset();

    bool m_loaded = false;
    bool m_presetBusy = false;
    bool m_presetApplied = false;
};

} // namespace corvane
