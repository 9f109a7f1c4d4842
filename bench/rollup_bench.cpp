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
// (cold) run, the median and the best of --repeat runs. --dump FILE writes
// the rolled-up job's rows, to compare the results of two builds (and
// FILE.wide1000 those of the house with the wide wall).

#include "calc/components/roomgains.h"
#include "calc/design/designconditions.h"
#include "calc/design/jobdesign.h"
#include "calc/equipment/calcservices.h"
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
    int glass = 0;            // windows and skylights, every one with a load
    bench::Runs floor;        // the program's database layer
    bench::Runs floorC;       // the SQLite C API directly
    bench::Runs rollUpStored; // the stored air loads as they stand
    bench::Runs rollUp;       // each system's air loads recomputed first
    bench::Runs again;
    bench::Runs recalcRollUp; // RecalcAndRollUp with every item marked
};

const std::vector<const char *> kResultColumns = {"TotalHeat",      "totalcoolsens", "totalcoollat", "snHeatLoad",
                                                  "snCoolLoadSens", "snCoolLoadLat", "InfHeat",      "InfCoolSens",
                                                  "InfCoolLat",     "RLRH",          "RLRC",         "AEDExcursion"};

Figures measure(int rooms, int repeat, const QString &dumpPath)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        throw Error(ErrorNumber::PathNotFound, QStringLiteral("No temporary folder."));
    AppState &state = bench::OpenInstalledFolder(folder.path());

    Database &db = state.dbLoadData;
    Figures f;
    f.rooms = rooms;
    {
        Transaction transaction(db);
        f.rows = bench::InsertGeneratedHouse(db, rooms);
        bench::InsertNapaCustomer(db);
        transaction.commit();
    }
    bench::StoreGeneratedRoomGains(db);
    JobDesign design(state.dbMJ8Tables);
    bench::NapaDesignConditions(design.conditions);

    // The program's calculation services, glass steps included.
    const std::unique_ptr<CalcServices> calc = MakeCalcServices(state, design);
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
    f.glass =
        int(db.scalar(QStringLiteral("SELECT COUNT(*) FROM nodes WHERE job = ? AND Tag IN ('window', 'skylight')"),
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
    f.again = bench::runs(
        repeat, [] {}, rollUpAll);
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM nodes WHERE job = ? AND Tag = 'room' AND TotalHeat > 0 "
                                 "AND InfHeat > 0 AND totalcoollat > 0"),
                  {kWorkingJob})
            .number()
        != rooms)
        throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("The roll-up left rooms without totals."));

    // --dump FILE writes every stored value of the rolled-up job, one row of
    // nodes a line, to compare the results of two builds (FILE.<rooms> when
    // several sizes are measured).
    if (!dumpPath.isEmpty())
        bench::DumpNodes(db, dumpPath);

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
    f.floorC = bench::runs(repeat, clearResults, [&] { bench::FloorThroughTheCApi(db.handle(), kResultColumns, 1); });
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM nodes WHERE job = ? AND TotalHeat = 1"), {kWorkingJob}).number()
        != f.rows)
        throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("The C API floor did not write every row."));

    for (Database *handle : {&state.dbLoadData, &state.dbMJ8Tables, &state.dbInternalLoads, &state.dbNames,
                             &state.dbWeather, &state.dbWeatherCust, &state.dbData1})
        handle->close();
    return f;
}

// The recalculation and roll-up of every system of a 25-room house, with
// every item marked, best of the runs: as generated and with `wide` more
// windows on one wall. Returns the two times and the rows of each house.
struct Wide {
    int rows = 0;
    int wideRows = 0;
    double plain = 0;
    double wide = 0;
};

double recalcRollUpOf(int wideWall, int repeat, int &rows, const QString &dumpPath)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        throw Error(ErrorNumber::PathNotFound, QStringLiteral("No temporary folder."));
    AppState &state = bench::OpenInstalledFolder(folder.path());
    Database &db = state.dbLoadData;
    {
        Transaction transaction(db);
        rows = bench::InsertGeneratedHouse(db, 25, wideWall);
        bench::InsertNapaCustomer(db);
        transaction.commit();
    }
    bench::StoreGeneratedRoomGains(db);
    JobDesign design(state.dbMJ8Tables);
    bench::NapaDesignConditions(design.conditions);
    const std::unique_ptr<CalcServices> calc = MakeCalcServices(state, design);
    const double best = bench::best(
        repeat, [&] { MarkAllSystemsRecalc(db); },
        [&] {
            if (!calc->loads->RecalcAndRollUp().complete)
                throw Error(ErrorNumber::DatabaseEngine,
                            QStringLiteral("The recalculation and roll-up did not complete."));
        });
    const double withoutLoad =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM nodes WHERE job = ? AND Tag = 'window' AND "
                                 "NOT (HeatLoad > 0 AND CoolLoadSens > 0)"),
                  {kWorkingJob})
            .number();
    if (withoutLoad != 0)
        throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("%1 windows got no load.").arg(withoutLoad));
    if (!dumpPath.isEmpty())
        bench::DumpNodes(db, dumpPath);
    for (Database *handle : {&state.dbLoadData, &state.dbMJ8Tables, &state.dbInternalLoads, &state.dbNames,
                             &state.dbWeather, &state.dbWeatherCust, &state.dbData1})
        handle->close();
    return best;
}

Wide measureWide(int windows, int repeat, const QString &dump)
{
    Wide w;
    w.plain = recalcRollUpOf(0, repeat, w.rows, QString());
    w.wide = recalcRollUpOf(windows, repeat, w.wideRows,
                            dump.isEmpty() ? QString() : QStringLiteral("%1.wide%2").arg(dump).arg(windows));
    return w;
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
    // --rooms 100 (or 25,400) measures those sizes only.
    std::vector<int> sizes{25, 100, 400, 1600};
    if (const QString rooms = bench::OptionValue(QStringLiteral("--rooms")); !rooms.isEmpty()) {
        sizes.clear();
        for (const QString &size : rooms.split(QLatin1Char(',')))
            sizes.push_back(std::max(1, size.toInt()));
    }

    bench::QuietPrompt quiet;
    setPrompt(&quiet);
    try {
        std::printf("Load roll-up of every system, one system per 25 rooms; %d runs each "
                    "(best, median and the first, cold, run)\n",
                    repeat);
        const QString dump = bench::OptionValue(QStringLiteral("--dump"));
        for (const int rooms : sizes) {
            const QString dumpPath = dump.isEmpty() || sizes.size() == 1 ? dump
                                                                         : QStringLiteral("%1.%2").arg(dump).arg(rooms);
            const Figures f = measure(rooms, repeat, dumpPath);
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
        constexpr int kWideWall = 1000;
        const Wide wide = measureWide(kWideWall, repeat, dump);
        const double perRow = wide.plain / wide.rows;
        const double perWindow = (wide.wide - wide.plain) / (wide.wideRows - wide.rows);
        std::printf("%d windows more on one wall of the 25-room house: recalc + roll-up, best ms\n", kWideWall);
        std::printf("  %-26s %10.3f (%d rows, %.4f ms a row)\n", "as generated", wide.plain, wide.rows, perRow);
        std::printf("  %-26s %10.3f (%d rows, %.4f ms a window more; %.2f times a row, the goal linear: a few)\n",
                    "with the wide wall", wide.wide, wide.wideRows, perWindow, perWindow / perRow);
        std::printf("(floor: read every row once, write twelve result columns of it once, one transaction,\n"
                    " through the program's database layer and through the SQLite C API;\n"
                    " roll-up, stored air loads: RollUpAllSystems over the stored air loads, every row rewritten;\n"
                    " roll-up: the same with each system's air loads recomputed first; again: that with the\n"
                    " results already current; recalc + roll-up: RecalcAndRollUp with every item marked,\n"
                    " glass included)\n");
        quiet.check(QStringLiteral("The timed work"));
    } catch (const Error &e) {
        return bench::ReportFailure("corvane-bench-rollup", e);
    }
    setPrompt(nullptr);
    return 0;
}
