#include "ui/editors/frmcustinfo.h"

#include "calc/design/designconditions.h"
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

// Indoor design conditions a job starts with until defaults are saved: the
// method's standard 70 F heating, 75 F cooling and 50% relative humidity.
const QString kStandardWinterIndoor = QStringLiteral("70");
const QString kStandardSummerIndoor = QStringLiteral("75");
const QString kStandardHumidity = QStringLiteral("50%");

// Dates are stored as ISO text; rows written with the month first read too.
QDate storedDate(const QString &text)
{
    QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid())
        date = QDate::fromString(text.section(QLatin1Char(' '), 0, 0), QStringLiteral("M/d/yyyy"));
    return date;
}

bool hasText(const Value &value)
{
    return !value.text().isEmpty();
}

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
    connect(txtcust[0], &QLineEdit::textChanged, this, update);
    connect(txtcust[10], &QLineEdit::textChanged, this, update);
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
        clearCustomerFields();
        fpddate->setDate(QDate::currentDate());
        setTemperature(2, kStandardWinterIndoor);
        setTemperature(3, kStandardSummerIndoor);
        setHumidity(kStandardHumidity);
        fillStates();

        Recordset defaults = m_state.dbSettings.openRecordset(QStringLiteral("SELECT * FROM defaults"));
        if (!defaults.eof()) {
            selectStoredCity(defaults.field("BinState"), defaults.field("BinCity"));
            setIndoorConditions(defaults);
            setTemperature(0, defaults.field("BinWinter").text());
            setTemperature(1, defaults.field("BinSummer").text());
        }

        selectMeasure(0);
        const Value unit = m_state.dbSettings.scalar(
            QStringLiteral("SELECT value1 FROM settings WHERE form = ? AND \"option\" = ? ORDER BY rowid"),
            {Value("frmSetup"), Value("defaultmeasure")});
        if (!unit.isNull())
            selectMeasure(static_cast<int>(Val(unit.text())));
        updateConditions();
    });
}

void FrmCustInfo::LoadNode(const QString &nodeKey)
{
    TrapVoid(EditorRegistry::kJobInfoForm, QStringLiteral("LoadNode(") + nodeKey + QStringLiteral(")"), [this] {
        Recordset row = m_state.dbLoadData.openRecordset(
            QStringLiteral("SELECT * FROM custdata WHERE job = ? ORDER BY rowid LIMIT 1"), {kWorkingJob});
        if (row.eof())
            return; // a job never saved: the form keeps what Form_Load and the user put there
        const QDate date = storedDate(row.field("Date").text());
        if (date.isValid())
            fpddate->setDate(date);
        for (int i = 0; i < static_cast<int>(txtcust.size()); ++i) {
            if (i != 10 && txtcust[i])
                txtcust[i]->setText(row.field(customerColumn(i)).text());
        }
        txtcust24->setPlainText(row.field("Instnotes").text());

        selectStoredCity(row.field("BinState"), row.field("BinCity"));
        // The job's own outdoor temperatures replace the weather table's.
        setTemperature(0, row.field("winteroutdoor").text());
        setTemperature(1, row.field("summeroutdoor").text());

        if (row.field("humidity").isNull()) {
            // A row written before the humidity choice existed: the saved defaults.
            Recordset defaults = m_state.dbSettings.openRecordset(QStringLiteral("SELECT * FROM defaults"));
            if (!defaults.eof())
                setIndoorConditions(defaults);
        } else {
            setIndoorConditions(row);
        }
        selectMeasure(static_cast<int>(row.field("FtOrIn").number()));
        updateConditions();
    });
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

void FrmCustInfo::clearCustomerFields()
{
    for (QLineEdit *field : txtcust) {
        if (field)
            field->clear();
    }
    txtcust24->clear();
}

// --- Weather lists -----------------------------------------------------------

void FrmCustInfo::fillStates()
{
    const QStringList states = WeatherStates(m_state.dbWeather);
    {
        const QSignalBlocker blockState(cmbbindata[1]);
        const QSignalBlocker blockCity(cmbbindata[0]);
        cmbbindata[1]->clear();
        cmbbindata[1]->addItems(states);
        if (states.isEmpty())
            cmbbindata[0]->clear();
    }
    if (!states.isEmpty())
        stateChanged();
}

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
        const auto row = FindWeatherCity(m_state.dbWeather, cmbbindata[1]->currentText(),
                                         cmbbindata[0]->currentText());
        if (!row)
            return;
        setTemperature(0, row->texts[2]); // winter: heating 99% dry bulb
        setTemperature(1, row->texts[3]); // summer: cooling 1% dry bulb
        txtDR->setText(row->Range);
        lblBinData[0]->setText(row->texts[0] + QStringLiteral(" ft"));
        lblBinData[1]->setText(row->texts[1] + QStringLiteral("\u00B0 N"));
        const QString range = DailyRangeName(row->Range);
        if (!range.isEmpty())
            lblBinData[2]->setText(range);
    });
    updateConditions();
}

bool FrmCustInfo::selectWeather(int index, const QString &text)
{
    QComboBox *list = cmbbindata[index];
    const int found = list->findText(text, Qt::MatchFixedString);
    if (found < 0)
        return false;
    {
        const QSignalBlocker block(list);
        list->setCurrentIndex(found);
    }
    // Choosing from the list runs its handler, also for the entry already shown.
    if (index == 1)
        stateChanged();
    else
        cityChanged();
    return true;
}

void FrmCustInfo::selectStoredCity(const Value &state, const Value &city)
{
    // An empty value names no city: there is nothing to select.
    if (hasText(state) && !selectWeather(1, state.text()))
        prompt().message(kWeatherMessage, PromptIcon::Critical);
    if (hasText(city) && !selectWeather(0, city.text()))
        prompt().message(kWeatherMessage, PromptIcon::Critical);
}

// --- Field helpers -----------------------------------------------------------

void FrmCustInfo::setIndoorConditions(const Recordset &row)
{
    setTemperature(2, row.field("idesignwin").text());
    setTemperature(3, row.field("idesignsum").text());
    setHumidity(row.field("humidity").text());
}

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
