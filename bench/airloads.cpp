// The air-load pass of a whole job: RecalcInfVentDuct of every system of a
// generated house of four systems and 100 rooms (the areas, the duct runs,
// the ventilation, the infiltration and the store of each record), timed
// beside a floor measured in the same run: reading every row of the job once.
// Each figure is the best of --repeat runs.

#include "calc/airloads/airloadrecord.h"
#include "calc/airloads/recalc.h"
#include "calc/design/designconditions.h"
#include "data/appstate.h"
#include "data/database.h"
#include "data/errors.h"
#include "data/prompt.h"
#include "data/schema/installationsettings.h"
#include "job/nodekey.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

using namespace corvane;

namespace {

// The program runs on a QCoreApplication and has no window to ask in, so a question raised by the
// calculation gets its answer here at once. Messages are dropped, so a failure shows only as a
// thrown Error or a false result.
class QuietPrompt : public Prompt {
public:
    void message(const QString &, PromptIcon, const QString &) override {}
    PromptAnswer question(const QString &, PromptButtons, PromptIcon, const QString &) override
    {
        return PromptAnswer::Yes;
    }
};

// Keeps the smallest time, since other load on the machine can only lengthen a run. Nanoseconds
// over 1e6 give milliseconds. With repeat below 1 nothing runs and the result stays infinite, so
// main clamps the count first.
double best(int repeat, const std::function<void()> &run)
{
    double fastest = std::numeric_limits<double>::infinity();
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        fastest = std::min(fastest, timer.nsecsElapsed() / 1e6);
    }
    return fastest;
}

void copyDataFile(const QTemporaryDir &folder, const QString &name)
{
    const QString target = folder.filePath(name);
    // QFile::copy never overwrites: it also returns false when the target already exists, so each
    // name can be copied into the folder only once.
    if (!QFile::copy(QStringLiteral(CORVANE_DBFILES_DIR "/") + name, target))
        throw Error(ErrorNumber::FileNotFound,
                    QStringLiteral("%1/%2 is missing; build the corvane_dbfiles target.")
                        .arg(QStringLiteral(CORVANE_DBFILES_DIR), name));
    // The copy takes over the permissions of its source, which may be read-only, and the job
    // database is written to below.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// Four systems, each with its air-load item and two zones; 100 rooms on two
// floors, a third of them over a basement.
void insertHouse(Database &db, std::vector<int> &systems)
{
    int id = 0;
    // Ids count up from 1 in call order, so the order of the calls below fixes each row's id. The
    // level goes into the Direction column, and the height is 8 for every row.
    auto add = [&](int parent, const char *tag, const QString &type, double length, double width, int level) {
        ++id;
        db.execute(QStringLiteral("INSERT INTO nodes (job, Node, Parent, Tag, Name, Type, Length, Width, Height, "
                                  "Direction) VALUES ('working', ?, ?, ?, ?, ?, ?, ?, 8, ?)"),
                   {id, parent, QString::fromLatin1(tag), QStringLiteral("%1 %2").arg(tag).arg(id), type, length,
                    width, level});
        return id;
    };
    int rooms = 0;
    for (int s = 0; s < 4; ++s) {
        const int system = add(0, "system", QString(), 0, 0, 0);
        systems.push_back(system);
        // Must directly follow its system: main finds this item as the system's id plus 1.
        add(system, "inf", QString(), 0, 0, 0);
        for (int z = 0; z < 2; ++z) {
            const int zone = add(system, "zone", QString(), 0, 0, 0);
            // Eight zones of 13 would make 104 rooms; the running count stops the last zone at 9,
            // for 100 in all. A full system takes 30 ids (itself, its air-load item, two zones, 26
            // rooms), so the systems get ids 1, 31, 61 and 91. Rooms 4 and 9 of a zone are the
            // heated-only ones.
            for (int r = 0; r < 13 && rooms < 100; ++r, ++rooms)
                add(zone, "room", r % 5 == 4 ? QStringLiteral("Heated, not Cooled Area") : kConditionedArea,
                    10 + r % 4, 12 + r % 3, r % 3);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the air-load pass of every system of a job."));
    parser.addHelpOption();
    const QCommandLineOption repeatOption(QStringLiteral("repeat"), QStringLiteral("Runs per figure (5)."),
                                          QStringLiteral("n"), QStringLiteral("5"));
    parser.addOption(repeatOption);
    // The other programs' options (scripts/bench passes the same to each) are passed over.
    parser.parse(QCoreApplication::arguments());
    // Text that is no number reads as 0 and so becomes one run.
    const int repeat = std::max(1, parser.value(repeatOption).toInt());

    QuietPrompt quiet;
    // The prompt is held by pointer to a local object, so both ways out of main reset it to null
    // before returning.
    setPrompt(&quiet);
    try {
        QTemporaryDir folder;
        if (!folder.isValid())
            throw Error(ErrorNumber::PathNotFound, QStringLiteral("No temporary folder."));
        // The job is built in copies, so the built data files stay as they were and every run
        // starts from the same state.
        for (const char *name : {"loaddata.mdb", "mj8tables.mdb", "wbin.mdb", "wbincust.mdb"})
            copyDataFile(folder, QLatin1String(name));
        const auto password =
            readSharedPassword(QStringLiteral(CORVANE_DBFILES_DIR "/") + kInstallationSettingsFile);
        if (!password)
            throw Error(ErrorNumber::FileNotFound, QStringLiteral("The built installation settings are missing."));

        AppState &state = appState();
        state.gDataFolder = folder.path();
        state.gDbPassword = *password;
        state.dbLoadData.open(state.dataPath("loaddata.mdb"));
        state.dbMJ8Tables.open(state.dataPath("mj8tables.mdb"), *password);
        state.dbWeather.open(state.dataPath("wbin.mdb"));
        state.dbWeatherCust.open(state.dataPath("wbincust.mdb"));
        // The view spans two database files, which SQLite allows only for a temporary view, and
        // the second file must be attached before its table can be named.
        state.dbWeather.attach(state.dataPath("wbincust.mdb"), "cust");
        state.dbWeather.createTempView(
            "bindata", "SELECT * FROM main.bindata_pellix UNION ALL SELECT * FROM cust.bindata_cust");

        Database &db = state.dbLoadData;
        Recordset city = state.dbWeather.openRecordset("SELECT State, City FROM bindata ORDER BY rowid LIMIT 1");
        db.execute("INSERT INTO custdata (job, BinCity, BinState, winteroutdoor, summeroutdoor, idesignwin, "
                   "idesignsum, humidity) VALUES ('working', ?, ?, '5', '90', 70, 75, '50%')",
                   {city.field("City"), city.field("State")});
        // The same figures as in the customer row above; change both together.
        DesignConditions &dc = designConditions();
        dc.winterOutdoor = 5;
        dc.summerOutdoor = 90;
        dc.winterIndoor = 70;
        dc.summerIndoor = 75;
        dc.humidity = QStringLiteral("50%");

        std::vector<int> systems;
        {
            // One transaction spares a commit for each inserted row, and the block ends it before
            // the records are stored.
            Transaction transaction(db);
            insertHouse(db, systems);
            transaction.commit();
        }
        // Every system with all four duct runs chosen, the first in percentage mode.
        for (int system : systems) {
            const int inf = system + 1;
            AirLoadRecord r = NewAirLoadRecord(state.dbMJ8Tables, inf, system);
            for (DuctRun &d : r.ducts) {
                d.ductType = Value("Radial|Attic, Vented|Asphalt Shingles|Dark|Same Space as Supply");
                d.ddIndex = Value(0);
                d.supplyArea = QStringLiteral("100");
                d.returnArea = QStringLiteral("30");
            }
            // The timed calls receive only the databases and a system id, so each record has to be
            // in the job database before the timing starts.
            StoreAirLoadRecord(db, r);
        }
        // A snapshot taken before the timed passes, so their writes cannot change what the floor
        // reads.
        db.execute(QStringLiteral("CREATE TEMP TABLE floorrows AS SELECT * FROM nodes WHERE job = ?"), {kWorkingJob});
        // Four times the runs of the other figures, 20 at the default 5, because this short time
        // divides both ratios.
        const double floor = best(repeat * 4, [&] { db.openRecordset(QStringLiteral("SELECT * FROM temp.floorrows")); });

        // A false result throws out of the timer and ends the program with code 1, so no figure is
        // printed for a pass that skipped a system.
        const double pass = best(repeat, [&] {
            for (int system : systems)
                if (!RecalcInfVentDuct(db, state.dbMJ8Tables, system, 40000, 30000))
                    throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("A system lost its air-load item."));
        });
        // Called without the two figures the full pass hands over, so this is not exactly a
        // quarter of that work.
        const double one = best(repeat, [&] { RecalcInfVentDuct(db, state.dbMJ8Tables, systems.front()); });

        std::printf("Air loads: %zu systems, 100 rooms; best of %d runs\n", systems.size(), repeat);
        std::printf("Floor: reading every row of the job once: %.3f ms\n", floor);
        std::printf("%-40s %12s %12s %10s\n", "operation", "ms", "floor ms", "ratio");
        std::printf("%-40s %12.3f %12.3f %10.1f\n", "RecalcInfVentDuct, every system", pass, floor, pass / floor);
        // The floor is still the whole job's read, not one system's share: 2 ms over a floor of
        // 0.5 ms prints 4.0.
        std::printf("%-40s %12.3f %12.3f %10.1f\n", "RecalcInfVentDuct, one system", one, floor, one / floor);
    } catch (const Error &e) {
        std::fprintf(stderr, "corvane-bench-airloads: %s\n", qPrintable(e.description()));
        setPrompt(nullptr);
        return 1;
    }
    setPrompt(nullptr);
    return 0;
}
