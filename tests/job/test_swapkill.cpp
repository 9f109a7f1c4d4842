// Kills during the swaps that replace a database file: a compaction, the
// repair of a damaged job file and the Backup refresh at exit run in a child
// process that is killed (SIGKILL) at a random moment or just before each
// rename. Whatever the user does next (start again, run the installer with
// --if-missing, compact again), the data folder holds a job file that opens
// with every saved job, and the Backup copy, where there is one, is whole.
// CI runs a few random moments and every rename; CORVANE_KILL_RUNS=N runs N
// random moments of each swap.

#include "data/appstate.h"
#include "data/compaction.h"
#include "data/databasefiles.h"
#include "data/filesafety.h"
#include "data/prompt.h"
#include "data/repair.h"
#include "data/schema/datafiles.h"
#include "data/schema/installer.h"
#include "job/shutdown.h"
#include "support/installeddatafolder.h"
#include "support/phraseprompt.h"
#include "support/testpaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

using namespace corvane;

namespace {

constexpr int kJobs = 5;
constexpr int kNodesPerJob = 80;

// An installed folder with saved jobs, closed; built once.
struct Golden {
    QTemporaryDir dir;
    QString password;
};

Golden &golden()
{
    static Golden *g = [] {
        auto *result = new Golden;
        corvane::testing::InstalledDataFolder installed;
        EXPECT_TRUE(installed.open());
        AppState &s = installed.state();
        result->password = s.gDbPassword;
        Transaction t(s.dbLoadData);
        for (int job = 1; job <= kJobs; ++job) {
            const QString number = QStringLiteral("J%1").arg(job);
            s.dbLoadData.execute(QStringLiteral("INSERT INTO custdata (job, tempjob) VALUES (?, ?)"), {number, number});
            for (int node = 0; node < kNodesPerJob; ++node)
                s.dbLoadData.execute(
                    QStringLiteral("INSERT INTO nodes (job, Node, Parent, Tag, Name) VALUES (?, ?, ?, ?, ?)"),
                    {number, node, node == 0 ? Value() : Value(0), node == 0 ? "load" : "room",
                     QStringLiteral("Room %1 of job %2 with a longer name").arg(node).arg(job)});
        }
        t.commit();
        for (const DataFile &file : dataFiles())
            (s.*file.handle).close();
        const QDir from(installed.dataFolder());
        for (const QString &name : from.entryList(QDir::Files))
            EXPECT_TRUE(QFile::copy(from.filePath(name), result->dir.filePath(name)));
        QDir().mkpath(result->dir.filePath(QStringLiteral("Backup")));
        EXPECT_TRUE(QFile::copy(from.filePath(QStringLiteral("loaddata.mdb")),
                                result->dir.filePath(QStringLiteral("Backup/loaddata.mdb"))));
        return result;
    }();
    return *g;
}

void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo &entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir())
            copyFolder(entry.absoluteFilePath(), target);
        else
            QFile::copy(entry.absoluteFilePath(), target);
    }
}

// Zeroes the root page of the first index of `nodes`: the table is whole, so
// the repair keeps every row.
void damageJobIndex(const QString &path)
{
    qint64 page = 0;
    {
        Database db;
        db.open(path);
        page =
            db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = 'nodes' "
                                     "ORDER BY rowid LIMIT 1"))
                .integer();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek((page - 1) * 4096);
    f.write(QByteArray(4096, '\0'));
}

enum class Swap { Compaction, Repair, BackupRefresh };

const char *swapName(Swap swap)
{
    switch (swap) {
    case Swap::Compaction: return "compaction";
    case Swap::Repair: return "repair";
    case Swap::BackupRefresh: return "Backup refresh";
    }
    return "";
}

// The state of a program started over folder, with the saved jobs' password
// and no exit.
void prepareState(AppState &s, const QString &folder)
{
    s.gDataFolder = folder;
    s.gDbPassword = golden().password;
    s.exitHook = [] {};
    s.shutdownHook = [] {};
}

void openAll(AppState &s)
{
    for (const DataFile &file : dataFiles())
        OpenDB(s, s.*file.handle, s.dataPath(file.name()), file.sharedPassword ? s.gDbPassword : QString());
}

// The swap as the program runs it, in this process.
void runSwap(Swap swap, const QString &folder)
{
    ScopedAppState scope;
    AppState &s = scope.state();
    prepareState(s, folder);
    // Puts copies back and keeps every repaired file: the user's choice of the safe answer.
    corvane::testing::PhrasePrompt answers(QStringLiteral("Put this copy back"), true);
    switch (swap) {
    case Swap::Compaction:
        openAll(s);
        DBCompact(s);
        break;
    case Swap::Repair: {
        Database db;
        OpenDB(s, db, s.dataPath(QStringLiteral("loaddata.mdb")));
        break;
    }
    case Swap::BackupRefresh: {
        openAll(s);
        Shutdown shutdown(s, nullptr, [] {});
        shutdown.AppExit();
        break;
    }
    }
}

// Runs the swap in a child process. killAtRename >= 0: the child ends itself
// at that rename; delayUs >= 0: the parent kills it after that long. True
// when the child was killed, false when it ran to its end.
bool runKilled(Swap swap, const QString &folder, int killAtRename, qint64 delayUs)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        int renames = 0;
        if (killAtRename >= 0)
            SetSwapStepHook([&renames, killAtRename](const QString &, const QString &) {
                if (renames++ == killAtRename)
                    ::raise(SIGKILL);
            });
        runSwap(swap, folder);
        ::_exit(0);
    }
    if (delayUs >= 0) {
        ::usleep(useconds_t(delayUs));
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status);
}

enum class Next { StartAgain, InstallIfMissing, CompactAgain };

// What the user does after the kill, then the start that follows: the job
// file must open with every saved job.
void checkAfter(const QString &folder, Next next)
{
    if (next == Next::InstallIfMissing) {
        InstallOptions options;
        options.sourceDir = buildDbFilesDir(corvane::testing::buildDir());
        options.folder = folder;
        options.ifMissing = true;
        installDataFolder(options);
    } else if (next == Next::CompactAgain) {
        runSwap(Swap::Compaction, folder);
    }
    ScopedAppState scope;
    AppState &s = scope.state();
    prepareState(s, folder);
    // Puts copies back and keeps every repaired file: the user's choice of the safe answer.
    corvane::testing::PhrasePrompt answers(QStringLiteral("Put this copy back"), true);
    Database db;
    OpenDB(s, db, s.dataPath(QStringLiteral("loaddata.mdb")));
    ASSERT_TRUE(db.isOpen()) << answers.texts.join(QStringLiteral(" | ")).toStdString() << " | log: "
                             << QString::fromUtf8(QFile(QDir(folder).filePath(QStringLiteral("error.log"))).exists()
                                                      ? "log"
                                                      : "nolog")
                                    .toStdString()
                             << " files: " << QDir(folder).entryList().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(DISTINCT job) FROM custdata WHERE job <> 'working'")).integer(),
              kJobs);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM nodes WHERE job <> 'working'")).integer(),
              kJobs * kNodesPerJob);
    db.close();
    // The Backup copy, when there is one, is whole too.
    const QString backup = QDir(folder).filePath(QStringLiteral("Backup/loaddata.mdb"));
    if (QFileInfo::exists(backup)) {
        const auto jobs = SavedJobs(backup);
        ASSERT_TRUE(jobs.has_value()) << "the Backup copy opens";
        EXPECT_EQ(jobs->size(), kJobs);
    }
}

QString prepare(const QTemporaryDir &root, Swap swap)
{
    const QString folder = QDir(root.path()).filePath(QStringLiteral("data"));
    copyFolder(golden().dir.path(), folder);
    if (swap == Swap::Repair)
        damageJobIndex(QDir(folder).filePath(QStringLiteral("loaddata.mdb")));
    return folder;
}

class SwapKill : public ::testing::TestWithParam<Swap> {};

TEST_P(SwapKill, AKillAtEveryRenameLosesNoSavedJob)
{
    const Swap swap = GetParam();
    for (int rename = 0, next = 0;; ++rename, ++next) {
        SCOPED_TRACE(
            QStringLiteral("%1 killed at rename %2").arg(QLatin1String(swapName(swap))).arg(rename).toStdString());
        QTemporaryDir root;
        const QString folder = prepare(root, swap);
        const bool killed = runKilled(swap, folder, rename, -1);
        checkAfter(folder, Next(next % 3));
        if (!killed)
            break; // the swap ran past its last rename
        ASSERT_LT(rename, 40);
    }
}

TEST_P(SwapKill, AKillAtARandomMomentLosesNoSavedJob)
{
    const Swap swap = GetParam();
    const int runs = qEnvironmentVariableIntValue("CORVANE_KILL_RUNS") > 0
                         ? qEnvironmentVariableIntValue("CORVANE_KILL_RUNS")
                         : 4;
    // How long the whole swap takes, to spread the kills over it.
    qint64 span = 0;
    {
        QTemporaryDir root;
        const QString folder = prepare(root, swap);
        QElapsedTimer timer;
        timer.start();
        runKilled(swap, folder, -1, -1);
        span = timer.nsecsElapsed() / 1000;
    }
    std::mt19937 rng(4242u + unsigned(swap));
    for (int run = 0; run < runs; ++run) {
        const qint64 delay = std::uniform_int_distribution<qint64>(0, span)(rng);
        SCOPED_TRACE(
            QStringLiteral("%1 killed after %2 us").arg(QLatin1String(swapName(swap))).arg(delay).toStdString());
        QTemporaryDir root;
        const QString folder = prepare(root, swap);
        runKilled(swap, folder, -1, delay);
        checkAfter(folder, Next(run % 3));
    }
}

INSTANTIATE_TEST_SUITE_P(Swaps, SwapKill, ::testing::Values(Swap::Compaction, Swap::Repair, Swap::BackupRefresh),
                         [](const auto &info) {
                             return std::string(info.param == Swap::Compaction ? "Compaction"
                                                : info.param == Swap::Repair   ? "Repair"
                                                                               : "BackupRefresh");
                         });

} // namespace
