// The component-load calculation as the program's one service: it owns the
// context the calculation files work in (the row access, the construction
// tables read once, the window and skylight steps) and implements the job's
// ComponentLoads interface over it.
#pragma once

#include "calc/components/componentcontext.h"
#include "calc/components/constructiontables.h"
#include "job/jobrows.h"
#include "job/jobservices.h"

#include <memory>

namespace corvane {

struct AppState;
struct DesignConditions;
class MethodTableCache;

namespace components {

class ComponentLoadsService : public ComponentLoads {
public:
    // Works on the state's open databases (dbLoadData, dbMJ8Tables,
    // dbInternalLoads), the design conditions and the method-table cache.
    ComponentLoadsService(AppState &state, const DesignConditions &design, MethodTableCache &tables);
    ~ComponentLoadsService() override;

    // Where the busy pointer of a whole-job recalculation is shown; nullptr
    // shows nothing.
    void setBusyIndicator(BusyIndicator *busy) { m_context.busy = busy; }
    // The window and skylight steps; nullptr stores nothing for them.
    void setGlassLoads(GlassLoads *glass) { m_context.glass = glass; }
    ComponentContext &context() { return m_context; }

    ConstructionFactors GetDBData(const QString &nodeId) override;
    void CalcNodeLoad(const QString &nodeId) override;
    void CalcWallLoad(const QString &wallKeyOrId) override;
    double SumAboveGradeWallArea(int nodeId) override;
    void RecalcAllSystems() override;
    void RecalcTree(int nodeId) override;
    void RecalcWallGlass(const QString &wallKey) override;
    void RecalcRoomGlass(const QString &roomKey) override;
    void RecalcNodeHeatLoad(const QString &infKey) override;
    double LookupGrains(const QString &location, const QString &nodeKey) override;
    JobRows *jobRows() override { return &m_jobRows; }

private:
    JobRows m_jobRows;
    ItemRows m_rows;
    ConstructionTables m_constructions;
    ComponentContext m_context;
};

} // namespace components
} // namespace corvane
