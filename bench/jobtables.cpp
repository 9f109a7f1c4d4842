// The job database with many saved jobs: lookups, id hand-out, recalculation
// marks, save and load of the open job.
//
// Builds a job database (the shipped empty loaddata.mdb) holding --jobs saved
// jobs of --rows items each plus the open job, then times each operation
// beside a floor measured in the same run: reading every row of one job once
// from a table that holds only that job. Each figure is the best of --repeat
// runs. --no-indexes drops the indexes of the per-job tables first, to show
// what they are worth.

#include "data/appstate.h"
#include "data/database.h"
#include "data/errors.h"
#include "data/prompt.h"
#include "job/job.h"
#include "job/jobrows.h"
#include "job/nodekey.h"
#include "job/recalcflags.h"

#include "benchsupport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace corvane;

namespace {

// The id of an item equals its index in the vector that house() returns, so ids run from 0 without
// gaps and a parent's id is smaller than the ids of its children.
struct Item {
    int id;
    int parent; // -1 for the job root
    const char *tag;
    QString name;
};

// A house of `count` items: the job root, systems with their air-load items,
// two zones each, rooms with four walls (a window in each), a door, a ceiling
// and a floor.
std::vector<Item> house(int count)
{
    std::vector<Item> items{{0, -1, "load", QStringLiteral("2. Corvane")}};
    // Hands back the id the item would get even when the list is full. From then on the size stays
    // at count, so every later call yields count, fails the test below and adds nothing; children
    // of a dropped item are dropped with it. With count 10 the ids 7, 8 and 9 are a wall, its
    // window and the second wall, and that wall's window is left out.
    const auto add = [&](int parent, const char *tag, const QString &name) {
        const int id = int(items.size());
        if (id < count)
            items.push_back({id, parent, tag, name});
        return id;
    };
    // A full system takes 116 items: itself, three air-load items and two zones of 56. At 500
    // items the root and four systems make 465, and the fifth system is cut off after 35. The
    // inner loops run on to their end without adding more.
    for (int s = 1; int(items.size()) < count; ++s) {
        const int system = add(0, "system", QStringLiteral("System %1").arg(s));
        add(system, "inf", QStringLiteral("Infiltration"));
        add(system, "vent", QStringLiteral("Ventilation"));
        add(system, "duct", QStringLiteral("Duct Loads"));
        for (int z = 1; z <= 2; ++z) {
            const int zone = add(system, "zone", QStringLiteral("Zone %1").arg(z));
            for (int r = 1; r <= 5; ++r) {
                const int room = add(zone, "room", QStringLiteral("Room %1").arg(r));
                for (int w = 0; w < 4; ++w) {
                    const int wall = add(room, "wall", QStringLiteral("Wall %1").arg(w));
                    add(wall, "window", QStringLiteral("Window"));
                }
                add(room, "ceiling", QStringLiteral("Ceiling"));
                add(room, "floor", QStringLiteral("Floor"));
            }
        }
    }
    return items;
}

// Opens no transaction of its own; the caller groups the inserts of many jobs into one.
void insertJob(Database &db, const QString &job, const std::vector<Item> &items)
{
    // The root's parent is stored as an empty Value instead of -1. The sizes and loads are derived
    // from the id so that rows differ: item 9 gets length 12, width 16, heat load 900 and sensible
    // cooling load 720.
    for (const Item &item : items)
        db.execute(QStringLiteral("INSERT INTO nodes (job, Node, Parent, Tag, Name, Expanded, Length, Width, "
                                  "Height, HeatLoad, CoolLoadSens) VALUES (?, ?, ?, ?, ?, 0, ?, ?, 8, ?, ?)"),
                   {job, item.id, item.parent < 0 ? Value() : Value(item.parent), QString::fromLatin1(item.tag),
                    item.name, 10.0 + item.id % 7, 12.0 + item.id % 5, 100.0 * item.id, 80.0 * item.id});
    db.execute(QStringLiteral("INSERT INTO custdata (job, tempjob, Name, winteroutdoor, summeroutdoor) "
                              "VALUES (?, ?, 'Customer', '5', '90')"),
               {job, job});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the job database with many saved jobs."));
    parser.addHelpOption();
    const QCommandLineOption noIndexes(QStringLiteral("no-indexes"), QStringLiteral("Drop the per-job indexes first."));
    const QCommandLineOption jobsOption(QStringLiteral("jobs"), QStringLiteral("Saved jobs (100)."),
                                        QStringLiteral("n"), QStringLiteral("100"));
    const QCommandLineOption rowsOption(QStringLiteral("rows"), QStringLiteral("Items per job (500)."),
                                        QStringLiteral("n"), QStringLiteral("500"));
    const QCommandLineOption repeatOption = bench::RepeatCommandOption();
    parser.addOptions({noIndexes, jobsOption, rowsOption, repeatOption});
    parser.process(app);
    // Text that is no number reads as 0 and becomes 1, so at least one saved job exists for the
    // save and load timings.
    const int jobs = std::max(1, parser.value(jobsOption).toInt());
    const int rowsPerJob = std::clamp(parser.value(rowsOption).toInt(), 10, kMaxNodeId);
    const int repeat = bench::RepeatCount(parser, repeatOption);

    bench::QuietPrompt quiet;
    quiet.expect(QStringLiteral("Saved job \\S+ successfully!"));
    setPrompt(&quiet);
    try {
        QTemporaryDir folder;
        if (!folder.isValid())
            throw Error(ErrorNumber::PathNotFound, QStringLiteral("No temporary folder."));
        const QString path = folder.filePath(QStringLiteral("loaddata.mdb"));
        if (!QFile::copy(QStringLiteral(CORVANE_DBFILES_DIR "/loaddata.mdb"), path))
            throw Error(ErrorNumber::FileNotFound,
                        QStringLiteral("%1/loaddata.mdb is missing; build the corvane_dbfiles target.")
                            .arg(QStringLiteral(CORVANE_DBFILES_DIR)));
        // QFile::copy carries over the permissions of the source, so a read-only source would
        // leave a copy that can't be filled.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

        AppState &state = appState();
        state.gDataFolder = folder.path();
        Database &db = state.dbLoadData;
        db.open(path);
        if (parser.isSet(noIndexes)) {
            // SQLite keeps a null sql for the indexes it makes itself for PRIMARY KEY and UNIQUE
            // constraints, and refuses to drop them; the condition leaves those in place.
            Recordset indexes = db.openRecordset(
                QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
            for (; !indexes.eof(); indexes.moveNext())
                db.execute(QStringLiteral("DROP INDEX %1").arg(QuoteName(indexes.field(0).text())));
        }

        const std::vector<Item> items = house(rowsPerJob);
        {
            // One transaction for all jobs spares a commit per inserted row.
            Transaction transaction(db);
            for (int j = 1; j <= jobs; ++j)
                insertJob(db, QStringLiteral("J%1").arg(j, 3, 10, QLatin1Char('0')), items);
            insertJob(db, kWorkingJob, items);
            transaction.commit();
        }
        // Runs after the rows are in and any indexes are dropped, so the query planner's
        // statistics describe the tables that get timed.
        db.execute(QStringLiteral("ANALYZE"));
        // This copy has no index and no rows of other jobs, so a plain scan reads exactly one job
        // whatever --jobs says.
        db.execute(QStringLiteral("CREATE TEMP TABLE floorrows AS SELECT * FROM nodes WHERE job = ?"), {kWorkingJob});

        const int rowCount = int(items.size());
        // Every ratio is divided by this figure, so a disturbed floor would shift them all; it
        // gets four times the runs.
        const double floor = bench::best(repeat * 4,
                                         [&] { db.openRecordset(QStringLiteral("SELECT * FROM temp.floorrows")); });

        Job job(state);
        JobRows rows(db);
        // The middle job, which exists for any count: 100 jobs give J050, one job gives J001.
        const QString saved = QStringLiteral("J%1").arg((jobs + 1) / 2, 3, 10, QLatin1Char('0'));
        struct Figure {
            const char *what;
            double ms;
        };
        // The timings run while the list is built, and a braced list is evaluated in order, so
        // LoadJob reads back what SaveJob has just stored. Moving an entry changes the state the
        // later ones work on.
        const std::vector<Figure> figures{
            {"1,000 lookups (JobRows::node)", bench::best(repeat,
                                                          [&] {
                                                              // The stride scatters the lookups instead of walking
                                                              // the rows in order: with 500 items the ids go 0,
                                                              // 419, 338 and so on, and each is met twice. The
                                                              // remainder stays below rowCount, so the id exists.
                                                              for (int i = 0; i < 1000; ++i)
                                                                  rows.node((i * 7919) % rowCount);
                                                          })},
            {"200 GetNextNodeID", bench::best(repeat,
                                              [&] {
                                                  for (int i = 0; i < 200; ++i)
                                                      job.store().GetNextNodeID();
                                              })},
            {"MarkAllSystemsRecalc", bench::best(repeat, [&] { MarkAllSystemsRecalc(db); })},
            {"SaveJob (over a saved job)", bench::best(repeat,
                                                       [&] {
                                                           // The number belongs to a job inserted above, so the
                                                           // first run replaces a saved job just as the later
                                                           // ones do.
                                                           job.setJobNumber(saved);
                                                           if (!job.SaveJob())
                                                               throw Error(ErrorNumber::DatabaseEngine,
                                                                           QStringLiteral("SaveJob failed."));
                                                       })},
            {"LoadJob", bench::best(repeat, [&] { job.LoadJob(saved); })},
        };
        // Looks at the tree left by the last LoadJob, so a load that stopped early can't pass as a
        // fast one.
        if (job.tree().count() < rowCount)
            throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("LoadJob did not build the whole tree."));

        // The open job counts as one more: 100 saved jobs of 500 items make 50,500 rows.
        std::printf("Job database: %d saved jobs of %d items (%d rows of nodes), indexes %s; best of %d runs\n", jobs,
                    rowCount, (jobs + 1) * rowCount, parser.isSet(noIndexes) ? "dropped" : "present", repeat);
        std::printf("Floor: reading every row of one job once: %.3f ms\n", floor);
        std::printf("%-32s %12s %12s %10s\n", "operation", "ms", "floor ms", "ratio");
        // The lookup and id figures cover their whole batch of calls, so their ratios do too.
        for (const Figure &f : figures)
            std::printf("%-32s %12.3f %12.3f %10.1f\n", f.what, f.ms, floor, f.ms / floor);
        quiet.check(QStringLiteral("The timed work"));
    } catch (const Error &e) {
        return bench::ReportFailure("corvane-bench-jobtables", e);
    }
    setPrompt(nullptr);
    return 0;
}
