// The load roll-up of every system of a generated house, alone and after the
// whole-job recalculation, at 25, 100 and 400 rooms (one system per 25
// rooms, each with its air-load items and two zones; per room four walls with
// six windows and a door, a ceiling with a skylight and a floor).
//
// The floor is what no roll-up can beat: reading every node row of the job
// once and writing twelve result columns of every row once, in one
// transaction. Before each timed roll-up the stored results are cleared
// (outside the timing), so every row is written; "again" rolls up a job whose
// results are already current. Each figure is the best of --repeat runs.

#include "calc/components/componentloads.h"
#include "calc/design/designconditions.h"
#include "calc/design/methodtablecache.h"
#include "calc/rollup/airloadrecalc.h"
#include "calc/rollup/rollup.h"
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
#include "generatedhouse.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace corvane;

namespace {

struct Figures {
    int rooms = 0;
    int rows = 0;
    double floor = 0;
    double rollUpStored = 0; // the stored air loads as they stand
    double rollUp = 0;       // each system's air loads recomputed first
    double again = 0;
    double recalcRollUp = 0;
};

const char *const kResultColumns[] = {"TotalHeat", "totalcoolsens", "totalcoollat", "snHeatLoad", "snCoolLoadSens",
                                      "snCoolLoadLat", "InfHeat", "InfCoolSens", "InfCoolLat", "RLRH", "RLRC",
                                      "AEDExcursion"};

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
        f.rows = bench::InsertGeneratedHouse(db, rooms);
        bench::InsertNapaCustomer(db);
        transaction.commit();
    }
    DesignConditions &dc = bench::NapaDesignConditions();

    components::ComponentLoadsService loads(state, dc, methodTables());
    AirLoadRecalc airLoads(db, state.dbMJ8Tables, &loads);
    RollUp rollUp(db, {&airLoads, {}});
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
    // Untimed runs fill the caches every later run has too.
    MarkAllSystemsRecalc(db);
    loads.RecalcAllSystems();
    rollUpAll();

    f.rollUp = bench::best(repeat, clearResults, rollUpAll);
    f.rollUpStored = bench::best(repeat, clearResults, [&] {
        if (!rollUpStored.RollUpAllSystems())
            throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("A system failed to roll up."));
    });
    f.again = bench::best(repeat, [] {}, rollUpAll);
    f.recalcRollUp = bench::best(
        repeat,
        [&] {
            MarkAllSystemsRecalc(db);
            clearResults();
        },
        [&] {
            loads.RecalcAllSystems();
            rollUpAll();
        });
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM nodes WHERE job = ? AND Tag = 'room' AND TotalHeat > 0 "
                                 "AND InfHeat > 0"),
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
    f.floor = bench::best(repeat, clearResults, [&] {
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

    for (Database *handle : {&state.dbLoadData, &state.dbMJ8Tables, &state.dbInternalLoads, &state.dbWeather})
        handle->close();
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int repeat = bench::RepeatOption(QStringLiteral("Times the load roll-up of every system."));

    bench::QuietPrompt quiet;
    setPrompt(&quiet);
    try {
        std::printf("Load roll-up of every system, one system per 25 rooms; best of %d runs\n", repeat);
        std::printf("%5s %5s %9s | %9s %5s %8s | %9s %5s %9s | %10s %5s\n", "rooms", "rows", "floor ms", "stored",
                    "ratio", "ms/room", "roll-up", "ratio", "again", "recalc+r-u", "ratio");
        for (const int rooms : {25, 100, 400}) {
            const Figures f = measure(rooms, repeat);
            std::printf("%5d %5d %9.3f | %9.3f %5.2f %8.4f | %9.3f %5.2f %9.3f | %10.3f %5.2f\n", f.rooms, f.rows,
                        f.floor, f.rollUpStored, f.rollUpStored / f.floor, f.rollUpStored / f.rooms, f.rollUp,
                        f.rollUp / f.floor, f.again, f.recalcRollUp, f.recalcRollUp / f.floor);
        }
        std::printf("(floor: read every row once, write twelve result columns of it once, one transaction;\n"
                    " stored: RollUpAllSystems over the stored air loads, every row rewritten;\n"
                    " roll-up: the same with each system's air loads recomputed first; again: that with the\n"
                    " results already current; recalc+r-u: RecalcAllSystems with every item marked, then\n"
                    " the roll-up)\n");
    } catch (const Error &e) {
        return bench::ReportFailure("corvane-bench-rollup", e);
    }
    setPrompt(nullptr);
    return 0;
}
