#pragma once
// The skylight editor: one skylight item of the job tree. The form binds its
// fields to the skylight's row of `nodes`, picks the construction through a
// drill-down list (or takes NFRC values), takes the size, angle, direction,
// curb and light shaft, and after every change stores the skylight and has
// the component calculation look its construction up and compute it
// (dd_ItemSelChange), then shows the multipliers the calculation stored.

#include "ui/editors/editorprotocol.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace quenta {
class calcDouble;
}
namespace tavrel {
class Tavrel;
}

namespace corvane {

class PresetGroup;

class FrmSkylight : public QWidget, public EditorProtocol {
    Q_OBJECT
public:
    static inline const QString kFormName = QStringLiteral("frmSkylight");
    static inline const QString kSpecifyRValue = QStringLiteral("Specify R-Value");
    static inline const QString kNothingSelected = QStringLiteral("Nothing selected.");
    static inline const QString kNfrcCaption = QStringLiteral("NFRC Rated Fenestration");
    // Curb heights of the five curb buttons, inches.
    static constexpr std::array<int, 5> kCurbHeights{4, 6, 8, 10, 12};

    explicit FrmSkylight(AppState &state, EditorServices services = {}, QWidget *parent = nullptr);
    ~FrmSkylight() override;

    // Preset captions, the curb and shaft construction lists and the
    // construction drill-down. Runs on first use and on a change of the unit.
    void Form_Load();

    // ItemEditor
    QWidget *editorWidget() override { return this; }
    // Shows the skylight, then stores and recomputes it. A key without a row
    // is reported and leaves the form showing no item.
    void LoadNode(const QString &nodeKey) override;
    void PopNames() override;
    void refreshLists() override;
    // EditorForm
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
    QLineEdit *txtID = nullptr;
    QComboBox *cmbName = nullptr;
    tavrel::Tavrel *dd = nullptr;
    QLabel *lbltype = nullptr;
    QCheckBox *chkNFRC = nullptr;
    std::array<quenta::calcDouble *, 5> cdNFRC{};     // 3 U-value, 4 SHGC
    // 0 width, 1 length, 2 curb surface area, 3 curb R-value, 4 shaft height, 5 shaft R-value
    std::array<quenta::calcDouble *, 6> fpDS3{};
    // 0 Htg U-Value, 1 Clg HTM, 2 Skylight Angle, 3 Htg HTM
    std::array<quenta::calcDouble *, 4> fpdsinput{};
    std::array<QRadioButton *, 8> optDirection{};
    std::array<QRadioButton *, 5> optCurb{};
    std::array<QCheckBox *, 2> Check1{};  // 0 curb area known, 1 light shaft present
    std::array<QComboBox *, 2> Combo1{};  // 0 curb, 1 shaft construction
    std::array<QLabel *, 2> lblRValue{};  // the "R-Value" labels of curb and shaft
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
    void connectHandlers();
    void cmbName_Change();
    void fillList(int index, const QString &table);
    void setListText(QComboBox *combo, const QString &text);
    void showResults();
    void recalc();
    // A read-out of the results row (0 Htg U-Value, 1 Clg HTM) shows its
    // value rounded; the store writes back the value it stands for.
    void showFactor(int index, double value, int decimals);
    double factorValue(int index) const;

    bool m_loaded = false;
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
