// The two passes of the roll-up of one system, computed over the system's
// rows held in memory and stored afterwards, each row once.
//
// The child load summation (CSChild) walks the system depth first, children
// before their parent, and gives every item the sums of its children's
// totals and its own total; rooms get their share of the infiltration by
// exposed wall area, and zones and the system their AED test over the glass
// below them. The system pass (RollUpSystem) then adds the system item's own
// loads, the system's AED excursion, the ventilation and the duct runs to
// the system's totals, shares them out to the rooms by their part of the
// base totals, and rebuilds each zone's totals from its rooms.
#pragma once

#include "calc/rollup/aed.h"
#include "job/jobrows.h"

#include <array>
#include <unordered_map>
#include <vector>

namespace corvane {

class JobIndex;

class SystemRollUp {
public:
    // infRow is the system's "inf" item as stored now.
    SystemRollUp(const JobIndex &index, int systemId, const NodeRow &infRow);

    // The whole roll-up: the summation from the system down, then the
    // system pass. heat, sens and lat receive the system's totals.
    void run(double &heat, double &sens, double &lat, bool baseLoadsOnly);

    // The child load summation of one item and everything below it (leaving
    // out "inf", "vent" and "duct" items). sum* receive the item's totals;
    // own* are its own loads; inf* and wallArea the system's infiltration
    // loads and exterior above-grade wall area; heatArea and coolArea the
    // exposure areas of the room being summed (one pair for the whole walk);
    // parentType the parent's Type; the hour sums of the system's glass and
    // of the zone being summed.
    void CSChild(int nodeId, double &sumHeat, double &sumSens, double &sumLat, double ownHeat, double ownSens,
                 double ownLat, double infHeat, double infSens, double infLat, double wallArea, double &heatArea,
                 double &coolArea, const QString &parentType, AedHours &systemHours, AedHours &zoneHours);

    // The system pass, after CSChild on the system.
    void RollUpSystem(double &heat, double &sens, double &lat, bool baseLoadsOnly);

    // Stores the result columns of every visited item, one statement per
    // row whose results differ from what it holds. Returns the rows written.
    int store(JobRows &rows) const;

private:
    struct Item {
        const NodeRow *row = nullptr;
        // The totals and infiltration shares as the passes leave them.
        std::array<double, 3> total{};
        std::array<double, 3> inf{};
        double aedExcursion = 0;
        // The result columns (nodecol names) and their values, in the order
        // first set.
        std::vector<std::pair<const char *, Value>> results;
        void set(const char *column, const Value &value);
    };
    // The loads the system pass shares out to its rooms.
    struct SystemLoads;

    Item &item(int id);
    // Sets a room's shares of the system-level loads and its new totals.
    void shareToRoom(Item &room, const SystemLoads &loads, double adjustment, bool storeAdjustment);

    const JobIndex &m_index;
    int m_systemId;
    const NodeRow &m_inf;
    std::unordered_map<int, Item> m_items; // references stay valid as items are added
    std::vector<int> m_storeOrder;         // as the summation leaves the items
};

// The columns the roll-up of a system reads: its inputs and the results it
// compares with what it computed, so that unchanged rows are not rewritten.
const QStringList &RollUpColumns();

// An exterior wall above grade: no partition temperature differences (both
// -999) and a construction that is not a basement wall, or a basement wall
// "Above Grade".
bool IsExposedWall(const NodeRow &wall);

} // namespace corvane
