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
    // vaBtn1: the buttons of every tab (the first two are the City Data
    // page's own).
    enum Button {
        ButtonCityDelete,
        ButtonCityAddUpdate,
        ButtonNameUp,
        ButtonNameDown,
        ButtonNameAdd,
        ButtonNameUpdate,
        ButtonNameDelete,
        ButtonSaveOtherDefaults,
        ButtonCompanyApply,
        ButtonCompanyCancel,
        ButtonSaveSystemDefaults,
        ButtonScheduleAddUpdate,
        ButtonScheduleDelete,
        ButtonSaveAltitude,
        ButtonCount
    };
    std::array<QPushButton *, ButtonCount> vaBtn1{};

    // "&Company Information"
    enum Company {
        CompanyName,
        CompanyAddress,
        CompanyCity,
        CompanyState,
        CompanyZip,
        CompanyPhone,
        CompanyFax,
        CompanyEmail,
        CompanyConsultant,
        CompanyCount
    };
    std::array<QLineEdit *, CompanyCount> txtcust{};
    // "City Data"
    CityDataPage *cityData = nullptr;
    // "Duct Sizing"
    // fpDuct: the minimum, maximum and target velocities of the supply and
    // return sides (the system and zones, and the runouts) and the CFM per
    // runout.
    enum Velocity {
        VelocityMinSupply,
        VelocityMinSupplyRunout,
        VelocityMaxSupply,
        VelocityMaxSupplyRunout,
        VelocityTargetSupply,
        VelocityTargetSupplyRunout,
        CfmPerRunout,
        VelocityMinReturn,
        VelocityMinReturnRunout,
        VelocityMaxReturn,
        VelocityMaxReturnRunout,
        VelocityTargetReturn,
        VelocityTargetReturnRunout,
        VelocityCount
    };
    std::array<CalcField *, VelocityCount> fpDuct{};
    // fpdsduct: the shown schedule's number and sizes (the starting size, the
    // maximum and the increment of the height, the width and the diameter),
    // then the schedule of each velocity column.
    enum ScheduleField {
        ScheduleNumber,
        HeightStart,
        HeightMax,
        HeightStep,
        WidthStart,
        WidthMax,
        WidthStep,
        DiameterStart,
        DiameterMax,
        DiameterStep,
        ScheduleSupply,
        ScheduleSupplyRunout,
        ScheduleReturn,
        ScheduleReturnRunout,
        ScheduleCount
    };
    std::array<QLineEdit *, ScheduleCount> fpdsduct{};
    QLineEdit *txtduct0 = nullptr;
    QComboBox *cmbduct8 = nullptr;
    enum NumberRule { NumbersEven, NumbersOdd, NumbersAll, NumbersCount };
    std::array<QRadioButton *, NumbersCount> optnum{};
    QGroupBox *Frame7 = nullptr; // height and width
    QGroupBox *Frame8 = nullptr; // diameter
    // "Names"
    // optName: one per name list, in the order of setup::NameListCaptions().
    enum NameList {
        NamesCeiling,
        NamesDoor,
        NamesFloor,
        NamesRoom,
        NamesSkylight,
        NamesSystem,
        NamesWall,
        NamesWindow,
        NamesInfiltration,
        NamesZone,
        NameListCount
    };
    std::array<QRadioButton *, NameListCount> optName{};
    QTableWidget *vsfg0 = nullptr;
    QLineEdit *txtName = nullptr;
    enum AutoCheck { AutoWalls, AutoFloors, AutoCeilings, AutoCount };
    std::array<QCheckBox *, AutoCount> chkAuto{};
    QCheckBox *chkWindowSize = nullptr;
    // "Defaults - Other"
    enum Measure { MeasureFeet, MeasureInches, MeasureCount };
    std::array<QRadioButton *, MeasureCount> optMeasure{};
    // txtWall: the wall name prefix of each direction.
    enum WallDirection {
        WallNorth,
        WallNortheast,
        WallEast,
        WallSoutheast,
        WallSouth,
        WallSouthwest,
        WallWest,
        WallNorthwest,
        WallCount
    };
    std::array<QLineEdit *, WallCount> txtWall{};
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
    enum Nominal { NominalSensible, NominalTotal, NominalKw, NominalCount };
    std::array<QCheckBox *, NominalCount> chknom{};
    QCheckBox *Check2 = nullptr;
    enum LoadMonth { MonthJuly, MonthOctober, MonthCount };
    std::array<QRadioButton *, MonthCount> optLoadMo{};
    QCheckBox *Check1 = nullptr;
    // cD1: the system calculation parameters and the blower's motor rating.
    enum Parameter {
        ParamHeatingSupply,
        ParamBaseboardBtu,
        ParamCoolingSupply,
        ParamCfmPerTon,
        ParamMotorRating,
        ParamSensiblePerTon,
        ParamCount
    };
    std::array<CalcField *, ParamCount> cD1{};
    // Label4: the captions of the two supply air temperatures.
    enum SupplyLabel { LabelHeatingSupply, LabelCoolingSupply, SupplyLabelCount };
    std::array<QLabel *, SupplyLabelCount> Label4{};
    QLabel *Label62_3 = nullptr;
    // optBlower: performance data adjusted for blower heat, not adjusted with
    // the motor unknown (500 W), not adjusted with the motor known.
    enum Blower { BlowerAdjusted, BlowerAssumed, BlowerKnownMotor, BlowerCount };
    std::array<QRadioButton *, BlowerCount> optBlower{};
    QComboBox *Combo2 = nullptr;
    // optLoads: the three appliance scenarios of the default loads table and
    // the custom estimate.
    enum LoadScenario { Loads1200, Loads2400, Loads3400, LoadsCustom, LoadsCount };
    std::array<QRadioButton *, LoadsCount> optLoads{};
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
