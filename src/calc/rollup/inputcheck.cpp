#include "calc/rollup/inputcheck.h"

#include "calc/design/storedinputs.h"
#include "data/database.h"
#include "data/helpers.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "job/nodekey.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

const QLatin1String kSpecifyRValue("Specify R-Value");

template <class Row>
class Rules {
public:
    explicit Rules(const Row &row)
        : m_row(row)
    {
    }

    bool zero(const char *column) const { return m_row.number(QLatin1String(column)) == 0; }
    bool flag(const char *column) const { return m_row.number(QLatin1String(column)) == 1; }
    bool is(const char *column, QLatin1String text) const { return m_row.text(QLatin1String(column)) == text; }
    // The construction picked in the drill-down list: a key and a path with
    // no empty level.
    bool selectionComplete() const
    {
        return !zero(nodecol::Type) && IsPathComplete(m_row.text(QLatin1String(nodecol::Construction)));
    }
    // Catalogue mode when isNFRC holds false; true or missing is NFRC mode.
    bool nfrc() const
    {
        return m_row.isEmpty(QLatin1String(nodecol::isNFRC)) || m_row.number(QLatin1String(nodecol::isNFRC)) != 0;
    }

    void fail(bool failed, const char *message)
    {
        if (failed)
            m_messages << QLatin1String(message);
    }
    QString message() const { return m_messages.join(QStringLiteral(", ")); }

private:
    const Row &m_row;
    QStringList m_messages;
};

template <class Row>
QString check(const Row &row, bool airflowRule)
{
    Rules<Row> r(row);
    const ItemKind kind = row.kind();
    if (kind == ItemKind::System) {
        r.fail(airflowRule && r.zero(nodecol::systemcfm), "System Blower CFM is 0");
    } else if (kind == ItemKind::Room) {
        r.fail(r.zero(nodecol::Length), "no length specified");
        r.fail(r.zero(nodecol::Width), "no width specified");
        r.fail(r.zero(nodecol::Height), "no height specified");
    } else if (kind == ItemKind::Wall) {
        const double direction = row.number(QLatin1String(nodecol::Direction));
        r.fail(!r.selectionComplete(), "no wall type selected");
        r.fail(row.isEmpty(QLatin1String(nodecol::Direction)) || direction < 0 || direction > 7,
               "no direction specified");
        r.fail(r.zero(nodecol::Length), "no length specified");
        r.fail(r.zero(nodecol::Height), "no height specified");
    } else if (kind == ItemKind::Window) {
        // The NFRC window table still has the user pick the glass, so the
        // selection counts in both modes.
        r.fail(!r.selectionComplete(), "no window type selected");
        r.fail(r.nfrc() && r.zero(nodecol::NFRCuvalue), "no U-value specified in NFRC mode");
        r.fail(r.nfrc() && r.zero(nodecol::SHGC), "no SHGC specified in NFRC mode");
        r.fail(!IsPathComplete(row.text(QLatin1String(nodecol::shadedd))),
               "no screen/foreground reflectance/shading selected");
        r.fail(r.zero(nodecol::Width), "no width specified");
        r.fail(r.zero(nodecol::Height), "no height specified");
        // Its editor stores both overhang sizes (0 for none) and the sun
        // screen; the glass loads cannot do without them.
        r.fail(row.isEmpty(QLatin1String(nodecol::overwidth)) || row.isEmpty(QLatin1String(nodecol::overheight)),
               "no overhang sizes (overwidth, overheight) specified");
        r.fail(row.isEmpty(QLatin1String(nodecol::Angle)), "no sun screen (Angle) specified");
    } else if (kind == ItemKind::Door) {
        r.fail(!r.selectionComplete(), "no door type selected");
        r.fail(r.zero(nodecol::Width), "no width specified");
        r.fail(r.zero(nodecol::Height), "no height specified");
    } else if (kind == ItemKind::Ceiling) {
        r.fail(!r.selectionComplete(), "no ceiling type selected");
        r.fail(r.zero(nodecol::Length), "no length specified");
        r.fail(r.zero(nodecol::Width), "no width specified");
        r.fail(r.zero(nodecol::rise) != r.zero(nodecol::Run), "rise/run input only partially completed");
    } else if (kind == ItemKind::Floor) {
        r.fail(!r.selectionComplete(), "no floor type selected");
        r.fail(r.zero(nodecol::Length), "no length specified");
        r.fail(r.zero(nodecol::Width) && r.zero(nodecol::slab), "no width specified");
    } else if (kind == ItemKind::Skylight) {
        const bool nfrc = r.nfrc();
        r.fail(!nfrc && !r.selectionComplete(), "no skylight type selected");
        r.fail(nfrc && r.flag(nodecol::skyknownsa) && r.zero(nodecol::skycurbsa), "no curb surface area specifed");
        r.fail(nfrc && r.is(nodecol::skycurbconst, kSpecifyRValue) && r.zero(nodecol::skycurbrvalue),
               "no curb R-Value specified");
        r.fail(nfrc && r.flag(nodecol::skyhaslight) && r.zero(nodecol::skylightheight),
               "no lightshaft height specified");
        r.fail(nfrc && r.flag(nodecol::skyhaslight) && r.is(nodecol::skylightconst, kSpecifyRValue)
                   && r.zero(nodecol::skylightrvalue),
               "no lightshaft R-Value specified");
        r.fail(nfrc && r.zero(nodecol::NFRCuvalue), "no U-value specified in NFRC mode");
        r.fail(nfrc && r.zero(nodecol::SHGC), "no SHGC specified in NFRC mode");
        r.fail(r.zero(nodecol::Width), "no width specified");
        r.fail(r.zero(nodecol::Height), "no height specified");
    }
    return r.message();
}

// The air-load choices that come from fixed lists: a stored value outside
// its list (typed in an older version, or a damaged row) computes as no
// choice at all, so it is named here.
QString airLoadChoices(Database &jobDb, int infId)
{
    static const QStringList tightness{QStringLiteral("Tight"), QStringLiteral("Semi-Tight"), QStringLiteral("Average"),
                                       QStringLiteral("Semi-Loose"), QStringLiteral("Loose")};
    static const QStringList stories{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")};
    struct Choice {
        const char *column;
        const char *caption;
        const QStringList &list;
    };
    const Choice choices[] = {{"envtight", "Envelope Tightness", tightness},
                              {"firetight", "Fireplace Tightness", tightness},
                              {"floors", "number of stories", stories}};
    Recordset rs = jobDb.openRecordset(
        QStringLiteral("SELECT envtight, firetight, floors FROM ivdsettings WHERE job = ? AND node = ? "
                       "ORDER BY rowid LIMIT 1"),
        {kWorkingJob, infId});
    QStringList messages;
    if (rs.eof())
        return {};
    for (int i = 0; i < 3; ++i) {
        const QString value = rs.field(i).text();
        if (!value.isEmpty() && !choices[i].list.contains(value))
            messages << QStringLiteral("%1 \"%2\" is not one of %3")
                            .arg(QLatin1String(choices[i].caption), value, choices[i].list.join(QStringLiteral(", ")));
    }
    return messages.join(QStringLiteral(", "));
}

// The item's message: its failed rules, then a stored number the
// calculation would refuse (the item is left out of the loads).
template <class Row>
QString itemMessage(const Row &row, bool airflowRule)
{
    QString message = check(row, airflowRule);
    if (!row.isRoot())
        if (const std::optional<BadStoredNumber> bad = FirstBadStoredItemNumber(row))
            message = message.isEmpty() ? bad->message() : message + QStringLiteral(", ") + bad->message();
    return message;
}

// The area a row puts against its room: a room's Length x Width, an
// ordinary floor's Length x Width; 0 for anything else, and for a slab
// floor, whose Length is its exposed perimeter.
template <class Row>
double sizedArea(const Row &row)
{
    const ItemKind kind = row.kind();
    const bool floor = kind == ItemKind::Floor;
    if (!floor && kind != ItemKind::Room)
        return 0;
    if (floor && row.number(QLatin1String(nodecol::slab)) != 0)
        return 0;
    const double area = row.number(QLatin1String(nodecol::Length)) * row.number(QLatin1String(nodecol::Width));
    return std::isfinite(area) && area > 0 ? area : 0;
}

// A floor larger than the room it lies in: most often a size kept from
// another kind of floor or typed for another room. Half a square foot of
// slack covers sizes typed to a tenth of a foot.
QString floorLargerThanRoom(double floorArea, double roomArea)
{
    if (floorArea <= 0 || roomArea <= 0 || floorArea <= roomArea + 0.5)
        return {};
    return QStringLiteral(
               "floor area %1 sq ft is larger than the room's %2 sq ft: correct the floor's length and width")
        .arg(NumberText(RoundHalfUp(floorArea, 1)), NumberText(RoundHalfUp(roomArea, 1)));
}

QString joined(const QString &first, const QString &second)
{
    if (first.isEmpty())
        return second;
    return second.isEmpty() ? first : first + QStringLiteral(", ") + second;
}

// What the openings rule keeps of a wall: the columns its finding names.
struct WallFacts {
    int node = 0;
    QString name;
    Value length;
    double grossArea = 0;

    int id() const { return node; }
    QString tag() const { return QStringLiteral("wall"); }
    ItemKind kind() const { return ItemKind::Wall; }
    QString text(const QString &) const { return name; }
    Value value(const QString &) const { return length; }
};

// The wall's facts when the openings rule applies to it: a wall whose own
// numbers are usable (a bad one is named by itself).
template <class Row>
std::optional<WallFacts> wallFacts(const Row &row)
{
    if (row.kind() != ItemKind::Wall || FirstBadStoredItemNumber(row))
        return std::nullopt;
    return WallFacts{row.id(), row.text(QLatin1String(nodecol::Name)), row.value(QLatin1String(nodecol::Length)),
                     row.number(QLatin1String(nodecol::Length)) * row.number(QLatin1String(nodecol::Height))};
}

// The area an opening takes from its wall, as the roll-up counts it: 0 for
// an opening with a bad number of its own (it is named by itself).
template <class Row>
double openingArea(const Row &row)
{
    const ItemKind kind = row.kind();
    if ((kind != ItemKind::Window && kind != ItemKind::Door) || FirstBadStoredItemNumber(row))
        return 0;
    return row.number(QLatin1String(nodecol::Width)) * row.number(QLatin1String(nodecol::Height));
}

// Windows and doors that cover more than their wall: the wall is named and
// left out of the loads.
QString openingsLargerThanWall(const std::optional<WallFacts> &wall, double openings)
{
    if (!wall)
        return {};
    const std::optional<BadStoredNumber> bad = WallOpeningsProblem(*wall, wall->grossArea, openings);
    return bad ? bad->message() : QString();
}

} // namespace

std::vector<InputFinding> InputCheck(const JobRows &rows, bool withAirflowRule)
{
    std::vector<NodeRow> all = rows.all();
    std::stable_sort(all.begin(), all.end(), [](const NodeRow &a, const NodeRow &b) {
        return a.id() != b.id() ? a.id() < b.id() : a.parent() < b.parent();
    });
    QHash<int, double> roomAreas;
    QHash<int, double> openings; // by wall
    for (const NodeRow &row : all) {
        if (row.kind() == ItemKind::Room && !roomAreas.contains(row.id()))
            roomAreas.insert(row.id(), sizedArea(row));
        if (!row.isRoot())
            openings[row.parent()] += openingArea(row);
    }
    std::vector<InputFinding> findings;
    for (const NodeRow &row : all) {
        QString message = itemMessage(row, withAirflowRule);
        if (row.kind() == ItemKind::Floor)
            message = joined(message, floorLargerThanRoom(sizedArea(row), roomAreas.value(row.parent())));
        if (row.kind() == ItemKind::Wall)
            message = joined(message, openingsLargerThanWall(wallFacts(row), openings.value(row.id())));
        if (!message.isEmpty())
            findings.push_back({row.id(), std::move(message)});
    }
    return findings;
}

const QStringList &InputCheckColumns()
{
    static const QStringList columns = [] {
        QStringList names{QLatin1String(nodecol::Name),           QLatin1String(nodecol::systemcfm),
                          QLatin1String(nodecol::Length),         QLatin1String(nodecol::Width),
                          QLatin1String(nodecol::Height),         QLatin1String(nodecol::Type),
                          QLatin1String(nodecol::Construction),   QLatin1String(nodecol::Direction),
                          QLatin1String(nodecol::isNFRC),         QLatin1String(nodecol::NFRCuvalue),
                          QLatin1String(nodecol::SHGC),           QLatin1String(nodecol::shadedd),
                          QLatin1String(nodecol::rise),           QLatin1String(nodecol::Run),
                          QLatin1String(nodecol::slab),           QLatin1String(nodecol::skyknownsa),
                          QLatin1String(nodecol::skycurbsa),      QLatin1String(nodecol::skycurbconst),
                          QLatin1String(nodecol::skycurbrvalue),  QLatin1String(nodecol::skyhaslight),
                          QLatin1String(nodecol::skylightheight), QLatin1String(nodecol::skylightconst),
                          QLatin1String(nodecol::skylightrvalue)};
        // The stored numbers the calculation checks, of every kind of item.
        for (const ItemKind kind : {ItemKind::Load, ItemKind::System, ItemKind::Infiltration, ItemKind::Ventilation,
                                    ItemKind::Duct, ItemKind::Zone, ItemKind::Room, ItemKind::Wall, ItemKind::Window,
                                    ItemKind::Door, ItemKind::Ceiling, ItemKind::Skylight, ItemKind::Floor}) {
            for (const auto *rules : {&StoredInputRules(kind), &StoredLoadRules(kind)})
                names << StoredRuleColumns(*rules);
        }
        QStringList unique;
        for (const QString &name : names)
            if (!unique.contains(name, Qt::CaseInsensitive))
                unique << name;
        return unique;
    }();
    return columns;
}

namespace {

// One row as the incremental check reads it: the identity columns and the
// rule columns, looked up by name through an index built once per query.
class CheckRow {
public:
    using Index = QHash<QString, int>; // exact and lower-case names

    CheckRow(std::shared_ptr<const Index> index, QVector<Value> values, std::int64_t rowid)
        : m_index(std::move(index))
        , m_values(std::move(values))
        , m_rowid(rowid)
    {
    }

    Value value(const QString &column) const
    {
        auto found = m_index->constFind(column);
        if (found == m_index->constEnd())
            found = m_index->constFind(column.toLower());
        return found == m_index->constEnd() ? Value() : m_values[*found];
    }
    QString text(const QString &column) const { return value(column).text(); }
    double number(const QString &column) const { return value(column).number(); }
    bool isEmpty(const QString &column) const
    {
        const Value v = value(column);
        return v.isNull() || (v.kind() == Value::Kind::Text && v.text().isEmpty());
    }
    int id() const { return int(number(QLatin1String(nodecol::Node))); }
    int parent() const { return int(number(QLatin1String(nodecol::Parent))); }
    bool isRoot() const { return isEmpty(QLatin1String(nodecol::Parent)); }
    QString tag() const { return text(QLatin1String(nodecol::Tag)); }
    ItemKind kind() const { return kindOfTag(tag()); }
    std::int64_t rowid() const { return m_rowid; }

private:
    std::shared_ptr<const Index> m_index;
    QVector<Value> m_values;
    std::int64_t m_rowid = 0;
};

// What the check keeps of one row.
struct CheckedRow {
    std::int64_t rowid = 0;
    int parent = 0;
    bool root = false;
    bool inf = false;     // an air-load item: its settings row has rules too
    bool airflow = false; // a system without blower airflow
    bool member = false;  // part of the tree (its parent is)
    bool room = false;
    bool floor = false;
    double area = 0;               // a room's or an ordinary floor's Length x Width
    double opening = 0;            // a window's or door's Width x Height
    std::optional<WallFacts> wall; // a wall the openings rule applies to
    QString message;               // every other failed rule, in order
};

const char *const kNodeTriggers[] = {"inputcheck_nodes_insert", "inputcheck_nodes_delete", "inputcheck_nodes_update"};
const char *const kAirLoadTriggers[] = {"inputcheck_ivd_insert", "inputcheck_ivd_delete", "inputcheck_ivd_update"};

// A process-wide number for each setting up of the notes, so that an object
// can tell the notes it read from notes set up again after a reopen.
std::int64_t nextToken()
{
    static std::int64_t token = 0;
    return ++token;
}

QString nameList(const char *const (&names)[3])
{
    QStringList quoted;
    for (const char *name : names)
        quoted << QStringLiteral("'%1'").arg(QLatin1String(name));
    return quoted.join(QStringLiteral(", "));
}

} // namespace

struct JobInputCheck::State {
    bool valid = false;
    std::int64_t token = 0;
    std::int64_t seen = 0;                       // the last note read
    bool airLoads = false;                       // the job has air-load settings
    QString selectList;                          // rowid and the columns `nodes` has of the rules
    std::map<int, std::vector<CheckedRow>> rows; // by id, in (parent, rowid) order
    QHash<int, QString> airLoadMessages;         // by air-load item id
};

JobInputCheck::JobInputCheck(Database &jobDb)
    : m_jobDb(jobDb)
    , m_state(std::make_unique<State>())
{
}

JobInputCheck::~JobInputCheck() = default;

namespace {

// Sets the notes up when they are missing; returns the token of the notes
// in place.
std::int64_t setUpNotes(Database &db, bool airLoads, const QStringList &columns)
{
    const QString note = QStringLiteral("INSERT OR REPLACE INTO inputcheck_log (node, seq) VALUES (%1, "
                                        "(SELECT ifnull(max(seq), 0) + 1 FROM inputcheck_log));");
    const auto noteOf = [&](const char *row) {
        return note.arg(QStringLiteral("ifnull(%1, 0)").arg(QLatin1String(row)));
    };
    db.execute(
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS inputcheck_log (node INTEGER PRIMARY KEY, seq INTEGER)"));
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS temp.inputcheck_log_seq ON inputcheck_log (seq)"));
    db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS inputcheck_token (token INTEGER)"));
    QStringList updated{QStringLiteral("job"), QStringLiteral("Node"), QStringLiteral("Parent"), QStringLiteral("Tag")};
    for (const QString &column : columns)
        updated << QuoteName(column);
    const auto trigger = [&](const char *name, const QString &event, const QString &when, const QString &body) {
        db.execute(QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1 AFTER %2 WHEN %3 BEGIN %4 END")
                       .arg(QLatin1String(name), event, when, body));
    };
    const QString working = QStringLiteral("%1.job = 'working'");
    trigger(kNodeTriggers[0], QStringLiteral("INSERT ON main.nodes"), working.arg(QStringLiteral("NEW")),
            noteOf("NEW.Node"));
    trigger(kNodeTriggers[1], QStringLiteral("DELETE ON main.nodes"), working.arg(QStringLiteral("OLD")),
            noteOf("OLD.Node"));
    trigger(kNodeTriggers[2], QStringLiteral("UPDATE OF %1 ON main.nodes").arg(updated.join(QStringLiteral(", "))),
            working.arg(QStringLiteral("OLD")) + QStringLiteral(" OR ") + working.arg(QStringLiteral("NEW")),
            noteOf("OLD.Node") + noteOf("NEW.Node"));
    if (airLoads) {
        trigger(kAirLoadTriggers[0], QStringLiteral("INSERT ON main.ivdsettings"), working.arg(QStringLiteral("NEW")),
                noteOf("NEW.node"));
        trigger(kAirLoadTriggers[1], QStringLiteral("DELETE ON main.ivdsettings"), working.arg(QStringLiteral("OLD")),
                noteOf("OLD.node"));
        trigger(kAirLoadTriggers[2],
                QStringLiteral("UPDATE OF job, node, envtight, firetight, floors ON main.ivdsettings"),
                working.arg(QStringLiteral("OLD")) + QStringLiteral(" OR ") + working.arg(QStringLiteral("NEW")),
                noteOf("OLD.node") + noteOf("NEW.node"));
    }
    const Value token = db.scalar(QStringLiteral("SELECT token FROM inputcheck_token LIMIT 1"));
    if (!token.isNull())
        return token.integer();
    const std::int64_t fresh = nextToken();
    db.execute(QStringLiteral("INSERT INTO inputcheck_token (token) VALUES (?)"),
               {Value(static_cast<long long>(fresh))});
    return fresh;
}

// The token of the notes when they are complete for the job as it stands;
// nullopt when they are not (missing, or a table rebuilt since).
std::optional<std::int64_t> notesToken(Database &db, bool airLoads)
{
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT (SELECT count(*) FROM temp.sqlite_master WHERE type = 'trigger' AND name IN (%1)), "
                       "(SELECT count(*) FROM temp.sqlite_master WHERE type = 'trigger' AND name IN (%2)), "
                       "(SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND name = 'ivdsettings' "
                       "COLLATE NOCASE), "
                       "(SELECT count(*) FROM temp.sqlite_master WHERE type = 'table' AND name = 'inputcheck_token')")
            .arg(nameList(kNodeTriggers), nameList(kAirLoadTriggers)));
    const bool hasAirLoads = rs.field(2).number() != 0;
    if (rs.field(0).number() != 3 || hasAirLoads != airLoads || rs.field(1).number() != (airLoads ? 3 : 0)
        || rs.field(3).number() == 0)
        return std::nullopt;
    const Value token = db.scalar(QStringLiteral("SELECT token FROM inputcheck_token LIMIT 1"));
    if (token.isNull())
        return std::nullopt;
    return token.integer();
}

std::int64_t lastNote(Database &db)
{
    return db.scalar(QStringLiteral("SELECT ifnull(max(seq), 0) FROM inputcheck_log")).integer();
}

// Reads the rows of the query into the kept rows, each checked.
void readRows(Database &db, const QString &sql, const Params &params, std::map<int, std::vector<CheckedRow>> &into)
{
    Recordset rs = db.openRecordset(sql, params);
    auto index = std::make_shared<CheckRow::Index>();
    // The row's values as read, the rowid first: the index leaves it out.
    for (int i = 1; i < rs.fieldCount(); ++i) {
        index->insert(rs.fieldName(i), i);
        index->insert(rs.fieldName(i).toLower(), i);
    }
    const std::shared_ptr<const CheckRow::Index> shared = index;
    for (; !rs.eof(); rs.moveNext()) {
        QVector<Value> values = rs.rowValues();
        const std::int64_t rowid = values.isEmpty() ? 0 : values.front().integer();
        const CheckRow row(shared, std::move(values), rowid);
        CheckedRow checked;
        checked.rowid = row.rowid();
        checked.parent = row.parent();
        checked.root = row.isRoot();
        const ItemKind kind = row.kind();
        checked.inf = kind == ItemKind::Infiltration;
        checked.airflow = kind == ItemKind::System && row.number(QLatin1String(nodecol::systemcfm)) == 0;
        checked.room = kind == ItemKind::Room;
        checked.floor = kind == ItemKind::Floor;
        checked.area = sizedArea(row);
        checked.opening = openingArea(row);
        checked.wall = wallFacts(row);
        checked.message = itemMessage(row, false);
        into[row.id()].push_back(std::move(checked));
    }
}

// A row is part of the tree when it is a root or its parent is; the rows of
// one id in the order the full check lists them.
void markMembers(std::map<int, std::vector<CheckedRow>> &rows)
{
    QHash<int, std::vector<int>> childIds;
    std::vector<int> queue;
    QSet<int> reached;
    for (auto &[id, list] : rows) {
        std::stable_sort(list.begin(), list.end(), [](const CheckedRow &a, const CheckedRow &b) {
            return a.parent != b.parent ? a.parent < b.parent : a.rowid < b.rowid;
        });
        for (CheckedRow &row : list) {
            row.member = row.root;
            if (row.root) {
                if (!reached.contains(id)) {
                    reached.insert(id);
                    queue.push_back(id);
                }
            } else {
                childIds[row.parent].push_back(id);
            }
        }
    }
    while (!queue.empty()) {
        const int parent = queue.back();
        queue.pop_back();
        for (const int child : childIds.value(parent)) {
            for (CheckedRow &row : rows[child])
                if (!row.root && row.parent == parent)
                    row.member = true;
            if (!reached.contains(child)) {
                reached.insert(child);
                queue.push_back(child);
            }
        }
    }
}

std::vector<InputFinding> findingsOf(const std::map<int, std::vector<CheckedRow>> &rows,
                                     const QHash<int, QString> &airLoadMessages, bool withAirflowRule)
{
    // The room's area as the full check reads it: its first row (the kept
    // rows of an id stand in the full check's order).
    const auto roomArea = [&rows](int room) {
        const auto found = rows.find(room);
        if (found == rows.end() || found->second.empty() || !found->second.front().room)
            return 0.0;
        return found->second.front().area;
    };
    // The openings of each wall, of every kept row as the full check reads
    // every row.
    QHash<int, double> openings;
    for (const auto &[id, list] : rows)
        for (const CheckedRow &row : list)
            if (!row.root && row.opening != 0)
                openings[row.parent] += row.opening;
    std::vector<InputFinding> findings;
    for (const auto &[id, list] : rows) {
        const std::size_t first = findings.size();
        for (const CheckedRow &row : list) {
            if (!row.member)
                continue;
            QString message = row.message;
            if (row.floor)
                message = joined(message, floorLargerThanRoom(row.area, roomArea(row.parent)));
            message = joined(message, openingsLargerThanWall(row.wall, openings.value(id)));
            if (withAirflowRule && row.airflow)
                message = message.isEmpty() ? QStringLiteral("System Blower CFM is 0")
                                            : QStringLiteral("System Blower CFM is 0, ") + message;
            if (!message.isEmpty())
                findings.push_back({id, std::move(message)});
        }
        for (const CheckedRow &row : list) {
            if (!row.member || !row.inf)
                continue;
            const QString message = airLoadMessages.value(id);
            if (message.isEmpty())
                continue;
            if (findings.size() > first)
                findings[first].message += QStringLiteral(", ") + message;
            else
                findings.push_back({id, message});
        }
    }
    return findings;
}

} // namespace

std::vector<InputFinding> JobInputCheck::check(bool withAirflowRule)
{
    State &s = *m_state;
    s = State();
    s.airLoads = m_jobDb.tableExists(QStringLiteral("ivdsettings"));
    // The table's column list read once, names compared without regard to
    // case.
    QSet<QString> present;
    try {
        for (const ColumnInfo &column : m_jobDb.columns(QStringLiteral("nodes")))
            present.insert(column.name.toCaseFolded());
    } catch (...) {
        // No table: no column is checked, as when each was looked up.
    }
    QStringList columns;
    for (const QString &column : InputCheckColumns())
        if (present.contains(column.toCaseFolded()))
            columns << column;
    s.token = setUpNotes(m_jobDb, s.airLoads, columns);
    s.seen = lastNote(m_jobDb);
    QStringList select{QStringLiteral("rowid"), QStringLiteral("Node"), QStringLiteral("Parent"),
                       QStringLiteral("Tag")};
    for (const QString &column : columns)
        select << QuoteName(column);
    s.selectList = select.join(QStringLiteral(", "));
    readRows(m_jobDb, QStringLiteral("SELECT %1 FROM nodes WHERE job = ?").arg(s.selectList), {kWorkingJob}, s.rows);
    markMembers(s.rows);
    if (s.airLoads)
        for (const auto &[id, list] : s.rows)
            if (std::any_of(list.begin(), list.end(), [](const CheckedRow &row) { return row.inf; }))
                s.airLoadMessages.insert(id, airLoadChoices(m_jobDb, id));
    // Notes read inside a transaction may yet be rolled back with it.
    s.valid = !m_jobDb.inTransaction();
    return findingsOf(s.rows, s.airLoadMessages, withAirflowRule);
}

std::vector<InputFinding> JobInputCheck::checkChanged(bool withAirflowRule)
{
    State &s = *m_state;
    if (!s.valid || m_jobDb.inTransaction())
        return check(withAirflowRule);
    const std::optional<std::int64_t> token = notesToken(m_jobDb, s.airLoads);
    if (!token || *token != s.token)
        return check(withAirflowRule);
    std::vector<int> changed;
    {
        Recordset notes =
            m_jobDb.openRecordset(QStringLiteral("SELECT node, seq FROM inputcheck_log WHERE seq > ? ORDER BY seq"),
                                  {Value(static_cast<long long>(s.seen))});
        for (; !notes.eof(); notes.moveNext()) {
            changed.push_back(int(notes.field(0).integer()));
            s.seen = std::max(s.seen, notes.field(1).integer());
        }
    }
    if (changed.empty())
        return findingsOf(s.rows, s.airLoadMessages, withAirflowRule);

    // The changed ids read again, a few hundred to a statement.
    std::map<int, std::vector<CheckedRow>> fresh;
    constexpr std::size_t kChunk = 500;
    for (std::size_t from = 0; from < changed.size(); from += kChunk) {
        const std::size_t to = std::min(changed.size(), from + kChunk);
        Params params{kWorkingJob};
        QStringList marks;
        for (std::size_t i = from; i < to; ++i) {
            params.push_back(changed[i]);
            marks << QStringLiteral("?");
        }
        readRows(m_jobDb,
                 QStringLiteral("SELECT %1 FROM nodes WHERE job = ? AND Node IN (%2)")
                     .arg(s.selectList, marks.join(QStringLiteral(", "))),
                 params, fresh);
    }
    // A row added, removed or moved can take others into the tree or out of
    // it: then every row's place is worked out again (in memory).
    bool moved = false;
    for (const int id : changed) {
        std::vector<CheckedRow> rows = std::move(fresh[id]);
        std::stable_sort(rows.begin(), rows.end(), [](const CheckedRow &a, const CheckedRow &b) {
            return a.parent != b.parent ? a.parent < b.parent : a.rowid < b.rowid;
        });
        auto kept = s.rows.find(id);
        const std::vector<CheckedRow> none;
        const std::vector<CheckedRow> &before = kept == s.rows.end() ? none : kept->second;
        bool same = before.size() == rows.size();
        for (std::size_t i = 0; same && i < rows.size(); ++i) {
            same = before[i].rowid == rows[i].rowid && before[i].parent == rows[i].parent
                   && before[i].root == rows[i].root;
            rows[i].member = before[i].member;
        }
        moved = moved || !same;
        if (rows.empty())
            s.rows.erase(id);
        else
            s.rows[id] = std::move(rows);
        const auto now = s.rows.find(id);
        const bool airLoadItem = now != s.rows.end()
                                 && std::any_of(now->second.begin(), now->second.end(),
                                                [](const CheckedRow &row) { return row.inf; });
        if (s.airLoads && airLoadItem)
            s.airLoadMessages.insert(id, airLoadChoices(m_jobDb, id));
        else
            s.airLoadMessages.remove(id);
    }
    if (moved)
        markMembers(s.rows);
    return findingsOf(s.rows, s.airLoadMessages, withAirflowRule);
}

} // namespace corvane
