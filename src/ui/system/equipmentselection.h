#pragma once
// The system editor's "Equipment Selection" page: the design loads the
// roll-up stored, the picked equipment and its capacities with their check
// against the loads, the design SHR and the excess-latent credit, the
// equipment search, the expanded Manual S worksheet and its help pane.
//
// The worksheet is the numbered field array fptmans (numbers as
// calc/equipment/manuals.h msfield names them); fpdmans holds the design
// loads (equipment::DesignLoad).

#include "calc/equipment/systeminputs.h"
#include "ui/system/systemwidgets.h"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QVBoxLayout;

namespace quenta {
class calcDouble;
}

namespace corvane {

struct AppState;
struct DesignConditions;
class EquipmentSearch;
struct EquipmentPick;

class EquipmentSelection : public QWidget {
    Q_OBJECT
public:
    // vbtmanS(i): the page's buttons.
    enum Button {
        CustomizeDatabase = 0,
        ShrHelp = 1,
        SelectEquipment = 2,
        CloseManS = 3,
        ExpandedManS = 4,
        RefreshAndCalculate = 5
    };
    // Check3(i): what the worksheet includes.
    enum Include { IncludeHeatPump = 0, IncludeFurnace = 1 };
    // cdmans(i): the design SHR percentage.
    enum ShrField { DesignShrPercent = 1 };

    static inline const QString kShrRangeMessage = QStringLiteral("Enter as percentage between 40 and 90");

    EquipmentSelection(AppState &state, const DesignConditions &design, SystemGuard guard, QWidget *parent = nullptr);

    // Called after the user changed the excess-latent credit: the system stores.
    std::function<void()> storeSystem;

    // The widgets whose signals a fill blocks.
    std::vector<QObject *> inputWidgets() const;
    // Shows a system's inputs and its design loads, without the previous
    // system's search results (with the signals of inputWidgets() blocked).
    void fill(const equipment::SystemInputs &inputs, const equipment::SystemResults &results);
    // The page's inputs as the fields hold them.
    void readInto(equipment::SystemInputs &inputs) const;

    void GetSens();
    void ChkCapacity();
    // Runs the Manual S worksheet on the fields.
    void CallCalcManS();
    // Lists makers and proposes ranges, shows the search and runs it.
    void ShowEquipmentSelection();
    // Puts a pick of the search into the worksheet.
    void applyPick(const EquipmentPick &pick);

    std::array<QLineEdit *, 4> fpdmans{};
    std::array<QLineEdit *, 76> fptmans{};
    QLineEdit *fpdseerKw = nullptr; // fpdseer(0): the electric heat's kW
    std::array<quenta::calcDouble *, 2> cdmans{};
    QCheckBox *chklatent = nullptr;
    QLabel *Label25 = nullptr;
    std::array<QPushButton *, 6> vbtmanS{};
    EquipmentSearch *search = nullptr; // Frame17, "Select Equipment"
    QGroupBox *FrameManS = nullptr;    // "Manual S Expanded"
    std::array<QCheckBox *, 2> Check3{};
    QGroupBox *Frame11 = nullptr; // "Information"
    QTextBrowser *rtbnote = nullptr;

private:
    void buildLayout();
    void buildSummary(QVBoxLayout *page);
    QWidget *buildPerformancePage();
    QWidget *buildResultPage();
    void buildManS(QVBoxLayout *page);
    void buildInformation(QVBoxLayout *page);
    void connectHandlers();
    void latentClicked(bool ticked);
    void shrChanged();
    void kwChanged();
    void includeClicked(int index, bool ticked);
    void manSButton(int index);
    void showImport();
    // Shows this page scrolled to one of its frames.
    void reveal(QWidget *frame);
    void setField(int n, const QString &text);
    double num(const QLineEdit *field) const;
    double field(int n) const;

    AppState &m_state;
    const DesignConditions &m_design; // the winter outdoor design temperature
    SystemGuard m_guard;
};

} // namespace corvane
