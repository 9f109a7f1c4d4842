// The load roll-up: brings the room, zone and system totals of a system up
// to date from the loads stored on its items.
//
// Edits recompute only the edited item's own loads; the totals are rebuilt
// on demand, one system at a time: the system's infiltration, ventilation
// and duct item is recomputed through the air-load service, the child load
// summation adds every item's loads up the tree and shares the infiltration
// out to the rooms by exposed wall area, and the system pass adds the
// ventilation, duct and system-level loads and shares them out to the rooms.
//
// The whole roll-up of one system runs in one transaction: when it fails,
// that system's rows stay as they were. Every result column is rewritten
// from the stored loads each time, so rolling up twice gives the same rows.
// Loads are Btuh; an empty stored value reads 0.
#pragma once

#include "calc/design/storedinputs.h"
#include "data/database.h"

#include <QString>

#include <functional>
#include <optional>
#include <unordered_map>

namespace corvane {

class JobIndex;
class NodeRow;
class JobRows;

// What the roll-up needs of the air-load calculation.
class AirLoadService {
public:
    virtual ~AirLoadService() = default;
    // Recomputes the infiltration, ventilation and duct loads of the system
    // from their stored inputs and stores them on the system's "inf" item
    // (and what depends on them on the system's row). The duct loads shown
    // on the duct face are taken against the base loads of the system's last
    // roll-up: heating less the radiant floors, and sensible.
    virtual void recalcSystem(int systemId, double baseHeatLessRadiant, double baseSens) = 0;
};

class RollUp {
public:
    struct Services {
        // Without it the stored air loads are rolled up as they stand.
        AirLoadService *airLoads = nullptr;
        // Commits the editor on screen, so that the user's last inputs count.
        std::function<void()> saveActiveEditor;
        // Recomputes what follows a system's stored totals (its equipment
        // worksheet), in the system's transaction after its totals are
        // written; not after a roll-up of the base loads only.
        std::function<void(JobRows &rows, int systemId)> afterSystemTotals;
    };

    // The order in which RollUpAllSystems visits the systems: as the job
    // tree shows them (the summary tab), or by name (the report dialog).
    enum class Order { Tree, Name };

    RollUp(Database &jobDb, Services services);

    // The job database the roll-up reads and writes.
    Database &jobDb() const { return m_db; }

    // Rolls up one system. systemKey is the system's tree key or bare id; a
    // leading "n" is removed from the caller's text. heat, sens and lat
    // receive the system's totals in whole Btuh; they are left as they were
    // when the roll-up fails. With baseLoadsOnly the duct runs count 0 and
    // the system totals leave out the system item's own loads, its AED
    // excursion and the ventilation (the base loads the duct runs apply to).
    // Throws on failure (a database failure, a system without its "inf"
    // item) with the system's rows as they were.
    void RollUpLoads(QString &systemKey, double &heat, double &sens, double &lat, bool baseLoadsOnly = false);

    // Rolls up every system of the job, each in its own transaction. A
    // system that fails is reported once (ReportError, "modMain",
    // "RollUpLoads()"), keeps its rows as they were, and the others still
    // roll up. Returns true when every system rolled up. In debug mode the
    // first failure passes to the caller.
    // With saveEditor false the caller has committed the editor on screen
    // itself (SaveActiveEditor), before the roll-up's transaction.
    bool RollUpAllSystems(Order order = Order::Tree, bool saveEditor = true);
    // Commits the editor on screen (when the services name one).
    void SaveActiveEditor();

    // Recomputes and stores the system's air-load item (tree key or bare
    // id). Throws when the system has no "inf" item.
    void RecalcInfVentDuct(const QString &systemKey);

    // The items the roll-ups since the last clearSkipped() left out for a
    // bad stored number (an input, or a load that is not a finite number):
    // each adds nothing to its room, zone and system and is in error.log.
    // A bad number on the system's own row or its air-load item ends that
    // system's roll-up instead (Error 13 naming it).
    const BadStoredNumbers &skipped() const { return m_skipped; }
    void clearSkipped() { m_skipped.clear(); }
    // The items the component steps left out (listed there): the roll-ups
    // leave them out too, whatever loads they hold from before. Null for
    // none.
    void leaveOut(const BadStoredNumbers *stepSkipped) { m_stepSkipped = stepSkipped; }

private:
    struct Totals {
        double heat = 0;
        double sens = 0;
        double lat = 0;
    };
    // One system over rows read before; the system's own row and its "inf"
    // row are read again, with every column, through rows (after the
    // air-load service stored them), which also writes the results.
    Totals rollUpSystem(JobIndex &index, JobRows &rows, int systemId, bool baseLoadsOnly);
    // The first bad stored number of each row already checked.
    using CheckedItems = std::unordered_map<const NodeRow *, std::optional<BadStoredNumber>>;
    // Takes the items with a bad stored number out of the walk below id;
    // checked holds what is known of the items directly below it.
    void skipBadItems(JobIndex &index, int id, const CheckedItems *checked = nullptr);

    Database &m_db;
    Services m_services;
    BadStoredNumbers m_skipped;
    const BadStoredNumbers *m_stepSkipped = nullptr;
};

// The stored TotalHeat, totalcoolsens and totalcoollat of the item (bare id),
// 0 for an empty value; the three are left as they were when the job has no
// row with that id.
void GetNodeTotals(const JobRows &rows, const QString &nodeId, double &heat, double &sens, double &lat);

// The summed HeatLoad of the floors of the system whose floortype is
// exactly "Radiant", unrounded; 0 when there are none. The duct runs do not
// carry this part of the heating load.
double GetRadiantFloorLoad(const JobRows &rows, const QString &systemKey);
double GetRadiantFloorLoad(const JobIndex &index, int systemId);

} // namespace corvane
