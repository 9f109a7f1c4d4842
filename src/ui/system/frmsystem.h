#pragma once
// The system editor: one `system` item of the job tree. Its inputs (blower
// heat, appliance scenario, load month, air-volume type, supply temperatures,
// airflow, winter humidification), the hot-water pipe lines, and the
// equipment selection: the design loads the roll-up stored, the catalogue
// search, the pick with its capacity check and the Manual S worksheet.
//
// The form binds its fields to the system's row of `nodes` and to the rules
// of calc/equipment; it computes nothing itself. Control names follow the
// program's form (cD1(i), fptmans(i), fpdseer(i), ...); the arrays are public
// so that the main window and tests reach them by index. Fields of an array
// that the form does not use are null.

#include "job/jobservices.h"
#include "ui/editors/itemeditor.h"

#include <QWidget>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;
class QTextBrowser;

namespace quenta {
class calcDouble;
}
namespace tavrel {
class Tavrel;
}

namespace corvane {

class EditorRegistry;
class Job;
struct AppState;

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
    static inline const QString kShrRangeMessage = QStringLiteral("Enter as percentage between 40 and 90");

    // readouts: the main window's three load read-outs (may be null).
    FrmSystem(Job &job, ItemLoadReadouts *readouts, EditorRegistry *editors = nullptr, QWidget *parent = nullptr);
    ~FrmSystem() override;

    // EditorForm
    QString formName() const override { return kFormName; }
    QString itemKey() const override { return m_key; }
    // Stores the system shown (nothing while no system was loaded). Traps nothing.
    void SaveNode() override;

    // ItemEditor
    QWidget *editorWidget() override { return this; }
    // Fills the form from the system's row; a failure is reported and leaves
    // the form showing no system (the next store writes nothing).
    void LoadNode(const QString &key) override;
    void PopNames() override;

    // Stores the record, puts the pipe loss, the blower heat and 0 into the
    // read-outs and stores again (nothing is stored while loading).
    void UpdateSysTotals();
    // The pipe grid's total as text ("" without lines), also shown in fpdsinput(0).
    QString addPipeLoss();
    // Rewrites the system's stored pipe lines from the grid.
    void SavePipeLoss();
    void GetSens();
    void ChkCapacity();
    // Runs the Manual S worksheet on the fields.
    void CallCalcManS();
    // Lists makers and proposes ranges, shows the search and runs it.
    void ShowEquipmentSelection();
    void PopSearchAC();
    void PopSearchHP();
    void PopSearchFurn();
    // A pick of row `row` (1 = first data row) of vsflexunit(grid).
    void pickRow(int grid, int row);
    // The pipe drill-down's pick (an empty key: the pick was cleared).
    void pipePicked(const QString &key);
    // The pipe panel's buttons: 0 Add, 1 Remove, 2 Update, 3 Print.
    void vbtinternal_Click(int index);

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

    tavrel::Tavrel *dd2 = nullptr;
    std::array<quenta::calcDouble *, 3> fpDS3{};
    std::array<QLineEdit *, 2> fpdsinput{};
    QTableWidget *vsfpipe = nullptr;
    std::array<QPushButton *, 4> vbtinternal{};
    QCheckBox *chkhum = nullptr;
    quenta::calcDouble *fpdRH = nullptr;

    std::array<QLineEdit *, 4> fpdmans{};
    std::array<QLineEdit *, 76> fptmans{};
    std::array<QLineEdit *, 34> fpdseer{};
    std::array<quenta::calcDouble *, 2> cdmans{};
    QCheckBox *chklatent = nullptr;
    QLabel *Label25 = nullptr;
    std::array<QPushButton *, 6> vbtmanS{};

    QGroupBox *Frame17 = nullptr; // "Select Equipment"
    std::array<QRadioButton *, 2> opttype{};
    std::array<QComboBox *, 7> cmbfuel{};
    std::array<QLineEdit *, 2> fptacf{};
    QLineEdit *Text2 = nullptr;
    QLineEdit *Text3 = nullptr;
    std::array<QTableWidget *, 2> vsflexunit{};
    std::array<QPushButton *, 30> vbtopt{};
    std::array<QLabel *, 4> rangeLabels{}; // "EER", "to", "HSPF", "to"

    QGroupBox *FrameManS = nullptr; // "Manual S Expanded"
    std::array<QCheckBox *, 2> Check3{};
    QGroupBox *Frame11 = nullptr; // "Information"
    QTextBrowser *rtbnote = nullptr;

private:
    static inline const QString kSystemTag = QStringLiteral("system");

    // A help file of the data folder as HTML; an empty pane when it cannot be
    // read (the help pane is optional).
    static void showHelp(QTextBrowser *pane, const QString &path);
    void buildLayout();
    void connectHandlers();
    void guard(const QString &procName, const std::function<void()> &body);
    void loadRow(const QString &key);
    void storeRow();
    void setupPipeGrid(double widthFactor03, double widthFactor35, double widthFactor6);
    void designLoads(const class NodeRow &row);
    void derivedDesignValues();
    void designWetBulb();
    void humidificationClicked();
    void storeHumidity();
    void recalcHandler(bool marks);
    void blowerChosen(int index);
    void cooling1Clicked(bool ticked);
    void airflowAutoClicked(bool ticked);
    void latentClicked(bool ticked);
    void shrChanged();
    void kwChanged();
    void includeClicked(int index, bool ticked);
    void manSButton(int index);
    void showImport();
    // Shows the equipment tab scrolled to one of its frames.
    void revealInEquipmentTab(QWidget *frame);
    void pipeFieldsChanged();
    double lineLoss() const;
    void setField(QLineEdit *field, const QString &text);
    double num(const QLineEdit *field) const;
    int itemId() const;
    bool loading() const;
    void clearMakerLists();
    void clearSearchResults();
    void runSearch(int kind);

    Job &m_job;
    AppState &m_state;
    ItemLoadReadouts *m_readouts;
    EditorRegistry *m_editors;
    QString m_key = kNoItemKey;    // the system shown and stored (txtID)
    QString m_rowKey = kNoItemKey; // the row being loaded or shown
    int m_pipeId = 0;
    double m_pipeFactor = 0;
    double m_lineLoss = 0;
    // The maker each grid's last search ran with, which a pick stores.
    std::array<QString, 2> m_searchMaker;
    bool m_cooling = true; // the outdoor grid holds an air-conditioner search
};

} // namespace corvane
