#pragma once
// The generated house of the bench programs: one system per 25 rooms, each
// with its air-load items and two zones; per room four walls with six
// windows and a door, a ceiling with a skylight and a floor.

#include "benchsupport.h"

namespace corvane::bench {

// Inserts the house; returns the number of rows.
inline int InsertGeneratedHouse(Database &db, int rooms)
{
    NodeWriter writer(
        db, [](const char *tag, int id) { return QStringLiteral("%1 %2").arg(QLatin1String(tag)).arg(id); });
    const auto add = [&](int parent, const char *tag, const Params &extra = {}, const QString &columns = {}) {
        return writer.add(parent, tag, extra, columns);
    };
    const QString dims = QStringLiteral("Type, Width, Length, Height, shade, Construction");
    const QString gains = QStringLiteral("Type, Length, Width, Height, HeatLoad, CoolLoadSens, CoolLoadLat");
    add(-1, "load");
    for (int room = 0; room < rooms;) {
        const int system = add(0, "system", {0, 0, 0.0}, QStringLiteral("dohum, LoadMonth, pipeloss"));
        add(system, "inf", {60.0, 40.0}, QStringLiteral("htginfcfm, htgventcfm"));
        add(system, "vent");
        add(system, "duct");
        for (int z = 0; z < 2 && room < rooms; ++z) {
            const int zone = add(system, "zone");
            for (int r = 0; r < (z == 0 ? 13 : 12) && room < rooms; ++r, ++room) {
                const int roomId = add(zone, "room", {QStringLiteral("Conditioned Area"), 12.0, 14.0, 8.0, 0.0, 460.0, 230.0},
                                       gains);
                for (int w = 0; w < 4; ++w) {
                    const int wall = add(roomId, "wall",
                                         {QString::number(1 + (room + w) % 40), 0.0, 12.0 + w, 8.0, 0, QStringLiteral("w")},
                                         dims);
                    for (int g = 0; g < (w < 2 ? 2 : 1); ++g)
                        add(wall, "window", {QStringLiteral("1"), 3.0, 0.0, 4.0, 0, QStringLiteral("g")}, dims);
                    if (w == 3)
                        add(wall, "door", {QString::number(1 + room % 18), 3.0, 0.0, 6.8, 0, QStringLiteral("d")},
                            dims);
                }
                const int ceiling = add(roomId, "ceiling",
                                        {QString::number(1 + room % 200), 12.0, 14.0, 0.0, 0, QStringLiteral("c")}, dims);
                add(ceiling, "skylight", {QStringLiteral("1"), 2.0, 0.0, 2.0, 0, QStringLiteral("s")}, dims);
                add(roomId, "floor", {QString::number(1 + room % 120), 12.0, 14.0, 0.0, 0, QStringLiteral("f")}, dims);
            }
        }
    }
    return writer.count();
}

} // namespace corvane::bench
