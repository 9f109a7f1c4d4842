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
#include <QStackedWidget>

namespace corvane {

namespace {

// The editors whose size presets are captioned in the dimension unit, in the
// order their load step runs again after a unit change.
const std::array<const char *, 3> kUnitEditors = {"frmDoor", "frmSkylight", "frmWindow"};

} // namespace

QString FrmCustInfo::customerColumn(int index)
{
    // The custdata column behind each customer field txtcust(i); "" for index 9.
    static const std::array<const char *, 12> columns = {
        "Name", "address1", "address2", "City", "State", "Zip", "homeph", "workph", "email", "", "tempjob",
        "salesconsultant"};
    return QLatin1String(columns.at(index));
}

FrmCustInfo::FrmCustInfo(AppState &state, EditorRegistry *editors, QWidget *parent)
    : QWidget(parent), m_state(state), m_editors(editors)
{
    setObjectName(EditorRegistry::kJobInfoForm);
    setWindowTitle(QStringLiteral("Customer Information"));
    buildLayout();
    connectHandlers();
    txtcust[10]->installEventFilter(this);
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
    if (m_editors)
        m_editors->unregisterForm(this);
}

void FrmCustInfo::connectHandlers()
{
    // Each handler runs as an entry point: a failure is reported and the
    // form stays usable.
    const auto on = [this](const char *procName, auto handler) {
        return [this, procName, handler](auto &&...) {
            GuardEntry(EditorRegistry::kJobInfoForm, QLatin1String(procName), handler,
                       {&m_state.gTreeBusy, &m_state.gLoadingNode});
        };
    };
    connect(cmbbindata[1], &QComboBox::currentIndexChanged, this, on("cmbbindata_Change", [this] { stateChanged(); }));
    connect(cmbbindata[0], &QComboBox::currentIndexChanged, this, on("cmbbindata_Change", [this] { cityChanged(); }));
    for (CalcField *field : cD1) {
        connect(field, &CalcField::Change, this, [this, on](int index) {
            on("cD1_Change", [this, index] { temperatureChanged(index); })();
        });
    }
    const auto update = on("updateConditions", [this] { updateConditions(); });
    connect(cmbRH, &QComboBox::currentIndexChanged, this, update);
    for (QLineEdit *field : txtcust) {
        if (field)
            connect(field, &QLineEdit::textChanged, this, update);
    }
    connect(txtcust24, &QPlainTextEdit::textChanged, this, update);
    connect(fpddate, &QDateEdit::dateChanged, this, update);
    for (int i = 0; i < 2; ++i) {
        connect(optMeasure[i], &QRadioButton::toggled, this, [this, i, on](bool checked) {
            if (checked)
                on("optMeasure_Click", [this, i] { measureClicked(i); })();
        });
        connect(vbtNotes[i], &QPushButton::clicked, this, on("vbtNotes_Click", [this, i] { notesClicked(i); }));
    }
    connect(vbtnav0, &QPushButton::clicked, this, on("vbtnav_Click", [this] { SaveAsDefault(); }));
    connect(vbtnav31, &QPushButton::clicked, this, on("vbtnav_Click", [this] { ImportConsultant(); }));
}

// --- Loading ---------------------------------------------------------------

void FrmCustInfo::Form_Load()
{
    TrapVoid(EditorRegistry::kJobInfoForm, QStringLiteral("Form_Load"), [this] {
        applyColumnWidths();
        updateConditions();
        DesignConditions started = designConditions();
        StartNewJobInfo(m_state, started);
        designConditions() = started;
        showConditions(true);
    });
}

void FrmCustInfo::LoadNode(const QString &nodeKey)
{
    TrapVoid(EditorRegistry::kJobInfoForm, QStringLiteral("LoadNode(") + nodeKey + QStringLiteral(")"), [this] {
        updateConditions();
        DesignConditions loaded = designConditions();
        if (!LoadJobInfo(m_state, loaded))
            return; // a job never saved: the form keeps what Form_Load and the user put there
        designConditions() = loaded;
        showConditions(false);
    });
}

void FrmCustInfo::showConditions(bool withJobNumber)
{
    // Filling a control updates the object as it goes: the values come from a copy.
    const DesignConditions shown = designConditions();
    if (shown.jobDate.isValid())
        fpddate->setDate(shown.jobDate);
    const std::array<const QString *, 12> fields = {
        &shown.customerName, &shown.address1,  &shown.address2,  &shown.customerCity,
        &shown.customerState, &shown.zip,      &shown.homePhone, &shown.workPhone,
        &shown.email,         nullptr,         &shown.jobNumber, &shown.salesConsultant};
    for (int i = 0; i < static_cast<int>(txtcust.size()); ++i) {
        if (txtcust[i] && fields[i] && (i != 10 || withJobNumber))
            txtcust[i]->setText(*fields[i]);
    }
    txtcust24->setPlainText(shown.notes);
    showWeatherLists(shown.binState, shown.binCity);
    showCityValues(shown);
    setTemperature(2, shown.winterIndoorText);
    setTemperature(3, shown.summerIndoorText);
    setHumidity(shown.humidity);
    selectMeasure(m_state.gMeasure == MeasureUnit::Feet ? 0 : 1);
    updateConditions();
}

void FrmCustInfo::showWeatherLists(const QString &state, const QString &city)
{
    const QSignalBlocker blockState(cmbbindata[1]);
    const QSignalBlocker blockCity(cmbbindata[0]);
    cmbbindata[1]->clear();
    cmbbindata[1]->addItems(WeatherStates(m_state.dbWeather));
    cmbbindata[1]->setCurrentIndex(cmbbindata[1]->findText(state, Qt::MatchFixedString));
    cmbbindata[0]->clear();
    if (cmbbindata[1]->currentIndex() >= 0)
        cmbbindata[0]->addItems(WeatherCities(m_state.dbWeather, cmbbindata[1]->currentText()));
    cmbbindata[0]->setCurrentIndex(cmbbindata[0]->findText(city, Qt::MatchFixedString));
}

void FrmCustInfo::showCityValues(const DesignConditions &shown)
{
    setTemperature(0, shown.winterOutdoorText);
    setTemperature(1, shown.summerOutdoorText);
    txtDR->setText(shown.dailyRange);
    lblBinData[0]->setText(shown.elevationLabel);
    lblBinData[1]->setText(shown.latitudeLabel);
    lblBinData[2]->setText(shown.dailyRangeLabel);
}

void FrmCustInfo::applyColumnWidths()
{
    // Text longer than its column could not be stored: the fields take no more.
    for (int i = 0; i < static_cast<int>(txtcust.size()); ++i) {
        if (!txtcust[i])
            continue;
        const auto width = m_state.dbLoadData.columnWidth(QStringLiteral("custdata"),
                                                          customerColumn(i));
        if (width)
            txtcust[i]->setMaxLength(*width);
    }
}

// --- Weather lists -----------------------------------------------------------

void FrmCustInfo::fillCities()
{
    const QStringList cities = WeatherCities(m_state.dbWeather, cmbbindata[1]->currentText());
    {
        const QSignalBlocker block(cmbbindata[0]);
        cmbbindata[0]->clear();
        cmbbindata[0]->addItems(cities);
    }
    if (!cities.isEmpty())
        cityChanged();
}

void FrmCustInfo::stateChanged()
{
    TrapVoid(EditorRegistry::kJobInfoForm, QStringLiteral("cmbbindata_Change"), [this] { fillCities(); });
    updateConditions();
}

void FrmCustInfo::cityChanged()
{
    TrapVoid(EditorRegistry::kJobInfoForm, QStringLiteral("cmbbindata_Change"), [this] {
        updateConditions();
        DesignConditions shown = designConditions();
        if (ApplyWeatherCity(m_state.dbWeather, shown))
            showCityValues(shown);
    });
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
    DesignConditions &dc = designConditions();
    dc.winterOutdoor = cD1[0]->DoubleValue();
    dc.summerOutdoor = cD1[1]->DoubleValue();
    dc.winterIndoor = cD1[2]->DoubleValue();
    dc.summerIndoor = cD1[3]->DoubleValue();
    dc.winterOutdoorText = cD1[0]->Text();
    dc.summerOutdoorText = cD1[1]->Text();
    dc.winterIndoorText = cD1[2]->Text();
    dc.summerIndoorText = cD1[3]->Text();
    dc.humidity = cmbRH->currentText();
    dc.dailyRange = txtDR->text();
    dc.binState = cmbbindata[1]->currentText();
    dc.binCity = cmbbindata[0]->currentText();
    dc.elevationLabel = lblBinData[0]->text();
    dc.latitudeLabel = lblBinData[1]->text();
    dc.dailyRangeLabel = lblBinData[2]->text();
    dc.customerName = txtcust[0]->text();
    dc.jobNumber = txtcust[10]->text();
    dc.jobDate = fpddate->date();
    dc.address1 = txtcust[1]->text();
    dc.address2 = txtcust[2]->text();
    dc.customerCity = txtcust[3]->text();
    dc.customerState = txtcust[4]->text();
    dc.zip = txtcust[5]->text();
    dc.homePhone = txtcust[6]->text();
    dc.workPhone = txtcust[7]->text();
    dc.email = txtcust[8]->text();
    dc.salesConsultant = txtcust[11]->text();
    dc.notes = txtcust24->toPlainText();
}

// --- Handlers ----------------------------------------------------------------

void FrmCustInfo::temperatureChanged(int)
{
    updateConditions();
    if (!m_state.dbLoadData.isOpen())
        return; // no job database: nothing to mark
    TrapVoid(EditorRegistry::kJobInfoForm, QStringLiteral("cD1_Change"), [this] { MarkAllSystemsRecalc(m_state.dbLoadData); });
}

void FrmCustInfo::measureClicked(int index)
{
    m_state.gMeasure = index == 0 ? MeasureUnit::Feet : MeasureUnit::Inches;
    if (!m_editors)
        return;
    TrapVoid(EditorRegistry::kJobInfoForm, QStringLiteral("optMeasure_Click"), [this] {
        const BusyCursor busy;
        // The editors neither save nor recalculate while they reload.
        const FlagScope treeBusy(m_state.gTreeBusy, true);
        for (const char *name : kUnitEditors) {
            if (auto *editor = dynamic_cast<ReloadableEditor *>(m_editors->form(QLatin1String(name))))
                editor->Form_Load();
        }
    });
}

void FrmCustInfo::jobNumberLostFocus()
{
    const QString number = txtcust[10]->text();
    for (const QChar c : number) {
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            txtcust[10]->clear();
            txtcust[10]->setFocus();
            prompt().message(kJobNumberMessage);
            return;
        }
    }
}

void FrmCustInfo::notesClicked(int index)
{
    vbtNotes[index]->setChecked(true);
    m_pages->setCurrentWidget(vbtNotes[0]->isChecked() ? m_designPage : frameNotes);
    if (!vbtNotes[0]->isChecked())
        frameNotes->raise();
}

bool FrmCustInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtcust[10] && event->type() == QEvent::FocusOut) {
        // Leaving the window or opening a menu is not leaving the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            GuardEntry(EditorRegistry::kJobInfoForm, QStringLiteral("txtcust_LostFocus"), [this] { jobNumberLostFocus(); });
    }
    return QWidget::eventFilter(watched, event);
}

// --- Job number --------------------------------------------------------------

QString FrmCustInfo::jobNumber() const
{
    return txtcust[10]->text();
}

void FrmCustInfo::setJobNumber(const QString &jobNumber)
{
    txtcust[10]->setText(jobNumber);
}

void FrmCustInfo::focusJobNumber()
{
    show();
    raise();
    txtcust[10]->setFocus();
}

} // namespace corvane
