#pragma once
// The tab "City Data" of the settings editor: one weather city at a time, and
// the buttons that add, change and delete the user's own cities. The logic
// lives in CityDataController (calc/design/weathercities.h); the page copies
// its widgets into the controller's fields before each action and shows the
// fields afterwards. The settings editor hosts the page.

#include "calc/design/weathercities.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace corvane {

class Database;

class CityDataPage : public QWidget {
    Q_OBJECT
public:
    CityDataPage(Database &weather, Database &weatherCust, QWidget *parent = nullptr);

    // Fills the lists with the first state and its cities (the settings
    // editor's load step).
    void Form_Load();

    CityDataController &controller() { return m_controller; }

    enum List { ListState, ListCity, ListCount };
    std::array<QComboBox *, ListCount> cmbbindata{}; // both editable
    // fpBin: whole numbers, in the order of the controller's values.
    enum Value {
        ValueElevation,
        ValueLatitude,
        ValueHeatingDryBulb,
        ValueCoolingDryBulb,
        ValueWetBulb,
        ValueGrains55,
        ValueGrains50,
        ValueGrains45,
        ValueCount
    };
    std::array<QLineEdit *, ValueCount> fpBin{};
    // optBinDR: the daily range, by the controller's range number.
    enum Range { RangeHigh, RangeMedium, RangeLow, RangeCount };
    std::array<QRadioButton *, RangeCount> optBinDR{};
    QLabel *lblMJ8City = nullptr;
    enum Button { ButtonDelete, ButtonAddUpdate, ButtonCount };
    std::array<QPushButton *, ButtonCount> vaBtn1{};

private:
    void stateTyped();
    void cityTyped();
    void deleteClicked();
    void addOrUpdateClicked();
    // Widgets -> controller fields, and back.
    void readFields();
    void showFields();
    // Runs a controller action and shows its outcome; a database failure is
    // reported and the page shows what the controller holds.
    template <class F>
    void run(const QString &procName, F &&action);

    CityDataController m_controller;
    Database &m_weatherCust;
    QButtonGroup *m_rangeGroup = nullptr;
};

} // namespace corvane
