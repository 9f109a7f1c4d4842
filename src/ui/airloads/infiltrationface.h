#pragma once
// The infiltration face of the air-load editor: the method tabs (square
// foot, blower door, component leakage), the area table, the envelope,
// shielding and wind inputs, the blower-door test and the component-leakage
// grid with its printout. A user edit goes into the bound inputs and is
// announced; filling from the inputs raises no edit.

#include "calc/airloads/airloadinputs.h"
#include "ui/airloads/airloadcontrols.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTableWidget;
class QVBoxLayout;

namespace quenta {
class calcDouble;
}

namespace corvane {

class ComponentLeakageGrid;
struct InfiltrationChoices;

class InfiltrationFace : public QWidget {
public:
    static inline const QString kHelpText = QStringLiteral(
        "To use this method: put the number of applicable units in the box. For example, ceilings are measured in "
        "sq.ft., while penetrations are counted. Left clicking on an input area will display the calculator; right "
        "clicking will allow typing directly into the box.");
    static inline const QString kPrintDocument = QStringLiteral("CorvaComm Report");

    explicit InfiltrationFace(QWidget *parent = nullptr);

    // The inputs user edits go into.
    void bind(AirLoadInputs *inputs) { m_inputs = inputs; }
    // Called after a user edit has changed the bound record.
    std::function<void()> onEdit;
    // The description of a shielding class (none: the label keeps its text).
    std::function<std::optional<QString>(const QString &)> describeShielding;
    // "Print Screen" was clicked.
    std::function<void()> onPrint;

    // The method tables' exposures and shielding lists.
    void setChoices(const InfiltrationChoices &choices);
    // The design state.
    void startAfresh();
    // The inputs, then the results; neither raises an edit.
    void showInputs(const AirLoadInputs &r);
    void showResults(const AirLoadResults &r);
    void showAreaTable(const AirLoadResults &r);
    void clearResults();

    // Prints the component-leakage grid on the printer (a PDF writer in
    // tests); the print dialog comes first unless showDialog is false.
    bool printLeakageGrid(QPrinter &printer, bool showDialog = true);

    QLabel *title = nullptr; // Label2_2
    QLabel *Label3 = nullptr;
    QTabBar *TabStrip1 = nullptr;
    QPushButton *vbtHelp0 = nullptr;
    quenta::calcDouble *cdl = nullptr;
    std::array<QGroupBox *, infventduct::SqFtFrame::Count> frameSqFt{};
    QGroupBox *frameShield = nullptr;
    QGroupBox *frameBlowDoor = nullptr;
    QGroupBox *frameCompLeak = nullptr;
    std::array<QComboBox *, infventduct::Tightness::Count> cmbTight{};
    QComboBox *cmbFloors = nullptr;
    QComboBox *cmbShield = nullptr;
    QLabel *lblShield = nullptr;
    std::array<quenta::calcDouble *, infventduct::Wind::Count> fpWind{};
    std::array<quenta::calcDouble *, infventduct::BlowerDoor::Count> fpBlowDoor{};
    std::array<QRadioButton *, infventduct::TestKind::Count> Option2{};
    std::array<QLabel *, infventduct::BlowerDoorLabel::Count> Label7{};
    std::array<QLineEdit *, infventduct::LeakageOut::Count> fpBDO{};
    ComponentLeakageGrid *vsfgCL = nullptr;
    QTableWidget *vsfg = nullptr;
    QPushButton *printScreen = nullptr; // vaBtn1_5
    // This face's elements of the form's arrays (the others null).
    std::array<QLineEdit *, infventduct::Readout::Count> fpdsinput{};
    std::array<quenta::calcDouble *, infventduct::CalcInput::Count> calcInput{};

    // Handlers, as the controls raise them.
    void TabStrip1_Click();
    void Option2_Click();
    void cmbShield_Change();
    void vbtHelp_Click();

private:
    void buildAreas(QVBoxLayout *v);
    QGroupBox *buildEnvelope();
    QGroupBox *buildCalculations();
    QGroupBox *buildBlowerDoor();
    QGroupBox *buildComponentLeakage();
    QGroupBox *buildShielding();
    void connectControls();
    QLineEdit *leakageReadout(QGroupBox *box, QGridLayout *grid, int index, const QString &caption, int row, int col);
    // The method tab's frames, and the test kind's fields.
    void showMethod();
    void showTestKind();
    void showShieldingDescription();
    // Stores a user's change into the bound inputs and announces it.
    void edit(const std::function<void(AirLoadInputs &)> &change);

    AirLoadInputs *m_inputs = nullptr;
};

} // namespace corvane
