// Adding items: zones, rooms, walls, windows, doors, ceilings, skylights,
// floors and systems, each under the nearest allowed item at or above the
// selection, with its default name and values.

#include "job/job.h"

#include "data/errors.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "data/schema/nodecolumns.h"
#include "job/flagscope.h"
#include "job/nodekey.h"
#include "job/treelook.h"

namespace corvane {

namespace {

const QString kModule = QStringLiteral("modMain");

} // namespace

// The search starts at fromKey itself, so a selected room is its own result for Room. With a
// window selected, it climbs over the wall to the room. An empty key, a key not in the tree or a
// climb past the root gives an empty string, which the callers take as a refusal.
QString Job::findAncestor(const QString &fromKey, ItemKind kind) const
{
    QString current = fromKey;
    while (!current.isEmpty() && m_tree.contains(current)) {
        if (m_tree.kind(current) == kind)
            return current;
        current = m_tree.parentKey(current);
    }
    return {};
}

// Returns the name with the lowest roworder. An empty result is normal and makes addItem() keep
// its generated text.
QString Job::firstListName(const QString &list) const
{
    // The name lists are the tables of names.mdb named after the tags; a list
    // that is missing counts as empty.
    Database &names = m_state.dbNames;
    if (!names.isOpen() || !names.tableExists(list))
        return {};
    return names.scalar(QStringLiteral("SELECT Name FROM %1 ORDER BY roworder LIMIT 1").arg(QuoteName(list))).text();
}

// Creates the tree item and its row for one kind and returns the new key. The text is the prefix
// and the key, such as "Door n12", unless the kind's name list supplies a first name. Selecting,
// sorting and opening the item are left to the caller.
QString Job::addItem(ItemKind kind, const QString &parentKey, const QString &prefix)
{
    const QString tag = tagOf(kind);
    const QString name = firstListName(tag);
    const QString key = NodeKey(m_store.GetNextNodeID());
    const TreeLook look = LookForTag(tag);
    // A false result means that the key is already taken; nothing has been changed at that point,
    // so no clean-up is needed.
    if (!m_tree.add(parentKey, key, prefix + key, look.imageKey))
        throw Error(ErrorNumber::KeyNotUnique, QStringLiteral("Key is not unique in collection"), kModule);
    applyLook(key, tag);
    if (!name.isEmpty())
        m_tree.setText(key, name);
    try {
        // The row is added last, when the tree item has its final text, tag and look. If that
        // fails, the item is taken out again, so that no item stands in the tree without a row.
        m_store.AddNodeToDB(key);
    } catch (...) {
        m_tree.remove(key);
        throw;
    }
    return key;
}

// The common path for kinds that need no values beyond addItem(). A missing parent is answered
// with a message, not an exception, so guarded() ends normally with nothing changed.
void Job::addSimple(ItemKind kind, ItemKind parentKind, const QString &refusal, const QString &prefix)
{
    const QString parent = findAncestor(m_tree.selectedKey(), parentKind);
    if (parent.isEmpty()) {
        refuse(refusal);
        return;
    }
    const QString key = addItem(kind, parent, prefix);
    m_tree.setExpanded(parent, true);
    m_tree.select(key);
    m_tree.sortChildren(parent);
    // The editor opens last, when the row exists and the item has its sorted place.
    openItem(key);
}

// The wall may be the selection or lie above it: with a door selected, the new window becomes the
// door's sibling in the same wall.
void Job::AddWindow()
{
    guarded(QStringLiteral("AddWindow()"), [&] {
        addSimple(ItemKind::Window, ItemKind::Wall, QStringLiteral("Windows can only be added to a wall."),
                  QStringLiteral("Window "));
    });
}

void Job::AddDoor()
{
    guarded(QStringLiteral("AddDoor()"), [&] {
        addSimple(ItemKind::Door, ItemKind::Wall, QStringLiteral("Doors can only be added to a wall."),
                  QStringLiteral("Door "));
    });
}

// Works as for windows, with a ceiling as the parent: a selected skylight leads to its own
// ceiling.
void Job::AddSkylight()
{
    guarded(QStringLiteral("AddSkylight()"), [&] {
        addSimple(ItemKind::Skylight, ItemKind::Ceiling, QStringLiteral("Skylights can only be added to a ceiling."),
                  QStringLiteral("Skylight "));
    });
}

void Job::AddRoom()
{
    guarded(QStringLiteral("AddRoom()"), [&] { addRoom(); });
}

void Job::addRoom()
{
    const QString selected = m_tree.selectedKey();
    const QString system = findAncestor(selected, ItemKind::System);
    if (system.isEmpty()) {
        refuse(QStringLiteral("Rooms can only be added to a system."));
        return;
    }
    // One zone among the system's direct children makes the whole system zoned, and its rooms then
    // have to go into a zone.
    bool zoned = false;
    for (const QString &child : m_tree.children(system))
        zoned = zoned || m_tree.kind(child) == ItemKind::Zone;
    QString parent = system;
    if (zoned) {
        // The zone must be at or above the selection. Selecting the system itself, or its duct
        // item, in a zoned system is therefore refused, since it would not say which zone is
        // meant.
        parent = findAncestor(selected, ItemKind::Zone);
        if (parent.isEmpty()) {
            refuse(QStringLiteral("Rooms can only be added to a zone in a zoned system."));
            return;
        }
    }
    const QString key = addItem(ItemKind::Room, parent, QStringLiteral("Room "));
    m_tree.setExpanded(parent, true);
    m_tree.select(key);
    // The empty key sorts the system of the selection, so the new room is selected first.
    sortSystem({});
    openItem(key);
}

// Reads one column from the row of the key's parent, not from the key's own row. An item without a
// parent gives an empty text, as does a key the store does not hold.
QString Job::parentColumn(const QString &key, const QString &column)
{
    if (!m_store.NodeKeyExists(key))
        return {};
    const QString parent = m_store.GetParentID(key);
    if (parent.isEmpty())
        return {};
    return m_state.dbLoadData
        .scalar(QStringLiteral("SELECT %1 FROM nodes WHERE job = ? AND Node = ?").arg(QuoteName(column)),
                {kWorkingJob, int(NodeIdOf(parent))})
        .text();
}

QString Job::GetParentLength(const QString &key)
{
    // A failure is reported and answered with an empty text, the same as a missing parent. Nothing
    // is written, so there is no need for guarded() and its transaction.
    return Trap(
        kModule, QStringLiteral("GetParentLength()"), [&] { return parentColumn(key, QLatin1String(nodecol::Length)); },
        QString());
}

QString Job::GetParentWidth(const QString &key)
{
    return Trap(
        kModule, QStringLiteral("GetParentWidth()"), [&] { return parentColumn(key, QLatin1String(nodecol::Width)); },
        QString());
}

void Job::AddCeiling()
{
    guarded(QStringLiteral("AddCeiling()"), [&] { addCeiling(); });
}

namespace {

// A dimension read back as text, stored as a number (empty stays empty).
Value dimensionValue(const QString &text)
{
    // Blank text becomes an empty Value, not 0, so that a room without a stored length does not
    // give its ceiling a length of zero.
    return text.trimmed().isEmpty() ? Value() : Value(Val(text));
}

} // namespace

// The dimensions are copied here, through parentColumn() with the new ceiling's key, so the item
// must already hang under its room when they are read. Storing unsaved as False makes the row
// count as one an editor has stored.
void Job::addCeiling()
{
    const QString room = findAncestor(m_tree.selectedKey(), ItemKind::Room);
    if (room.isEmpty()) {
        refuse(QStringLiteral("Ceilings can only be added to a room."));
        return;
    }
    const QString key = addItem(ItemKind::Ceiling, room, QStringLiteral("Ceiling "));
    m_tree.setExpanded(room, true);
    // With gNoAutoSelect set the selection stays where it was. That is at or below the same room,
    // so the sort further down still finds the right system.
    if (!m_state.gNoAutoSelect)
        m_tree.select(key);
    // The ceiling starts with its room's dimensions, which its editor shows,
    // and as an ordinary ceiling (no partition differences).
    writeColumns(NodeIdOf(key),
                 {QLatin1String(nodecol::unsaved), QLatin1String(nodecol::Length), QLatin1String(nodecol::Width),
                  QLatin1String(nodecol::partstd), QLatin1String(nodecol::partwtd)},
                 {false, dimensionValue(parentColumn(key, QLatin1String(nodecol::Length))),
                  dimensionValue(parentColumn(key, QLatin1String(nodecol::Width))), -999.0, -999.0});
    sortSystem({});
    openItem(key);
}

void Job::AddFloor()
{
    guarded(QStringLiteral("AddFloor()"), [&] { addFloor(); });
}

// Unlike a ceiling, a floor gets no dimensions here; only the autoadd flag is stored and the floor
// editor does the copying.
void Job::addFloor()
{
    const QString room = findAncestor(m_tree.selectedKey(), ItemKind::Room);
    if (room.isEmpty()) {
        refuse(QStringLiteral("Floors can only be added to a room."));
        return;
    }
    const QString key = addItem(ItemKind::Floor, room, QStringLiteral("Floor "));
    m_tree.setExpanded(room, true);
    m_tree.select(key);
    // Tells the floor editor to copy the room's dimensions into the floor.
    writeColumns(NodeIdOf(key), {QLatin1String(nodecol::autoadd)}, {true});
    sortSystem({});
    // Must follow the write above, so that the flag is in the row when the editor opens.
    openItem(key);
}

void Job::AddWall(std::int16_t direction, double length)
{
    guarded(QStringLiteral("AddWall()"), [&] { addWall(direction, length); });
}

// A wall is written in up to two steps: direction and length only for a quick entry, then the
// room's measures for either kind of entry. Both run in the transaction of AddWall(), so a failure
// in the second also undoes the first.
void Job::addWall(std::int16_t direction, double length)
{
    const QString room = findAncestor(m_tree.selectedKey(), ItemKind::Room);
    if (room.isEmpty()) {
        refuse(QStringLiteral("Walls can only be added to a room."));
        return;
    }
    const QString key = addItem(ItemKind::Wall, room, QStringLiteral("Wall "));
    const int id = NodeIdOf(key);
    m_tree.setExpanded(room, true);
    if (!m_state.gNoAutoSelect)
        m_tree.select(key);
    // A quick entry of direction 2 and length 12.5 stores just those values and unsaved as False,
    // as if an editor had stored the wall. For -1 the three columns are left as addItem() made
    // them.
    if (direction != -1)
        writeColumns(id,
                     {QLatin1String(nodecol::unsaved), QLatin1String(nodecol::Direction),
                      QLatin1String(nodecol::Length)},
                     {false, int(direction), length});
    // A wall starts with its room's height; the room's length and width are
    // offered as wall lengths by the wall editor.
    Recordset roomRow = m_state.dbLoadData.openRecordset(
        QStringLiteral("SELECT Height, Width, Length FROM nodes WHERE job = ? AND Node = ?"),
        {kWorkingJob, int(NodeIdOf(room))});
    // The fields are read by their position in the SELECT. A room of height 8, width 12 and length
    // 15 gives Height 8, tmpWidth 12 and tmpLength 15; without a room row all three become 0.
    const bool found = !roomRow.eof();
    writeColumns(id,
                 {QLatin1String(nodecol::Height), QLatin1String(nodecol::tmpWidth), QLatin1String(nodecol::tmpLength)},
                 {found ? roomRow.field(0).number() : 0.0, found ? roomRow.field(1).number() : 0.0,
                  found ? roomRow.field(2).number() : 0.0});
    openItem(key);
    m_state.gPendingInput = {true, QStringLiteral("You must set the wall direction.")};
    sortSystem({});
}

void Job::AddZone()
{
    guarded(QStringLiteral("AddZone()"), [&] { addZone(); });
}

// Adding the first zone to a system that has rooms changes the layout of the whole system: its
// direct rooms are moved into the zone, since rooms of a zoned system belong to zones.
void Job::addZone()
{
    const QString system = findAncestor(m_tree.selectedKey(), ItemKind::System);
    if (system.isEmpty()) {
        refuse(QStringLiteral("Zones can only be added to a system."));
        return;
    }
    bool hasRooms = false;
    for (const QString &child : m_tree.children(system))
        hasRooms = hasRooms || m_tree.kind(child) == ItemKind::Room;
    // The question is asked before the first change, and any answer but Yes ends the method with
    // tree and rows untouched. A system without direct rooms gets its zone without a question.
    if (hasRooms
        && prompt().question(QStringLiteral("This system already has rooms. If you proceed, they will be "
                                            "moved to this zone. Continue?"),
                             PromptButtons::YesNo, PromptIcon::Question)
               != PromptAnswer::Yes)
        return;

    const QString zone = addItem(ItemKind::Zone, system, QStringLiteral("Zone "));
    m_tree.setExpanded(system, true);
    m_tree.select(zone);
    // The system's unzoned rooms move into the new zone with their branches.
    QList<int> rooms;
    // The ids are collected in full before the first move, because moveNode() changes the very
    // rows this query selects. Rooms already in another zone have a different Parent and are not
    // picked up.
    Recordset rs = m_state.dbLoadData.openRecordset(
        QStringLiteral("SELECT Node FROM nodes WHERE job = ? AND Tag = 'room' AND Parent = ?"),
        {kWorkingJob, int(NodeIdOf(system))});
    for (; !rs.eof(); rs.moveNext())
        rooms << int(rs.field(0).number());
    for (const int room : rooms) {
        // A row whose item is not in the tree is passed over, as there is no branch to move.
        if (m_tree.contains(NodeKey(room)))
            moveNode(NodeKey(room), zone);
    }
    m_tree.setExpanded(zone, true);
    sortSystem({});
    // While gTreeBusy is set, SaveActiveEditor() returns at once. A moved room has a new key, so
    // the form may still name the old one.
    const FlagScope treeBusy(m_state.gTreeBusy, true); // the editor on screen may show a room just moved
    openItem(zone);
}

// --- Systems ------------------------------------------------------------------

void Job::AddSystem()
{
    // Answering No to the question in addSystem() is no failure: the transaction commits without
    // changes.
    guarded(QStringLiteral("AddSystem()"), [&] { addSystem(); });
}

namespace {

// The blower heat of a new system added to its sensible load (Btuh): a motor
// without rating data counts 500 W (1707 Btuh); a known rating converts at
// 3.413 Btuh per watt, 3413 per kilowatt and 3600 per horsepower.
double withBlowerHeat(double coolLoadSens, const Value &type, const Value &size, const QString &units)
{
    // Type 1 turns a load of 24000 into 25707. Type 2 with 0.5 HP adds 0.5 * 3600 and gives 25800;
    // with 400 Watts it adds 1365.2 and rounds to 25365. Any other type, or a type 2 with an
    // unknown unit, returns the load unchanged and unrounded.
    const double blowerType = type.number();
    if (blowerType == 1)
        return coolLoadSens + 1707;
    if (blowerType != 2)
        return coolLoadSens;
    double perUnit = 0;
    if (units == QLatin1String("Watts"))
        perUnit = 3.413;
    else if (units == QLatin1String("Kilowatts"))
        perUnit = 3413;
    else if (units == QLatin1String("HP"))
        perUnit = 3600;
    else
        return coolLoadSens;
    return RoundHalfUp(coolLoadSens + size.number() * perUnit, 0);
}

} // namespace

// Meant to run once for each system: the blower heat is added to the CoolLoadSens already in the
// row and written back, so a second run would add it again. The row must exist, since
// writeColumns() only updates.
void Job::applySystemDefaults(const QString &system)
{
    // The new-system defaults of the settings database; without a defaults
    // row the system keeps its identity columns only.
    Database &settings = m_state.dbSettings;
    if (!settings.isOpen() || !settings.tableExists(QStringLiteral("defaults")))
        return;
    Recordset defaults = settings.openRecordset(QStringLiteral("SELECT * FROM defaults LIMIT 1"));
    if (defaults.eof())
        return;
    const int id = NodeIdOf(system);
    const double coolLoadSens = m_state.dbLoadData
                                    .scalar(QStringLiteral("SELECT CoolLoadSens FROM nodes WHERE job = ? AND Node = ?"),
                                            {kWorkingJob, id})
                                    .number();
    // Captures the recordset by reference, so it reads the row the recordset stands on and must
    // not outlive it.
    const auto field = [&defaults](const char *name) { return defaults.field(QLatin1String(name)); };
    const QString units = field("blowerunits").text();
    writeColumns(id,
                 {QLatin1String(nodecol::blowertype), QLatin1String(nodecol::blowersize),
                  QLatin1String(nodecol::blowerunits), QLatin1String(nodecol::internalgain),
                  QLatin1String(nodecol::clgsupplytemp), QLatin1String(nodecol::htgsupplytemp),
                  QLatin1String(nodecol::CoolLoadSens)},
                 {field("blowertype"), field("blowersize"), units, field("internalgain"), field("clgsupplytemp"),
                  field("htgsupplytemp"),
                  withBlowerHeat(coolLoadSens, field("blowertype"), field("blowersize"), units)});
}

// Builds a system with its three fixed items and one room. Failures in here are not undone
// locally: guarded() rebuilds the tree for AddSystem(), and MakeTree() removes the job root for a
// new job.
void Job::addSystem()
{
    // With gTreeBusy set, no question is asked and the system is added straight away.
    if (!m_state.gTreeBusy
        && prompt().question(QStringLiteral("Do you want to add a new system?"), PromptButtons::YesNo,
                             PromptIcon::Question)
               != PromptAnswer::Yes)
        return;
    if (!m_tree.contains(kJobRootKey))
        throw Error(ErrorNumber::ElementNotFound, QStringLiteral("Element not found"), kModule);

    const QString system = addItem(ItemKind::System, kJobRootKey, QStringLiteral("System "));
    m_tree.setExpanded(kJobRootKey, true);

    applySystemDefaults(system);
    // These items bypass addItem(), so they keep their fixed texts and no name list is consulted.
    // Each one is tagged before its row is added.
    for (const auto &[text, tag] :
         {std::pair{"Infiltration", "inf"}, std::pair{"Ventilation", "vent"}, std::pair{"Duct Load", "duct"}}) {
        const QString key = NodeKey(m_store.GetNextNodeID());
        m_tree.add(system, key, QLatin1String(text));
        m_tree.setTag(key, QLatin1String(tag));
        m_store.AddNodeToDB(key);
    }
    // The first room also keeps its plain text. It goes directly under the system, which has no
    // zones yet.
    const QString room = NodeKey(m_store.GetNextNodeID());
    m_tree.add(system, room, QStringLiteral("Room"), QStringLiteral("room"));
    applyLook(room, QStringLiteral("room"));
    m_store.AddNodeToDB(room);

    // Called once the system has its defaults and children, so that the callback finds the
    // complete branch.
    if (m_services.storeNewSystem)
        m_services.storeNewSystem(system);
    m_tree.setExpanded(system, true);
    // The key is passed because the new system is not selected yet; an empty key would sort the
    // system of the old selection. The room, though added last, ends up ahead of the three load
    // items.
    sortSystem(system);
    // During a tree-wide operation or while a node is loading, selection and editor are left
    // alone.
    if (!m_state.gTreeBusy && !m_state.gLoadingNode) {
        m_tree.select(system);
        openItem(system);
    }
    m_tree.setExpanded(system, true);
}

} // namespace corvane
