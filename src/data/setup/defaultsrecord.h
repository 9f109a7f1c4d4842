#pragma once
// The defaults record (the first row of table `defaults`: what new systems
// and windows start with) and the settings form's "Save Defaults", which
// stores it together with the option rows of the two defaults tabs.

#include "data/appstate.h"
#include "data/database.h"

#include <QString>

#include <array>
#include <optional>

namespace corvane::setup {

// The columns of the first row that the settings form shows, as stored.
struct SystemDefaults {
    Value blowertype;
    Value blowersize;
    Value blowerunits;
    Value internalgain;
    Value LoadMonth;
    Value htgsupplytemp;
    Value clgsupplytemp; // -999 or Null: the cooling difference follows the SHR
    Value shadeamt;
    Value shadekey;
    Value shadedd;
};

// The main window's stored pane width in twips (`leftwidth` of the first
// row); nullopt without a row or a stored width. Storing adds the row when
// the table has none.
std::optional<double> StoredPaneWidth(Database &settings);
void StorePaneWidth(Database &settings, int twips);

// "Save as Default" of the job information form: the site of new jobs (the
// weather city's state and city, the outdoor temperatures as typed, the
// indoor design temperatures and humidity) into the first row, which is
// added when the table has none.
struct SiteDefaults {
    QString binState;
    QString binCity;
    QString winterOutdoor;
    QString summerOutdoor;
    double winterIndoor = 0;
    double summerIndoor = 0;
    QString humidity;
};
void StoreSiteDefaults(Database &settings, const SiteDefaults &site);

// The first row; nullopt when the table is empty.
std::optional<SystemDefaults> ReadSystemDefaults(Database &settings);

// What the defaults tabs hold when "Save Defaults" runs.
struct DefaultsForm {
    std::array<QString, 8> wallPrefixes; // North .. Northwest
    bool inches = false;                 // measure windows and skylights in inches
    bool roomSetDims = false;
    bool autoPeak = false;
    // The record. A choice that is not made keeps its stored value.
    std::optional<int> blowerChoice; // 0, 1, 2
    double motorRating = 0;
    QString motorUnits;
    std::optional<int> internalGainChoice; // 0..3, stored as 1..4
    std::optional<int> loadMonthChoice;    // 0 July, 1 October
    bool ctdFromShr = false;
    double coolingSupply = 0;
    double heatingSupply = 0;
    double shadePercent = 0;
    Value shadeKey;
    QString shadePath;
    // The option rows stored with the record.
    QString baseboardBtu;
    QString cfmPerTon;
    bool useCfmPerTon = false;
    QString sensPerTon;
    bool showTotalPerTon = false;
    bool showKW = false;
};

// Stores every step in its order, each row before the next (a failure leaves
// the earlier steps stored), and sets the program-wide values of the option
// rows. The record is written into the table's one row, which is added when
// the table has lost it. Returns true when the record was written.
bool SaveDefaults(AppState &state, const DefaultsForm &form);

} // namespace corvane::setup
