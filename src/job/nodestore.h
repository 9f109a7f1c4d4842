#pragma once
// The node store keeps the open job's rows of `nodes` and the items of the job
// tree in step: it hands out ids, appends the row of a new tree item, deletes
// the rows of an item and everything below it, and answers the small
// questions about keys, tags and parents that editors and calculations ask.
//
// Every procedure works on the working copy (job "working") only. Database
// failures are thrown (corvane::Error); the job operation that called the
// store reports them and rolls its transaction back.

#include "data/database.h"
#include "job/jobtree.h"

#include <QString>

#include <cstdint>

namespace corvane {

class ComponentLoads;

class NodeStore {
public:
    NodeStore(Database &jobDb, JobTree &tree);

    // The calculation that recomputes a wall when a window or door under it
    // is deleted; nullptr skips it.
    void setComponentLoads(ComponentLoads *loads) { m_loads = loads; }

    // The id for a new item: 1 + the largest id of the working rows; 1 when
    // there are none. Throws Error 6 "Overflow" when the job already holds
    // id 32767.
    std::int16_t GetNextNodeID() const;

    // Appends the row of the tree item with that key: job "working", Node and
    // Parent from the keys (Parent empty for a root), Tag, Name = the item's
    // text, Expanded 1 or 0, unsaved True. Nothing else is written.
    void AddNodeToDB(const QString &key);

    // Deletes the rows of the tree item and of every item below it, deepest
    // first, in one transaction; the tree item itself stays (the caller
    // removes it). A window's or door's wall is recomputed once the opening
    // no longer counts; a skylight's ceiling is marked for recalculation. A
    // system also loses its infiltration, ventilation and duct settings
    // (ivdsettings, ivdareas) and its pipe-loss rows (intloads).
    void DeleteNodeFromDB(const QString &key);

    // Tag of the working row with that bare id; "" when there is none.
    QString GetNodeTag(const QString &id) const;
    // The parent item's id (its key without the first character) of the item
    // with that key; "" when the key is not in the tree or has no parent.
    QString GetParentID(const QString &key) const;
    // True when the tree holds an item with that key. Never fails.
    bool NodeKeyExists(const QString &key) const;

    // Upward walks over the tree, by key; "" means none.
    QString RootNode(const QString &key) const;   // the top-level item of the branch
    QString CurRootNode() const;                  // RootNode of the selection
    QString RootSystem(const QString &key) const; // nearest "system" at or above
    QString CurSystem() const;                    // RootSystem of the selection

private:
    void deleteRows(const QString &key);
    void deleteSystemSettings(const QString &systemKey);

    Database &m_db;
    JobTree &m_tree;
    ComponentLoads *m_loads = nullptr;
};

} // namespace corvane
