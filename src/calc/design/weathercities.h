// The weather cities: the supplied table bindata_pellix (wbin.mdb) and the
// user's table bindata_cust (wbincust.mdb), read together through the query
// `bindata`. State and city names reach SQL only as parameters.
// The supplied cities are those of Manual J 8th edition Table 1 (Table 1A
// for the United States): design dry bulbs, daily range, grains, elevation
// and latitude.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace corvane {

class Database;

struct WeatherCityRecord {
    QString State;
    QString City;
    double Elevation = 0; // feet
    double Latitude = 0;  // degrees north
    double winter = 0;    // heating 99% dry bulb, F
    double summer = 0;    // cooling 1% dry bulb, F
    double cwetbulb = 0;  // coincident wet bulb, F
    double grains55 = 0;  // design grains difference at 55% indoor RH
    double grains50 = 0;
    double grains45 = 0;
    QString Range;    // daily range class "L", "M", "H", case as stored
    bool MJ8 = false; // a city of the method's Table 1: cannot be changed
    // Texts of the numeric columns as stored ("" for an empty value), in the
    // order Elevation, Latitude, winter, summer, cwetbulb, grains55, grains50, grains45.
    std::array<QString, 8> texts;
};

// Distinct states of `bindata`, ascending.
QStringList WeatherStates(Database &weather);
// Distinct cities of a state, ascending.
QStringList WeatherCities(Database &weather, const QString &state);
// The first `bindata` row of the pair; nullopt when there is none.
std::optional<WeatherCityRecord> FindWeatherCity(Database &weather, const QString &state, const QString &city);

// Why the text of a user's city's numeric field (index in the order of
// WeatherCityRecord::texts) cannot be stored: no number, outside the
// field's plausible range, or empty where the loads need it. The message
// names the field and the range; "" when the text can be stored.
QString CityValueProblem(int index, const QString &text);

// "Low", "Medium", "High" for a class letter in either case; "" otherwise.
QString DailyRangeName(const QString &rangeClass);

// The tab "City Data" of the settings editor, without its widgets: the form
// copies its combo texts, numeric fields and range option into `fields` and
// back. Adds, changes and deletes the user's own cities; the supplied Table 1
// cities are locked.
class CityDataController {
public:
    enum RangeOption { NoRange = -1, High = 0, Medium = 1, Low = 2 };

    struct Fields {
        QString state;                 // cmbbindata(0)
        QString city;                  // cmbbindata(1)
        QStringList states;            // the state combo's list
        QStringList cities;            // the city combo's list
        std::array<QString, 8> values; // fpBin(0..7)
        int range = NoRange;           // optBinDR
        bool mj8Visible = false;       // lblMJ8City shown
    };

    static inline const QString kMj8Label = QStringLiteral("This city is part of MJ8 Table 1 and cannot be modified.");

    CityDataController(Database &weather, Database &weatherCust);

    Fields fields;

    // Fills the lists when the settings editor loads: the first state and its cities.
    void fill();
    // A state was typed or chosen (fields.state).
    void stateChanged();
    // A city was typed or chosen (fields.city).
    void cityChanged();
    // The "Delete" button.
    void deleteCity();
    // The "Add/Update" button. A blank state or city name is refused with a
    // message; nothing is asked or stored.
    void addOrUpdate();

private:
    void rebuildLists(const QString &state, const QString &city, bool keepShown);

    Database &m_weather;
    Database &m_weatherCust;
};

} // namespace corvane
