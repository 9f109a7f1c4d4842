/*
 * Writes one set of column values to every item of a kind in a job, or turns the compass
 * directions of its walls and skylights. Both changes pick their rows through rowsOfKinds, build
 * one ColumnsEdit per row and pass the whole list to Job::EditItems, along with a callback that
 * marks the systems for recalculation. A table with one entry per tab tells the batch change which
 * rows it touches and the drill-down list what to offer. RotateHouse calls ReleaseEditors itself
 * and gives up when that refuses; ApplyBatchChange leaves this step to its caller.
 */
#include "designtools/bulkchange.h"

#include "data/appstate.h"
#include "data/helpers.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "job/recalcflags.h"

#include <algorithm>
#include <initializer_list>

namespace corvane::tools {

namespace {

const QString kCustInfo = QStringLiteral("custinfo");

// The job's rows of those kinds with the named columns (and the identity
// columns), in the order of their ids. A row the job left out of its tree
// (its parent missing) is no item of the job and is not among them.
std::vector<NodeRow> rowsOfKinds(Database &jobDb, std::initializer_list<ItemKind> kinds, const QStringList &columns)
{
    std::vector<NodeRow> found;
    for (NodeRow &row : JobRows(jobDb).all(columns))
        if (std::find(kinds.begin(), kinds.end(), row.kind()) != kinds.end())
            found.push_back(std::move(row));
    // Sorting by id fixes the order in which the edits are built and in which ApplyBatchChange
    // returns the ids.
    std::stable_sort(found.begin(), found.end(), [](const NodeRow &a, const NodeRow &b) { return a.id() < b.id(); });
    return found;
}

} // namespace

const std::array<BatchTabDef, 7> &batchTabs()
{
    // The entries must stand in the order of the BatchTab enumerators, because batchTab() uses the
    // enum value as an index without a range check: Walls is 0, Floors is 6. The two window tabs
    // share the tag "window", so they change different columns of the same rows, and they share
    // group 2.
    static const std::array<BatchTabDef, 7> tabs{{
        {"Walls", "wall", "wall", "walls",
         "Wall Type|Alternative Wall Type|Basement Wall Type|Stud Type|Frame Ins|Brd Ins|Block Core|Ext Finish|Depth",
         "", "Number|Number2", false, false, 1},
        // The window editor's orders, so that the batch change offers the
        // same levels as editing one window.
        {"Window Types", "window type", "window", "windows", "Sash|Correction|Glass|Panes|Construction",
         "Glass|Panes|Correction", "Number|Number2|Construction|Correction", true, true, 2},
        {"Window Shading", "window setting", "window", "windowsdd2", "Screen|Surface|Shade|ISC|Color", "",
         "Screen|Surface|Shade|ISC|Color", false, false, 2},
        {"Doors", "door", "door", "doors", "Panel Type|Panel Construction|Storm", "", "Number|Subtype", false, false,
         3},
        {"Ceilings", "ceiling", "ceiling", "ceilings", "Construction|Roofing Material|Color|Insulation", "",
         "Number|Number2|Number3", false, false, 4},
        {"Skylights", "skylight", "skylight", "skylights", "Panel Type|Glass|Panes|Construction|Curb Construction", "",
         "Number|Number2|Curb Construction", true, false, 5},
        {"Floors", "floor", "floor", "floors",
         "Type|Space or Basement Type|Floor Type|Insulation Type|Insulation|Floor Covering|Slab Width|Soil Type", "",
         "Number|Subtype", false, false, 6},
    }};
    return tabs;
}

const BatchTabDef &batchTab(BatchTab tab)
{
    return batchTabs()[static_cast<size_t>(tab)];
}

bool BatchChoiceReady(BatchTab tab, const BatchChoice &choice)
{
    // With the box ticked, ApplyBatchChange writes no construction for skylights, so none has to
    // be chosen. Window types still need one, since there the construction is written along with
    // the rating.
    if (tab == BatchTab::Skylights && choice.nfrc)
        return true;
    return !choice.itemKey.isEmpty() && !choice.path.isEmpty() && IsPathComplete(choice.path);
}

QString BatchQuestion(BatchTab tab)
{
    // The plural is made by adding an s, so kindWord has to be a singular that allows it: "window
    // type" gives "all window types".
    return QStringLiteral("This process will update all ") + batchTab(tab).kindWord
           + QStringLiteral("s. Are you sure you wish to continue?");
}

bool ReleaseEditors(Job &job)
{
    // Asked before anything moves, so a refusal here leaves the selection and the editor on screen
    // where they were.
    if (CheckPendingInput(job.state()))
        return false;
    // With a window the change of node goes through NodeClick; without one the active editor is
    // told directly to save.
    if (JobWindow *window = job.services().window) {
        window->NodeClick(kCustInfo);
        window->showFirstTab();
    } else {
        job.SaveActiveEditor();
    }
    job.tree().select(kCustInfo);
    // An editor that still refuses (its check failed while storing) keeps
    // its item: nothing may be written under it.
    return !job.state().gPendingInput.Active;
}

std::vector<int> ApplyBatchChange(Job &job, ComponentLoads *loads, BatchTab tab, const BatchChoice &choice)
{
    const BatchTabDef &def = batchTab(tab);
    std::vector<ColumnValue> values;
    // Window Shading writes just the shading path, Skylights with the NFRC box ticked just the
    // rating, and Window Types both construction and rating. The remaining tabs write the
    // construction alone.
    const bool writesConstruction = tab != BatchTab::WindowShading && !(tab == BatchTab::Skylights && choice.nfrc);
    if (writesConstruction) {
        values.emplace_back(nodecol::Type, Value(choice.itemKey));
        values.emplace_back(nodecol::Construction, Value(choice.path));
    }
    if (tab == BatchTab::WindowShading)
        values.emplace_back(nodecol::shadedd, Value(choice.path));
    if (tab == BatchTab::WindowTypes || tab == BatchTab::Skylights) {
        // Written with the box unticked as well, so that an earlier flag on the item is reset to
        // 0. The single U-value goes into both U-value columns, and the figures are stored
        // whatever the state of the box.
        values.emplace_back(nodecol::isNFRC, Value(choice.nfrc ? 1 : 0));
        values.emplace_back(nodecol::NFRCuvalue, Value(choice.uValue));
        values.emplace_back(nodecol::HTGuValue, Value(choice.uValue));
        values.emplace_back(nodecol::SHGC, Value(choice.shgc));
        values.emplace_back(nodecol::Q15, Value(choice.q15));
    }
    Database &db = job.state().dbLoadData;
    std::vector<int> ids;
    // No extra columns are requested because only the ids are needed; the new values do not depend
    // on the old ones.
    for (const NodeRow &row : rowsOfKinds(db, {kindOfTag(def.tag)}, {}))
        ids.push_back(row.id());
    std::vector<ColumnsEdit> edits;
    edits.reserve(ids.size());
    for (int id : ids) {
        ColumnsEdit edit{id, values, {}};
        // As the item's editor does after a new construction: its values
        // looked up again, then its loads computed.
        if (loads)
            edit.calculate = [loads](const QString &key) {
                loads->GetDBData(key);
                loads->CalcNodeLoad(key);
            };
        edits.push_back(std::move(edit));
    }
    job.EditItems(edits, [&db] { MarkAllSystemsRecalc(db); });
    return ids;
}

// --- Rotation -------------------------------------------------------------------------

const QStringList &directionNames()
{
    static const QStringList names{"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    return names;
}

int RotationStep(int amountIndex, int directionIndex)
{
    if (amountIndex < 0 || amountIndex > 3 || directionIndex < 0 || directionIndex > 1)
        return 0;
    // Codes run clockwise, so a clockwise turn is positive: index 0 (45 degrees) clockwise gives
    // 1, index 3 (180 degrees) the other way gives -4.
    return directionIndex == 0 ? amountIndex + 1 : -(amountIndex + 1);
}

int NewDirection(int oldCode, int step)
{
    // One correction by 8 is enough, because codes 0 to 7 and steps -4 to 4 add up to -4 to 11. W
    // (6) turned by 3 gives 9, hence 1 (NE); NE (1) turned by -3 gives -2, hence 6 (W).
    int r = oldCode + step;
    if (r < 0)
        r += 8;
    if (r >= 8)
        r -= 8;
    return r;
}

namespace {
// The prefix row of a direction: nullopt when there is none (the wall keeps
// its prefix), the value (perhaps empty) otherwise.
std::optional<QString> prefixRow(Database &settings, int code)
{
    // Closed settings count like a missing prefix row: the wall is still turned but keeps its old
    // prefix.
    if (!settings.isOpen())
        return std::nullopt;
    Recordset rs = settings.openRecordset(
        QStringLiteral(
            "SELECT value1 FROM settings WHERE form = ? AND option = ? AND \"index\" = ? ORDER BY \"index\""),
        {QStringLiteral("frmSetup"), QStringLiteral("Wallnames"), QString::number(code)});
    if (rs.eof())
        return std::nullopt;
    return rs.field(QStringLiteral("value1")).text();
}

// The direction code of a stored value: nullopt for an empty or "horiz"
// direction (never turned); -1 for a value that is no code 0..7.
std::optional<int> directionCode(const Value &v)
{
    const QString text = v.text().trimmed();
    // This test comes before the numeric one, so that an item without a compass direction is
    // passed over silently and does not land in the skipped list.
    if (v.isNull() || text.isEmpty() || v.text() == QLatin1String("horiz"))
        return std::nullopt;
    if (!IsNumeric(text))
        return -1;
    const double d = ToDouble(text);
    // Comparing with the whole part refuses fractions: 2.5 gives -1, while 3.0 passes as 3.
    if (d != static_cast<int>(d) || d < 0 || d > 7)
        return -1;
    return static_cast<int>(d);
}
} // namespace

RotationReport RotateHouse(Job &job, int step, bool *released)
{
    // Set at the start so that a job without walls and skylights, which returns before any editor
    // is asked, also reports true.
    if (released)
        *released = true;
    RotationReport report;
    Database &db = job.state().dbLoadData;
    struct Item {
        int id;
        ItemKind kind;
        QString name;
        Value direction;
    };
    std::vector<Item> items;
    const QLatin1String direction(nodecol::Direction);
    for (const NodeRow &row : rowsOfKinds(db, {ItemKind::Wall, ItemKind::Skylight}, {direction})) {
        // A row without the column gets a Null direction, which directionCode passes over.
        const int at = row.indexOf(direction);
        items.push_back({row.id(), row.kind(), row.name(), at < 0 ? Value() : row.at(at)});
    }
    if (items.empty())
        return report;
    // Set before the editors are asked, so a refusal returns anyRows true with both lists empty.
    report.anyRows = true;
    if (!ReleaseEditors(job)) {
        if (released)
            *released = false;
        return report;
    }
    struct Caption {
        QString key, text;
    };
    std::vector<Caption> captions;
    std::vector<ColumnsEdit> edits;
    for (const Item &item : items) {
        const std::optional<int> code = directionCode(item.direction);
        if (!code)
            continue;
        if (*code < 0) {
            report.skipped.push_back(item.id);
            continue;
        }
        // A step of 0 gives the same code back; the row is nevertheless written and reported as
        // turned.
        const int turned = NewDirection(*code, step);
        std::vector<ColumnValue> values{{nodecol::Direction, Value(static_cast<std::int64_t>(turned))}};
        if (item.kind == ItemKind::Wall) {
            if (const std::optional<QString> prefix = prefixRow(job.state().dbSettings, turned)) {
                values.emplace_back(nodecol::nameprefix, Value(*prefix));
                // The caption is only collected here. An empty prefix plus its separator is a lone
                // space, which is the text BlankIfEqual is given to compare with; the prefix
                // "North" and the name "Wall 1" make "North Wall 1".
                captions.push_back({QStringLiteral("n") + QString::number(item.id),
                                    BlankIfEqual(*prefix + QLatin1Char(' '), QStringLiteral(" ")) + item.name});
            }
        }
        edits.push_back({item.id, std::move(values), {}});
        report.turned.push_back(item.id);
    }
    job.EditItems(edits, [&db] { MarkAllSystemsRecalc(db); });
    // The tree is changed only after EditItems has returned, so an exception from it leaves the
    // old captions standing. An item without a node in the tree is passed over.
    for (const Caption &c : captions)
        if (job.tree().contains(c.key))
            job.tree().setText(c.key, c.text);
    return report;
}

QString RotationMessage(Job &job, const RotationReport &report)
{
    if (report.skipped.empty())
        return QStringLiteral("Complete.");
    QStringList names;
    for (int id : report.skipped) {
        const QString key = QStringLiteral("n") + QString::number(id);
        // The tree caption is what the user knows the item by; without a node, the key such as
        // "n12" stands in for it.
        names << (job.tree().contains(key) ? job.tree().text(key) : key);
    }
    return QStringLiteral("Complete.\n\nThese items have a direction that is not one of the eight compass directions "
                          "and were not turned: ")
           + names.join(QStringLiteral(", ")) + QStringLiteral(". Please choose a direction in their editors.");
}

} // namespace corvane::tools
