// The air-load record of one system: the inputs of its infiltration,
// ventilation and duct faces and the results computed from them, held in a
// plain struct that the air-load editor binds its fields to and that the
// roll-up recomputes without any form.
//
// Stored in three places of the job database, all keyed by the job and the id
// of the system's "inf" item: the item's row of `nodes` (the results the
// roll-up and the humidification load read), one row of `ivdsettings` (every
// input, the chosen method and the duct loads) and rows of `ivdareas` (the
// area table at the last store).
#pragma once

#include "data/database.h"

#include <QString>

#include <array>
#include <vector>

namespace corvane {

class JobRows;

// The name and tag of a system's air-load item.
inline const QString kAirLoadItemName = QStringLiteral("Infiltration");
inline const QString kAirLoadItemTag = QStringLiteral("inf");

// The infiltration method: the key stored in `method`.
inline const QString kMethodSquareFoot = QStringLiteral("sqft");
inline const QString kMethodBlowerDoor = QStringLiteral("bd");
inline const QString kMethodComponentLeakage = QStringLiteral("cl");

// The four adjacent-space types, which are also the duct locations.
inline const QString kConditionedArea = QStringLiteral("Conditioned Area");
inline const QString kHeatedNotCooled = QStringLiteral("Heated, not Cooled Area");
inline const QString kCooledNotHeated = QStringLiteral("Cooled, not Heated Area");
inline const QString kUnconditionedArea = QStringLiteral("Unconditioned Area");

// The method tab of a method key: 1 square-foot, 2 blower door, 3 component
// leakage; 1 for a text that is none of the three keys.
int MethodTab(const QString &method);

inline constexpr int kDuctRuns = 4;

// The inputs of one duct run (duct system) of the duct face.
struct DuctRunInputs {
    // The drill-down's choice in `DuctSysNames`: its path (levels joined by
    // "|"; Null when nothing was ever chosen) and its drill order (0 by type,
    // 1 by number). Kept as stored.
    Value ductType;
    Value ddIndex;
    QString insulation = QStringLiteral("R6");
    QString leakage = QStringLiteral("0.12/0.24");
    // Measured duct wall areas, sq ft, as the fields show them.
    QString supplyArea = QStringLiteral("0");
    QString returnArea = QStringLiteral("0");
    QString location = kUnconditionedArea;
    // Surface areas taken as a share of the system's ducts.
    bool percentMode = false;
    double percent = 0;

    bool operator==(const DuctRunInputs &) const = default;
};

// One duct run: its inputs and what is computed from them.
struct DuctRun : DuctRunInputs {
    // The inputs part compares; a whole run (with its results) does not.
    bool operator==(const DuctRun &) const = delete;
    // Results: the factors of the run (stored on the "inf" row) ...
    double heatFactor = 0; // fraction of the heating load, 4 decimals
    double sensFactor = 0; // fraction of the sensible load, 4 decimals
    double latentGain = 0; // Btuh, whole number
    // ... and its duct loads against the system loads below (stored in the
    // settings row, shown on the duct face).
    double heatLoss = 0;
    double sensGain = 0;
    // The system's heating load (less the radiant-floor load) and sensible
    // load the duct loads are taken from; set by the roll-up's preview, not
    // stored.
    double systemHeatLoad = 0;
    double systemSensLoad = 0;
};

// One row of the area table: a room the system serves.
struct AreaRow {
    QString name;
    double htgSqFt = 0;
    double htgHeight = 0;
    double htgVolume = 0;
    bool clgMatches = true;
    double clgSqFt = 0;
    double clgHeight = 0;
    double clgVolume = 0;
};

// The figures the calculation computes from a record's inputs and the
// air-load faces show: the area table, the square-foot, blower-door and
// component-leakage results, the ventilation loads and the required
// ventilation. The record holds them, and so do the editor's results.
struct AirLoadFigures {
    // The system's rooms (rebuilt from the job, not read back).
    std::vector<AreaRow> areas;
    double heatedArea = 0;
    double heatedVolume = 0;
    double cooledArea = 0;
    double cooledVolume = 0;

    // Square-foot method results.
    double totalHeatingCFM = 0;
    double totalCoolingCFM = 0;
    double sqftHeatLoad = 0;
    double sqftSensLoad = 0;
    double sqftLatLoad = 0;
    // Blower-door and component-leakage results (both faces show them).
    double componentELA = 0;
    double heatingICFM = 0;
    double coolingICFM = 0;
    double leakHeatLoad = 0;
    double leakSensLoad = 0;
    double leakLatLoad = 0;

    // Ventilation results.
    double ventHeat = 0;
    double ventSens = 0;
    double ventLat = 0;
    double htgVentCFM = 0; // ventilation plus ERV/HRV airflow

    // Required ventilation (shown, not stored).
    int minInfiltration = 0;
    int codeFreshAirCFM = 0;
    int codeRequiredVent = 0;
    bool ventilationShort = false; // the entered airflow is below the code's (shown red)
    double suggestedFreshAirCFM = 0;
    double suggestedVent = 0;
};

// Every input of the infiltration and ventilation faces: what the item's
// settings row stores, and the editor's choice of what provides the code
// ventilation.
struct AirLoadSettings {
    // Infiltration inputs.
    QString method = kMethodSquareFoot;
    QString envTight = QStringLiteral("Average");
    QString fireTight = QStringLiteral("Average");
    QString exposures; // one of HtgACH's exposures texts
    double fireplaces = 0;
    int bdType = 1; // 0 single-point, 1 multipoint blower-door test
    double bdC = 0;
    double bdN = 0;
    double bdELA = 0; // ELA4, typed (single point) or computed (multipoint)
    double htgWind = 15;
    double clgWind = 7.5;
    QString floors = QStringLiteral("One"); // stories: "One", "Two", "Three"
    QString shielding;                      // shielding class; first character is the code
    // The component-leakage table as stored: data rows of 12 TAB-separated
    // cells joined by CR LF.
    QString compLeak;

    // Ventilation inputs.
    bool codeUse = false;
    double codeACH = 0;
    double codeCFM = 0;
    double bedrooms = 0;
    double occupants = 1;
    double burnerBTUH = 0;
    double specifiedVent = 0;
    double specifiedExhaust = 0;
    bool hrvUse = false;
    double hrvCFM = 0;
    double hrvCoolingSER = 0;
    double hrvHeatingSER = 0;
    double hrvLatentSER = 0;
    // "Ventilation Only" instead of "Infiltration and Ventilation": the
    // editor's choice, not stored.
    bool ventilationOnly = false;

    bool operator==(const AirLoadSettings &) const = default;
};

struct AirLoadRecord : AirLoadSettings, AirLoadFigures {
    // The settings part compares; a whole record (with its figures) does not.
    bool operator==(const AirLoadRecord &) const = delete;
    int infId = 0;    // the "inf" item
    int systemId = 0; // its parent, the system

    std::array<DuctRun, kDuctRuns> ducts;

    // 1 square-foot, 2 blower door, 3 component leakage; 1 for a method text
    // that is none of the three keys.
    int methodTab() const;
    // The results of the selected method as the "inf" row stores them.
    double infHeatLoad() const;
    double infSensLoad() const;
    double infLatLoad() const;
    double infHeatingCFM() const;
    // The duct loads of the four runs together.
    double ductHeatLoad() const;
    double ductSensLoad() const;
    double ductLatLoad() const;
};

// A new system's record: the editor's defaults, the exposures and shielding
// lists' first choices from the method tables (the second exposures class,
// the first shielding class) and a fresh component-leakage table.
AirLoadRecord NewAirLoadRecord(Database &mj8, int infId, int systemId);

// The stored record of the "inf" item: its settings row over the defaults of
// a new system (a missing row or a Null column takes the default), and the
// stored results of its node rows. The area table is not read back.
// Throws Error 3021 when the working job has no row for infId.
AirLoadRecord LoadAirLoadRecord(Database &jobDb, Database &mj8, int infId);
// As above, reading the item's row through rows (the working job's rows of
// jobDb), which keeps its column index for the reads that follow.
AirLoadRecord LoadAirLoadRecord(const JobRows &rows, Database &jobDb, Database &mj8, int infId);

// Replaces the three stored parts of the record in one transaction: deletes
// the item's rows of `nodes`, `ivdsettings` and `ivdareas` and writes them
// again. On a failure nothing is changed.
void StoreAirLoadRecord(Database &jobDb, const AirLoadRecord &record);

// Writes the record's inputs into the item's settings row in one UPDATE (the
// row is added when the item has none); the results are left as stored.
void StoreAirLoadInputs(Database &jobDb, const AirLoadRecord &record);

} // namespace corvane
