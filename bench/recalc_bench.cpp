// The whole-job recalculation: RecalcAllSystems over a generated house of 4
// systems, 100 rooms and about 1,100 items (walls with windows and doors,
// ceilings with skylights, floors; windows and skylights about a fifth of the
// items, under overhangs and facing every way) on the shipped method tables,
// every item marked as after a design change. Beside it the air-load pass of
// the same house: RecalcInfVentDuct of every system (areas, four duct runs,
// ventilation, infiltration and the store of each record).
//
// The floor is what no recalculation can beat: reading every node row of the
// job once and writing the result columns of every row once, in one
// transaction, once through the program's database layer and once through the
// SQLite C API directly. Each figure is the best of --repeat runs; the marks are set
// again before each run, outside the timing.

#include "calc/airloads/airdesign.h"
#include "calc/airloads/airloadrecord.h"
#include "calc/airloads/recalc.h"
#include "calc/components/componentloads.h"
#include "calc/components/glass.h"
#include "calc/design/designconditions.h"
#include "calc/design/jobdesign.h"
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
#include "capifloor.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace corvane;

namespace {

// Catalogue and NFRC windows and skylights with their selections.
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

// Inserts the house: per system its air-load items and 25 rooms in two zones;
// per room four walls (two windows, one door), a ceiling (a skylight in every
// other room) and a floor. Returns the number of rows.
int insertHouse(Database &db)
{
    bench::NodeWriter writer(db, [](const char *tag, int) { return QString::fromLatin1(tag); });
    const auto add = [&](int parent, const char *tag, const Params &extra = {}, const QString &columns = {}) {
        return writer.add(parent, tag, extra, columns);
    };
    const QString dims = QStringLiteral("Type, Width, Length, Height, shade");
    const QString wallColumns = dims + QStringLiteral(", Direction");
    const QString windowColumns = dims
                                  + QStringLiteral(", Construction, isNFRC, NFRCuvalue, SHGC, shadedd, Angle, "
                                                   "overwidth, overheight");
    const QString skylightColumns =
        QStringLiteral("Width, Height, Direction, Angle, CurbHeight, isNFRC, NFRCuvalue, SHGC, DDIndex, "
                       "Construction, skycurbconst, skyknownsa, skyhaslight, skylightconst, skylightheight");
    add(-1, "load");
    int room = 0;
    int window = 0;
    for (int s = 0; s < 4; ++s) {
        const int system = add(0, "system", {0, 0, 0.0}, QStringLiteral("dohum, LoadMonth, pipeloss"));
        add(system, "inf", {60.0, 40.0}, QStringLiteral("htginfcfm, htgventcfm"));
        add(system, "vent");
        add(system, "duct");
        for (int z = 0; z < 2; ++z) {
            const int zone = add(system, "zone");
            for (int r = 0; r < (z == 0 ? 13 : 12); ++r, ++room) {
                const int roomId = add(zone, "room", {QStringLiteral("Conditioned Area")}, QStringLiteral("Type"));
                for (int w = 0; w < 4; ++w) {
                    const int wall = add(roomId, "wall",
                                         {QString::number(1 + (room + w) % 40), 0.0, 12.0 + w, 8.0, 0,
                                          (room + 2 * w) % 8},
                                         wallColumns);
                    if (w < 2) {
                        const GlassChoice &g = kWindows[window % 3];
                        add(wall, "window",
                            {QString::fromLatin1(g.type), 3.0, 0.0, 4.0, 50.0, QString::fromLatin1(g.construction),
                             g.nfrc, 0.35, 0.3, QString::fromLatin1(kShading[(window / 3) % 3]),
                             window % 4 == 0 ? 0.6 : 1.0, (window % 2) * 2.0, 1.0},
                            windowColumns);
                        ++window;
                    }
                    if (w == 3)
                        add(wall, "door", {QString::number(1 + room % 18), 3.0, 0.0, 6.8, 0}, dims);
                }
                const int ceiling = add(roomId, "ceiling", {QString::number(1 + room % 200), 12.0, 14.0, 0.0, 0}, dims);
                if (room % 2 == 0) {
                    const bool nfrc = room % 4 == 0;
                    add(ceiling, "skylight",
                        {2.0, 3.0, room % 8, room % 3 * 30.0, 4, nfrc ? -1 : 0, 0.5, 0.6, 0,
                         QStringLiteral("Flat Glass|Clear|1 Pane|Wood or Vinyl Frame|Wood Curb"),
                         QStringLiteral("Wood Curb"), 0, nfrc ? 1 : 0, QStringLiteral("Plywood Shaft"), 2.0},
                        skylightColumns);
                }
                add(roomId, "floor", {QString::number(1 + room % 120), 12.0, 14.0, 0.0, 0}, dims);
            }
        }
    }
    return writer.count();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int repeat = bench::RepeatOption(QStringLiteral("Times the whole-job recalculation."));

    bench::QuietPrompt quiet;
    setPrompt(&quiet);
    try {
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
        int rowCount = 0;
        {
            Transaction transaction(db);
            rowCount = insertHouse(db);
            bench::InsertNapaCustomer(db);
            transaction.commit();
        }
        JobDesign design(state.dbMJ8Tables);

        components::ComponentLoadsService loads(state, bench::NapaDesignConditions(design.conditions), design.tables());
        glass::GlassSteps glass(loads.context());
        const auto mark = [&] { MarkAllSystemsRecalc(db); };
        // One untimed run fills the caches every later run has too.
        mark();
        loads.RecalcAllSystems();
        const double recalc = bench::best(repeat, mark, [&] { loads.RecalcAllSystems(); });
        const auto count = [&](const char *where) {
            return db
                .scalar(QStringLiteral("SELECT COUNT(*) FROM nodes WHERE job = ? AND %1").arg(QLatin1String(where)),
                        {kWorkingJob})
                .number();
        };
        // Every wall stores its net area, opened or not.
        const struct {
            const char *what;
            const char *found;
            const char *all;
        } checks[] = {
            {"walls without a heating load", "Tag = 'wall' AND HeatLoad > 0", "Tag = 'wall'"},
            {"walls without a net area", "Tag = 'wall' AND netarea > 0", "Tag = 'wall'"},
            {"windows or skylights without loads",
             "Tag IN ('window', 'skylight') AND CoolLoadSens > 0 AND AEDPeak > 0 AND AEDDAL > 0",
             "Tag IN ('window', 'skylight')"},
            {"components still marked",
             "Tag IN ('wall', 'door', 'ceiling', 'floor', 'window', 'skylight') AND reCalculate <> 0", "0"},
        };
        for (const auto &check : checks) {
            const double found = count(check.found);
            const double all = std::strcmp(check.all, "0") == 0 ? 0 : count(check.all);
            if (found != all)
                throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("The recalculation left %1 (%2 against %3).")
                                                             .arg(QLatin1String(check.what))
                                                             .arg(found)
                                                             .arg(all));
        }

        // --dump FILE writes every stored value of the recalculated job, one
        // row of nodes a line, to compare the results of two builds.
        if (const QString dump = bench::OptionValue(QStringLiteral("--dump")); !dump.isEmpty())
            bench::DumpNodes(db, dump);

        JobRows rows(db);
        const double floor = bench::best(repeat, mark, [&] {
            Transaction transaction(db);
            for (const NodeRow &row : rows.all()) {
                db.execute(QStringLiteral("UPDATE nodes SET HTGuValue = ?, UValue = ?, CLGHTM = ?, HTGHTM = ?, "
                                          "netarea = ?, HeatLoad = ?, CoolLoadSens = ?, CoolLoadLat = ?, "
                                          "reCalculate = ? WHERE job = ? AND Node = ?"),
                           {row.number(QStringLiteral("HTGuValue")), row.number(QStringLiteral("UValue")),
                            row.number(QStringLiteral("CLGHTM")), row.number(QStringLiteral("HTGHTM")),
                            row.number(QStringLiteral("netarea")), row.number(QStringLiteral("HeatLoad")),
                            row.number(QStringLiteral("CoolLoadSens")), 0.0, false, kWorkingJob, row.id()});
            }
            transaction.commit();
        });

        // The same rows read and the same columns written through the SQLite
        // C API, as the layer's floor writes them: each value as it was read,
        // the latent load and the mark cleared.
        const double floorC = bench::best(repeat, mark, [&] {
            bench::FloorThroughTheCApi(db.handle(),
                                       {"HTGuValue", "UValue", "CLGHTM", "HTGHTM", "netarea", "HeatLoad",
                                        "CoolLoadSens"},
                                       0, {"CoolLoadLat", "reCalculate"});
        });

        // The air-load pass: the rooms get floor sizes on two levels, every
        // system four chosen duct runs, the first in percentage mode.
        db.execute(QStringLiteral("UPDATE nodes SET Length = 14, Width = 12, Height = 8, Direction = Node % 2 "
                                  "WHERE job = ? AND Tag = 'room'"),
                   {kWorkingJob});
        std::vector<int> systems;
        for (const NodeRow &row : rows.all()) {
            if (row.tag() != QLatin1String("system"))
                continue;
            systems.push_back(row.id());
            AirLoadRecord record = NewAirLoadRecord(state.dbMJ8Tables, row.id() + 1, row.id());
            for (DuctRun &run : record.ducts) {
                run.ductType = Value(QStringLiteral("Radial|Attic, Vented|Asphalt Shingles|Dark|Same Space as Supply"));
                run.ddIndex = Value(0);
                run.supplyArea = QStringLiteral("100");
                run.returnArea = QStringLiteral("30");
            }
            StoreAirLoadRecord(db, record);
        }
        // One unit of work, as the whole-job recalculation writes its rows.
        const double airLoads = bench::best(
            repeat, [] {},
            [&] {
                Transaction transaction(db);
                for (int system : systems)
                    if (!RecalcInfVentDuct({db, state.dbWeather, state.dbMJ8Tables, design}, system, 40000, 30000))
                        throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("A system has no air-load item."));
                transaction.commit();
            });
        if (systems.size() != 4 || count("Tag = 'inf' AND HeatLoad > 0 AND ductheat1 > 0") != 4)
            throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("The air-load pass left systems without loads."));

        const int glassItems = int(count("Tag IN ('window', 'skylight')"));
        std::printf("Whole-job recalculation: %d rows of nodes (4 systems, 100 rooms, %d windows and skylights), every "
                    "item marked; best of %d runs\n",
                    rowCount, glassItems, repeat);
        std::printf("%-36s %10s %10s %8s %10s %8s\n", "operation", "ms", "floor ms", "ratio", "C floor ms", "ratio");
        std::printf("%-36s %10.3f %10.3f %8.2f %10.3f %8.2f\n", "RecalcAllSystems", recalc, floor, recalc / floor,
                    floorC, recalc / floorC);
        std::printf("%-36s %10.3f %10.3f %8.2f %10.3f %8.2f\n", "RecalcInfVentDuct, every system", airLoads, floor,
                    airLoads / floor, floorC, airLoads / floorC);
        std::printf("(the air-load pass is %.3f of the whole-job recalculation)\n", airLoads / recalc);
        std::printf("(floor: read every row once, write its result columns once, one transaction, through the\n"
                    " program's database layer; C floor: the same through the SQLite C API)\n");
        quiet.check(QStringLiteral("The timed work"));
    } catch (const Error &e) {
        return bench::ReportFailure("corvane-bench-recalc", e);
    }
    setPrompt(nullptr);
    return 0;
}
