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

    std::array<QComboBox *, 2> cmbbindata{}; // (0) state, (1) city; both editable
    std::array<QLineEdit *, 8> fpBin{};      // whole numbers: elevation .. grains 45%
    std::array<QRadioButton *, 3> optBinDR{}; // (0) High, (1) Medium, (2) Low
    QLabel *lblMJ8City = nullptr;
    std::array<QPushButton *, 2> vaBtn1{};   // (0) "Delete", (1) "Add/Update"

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
