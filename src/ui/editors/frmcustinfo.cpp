/*
 * Keeps the form's controls and the shared design conditions in step, in both directions. Loading
 * changes a copy of the conditions, assigns it back and fills the controls from it; edits go the
 * other way, through handlers that end in updateConditions, which reads the controls afresh.
 * Because filling a control can fire the same signals as an edit, the loading code blocks some of
 * them and closes with an explicit updateConditions. Temperature edits also mark the job's systems
 * for recalculation, and a unit change reloads the editors that depend on it. The controls must be
 * built before handlers are connected or conditions are read.
 */
#include "ui/editors/frmcustinfo.h"

#include "calc/design/designconditions.h"
#include "calc/design/jobinfo.h"
#include "calc/design/weathercities.h"
#include "controls/calcfield/calcdouble.h"
#include "data/appstate.h"
#include "data/errors.h"
#include "data/helpers.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "job/flagscope.h"
#include "job/nodekey.h"
#include "job/recalcflags.h"
#include "ui/common/entryguard.h"
#include "ui/common/windowhelpers.h"
#include "ui/editors/reloadableeditor.h"
#include "ui/editors/toolbarkeys.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <memory>
#include <vector>

namespace corvane {

namespace {

// The editors whose size presets are captioned in the dimension unit, in the
// order their load step runs again after a unit change.
const std::array<const char *, 3> kUnitEditors = {"frmDoor", "frmSkylight", "frmWindow"};

} // namespace

// The list follows the order of the Customer enum, so both must change together: index 10,
// CustJobNumber, gives "tempjob". An index outside the list makes at() throw.
QString FrmCustInfo::customerColumn(int index)
{
    // The custdata column behind each customer field; "" for CustUnused.
    static const std::array<const char *, CustomerCount> columns = {"Name",  "address1", "address2", "City",
                                                                    "State", "Zip",      "homeph",   "workph",
                                                                    "email", "",         "tempjob",  "salesconsultant"};
    return QLatin1String(columns.at(index));
}

FrmCustInfo::FrmCustInfo(AppState &state, DesignConditions &conditions, EditorRegistry *editors, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_conditions(conditions)
    , m_editors(editors)
{
    setObjectName(EditorRegistry::kJobInfoForm);
    setWindowTitle(QStringLiteral("Customer Information"));
    // The steps below dereference the controls, so the layout has to come first. The closing
    // updateConditions gives the shared conditions the form's starting values before any edit.
    buildLayout();
    connectHandlers();
    txtcust[CustJobNumber]->installEventFilter(this);
    forwardKeysToToolbar(this);
    KeepReadingTabOrder(this);
    // A new form measures in feet.
    m_state.gMeasure = MeasureUnit::Feet;
    if (m_editors)
        m_editors->registerForm(this);
    updateConditions();
}

FrmCustInfo::~FrmCustInfo()
{
    // The registry was handed a plain pointer to this form, which must not stay there once the
    // form is gone.
    if (m_editors)
        m_editors->unregisterForm(this);
}

void FrmCustInfo::connectHandlers()
{
    // Each handler runs as an entry point: a failure is reported and the
    // form stays usable.
    const auto on = [this](const char *procName, auto handler) {
        // The parameter pack swallows whatever arguments a signal sends, so one wrapper fits
        // signals of different signatures. A handler that needs an argument, such as the
        // temperature index, captures it in a lambda of its own first.
        return [this, procName, handler](auto &&...) {
            GuardEntry(EditorRegistry::kJobInfoForm, QLatin1String(procName), handler,
                       {&m_state.gTreeBusy, &m_state.gLoadingNode});
        };
    };
    connect(cmbbindata[ListState], &QComboBox::currentIndexChanged, this,
            on("cmbbindata_Change", [this] { stateChanged(); }));
    connect(cmbbindata[ListCity], &QComboBox::currentIndexChanged, this,
            on("cmbbindata_Change", [this] { cityChanged(); }));
    for (CalcField *field : cD1) {
        connect(field, &CalcField::Change, this,
                [this, on](int index) { on("cD1_Change", [this, index] { temperatureChanged(index); })(); });
    }
    const auto update = on("updateConditions", [this] { updateConditions(); });
    connect(cmbRH, &QComboBox::currentIndexChanged, this, update);
    for (QLineEdit *field : txtcust) {
        if (field)
            connect(field, &QLineEdit::textChanged, this, update);
    }
    connect(txtcust24, &QPlainTextEdit::textChanged, this, update);
    connect(fpddate, &QDateEdit::dateChanged, this, update);
    for (int i = 0; i < MeasureCount; ++i) {
        // A switch of unit toggles two buttons, one off and one on. Acting only on the checked one
        // runs the unit change once.
        connect(optMeasure[i], &QRadioButton::toggled, this, [this, i, on](bool checked) {
            if (checked)
                on("optMeasure_Click", [this, i] { measureClicked(i); })();
        });
    }
    for (int i = 0; i < PageCount; ++i)
        connect(vbtNotes[i], &QPushButton::clicked, this, on("vbtNotes_Click", [this, i] { notesClicked(i); }));
    connect(vbtnav0, &QPushButton::clicked, this, on("vbtnav_Click", [this] { SaveAsDefault(); }));
    connect(vbtnav31, &QPushButton::clicked, this, on("vbtnav_Click", [this] { ImportConsultant(); }));
}

// --- Loading ---------------------------------------------------------------

void FrmCustInfo::Form_Load()
{
    // The copy starts from what the controls hold now, because updateConditions runs before it is
    // taken. If StartNewJobInfo throws, the shared conditions have not yet received its partly
    // filled values.
    TrapVoid(EditorRegistry::kJobInfoForm, QStringLiteral("Form_Load"), [this] {
        applyColumnWidths();
        updateConditions();
        DesignConditions started = m_conditions;
        StartNewJobInfo(m_state, started);
        m_conditions = started;
        showConditions(true);
    });
}

void FrmCustInfo::LoadNode(const QString &nodeKey)
{
    TrapVoid(EditorRegistry::kJobInfoForm, QStringLiteral("LoadNode(") + nodeKey + QStringLiteral(")"), [this] {
        updateConditions();
        DesignConditions loaded = m_conditions;
        if (!LoadJobInfo(m_state, loaded))
            return; // a job never saved: the form keeps what Form_Load and the user put there
        m_conditions = loaded;
        // The row's job number is not put in its field. The updateConditions call that ends
        // showConditions then copies the field's own text over the loaded number, so the number on
        // the form wins.
        showConditions(false);
    });
}

void FrmCustInfo::showConditions(bool withJobNumber)
{
    // Filling a control updates the object as it goes: the values come from a copy.
    const DesignConditions shown = m_conditions;
    // Showing the job's own temperatures is no edit: its results were computed
    // with them, so no system is marked for recalculation.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    // The blockers live until the function returns, so the temperature fields set further down
    // stay silent. That is why the final updateConditions is needed: no signal reports their new
    // values.
    for (auto *field : cD1)
        if (field)
            quiet.push_back(std::make_unique<QSignalBlocker>(field));
    if (shown.jobDate.isValid())
        fpddate->setDate(shown.jobDate);
    // Entries stand in the order of txtcust, with a null at CustUnused. Index 10 in the loop below
    // is CustJobNumber.
    const std::array<const QString *, 12> fields = {
        &shown.customerName,  &shown.address1, &shown.address2,  &shown.customerCity,
        &shown.customerState, &shown.zip,      &shown.homePhone, &shown.workPhone,
        &shown.email,         nullptr,         &shown.jobNumber, &shown.salesConsultant};
    for (int i = 0; i < static_cast<int>(txtcust.size()); ++i) {
        if (txtcust[i] && fields[i] && (i != 10 || withJobNumber))
            txtcust[i]->setText(*fields[i]);
    }
    txtcust24->setPlainText(shown.notes);
    showWeatherLists(shown.binState, shown.binCity);
    // The outdoor values come from the conditions being shown, not from the weather table, so
    // temperatures the user changed for this job survive a reload.
    showCityValues(shown);
    setTemperature(WinterIndoor, shown.winterIndoorText);
    setTemperature(SummerIndoor, shown.summerIndoorText);
    setHumidity(shown.humidity);
    selectMeasure(m_state.gMeasure == MeasureUnit::Feet ? MeasureFeet : MeasureInches);
    updateConditions();
}

void FrmCustInfo::showWeatherLists(const QString &state, const QString &city)
{
    // Clearing and refilling a list changes its current index. Unblocked, that would run the state
    // and city handlers and replace the job's temperatures with the weather city's.
    const QSignalBlocker blockState(cmbbindata[ListState]);
    const QSignalBlocker blockCity(cmbbindata[ListCity]);
    cmbbindata[ListState]->clear();
    cmbbindata[ListState]->addItems(WeatherStates(m_state.dbWeather));
    // The match ignores case, so "tx" finds "TX". A state that is not listed gives -1, which
    // selects nothing and leaves the city list empty as well.
    cmbbindata[ListState]->setCurrentIndex(cmbbindata[ListState]->findText(state, Qt::MatchFixedString));
    cmbbindata[ListCity]->clear();
    if (cmbbindata[ListState]->currentIndex() >= 0)
        cmbbindata[ListCity]->addItems(WeatherCities(m_state.dbWeather, cmbbindata[ListState]->currentText()));
    cmbbindata[ListCity]->setCurrentIndex(cmbbindata[ListCity]->findText(city, Qt::MatchFixedString));
}

void FrmCustInfo::showCityValues(const DesignConditions &shown)
{
    setTemperature(WinterOutdoor, shown.winterOutdoorText);
    setTemperature(SummerOutdoor, shown.summerOutdoorText);
    txtDR->setText(shown.dailyRange);
    lblBinData[CityElevation]->setText(shown.elevationLabel);
    lblBinData[CityLatitude]->setText(shown.latitudeLabel);
    lblBinData[CityDailyRange]->setText(shown.dailyRangeLabel);
}

void FrmCustInfo::applyColumnWidths()
{
    // Text longer than its column could not be stored: the fields take no more.
    for (int i = 0; i < static_cast<int>(txtcust.size()); ++i) {
        if (!txtcust[i])
            continue;
        // CustUnused, whose column name is empty, never gets here because its field is null. A
        // column that reports no width leaves the field's limit alone; otherwise setMaxLength also
        // cuts text already in the field.
        const auto width = m_state.dbLoadData.columnWidth(QStringLiteral("custdata"), customerColumn(i));
        if (width)
            txtcust[i]->setMaxLength(*width);
    }
}

// --- Weather lists -----------------------------------------------------------

void FrmCustInfo::fillCities()
{
    // The cities are read before the old list is cleared, so a failed read leaves that list in
    // place.
    const QStringList cities = WeatherCities(m_state.dbWeather, cmbbindata[ListState]->currentText());
    {
        // Adding items to an empty list selects the first one by itself. The blocker keeps that
        // silent, and cityChanged is then called once, after the list is complete. With no cities
        // it is not called, and the previous city's values stay.
        const QSignalBlocker block(cmbbindata[ListCity]);
        cmbbindata[ListCity]->clear();
        cmbbindata[ListCity]->addItems(cities);
    }
    if (!cities.isEmpty())
        cityChanged();
}

void FrmCustInfo::stateChanged()
{
    TrapVoid(EditorRegistry::kJobInfoForm, QStringLiteral("cmbbindata_Change"), [this] { fillCities(); });
    // This stands outside the trap so that the conditions take the newly chosen state even when
    // filling the cities fails.
    updateConditions();
}

void FrmCustInfo::cityChanged()
{
    TrapVoid(EditorRegistry::kJobInfoForm, QStringLiteral("cmbbindata_Change"), [this] {
        // ApplyWeatherCity works on the copy, so the new selection has to be in the conditions
        // before the copy is taken. The temperature fields are not blocked here: unlike loading a
        // job, choosing a city can mark the systems for recalculation.
        updateConditions();
        DesignConditions shown = m_conditions;
        if (ApplyWeatherCity(m_state.dbWeather, shown))
            showCityValues(shown);
    });
    // The daily range field and the city labels have no handlers, so their new values reach the
    // conditions only through this call.
    updateConditions();
}

// --- Field helpers -----------------------------------------------------------

void FrmCustInfo::setTemperature(int index, const QString &text)
{
    // A value that is no number (an empty column) leaves the field as it is.
    if (IsNumeric(text))
        cD1[index]->setText(text.trimmed());
}

void FrmCustInfo::setHumidity(const QString &text)
{
    // A humidity that is not in the list keeps the current choice instead of clearing it.
    const int found = cmbRH->findText(text, Qt::MatchFixedString);
    if (found >= 0)
        cmbRH->setCurrentIndex(found);
}

void FrmCustInfo::selectMeasure(int unit)
{
    if (unit != 0 && unit != 1)
        return;
    optMeasure[unit]->setChecked(true); // runs the unit change when it is one
}

void FrmCustInfo::updateConditions()
{
    // Only reads the controls, so it cannot set off another change and may be called repeatedly.
    // Each temperature is taken both as a number and as text; the text is what showConditions
    // later puts back.
    DesignConditions &dc = m_conditions;
    dc.winterOutdoor = cD1[WinterOutdoor]->DoubleValue();
    dc.summerOutdoor = cD1[SummerOutdoor]->DoubleValue();
    dc.winterIndoor = cD1[WinterIndoor]->DoubleValue();
    dc.summerIndoor = cD1[SummerIndoor]->DoubleValue();
    dc.winterOutdoorText = cD1[WinterOutdoor]->Text();
    dc.summerOutdoorText = cD1[SummerOutdoor]->Text();
    dc.winterIndoorText = cD1[WinterIndoor]->Text();
    dc.summerIndoorText = cD1[SummerIndoor]->Text();
    dc.humidity = cmbRH->currentText();
    dc.dailyRange = txtDR->text();
    dc.binState = cmbbindata[ListState]->currentText();
    dc.binCity = cmbbindata[ListCity]->currentText();
    dc.elevationLabel = lblBinData[CityElevation]->text();
    dc.latitudeLabel = lblBinData[CityLatitude]->text();
    dc.dailyRangeLabel = lblBinData[CityDailyRange]->text();
    dc.customerName = txtcust[CustName]->text();
    dc.jobNumber = txtcust[CustJobNumber]->text();
    dc.jobDate = fpddate->date();
    dc.address1 = txtcust[CustAddress1]->text();
    dc.address2 = txtcust[CustAddress2]->text();
    dc.customerCity = txtcust[CustCity]->text();
    dc.customerState = txtcust[CustState]->text();
    dc.zip = txtcust[CustZip]->text();
    dc.homePhone = txtcust[CustHomePhone]->text();
    dc.workPhone = txtcust[CustWorkPhone]->text();
    dc.email = txtcust[CustEmail]->text();
    dc.salesConsultant = txtcust[CustConsultant]->text();
    dc.notes = txtcust24->toPlainText();
}

// --- Handlers ----------------------------------------------------------------

void FrmCustInfo::temperatureChanged(int)
{
    // The index is ignored because all fields are copied together. The copy comes before the
    // database check so that the conditions follow the edit even with no job open.
    updateConditions();
    if (!m_state.dbLoadData.isOpen())
        return; // no job database: nothing to mark
    TrapVoid(EditorRegistry::kJobInfoForm, QStringLiteral("cD1_Change"),
             [this] { MarkAllSystemsRecalc(m_state.dbLoadData); });
}

void FrmCustInfo::measureClicked(int index)
{
    // Set before the reload, since the editors caption their presets in the current unit, and
    // before the early return, so the unit also changes without a registry.
    m_state.gMeasure = index == MeasureFeet ? MeasureUnit::Feet : MeasureUnit::Inches;
    if (!m_editors)
        return;
    TrapVoid(EditorRegistry::kJobInfoForm, QStringLiteral("optMeasure_Click"), [this] {
        const BusyCursor busy;
        // The editors neither save nor recalculate while they reload.
        const FlagScope treeBusy(m_state.gTreeBusy, true);
        for (const char *name : kUnitEditors) {
            // An editor that is not registered, or is not reloadable, gives a null cast and is
            // skipped.
            if (auto *editor = dynamic_cast<ReloadableEditor *>(m_editors->form(QLatin1String(name))))
                editor->Form_Load();
        }
    });
}

void FrmCustInfo::jobNumberLostFocus()
{
    const QString number = txtcust[CustJobNumber]->text();
    for (const QChar c : number) {
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // One quote discards the whole number: 12'4 leaves an empty field, and clearing it
            // also empties the number in the conditions. Returning at the first quote gives one
            // message however many there are, and a further focus loss finds nothing to reject.
            txtcust[CustJobNumber]->clear();
            txtcust[CustJobNumber]->setFocus();
            prompt().message(kJobNumberMessage);
            return;
        }
    }
}

void FrmCustInfo::notesClicked(int index)
{
    // Checking the button again keeps a second click on the current page from switching it off.
    // The page is chosen from the state of the PageConditions button, not from the index, which
    // relies on the two buttons excluding each other.
    vbtNotes[index]->setChecked(true);
    m_pages->setCurrentWidget(vbtNotes[PageConditions]->isChecked() ? m_designPage : frameNotes);
    if (!vbtNotes[PageConditions]->isChecked())
        frameNotes->raise();
}

bool FrmCustInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtcust[CustJobNumber] && event->type() == QEvent::FocusOut) {
        // Leaving the window or opening a menu is not leaving the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            GuardEntry(EditorRegistry::kJobInfoForm, QStringLiteral("txtcust_LostFocus"),
                       [this] { jobNumberLostFocus(); });
    }
    // The event is passed on even after the check, so the field still handles its own loss of
    // focus.
    return QWidget::eventFilter(watched, event);
}

// --- Job number --------------------------------------------------------------

QString FrmCustInfo::jobNumber() const
{
    return txtcust[CustJobNumber]->text();
}

void FrmCustInfo::setJobNumber(const QString &jobNumber)
{
    // A text that differs from the current one fires textChanged, which carries the new number
    // into the conditions.
    txtcust[CustJobNumber]->setText(jobNumber);
}

void FrmCustInfo::focusJobNumber()
{
    // The form is shown and raised first because a hidden field cannot take the focus at once.
    show();
    raise();
    txtcust[CustJobNumber]->setFocus();
}

} // namespace corvane
