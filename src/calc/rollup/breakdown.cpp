/*
 * Adds the loads and areas of a job subtree into fixed array slots, and separately writes the load
 * export file. The subtree walk exists for JobRows and for JobIndex, and both forms end in
 * addItem, which finds an item's slots in one table. The export keeps its run's lines in memory
 * and rewrites the whole file on each append, adopting the new list only once the file is in
 * place.
 */
#include "calc/rollup/breakdown.h"

#include "calc/rollup/jobindex.h"
#include "data/errors.h"
#include "data/filesafety.h"
#include "data/helpers.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "job/nodekey.h"

#include <QSaveFile>

namespace corvane {

namespace {

// `loads` indexes heat, sens and lat alike, so it must stay below 7. `area` indexes only heat, the
// one array long enough to hold the area slots.
struct KindSlots {
    ItemKind item;
    int loads;
    int area; // -1: no area
};

constexpr KindSlots kKinds[] = {
    {ItemKind::Room, breakdown::Room, -1},
    {ItemKind::Wall, breakdown::Wall, breakdown::WallArea},
    {ItemKind::Window, breakdown::Window, breakdown::WindowArea},
    {ItemKind::Door, breakdown::Door, breakdown::DoorArea},
    {ItemKind::Ceiling, breakdown::Ceiling, breakdown::CeilingArea},
    {ItemKind::Skylight, breakdown::Skylight, breakdown::SkylightArea},
    {ItemKind::Floor, breakdown::Floor, breakdown::FloorArea},
};

// A slab floor with Length 40 and Width 10 gives 40, an ordinary one 400. Windows, doors and
// skylights share the default, and so would a new area slot without its own case.
double area(const NodeRow &row, int slot)
{
    const auto n = [&](const char *column) { return row.number(QLatin1String(column)); };
    switch (slot) {
    case breakdown::WallArea: return n(nodecol::Length) * n(nodecol::Height);
    case breakdown::FloorArea:
        return n(nodecol::slab) == 1 ? n(nodecol::Length) : n(nodecol::Width) * n(nodecol::Length);
    case breakdown::CeilingArea: return n(nodecol::Width) * n(nodecol::Length);
    default: return n(nodecol::Width) * n(nodecol::Height);
    }
}

// A kind that is not in the table, such as a system or zone, adds nothing.
void addItem(const NodeRow &row, ComponentBreakdown &sums)
{
    const ItemKind item = row.kind();
    for (const KindSlots &kind : kKinds) {
        if (item != kind.item)
            continue;
        sums.heat[std::size_t(kind.loads)] += row.number(QLatin1String(nodecol::HeatLoad));
        sums.sens[std::size_t(kind.loads)] += row.number(QLatin1String(nodecol::CoolLoadSens));
        sums.lat[std::size_t(kind.loads)] += row.number(QLatin1String(nodecol::CoolLoadLat));
        // Rooms carry -1 here, which would index far outside the array once cast to an unsigned
        // size.
        if (kind.area >= 0)
            sums.heat[std::size_t(kind.area)] += area(row, kind.area);
        return;
    }
}

void sumItems(const JobRows &rows, int id, ComponentBreakdown &sums)
{
    for (const NodeRow &child : rows.children(id))
        sumItems(rows, child.id(), sums);
    if (const std::optional<NodeRow> row = rows.node(id))
        addItem(*row, sums);
}

void sumItems(const JobIndex &index, int id, ComponentBreakdown &sums)
{
    for (const NodeRow *child : index.children(id))
        sumItems(index, child->id(), sums);
    if (const NodeRow *row = index.node(id))
        addItem(*row, sums);
}

} // namespace

// A key such as "57-2" is cut to "57" before the id is read. The switch to the system happens
// once, ahead of the walk, so the recursion stays within the chosen subtree.
void SumByComponent(const JobRows &rows, const QString &nodeKey, ComponentBreakdown &sums, bool outerCall, bool keepKey)
{
    int id = NodeIdOf(nodeKey.section(QLatin1Char('-'), 0, 0));
    if (outerCall && !keepKey)
        id = rows.systemOf(id);
    sumItems(rows, id, sums);
}

void SumByComponent(const JobIndex &index, int nodeId, ComponentBreakdown &sums)
{
    sumItems(index, nodeId, sums);
}

QString LeadLine(const LeadRow &row)
{
    return QStringList{QuotedExportField(row.label), QuotedExportField(row.heating),
                       QuotedExportField(row.totalCooling), QuotedExportField(row.sensible),
                       QuotedExportField(row.latent)}
               .join(QLatin1Char(','))
           + QStringLiteral("\r\n");
}

LeadExport::LeadExport(QString path)
    : m_path(std::move(path))
{
}

// Works on a copy of the kept rows, so that a throw leaves m_rows matching the file on disk. A
// system reported again keeps its original position.
void LeadExport::AppendLeadRow(int systemId, const LeadRow &row)
{
    std::vector<std::pair<int, LeadRow>> rows = m_rows;
    auto same = std::find_if(rows.begin(), rows.end(), [&](const auto &r) { return r.first == systemId; });
    if (same != rows.end())
        same->second = row;
    else
        rows.emplace_back(systemId, row);

    QString text;
    for (const auto &r : rows)
        text += LeadLine(r.second);
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure
    // before that leaves the old content in place.
    QSaveFile file(m_path);
    // The steps run in this order and stop at the first failure. Permissions are narrowed before
    // the write, so the load figures are not put into a file with wider access.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(text.toLatin1()) < 0 || !file.commit())
        throw Error(ErrorNumber::FileAccess,
                    QStringLiteral("The load export file \"%1\" cannot be written (%2). Check that the data folder "
                                   "exists and that no other program holds the file open.")
                        .arg(m_path, file.errorString()),
                    QStringLiteral("AppendLeadRow"));
    MakeOwnerOnly(m_path);
    // Reached only after the commit succeeded; moving it earlier would keep a line that the file
    // lacks.
    m_rows = std::move(rows);
}

} // namespace corvane
