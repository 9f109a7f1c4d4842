#pragma once
// The system editor: one `system` item of the job tree. Its own page holds
// the system's inputs and totals (blower heat, appliance scenario, load
// month, air-volume type, supply temperatures, airflow, winter
// humidification); the pipe-loss grid (SystemPipeGrid) and the equipment
// selection page (EquipmentSelection, with the equipment search) are parts of
// their own.
//
// The form is a view over the core: it fills its fields from the system's
// inputs and results (calc/equipment/systeminputs.h) with their signals
// blocked, and a user's edit reads the fields back into the inputs and stores
// them through the job's item-edit door (one write, the system's own
// calculation once), then shows the results of the stored row. Control names
// follow the program's form (cD1(i), fptmans(i), fpdseer(i), ...); the arrays
// are public and indexed by the enumerators named after their fields, so
// that the main window and tests reach them. Fields of an array that the
// form does not use are null.

#include "calc/equipment/systeminputs.h"
#include "job/jobservices.h"
#include "ui/editors/itemeditor.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QObject;
class QComboBox;
class QRadioButton;
class QTabWidget;
class QTextBrowser;

namespace quenta {
class calcDouble;
}

namespace corvane {

class EditorRegistry;
class EquipmentSelection;
class Job;
class SystemPipeGrid;
struct AppState;
struct DesignConditions;

class FrmSystem : public QWidget, public EditorForm, public ItemEditor {
    Q_OBJECT
public:
    static inline const QString kFormName = QStringLiteral("frmSystem");
    static inline const QString kNoItemKey = QStringLiteral("Text1");
    static inline const QString kJulyMessage = QStringLiteral(
        "This selection will calculate the Heat gain during the month of July! This will have no effect on heat "
        "loss calculations.");
    static inline const QString kOctoberMessage = QStringLiteral(
        "This selection will calculate the Heat gain during the month of October! This will have no effect on "
        "heat loss calculations.");

    // optLoadMo(i): the month the heat gain is calculated for.
    enum LoadMonth { JulyLoad = 0, OctoberLoad = 1 };
    // optSysType(i)
    enum SystemType { ConstantVolume = 0, VariableAirVolume = 1 };
    // optLoads(i): the appliance scenarios and the custom estimate.
    enum InternalLoads { Scenario1200 = 0, Scenario2400 = 1, Scenario3400 = 2, CustomLoads = 3 };
    // optBlower(i): the blower heat cases (equipment::BlowerCase).
    enum BlowerOption { BlowerAdjusted = 0, Blower500Watts = 1, BlowerKnownMotor = 2 };
    // cD1(i): the supply temperatures, the airflow and the blower's rating.
    enum SystemField { HeatingSupplyTemp = 0, SystemCfm = 1, CoolingSupplyTemp = 2, BlowerRating = 4 };

    // readouts: the main window's three load read-outs (may be null).
    // design: the open job's design conditions (the humidity of a new
    // system, the heat pump's design temperature).
    FrmSystem(Job &job, const DesignConditions &design, ItemLoadReadouts *readouts, EditorRegistry *editors = nullptr,
              QWidget *parent = nullptr);
    ~FrmSystem() override;

    // EditorForm
    QString formName() const override { return kFormName; }
    QString itemKey() const override { return m_key; }
    // Stores the system shown (nothing while no system was loaded, nothing
    // while its tree item is being removed). Traps nothing.
    void SaveNode() override;

    // ItemEditor
    QWidget *editorWidget() override { return this; }
    // Fills the form from the system's row (a system not saved yet is stored
    // with what it starts from); a failure is reported and leaves the form
    // showing no system (the next store writes nothing).
    void LoadNode(const QString &key) override;
    void PopNames() override;

    // Rewrites the system's stored pipe lines from the grid.
    void SavePipeLoss();
    // The calculation the form's stores run (the system's own loads unless
    // set; tests count it).
    void setCalculation(std::function<void(const QString &key)> calculate);
    // The load service that rolls the job up before a system whose items
    // wait for their recalculation is shown (none: the stored totals show).
    void setLoadRollUp(LoadRollUp *rollUp) { m_rollUp = rollUp; }

    // --- Controls --------------------------------------------------------
    QComboBox *cmbName = nullptr;
    QTabWidget *SSTab1 = nullptr;
    std::array<QRadioButton *, 2> optLoadMo{};
    std::array<QRadioButton *, 2> optSysType{};
    std::array<QRadioButton *, 4> optLoads{};
    std::array<QRadioButton *, 3> optBlower{};
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;
    std::array<quenta::calcDouble *, 5> cD1{};
    QComboBox *Combo2 = nullptr;
    QTextBrowser *rtbmans = nullptr;
    QCheckBox *chkhum = nullptr;
    quenta::calcDouble *fpdRH = nullptr;

    SystemPipeGrid *pipes = nullptr;         // "Hot Water Piping Loads"
    EquipmentSelection *equipment = nullptr; // the "Equipment Selection" page

private:
    static inline const QString kSystemTag = QStringLiteral("system");
    // The main window's read-outs: heat, sensible and latent gain.
    enum Readout { HeatReadout = 0, SensibleReadout = 1, LatentReadout = 2 };

    void buildLayout();
    QWidget *buildParametersPage();
    QWidget *buildMiscPage();
    void connectHandlers();
    void connectOptions();
    void guard(const QString &procName, const std::function<void()> &body);
    // guard as the parts take it.
    std::function<void(const QString &, const std::function<void()> &)> guarded();
    void loadRow(const QString &key);
    equipment::SystemStartValues startValues() const;
    // The widgets whose signals a fill blocks.
    std::vector<QObject *> inputWidgets() const;
    void fill(const equipment::SystemInputs &inputs, const equipment::SystemResults &results);
    equipment::SystemInputs readInputs() const;
    void showResults(const equipment::SystemResults &results);
    // A user's edit: the system shown stores the form's inputs.
    void storeEdit();
    void storeInputs(equipment::SystemInputs inputs);
    // One write of the inputs and the system's calculation; the row as stored.
    std::optional<NodeRow> storeItem(const equipment::SystemInputs &inputs);
    void blowerChosen(int index);
    void cooling1Clicked(bool ticked);
    void airflowAutoClicked(bool ticked);
    int itemId() const;

    Job &m_job;
    AppState &m_state;
    const DesignConditions &m_design;
    ItemLoadReadouts *m_readouts;
    EditorRegistry *m_editors;
    LoadRollUp *m_rollUp = nullptr;
    QButtonGroup *m_blowerGroup = nullptr;
    std::function<void(const QString &key)> m_calculate;
    QString m_key = kNoItemKey;    // the system shown and stored (txtID)
    QString m_rowKey = kNoItemKey; // the row being loaded or shown
};

} // namespace corvane
