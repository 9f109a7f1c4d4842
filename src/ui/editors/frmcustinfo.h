#pragma once
// The job information editor "Customer Information": the customer and site
// fields, the weather city, the outdoor and indoor design temperatures, the
// indoor humidity and the dimension unit of the open job, stored in the job's
// row of `custdata`.
//
// Its controls are the open job's live design conditions: every change the
// user makes (and every value the form's own code puts in) is copied at once
// into the design conditions it was given (the program's, which start-up
// hands on to the calculations and reports) and, for the unit, into the
// state's gMeasure. Nothing outside reads these widgets.
//
// Control names follow the program's form: cmbbindata(1) state and
// cmbbindata(0) city, cD1(0..3) winter/summer outdoor and winter/summer
// indoor temperatures, txtcust(i) customer fields, and so on; the arrays are
// public so that the main window and tests reach them by index.

#include "calc/design/jobinfo.h"
#include "job/editorregistry.h"
#include "job/jobservices.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace quenta {
class calcDouble;
}

namespace corvane {

struct AppState;
class Recordset;
class Value;

// The calculator number field the form places for its temperatures.
using CalcField = quenta::calcDouble;

class FrmCustInfo : public QWidget, public EditorForm, public JobInfoFields {
    Q_OBJECT
public:
    static inline const QString kWeatherMessage = kWeatherUpdatedMessage;
    static inline const QString kJobNumberMessage = QStringLiteral("Job Number cannot this symbol.");
    static inline const QString kIniFileName = QStringLiteral("Pellix.ini");
    static inline const QString kIniSection = QStringLiteral("Consultant");

    // editors: the registry the form registers itself in and through which a
    // unit change reaches the door, window and skylight editors (may be null).
    explicit FrmCustInfo(AppState &state, DesignConditions &conditions, EditorRegistry *editors = nullptr,
                         QWidget *parent = nullptr);
    ~FrmCustInfo() override;

    // The load step: today's date, empty customer fields, the weather lists
    // with their first state and city, then the saved defaults and the default
    // unit. Runs once the databases are open, and again for every new job.
    void Form_Load();
    // Shows the working row of the job (nothing changes when there is none).
    // nodeKey only names the procedure in an error report.
    void LoadNode(const QString &nodeKey);

    // EditorForm: writes the form into the working row; marks every system for
    // recalculation when the city or a design value changed. Traps nothing.
    QString formName() const override { return EditorRegistry::kJobInfoForm; }
    QString itemKey() const override { return QString(); }
    void SaveNode() override;

    // JobInfoFields: the job-number field txtcust(10).
    QString jobNumber() const override;
    void setJobNumber(const QString &jobNumber) override;
    void focusJobNumber() override;

    // The buttons' actions, as their clicks run them.
    void SaveAsDefault();    // vbtnav(0) "Save as Default"
    void ImportConsultant(); // vbtnav(31) "Import"

    // Outdoor design conditions.
    enum List { ListCity, ListState, ListCount };
    std::array<QComboBox *, ListCount> cmbbindata{};
    enum Temperature { WinterOutdoor, SummerOutdoor, WinterIndoor, SummerIndoor, TemperatureCount };
    std::array<CalcField *, TemperatureCount> cD1{};
    enum CityValue { CityElevation, CityLatitude, CityDailyRange, CityValueCount };
    std::array<QLabel *, CityValueCount> lblBinData{};
    QLineEdit *txtDR = nullptr;     // the city's daily range letter (kept hidden)
    QPushButton *vbtnav0 = nullptr; // "Save as Default"
    // Indoor design conditions.
    QComboBox *cmbRH = nullptr;
    // Job options.
    enum Measure { MeasureFeet, MeasureInches, MeasureCount };
    std::array<QRadioButton *, MeasureCount> optMeasure{};
    // Customer information; CustUnused has no field (nullptr).
    enum Customer {
        CustName,
        CustAddress1,
        CustAddress2,
        CustCity,
        CustState,
        CustZip,
        CustHomePhone,
        CustWorkPhone,
        CustEmail,
        CustUnused,
        CustJobNumber,
        CustConsultant,
        CustomerCount
    };
    std::array<QLineEdit *, CustomerCount> txtcust{};
    QPlainTextEdit *txtcust24 = nullptr; // installation notes
    QDateEdit *fpddate = nullptr;
    QPushButton *vbtnav31 = nullptr; // "Import"
    // The notes switch and the notes group.
    enum Page { PageConditions, PageNotes, PageCount };
    std::array<QPushButton *, PageCount> vbtNotes{};
    QGroupBox *frameNotes = nullptr;

private:
    void buildLayout();
    QWidget *buildDesignPage();
    QWidget *buildCustomerGroup();
    void connectHandlers();
    void applyColumnWidths();
    static QString customerColumn(int index);

    // The event handlers.
    void stateChanged();                // cmbbindata_Change(1)
    void cityChanged();                 // cmbbindata_Change(0)
    void temperatureChanged(int index); // change of cD1(index)
    void measureClicked(int index);     // optMeasure_Click
    void jobNumberLostFocus();          // txtcust_LostFocus(10)
    void notesClicked(int index);       // vbtNotes click

    // Shows the design conditions and the unit in the controls (the job number
    // too when withJobNumber), then updates the object from them.
    void showConditions(bool withJobNumber);
    // Fills the weather lists and selects the state and city, without
    // running their handlers.
    void showWeatherLists(const QString &state, const QString &city);
    // A weather city's values: the outdoor temperatures, the daily range and
    // the display lines.
    void showCityValues(const DesignConditions &shown);
    // The cities of the chosen state; the first is chosen as a click would.
    void fillCities();
    void selectMeasure(int unit);
    void setTemperature(int index, const QString &text);
    void setHumidity(const QString &text);
    // Copies the controls into the design conditions.
    void updateConditions();

    bool eventFilter(QObject *watched, QEvent *event) override;

    AppState &m_state;
    DesignConditions &m_conditions;
    EditorRegistry *m_editors;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_designPage = nullptr;
    QButtonGroup *m_measureGroup = nullptr;
};

} // namespace corvane
