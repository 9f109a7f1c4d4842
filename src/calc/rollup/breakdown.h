// What the load reports take from the job besides the totals: the loads and
// areas of the items below a node added up by component kind, and the load
// export file, one line of load totals per reported system.
#pragma once

#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace corvane {

class JobIndex;
class JobRows;

// Slots of the breakdown: loads by kind in slots 0 to 6 of all three
// arrays, areas in slots 7 to 12 of heat (square feet; a slab floor adds
// its exposed perimeter in feet).
namespace breakdown {
enum Slot {
    Room = 0,
    Wall = 1,
    Window = 2,
    Door = 3,
    Ceiling = 4,
    Skylight = 5,
    Floor = 6,
    WindowArea = 7,   // Width x Height
    DoorArea = 8,     // Width x Height
    WallArea = 9,     // Length x Height, the gross area
    FloorArea = 10,   // Width x Length; a slab floor (slab = 1) its Length
    CeilingArea = 11, // Width x Length
    SkylightArea = 12 // Width x Height
};
} // namespace breakdown

struct ComponentBreakdown {
    std::array<double, 13> heat{}; // HeatLoad by kind, then the areas
    std::array<double, 7> sens{};  // CoolLoadSens by kind
    std::array<double, 7> lat{};   // CoolLoadLat by kind
};

// Adds the loads (HeatLoad, CoolLoadSens, CoolLoadLat; a room's own loads,
// not its totals) and areas of every item at or below the node (bare id) into
// sums, which are never cleared. With outerCall set and keepKey clear the
// breakdown covers the whole system above the node instead (the part of the
// key before a "-" names the node). Empty values read 0.
void SumByComponent(const JobRows &rows, const QString &nodeKey, ComponentBreakdown &sums, bool outerCall,
                    bool keepKey);
// The same over rows read before, the node's id taken as it stands: for a
// pass that holds the subtree in memory with HeatLoad, CoolLoadSens,
// CoolLoadLat, Length, Width, Height and slab.
void SumByComponent(const JobIndex &index, int nodeId, ComponentBreakdown &sums);

// One line of the load export: the system's label as the job tree shows it
// and the report's texts of its heating, total cooling, sensible and latent
// loads, written as they stand.
struct LeadRow {
    QString label;
    QString heating;
    QString totalCooling;
    QString sensible;
    QString latent;
};

// The line as written: each field in double quotes (a quote inside doubled),
// separated by commas, CR LF at the end.
QString LeadLine(const LeadRow &row);

// The load export file of one report run ("sendleadfile.txt" in the data
// folder): the report dialog makes one when it opens, and each system load
// report of a system adds its line. The file is written afresh with the
// first line of the run, so no line of an earlier run stays in it; a system
// reported again in the same run replaces its own line.
class LeadExport {
public:
    // The file at that path (the report dialog's: "sendleadfile.txt" of the
    // data folder).
    explicit LeadExport(QString path);

    const QString &path() const { return m_path; }

    // Writes the file with the system's line added or replaced, in the
    // single-byte code page. Throws (Error 75) when the file cannot be
    // written; the file then keeps what it held and the line is not kept.
    void AppendLeadRow(int systemId, const LeadRow &row);

private:
    QString m_path;
    std::vector<std::pair<int, LeadRow>> m_rows; // in the order first reported
};

} // namespace corvane
