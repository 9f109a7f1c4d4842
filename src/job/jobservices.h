#pragma once
// What the job model needs of its neighbours, as small interfaces. The
// component-load calculation, the editor forms, the job information editor and
// the main window implement them; tests use doubles. A service the job is
// given no implementation for is skipped (see Job::Services).

#include <QString>

#include <vector>

namespace corvane {

class JobRows;

// What the construction lookup hands back to the editor that asked for it:
// the construction's heat-transfer value (a U-value; the F-value of a slab
// floor), the value stored as the item's cooling factor, and whether the
// heat-transfer value is an F-value.
struct ConstructionFactors {
    double heatFactor = 0;
    double coolFactor = 0;
    bool usesFValue = false;
};

// The component-load calculation (calc/components). Keys are tree keys
// ("n12") or bare ids ("12"). The single-item steps throw on failure (the
// caller reports under its own procedure name); GetDBData never does.
class ComponentLoads {
public:
    virtual ~ComponentLoads() = default;
    // Looks the item's construction up and stores its heat-transfer values.
    virtual ConstructionFactors GetDBData(const QString &nodeId) = 0;
    // Computes and stores the item's loads; a window or door also recomputes
    // its wall, a skylight its ceiling.
    virtual void CalcNodeLoad(const QString &nodeId) = 0;
    // Recomputes one wall's net area and loads from its row and the windows
    // and doors under it.
    virtual void CalcWallLoad(const QString &wallKeyOrId) = 0;
    // Gross area (square feet) of the above-grade exterior walls below a
    // system, zone or room.
    virtual double SumAboveGradeWallArea(int nodeId) = 0;
    // Recomputes every marked item of every system, in one transaction.
    virtual void RecalcAllSystems() = 0;
    // Recomputes the marked items of one subtree, children first.
    virtual void RecalcTree(int nodeId) = 0;
    // Recomputes the windows and doors of one wall.
    virtual void RecalcWallGlass(const QString &wallKey) = 0;
    // Looks up and recomputes every item below one room.
    virtual void RecalcRoomGlass(const QString &roomKey) = 0;
    // Humidification and pipe loss of the system of an air-load item.
    virtual void RecalcNodeHeatLoad(const QString &infKey) = 0;
    // Grains of moisture per pound of dry air of "Outdoor" or indoor air at
    // the job's altitude step, for the system of any item.
    virtual double LookupGrains(const QString &location, const QString &nodeKey) = 0;
    // The row access the calculation reads and writes the working job
    // through; nullptr when it is not to be shared. The job hands it the job
    // tree (for the items' ancestors) and keeps each edit's rows there, so
    // that an edit and its calculation read each row once.
    virtual JobRows *jobRows() { return nullptr; }
};

// The busy pointer of a long recalculation.
class BusyIndicator {
public:
    virtual ~BusyIndicator() = default;
    virtual void setBusyCursor(bool busy) = 0;
};

// The main window's three load read-outs (heating, sensible and latent
// cooling, Btuh, as the text of a number) as the editors that compute loads
// of their own show them (a room's gains, the air loads). The loads the
// calculation stores reach the read-outs through the job's nodeChanged.
class LoadReadouts : public BusyIndicator {
public:
    virtual void showLoads(const QString &heating, const QString &sensible, const QString &latent) = 0;
};

// One editor form as the job sees it: its name, the key of the item it shows
// and the store of that item into its row.
class EditorForm {
public:
    virtual ~EditorForm() = default;
    virtual QString formName() const = 0; // "frmRoom", "frmCustInfo", ...
    // The tree key of the item the form shows (its txtID); "" for the job
    // information form, which shows the job itself.
    virtual QString itemKey() const = 0;
    virtual void SaveNode() = 0;
};

// The job information editor's values that the job reads and writes.
class JobInfoFields {
public:
    virtual ~JobInfoFields() = default;
    // The job-number field.
    virtual QString jobNumber() const = 0;
    virtual void setJobNumber(const QString &jobNumber) = 0;
    // Shows the job information form in front with the focus in the
    // job-number field (after a save was refused for want of a number).
    virtual void focusJobNumber() = 0;
};

// The main window as the job sees it.
class JobWindow {
public:
    virtual ~JobWindow() = default;
    // Opens the item: commits the editor on screen and shows the item's
    // editor (frmMain.NodeClick). Refuses while the pending-input lock is set.
    virtual void NodeClick(const QString &key) = 0;
    // Shows the job information form without opening a tree item.
    virtual void showJobForm() = 0;
    // Shows the first tab (the job tree) of the left pane.
    virtual void showFirstTab() = 0;
    // Unloads and loads again the job information form, the ten item editors
    // and the radiator form, so that each starts afresh for a new job.
    virtual void reloadForms() = 0;
    // The hourglass pointer while a long operation runs.
    virtual void setBusyCursor(bool busy) = 0;
    // Hides and unloads every form, the main window last (shutdown).
    virtual void unloadAllForms() = 0;
};

// The main window's three load read-outs of the item being edited (heating,
// sensible cooling, latent cooling, in Btuh), which the component
// calculation and the editors write as text; the editors' check of required
// inputs marks them complete or not (light red).
class ItemLoadReadouts {
public:
    virtual ~ItemLoadReadouts() = default;
    virtual void setItemLoad(int index, const QString &text) = 0; // index 0, 1, 2
    virtual QString itemLoad(int index) const = 0;
    virtual void setInputsComplete(bool complete) = 0;
};

// The whole-job recalculation and roll-up the main window's summary tab runs
// (calc/components and calc/rollup).
// One incomplete item the input check found.
struct InputFinding {
    int node = 0;    // bare node id
    QString message; // what is missing
};

// What one recalculation and roll-up did.
struct RecalcOutcome {
    bool complete = true;              // every step and every system went through
    std::vector<InputFinding> skipped; // items left out for a bad stored number, named
};

class LoadRollUp {
public:
    virtual ~LoadRollUp() = default;
    // Recalculates every item marked for recalculation under every system.
    virtual void RecalcAllSystems() = 0;
    // Stores every room, zone and system total of the system (bare node id).
    virtual void RollUpLoads(int systemNode) = 0;
    // The whole calculation as the program runs it after edits, before the
    // summary, the check window and the reports read totals: the marked
    // items recalculated, then every system (systemNode 0) or the one system
    // rolled up. Failures are reported and the rest goes on; the items left
    // out for a bad stored number are returned and, with announce, named in
    // one message.
    virtual RecalcOutcome RecalcAndRollUp(int systemNode = 0, bool announce = true) = 0;
};

// The input check rules (calc/rollup): the findings over the working job,
// in order. withAirflowRule adds the system blower airflow rule.
class InputCheckRules {
public:
    virtual ~InputCheckRules() = default;
    virtual std::vector<InputFinding> check(bool withAirflowRule) = 0;
    // The same findings after an edit was stored; rules that keep their
    // findings between checks look again only at what changed since.
    virtual std::vector<InputFinding> checkChanged(bool withAirflowRule) { return check(withAirflowRule); }
};

} // namespace corvane
