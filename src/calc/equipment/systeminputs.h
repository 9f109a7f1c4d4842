// A system's inputs as its editor shows them, read from and written to the
// system's row of `nodes`, and the results the editor shows: the design
// loads the roll-up stored and the system's own loads (pipe loss, blower
// heat). Texts are the fields' texts; the store turns them into the columns'
// numbers and texts.
#pragma once

#include "calc/equipment/equipmentrules.h"
#include "calc/equipment/manuals.h"
#include "data/setup/defaultsrecord.h"
#include "job/itemedit.h"
#include "job/jobrows.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace corvane {
struct AppState;
class Database;
class Job;
} // namespace corvane

namespace corvane::equipment {

// What a system starts from that its row does not hold.
struct SystemStartValues {
    std::optional<setup::SystemDefaults> defaults; // the defaults a new system takes
    bool winterHumidification = false;             // humidify a new system, or one without a stored choice
    bool autoCfmPerTon = false;                    // a new system's airflow follows the CFM per ton
    double cfmPerTon = 0;
    QString indoorHumidity; // the job's indoor design humidity ("50%"), for the design wet bulb
};

struct SystemInputs {
    QString name;
    // The blower heat case; None while the row holds no choice.
    BlowerCase blower = BlowerCase::None;
    QString blowerRating; // the known motor's rating, in blowerUnits
    QString blowerUnits = QStringLiteral("Watts");
    int internalGain = 1;     // appliance scenario 1..3, 4 the custom estimate
    int loadMonth = 0;        // 0 July, 1 October
    int vav = 0;              // 0 constant volume, 1 variable air volume
    bool coolingBySHR = true; // the cooling supply temperature follows the SHR (stored as -999)
    QString coolingSupplyTemp = QStringLiteral("0");
    QString heatingSupplyTemp;
    bool autoCfm = false; // the system CFM follows the CFM per ton
    QString systemCfm;
    bool humidify = false;
    int humidityRH = 35; // indoor relative humidity, %
    // The equipment worksheet by field number (msfield); 73..75 are not stored.
    std::array<QString, kWorksheetFields> worksheet;
    QString kw = QStringLiteral("0");          // electric heat, kW
    QString shrPercent = QStringLiteral("75"); // the design SHR, %
    bool latentCredit = false;                 // half the excess latent credited to sensible
    bool includeHeatPump = false;
    bool includeFurnace = false;
};

// The inputs of a system's row. A saved row shows what it stored; a row not
// yet saved starts from `start` (and the blower it holds). Both take the
// design values derived from the stored design loads and the design wet bulb
// of the job's indoor humidity.
SystemInputs SystemInputsOf(const NodeRow &row, const SystemStartValues &start);

// What a new system starts from in this program: the settings' system
// defaults and airflow and humidification options, and the job's indoor
// design humidity.
SystemStartValues ProgramStartValues(AppState &state, const QString &indoorHumidity);

// Stores a system the job holds but nobody saved yet as its editor stores it
// when it first shows it: the inputs it starts from and its own loads, in one
// item edit. Every way a system is made thus stores the same defaults. A
// saved system, or a key without a row, is left alone.
void StoreNewSystem(Job &job, const QString &key, const SystemStartValues &start);

// A known motor with a unit that is not "Watts", "Kilowatts" or "HP"
// becomes the 500 Watts motor.
void NormalizeBlower(SystemInputs &inputs);

// The input columns the inputs store (without the identity columns).
std::vector<ColumnValue> SystemInputColumns(const SystemInputs &inputs);

// The item edit of a system's inputs (the blower normalized); its
// calculation is CalcSystemOwnLoads on loadData.
ItemEdit EditOf(const SystemInputs &inputs, Database &loadData);

// The system's own calculation: the blower heat from the stored blower, the
// pipe loss from its stored pipe lines, HeatLoad (with the humidification
// load), CoolLoadSens and CoolLoadLat, in one write. Error 3021 when the job
// has no row with that id.
SystemOwnLoads CalcSystemOwnLoads(Database &loadData, int systemId);

// Recomputes the system's stored worksheet with the loads its row holds: the
// design temperature difference, airflow and sensible heat ratio, then the
// worksheet's computed fields from the stored manufacturer's data
// (CalcManualS, quietly), so that the stored worksheet always belongs to
// the stored loads. Stores the computed fields only, never a typed or picked
// one; a system the editor never saved, or one without the manufacturer's
// airflow and table A capacities, gets its design values alone (and the
// capacity table their airflow).
// winterDesignTemp is the job's winter outdoor design temperature (text).
void RefreshStoredWorksheet(JobRows &rows, int systemId, const QString &winterDesignTemp);

// What the editor shows of a system's row that is computed: the design loads
// by DesignLoad (texts as stored, the total cooling their sum) and the
// read-outs of the system's own loads (heat, sensible and latent gain).
struct SystemResults {
    std::array<QString, 4> designLoads;
    QString heatLoss;
    QString sensibleGain;
    QString latentGain = QStringLiteral("0");
};
SystemResults SystemResultsOf(const NodeRow &row);

} // namespace corvane::equipment
