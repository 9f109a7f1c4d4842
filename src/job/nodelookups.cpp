/*
 * Answers questions about one item by loading the working job's rows into a hash by id and
 * climbing the parent links until a row of the wanted kind turns up. Stored attributes of a system
 * are not in that hash; they come from a second query on the system's own row. The free functions
 * take a fresh snapshot per call, several of them through a temporary SystemLookups, while a kept
 * SystemLookups reuses one snapshot for its walks. SetSystemsVAV stands apart: it needs no walk
 * and edits the system rows themselves.
 */
#include "job/nodelookups.h"

#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/itemkind.h"
#include "job/nodekey.h"

#include <QHash>
#include <QSet>

#include <array>
#include <optional>

namespace corvane {

namespace {

struct WalkRow {
    Value parent;
    QString tag;
    QString name;
    Value direction;
};

// The working rows as the walks need them, by id.
struct WorkingRows {
    // The hash is keyed by Node, so each step of a walk is one lookup instead of one query.
    QHash<int, WalkRow> byId;
    bool empty() const { return byId.isEmpty(); }
};

WorkingRows readWorkingRows(Database &jobDb)
{
    WorkingRows rows;
    Recordset rs = jobDb.openRecordset(
        QStringLiteral("SELECT Node, Parent, Tag, Name, Direction FROM nodes WHERE job = ?"), {kWorkingJob});
    for (; !rs.eof(); rs.moveNext()) {
        const int id = int(rs.field(0).number());
        if (rows.byId.contains(id))
            continue; // a duplicate id of a damaged job: the first row counts
        rows.byId.insert(id, {rs.field(1), rs.field(2).text(), rs.field(3).text(), rs.field(4)});
    }
    return rows;
}

// The id of the first row of that kind on the way up from the key's row (the
// row itself included); nullopt when the walk stops without a find.
std::optional<int> walkUpTo(const WorkingRows &rows, int startId, ItemKind kind)
{
    // Ids already passed. With damaged links such as 5 to 6 to 5, the second arrival at 5 ends the
    // walk instead of repeating it without end.
    QSet<int> visited;
    int id = startId;
    while (true) {
        const auto it = rows.byId.constFind(id);
        if (it == rows.byId.constEnd() || visited.contains(id))
            return std::nullopt;
        visited.insert(id);
        // The kind is tested before the parent is followed, which is why the starting row itself
        // can be the answer. From window 9 under wall 7 under room 4, a search for a room tests 9,
        // 7 and 4 in turn.
        if (kindOfTag(it->tag) == kind)
            return id;
        // A root has no parent, so the walk stops here before an empty value could be converted to
        // an id and looked up.
        if (it->parent.isNull() || it->parent.text().isEmpty())
            return std::nullopt;
        id = int(it->parent.number());
    }
}

// The row of system systemId as an open record set, or nullopt when none.
std::optional<Recordset> systemRow(Database &jobDb, int systemId, bool forUpdate = false)
{
    const QString where = QStringLiteral("job = ? AND Node = ?");
    // Only the openTable form is used for editing, as coolingSupplyTemp does; the other callers
    // take the plain SELECT. Both use the same condition, so they find the same row.
    Recordset rs = forUpdate ? jobDb.openTable(QStringLiteral("nodes"), where, {kWorkingJob, systemId})
                             : jobDb.openRecordset(QStringLiteral("SELECT * FROM nodes WHERE ") + where,
                                                   {kWorkingJob, systemId});
    if (rs.eof())
        return std::nullopt;
    return rs;
}

// Null, an empty text and a text of blanks alone all count as empty.
bool isEmptyValue(const Value &value)
{
    return value.isNull() || value.text().trimmed().isEmpty();
}

// The wall's direction as 0..7, or nullopt when it is empty or out of range.
std::optional<int> directionIndex(const Value &direction)
{
    if (isEmptyValue(direction) || !IsNumeric(direction.text()))
        return std::nullopt;
    const double d = direction.number();
    // Fractions are refused, not rounded: 2.5 cut to 2 no longer equals itself, so it gives
    // nullopt. The range test also keeps the index inside the eight-entry arrays of wallText.
    if (d != double(int(d)) || d < 0 || d > 7)
        return std::nullopt;
    return int(d);
}

enum class WallText { CompassPoint, TableOrientation };

QString wallText(Database &jobDb, const QString &key, WallText which)
{
    // Both arrays are indexed by the stored direction, so their order must stay in step with 0..7.
    // Direction 6 gives "w" from the first and "e" from the second.
    static const std::array<const char *, 8> compass{"n", "ne", "e", "se", "s", "sw", "w", "nw"};
    static const std::array<const char *, 8> table{"n", "ne", "e", "se", "s", "se", "e", "ne"};
    const int id = NodeIdOf(key);
    const WorkingRows rows = readWorkingRows(jobDb);
    // Tested before the walk, because an empty job must give "" while a walk that finds no wall in
    // a filled job gives "err".
    if (rows.empty())
        return {};
    const std::optional<int> wall = walkUpTo(rows, id, ItemKind::Wall);
    if (!wall)
        return QStringLiteral("err");
    const std::optional<int> index = directionIndex(rows.byId.value(*wall).direction);
    if (!index)
        return {};
    return QLatin1String(which == WallText::CompassPoint ? compass[std::size_t(*index)] : table[std::size_t(*index)]);
}

} // namespace

bool IsComponentTag(const QString &tag)
{
    return IsComponentKind(kindOfTag(tag));
}

// Completes the type the header only declares, which keeps WorkingRows out of the header. Being
// derived from WorkingRows, it can be passed to walkUpTo as it is.
struct SystemLookups::Rows : WorkingRows {};

SystemLookups::SystemLookups(Database &jobDb)
    : m_db(jobDb)
    , m_rows(std::make_unique<Rows>(Rows{readWorkingRows(jobDb)}))
{
}

// Defined here, after Rows is complete, because unique_ptr needs the full type to delete it.
SystemLookups::~SystemLookups() = default;

std::int16_t SystemLookups::systemNode(const QString &key) const
{
    return std::int16_t(walkUpTo(*m_rows, NodeIdOf(key), ItemKind::System).value_or(0));
}

std::int16_t SystemLookups::vavFlag(const QString &key) const
{
    // The walk uses the rows read at construction, but the system's row is queried now, so a
    // changed attribute is seen even by a long-lived object.
    const auto rs = systemRow(m_db, systemNode(key));
    return rs ? ToInt16(rs->field(QLatin1String(nodecol::VAV)).number()) : 0;
}

std::int16_t SystemLookups::heatingSupplyTemp(const QString &key) const
{
    const auto rs = systemRow(m_db, systemNode(key));
    return rs ? ToInt16(rs->field(QLatin1String(nodecol::htgsupplytemp)).number()) : 0;
}

std::int16_t SystemLookups::coolingSupplyTemp(const QString &key) const
{
    auto rs = systemRow(m_db, systemNode(key), true);
    if (!rs)
        return 0;
    // The marker is stored first and the field then read back from the same record set, so the
    // call that fills an empty field already returns -999, as later calls do.
    if (isEmptyValue(rs->field(QLatin1String(nodecol::clgsupplytemp)))) {
        rs->edit();
        rs->setField(QLatin1String(nodecol::clgsupplytemp), -999.0);
        rs->update();
    }
    return ToInt16(rs->field(QLatin1String(nodecol::clgsupplytemp)).number());
}

std::int16_t SystemLookups::systemCfm(const QString &key) const
{
    const auto rs = systemRow(m_db, systemNode(key));
    if (!rs)
        return 0;
    const double perTonOrTotal = Val(rs->field(QLatin1String(nodecol::systemcfm)).text());
    // The product is rounded once, at the end: 3 tons at 400 per ton give 1200, and 2.5 tons at
    // 425 give 1062.5, which rounds to the even 1062.
    if (rs->field(QLatin1String(nodecol::AutoCK)).toBool())
        return ToInt16(rs->field(QLatin1String(nodecol::NomTonTotal)).number() * perTonOrTotal);
    return ToInt16(perTonOrTotal);
}

std::int16_t GetSystemNode(Database &jobDb, const QString &key)
{
    return SystemLookups(jobDb).systemNode(key);
}

QString GetSystemName(Database &jobDb, const QString &key)
{
    const int id = NodeIdOf(key);
    const WorkingRows rows = readWorkingRows(jobDb);
    const std::optional<int> system = walkUpTo(rows, id, ItemKind::System);
    // The id came out of these same rows, so value() finds its row and does not fall back to a
    // default one.
    return system ? rows.byId.value(*system).name : QString();
}

std::int16_t GetRoomNode(Database &jobDb, const QString &key)
{
    const int id = NodeIdOf(key);
    const WorkingRows rows = readWorkingRows(jobDb);
    const auto it = rows.byId.constFind(id);
    // An id without a row gives 0 here; without this test the line for other items would hand back
    // an id that does not exist.
    if (it == rows.byId.constEnd())
        return 0;
    if (!IsComponentTag(it->tag))
        return std::int16_t(id);
    return std::int16_t(walkUpTo(rows, id, ItemKind::Room).value_or(0));
}

std::int16_t GetInfNode(Database &jobDb, const QString &key)
{
    const int systemId = GetSystemNode(jobDb, key);
    // Only an "inf" row directly under the system matches, since Parent is compared and no walk
    // downwards is made.
    const Value inf = jobDb.scalar(
        QStringLiteral("SELECT Node FROM nodes WHERE job = ? AND Tag = 'inf' AND Parent = ?"), {kWorkingJob, systemId});
    return inf.isNull() ? 0 : ToInt16(inf.number());
}

std::int16_t GetLoadMonth(Database &jobDb, const QString &key)
{
    const auto rs = systemRow(jobDb, GetSystemNode(jobDb, key));
    // The month goes through Val on the field's text, unlike the temperatures, which are read as
    // numbers directly.
    return rs ? ToInt16(Val(rs->field(QLatin1String(nodecol::LoadMonth)).text())) : 0;
}

std::int16_t GetVAVFlag(Database &jobDb, const QString &key)
{
    return SystemLookups(jobDb).vavFlag(key);
}

std::int16_t GetHeatingSupplyTemp(Database &jobDb, const QString &key)
{
    return SystemLookups(jobDb).heatingSupplyTemp(key);
}

std::int16_t GetCoolingSupplyTemp(Database &jobDb, const QString &key)
{
    return SystemLookups(jobDb).coolingSupplyTemp(key);
}

std::int16_t GetSystemCFM(Database &jobDb, const QString &key)
{
    return SystemLookups(jobDb).systemCfm(key);
}

std::int16_t GetWallDirection(Database &jobDb, const QString &key)
{
    const int id = NodeIdOf(key);
    const WorkingRows rows = readWorkingRows(jobDb);
    const std::optional<int> wall = walkUpTo(rows, id, ItemKind::Wall);
    // The stored number is returned without the 0..7 test that the two text lookups apply through
    // directionIndex.
    return wall ? ToInt16(rows.byId.value(*wall).direction.number()) : 0;
}

QString GetWallCompassPoint(Database &jobDb, const QString &key)
{
    return wallText(jobDb, key, WallText::CompassPoint);
}

QString GetWallTableOrientation(Database &jobDb, const QString &key)
{
    return wallText(jobDb, key, WallText::TableOrientation);
}

void SetSystemsVAV(Database &jobDb, bool autoPeak)
{
    // Opened as a table because each row is edited in place during the loop.
    Recordset systems = jobDb.openTable(QStringLiteral("nodes"), QStringLiteral("job = ? AND Tag = ?"),
                                        {kWorkingJob, Value(QStringLiteral("system"))});
    for (; !systems.eof(); systems.moveNext()) {
        const Value node = systems.field(QLatin1String(nodecol::Node));
        // Counts only zones whose Parent is the system itself; zones of other systems do not
        // affect it.
        const double zones =
            jobDb
                .scalar(QStringLiteral("SELECT COUNT(*) FROM nodes WHERE job = ? AND Tag = ? AND Parent = ?"),
                        {kWorkingJob, Value(QStringLiteral("zone")), node})
                .number();
        systems.edit();
        // No zones forces 0 whatever autoPeak says. With two zones, a stored 0 becomes 1 only
        // under autoPeak, and a stored 1 meets neither branch and is kept.
        if (zones == 0)
            systems.setField(QLatin1String(nodecol::VAV), 0);
        else if (systems.field(QLatin1String(nodecol::VAV)).number() == 0 && autoPeak)
            systems.setField(QLatin1String(nodecol::VAV), 1);
        systems.update();
    }
}

} // namespace corvane
