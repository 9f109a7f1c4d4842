#include "calc/design/jobinfo.h"

#include "calc/design/weathercities.h"
#include "data/errors.h"
#include "data/helpers.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "job/job.h"
#include "job/nodekey.h"
#include "job/recalcflags.h"

#include <iterator>
#include <limits>

namespace corvane {

namespace {

const QString kForm = QStringLiteral("frmCustInfo");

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

// The entry of list equal to text without regard to case; "" when none.
QString listed(const QStringList &list, const QString &text)
{
    for (const QString &entry : list) {
        if (entry.compare(text, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

void setHumidity(DesignConditions &dc, const QString &text)
{
    const QString choice = listed(HumidityChoices(), text);
    if (!choice.isEmpty())
        dc.humidity = choice;
}

// A row's indoor temperatures and humidity (idesignwin, idesignsum, humidity
// of custdata or defaults).
void setIndoorConditions(DesignConditions &dc, const Recordset &row)
{
    SetDesignTemperature(dc, 2, row.field(QStringLiteral("idesignwin")).text());
    SetDesignTemperature(dc, 3, row.field(QStringLiteral("idesignsum")).text());
    setHumidity(dc, row.field(QStringLiteral("humidity")).text());
}

// A stored state and city (BinState, BinCity); an empty value is skipped, one
// the lists do not hold shows the weather message.
void chooseStoredCity(Database &weather, DesignConditions &dc, const Value &state, const Value &city)
{
    if (!state.text().isEmpty() && !ChooseWeatherState(weather, dc, state.text()))
        prompt().message(kWeatherUpdatedMessage, PromptIcon::Critical);
    if (!city.text().isEmpty() && !ChooseWeatherCity(weather, dc, city.text()))
        prompt().message(kWeatherUpdatedMessage, PromptIcon::Critical);
}

// The customer's text fields and their custdata columns.
struct CustomerField {
    const char *column;
    QString DesignConditions::*member;
};
constexpr CustomerField kCustomerFields[] = {
    {"Name", &DesignConditions::customerName},   {"address1", &DesignConditions::address1},
    {"address2", &DesignConditions::address2},   {"City", &DesignConditions::customerCity},
    {"State", &DesignConditions::customerState}, {"Zip", &DesignConditions::zip},
    {"homeph", &DesignConditions::homePhone},    {"workph", &DesignConditions::workPhone},
    {"email", &DesignConditions::email},         {"salesconsultant", &DesignConditions::salesConsultant},
    {"Instnotes", &DesignConditions::notes},
};

void setMeasure(AppState &state, int unit)
{
    if (unit == 0)
        state.gMeasure = MeasureUnit::Feet;
    else if (unit == 1)
        state.gMeasure = MeasureUnit::Inches;
}

// A state's first city with its values; a state without cities empties the city.
void chooseFirstCity(Database &weather, DesignConditions &dc)
{
    const QStringList cities = WeatherCities(weather, dc.binState);
    if (cities.isEmpty()) {
        dc.binCity.clear();
        return;
    }
    dc.binCity = cities.front();
    ApplyWeatherCity(weather, dc);
}

} // namespace

const QStringList &HumidityChoices()
{
    static const QStringList choices{QStringLiteral("45%"), QStringLiteral("50%"), QStringLiteral("55%")};
    return choices;
}

void SetDesignTemperature(DesignConditions &dc, int index, const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    // Text that is no plain number is kept as typed and marks the value as
    // unusable (the recalculation names it); no earlier value survives.
    const double value = IsNumeric(trimmed) ? ToDouble(trimmed) : std::numeric_limits<double>::quiet_NaN();
    // Winter outdoor, summer outdoor, winter indoor, summer indoor.
    static constexpr struct {
        double DesignConditions::*value;
        QString DesignConditions::*text;
    } kTemperatures[] = {
        {&DesignConditions::winterOutdoor, &DesignConditions::winterOutdoorText},
        {&DesignConditions::summerOutdoor, &DesignConditions::summerOutdoorText},
        {&DesignConditions::winterIndoor, &DesignConditions::winterIndoorText},
        {&DesignConditions::summerIndoor, &DesignConditions::summerIndoorText},
    };
    if (index < 0 || index >= int(std::size(kTemperatures)))
        return;
    dc.*kTemperatures[index].value = value;
    dc.*kTemperatures[index].text = trimmed;
}

bool ApplyWeatherCity(Database &weather, DesignConditions &dc)
{
    const auto row = FindWeatherCity(weather, dc.binState, dc.binCity);
    if (!row)
        return false;
    SetDesignTemperature(dc, 0, row->texts[2]); // winter: heating 99% dry bulb
    SetDesignTemperature(dc, 1, row->texts[3]); // summer: cooling 1% dry bulb
    dc.dailyRange = row->Range;
    dc.elevationLabel = row->texts[0] + QStringLiteral(" ft");
    dc.latitudeLabel = row->texts[1] + QStringLiteral("\u00B0 N");
    const QString range = DailyRangeName(row->Range);
    if (!range.isEmpty())
        dc.dailyRangeLabel = range;
    return true;
}

bool ChooseWeatherState(Database &weather, DesignConditions &dc, const QString &state)
{
    const QString found = listed(WeatherStates(weather), state);
    if (found.isEmpty())
        return false;
    dc.binState = found;
    chooseFirstCity(weather, dc);
    return true;
}

bool ChooseWeatherCity(Database &weather, DesignConditions &dc, const QString &city)
{
    const QString found = listed(WeatherCities(weather, dc.binState), city);
    if (found.isEmpty())
        return false;
    dc.binCity = found;
    ApplyWeatherCity(weather, dc);
    return true;
}

void StartNewJobInfo(AppState &state, DesignConditions &dc)
{
    dc.jobNumber.clear();
    for (const CustomerField &field : kCustomerFields)
        (dc.*field.member).clear();
    dc.jobDate = QDate::currentDate();
    SetDesignTemperature(dc, 2, kStandardWinterIndoor);
    SetDesignTemperature(dc, 3, kStandardSummerIndoor);
    setHumidity(dc, kStandardHumidity);

    const QStringList states = WeatherStates(state.dbWeather);
    if (states.isEmpty()) {
        dc.binState.clear();
        dc.binCity.clear();
    } else {
        dc.binState = states.front();
        chooseFirstCity(state.dbWeather, dc);
    }

    Recordset defaults = state.dbSettings.openRecordset(QStringLiteral("SELECT * FROM defaults"));
    if (!defaults.eof()) {
        chooseStoredCity(state.dbWeather, dc, defaults.field(QStringLiteral("BinState")),
                         defaults.field(QStringLiteral("BinCity")));
        setIndoorConditions(dc, defaults);
        SetDesignTemperature(dc, 0, defaults.field(QStringLiteral("BinWinter")).text());
        SetDesignTemperature(dc, 1, defaults.field(QStringLiteral("BinSummer")).text());
    }

    state.gMeasure = MeasureUnit::Feet;
    const Value unit = state.dbSettings.scalar(
        QStringLiteral("SELECT value1 FROM settings WHERE form = ? AND \"option\" = ? ORDER BY rowid"),
        {Value("frmSetup"), Value("defaultmeasure")});
    if (!unit.isNull())
        setMeasure(state, static_cast<int>(Val(unit.text())));
}

bool LoadJobInfo(AppState &state, DesignConditions &dc)
{
    Recordset row = state.dbLoadData.openRecordset(
        QStringLiteral("SELECT * FROM custdata WHERE job = ? ORDER BY rowid LIMIT 1"), {kWorkingJob});
    if (row.eof())
        return false; // a job never saved: it keeps what it started with
    const auto text = [&row](const char *column) { return row.field(QLatin1String(column)).text(); };
    const QDate date = storedDate(text("Date"));
    if (date.isValid())
        dc.jobDate = date;
    for (const CustomerField &field : kCustomerFields)
        dc.*field.member = text(field.column);

    // No design temperature of the job open before survives: what this
    // job's record and city do not give stays unusable and is named.
    dc.winterOutdoor = dc.summerOutdoor = dc.winterIndoor = dc.summerIndoor = std::numeric_limits<double>::quiet_NaN();
    dc.winterOutdoorText.clear();
    dc.summerOutdoorText.clear();
    dc.winterIndoorText.clear();
    dc.summerIndoorText.clear();
    chooseStoredCity(state.dbWeather, dc, row.field(QStringLiteral("BinState")), row.field(QStringLiteral("BinCity")));
    // The job's own outdoor temperatures replace the weather table's.
    SetDesignTemperature(dc, 0, text("winteroutdoor"));
    SetDesignTemperature(dc, 1, text("summeroutdoor"));

    if (row.field(QStringLiteral("humidity")).isNull()) {
        // A row written before the humidity choice existed: the saved defaults.
        Recordset defaults = state.dbSettings.openRecordset(QStringLiteral("SELECT * FROM defaults"));
        if (!defaults.eof())
            setIndoorConditions(dc, defaults);
    } else {
        setIndoorConditions(dc, row);
    }
    setMeasure(state, static_cast<int>(row.field(QStringLiteral("FtOrIn")).number()));
    return true;
}

void StoreJobInfo(AppState &state, const DesignConditions &dc)
{
    Database &db = state.dbLoadData;
    Transaction transaction(db);
    Recordset row = db.openTable(QStringLiteral("custdata"), QStringLiteral("job = ?"), {kWorkingJob});
    if (row.eof())
        row.addNew();
    else
        row.edit();
    const auto set = [&row](const char *column, const Value &value) { row.setField(QLatin1String(column), value); };
    set("tempjob", dc.jobNumber);
    set("job", kWorkingJob);
    set("Date", dc.jobDate.toString(Qt::ISODate));
    for (const CustomerField &field : kCustomerFields)
        set(field.column, dc.*field.member);

    // The values the loads depend on: a change marks every system.
    bool changed = false;
    const auto compareAndSet = [&](const char *column, const Value &value) {
        SetIfChanged(row.field(QLatin1String(column)), value, changed);
        set(column, value);
    };
    compareAndSet("BinCity", dc.binCity);
    compareAndSet("BinState", dc.binState);
    compareAndSet("winteroutdoor", dc.winterOutdoorText);
    compareAndSet("summeroutdoor", dc.summerOutdoorText);
    compareAndSet("idesignwin", dc.winterIndoor);
    compareAndSet("idesignsum", dc.summerIndoor);
    compareAndSet("humidity", dc.humidity);
    set("FtOrIn", state.gMeasure == MeasureUnit::Feet ? 0 : 1);
    row.update();
    // The row and the marks go together: a saved change is never left unmarked.
    if (changed)
        MarkAllSystemsRecalc(db);
    transaction.commit();
}

JobInfoSession::JobInfoSession(AppState &state, DesignConditions &dc, Job &job, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_dc(dc)
{
    connect(&job, &Job::newJobBuilt, this,
            [this] { TrapVoid(kForm, QStringLiteral("Form_Load"), [this] { StartNewJobInfo(m_state, m_dc); }); });
    connect(&job, &Job::jobAboutToLoad, this,
            [this] { TrapVoid(kForm, QStringLiteral("LoadNode(custinfo)"), [this] { LoadJobInfo(m_state, m_dc); }); });
}

void JobInfoSession::store()
{
    StoreJobInfo(m_state, m_dc);
}

} // namespace corvane
