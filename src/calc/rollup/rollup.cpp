#include "calc/rollup/rollup.h"

#include "calc/rollup/jobindex.h"
#include "calc/rollup/systemrollup.h"
#include "data/errors.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "job/nodekey.h"

#include <algorithm>

namespace corvane {

namespace {

const QString kModule = QStringLiteral("modMain");
const QString kRollUpProc = QStringLiteral("RollUpLoads()");
const QString kSource = QStringLiteral("RollUpLoads");

// The system's "inf" item; throws when it has none, since its loads cannot
// be totalled without it.
const NodeRow &infItem(const JobIndex &index, int systemId)
{
    for (const NodeRow *child : index.children(systemId))
        if (child->kind() == ItemKind::Infiltration)
            return *child;
    const NodeRow *system = index.node(systemId);
    throw Error(ErrorNumber::NoCurrentRecord,
                QStringLiteral("The system \"%1\" has no infiltration, ventilation and duct item, so its loads "
                               "cannot be totalled. Add a new system and move its rooms into it.")
                    .arg(system ? system->name() : NodeKey(systemId)),
                kSource);
}

const NodeRow &systemRow(const JobIndex &index, int systemId)
{
    const NodeRow *row = index.node(systemId);
    if (!row || row->kind() != ItemKind::System)
        throw Error(ErrorNumber::NoCurrentRecord,
                    QStringLiteral("The job has no system %1 to total.").arg(NodeKey(systemId)), kSource);
    return *row;
}

// The base heating load of the system's last roll-up less its radiant
// floors; 0 before the system was ever rolled up.
double lastBaseHeatLessRadiant(const JobIndex &index, const NodeRow &system)
{
    if (system.isEmpty(QLatin1String(nodecol::snHeatLoad)))
        return 0;
    return index.number(system, nodecol::snHeatLoad) - GetRadiantFloorLoad(index, system.id());
}

// The roll-up's columns and those its checks of stored numbers read, less
// those it reads only of the system's own row and its air-load item, which
// are read again whole before each system's pass.
const QStringList &indexColumns()
{
    static const QStringList columns = [] {
        using namespace nodecol;
        QStringList names = RollUpColumns();
        for (const char *own :
             {VAV, NomTonTotal, NomTonSens, ductheat1, ductheat2, ductheat3, ductheat4, ductcoolsens1, ductcoolsens2,
              ductcoolsens3, ductcoolsens4, ductcoollat1, ductcoollat2, ductcoollat3, ductcoollat4})
            names.removeAll(QLatin1String(own));
        for (const QString &column : StoredRuleColumns(SystemRowRules()))
            if (!names.contains(column, Qt::CaseInsensitive))
                names << column;
        for (const ItemKind kind : {ItemKind::Wall, ItemKind::Door, ItemKind::Ceiling, ItemKind::Floor,
                                    ItemKind::Window, ItemKind::Skylight, ItemKind::Room})
            for (const QString &column : StoredRuleColumns(StoredInputRules(kind)))
                if (!names.contains(column, Qt::CaseInsensitive))
                    names << column;
        return names;
    }();
    return columns;
}

} // namespace

void RollUp::skipBadItems(JobIndex &index, int id, const CheckedItems *checked)
{
    for (const NodeRow *child : index.children(id)) {
        if (child->kind() == ItemKind::Infiltration)
            continue; // recomputed by the air-load service and checked after it
        if (m_stepSkipped) {
            const auto &left = m_stepSkipped->items();
            if (std::any_of(left.begin(), left.end(),
                            [&](const BadStoredNumber &bad) { return bad.node == child->id(); })) {
                index.exclude(child->id());
                continue;
            }
        }
        const auto known = checked ? checked->find(child) : CheckedItems::const_iterator();
        std::optional<BadStoredNumber> bad = checked && known != checked->end() ? known->second
                                                                                : FirstBadStoredItemNumber(*child);
        // A wall's openings are checked once: for its area here and for
        // themselves below it.
        CheckedItems openingChecks;
        if (!bad && child->kind() == ItemKind::Wall) {
            double openings = 0;
            // An opening with a bad number of its own is left out (and named).
            for (const NodeRow *opening : index.children(child->id())) {
                std::optional<BadStoredNumber> openingBad = FirstBadStoredItemNumber(*opening);
                if (!openingBad)
                    openings += opening->number(QLatin1String(nodecol::Width))
                                * opening->number(QLatin1String(nodecol::Height));
                openingChecks.emplace(opening, std::move(openingBad));
            }
            bad = WallOpeningsProblem(*child,
                                      child->number(QLatin1String(nodecol::Length))
                                          * child->number(QLatin1String(nodecol::Height)),
                                      openings);
        }
        if (bad) {
            m_skipped.add(*bad, kRollUpProc);
            index.exclude(child->id());
            continue;
        }
        skipBadItems(index, child->id(), openingChecks.empty() ? nullptr : &openingChecks);
    }
}

RollUp::RollUp(Database &jobDb, Services services)
    : m_db(jobDb)
    , m_services(std::move(services))
{
}

RollUp::Totals RollUp::rollUpSystem(JobIndex &index, JobRows &rows, int systemId, bool baseLoadsOnly)
{
    const NodeRow &system = systemRow(index, systemId);
    const int infId = infItem(index, systemId).id();
    // A system whose own inputs or air-load settings cannot be used is
    // named and left as it stands: its air loads, and so its totals, would
    // be wrong.
    std::optional<BadStoredNumber> bad = FirstBadStoredNumber(system, SystemRowRules());
    if (!bad)
        bad = BadAirLoadSetting(m_db, infId);
    if (bad) {
        m_skipped.add(*bad, kRollUpProc);
        return {};
    }
    Transaction transaction(m_db);
    if (m_services.airLoads) {
        m_services.airLoads->recalcSystem(systemId, lastBaseHeatLessRadiant(index, system),
                                          index.number(system, nodecol::snCoolLoadSens));
    }
    // The air-load item and the system's own loads as the service left them,
    // with every column.
    for (const int id : {infId, systemId})
        if (std::optional<NodeRow> stored = rows.node(id))
            index.replace(std::move(*stored));
    // The system's own loads and its air loads are the system's: a bad
    // number there leaves the system's totals as they stand (named); a bad
    // item below it is left out.
    for (const int id : {systemId, infId}) {
        const NodeRow &row = *index.node(id);
        if (std::optional<BadStoredNumber> badLoad = FirstBadStoredNumber(row, StoredLoadRules(row.kind()))) {
            m_skipped.add(*badLoad, kRollUpProc);
            return {};
        }
    }
    skipBadItems(index, systemId);
    Totals totals;
    SystemRollUp pass(index, systemId, *index.node(infId));
    pass.run(totals.heat, totals.sens, totals.lat, baseLoadsOnly);
    pass.store(rows);
    if (m_services.afterSystemTotals && !baseLoadsOnly)
        m_services.afterSystemTotals(rows, systemId);
    transaction.commit();
    return totals;
}

void RollUp::RollUpLoads(QString &systemKey, double &heat, double &sens, double &lat, bool baseLoadsOnly)
{
    systemKey = StripKeyPrefix(systemKey);
    const int systemId = NodeIdOf(systemKey);
    if (m_services.saveActiveEditor)
        m_services.saveActiveEditor();
    JobRows rows(m_db);
    JobIndex index(rows, indexColumns());
    const Totals totals = rollUpSystem(index, rows, systemId, baseLoadsOnly);
    heat = totals.heat;
    sens = totals.sens;
    lat = totals.lat;
}

void RollUp::SaveActiveEditor()
{
    if (m_services.saveActiveEditor)
        m_services.saveActiveEditor();
}

bool RollUp::RollUpAllSystems(Order order, bool saveEditor)
{
    if (saveEditor)
        SaveActiveEditor();
    // The rows are read once for all systems: a system's roll-up changes no
    // input of another.
    JobRows rows(m_db);
    JobIndex index(rows, indexColumns());
    std::vector<const NodeRow *> systems;
    for (const NodeRow &row : index.rows())
        if (row.kind() == ItemKind::System)
            systems.push_back(&row);
    if (order == Order::Name)
        std::stable_sort(systems.begin(), systems.end(), [](const NodeRow *a, const NodeRow *b) {
            return a->name().compare(b->name(), Qt::CaseInsensitive) < 0;
        });
    std::vector<int> ids;
    ids.reserve(systems.size());
    for (const NodeRow *system : systems)
        ids.push_back(system->id());

    bool all = true;
    for (const int id : ids)
        all = TrapVoid(kModule, kRollUpProc, [&] { rollUpSystem(index, rows, id, false); }) && all;
    return all;
}

void RollUp::RecalcInfVentDuct(const QString &systemKey)
{
    const JobRows rows(m_db);
    const int systemId = rows.systemOf(NodeIdOf(systemKey));
    for (const NodeRow &child : rows.children(systemId)) {
        if (child.kind() == ItemKind::Infiltration) {
            if (m_services.airLoads) {
                const JobIndex index(rows, RollUpColumns());
                const NodeRow &system = systemRow(index, systemId);
                m_services.airLoads->recalcSystem(systemId, lastBaseHeatLessRadiant(index, system),
                                                  index.number(system, nodecol::snCoolLoadSens));
            }
            return;
        }
    }
    throw Error(ErrorNumber::NoCurrentRecord,
                QStringLiteral("Item %1 lies in no system with an infiltration, ventilation and duct item.")
                    .arg(StripKeyPrefix(systemKey)),
                kSource);
}

void GetNodeTotals(const JobRows &rows, const QString &nodeId, double &heat, double &sens, double &lat)
{
    const std::optional<NodeRow> row = rows.node(NodeIdOf(nodeId));
    if (!row)
        return;
    heat = row->number(QLatin1String(nodecol::TotalHeat));
    sens = row->number(QLatin1String(nodecol::totalcoolsens));
    lat = row->number(QLatin1String(nodecol::totalcoollat));
}

double GetRadiantFloorLoad(const JobIndex &index, int systemId)
{
    // Floors stand only under rooms, and rooms under the system or its
    // zones, so the system's subtree holds every floor of the system.
    double sum = 0;
    for (const NodeRow *child : index.children(systemId)) {
        if (child->kind() == ItemKind::Floor) {
            if (index.text(*child, nodecol::floortype) == QLatin1String("Radiant"))
                sum += index.number(*child, nodecol::HeatLoad);
        } else {
            sum += GetRadiantFloorLoad(index, child->id());
        }
    }
    return sum;
}

double GetRadiantFloorLoad(const JobRows &rows, const QString &systemKey)
{
    // Only the columns the sum reads: a whole-job read of every column would
    // be far larger than the floors need.
    const JobIndex index(rows, {QLatin1String(nodecol::floortype), QLatin1String(nodecol::HeatLoad)});
    return GetRadiantFloorLoad(index, NodeIdOf(systemKey));
}

} // namespace corvane
