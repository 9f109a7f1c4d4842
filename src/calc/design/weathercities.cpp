/*
 * Serves the weather city lists and single-city look-ups, and runs the adding, changing and
 * deleting of a user's own city. The controller's methods share `fields`: a new state picks that
 * state's first city, and cityChanged() then loads that city's stored values, daily range and lock
 * label. Cities are read through m_weather, while records are written and deleted through
 * m_weatherCust. After a store or a delete the lists are read again, so m_weather has to see the
 * changes made through m_weatherCust.
 */
#include "weathercities.h"

#include "data/database.h"
#include "data/numbers.h"
#include "data/prompt.h"

#include <QRegularExpression>

#include <cmath>

namespace corvane {

namespace {

// Position i means the same column here, in kCityValueRules, in the pointer array of
// FindWeatherCity() and in `texts` and `fields.values`, so a change of order has to be made in
// them all together.
const char *const kNumericColumns[8] = {"Elevation", "Latitude", "winter",   "summer",
                                        "cwetbulb",  "grains55", "grains50", "grains45"};

// What each numeric field of a user's city may hold: its caption, a range
// that takes every city of the supplied table with room to spare, and
// whether the loads need it (the coincident wet bulb is shown only).
struct CityValueRule {
    const char *caption;
    double low, high;
    bool needed;
};
const CityValueRule kCityValueRules[8] = {
    {"Elevation (feet)", -1000, 15000, true},    {"Latitude (degrees north)", 0, 90, true},
    {"Heating 99% Dry Bulb", -70, 80, true},     {"Cooling 1% Dry Bulb", 40, 130, true},
    {"Coincident Wet Bulb", 30, 100, false},     {"Design Grains (55% RH)", -150, 200, true},
    {"Design Grains (50% RH)", -150, 200, true}, {"Design Grains (45% RH)", -150, 200, true},
};

QStringList firstColumn(Recordset rs)
{
    QStringList out;
    for (; !rs.eof(); rs.moveNext())
        out << rs.field(0).text();
    return out;
}

} // namespace

// Tests in the order empty, form, range and returns the first failure. index must be 0 to 7, as
// the table is read without a check. With index 1 and the text "95" the result begins: Latitude
// (degrees north) "95" is not a number from 0 to 90.
QString CityValueProblem(int index, const QString &text)
{
    const CityValueRule &rule = kCityValueRules[index];
    const QString caption = QLatin1String(rule.caption);
    const QString range = QStringLiteral("a number from %1 to %2").arg(rule.low).arg(rule.high);
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return rule.needed ? QStringLiteral("%1 is empty. The loads need it: type %2, then press Add/Update again.")
                                 .arg(caption, range)
                           : QString();
    // At least one digit must come before the point, so "-5" and "72.5" match while ".5", "1e3"
    // and "1,200" do not.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]*)?$"));
    const double value = number.match(typed).hasMatch() ? typed.toDouble() : std::nan("");
    // Text that is no number has become NaN, which fails both comparisons, so the negated test
    // catches it along with values out of range. Written as value < low || value > high, the test
    // would let NaN through.
    if (!(value >= rule.low && value <= rule.high))
        return QStringLiteral("%1 \"%2\" is not %3. Correct it, then press Add/Update again.")
            .arg(caption, typed, range);
    return {};
}

QStringList WeatherStates(Database &weather)
{
    return firstColumn(weather.openRecordset("SELECT DISTINCT State FROM bindata ORDER BY State"));
}

QStringList WeatherCities(Database &weather, const QString &state)
{
    return firstColumn(weather.openRecordset("SELECT DISTINCT City FROM bindata WHERE State = ? ORDER BY City",
                                             {Value(state)}));
}

std::optional<WeatherCityRecord> FindWeatherCity(Database &weather, const QString &state, const QString &city)
{
    Recordset rs = weather.openRecordset("SELECT * FROM bindata WHERE State = ? AND City = ? LIMIT 1",
                                         {Value(state), Value(city)});
    if (rs.eof())
        return std::nullopt;
    WeatherCityRecord r;
    r.State = rs.field("State").text();
    r.City = rs.field("City").text();
    // Same order as kNumericColumns, so one loop fills the numbers and the texts.
    double *numbers[8] = {&r.Elevation, &r.Latitude, &r.winter,   &r.summer,
                          &r.cwetbulb,  &r.grains55, &r.grains50, &r.grains45};
    for (int i = 0; i < 8; ++i) {
        const Value v = rs.field(kNumericColumns[i]);
        r.texts[i] = v.text();
        *numbers[i] = v.number();
    }
    r.Range = rs.field("Range").text();
    r.MJ8 = rs.field("MJ8").toBool();
    return r;
}

QString DailyRangeName(const QString &rangeClass)
{
    const QString c = rangeClass.toUpper();
    if (c == "L")
        return QStringLiteral("Low");
    if (c == "M")
        return QStringLiteral("Medium");
    if (c == "H")
        return QStringLiteral("High");
    return QString();
}

CityDataController::CityDataController(Database &weather, Database &weatherCust)
    : m_weather(weather)
    , m_weatherCust(weatherCust)
{
}

void CityDataController::fill()
{
    rebuildLists(QString(), QString(), false);
}

void CityDataController::rebuildLists(const QString &state, const QString &city, bool keepShown)
{
    // Clearing a combo empties its text too; the text is then set when the
    // list has entries.
    fields.states = WeatherStates(m_weather);
    // keepShown applies only if there is a state to list; the given state is then taken without
    // looking it up in the list.
    fields.state = fields.states.isEmpty() ? QString() : keepShown ? state : fields.states.first();
    fields.cities = WeatherCities(m_weather, fields.state);
    if (fields.cities.isEmpty()) {
        fields.city.clear();
        fields.mj8Visible = false;
        return;
    }
    fields.city = keepShown ? city : fields.cities.first();
    // cityChanged() looks up fields.state together with fields.city, so both must be set before
    // this call.
    cityChanged();
}

void CityDataController::stateChanged()
{
    const QStringList cities = WeatherCities(m_weather, fields.state);
    fields.cities.clear();
    if (cities.isEmpty()) {
        // The city combo is cleared with its text; the shown values stay as
        // the starting values of a new city.
        fields.city.clear();
        fields.mj8Visible = false;
        return;
    }
    fields.city = cities.first();
    cityChanged();
    fields.cities = cities;
}

void CityDataController::cityChanged()
{
    const auto row = FindWeatherCity(m_weather, fields.state, fields.city);
    if (!row) {
        // A name being typed: the shown values stay as a new city's start,
        // and a new city is never one of the table's own.
        fields.mj8Visible = false;
        return;
    }
    fields.values = row->texts;
    const QString range = row->Range.toLower();
    if (range == "h")
        fields.range = High;
    else if (range == "m")
        fields.range = Medium;
    else if (range == "l")
        fields.range = Low;
    fields.mj8Visible = row->MJ8;
}

// Looks the city up twice: the combined query tells whether it exists and is locked, and the
// user's table supplies the record to delete.
void CityDataController::deleteCity()
{
    const auto row = FindWeatherCity(m_weather, fields.state, fields.city);
    if (!row)
        return;
    if (row->MJ8) {
        prompt().message("This city is an entry provided by ACCA in MJ8 Table 1 and cannot be deleted.");
        return;
    }
    if (prompt().question("Are you sure you want to remove this entry?", PromptButtons::YesNo, PromptIcon::Question)
        != PromptAnswer::Yes)
        return;
    Recordset rs = m_weatherCust.openTable("bindata_cust", "State = ? AND City = ?",
                                           {Value(fields.state), Value(fields.city)});
    // A city found by the combined query need not be in the user's table, so this second look-up
    // can still come back empty.
    if (rs.eof()) {
        prompt().message("Record not found!", PromptIcon::Exclamation);
        return;
    }
    rs.deleteRecord();
    prompt().message("Record deleted.", PromptIcon::Information);
    // The deleted city is no longer there to select, so the fields go back to the first state and
    // its first city.
    rebuildLists(QString(), QString(), false);
}

// Refuses in turn a blank name, a locked city and a bad value, and asks only when these tests have
// passed, so a refusal leaves the database untouched.
void CityDataController::addOrUpdate()
{
    if (fields.state.trimmed().isEmpty() || fields.city.trimmed().isEmpty()) {
        prompt().message("A city needs a state and a city name. Type both, then press Add/Update again.",
                         PromptIcon::Exclamation);
        return;
    }
    const auto row = FindWeatherCity(m_weather, fields.state, fields.city);
    // No row means a new city, which is let through; only a row marked MJ8 stops here.
    if (row && row->MJ8) {
        prompt().message("This city is an entry provided by ACCA in MJ8 Table 1 and cannot be modified.");
        return;
    }
    // A typo would become a design condition of every job of the city.
    for (int i = 0; i < 8; ++i) {
        const QString problem = CityValueProblem(i, fields.values[i]);
        if (!problem.isEmpty()) {
            prompt().message(problem, PromptIcon::Exclamation);
            return;
        }
    }
    if (prompt().question("Are you sure you want to add or update this city?", PromptButtons::YesNo,
                          PromptIcon::Question)
        != PromptAnswer::Yes)
        return;
    Recordset rs = m_weatherCust.openTable("bindata_cust", "State = ? AND City = ?",
                                           {Value(fields.state), Value(fields.city)});
    // A record of the same state and city is changed in place, so storing a city twice does not
    // make a second record.
    if (rs.eof())
        rs.addNew();
    else
        rs.edit();
    rs.setField("State", Value(fields.state));
    rs.setField("City", Value(fields.city));
    for (int i = 0; i < 8; ++i) {
        // The tab's numeric fields take whole numbers; an empty field stores Null.
        const QString text = fields.values[i].trimmed();
        // Of the eight fields only cwetbulb can be empty here, since CityValueProblem() refuses
        // the other seven when blank.
        rs.setField(kNumericColumns[i],
                    text.isEmpty() ? Value() : Value(static_cast<std::int64_t>(ToInt32(Val(text)))));
    }
    if (fields.range == High)
        rs.setField("Range", Value("h"));
    else if (fields.range == Medium)
        rs.setField("Range", Value("m"));
    else if (fields.range == Low)
        rs.setField("Range", Value("l"));
    rs.update();
    // rebuildLists() takes references and writes to these same fields, so it is handed copies.
    // With keepShown true the stored city stays selected and its values are read back.
    const QString state = fields.state;
    const QString city = fields.city;
    rebuildLists(state, city, true);
    prompt().message("Record added/updated.");
}

} // namespace corvane
