// What every component-load calculation works with: the open databases, the
// job's rows, the design conditions, the method-table cache, the program
// state, where loads are shown, the window and skylight steps, and the state
// the calculations keep between calls (the items skipped, the HTD message).
//
// ItemRows reads and writes the job's rows of `nodes` for the calculations.
// Outside a whole-job recalculation it reads through the job's row API at
// every call, so it sees what an editor stored a moment before. During one
// (holdAll) it reads every row once, serves later reads from memory and keeps
// each row's new values until flush() writes them, one statement per row.
#pragma once

#include "calc/design/designtds.h"
#include "calc/design/storedinputs.h"
#include "data/database.h"
#include "job/jobrows.h"

#include <QHash>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace corvane {

struct AppState;
struct DesignConditions;
class MethodTableCache;
class BusyIndicator;
struct ItemTDInputs;

struct ConstructionFactors;

namespace components {

class ConstructionTables;
class StepRunner;
struct LookupQuantities;

// One node row as the calculation sees it: the row as read, with the values
// stored into it since then.
class ItemRow {
public:
    ItemRow() = default;
    explicit ItemRow(NodeRow row);

    int id() const { return m_id; }
    int parent() const { return m_parent; }
    bool isRoot() const { return m_root; }
    const QString &tag() const { return m_tag; }
    ItemKind kind() const { return m_kind; }

    Value value(const QString &column) const;
    QString text(const QString &column) const { return value(column).text(); }
    // Lenient number: Null and empty text read 0 (the leading-number rule).
    double number(const QString &column) const { return value(column).number(); }
    bool isEmpty(const QString &column) const;
    bool isNull(const QString &column) const { return value(column).isNull(); }
    // The same by a Latin-1 name (the nodecol constants), which finds its
    // column without making a QString of the name.
    Value value(QLatin1String column) const;
    QString text(QLatin1String column) const { return value(column).text(); }
    double number(QLatin1String column) const { return value(column).number(); }
    bool isEmpty(QLatin1String column) const;
    bool isNull(QLatin1String column) const { return value(column).isNull(); }

    void set(const QString &column, const Value &value);
    // Stores a value at a position of the row (0 <= index < the row's columns).
    void setAt(int index, const Value &value);
    // The position of the column in the row (see NodeRow::indexOf); -1 when
    // the row has none.
    int indexOf(const QString &column) const { return m_row.indexOf(column); }
    int indexOf(const ColumnName &column) const
    {
        return column.isLatin1() ? m_row.indexOf(column.latin1()) : m_row.indexOf(column.text());
    }
    // The column name at a position, as the table spells it.
    QString columnName(int index) const { return m_row.columnName(index); }
    // The value at a position as the row was read, before any set().
    const Value &readAt(int index) const { return m_row.at(index); }
    int columnCount() const { return m_row.columnCount(); }

private:
    NodeRow m_row;
    // The values stored since the row was read, in the order first stored,
    // with where each position's value stands among them (-1: as read; empty
    // until the first store), and those of columns the row was read without.
    // Both are shared between copies until one of them changes.
    QVector<Value> m_changed;
    QVector<qint16> m_slot;
    QHash<QString, Value> m_extra; // lower-case column names
    int m_id = 0;
    int m_parent = 0;
    bool m_root = true;
    QString m_tag;
    ItemKind m_kind = ItemKind::Unknown;
};

class ItemRows {
public:
    explicit ItemRows(JobRows &rows);

    // The row with that id; nullopt when there is none.
    std::optional<ItemRow> node(int id);
    // The row with that id; Error 3021 "No current record." when there is none.
    ItemRow require(int id);
    // The rows directly below the item, in tree order.
    std::vector<ItemRow> children(int id);
    // The ids of those rows, in the same order.
    std::vector<int> childIds(int id);
    // Nearest "system" / "room" row at or above the item; 0 when none.
    int systemOf(int id);
    int roomOf(int id);
    // Stores values in the item's row (Error 3021 when it has none).
    void write(int id, const std::vector<ColumnValue> &values);

    // Reads every row of the job once and serves reads from memory until
    // release(); writes wait for flush().
    void holdAll();
    bool holding() const { return m_holding; }
    // The kind of a held row; Unknown when none is held with that id.
    ItemKind kindOf(int id) const
    {
        const auto found = m_held.constFind(id);
        return found == m_held.constEnd() ? ItemKind::Unknown : found->kind();
    }
    // The ids of the held rows in tree order.
    const std::vector<int> &heldIds() const { return m_order; }
    // Writes the values stored since holdAll() (or the last flush): one
    // statement per row, naming only the columns whose value is not the one
    // read; a row left as it was read is not written.
    void flush();
    // Reads the item's row again (after a step that wrote it directly).
    void reread(int id);
    void release();

    JobRows &jobRows() { return m_rows; }

private:
    int ancestorOfKind(int id, ItemKind kind);
    int heldAncestor(QHash<int, int> &found, int id, ItemKind kind);

    JobRows &m_rows;
    bool m_holding = false;
    QHash<int, ItemRow> m_held;
    std::vector<int> m_order;
    QHash<int, std::vector<int>> m_childIds;
    QHash<int, int> m_systemOf; // systemOf() and roomOf() of the held rows, as found so far
    QHash<int, int> m_roomOf;
    // The values waiting for flush() by item, in the order first stored, and
    // where each column stands among them, by its position in the row.
    struct Pending {
        std::vector<ColumnValue> values;
        std::vector<int> columns; // each value's position in the row; -1 for a column it was read without
    };
    QHash<int, Pending> m_pending;
};

// The window and skylight steps, which live beside this library
// (glass.h). Each takes the bare node id (or the lookup's row) and reads and
// writes through ctx.rows; without an implementation (nullptr) the
// dispatcher stores nothing for windows and skylights.
class GlassLoads {
public:
    virtual ~GlassLoads() = default;
    // The window and skylight branches of the construction lookup, run under
    // its step runner with its design quantities; they set its factors.
    virtual void GetWindowData(StepRunner &steps, const ItemRow &item, const LookupQuantities &q,
                               ConstructionFactors &factors) = 0;
    virtual void GetSkylightData(StepRunner &steps, const ItemRow &item, const LookupQuantities &q,
                                 ConstructionFactors &factors) = 0;
    // The window branch of the load step, htd the item's heating design
    // temperature difference: overhang shading, glass load and the window's
    // HeatLoad, CoolLoadSens, CoolLoadLat, reCalculate and Direction. The
    // dispatcher recomputes the wall afterwards.
    virtual void CalcWindowLoad(int id, double htd) = 0;
    // The skylight branch: its loads and seswindowarea. The dispatcher
    // recomputes the ceiling afterwards.
    virtual void CalcSkylightLoad(int id, double htd) = 0;
    // Hourly and peak glass loads of a window (nothing for other items).
    virtual void CalcGlassLoad(int id) = 0;
};

// The design quantities that stay the same through one operation, read once
// on first use.
struct JobDesignValues {
    std::optional<QString> dailyRange; // JobDailyRange
    std::optional<double> elevation;   // JobElevation, feet
    std::optional<double> altitudeFactor;
    std::optional<int> latitudeBand;    // LatitudeBand: peak shade and hourly shade line rows
    std::optional<int> slmLatitudeBand; // SLMLatitudeBand: monthly shade line rows
    // Moisture rows of the humidity table read so far, by air location, step and altitude.
    std::map<std::tuple<QString, QString, QString>, std::optional<double>> grains;
};

// The step that brings a wall or ceiling up to date after one of its
// openings' steps, while the whole-job walker does that item's children. The
// first opening's call runs at once (and names the openings it skips in the
// order it always did); each later call only replaces the pending one, which
// the walker runs once after the last child. Nothing reads the wall or
// ceiling between its children's steps, so what is stored is the same as
// when every opening runs it, and the openings are summed twice per wall
// instead of once per opening.
struct OpeningParentStep {
    int parent = 0;
    bool ran = false;
    std::function<void()> pending;
};

struct ComponentContext {
    Database &jobDb;         // loaddata.mdb
    Database &mj8;           // mj8tables.mdb, read only
    Database &internalLoads; // internaloads.mdb, read only
    ItemRows &rows;
    const DesignConditions &design;
    MethodTableCache &tables;
    AppState &state;
    ConstructionTables &constructions;
    BusyIndicator *busy = nullptr;
    GlassLoads *glass = nullptr;
    JobDesignValues *designValues = nullptr; // set for the length of one operation
    // Set while a window's load step looks its construction up: the step
    // computes the window's hourly glass loads itself, so the lookup leaves
    // them to it.
    bool glassLoadFollows = false;
    // The items skipped for a bad stored number since the list was last
    // cleared (each is also in error.log).
    BadStoredNumbers skipped;
    // Set by the whole-job walker while it does a wall's or ceiling's children.
    OpeningParentStep *openingParent = nullptr;
    // "Error calculating HTD!", once in a whole-job recalculation.
    HtdMessage htdMessage;
};

// Sets up ctx.designValues for one outer operation; nested operations share it.
class OperationScope {
public:
    explicit OperationScope(ComponentContext &ctx);
    ~OperationScope();
    OperationScope(const OperationScope &) = delete;
    OperationScope &operator=(const OperationScope &) = delete;

private:
    ComponentContext &m_ctx;
    JobDesignValues m_values;
    bool m_outer = false;
};

// The job's design values of the running operation.
QString DailyRange(ComponentContext &ctx);
double Elevation(ComponentContext &ctx);
double AltitudeFactor(ComponentContext &ctx);

// The load month flag of the item's system (0 July, non-zero October); 0
// without a system.
int LoadMonthOf(ComponentContext &ctx, int id);
// The inputs of an item's design temperature differences, from the rows.
ItemTDInputs TDInputs(ComponentContext &ctx, const ItemRow &item);
// The item's design temperature differences, degrees F, not rounded.
double ItemHeatingTD(ComponentContext &ctx, const ItemRow &item);
double ItemCoolingTD(ComponentContext &ctx, const ItemRow &item);

// An envelope item is a partition when both of its partition differences are
// set (IsPartitionPair).
bool IsPartition(const ItemRow &item);
// Both partition differences hold -999: an exterior wall or ceiling.
bool IsExterior(const ItemRow &item);

// Sum of Width x Height over the item's children (leading-number rule). A
// child with a bad stored number adds nothing (it is listed in ctx.skipped).
double OpeningArea(ComponentContext &ctx, int id);

// The first bad stored input of the item, added to ctx.skipped (and logged)
// under procName; nullopt when its inputs are fine.
std::optional<BadStoredNumber> SkipBadInputs(ComponentContext &ctx, const ItemRow &item, const QString &procName);

// A dimension read strictly: Error 13 for an empty or non-numeric value; the
// message names the column and its value.
double StrictDimension(const ItemRow &item, const QString &column);
// A dimension read by the leading-number rule; Null is Error 94 "Invalid use of Null".
double LenientDimension(const ItemRow &item, const QString &column);

// The bare id of a tree key or id (Error 13 for anything else).
int ItemId(const QString &keyOrId);

} // namespace components
} // namespace corvane
