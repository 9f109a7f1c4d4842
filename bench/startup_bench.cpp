// Start-up of the program itself, offscreen: once with no job left open
// (a new job is built) and once with a generated house of 400 rooms left
// open in the working rows (the resume question answered Yes). Each run is a
// fresh child process of this one (--job n), timed as the process start
// until the main window is loaded, painted and the event loop has nothing
// left to do (bench::RunUntilIdle): the making of the application object,
// from the entry of main, plus the call of the program's Main until idle
// (the bench's own preparation of the job in between is left out), with
// the time until the resume question beside it.
// Beside them stands the job's load alone: the same rows loaded again into
// the running program (Job::LoadJob of the working job).
//
// Under a real X display the same figures come from
//   xvfb-run -a -s "-screen 0 1366x768x24" env QT_QPA_PLATFORM=xcb \
//       build/bench/bin/corvane-bench-startup
// where the wait for idle also waits for the display server to take every
// painted window (bench/installedprogram.h).
//
// Every run asserts that it loaded what it times: the job tree holds an item
// for every row of the job, and the resume question was asked exactly when a
// job was left open.

#include "app/initapp.h"
#include "app/startup.h"
#include "data/appstate.h"
#include "data/database.h"
#include "data/errors.h"
#include "data/prompt.h"
#include "data/schema/datafolder.h"
#include "data/schema/installer.h"
#include "job/job.h"
#include "job/nodekey.h"
#include "ui/main/firstrunsetting.h"
#include "ui/main/frmmain.h"

#include "benchsupport.h"
#include "generatedhouse.h"
#include "installedprogram.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

using namespace corvane;

namespace {

[[noreturn]] void fail(const QString &what)
{
    throw Error(ErrorNumber::DatabaseEngine, what);
}

void settle()
{
    bench::RunUntilIdle();
}

// Answers Yes to the resume question, noting when it was asked; messages go
// to stderr (a message during start-up means it failed).
class TimingPrompt : public bench::QuietPrompt {
public:
    explicit TimingPrompt(const QElapsedTimer &clock)
        : m_clock(clock)
    {
    }
    PromptAnswer question(const QString &text, PromptButtons, PromptIcon, const QString &) override
    {
        if (text.contains(QLatin1String("resume"))) {
            ++resumeQuestions;
            askedAt = m_clock.nsecsElapsed() / 1e6;
        }
        return PromptAnswer::Yes;
    }
    int resumeQuestions = 0;
    double askedAt = 0;

private:
    const QElapsedTimer &m_clock;
};

struct Run {
    int rows = 0;      // rows of the working job after start-up
    int treeItems = 0; // items under the job root
    double question = 0;
    double ready = 0;
    double load = 0; // the job's load alone, best of the repeats
};

int jobItems(const Job &job)
{
    int items = 0;
    std::vector<QString> open{kJobRootKey};
    while (!open.empty()) {
        const QString key = open.back();
        open.pop_back();
        ++items;
        for (const QString &child : job.tree().children(key))
            open.push_back(child);
    }
    return items;
}

// One start-up in this process; appMade is the time the application object
// took from the entry of main.
Run startOnce(int rooms, int repeat, double appMade)
{
    QTemporaryDir root;
    if (!root.isValid())
        fail(QStringLiteral("No temporary folder."));
    const QString dataFolder = bench::InstallFolders(root);
    int inserted = 0;
    if (rooms > 0) {
        Database db;
        db.open(QDir(dataFolder).filePath(QStringLiteral("loaddata.mdb")));
        Transaction transaction(db);
        inserted = bench::InsertGeneratedHouse(db, rooms);
        bench::InsertNapaCustomer(db);
        transaction.commit();
    }

    QElapsedTimer clock;
    TimingPrompt timing(clock);
    setPrompt(&timing);
    StartupOptions options;
    options.endProcess = [] {};
    clock.start();
    Main(options);
    settle();
    Run run;
    run.ready = appMade + clock.nsecsElapsed() / 1e6;
    run.question = rooms > 0 ? appMade + timing.askedAt : 0;
    if (!mainWindowLoaded())
        fail(QStringLiteral("The program did not start."));
    if (timing.resumeQuestions != (rooms > 0 ? 1 : 0))
        fail(QStringLiteral("The resume question was asked %1 time(s).").arg(timing.resumeQuestions));
    Job &job = *mainWindow()->job();
    run.rows = int(appState()
                       .dbLoadData.scalar(QStringLiteral("SELECT COUNT(*) FROM nodes WHERE job = ?"), {kWorkingJob})
                       .number());
    run.treeItems = jobItems(job);
    if (rooms > 0 && (run.rows != inserted || run.treeItems != inserted))
        fail(QStringLiteral("The job of %1 rows was loaded as %2 rows and %3 tree items.")
                 .arg(inserted)
                 .arg(run.rows)
                 .arg(run.treeItems));
    if (rooms > 0) {
        run.load = bench::best(repeat, [&] {
            job.LoadJob(kWorkingJob);
            settle();
        });
        if (jobItems(job) != inserted)
            fail(QStringLiteral("The job's load left %1 tree items of %2.").arg(jobItems(job)).arg(inserted));
    }
    timing.check(QStringLiteral("The start-up"));
    destroyMainWindow();
    settle();
    instanceLock().release();
    setPrompt(nullptr);
    return run;
}

struct Figures {
    bench::Runs question;
    bench::Runs ready;
    double load = 0;
    int rows = 0;
    int treeItems = 0;
};

// Starts the program `repeat` times in child processes.
Figures startUps(int rooms, int repeat)
{
    std::vector<double> questions;
    std::vector<double> readies;
    Figures f;
    f.load = std::numeric_limits<double>::infinity();
    for (int i = 0; i < repeat; ++i) {
        const std::optional<QStringList> output = bench::RunChild({QStringLiteral("--job"), QString::number(rooms),
                                                                   QStringLiteral("--repeat"),
                                                                   QString::number(repeat)});
        if (!output)
            fail(QStringLiteral("The start-up with %1 rooms failed.").arg(rooms));
        const QStringList &parts = *output;
        if (parts.size() != 5)
            fail(QStringLiteral("No figures from the start-up with %1 rooms.").arg(rooms));
        f.rows = parts[0].toInt();
        f.treeItems = parts[1].toInt();
        questions.push_back(parts[2].toDouble());
        readies.push_back(parts[3].toDouble());
        f.load = std::min(f.load, parts[4].toDouble());
    }
    f.question = bench::Summary(questions);
    f.ready = bench::Summary(readies);
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer processClock;
    processClock.start();
    bench::OffscreenByDefault();
    QApplication app(argc, argv);
    const double appMade = processClock.nsecsElapsed() / 1e6;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the program's start-up with and without a job left open."));
    parser.addHelpOption();
    const QCommandLineOption repeatOption = bench::RepeatCommandOption();
    const QCommandLineOption jobOption(QStringLiteral("job"),
                                       QStringLiteral("One start-up in this process, with a job of n rooms left open."),
                                       QStringLiteral("n"));
    parser.addOption(repeatOption);
    parser.addOption(jobOption);
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp();
    const int repeat = bench::RepeatCount(parser, repeatOption);

    try {
        if (parser.isSet(jobOption)) {
            const Run run = startOnce(parser.value(jobOption).toInt(), repeat, appMade);
            std::printf("%d %d %.3f %.3f %.3f\n", run.rows, run.treeItems, run.question, run.ready, run.load);
            return 0;
        }
        constexpr int kRooms = 400;
        std::printf("Start-up of the offscreen program until its main window is loaded, painted and idle; %d "
                    "start-ups each (best, median and the first run)\n",
                    repeat);
        const Figures empty = startUps(0, repeat);
        const Figures job = startUps(kRooms, repeat);
        std::printf("  %-34s %10s %10s %10s\n", "", "best ms", "median ms", "first ms");
        std::printf("  %-34s %10.1f %10.1f %10.1f\n", "no job left open", empty.ready.best, empty.ready.median,
                    empty.ready.cold);
        std::printf("  %-34s %10.1f %10.1f %10.1f\n", "400 rooms left open: the question", job.question.best,
                    job.question.median, job.question.cold);
        std::printf("  %-34s %10.1f %10.1f %10.1f\n", "400 rooms left open: loaded", job.ready.best, job.ready.median,
                    job.ready.cold);
        std::printf("  %-34s %10.1f\n", "the job's load alone", job.load);
        std::printf("(%d rows, %d tree items; loaded / (no job + the load alone): %.2f;\n"
                    " 400 rooms / no job, medians: %.2f, the goal 1.2 or less and both under 1000 ms)\n",
                    job.rows, job.treeItems, job.ready.best / (empty.ready.best + job.load),
                    job.ready.median / empty.ready.median);
    } catch (const Error &e) {
        return bench::ReportFailure("corvane-bench-startup", e);
    }
    return 0;
}
