#include "calc/components/walkers.h"

#include "calc/components/constructionlookup.h"
#include "calc/components/dispatcher.h"
#include "calc/design/designtds.h"
#include "data/appstate.h"
#include "data/errors.h"
#include "data/schema/nodecolumns.h"
#include "job/jobservices.h"

namespace corvane::components {

namespace {

void glassLoad(ComponentContext &ctx, const ItemRow &item)
{
    if (!ctx.glass || item.kind() != ItemKind::Window)
        return;
    ctx.glass->CalcGlassLoad(item.id());
}

// Shows the busy pointer for its lifetime.
class BusyPointer {
public:
    explicit BusyPointer(BusyIndicator *busy)
        : m_busy(busy)
    {
        if (m_busy)
            m_busy->setBusyCursor(true);
    }
    ~BusyPointer()
    {
        if (m_busy)
            m_busy->setBusyCursor(false);
    }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    BusyIndicator *m_busy;
};

// Holds every row of the job in memory for its lifetime.
class HeldRows {
public:
    explicit HeldRows(ItemRows &rows)
        : m_rows(rows)
    {
        m_rows.holdAll();
    }
    ~HeldRows() { m_rows.release(); }
    HeldRows(const HeldRows &) = delete;
    HeldRows &operator=(const HeldRows &) = delete;

private:
    ItemRows &m_rows;
};

// Lets the openings of one wall or ceiling leave its step to the walker for
// its lifetime (OpeningParentStep); the walker's step before it is restored.
class OpeningParentScope {
public:
    OpeningParentScope(ComponentContext &ctx, OpeningParentStep &step)
        : m_ctx(ctx)
        , m_outer(ctx.openingParent)
    {
        m_ctx.openingParent = &step;
    }
    ~OpeningParentScope() { m_ctx.openingParent = m_outer; }
    OpeningParentScope(const OpeningParentScope &) = delete;
    OpeningParentScope &operator=(const OpeningParentScope &) = delete;

private:
    ComponentContext &m_ctx;
    OpeningParentStep *m_outer;
};

// Stored by its editor at least once.
bool isStored(const ItemRow &item)
{
    const Value unsaved = item.value(QLatin1String(nodecol::unsaved));
    return !unsaved.isNull() && !unsaved.toBool();
}

bool needsRecalc(const ItemRow &item)
{
    const Value mark = item.value(QLatin1String(nodecol::reCalculate));
    return !item.isRoot() && !mark.isNull() && mark.toBool() && isStored(item) && item.kind() != ItemKind::System
           && item.kind() != ItemKind::Room;
}

// The system's own inputs or its air-load settings that cannot be used, by
// the first bad number; infIds are the ids of its infiltration items.
std::optional<BadStoredNumber> badSystem(ComponentContext &ctx, const ItemRow &system, const std::vector<int> &infIds)
{
    std::optional<BadStoredNumber> bad = FirstBadStoredNumber(system, SystemRowRules());
    for (const int inf : infIds)
        if (!bad)
            bad = BadAirLoadSetting(ctx.jobDb, inf);
    return bad;
}

// When no item of the job is marked, the walk would compute nothing: it
// would only name the systems whose own inputs cannot be used. That is done
// here over the marks and the identity columns alone, without holding every
// column of every row; false (nothing done) when some item is marked.
bool checkSystemsOnly(ComponentContext &ctx)
{
    const std::vector<NodeRow> rows = ctx.rows.jobRows().all({QLatin1String(nodecol::reCalculate),
                                                              QLatin1String(nodecol::unsaved)});
    std::vector<int> systems;
    QHash<int, std::vector<int>> infIds;
    for (const NodeRow &row : rows) {
        const ItemRow item(row);
        if (needsRecalc(item))
            return false;
        if (item.kind() == ItemKind::System)
            systems.push_back(item.id());
        else if (!item.isRoot() && item.kind() == ItemKind::Infiltration)
            infIds[item.parent()].push_back(item.id());
    }
    for (const int system : systems) {
        OperationScope operation(ctx);
        if (std::optional<BadStoredNumber> bad = badSystem(ctx, ctx.rows.require(system), infIds.value(system)))
            ctx.skipped.add(*bad, QStringLiteral("RecalcTree"));
    }
    return true;
}

} // namespace

void RecalcAllSystems(ComponentContext &ctx)
{
    const BusyPointer busy(ctx.busy);
    const HtdMessage::Once htdOnce(ctx.htdMessage);
    OperationScope operation(ctx);
    Transaction transaction(ctx.jobDb);
    if (checkSystemsOnly(ctx)) {
        transaction.commit();
        return;
    }
    {
        const HeldRows held(ctx.rows);
        std::vector<int> systems;
        for (int id : ctx.rows.heldIds()) {
            if (ctx.rows.kindOf(id) == ItemKind::System)
                systems.push_back(id);
        }
        for (int system : systems)
            RecalcTree(ctx, system);
        ctx.rows.flush();
    }
    transaction.commit();
}

void RecalcTree(ComponentContext &ctx, int nodeId)
{
    OperationScope operation(ctx);
    // The mark as it stands before the children are done: an opening's load
    // step recomputes its wall or ceiling and clears that mark on the way.
    const ItemRow item = ctx.rows.require(nodeId);
    // A system whose load month, blower heat or pipe loss cannot be used is
    // named, and nothing below it is computed: its items' loads depend on it.
    if (item.kind() == ItemKind::System) {
        std::vector<int> infIds;
        for (const int child : ctx.rows.childIds(nodeId))
            if (ctx.rows.kindOf(child) == ItemKind::Infiltration)
                infIds.push_back(child);
        if (std::optional<BadStoredNumber> bad = badSystem(ctx, item, infIds)) {
            ctx.skipped.add(*bad, QStringLiteral("RecalcTree"));
            return;
        }
    }
    // A stored room without a size has no floor area or volume for the
    // infiltration: it is named (and left out of the totals); the items in
    // it are computed as ever.
    if (item.kind() == ItemKind::Room && isStored(item))
        SkipBadInputs(ctx, item, QStringLiteral("RecalcTree"));
    const bool recalc = needsRecalc(item);
    OpeningParentStep openings{nodeId};
    {
        const OpeningParentScope scope(ctx, openings);
        for (const int child : ctx.rows.childIds(nodeId))
            RecalcTree(ctx, child);
    }
    if (openings.pending)
        openings.pending();
    if (!recalc)
        return;
    // An item with a bad stored number is left as it is (and stays marked):
    // it is named in error.log and in the recalculation's list, and the walk
    // goes on with the next item.
    if (SkipBadInputs(ctx, item, QStringLiteral("RecalcTree")))
        return;
    try {
        // A window's load step looks its construction up itself.
        if (!(ctx.glass && item.kind() == ItemKind::Window))
            GetDBData(ctx, nodeId);
        CalcNodeLoad(ctx, nodeId);
    } catch (const Error &e) {
        // The failure ends the walk as before; its message names the item.
        if (e.description().contains(QStringLiteral("n%1").arg(nodeId)))
            throw;
        throw Error(e.number(),
                    QStringLiteral("%1 (item n%2 \"%3\", %4)")
                        .arg(e.description())
                        .arg(nodeId)
                        .arg(item.text(QLatin1String(nodecol::Name)), item.tag()),
                    e.source());
    }
    ctx.rows.write(nodeId, {{nodecol::reCalculate, false}});
}

void RecalcWallGlass(ComponentContext &ctx, const QString &wallKey)
{
    OperationScope operation(ctx);
    for (const ItemRow &child : ctx.rows.children(ItemId(wallKey))) {
        CalcNodeLoad(ctx, QString::number(child.id()));
        glassLoad(ctx, child);
    }
}

void RecalcRoomGlass(ComponentContext &ctx, const QString &roomKey)
{
    OperationScope operation(ctx);
    for (const ItemRow &child : ctx.rows.children(ItemId(roomKey))) {
        const QString key = QString::number(child.id());
        GetDBData(ctx, key);
        CalcNodeLoad(ctx, key);
        glassLoad(ctx, child);
        RecalcRoomGlass(ctx, key);
    }
}

} // namespace corvane::components
