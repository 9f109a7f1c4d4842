#pragma once
// The open job: its tree and its working copy, and the one door through which
// every structural change goes (add, remove, cut, copy, paste, move, sort,
// load, save, new job).
//
// The working copy is the set of rows with job "working" in the five per-job
// tables of the job database; it is the truth. The job tree (JobTree) holds
// the display state and announces each change through its about-to/done
// signal pairs; the job announces row edits through nodeChanged and whole-job
// changes through the pairs below.
//
// Every public operation traps its own failures (unless debug mode is on):
// the failure is reported through ReportError under "modMain" and the
// operation's name, and the rows it was changing are rolled back to where
// they were, so that the tree and the working copy stay in step.

#include "data/appstate.h"
#include "job/editorregistry.h"
#include "job/itemedit.h"
#include "job/jobservices.h"
#include "job/jobtree.h"
#include "job/nodestore.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace corvane {

class Job : public QObject {
    Q_OBJECT

public:
    // The neighbours the job calls. Any of them may be missing: without
    // component loads copied items are not recomputed; without a window no
    // editor is opened; without job information fields the job number lives
    // in the job itself.
    struct Services {
        ComponentLoads *componentLoads = nullptr;
        EditorRegistry *editors = nullptr;
        JobWindow *window = nullptr;
        JobInfoFields *jobInfo = nullptr;
        // Stores a new system (tree key) as its editor stores it when first
        // shown, so that a system nobody opened holds the same defaults.
        std::function<void(const QString &systemKey)> storeNewSystem;
    };

    explicit Job(AppState &state, QObject *parent = nullptr);
    ~Job() override;

    void setServices(const Services &services);
    const Services &services() const { return m_services; }

    JobTree &tree() { return m_tree; }
    const JobTree &tree() const { return m_tree; }
    NodeStore &store() { return m_store; }
    AppState &state() { return m_state; }

    // --- The tree and the working copy -----------------------------------
    // Builds the tree from scratch: the fixed roots and a new job with one
    // system, or, when working rows were left behind by an abnormal end, the
    // resumed job (after asking) or, on No, a new job over cleared rows.
    void MakeTree();
    // Commits the editor form that is on screen into its row, unless a
    // tree-wide operation runs or the form shows an item no longer in the tree.
    void SaveActiveEditor();

    // --- Adding items (under the item selected in the tree) ---------------
    void AddSystem();
    void AddZone();
    void AddRoom();
    // direction -1: none (the wall editor asks for it); 0..7 with length in
    // feet: a wall from the room editor's quick entry.
    void AddWall(std::int16_t direction = -1, double length = 0);
    void AddWindow();
    void AddDoor();
    void AddCeiling();
    void AddSkylight();
    void AddFloor();
    // The Length / Width of the row of the item's parent as text; "" when the
    // key is not in the tree.
    QString GetParentLength(const QString &key);
    QString GetParentWidth(const QString &key);

    // --- Sorting -----------------------------------------------------------
    // Sorts a system's children by name with infiltration, ventilation and
    // duct load last; an empty key sorts the system of the selection.
    void SortSystem(const QString &systemKey = QString());
    // Sorts the children of the root above the selection (the systems).
    void SortHouse();

    // --- Removing, cutting, copying, pasting, moving -----------------------
    void RemoveItem();
    void CutNode();
    void CopyNode();
    void PasteNode();
    // Whether the source's branch may go under the destination; on a refusal
    // message receives the reason (it is left as it was when either is
    // missing).
    bool CanPasteHere(const QString &sourceKey, const QString &destinationKey, QString &message) const;
    // Adds a copy of the source's branch (rows and items, new ids parent
    // first) under the destination; returns the new item's key.
    QString PasteCopy(const QString &sourceKey, const QString &destinationKey);
    // Copies the branch under the destination, then deletes the source.
    QString MoveNode(const QString &sourceKey, const QString &destinationKey);
    // A drop of one tree item on another (drag and drop, or the tablet-mode
    // drop commands): checked against the containment rules at the moment it
    // is carried out; copy or move. Returns the new item's key, "" when
    // refused.
    QString DropItem(const QString &sourceKey, const QString &destinationKey, bool copy);

    // --- Item edits ---------------------------------------------------------
    // Stores an item's inputs and recomputes it: in one transaction, one
    // UPDATE of the item's row (the identity columns, the inputs, unsaved =
    // False; the row is added when missing; none when the row holds those
    // values already) and one calculation call, then nodeChanged with the
    // input columns and the load columns. The edit reads each row once: the
    // rows are kept for its length in the calculation's row access (see
    // JobRows::KeptRows), whose writes of unchanged values are left out too.
    // A failing
    // write throws with the rows as they were; a failing calculation throws
    // with the inputs stored and nothing of the calculation (a missing input
    // leaves the item incomplete, a bad one is named by the error).
    ItemResult EditItem(const QString &key, const ItemEdit &edit);
    // Stores several items' columns in one transaction: each row written
    // once and its calculation run (the rows kept as for EditItem), then
    // `finish` (may be empty) in the same transaction; after the commit,
    // nodeChanged for each item with its columns (and the load columns for
    // those computed), in the order given. Throws on a failure with nothing
    // changed.
    void EditItems(const std::vector<ColumnsEdit> &edits, const std::function<void()> &finish = {});
    // The item's stored row; nullopt for a key without one. While an edit
    // announces its change (nodeChanged of EditItem), the rows the edit read
    // and wrote answer without a statement.
    std::optional<NodeRow> ItemRow(const QString &key) const;

    // --- Loading, saving and clearing a job --------------------------------
    // Job numbers are keys without the blanks around them (JobNumberKey):
    // "J1 " loads and saves job "J1".
    void LoadJob(const QString &jobNumber);
    bool SaveJob();
    void NewJob();
    // Copies every row of one job number to another, table by table, in one
    // transaction. Throws on failure (nothing copied).
    void CopyJobRows(const QString &sourceJob, const QString &targetJob);
    // Copies one nodes row (all columns) to a new id and parent ("" keeps the
    // parent) and recomputes the copy. Keys or bare ids. Throws on failure.
    void CopyNodeRow(const QString &item, const QString &newItem, const QString &newParent);
    // Deletes the working rows of the five per-job tables, in one
    // transaction. Throws on failure (nothing deleted).
    void DeleteWorkingRows();

    // The job number: the job information editor's field when there is one.
    QString jobNumber() const;
    void setJobNumber(const QString &jobNumber);

    // The five per-job tables, in the order of the job copy.
    static const QStringList &jobTables();

signals:
    // A row's columns were written by the job (not by its editor).
    void nodeChanged(int node, const QStringList &columns);
    // The working copy now holds the loaded job and the tree is about to be
    // rebuilt from it / has been rebuilt.
    void jobAboutToLoad(const QString &jobNumber);
    void jobLoaded(const QString &jobNumber);
    // The working copy is about to be copied under the number / was copied
    // (jobSaved only after a complete save).
    void jobAboutToSave(const QString &jobNumber);
    void jobSaved(const QString &jobNumber);
    // The user agreed to a new job / the new job's tree stands.
    void newJobAboutToStart();
    void newJobStarted();
    // The working copy holds a new job's rows (at start-up or after the user
    // agreed to a new job), before its forms are loaded again.
    void newJobBuilt();

private:
    // Runs body as one edit: inside one transaction, trapped under procName.
    // On a failure the rows roll back and the tree is rebuilt from them, so
    // that tree and rows stay in step. False when the edit failed.
    bool guarded(const QString &procName, const std::function<void()> &body);
    void resyncTree();

    // Building blocks, all throwing; the public operations trap.
    void addFixedRoots();
    void buildNewJob();
    void addSystem();
    void applySystemDefaults(const QString &system);
    QString addItem(ItemKind kind, const QString &parentKey, const QString &prefix);
    QString findAncestor(const QString &fromKey, ItemKind kind) const;
    QString firstListName(const QString &list) const;
    void refuse(const QString &message) const;
    void openItem(const QString &key);
    void applyLook(const QString &key, const QString &tag);
    void writeColumns(int node, const QStringList &columns, const Params &values);
    // The calculation's row access when it shares one, else `own`.
    JobRows &editRows(JobRows &own);
    QString parentColumn(const QString &key, const QString &column);
    void addSimple(ItemKind kind, ItemKind parentKind, const QString &refusal, const QString &prefix);
    void addZone();
    void addRoom();
    void addWall(std::int16_t direction, double length);
    void addCeiling();
    void addFloor();
    void sortSystem(const QString &systemKey);
    void removeItem();
    void pasteNode();
    QString copyBranch(const QString &sourceKey, const QString &destinationKey);
    QString addTreeNodeCopy(const QString &sourceKey, const QString &parentKey);
    QString moveNode(const QString &sourceKey, const QString &destinationKey);
    QString pasteCopy(const QString &sourceKey, const QString &destinationKey);
    // True when the job database holds item rows under that job number.
    bool hasJobRows(const QString &jobNumber) const;
    // Builds the tree again from the working rows. An item whose parent is
    // not in the tree is left out with its branch; the items left out are
    // returned ("n11 - NE Wall"), in row order.
    QStringList rebuildTreeFromWorkingRows();
    void addLoadedRow(const Recordset &row, QStringList &leftOut);
    // Tells the user once which items of the job a load left out; the
    // full list goes to error.log.
    void reportLeftOutItems(const QStringList &leftOut);
    bool saveJob();
    void newJob();
    void commitActiveEditorForSave();
    void storeExpanded(const QString &key, bool expanded);
    // The tree clipboard names a tree key, and ids are handed out again once
    // their items are gone: the clipboard is emptied when its item leaves the
    // tree (removed, moved, or the whole tree rebuilt), on a new job and on a
    // load, so that a paste never takes another item that received the key.
    void clearClipboard();
    void forgetClipboardItem(const QString &removedKey);

    AppState &m_state;
    Services m_services;
    JobTree m_tree;
    NodeStore m_store;
    QString m_jobNumber;        // used when no job information fields are given
    bool m_loadingTree = false; // a load rebuilds the tree: expanded states are already stored
    // The cut item on the clipboard was pasted (moved away): a further paste
    // says so instead of doing nothing.
    bool m_clipboardItemMoved = false;
};

} // namespace corvane
