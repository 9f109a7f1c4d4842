#pragma once
// The infiltration, ventilation and duct editor "frmInfVentDuct": one
// system's air-load item on three faces (infiltration, ventilation, ducts),
// whichever of the system's "inf", "vent" or "duct" items was clicked. The
// widgets are bound to the item's air-load record: a change a user makes
// goes into the record and the air-load calculation recomputes it; the
// read-outs show the record's results. The form computes nothing itself.
//
// Control names and array indexes follow the form's design, so that the
// handlers read as the rules they carry out (fpdsinput(21) is the heated
// floor area, fpDuct(2) run 1's percentage, and so on).

#include "calc/airloads/airloadrecord.h"
#include "ui/editors/editorprotocol.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTabWidget;
class QTableWidget;

namespace quenta {
class calcDouble;
}
namespace tavrel {
class Tavrel;
}

namespace corvane {

class ComponentLeakageGrid;
class RollUp;

class FrmInfVentDuct : public QWidget, public EditorProtocol {
    Q_OBJECT
public:
    static inline const QString kFormName = QStringLiteral("frmInfVentDuct");
    static inline const QString kHelpText = QStringLiteral(
        "To use this method: put the number of applicable units in the box. For example, ceilings are measured in "
        "sq.ft., while penetrations are counted. Left clicking on an input area will display the calculator; right "
        "clicking will allow typing directly into the box.");
    static inline const QString kPercentTooHigh = QStringLiteral("Total Supply Duct % cannot be greater than 100");
    static inline const QString kSerRange =
        QStringLiteral("SER values must be between 0 and 1. Example: 65% should be entered as 0.65.");
    static inline const QString kPrintDocument = QStringLiteral("CorvaComm Report");

    explicit FrmInfVentDuct(AppState &state, EditorServices services = {}, QWidget *parent = nullptr);
    ~FrmInfVentDuct() override;

    // The roll-up the duct preview runs (none: the preview shows 0 loads).
    void setRollUp(RollUp *rollUp) { m_rollUp = rollUp; }

    // The lists from the method tables and the drill-downs' set-up.
    void Form_Load();

    // ItemEditor
    QWidget *editorWidget() override { return this; }
    void LoadNode(const QString &nodeKey) override;
    void refreshLists() override;
    void showFace(const QString &tag) override;
    // EditorForm
    void SaveNode() override;
    // The air-load item has no required input: the read-outs get their
    // normal colour.
    void CheckValid() override;
    // The design state, showing no item; the lists are filled again at the
    // next load (a new job starts the form afresh).
    void startAfresh() override;

    // The load; false when it failed (reported), after which the form
    // stores nothing until an item loads again.
    bool loadNode(QString &nodeKey);
    const AirLoadRecord &record() const { return m_record; }

    // Commands: 3 "Preview", 4/7/8/9 "Estimate", 5 "Print Screen".
    void vaBtn1_Click(int index);
    // Prints the component-leakage grid on the printer (a PDF writer in
    // tests); the print dialog comes first unless showDialog is false.
    bool printLeakageGrid(QPrinter &printer, bool showDialog = true);
    // The four supply percentages add up to more than 100.
    bool CalcpercSA() const;

    // Form-wide.
    std::array<QLabel *, 4> Label2{};
    QLineEdit *txtID = nullptr;
    QFrame *frameInf = nullptr;
    QFrame *frameVent = nullptr;
    QFrame *frameDuct = nullptr;

    // Infiltration face.
    QLabel *Label3 = nullptr;
    QTabBar *TabStrip1 = nullptr;
    QPushButton *vbtHelp0 = nullptr;
    quenta::calcDouble *cdl = nullptr;
    std::array<QGroupBox *, 3> frameSqFt{};
    QGroupBox *frameShield = nullptr;
    QGroupBox *frameBlowDoor = nullptr;
    QGroupBox *frameCompLeak = nullptr;
    std::array<QComboBox *, 3> cmbTight{};
    QComboBox *cmbFloors = nullptr;
    QComboBox *cmbShield = nullptr;
    QLabel *lblShield = nullptr;
    std::array<quenta::calcDouble *, 2> fpWind{};
    std::array<quenta::calcDouble *, 3> fpBlowDoor{};
    std::array<QRadioButton *, 2> Option2{};
    std::array<QLabel *, 4> Label7{};
    std::array<QLineEdit *, 9> fpBDO{};
    ComponentLeakageGrid *vsfgCL = nullptr;
    QTableWidget *vsfg = nullptr;
    std::array<QPushButton *, 10> vaBtn1{};

    // Read-outs of all faces, by their design index (unused indexes null).
    std::array<QLineEdit *, 74> fpdsinput{};
    // Inputs of the infiltration and ventilation faces.
    std::array<quenta::calcDouble *, 17> calcInput{};

    // Ventilation face.
    QGroupBox *Frame2 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame8 = nullptr;
    QGroupBox *Frame5 = nullptr;
    QGroupBox *Frame4 = nullptr;
    QCheckBox *Check3 = nullptr;
    QCheckBox *chkHRV = nullptr;
    std::array<QRadioButton *, 2> Option1{};
    std::array<QFrame *, 2> Line1{};
    std::array<QLabel *, 97> Label1{};

    // Duct face.
    QTabWidget *SSTab1 = nullptr;
    std::array<QComboBox *, 5> Combo2{};
    std::array<QComboBox *, 10> Combo1{};
    std::array<QCheckBox *, 5> chkDuctConf{};
    std::array<quenta::calcDouble *, 12> fpDuct{};
    std::array<tavrel::Tavrel *, 5> DuctDD{};
    std::array<QLabel *, 5> lblDuctType{};
    std::array<QFrame *, 4> framePercent{}; // runs 1..4 (Frame11, Frame13, Frame15)
    std::array<QLabel *, 27> lblInf{};
    std::array<QLabel *, 4> lblLocation{}; // Label9 .. Label12

    // Handlers, as the controls raise them.
    void TabStrip1_Click();
    void Check3_Click();
    void Option1_Click();
    void Option2_Click();
    void chkHRV_Click();
    void calcInput_Change(int index);
    bool calcInput_Validate(int index);
    void cmbTight_Change(int index);
    void cmbFloors_Change();
    void cmbShield_Change();
    void fpWind_Change(int index);
    void fpBlowDoor_Change(int index);
    void vbtHelp_Click();
    void Combo2_Change(int index);
    void Combo1_Change(int index);
    void chkDuctConf_Click(int index);
    void DuctDD_ItemSelChange(int run);
    void fpDuct_Change(int index);

private:
    void buildInfiltrationFace();
    void buildVentilationFace();
    void buildDuctFace();
    // Record to widgets (inputs under the fill guard, then the results).
    void showInputs();
    void showResults();
    void showAreaTable();
    // The sum of the runs' percentage fields, into its readout.
    void showPercentTotal();
    // The change handlers update the record only outside a fill.
    bool filling() const;
    bool calcBlocked() const;
    void recalcInfiltration();
    void recalcVentilation();
    void recalcDucts();
    void showItemLoads();
    int runOfLocation(int comboIndex) const;

    AirLoadRecord m_record;
    RollUp *m_rollUp = nullptr;
    bool m_formLoaded = false;
    bool m_filling = false;
    bool m_loadFailed = false;
    QString m_face = QStringLiteral("inf");
};

} // namespace corvane

namespace corvane {

class EditorRegistry;

// Creates the air-load editor, hidden, as a child of parent (the caller owns
// it when parent is null), and registers it in editors until it is destroyed.
FrmInfVentDuct *registerAirLoadEditor(AppState &state, const EditorServices &services, EditorRegistry &editors,
                                      RollUp *rollUp, QWidget *parent = nullptr);

} // namespace corvane
