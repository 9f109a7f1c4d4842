#pragma once
// The generated house of the bench programs: one system per 25 rooms, each
// with a heating supply temperature of 120 F, its air-load items and two
// zones; per room 12 to 15 items: four walls
// with five to seven windows and a door, a ceiling with a skylight in every
// other room, a floor. Windows and skylights use constructions of the
// shipped tables (catalogue and NFRC); the rooms' internal gains are stored
// by the core's room store.

#include "benchsupport.h"

#include "calc/components/roomgains.h"
#include "data/appstate.h"
#include "data/database.h"
#include "data/errors.h"
#include "data/schema/installationsettings.h"
#include "data/schema/installer.h"
#include "job/jobrows.h"

namespace corvane::bench {
// Catalogue and NFRC windows with their selections, and the shading choices.
struct GlassChoice {
    const char *type;
    const char *construction;
    int nfrc; // -1: NFRC rated (U 0.35, SHGC 0.3)
};
inline const GlassChoice kWindows[] = {
    {"1", "Wood or Vinyl|Window|Clear|1 Pane|NA", 0},
    {"3", "Wood or Vinyl|Garden Window|Clear|1 Pane|NA", 0},
    {"19", "Clear|2 Panes|Window", -1},
};
inline const char *const kShading[] = {
    "No Screen|Grass or Normal Ground|None|NA|NA",
    "Insect Screen, Exterior|Concrete or Light Pavement|Blinds Closed|Blinds|Medium",
    "No Screen|Grass or Normal Ground|Blinds at 45 Deg.|Blinds|Light",
};

// The appliance rows every room's gains hold: a refrigerator and a television.
inline const QString kAppliances = QStringLiteral("1\tRefrigerator\t300\t0\t1\t1\r\n1\tTelevision\t150\t0\t1\t0.5");

// Inserts the house; returns the number of rows. With wideWall > 0 the
// first wall of the first room holds that many more windows (the same
// catalogue window, 3 by 2.4 in, over and over, 0.05 sq ft each): many items
// under one parent.
inline int InsertGeneratedHouse(Database &db, int rooms, int wideWall = 0)
{
    NodeWriter writer(db,
                      [](const char *tag, int id) { return QStringLiteral("%1 %2").arg(QLatin1String(tag)).arg(id); });
    const auto add = [&](int parent, const char *tag, const Params &extra = {}, const QString &columns = {}) {
        return writer.add(parent, tag, extra, columns);
    };
    const QString dims = QStringLiteral("Type, Width, Length, Height, shade, Construction");
    const QString wallColumns = QStringLiteral("Type, Width, Length, Height, shade, Construction, Direction");
    const QString windowColumns = QStringLiteral("Type, Width, Length, Height, shade, Construction, isNFRC, "
                                                 "NFRCuvalue, SHGC, shadedd, Angle, overwidth, overheight");
    const QString skylightColumns =
        QStringLiteral("Width, Height, Direction, Angle, CurbHeight, isNFRC, NFRCuvalue, SHGC, DDIndex, "
                       "Construction, skycurbconst, skyknownsa, skyhaslight, skylightconst, skylightheight");
    const QString roomColumns = QStringLiteral("Type, Length, Width, Height, HeatLoad");
    add(-1, "load");
    int window = 0;
    for (int room = 0; room < rooms;) {
        const int system = add(0, "system", {0, 0, 0.0, 120.0},
                               QStringLiteral("dohum, LoadMonth, pipeloss, htgsupplytemp"));
        add(system, "inf", {60.0, 40.0}, QStringLiteral("htginfcfm, htgventcfm"));
        add(system, "vent");
        add(system, "duct");
        for (int z = 0; z < 2 && room < rooms; ++z) {
            const int zone = add(system, "zone");
            for (int r = 0; r < (z == 0 ? 13 : 12) && room < rooms; ++r, ++room) {
                const int roomId = add(zone, "room", {QStringLiteral("Conditioned Area"), 12.0, 14.0, 8.0, 0.0},
                                       roomColumns);
                // Five to seven windows over the four walls.
                const int windows = 5 + room % 3;
                for (int w = 0; w < 4; ++w) {
                    const int wall = add(roomId, "wall",
                                         {QString::number(1 + (room + w) % 40), 0.0, 12.0 + w, 8.0, 0,
                                          QStringLiteral("w"), (room + 2 * w) % 8},
                                         wallColumns);
                    for (int g = w; g < windows; g += 4) {
                        const GlassChoice &choice = kWindows[window % 3];
                        add(wall, "window",
                            {QString::fromLatin1(choice.type), 3.0, 0.0, 4.0, 50.0,
                             QString::fromLatin1(choice.construction), choice.nfrc, 0.35, 0.3,
                             QString::fromLatin1(kShading[(window / 3) % 3]), window % 4 == 0 ? 0.6 : 1.0,
                             (window % 2) * 2.0, 1.0},
                            windowColumns);
                        ++window;
                    }
                    if (room == 0 && w == 0)
                        for (int extra = 0; extra < wideWall; ++extra)
                            add(wall, "window",
                                {QStringLiteral("1"), 0.25, 0.0, 0.2, 50.0,
                                 QString::fromLatin1(kWindows[0].construction), 0, 0.35, 0.3,
                                 QString::fromLatin1(kShading[0]), 1.0, 0.0, 1.0},
                                windowColumns);
                    if (w == 3)
                        add(wall, "door", {QString::number(1 + room % 18), 3.0, 0.0, 6.8, 0, QStringLiteral("d")},
                            dims);
                }
                const int ceiling = add(roomId, "ceiling",
                                        {QString::number(1 + room % 200), 12.0, 14.0, 0.0, 0, QStringLiteral("c")},
                                        dims);
                if (room % 2 == 0) {
                    const bool nfrc = room % 4 == 0;
                    add(ceiling, "skylight",
                        {2.0, 3.0, room % 8, room % 3 * 30.0, 4, nfrc ? -1 : 0, 0.5, 0.6, 0,
                         QStringLiteral("Flat Glass|Clear|1 Pane|Wood or Vinyl Frame|Wood Curb"),
                         QStringLiteral("Wood Curb"), 0, nfrc ? 1 : 0, QStringLiteral("Plywood Shaft"), 2.0},
                        skylightColumns);
                }
                add(roomId, "floor", {QString::number(1 + room % 120), 12.0, 14.0, 0.0, 0, QStringLiteral("f")}, dims);
            }
        }
    }
    return writer.count();
}

// Every room's internal gains through the core's room store: two occupants,
// a guest, a medium plant and the appliance rows.
inline void StoreGeneratedRoomGains(Database &db)
{
    JobRows rows(db);
    components::RoomGainInputs gains;
    gains.spaceType = QStringLiteral("Conditioned Area");
    gains.occupants = 2;
    gains.guests = 1;
    gains.mediumPlants = 1;
    gains.appliances = components::ApplianceRows(kAppliances);
    Transaction transaction(db);
    for (const NodeRow &row : rows.all())
        if (row.tag() == QLatin1String("room"))
            components::StoreRoomGains(rows, row.id(), gains);
    transaction.commit();
}

// Installs the build's database files into folder and opens, in the
// program's state, what the calculation and the reports read: the job, the
// method tables, the internal loads, the name lists, the equipment
// catalogue, the weather cities with the user's own and the user's weather
// file on its own (its altitude correction tables).
inline AppState &OpenInstalledFolder(const QString &folder)
{
    installDataFolder({QStringLiteral(CORVANE_DBFILES_DIR), folder, false});
    AppState &state = appState();
    state.gDataFolder = folder;
    state.gDbPassword = readSharedPassword(state.dataPath(kInstallationSettingsFile)).value_or(QString());
    state.dbLoadData.open(state.dataPath(QStringLiteral("loaddata.mdb")));
    state.dbMJ8Tables.open(state.dataPath(QStringLiteral("mj8tables.mdb")), state.gDbPassword);
    state.dbData1.open(state.dataPath(QStringLiteral("data1.mdb")), state.gDbPassword);
    state.dbInternalLoads.open(state.dataPath(QStringLiteral("internaloads.mdb")));
    state.dbNames.open(state.dataPath(QStringLiteral("names.mdb")));
    state.dbWeather.open(state.dataPath(QStringLiteral("wbin.mdb")));
    state.dbWeatherCust.open(state.dataPath(QStringLiteral("wbincust.mdb")));
    state.dbWeather.attach(state.dataPath(QStringLiteral("wbincust.mdb")), QStringLiteral("cust"));
    state.dbWeather.createTempView(
        QStringLiteral("bindata"),
        QStringLiteral("SELECT * FROM main.bindata_pellix UNION ALL SELECT * FROM cust.bindata_cust"));
    return state;
}

} // namespace corvane::bench
