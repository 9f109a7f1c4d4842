#include "calc/rollup/octobercheck.h"

#include "calc/rollup/jobindex.h"
#include "data/database.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"

#include <array>

namespace corvane {

namespace {

// The tested exposures, by Direction code.
enum Exposure { SE = 0, S = 1, SW = 2 };

int exposureOf(const NodeRow &row)
{
    const double direction = row.number(QLatin1String(nodecol::Direction));
    if (direction == 3)
        return SE;
    if (direction == 4)
        return S;
    if (direction == 5)
        return SW;
    return -1;
}

struct RoomSums {
    double floorArea = 0;
    double southGlass = 0;
    std::array<double, 3> wallArea{};
    std::array<double, 3> glassArea{};
    std::array<double, 3> flatGlassArea{}; // S and SW only
};

RoomSums sumRoom(const JobIndex &index, const NodeRow &room)
{
    RoomSums s;
    s.floorArea = room.number(QLatin1String(nodecol::Length)) * room.number(QLatin1String(nodecol::Width));
    const QLatin1String area(nodecol::seswindowarea);
    for (const NodeRow *child : index.children(room.id())) {
        if (child->kind() == ItemKind::Wall) {
            const int e = exposureOf(*child);
            if (e < 0)
                continue;
            bool hasWindow = false;
            for (const NodeRow *window : index.children(child->id())) {
                if (window->kind() != ItemKind::Window)
                    continue;
                hasWindow = true;
                s.southGlass += window->number(area);
                s.glassArea[std::size_t(e)] += window->number(area);
                if (e != SE)
                    s.flatGlassArea[std::size_t(e)] += window->number(area);
            }
            // Only walls with glass count against their exposure's glass.
            if (hasWindow)
                s.wallArea[std::size_t(e)] += child->number(QLatin1String(nodecol::seswallarea));
        } else if (child->kind() == ItemKind::Ceiling) {
            for (const NodeRow *skylight : index.children(child->id())) {
                if (skylight->kind() != ItemKind::Skylight)
                    continue;
                const int e = exposureOf(*skylight);
                if (e < 0)
                    continue;
                s.southGlass += skylight->number(area);
                if (skylight->number(QLatin1String(nodecol::Angle)) > 0)
                    s.glassArea[std::size_t(e)] += skylight->number(area);
                else if (e != SE)
                    s.flatGlassArea[std::size_t(e)] += skylight->number(area);
            }
        }
    }
    return s;
}

double ratio(double part, double whole)
{
    return part > 0 && whole > 0 ? part / whole : 0;
}

} // namespace

int CheckFenestration(Database &jobDb, Database &flagsDb, const std::function<void(const QString &)> &addLine)
{
    flagsDb.execute(QStringLiteral("DELETE FROM October"));
    const JobIndex index{JobRows(jobDb)};
    const QString insert =
        QStringLiteral("INSERT INTO October (FloorArea, WallArea, FensArea, \"trigger\", Name) VALUES (?, ?, ?, ?, ?)");
    for (const NodeRow &room : index.rows()) {
        if (room.kind() != ItemKind::Room)
            continue;
        const RoomSums s = sumRoom(index, room);
        const int system = index.systemOf(room.id());
        const NodeRow *systemRow = system ? index.node(system) : nullptr;
        const QString name = room.name() + QStringLiteral(" in ") + (systemRow ? systemRow->name() : QString());

        if (ratio(s.southGlass, s.floorArea) >= 0.15)
            flagsDb.execute(insert, {s.floorArea, Value(), s.southGlass, "A", name});
        std::array<bool, 3> wallFlagged{};
        for (const int e : {SE, S, SW}) {
            if (ratio(s.glassArea[std::size_t(e)], s.wallArea[std::size_t(e)]) >= 0.25) {
                flagsDb.execute(insert, {Value(), s.wallArea[std::size_t(e)], s.glassArea[std::size_t(e)], "B", name});
                wallFlagged[std::size_t(e)] = true;
            }
        }
        // Flat skylights count against the wall of their exposure only when
        // the walls' own glass did not flag it already.
        for (const int e : {S, SW}) {
            if (!wallFlagged[std::size_t(e)]
                && ratio(s.flatGlassArea[std::size_t(e)], s.wallArea[std::size_t(e)]) >= 0.25)
                flagsDb.execute(insert,
                                {Value(), s.wallArea[std::size_t(e)], s.flatGlassArea[std::size_t(e)], "C", name});
        }
    }

    Recordset flags = flagsDb.openRecordset(QStringLiteral("SELECT * FROM October ORDER BY rowid"));
    if (flags.eof())
        return 0;
    const Value heading = flagsDb.scalar(QStringLiteral("SELECT Flagdesc FROM Warnings ORDER BY rowid LIMIT 1"));
    if (!heading.isNull())
        addLine(heading.text());
    int count = 0;
    for (; !flags.eof(); flags.moveNext(), ++count) {
        const QString kind = flags.field(QStringLiteral("trigger")).text();
        const double fens = flags.field(QStringLiteral("FensArea")).number();
        const QString name = flags.field(QStringLiteral("Name")).text();
        // The floor flag against the floor area, the wall flags against the
        // wall area of their exposure.
        const bool floorFlag = kind == QLatin1String("A");
        if (!floorFlag && kind != QLatin1String("B") && kind != QLatin1String("C"))
            continue;
        const double area = flags.field(floorFlag ? QStringLiteral("FloorArea") : QStringLiteral("WallArea")).number();
        addLine(QStringLiteral("Fenestration area is %1% of the %2 area in the %3")
                    .arg(NumberText(RoundHalfUp(fens / area * 100, 0)),
                         floorFlag ? QStringLiteral("floor") : QStringLiteral("wall"), name));
    }
    return count;
}

} // namespace corvane
