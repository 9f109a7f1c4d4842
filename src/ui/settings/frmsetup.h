#pragma once
// The settings editor "Setup": the company record, the user's weather cities,
// duct sizing and schedules, the name lists of new items, the defaults of new
// systems and windows, the option switches and the altitude correction
// tables. Created once at start-up (its load sets every program-wide option
// value) and kept for the run; the main window shows it for the tree's fixed
// "Setup" item and loads no item into it.
//
// Every option box stores its row at once; the defaults tabs are stored by
// "Save Defaults", the company fields by "Apply", the altitude grids by "Save
// Changes"; name-list and schedule commands write at once. The records live
// in data/setup; the form copies its widgets into them.
//
// Control names follow the program's form (txtcust(i), vaBtn1(i), cD1(i) ...);
// the arrays are public so that the main window and tests reach them.

#include "data/setup/namelists.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace quenta {
class calcDouble;
}
namespace tavrel {
class Tavrel;
}

namespace corvane {

struct AppState;
class CityDataPage;

class FrmSetup : public QWidget {
    Q_OBJECT
public:
    using CalcField = quenta::calcDouble;

    explicit FrmSetup(AppState &state, QWidget *parent = nullptr);
    ~FrmSetup() override;

    // The load: company, shading pick, option rows, duct sizing, window-size
    // and unit options, defaults record, weather cities, the first name list
    // and the altitude grids. A database failure passes to the caller.
    void Form_Load();
    // Nothing is pending on this form: every change is already stored.
    void SaveNode() {}
    // Shows the schedule named by the number in fpdsduct(index).
    void RefreshDuctScreen(int index);

    QTabWidget *SSTab1 = nullptr;
    std::array<QPushButton *, 14> vaBtn1{};

    // "&Company Information"
    std::array<QLineEdit *, 9> txtcust{};
    // "City Data"
    CityDataPage *cityData = nullptr;
    // "Duct Sizing"
    std::array<CalcField *, 13> fpDuct{};
    std::array<QLineEdit *, 14> fpdsduct{}; // (0) schedule number, (1..9) sizes, (10..13) duct classes
    QLineEdit *txtduct0 = nullptr;
    QComboBox *cmbduct8 = nullptr;
    std::array<QRadioButton *, 3> optnum{};
    QGroupBox *Frame7 = nullptr; // height and width
    QGroupBox *Frame8 = nullptr; // diameter
    // "Names"
    std::array<QRadioButton *, 10> optName{};
    QTableWidget *vsfg0 = nullptr;
    QLineEdit *txtName = nullptr;
    std::array<QCheckBox *, 3> chkAuto{};
    QCheckBox *chkWindowSize = nullptr;
    // "Defaults - Other"
    std::array<QRadioButton *, 2> optMeasure{};
    std::array<QLineEdit *, 8> txtWall{};
    tavrel::Tavrel *dd = nullptr;
    QLineEdit *fpShade = nullptr;
    QCheckBox *chkTabletDrag = nullptr;
    QCheckBox *chkAutoPeak = nullptr;
    QCheckBox *ckOctoberFlag = nullptr;
    QCheckBox *ChkHumidifier = nullptr;
    QCheckBox *CkRoomDim = nullptr;
    QCheckBox *ChkIntLoad = nullptr;
    QLineEdit *fplSetInt = nullptr;
    // "Defaults - System"
    std::array<QCheckBox *, 3> chknom{};
    QCheckBox *Check2 = nullptr;
    std::array<QRadioButton *, 2> optLoadMo{};
    QCheckBox *Check1 = nullptr;
    std::array<CalcField *, 6> cD1{};
    std::array<QLabel *, 2> Label4{};
    QLabel *Label62_3 = nullptr;
    std::array<QRadioButton *, 3> optBlower{};
    QComboBox *Combo2 = nullptr;
    std::array<QRadioButton *, 4> optLoads{};
    // "&Equipment Selection"
    QTableWidget *vsfg1 = nullptr; // heating
    QTableWidget *vsfg2 = nullptr; // cooling

private:
    void buildLayout();
    QWidget *buildCompanyTab();
    QWidget *buildDuctTab();
    QWidget *buildNamesTab();
    QWidget *buildOtherDefaultsTab();
    QWidget *buildSystemDefaultsTab();
    QWidget *buildEquipmentTab();
    void connectHandlers();

    // Load steps.
    void loadCompany();
    void prepareShading();
    void loadOptions();
    void loadDuctSizing();
    void loadDefaultsRecord();
    void loadAltitudeGrids();
    void applyFieldWidths();

    // Handlers.
    void flagClicked(QCheckBox *box, const QString &key, bool AppState::*value);
    void intLoadClicked();
    void intLoadThresholdChanged();
    void sensibleClicked();
    void blowerChosen(int index);
    void ctdClicked();
    void saveDefaults();
    void applyCompany();
    void cancelCompany();
    void ductFieldChanged(int index);
    void scheduleFieldChanged(int index);
    void scheduleNumberTyped();
    void shapeChosen();
    void addOrUpdateSchedule();
    void deleteSchedule();
    void showNameList(int list);
    void nameRowSelected();
    void nameCommand(void (setup::NameListEditor::*command)());
    void saveAltitudeGrids();

    // The name editor's list, current row and scratch fields onto the tab.
    void showNames();
    void showSchedule(const QString &number, bool typed);
    bool eventFilter(QObject *watched, QEvent *event) override;

    AppState &m_state;
    setup::NameListEditor m_names;
    bool m_loading = false;
    QButtonGroup *m_measureGroup = nullptr;
    QButtonGroup *m_nameGroup = nullptr;
    QButtonGroup *m_numberGroup = nullptr;
    QButtonGroup *m_loadMonthGroup = nullptr;
    QButtonGroup *m_blowerGroup = nullptr;
    QButtonGroup *m_loadsGroup = nullptr;
};

} // namespace corvane
