// What the system load reports print, built from the open job without a
// display: the texts of every label, which figures show, the pie-chart data
// and the equipment verdicts with their colours. The page layouts draw this
// model and compute nothing themselves.
//
// One report covers a system, a zone or a room (the report node). Four
// variants share one build:
//   Base     "arSystemReport":      design conditions, areas, the loss and
//                                   gain summary, totals, AED assessment;
//   Chart    "arSystemReportchart": the same and a page of two load pies;
//   ManualS  "arSystemReportmanS":  the same and the equipment page;
//   All      "arSystemReportall":   the same with both extra pages.
//
// The build runs section by section in a fixed order; later sections read
// the numbers earlier ones printed (as the printed text reads back), so the
// page always agrees with itself. Every load comes from what the roll-up and
// the system editor stored. When a section fails (a room without numeric
// dimensions, a stored load that is not a finite number, a database error)
// the failure is reported under the variant's name and "ReportStart()" and
// the model keeps what was filled before, the rest showing its design
// caption; in debug mode the failure travels on to the caller.
#pragma once

#include "calc/design/jobdesign.h"
#include "reports/systemload/loadreportrules.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace corvane {
class Database;
class JobTree;
class LeadExport;
struct AppState;
struct DesignConditions;
} // namespace corvane

namespace corvane::reports {

class SubtreeReads;

enum class SystemReportKind { Base, Chart, ManualS, All };

// "arSystemReport", "arSystemReportchart", "arSystemReportmanS",
// "arSystemReportall": the name failures are reported under.
QString SystemReportName(SystemReportKind kind);
bool HasChartPage(SystemReportKind kind);
bool HasEquipmentPage(SystemReportKind kind);

// Where a report takes its data from. The defaults of the functions are the
// program's own look-ups (design grains of the node's system, the
// equipment altitude factors of the job's elevation).
struct SystemReportSources {
    SystemReportSources(Database &job, JobDesign &jobDesign, AppState &state)
        : jobDb(job)
        , design(jobDesign)
        , conditions(jobDesign.conditions)
        , options(state)
    {
    }

    Database &jobDb; // the open job's rows
    // The item texts of the titles and the export row: the job tree's when
    // given, else the text the tree gives an item loaded from its row.
    const JobTree *tree = nullptr;
    JobDesign &design;                   // the job's conditions and method tables
    const DesignConditions &conditions;  // site and design temperatures
    AppState &options;                   // report option switches, weather databases
    Database *catalogue = nullptr;       // equipment catalogue (equipment page)
    LeadExport *leadExport = nullptr;    // the run's load export; none: no row
    SubtreeReads *subtrees = nullptr;    // the run's reads of the job's parts; none: read now
    std::int16_t *reportCount = nullptr; // system reports started in this run
    std::function<double(const QString &nodeKey)> designGrains;
    std::function<QString()> heatingAcf;
    std::function<QString()> coolingAcf;
};

// The program's own look-ups: the design grains of the job's city at the
// conditions' humidity (October-adjusted when october), the heating or
// cooling equipment altitude factor of the job's elevation.
double JobDesignGrains(const SystemReportSources &sources, bool october);
QString JobEquipmentAcf(const SystemReportSources &sources, bool heating);

// The message shown instead of a report when no item is given.
inline const QString kNoReportNodeMessage =
    QStringLiteral("Please select a system or an item in a system to view this report.");
// The message of a zone without rooms.
inline const QString kZoneWithoutRoomsMessage = QStringLiteral("Error: Found a Zone with no rooms!");

// Rows of the loss and gain summary, top to bottom.
enum SummaryRow {
    Walls,
    Windows,
    Doors,
    Ceilings,
    Skylights,
    Floors,
    RoomInternalLoads,
    BlowerLoad,
    PipingLoad,
    HumidificationLoad,
    Infiltration,
    Ventilation,
    DuctLoad,
    kSummaryRowCount
};
// "Walls", ... "Winter Humidification Load", "Infiltration", "Ventilation",
// "Duct Loss/Gain" (the duct row's design caption).
QString SummaryRowCaption(SummaryRow row);
// The first six rows carry a gross area.
inline bool HasGrossArea(SummaryRow row)
{
    return row <= Floors;
}

// One row's cells; a cell nothing sets prints its design caption "0".
struct SummaryCells {
    QString area = QStringLiteral("0");
    QString loss = QStringLiteral("0");
    QString sensible = QStringLiteral("0");
    QString latent = QStringLiteral("0");
};

struct PieSlice {
    QString legend;
    double value = 0;
    QString label;     // its share, "23%"
    quint32 color = 0; // RGB, the colour of its column (PieColumnColor)
};

// The colour of a pie's column 0..8, the same in both pies: nine hues whose
// greys (by luminance) lie far apart, so the slices are told apart in
// colour, in black-and-white print and by readers who see few colours.
quint32 PieColumnColor(std::size_t column);

struct PieChart {
    QString caption; // "Heat Loss Percentages" / "Heat Gain Percentages"
    std::array<PieSlice, 9> slices;
};

struct VerdictCell {
    QString text;
    quint32 color = 0;
};

// The equipment page: every value label starts empty.
struct EquipmentPage {
    // Design conditions block.
    QString location, humidity, elevation, summerOutdoor, latitude, winterOutdoor, dailyRange, summerIndoor,
        designGrains, winterIndoor;
    // Heating equipment block.
    QString heatingMfg, heatingModel, heatingRef, afue, heatingAcf, heatingInput, heatingOutput, heatPumpOutput;
    // Cooling equipment block.
    QString coolingMfg, outdoorModel, coil, indoorUnit, coolingRef, coolingAcf, ratedTotal, ratedSensible, ratedLatent,
        seerLine, hspf;
    // Summary: the MJ8 loads, the verdicts and the capacities, rows
    // sensible, latent, total gain, heat loss.
    std::array<QString, 4> load;
    std::array<VerdictCell, 4> verdict;
    std::array<QString, 4> capacity;
};

struct SystemReportModel {
    SystemReportKind kind = SystemReportKind::Base;
    QString reportTag;   // the report's tag and document title
    bool closed = false; // no item given: the message was shown, nothing prints
    QString failure;     // what stopped the build; "" when it ran to its end

    QString nodeId; // the report node, bare id
    QString scope;  // its tag: "system", "zone", "room" or another word

    // Header block.
    QString title;
    QString chartTitle = QStringLiteral("System Graphs");
    QString location;
    QString elevation = QStringLiteral("0");
    QString latitude = QStringLiteral("0");
    QString dailyRange = QStringLiteral("0");
    QString designGrains = QStringLiteral("0");
    QString summerOutdoor, summerIndoor, winterOutdoor, winterIndoor;
    QString heatedArea = QStringLiteral("0");
    QString cooledArea = QStringLiteral("0");

    // Loss and gain summary.
    QString summaryHeading = QStringLiteral("Loss/Gain Summary:");
    QString ductCaption = QStringLiteral("Duct Loss/Gain");
    std::array<SummaryCells, kSummaryRowCount> rows;
    QString aedExcursion = QStringLiteral("0"); // its loss and latent cells print "n/a"

    // Totals block.
    QString subtotalHeat = QStringLiteral("0");
    QString subtotalSensible = QStringLiteral("0");
    QString subtotalLatent = QStringLiteral("0");
    QString totalHeating = QStringLiteral("0");
    QString totalCooling = QStringLiteral("0");
    QString kw = QStringLiteral("0");
    bool kwShown = true;
    QString baseboard = QStringLiteral("0");
    bool baseboardShown = true;
    QString totalTons = QStringLiteral("0");
    bool totalTonsShown = true;
    QString sensibleTons = QStringLiteral("0");
    bool sensibleTonsShown = true;

    // The AED advisory under the calculation note.
    QString aedAdvice;

    // The extra pages of the larger variants, once their section ran.
    std::optional<PieChart> lossChart;
    std::optional<PieChart> gainChart;
    std::optional<EquipmentPage> equipment;
};

// Builds the report of the item rptNode (a bare id or a tree key "n12").
// Shows the messages of the report (no item, a zone without rooms, the
// internal-gain alert) through the prompt and adds the system's row to the
// load export. Never throws outside debug mode.
SystemReportModel BuildSystemReport(SystemReportKind kind, const QString &rptNode, const SystemReportSources &sources);

// The fixed texts of the first page.
inline const QString kCalculationNote = QStringLiteral(
    "*Calculations are based on the ACCA Manual J 8th Edition and are approved by ACCA. All computed calculations "
    "are estimates based on building use, weather data, and inputted values such as R-Values, window types, duct "
    "loss, etc. Equipment selection should meet both the latent and sensible gain as well as building heat loss.");

// The report's tag and title for the open job (the report tag of every
// report: "Corvane Report - Job: 1234 - Customer: Smith").
QString SystemReportTag(const DesignConditions &conditions);

} // namespace corvane::reports
