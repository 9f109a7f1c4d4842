// The load roll-up of every system of a generated house, alone and after the
// whole-job recalculation, at 25, 100, 400 and 1,600 rooms (one system per 25
// rooms, each with its air-load items and two zones; per room 12 to 15
// items: four walls with five to seven windows and a door, a ceiling with a
// skylight in every other room, a floor; the rooms' internal gains stored by
// the core's room store). Windows and skylights use constructions of the
// shipped tables (catalogue and NFRC), so the recalculation computes glass,
// and the run fails unless every window and skylight got a load.
//
// Two floors are what no roll-up can beat: reading every node row of the job
// once and writing twelve result columns of every row once, in one
// transaction, once through the program's database layer and once through
// the SQLite C API directly. Before each timed roll-up the stored results are
// cleared (outside the timing), so every row is written; "again" rolls up a
// job whose results are already current. Each figure is given as the first
// (cold) run, the median and the best of --repeat runs.

#include "calc/components/roomgains.h"
#include "calc/design/designconditions.h"
#include "calc/design/methodtablecache.h"
#include "calc/rollup/calcservices.h"
#include "data/appstate.h"
#include "data/database.h"
#include "data/errors.h"
#include "data/prompt.h"
#include "data/schema/installationsettings.h"
#include "data/schema/installer.h"
#include "job/jobrows.h"
#include "job/nodekey.h"
#include "job/recalcflags.h"

#include "benchsupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

using namespace corvane;

namespace {

// Catalogue and NFRC windows with their selections, and the shading choices.
struct GlassChoice {
    const char *type;
    const char *construction;
    int nfrc; // -1: NFRC rated (U 0.35, SHGC 0.3)
};
const GlassChoice kWindows[] = {
    {"1", "Wood or Vinyl|Window|Clear|1 Pane|NA", 0},
    {"3", "Wood or Vinyl|Garden Window|Clear|1 Pane|NA", 0},
    {"19", "Clear|2 Panes|Window", -1},
};
const char *const kShading[] = {
    "No Screen|Grass or Normal Ground|None|NA|NA",
    "Insect Screen, Exterior|Concrete or Light Pavement|Blinds Closed|Blinds|Medium",
    "No Screen|Grass or Normal Ground|Blinds at 45 Deg.|Blinds|Light",
};

// The appliance rows every room's gains hold: a refrigerator and a television.
const QString kAppliances = QStringLiteral("1\tRefrigerator\t300\t0\t1\t1\r\n1\tTelevision\t150\t0\t1\t0.5");

// Inserts the house; returns the number of rows.
int insertHouse(Database &db, int rooms)
{
    bench::NodeWriter writer(
        db, [](const char *tag, int id) { return QStringLiteral("%1 %2").arg(QLatin1String(tag)).arg(id); });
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
        const int system = add(0, "system", {0, 0, 0.0}, QStringLiteral("dohum, LoadMonth, pipeloss"));
        add(system, "inf", {60.0, 40.0}, QStringLiteral("htginfcfm, htgventcfm"));
        add(system, "vent");
        add(system, "duct");
        for (int z = 0; z < 2 && room < rooms; ++z) {
            const int zone = add(system, "zone");
            for (int r = 0; r < (z == 0 ? 13 : 12) && room < rooms; ++r, ++room) {
                const int roomId =
                    add(zone, "room", {QStringLiteral("Conditioned Area"), 12.0, 14.0, 8.0, 0.0}, roomColumns);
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
                    if (w == 3)
                        add(wall, "door", {QString::number(1 + room % 18), 3.0, 0.0, 6.8, 0, QStringLiteral("d")},
                            dims);
                }
                const int ceiling = add(roomId, "ceiling",
                                        {QString::number(1 + room % 200), 12.0, 14.0, 0.0, 0, QStringLiteral("c")}, dims);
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
void storeRoomGains(Database &db)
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

struct Figures {
    int rooms = 0;
    int rows = 0;
    int glass = 0;             // windows and skylights, every one with a load
    bench::Runs floor;         // the program's database layer
    bench::Runs floorC;        // the SQLite C API directly
    bench::Runs rollUpStored;  // the stored air loads as they stand
    bench::Runs rollUp;        // each system's air loads recomputed first
    bench::Runs again;
    bench::Runs recalcRollUp;  // RecalcAndRollUp with every item marked
};

const char *const kResultColumns[] = {"TotalHeat", "totalcoolsens", "totalcoollat", "snHeatLoad", "snCoolLoadSens",
                                      "snCoolLoadLat", "InfHeat", "InfCoolSens", "InfCoolLat", "RLRH", "RLRC",
                                      "AEDExcursion"};

void check(int rc, sqlite3 *handle, int expected = SQLITE_OK)
{
    if (rc != expected)
        throw Error(ErrorNumber::DatabaseEngine, QString::fromUtf8(sqlite3_errmsg(handle)));
}

// The C API floor: every column of every row of the job read once, then the
// twelve result columns of each row written once, in one transaction.
void floorThroughTheCApi(sqlite3 *h)
{
    check(sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr), h);
    sqlite3_stmt *select = nullptr;
    check(sqlite3_prepare_v2(h, "SELECT * FROM nodes WHERE job = 'working' ORDER BY rowid", -1, &select, nullptr), h);
    QString assignments;
    for (const char *column : kResultColumns)
        assignments += QStringLiteral("%1%2 = ?").arg(assignments.isEmpty() ? QString() : QStringLiteral(", "),
                                                         QLatin1String(column));
    const QByteArray sql =
        QStringLiteral("UPDATE nodes SET %1 WHERE job = 'working' AND Node = ?").arg(assignments).toUtf8();
    sqlite3_stmt *update = nullptr;
    check(sqlite3_prepare_v2(h, sql.constData(), -1, &update, nullptr), h);
    const int columns = sqlite3_column_count(select);
    std::vector<int> resultIndex;
    int nodeIndex = -1;
    for (int c = 0; c < columns; ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(select, c));
        if (name.compare(QLatin1String("Node"), Qt::CaseInsensitive) == 0)
            nodeIndex = c;
    }
    for (const char *column : kResultColumns)
        for (int c = 0; c < columns; ++c)
            if (QString::fromUtf8(sqlite3_column_name(select, c)).compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                resultIndex.push_back(c);
    // Read every row (every column's value, as the layer reads it), then write.
    struct Row {
        std::int64_t node;
        std::vector<double> results;
    };
    std::vector<Row> rows;
    int rc = 0;
    double touched = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            if (sqlite3_column_type(select, c) == SQLITE_TEXT)
                touched += sqlite3_column_bytes(select, c);
        Row row{sqlite3_column_int64(select, nodeIndex), {}};
        for (int c : resultIndex)
            row.results.push_back(sqlite3_column_double(select, c));
        rows.push_back(std::move(row));
    }
    check(rc, h, SQLITE_DONE);
    sqlite3_finalize(select);
    for (const Row &row : rows) {
        int i = 1;
        for (double x : row.results)
            sqlite3_bind_double(update, i++, x + 1);
        sqlite3_bind_int64(update, i, row.node);
        check(sqlite3_step(update), h, SQLITE_DONE);
        sqlite3_reset(update);
    }
    sqlite3_finalize(update);
    check(sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr), h);
    if (touched < 0)
        throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("unreachable"));
}

Figures measure(int rooms, int repeat)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        throw Error(ErrorNumber::PathNotFound, QStringLiteral("No temporary folder."));
    installDataFolder({QStringLiteral(CORVANE_DBFILES_DIR), folder.path(), false});
    AppState &state = appState();
    state.gDataFolder = folder.path();
    state.gDbPassword = readSharedPassword(state.dataPath(kInstallationSettingsFile)).value_or(QString());
    state.dbLoadData.open(state.dataPath(QStringLiteral("loaddata.mdb")));
    state.dbMJ8Tables.open(state.dataPath(QStringLiteral("mj8tables.mdb")), state.gDbPassword);
    state.dbInternalLoads.open(state.dataPath(QStringLiteral("internaloads.mdb")));
    state.dbWeather.open(state.dataPath(QStringLiteral("wbin.mdb")));
    state.dbWeather.attach(state.dataPath(QStringLiteral("wbincust.mdb")), QStringLiteral("cust"));
    state.dbWeather.createTempView(
        QStringLiteral("bindata"),
        QStringLiteral("SELECT * FROM main.bindata_pellix UNION ALL SELECT * FROM cust.bindata_cust"));

    Database &db = state.dbLoadData;
    Figures f;
    f.rooms = rooms;
    {
        Transaction transaction(db);
        f.rows = insertHouse(db, rooms);
        bench::InsertNapaCustomer(db);
        transaction.commit();
    }
    storeRoomGains(db);
    DesignConditions &dc = bench::NapaDesignConditions();

    // The program's calculation services, glass steps included.
    const std::unique_ptr<CalcServices> calc = MakeCalcServices(state, dc, methodTables());
    RollUp &rollUp = *calc->rollUp;
    RollUp rollUpStored(db, {});

    QStringList cleared;
    for (const char *column : kResultColumns)
        cleared << QStringLiteral("%1 = NULL").arg(QLatin1String(column));
    const auto clearResults = [&] {
        db.execute(QStringLiteral("UPDATE nodes SET %1 WHERE job = ?").arg(cleared.join(QStringLiteral(", "))),
                   {kWorkingJob});
    };
    const auto rollUpAll = [&] {
        if (!rollUp.RollUpAllSystems())
            throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("A system failed to roll up."));
    };
    const auto recalcAndRollUp = [&] {
        if (!calc->loads->RecalcAndRollUp().complete)
            throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("The recalculation and roll-up did not complete."));
    };
    const auto markAndClear = [&] {
        MarkAllSystemsRecalc(db);
        clearResults();
        db.execute(QStringLiteral("UPDATE nodes SET HeatLoad = NULL, CoolLoadSens = NULL WHERE job = ? AND "
                                  "Tag IN ('window', 'skylight')"),
                   {kWorkingJob});
    };

    // The cold run of the recalculation and roll-up comes first, on caches
    // nothing has filled yet.
    f.recalcRollUp = bench::runs(repeat, markAndClear, recalcAndRollUp);
    // Every window and skylight got a load: the glass was computed.
    f.glass = int(db.scalar(QStringLiteral("SELECT COUNT(*) FROM nodes WHERE job = ? AND Tag IN ('window', 'skylight')"),
                            {kWorkingJob})
                      .number());
    const double withoutLoad =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM nodes WHERE job = ? AND Tag IN ('window', 'skylight') AND "
                                 "NOT (HeatLoad > 0 AND CoolLoadSens > 0)"),
                  {kWorkingJob})
            .number();
    if (f.glass == 0 || withoutLoad != 0)
        throw Error(ErrorNumber::DatabaseEngine,
                    QStringLiteral("%1 of %2 windows and skylights got no load.").arg(withoutLoad).arg(f.glass));

    f.rollUp = bench::runs(repeat, clearResults, rollUpAll);
    f.rollUpStored = bench::runs(repeat, clearResults, [&] {
        if (!rollUpStored.RollUpAllSystems())
            throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("A system failed to roll up."));
    });
    f.again = bench::runs(repeat, [] {}, rollUpAll);
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM nodes WHERE job = ? AND Tag = 'room' AND TotalHeat > 0 "
                                 "AND InfHeat > 0 AND totalcoollat > 0"),
                  {kWorkingJob})
            .number()
        != rooms)
        throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("The roll-up left rooms without totals."));

    JobRows rows(db);
    QStringList assignments;
    for (const char *column : kResultColumns)
        assignments << QStringLiteral("%1 = ?").arg(QLatin1String(column));
    const QString update =
        QStringLiteral("UPDATE nodes SET %1 WHERE job = ? AND Node = ?").arg(assignments.join(QStringLiteral(", ")));
    f.floor = bench::runs(repeat, clearResults, [&] {
        Transaction transaction(db);
        for (const NodeRow &row : rows.all()) {
            Params params;
            for (const char *column : kResultColumns)
                params.push_back(row.number(QLatin1String(column)) + 1);
            params.push_back(kWorkingJob);
            params.push_back(row.id());
            db.execute(update, params);
        }
        transaction.commit();
    });
    f.floorC = bench::runs(repeat, clearResults, [&] { floorThroughTheCApi(db.handle()); });
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM nodes WHERE job = ? AND TotalHeat = 1"), {kWorkingJob}).number()
        != f.rows)
        throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("The C API floor did not write every row."));

    for (Database *handle : {&state.dbLoadData, &state.dbMJ8Tables, &state.dbInternalLoads, &state.dbWeather})
        handle->close();
    return f;
}

void printLine(const char *what, const bench::Runs &r, const Figures &f)
{
    std::printf("  %-26s %10.3f %10.3f %10.3f %8.2f %8.2f %9.4f\n", what, r.best, r.median, r.cold,
                r.best / f.floor.best, r.best / f.floorC.best, r.best / f.rooms);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int repeat = bench::RepeatOption(QStringLiteral("Times the load roll-up of every system."));

    bench::QuietPrompt quiet;
    setPrompt(&quiet);
    try {
        std::printf("Load roll-up of every system, one system per 25 rooms; %d runs each "
                    "(best, median and the first, cold, run)\n",
                    repeat);
        for (const int rooms : {25, 100, 400, 1600}) {
            const Figures f = measure(rooms, repeat);
            std::printf("%d rooms, %d rows, %d windows and skylights (every one with a load)\n", f.rooms, f.rows,
                        f.glass);
            std::printf("  %-26s %10s %10s %10s %8s %8s %9s\n", "", "best ms", "median ms", "cold ms", "/floor",
                        "/C floor", "best/room");
            printLine("floor (database layer)", f.floor, f);
            printLine("floor (SQLite C API)", f.floorC, f);
            printLine("roll-up, stored air loads", f.rollUpStored, f);
            printLine("roll-up", f.rollUp, f);
            printLine("roll-up again", f.again, f);
            printLine("recalc + roll-up", f.recalcRollUp, f);
        }
        std::printf("(floor: read every row once, write twelve result columns of it once, one transaction,\n"
                    " through the program's database layer and through the SQLite C API;\n"
                    " roll-up, stored air loads: RollUpAllSystems over the stored air loads, every row rewritten;\n"
                    " roll-up: the same with each system's air loads recomputed first; again: that with the\n"
                    " results already current; recalc + roll-up: RecalcAndRollUp with every item marked,\n"
                    " glass included)\n");
    } catch (const Error &e) {
        return bench::ReportFailure("corvane-bench-rollup", e);
    }
    setPrompt(nullptr);
    return 0;
}
