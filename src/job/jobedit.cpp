// Removing, cutting, copying, pasting, moving and dropping items. A pasted or
// moved item is a new item with new ids (parent first), never the old row
// under a new parent.

#include "job/job.h"

#include "data/errors.h"
#include "data/prompt.h"
#include "job/flagscope.h"
#include "job/nodekey.h"
#include "job/recalcflags.h"

#include <algorithm>

namespace corvane {

namespace {

const QString kModule = QStringLiteral("modMain");

// The clipboard takes zones, rooms and component kinds. Systems are left out, so CutNode and
// CopyNode never put a system's key on the clipboard.
bool isCuttable(ItemKind kind)
{
    return kind == ItemKind::Zone || kind == ItemKind::Room || IsComponentKind(kind);
}

// This is a list of refusals: a kind that is not named here falls to the default and can be
// removed. A new kind that must stay in the job therefore has to be added to the list. Roots are
// refused separately in removeItem(), by their empty parent key.
bool isRemovable(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Block:
    case ItemKind::Cfm:
    case ItemKind::AirLoads:
    case ItemKind::Ventilation:
    case ItemKind::Duct:
    case ItemKind::Infiltration:
    case ItemKind::Setup:
    case ItemKind::Load:
    case ItemKind::CustInfo: return false;
    default: return true;
    }
}

void warn(const QString &message)
{
    prompt().message(message, PromptIcon::Exclamation);
}

} // namespace

// --- Removing -------------------------------------------------------------------

void Job::RemoveItem()
{
    // Editors store nothing while the item they show is being removed.
    FlagScope removing(m_state.gRemovingNode, true);
    guarded(QStringLiteral("RemoveItem()"), [&] { removeItem(); });
}

void Job::removeItem()
{
    const QString key = m_tree.selectedKey();
    if (key.isEmpty())
        return;
    if (m_tree.parentKey(key).isEmpty() || !isRemovable(m_tree.kind(key))) {
        warn(QStringLiteral("You can't remove this item."));
        return;
    }
    const QString text = m_tree.text(key);
    if (prompt().question(
            QStringLiteral("Are you sure you want to remove %1?\r\nThis will remove any items under %1!").arg(text),
            PromptButtons::YesNo, PromptIcon::Question)
        != PromptAnswer::Yes)
        return;
    // Pending input is dropped only after the user has answered Yes, and before the selection
    // moves. Answering No leaves it as it was.
    m_state.gPendingInput = {};
    // A system is removed with the job form already on screen, and the customer item is selected
    // afterwards. For other items the parent is selected and opened first, so the editor no longer
    // shows the item when its row and tree node go.
    if (m_tree.kind(key) == ItemKind::System) {
        if (m_services.window)
            m_services.window->showJobForm();
        m_store.DeleteNodeFromDB(key);
        m_tree.remove(key);
        m_tree.select(kCustInfoKey);
    } else {
        // The parent has to be read while the item is still in the tree; it cannot be looked up
        // after the remove.
        const QString parent = m_tree.parentKey(key);
        m_tree.select(parent);
        openItem(parent);
        m_store.DeleteNodeFromDB(key);
        m_tree.remove(key);
    }
    m_tree.sortChildren({});
    const QString root = m_store.CurRootNode();
    if (!root.isEmpty())
        m_tree.sortChildren(root);
}

// --- The tree clipboard ----------------------------------------------------------

void Job::CutNode()
{
    // Cutting only records the key and the mode. The item keeps its row and its place in the tree
    // until pasteNode() moves it, so a cut that is never pasted changes nothing in the job.
    const QString key = m_tree.selectedKey();
    if (!isCuttable(m_tree.kind(key))) {
        warn(QStringLiteral("Sorry, this item cannot be cut and pasted."));
        return;
    }
    m_state.gClipboardKey = key;
    m_state.gClipboardMode = QStringLiteral("cut");
    // A fresh cut or copy ends the state left by an earlier cut and paste, in which an empty
    // clipboard earns a warning instead of silence.
    m_clipboardItemMoved = false;
}

void Job::CopyNode()
{
    const QString key = m_tree.selectedKey();
    if (!isCuttable(m_tree.kind(key))) {
        warn(QStringLiteral("Sorry, this item cannot be copied and pasted."));
        return;
    }
    m_state.gClipboardKey = key;
    m_state.gClipboardMode = QStringLiteral("copy");
    m_clipboardItemMoved = false;
}

void Job::PasteNode()
{
    guarded(QStringLiteral("PasteNode()"), [&] { pasteNode(); });
}

// Pasting a cut item moves it and works once. Pasting a copied item leaves the clipboard alone, so
// it can be repeated at several destinations.
void Job::pasteNode()
{
    const QString source = m_state.gClipboardKey;
    // With nothing ever cut or copied, paste does nothing and says nothing. If the clipboard is
    // empty because a cut item was already pasted, the flag lets the call go on to the warning
    // below.
    if (source.isEmpty() && !m_clipboardItemMoved)
        return;
    if (!m_tree.contains(source)) {
        // A cut item already pasted, or a removed one.
        warn(QStringLiteral("The item that was cut or copied is no longer in the job. "
                            "Cut or copy the item again, then paste it."));
        return;
    }
    const QString destination = m_tree.selectedKey();
    QString message;
    if (!CanPasteHere(source, destination, message)) {
        if (!message.isEmpty())
            warn(message);
        return;
    }
    // The mark must be set before the paste: moveNode() takes the source out of the tree, and its
    // old parent could no longer be found from its key.
    if (m_tree.kind(source) == ItemKind::Skylight)
        MarkParentRecalc(m_state.dbLoadData, source); // the ceiling it leaves or is copied from
    if (m_state.gClipboardMode == QLatin1String("cut")) {
        moveNode(source, destination); // empties the clipboard with its item
        m_clipboardItemMoved = true;
        FlagScope busy(m_state.gTreeBusy, true);
        m_tree.select(destination);
        m_tree.setExpanded(destination, true);
        openItem(destination);
    } else {
        pasteCopy(source, destination);
        m_tree.setExpanded(destination, true);
        // The selected item is opened again, so that its editor and the
        // read-outs show it after its copies were computed.
        openItem(destination);
    }
    sortSystem({});
}

// --- Containment rules --------------------------------------------------------------

bool Job::CanPasteHere(const QString &sourceKey, const QString &destinationKey, QString &message) const
{
    // This refusal leaves the message empty, and both callers then show nothing. The other
    // refusals fill in the message.
    if (sourceKey.isEmpty() || destinationKey.isEmpty() || !m_tree.contains(sourceKey)
        || !m_tree.contains(destinationKey))
        return false;
    const QString system = m_store.RootSystem(destinationKey);
    if (system.isEmpty()) {
        message = QStringLiteral("Items can only be pasted in a system.");
        return false;
    }
    // Only the system's direct children count. Rooms directly under it make it unzoned and zones
    // make it zoned; rooms inside a zone do not set hasRooms. An empty system has neither and
    // accepts a zone or a room.
    bool hasRooms = false;
    bool hasZones = false;
    for (const QString &child : m_tree.children(system)) {
        hasRooms = hasRooms || m_tree.kind(child) == ItemKind::Room;
        hasZones = hasZones || m_tree.kind(child) == ItemKind::Zone;
    }
    const QString source = m_tree.tag(sourceKey);
    const ItemKind from = kindOfTag(source);
    const ItemKind to = m_tree.kind(destinationKey);
    const auto is = [](ItemKind kind, std::initializer_list<ItemKind> kinds) {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    };
    if (from == ItemKind::Zone && to == ItemKind::System && hasRooms && !hasZones) {
        message = QStringLiteral("Convert the destination system into a zoned system before pasting a zone.");
        return false;
    }
    if (from == ItemKind::Room && to == ItemKind::System && hasZones) {
        message = QStringLiteral("Rooms cannot be pasted directly into the system on a zoned system. "
                                 "Paste into a zone instead.");
        return false;
    }
    // These are the only accepted pairs of source and destination. None of them joins two items of
    // the same kind, so an item cannot be pasted onto itself. The item's current parent is
    // accepted, which is how a room is duplicated within its own zone.
    if ((from == ItemKind::Zone && to == ItemKind::System && !hasRooms)
        || (from == ItemKind::Room && to == ItemKind::System && !hasZones)
        || (from == ItemKind::Room && to == ItemKind::Zone)
        || (is(from, {ItemKind::Wall, ItemKind::Ceiling, ItemKind::Floor}) && to == ItemKind::Room)
        || (is(from, {ItemKind::Window, ItemKind::Door}) && to == ItemKind::Wall)
        || (from == ItemKind::Skylight && to == ItemKind::Ceiling))
        return true;
    message = QStringLiteral("Sorry, that is not a valid destination for a %1.").arg(source);
    return false;
}

// --- Copying and moving branches ------------------------------------------------------

QString Job::PasteCopy(const QString &sourceKey, const QString &destinationKey)
{
    // The key is assigned only once pasteCopy() has returned, so the result stays empty if the
    // copy fails part of the way.
    QString created;
    guarded(QStringLiteral("PasteCopy()"), [&] { created = pasteCopy(sourceKey, destinationKey); });
    return created;
}

QString Job::MoveNode(const QString &sourceKey, const QString &destinationKey)
{
    QString created;
    guarded(QStringLiteral("MoveNode()"), [&] { created = moveNode(sourceKey, destinationKey); });
    return created;
}

QString Job::pasteCopy(const QString &sourceKey, const QString &destinationKey)
{
    if (!m_tree.contains(sourceKey) || !m_tree.contains(destinationKey))
        throw Error(ErrorNumber::ElementNotFound, QStringLiteral("Element not found"), kModule);
    const QString copy = copyBranch(sourceKey, destinationKey);
    // A copy of a system nobody saved (one of an older job) is stored as a
    // new system is.
    if (m_services.storeNewSystem && m_tree.kind(copy) == ItemKind::System)
        m_services.storeNewSystem(copy);
    return copy;
}

// The function calls itself for each child, with the new copy as that child's destination. For
// example, if room 12 holds walls 13 and 14 and the next free id is 40, the room becomes 40 and
// the walls become 41 and 42 with parent 40.
QString Job::copyBranch(const QString &sourceKey, const QString &destinationKey)
{
    // Depth first, each parent before its children, every id drawn after the
    // previous row was inserted: the copied rows' ids grow in tree order and
    // each parent's id is smaller than its children's, which the job loader
    // relies on.
    const QString copy = addTreeNodeCopy(sourceKey, destinationKey);
    CopyNodeRow(sourceKey, copy, destinationKey);
    for (const QString &child : m_tree.children(sourceKey))
        copyBranch(child, copy);
    return copy;
}

// Only the tree item is made here: a new key with the source's text, icon, tag and look. The
// database row follows in CopyNodeRow(), which needs the key this returns.
QString Job::addTreeNodeCopy(const QString &sourceKey, const QString &parentKey)
{
    const JobTree::Item *source = m_tree.find(sourceKey);
    if (!source)
        throw Error(ErrorNumber::ElementNotFound, QStringLiteral("Element not found"), kModule);
    const QString key = NodeKey(m_store.GetNextNodeID());
    if (!m_tree.add(parentKey, key, source->text, source->imageKey))
        throw Error(ErrorNumber::KeyNotUnique, QStringLiteral("Key is not unique in collection"), kModule);
    m_tree.setTag(key, source->tag);
    m_tree.setBold(key, source->bold);
    m_tree.setForeColor(key, source->foreColor);
    if (source->expanded)
        m_tree.setExpanded(key, true);
    return key;
}

// A move is a copy followed by removal of the original. The order matters: if the copy throws, the
// deletion is never reached and the source is still in the job. The returned key differs from the
// source key, so keys held from before the move are stale.
QString Job::moveNode(const QString &sourceKey, const QString &destinationKey)
{
    const QString created = pasteCopy(sourceKey, destinationKey);
    m_store.DeleteNodeFromDB(sourceKey);
    m_tree.remove(sourceKey);
    if (m_tree.kind(destinationKey) == ItemKind::System)
        sortSystem(destinationKey);
    else
        m_tree.sortChildren(destinationKey);
    return created;
}

// Returns the key of the new item, or an empty string if the drop is refused or fails. The copy
// argument decides between copying and moving; the clipboard mode plays no part.
QString Job::DropItem(const QString &sourceKey, const QString &destinationKey, bool copy)
{
    QString created;
    guarded(QStringLiteral("DropItem()"), [&] {
        // The rules are checked here, when the drop is carried out: the tree
        // may have changed since the drag highlighted the destination.
        QString message;
        if (!CanPasteHere(sourceKey, destinationKey, message)) {
            if (!message.isEmpty())
                warn(message);
            return;
        }
        // The kind is read up front because a move removes the source, while the answer is needed
        // again after it.
        const bool skylight = m_tree.kind(sourceKey) == ItemKind::Skylight;
        if (skylight)
            MarkParentRecalc(m_state.dbLoadData, sourceKey);
        created = copy ? pasteCopy(sourceKey, destinationKey) : moveNode(sourceKey, destinationKey);
        if (skylight)
            MarkChildrenRecalc(m_state.dbLoadData, destinationKey, QStringLiteral("window"));
        {
            FlagScope busy(m_state.gTreeBusy, true);
            m_tree.select(destinationKey);
            openItem(destinationKey);
        }
        m_tree.setExpanded(destinationKey, true);
    });
    return created;
}

} // namespace corvane
