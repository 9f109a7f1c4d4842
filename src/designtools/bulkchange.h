#pragma once
// The two bulk changes of the open job: one construction (or shading choice,
// or NFRC rating) on every item of a kind, and the rotation of the whole
// house on its site. Each runs in one transaction on the working copy after
// the editor on screen has let go of its item, then marks every system for
// the whole-job recalculation and announces each changed row.

#include "job/job.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace corvane::tools {

// --- Batch change of constructions ---------------------------------------------------

enum class BatchTab { Walls, WindowTypes, WindowShading, Doors, Ceilings, Skylights, Floors };

struct BatchTabDef {
    QString caption;     // the tab's caption
    QString kindWord;    // in the question: "This process will update all <kind>s. ..."
    QString tag;         // the rows it changes
    QString table;       // the reference table the drill-down list drills
    QString dd1list;     // first order
    QString dd1listNfrc; // first order while the NFRC box is ticked ("" : same)
    QString dd2list;     // second order
    bool nfrcShown = false;
    bool q15Shown = false;
    int group = 0; // tabs of one group keep the NFRC box's state
};
const std::array<BatchTabDef, 7> &batchTabs();
const BatchTabDef &batchTab(BatchTab tab);

// What Apply writes: the drill-down list's choice and the NFRC box.
struct BatchChoice {
    QString itemKey; // the chosen row's ID ("" when the choice is incomplete)
    QString path;    // the list's selection path
    bool nfrc = false;
    double uValue = 0, shgc = 0, q15 = 0;
};

// Whether Apply can run: a complete choice, except on Skylights with the
// NFRC box ticked (only the rating is written there).
bool BatchChoiceReady(BatchTab tab, const BatchChoice &choice);
// The question Apply asks first.
QString BatchQuestion(BatchTab tab);

// Lets the editor on screen store its item and shows the job information
// editor; false (after the editor's message) when an editor lacks a required
// input and holds on to its item.
bool ReleaseEditors(Job &job);

// Writes the tab's columns on every item of the kind of the open job, in
// one transaction, recomputes each item (when loads are given), marks every
// system for recalculation and announces the rows. Returns the ids changed.
// Throws on a database failure (nothing is changed then).
std::vector<int> ApplyBatchChange(Job &job, ComponentLoads *loads, BatchTab tab, const BatchChoice &choice);

// --- House rotation ------------------------------------------------------------------

// Short names of the direction codes 0..7: "N", "NE", ..., "NW".
const QStringList &directionNames();
// The rotation step in 45 degree steps: amount index 0..3 (45 .. 180
// degrees), clockwise or not; 0 when either choice is missing (-1).
int RotationStep(int amountIndex, int directionIndex);
// The code after the rotation, for codes 0 to 7.
int NewDirection(int oldCode, int step);

struct RotationReport {
    std::vector<int> turned;  // walls and skylights given a new direction
    std::vector<int> skipped; // rows whose direction is no whole number 0..7
    bool anyRows = false;     // the job has walls or skylights at all
};
// Turns every wall and skylight of the open job by step, gives each turned
// wall the name prefix of its new direction (when that direction has a
// prefix row) and its tree caption, in one transaction; then marks every
// system for recalculation. Empty and "horiz" directions are passed over; a
// direction that is no whole number 0..7 is passed over and listed in
// skipped. Without walls and skylights nothing happens (the editors are not
// touched). Returns the rows turned; throws on a database failure (nothing
// is changed then). released is false when the editor on screen refused.
RotationReport RotateHouse(Job &job, int step, bool *released = nullptr);
// The completion message of a rotation ("Complete." with the skipped items).
QString RotationMessage(Job &job, const RotationReport &report);

} // namespace corvane::tools
