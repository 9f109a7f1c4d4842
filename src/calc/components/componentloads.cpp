/*
 * Builds one ComponentContext over the open databases, design conditions and caches, and hands it
 * to the free functions that do the calculating. Each method is a single forwarding call, so an
 * Error thrown below reaches the caller. As the calls share the context, loaded construction
 * tables and the list of skipped items carry over between them.
 */
#include "calc/components/componentloads.h"

#include "calc/components/constructionlookup.h"
#include "calc/components/dispatcher.h"
#include "calc/components/humidification.h"
#include "calc/components/wallloads.h"
#include "calc/components/walkers.h"
#include "data/appstate.h"

namespace corvane::components {

// m_context is filled in the field order of ComponentContext, with {} leaving glassLoadFollows
// false. It refers to m_rows and m_constructions, so those must be declared before it.
ComponentLoadsService::ComponentLoadsService(AppState &state, const DesignConditions &design, MethodTableCache &tables)
    : m_jobRows(state.dbLoadData)
    , m_rows(m_jobRows)
    , m_constructions(state.dbMJ8Tables)
    , m_context{state.dbLoadData,
                state.dbMJ8Tables,
                state.dbInternalLoads,
                m_rows,
                design,
                tables,
                state,
                m_constructions,
                nullptr,
                nullptr,
                nullptr,
                {}}
{
}

ComponentLoadsService::~ComponentLoadsService() = default;

ConstructionFactors ComponentLoadsService::GetDBData(const QString &nodeId)
{
    // The prefix is needed: inside the class the plain name finds the member, which hides the free
    // function.
    return components::GetDBData(m_context, nodeId);
}

void ComponentLoadsService::CalcNodeLoad(const QString &nodeId)
{
    components::CalcNodeLoad(m_context, nodeId);
}

void ComponentLoadsService::CalcWallLoad(const QString &wallKeyOrId)
{
    components::CalcWallLoad(m_context, wallKeyOrId);
}

double ComponentLoadsService::SumAboveGradeWallArea(int nodeId)
{
    return components::SumAboveGradeWallArea(m_context, nodeId);
}

void ComponentLoadsService::RecalcAllSystems()
{
    components::RecalcAllSystems(m_context);
}

void ComponentLoadsService::RecalcTree(int nodeId)
{
    components::RecalcTree(m_context, nodeId);
}

void ComponentLoadsService::RecalcWallGlass(const QString &wallKey)
{
    components::RecalcWallGlass(m_context, wallKey);
}

void ComponentLoadsService::RecalcRoomGlass(const QString &roomKey)
{
    components::RecalcRoomGlass(m_context, roomKey);
}

void ComponentLoadsService::RecalcNodeHeatLoad(const QString &infKey)
{
    components::RecalcNodeHeatLoad(m_context, infKey);
}

double ComponentLoadsService::LookupGrains(const QString &location, const QString &nodeKey)
{
    return components::LookupGrains(m_context, location, nodeKey);
}

} // namespace corvane::components
