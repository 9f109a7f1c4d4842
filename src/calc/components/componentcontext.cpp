/*
 * Gives the load steps their view of the job: rows that can be changed in memory, design values
 * read once per operation, and the temperature differences and dimensions of an item. ItemRows
 * works in two modes. It passes each call on to JobRows, or, between holdAll and release, answers
 * from rows held in memory and collects the writes until flush stores them. Because release drops
 * whatever is still pending, flush has to come first. The functions further down take a
 * ComponentContext and read through its rows, so they see held changes that the job does not have
 * yet.
 */
#include "calc/components/componentcontext.h"

#include "calc/design/partitionscenarios.h"

#include "calc/design/designquantities.h"
#include "calc/design/designtds.h"
#include "calc/design/weathercities.h"
#include "data/appstate.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/nodekey.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace corvane::components {

// --- ItemRow ----------------------------------------------------------------------------

ItemRow::ItemRow(NodeRow row)
    : m_row(std::move(row))
{
    // These are copied once from m_row, as the parameter has been moved from. A later set() of one
    // of these columns does not update the copies.
    m_id = m_row.id();
    m_parent = m_row.parent();
    m_root = m_row.isEmpty(QLatin1String(nodecol::Parent));
    m_tag = m_row.tag();
    m_kind = kindOfTag(m_tag);
}

// Looks in up to three places: a changed value of a column the row was read with, then the value
// as read, and for a column outside the row the extras, keyed by lower-case name. A column found
// nowhere gives an empty Value, not an error.
Value ItemRow::value(const QString &column) const
{
    const int i = m_row.indexOf(column);
    if (i >= 0)
        return !m_slot.isEmpty() && m_slot[i] >= 0 ? m_changed[m_slot[i]] : m_row.at(i);
    if (!m_extra.isEmpty()) {
        const auto found = m_extra.constFind(column.toLower());
        if (found != m_extra.constEnd())
            return *found;
    }
    return Value();
}

// Null and empty text count as empty; a stored 0 does not.
bool ItemRow::isEmpty(const QString &column) const
{
    const Value v = value(column);
    return v.isNull() || (v.kind() == Value::Kind::Text && v.text().isEmpty());
}

// The same look-up without making a QString for columns of the row; the name is converted only
// when the extras must be searched.
Value ItemRow::value(QLatin1String column) const
{
    const int i = m_row.indexOf(column);
    if (i >= 0)
        return !m_slot.isEmpty() && m_slot[i] >= 0 ? m_changed[m_slot[i]] : m_row.at(i);
    if (!m_extra.isEmpty()) {
        const auto found = m_extra.constFind(QString(column).toLower());
        if (found != m_extra.constEnd())
            return *found;
    }
    return Value();
}

bool ItemRow::isEmpty(QLatin1String column) const
{
    const Value v = value(column);
    return v.isNull() || (v.kind() == Value::Kind::Text && v.text().isEmpty());
}

void ItemRow::set(const QString &column, const Value &value)
{
    const int i = m_row.indexOf(column);
    // A column the row was not read with has no index, so its value is kept by name, in lower case
    // to match the look-up in value().
    if (i < 0) {
        m_extra.insert(column.toLower(), value);
        return;
    }
    setAt(i, value);
}

// m_slot maps a column to its place in m_changed, with -1 for unchanged, and is only filled at the
// first change. Changing column 7 and then column 3 gives them slots 0 and 1; changing column 7
// again overwrites slot 0. The row as read stays untouched, which flush relies on.
void ItemRow::setAt(int index, const Value &value)
{
    if (m_slot.isEmpty()) {
        m_slot.fill(-1, m_row.columnCount());
        m_changed.reserve(16);
    }
    const qint16 slot = std::as_const(m_slot)[index];
    if (slot >= 0) {
        m_changed[slot] = value;
        return;
    }
    // The slot is taken from the size before the value is appended, so the two lines must keep
    // this order.
    m_slot[index] = qint16(m_changed.size());
    m_changed.push_back(value);
}

// --- ItemRows ---------------------------------------------------------------------------

ItemRows::ItemRows(JobRows &rows)
    : m_rows(rows)
{
}

// The caller gets a copy: setting a value on it changes neither the held row nor the job, which
// takes write(). While rows are held, an id that is not among them has no row, and the job is not
// asked.
std::optional<ItemRow> ItemRows::node(int id)
{
    if (m_holding) {
        const auto found = m_held.constFind(id);
        if (found == m_held.constEnd())
            return std::nullopt;
        return *found;
    }
    std::optional<NodeRow> row = m_rows.node(id);
    if (!row)
        return std::nullopt;
    return ItemRow(std::move(*row));
}

// For callers that cannot go on without the row: a missing one becomes an error that names the
// item.
ItemRow ItemRows::require(int id)
{
    std::optional<ItemRow> row = node(id);
    if (!row)
        throw Error(ErrorNumber::NoCurrentRecord,
                    QStringLiteral("Item %1 has no row in the open job.").arg(NodeKey(id)), QStringLiteral("Corvane"));
    return std::move(*row);
}

std::vector<ItemRow> ItemRows::children(int id)
{
    std::vector<ItemRow> result;
    // Held children come in the order in which holdAll read them, and carry the changes written
    // since.
    if (m_holding) {
        const auto found = m_childIds.constFind(id);
        if (found == m_childIds.constEnd())
            return result;
        result.reserve(found->size());
        for (int child : *found)
            result.push_back(m_held.value(child));
        return result;
    }
    for (NodeRow &row : m_rows.children(id))
        result.emplace_back(std::move(row));
    return result;
}

std::vector<int> ItemRows::childIds(int id)
{
    if (m_holding)
        return m_childIds.value(id);
    std::vector<int> ids;
    for (const NodeRow &row : m_rows.children(id))
        ids.push_back(row.id());
    return ids;
}

// The search starts at the item itself, so a room is its own room. It reads the held rows only,
// and gives 0 when it passes the root or meets a parent that is not held. The limit on steps ends
// the walk when damaged parents form a loop.
int ItemRows::ancestorOfKind(int id, ItemKind kind)
{
    int current = id;
    for (int steps = 0; steps <= kMaxNodeId; ++steps) {
        const auto found = m_held.constFind(current);
        if (found == m_held.constEnd())
            return 0;
        if (found->kind() == kind)
            return current;
        if (found->isRoot())
            return 0;
        current = found->parent();
    }
    return 0;
}

int ItemRows::heldAncestor(QHash<int, int> &found, int id, ItemKind kind)
{
    // The held rows keep the tree as read: each item's answer is found once.
    const auto known = found.constFind(id);
    if (known != found.constEnd())
        return *known;
    const int ancestor = ancestorOfKind(id, kind);
    // An answer of 0 is kept as well, so an item outside any system is not searched for again.
    // holdAll, reread and release clear these answers.
    found.insert(id, ancestor);
    return ancestor;
}

int ItemRows::systemOf(int id)
{
    return m_holding ? heldAncestor(m_systemOf, id, ItemKind::System) : m_rows.systemOf(id);
}

int ItemRows::roomOf(int id)
{
    return m_holding ? heldAncestor(m_roomOf, id, ItemKind::Room) : m_rows.roomOf(id);
}

// All values are checked before the first is stored, in both modes, so one bad number cannot leave
// an item half written.
void ItemRows::write(int id, const std::vector<ColumnValue> &values)
{
    // No step stores an infinite or NaN number: the write fails, naming the
    // item and the column, and the item keeps what it held.
    for (const ColumnValue &cv : values) {
        const Value::Kind kind = cv.second.kind();
        if ((kind == Value::Kind::Double || kind == Value::Kind::Integer) && !std::isfinite(cv.second.number()))
            throw Error(ErrorNumber::Overflow,
                        QStringLiteral("Overflow: item %1 would store %2 in %3; its inputs were left as they are.")
                            .arg(NodeKey(id), StoredValueText(cv.second), cv.first.toString()),
                        QStringLiteral("Corvane"));
    }
    if (!m_holding) {
        m_rows.write(id, values);
        return;
    }
    const auto found = m_held.find(id);
    if (found == m_held.end())
        throw Error(ErrorNumber::NoCurrentRecord,
                    QStringLiteral("Item %1 has no row in the open job.").arg(NodeKey(id)), QStringLiteral("Corvane"));
    // values and columns run in parallel, so each push to one needs a push to the other.
    Pending &pending = m_pending[id];
    if (pending.values.empty()) {
        pending.values.reserve(std::max<std::size_t>(values.size(), 16));
        pending.columns.reserve(pending.values.capacity());
    }
    for (const ColumnValue &cv : values) {
        const int column = found->indexOf(cv.first);
        if (column >= 0) {
            // The held row changes at once, so later steps of the same operation read the new
            // value; the pending entry is what flush will store.
            found->setAt(column, cv.second);
            // A row keeps a few dozen pending values at most: a scan finds
            // the column's place among them.
            const auto at = std::find(pending.columns.begin(), pending.columns.end(), column);
            // A column written twice keeps one entry with the last value, so flush stores it once.
            if (at != pending.columns.end()) {
                pending.values[std::size_t(at - pending.columns.begin())].second = cv.second;
                continue;
            }
            pending.values.push_back(cv);
            pending.columns.push_back(column);
            continue;
        }
        found->set(cv.first, cv.second);
        // A column the row was read without (the write names it): by name.
        bool replaced = false;
        for (ColumnValue &p : pending.values) {
            if (p.first.compare(cv.first, Qt::CaseInsensitive) == 0) {
                p.second = cv.second;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            pending.values.push_back(cv);
            // -1 marks a column without an index in the held row; flush has nothing to compare it
            // with.
            pending.columns.push_back(-1);
        }
    }
}

// Starts afresh: values still pending from an earlier hold are dropped here without being stored.
void ItemRows::holdAll()
{
    m_systemOf.clear();
    m_roomOf.clear();
    m_held.clear();
    m_order.clear();
    m_childIds.clear();
    m_pending.clear();
    std::vector<NodeRow> every = m_rows.all();
    m_held.reserve(qsizetype(every.size()));
    m_order.reserve(every.size());
    for (NodeRow &row : every) {
        ItemRow item(std::move(row));
        const int id = item.id();
        if (m_held.contains(id))
            continue; // a damaged job's second row of an id: the first one counts
        // A root has no parent to be listed under. The other items are appended as they are read,
        // which fixes the order of children().
        if (!item.isRoot())
            m_childIds[item.parent()].push_back(id);
        m_held.insert(id, std::move(item));
        m_order.push_back(id);
    }
    // Set last, so that if the first reading throws, calls still go to the job and not to a
    // half-filled copy.
    m_holding = true;
}

void ItemRows::flush()
{
    if (!m_holding)
        return;
    std::vector<ColumnValue> changed;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        const auto held = m_held.constFind(it.key());
        // The item was removed from the held rows after it was written to, so there is no earlier
        // value to compare with and its pending values are all passed on.
        if (held == m_held.constEnd()) {
            m_rows.write(it.key(), it.value().values);
            continue;
        }
        changed.clear();
        const Pending &pending = it.value();
        for (std::size_t k = 0; k < pending.values.size(); ++k) {
            const int column = pending.columns[k];
            // Only values that differ from the row as read are stored: a load that went from 500
            // to 620 and back to 500 before the flush is left out. Columns the row was read
            // without are stored regardless.
            if (column < 0 || column >= held->columnCount() || !(held->readAt(column) == pending.values[k].second))
                changed.push_back(pending.values[k]);
        }
        m_rows.write(it.key(), changed);
    }
    m_pending.clear();
}

void ItemRows::reread(int id)
{
    if (!m_holding)
        return;
    // The row read again may hang elsewhere in the tree, and the kept answers of items below it
    // could be wrong too, so they are all dropped.
    m_systemOf.clear();
    m_roomOf.clear();
    std::optional<NodeRow> row = m_rows.node(id);
    // Replaces the held row whole, including changes made to it in memory; a row the job no longer
    // has is removed.
    if (row)
        m_held.insert(id, ItemRow(std::move(*row)));
    else
        m_held.remove(id);
}

void ItemRows::release()
{
    m_holding = false;
    m_systemOf.clear();
    m_roomOf.clear();
    m_held.clear();
    m_order.clear();
    m_childIds.clear();
    m_pending.clear();
}

// --- Operation-wide design values -------------------------------------------------------

OperationScope::OperationScope(ComponentContext &ctx)
    : m_ctx(ctx)
{
    // Only the outermost scope installs its values. A nested one finds them in place and shares
    // them, so a calculation that calls another still reads the weather city values once.
    if (!m_ctx.designValues) {
        m_ctx.designValues = &m_values;
        m_outer = true;
    }
}

OperationScope::~OperationScope()
{
    // The values live inside the outermost scope, so the context must let go of them before they
    // are destroyed; a nested scope leaves them alone.
    if (m_outer)
        m_ctx.designValues = nullptr;
}

namespace {

// The job's weather city, from the context's job and weather databases.
std::optional<WeatherCityRecord> jobCity(ComponentContext &ctx)
{
    return JobWeatherCity(ctx.jobDb, ctx.state.dbWeather);
}

} // namespace

// Outside an OperationScope the city is read at each call. Inside one the answer is kept,
// including the empty text of a job without a city.
QString DailyRange(ComponentContext &ctx)
{
    const auto read = [&] {
        const std::optional<WeatherCityRecord> city = jobCity(ctx);
        return city ? city->Range : QString();
    };
    JobDesignValues *v = ctx.designValues;
    if (!v)
        return read();
    if (!v->dailyRange)
        v->dailyRange = read();
    return *v->dailyRange;
}

namespace {

double jobElevation(ComponentContext &ctx)
{
    const std::optional<WeatherCityRecord> city = jobCity(ctx);
    return city ? city->Elevation : 0.0;
}

} // namespace

// A job without a weather city counts as lying at elevation 0.
double Elevation(ComponentContext &ctx)
{
    JobDesignValues *v = ctx.designValues;
    if (!v)
        return jobElevation(ctx);
    if (!v->elevation)
        v->elevation = jobElevation(ctx);
    return *v->elevation;
}

// The overload taking the method tables and an elevation does the work; this one adds the job's
// elevation and keeps the result for the length of the operation.
double AltitudeFactor(ComponentContext &ctx)
{
    JobDesignValues *v = ctx.designValues;
    if (!v)
        return AltitudeFactor(ctx.mj8, jobElevation(ctx));
    if (!v->altitudeFactor)
        v->altitudeFactor = AltitudeFactor(ctx.mj8, jobElevation(ctx));
    return *v->altitudeFactor;
}

// --- Temperature differences ------------------------------------------------------------

int LoadMonthOf(ComponentContext &ctx, int id)
{
    // An item outside any system, or whose system has no row, gets load month 0.
    const int system = ctx.rows.systemOf(id);
    if (system == 0)
        return 0;
    const std::optional<ItemRow> row = ctx.rows.node(system);
    if (!row)
        return 0;
    // A load month that is not 0 or 1 fails here, naming the system.
    if (std::optional<BadStoredNumber> bad = FirstBadStoredNumber(*row, SystemRowRules()))
        ThrowBadStoredNumber(*bad);
    return ToInt16(row->number(QLatin1String(nodecol::LoadMonth)));
}

// Gathers what both temperature differences depend on: the stored partition differences, the type
// of the room and the load month.
ItemTDInputs TDInputs(ComponentContext &ctx, const ItemRow &item)
{
    ItemTDInputs in = PartitionTDInputs(item.value(QLatin1String(nodecol::partwtd)),
                                        item.value(QLatin1String(nodecol::partstd)));
    // A component takes the type of its room; any other item its own.
    int room = item.id();
    if (IsComponentKind(item.kind()))
        room = ctx.rows.roomOf(item.id());
    if (room == item.id())
        in.roomType = item.text(QLatin1String(nodecol::Type));
    else if (const auto roomRow = ctx.rows.node(room))
        in.roomType = roomRow->text(QLatin1String(nodecol::Type));
    // Any load month other than 0 sets this flag; LoadMonthOf has already refused values that are
    // neither 0 nor 1.
    in.october = LoadMonthOf(ctx, item.id()) != 0;
    return in;
}

double ItemHeatingTD(ComponentContext &ctx, const ItemRow &item)
{
    return HeatingTD(ctx.design, TDInputs(ctx, item), ctx.htdMessage);
}

double ItemCoolingTD(ComponentContext &ctx, const ItemRow &item)
{
    return CoolingTD(ctx.design, ctx.tables, TDInputs(ctx, item));
}

bool IsPartition(const ItemRow &item)
{
    return IsPartitionPair(item.value(QLatin1String(nodecol::partstd)), item.value(QLatin1String(nodecol::partwtd)));
}

bool IsExterior(const ItemRow &item)
{
    return !IsPartition(item);
}

namespace {

// The number a stored double's text reads back as, worked out without the
// text; nullopt for any other value (and the few doubles the text must read).
std::optional<double> storedDoubleAsText(const Value &value)
{
    return value.kind() == Value::Kind::Double ? NumberTextValue(value.number()) : std::nullopt;
}

// Val of the value's text.
double leadingNumber(const Value &value)
{
    if (const std::optional<double> x = storedDoubleAsText(value))
        return *x;
    return Val(value.text());
}

} // namespace

// Sums width x height over the direct children, whatever their kind: openings of 3 x 5 and 2 x 4
// give 23. A child with a bad stored number adds nothing and is noted in ctx.skipped.
double OpeningArea(ComponentContext &ctx, int id)
{
    double area = 0;
    for (const ItemRow &child : ctx.rows.children(id)) {
        if (SkipBadInputs(ctx, child, QStringLiteral("OpeningArea")))
            continue;
        area += leadingNumber(child.value(QLatin1String(nodecol::Width)))
                * leadingNumber(child.value(QLatin1String(nodecol::Height)));
    }
    return area;
}

// Returns the first bad number and notes it under the calling procedure's name, so the caller can
// pass over the item and the user still learns of it. An item without one returns nothing and
// leaves no note.
std::optional<BadStoredNumber> SkipBadInputs(ComponentContext &ctx, const ItemRow &item, const QString &procName)
{
    std::optional<BadStoredNumber> bad = FirstBadStoredNumber(item, StoredStepRules(item.kind()));
    if (bad)
        ctx.skipped.add(*bad, procName);
    return bad;
}

// Refuses text that is not a number as a whole, naming the column, the item and what it holds. A
// stored double takes the short way and skips the text.
double StrictDimension(const ItemRow &item, const QString &column)
{
    const Value value = item.value(column);
    if (const std::optional<double> x = storedDoubleAsText(value))
        return *x;
    const QString text = value.text();
    if (!IsNumeric(text))
        throw Error(ErrorNumber::TypeMismatch,
                    QStringLiteral("Type mismatch: %1 of item n%2 \"%3\" holds %4, not a number")
                        .arg(column)
                        .arg(item.id())
                        .arg(item.text(QLatin1String(nodecol::Name)), StoredValueText(value)),
                    QStringLiteral("Corvane"));
    return ToDouble(text);
}

double LenientDimension(const ItemRow &item, const QString &column)
{
    const Value value = item.value(column);
    // Only a null is refused here; other text is read by its leading number, where StrictDimension
    // would throw.
    if (value.isNull())
        throw Error(ErrorNumber::MissingInput,
                    QStringLiteral("Invalid use of Null: %1 of item n%2 \"%3\" is empty")
                        .arg(column)
                        .arg(item.id())
                        .arg(item.text(QLatin1String(nodecol::Name))),
                    QStringLiteral("Corvane"));
    return leadingNumber(value);
}

int ItemId(const QString &keyOrId)
{
    return NodeIdOf(keyOrId);
}

} // namespace corvane::components
