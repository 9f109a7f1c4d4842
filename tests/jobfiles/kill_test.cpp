// Backups and restores killed (SIGKILL) at random moments: after the next
// start's recovery the data folder always holds a working set of databases,
// and after a restore the job file is the one before or the one restored,
// never a mixture. CORVANE_KILL_RUNS sets the number of runs of each (the
// long mode runs 50 or more; CI a few); CORVANE_KILL_SEED repeats a run.
#include "jobfiles/backup.h"
#include "jobfiles/restore.h"
#include "jobfiles/startuprecovery.h"

#include "jobfilesfixture.h"
#include "support/testpaths.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

using namespace corvane;
using namespace corvane::jobfiles;
using namespace corvane::testing;

namespace {

int runs()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("CORVANE_KILL_RUNS", &ok);
    return ok && n > 0 ? n : 4;
}

QString killTarget()
{
    return buildDir() + QStringLiteral("/bin/jobfiles-killtarget");
}

// What the next start did: a restore cut short is undone or finished, and a
// compaction cut short between its two renames has its original put back
// from the side file.
struct Recoveries {
    int undone = 0;    // restore swaps undone
    int sideFiles = 0; // compaction side files put back
    int leftovers = 0; // runs that left temporary files behind
};

// The program's own start-up recovery runs on the folder, before and after
// the opening of the databases.
void recoverAsStartUp(const QString &folder, const QString &password, Recoveries &count)
{
    if (!QDir(folder)
             .entryList({QStringLiteral("*") + kRestoringSuffix, QStringLiteral("*.part")}, QDir::Files)
             .isEmpty())
        ++count.leftovers;
    QStringList missing;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.mdb-precompact")}, QDir::Files)) {
        const QString original = QDir(folder).filePath(name.chopped(int(QStringLiteral("-precompact").size())));
        if (!QFileInfo::exists(original))
            missing << original;
    }
    if (RecoverBeforeOpening(folder, password))
        ++count.undone;
    for (const QString &original : std::as_const(missing))
        if (QFileInfo::exists(original))
            ++count.sideFiles;
    RemoveLeftoverSideFiles(folder, password);
}

QStringList savedJobs(const QString &folder)
{
    Database db;
    db.openReadOnly(QDir(folder).filePath(QStringLiteral("loaddata.mdb")));
    QStringList jobs;
    for (Recordset rs =
             db.openRecordset(QStringLiteral("SELECT job FROM custdata WHERE job <> 'working' ORDER BY job"));
         !rs.eof(); rs.moveNext())
        jobs << rs.field(0).text();
    return jobs;
}

// Every one of the seven files opens as its database, and flags.mdb opens.
void expectWorkingSet(const QString &folder, const QString &password, const QString &context)
{
    for (const HandleFile &f : sevenHandles())
        EXPECT_EQ(databaseProblem(QDir(folder).filePath(QLatin1String(f.file)), f,
                                  f.sharedPassword ? password : QString()),
                  QString())
            << context.toStdString();
    Database flags;
    EXPECT_NO_THROW(flags.open(QDir(folder).filePath(QStringLiteral("flags.mdb")))) << context.toStdString();
    const QStringList left = QDir(folder).entryList({QStringLiteral("*") + kRestoringSuffix,
                                                     QStringLiteral("*") + kKeptSuffix, kRestoreJournal},
                                                    QDir::Files);
    EXPECT_TRUE(left.isEmpty()) << context.toStdString() << ": " << left.join(' ').toStdString();
}

class KillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seed = quint32(qEnvironmentVariableIntValue("CORVANE_KILL_SEED"));
        if (seed == 0)
            seed = QRandomGenerator::global()->generate();
        random.seed(seed);
        ASSERT_TRUE(session.opened());
        password = session.state().gDbPassword;
        folder = session.state().gDataFolder;
    }

    // Starts the target, lets it work for a random time, kills it.
    void killOnce(const QStringList &arguments, int maxDelayMs)
    {
        QProcess process;
        process.start(killTarget(), arguments);
        ASSERT_TRUE(process.waitForStarted());
        ASSERT_TRUE(process.waitForReadyRead(60000)) << "the target did not open the data folder";
        QThread::msleep(random.bounded(maxDelayMs));
        process.kill(); // SIGKILL
        process.waitForFinished();
    }

    void closeHandles()
    {
        for (const HandleFile &f : sevenHandles())
            (session.state().*f.handle).close();
        session.state().dbFlags.close();
    }

    JobSession session;
    QTemporaryDir out;
    QRandomGenerator random;
    quint32 seed = 0;
    QString password;
    QString folder;
};

TEST_F(KillTest, ABackupKilledAtAnyMomentLeavesAWorkingSetAndEveryJob)
{
    saveJobs(session, {{"J1", "Ann", "Pat"}, {"J2", "Bob", "Lee"}});
    const QStringList jobs = savedJobs(folder);
    closeHandles();
    const QString archive = QDir(out.path()).filePath("kill.pxk");
    Recoveries count;
    for (int i = 0; i < runs(); ++i) {
        const QString context = QStringLiteral("backup run %1, seed %2").arg(i).arg(seed);
        killOnce({"backup", folder, archive}, 1500);
        recoverAsStartUp(folder, password, count);
        expectWorkingSet(folder, password, context);
        EXPECT_EQ(savedJobs(folder), jobs) << context.toStdString();
        // An archive that exists is a whole one.
        if (QFileInfo::exists(archive)) {
            EXPECT_EQ(TestArchive(archive, QStringLiteral("kill test")), kZipOk) << context.toStdString();
        }
        if (HasFailure())
            break;
    }
    std::printf("%d runs, seed %u: %d left temporary files, %d restore swaps undone, %d compaction side files put "
                "back\n",
                runs(), seed, count.leftovers, count.undone, count.sideFiles);
}

TEST_F(KillTest, ARestoreKilledAtAnyMomentLeavesTheJobFileBeforeOrRestored)
{
    AppState &state = session.state();
    const QString a = QDir(out.path()).filePath("a.pxk");
    const QString b = QDir(out.path()).filePath("b.pxk");
    saveJobs(session, {{"A1", "Ann", "Pat"}});
    BackupRequest request;
    request.groups = {true, true, true, true};
    request.verify = false;
    request.password = QStringLiteral("pw");
    request.archivePath = a;
    ASSERT_EQ(RunBackup(state, request), kZipOk);
    const QStringList jobsA = savedJobs(folder);
    saveJobs(session, {{"B1", "Bob", "Lee"}, {"B2", "Cy", "Kim"}});
    request.archivePath = b;
    ASSERT_EQ(RunBackup(state, request), kZipOk);
    const QStringList jobsB = savedJobs(folder);
    closeHandles();
    Recoveries count;
    for (int i = 0; i < runs(); ++i) {
        const QString context = QStringLiteral("restore run %1, seed %2").arg(i).arg(seed);
        killOnce({"restore", folder, a, b, "pw"}, 1500);
        recoverAsStartUp(folder, password, count);
        expectWorkingSet(folder, password, context);
        const QStringList jobs = savedJobs(folder);
        EXPECT_TRUE(jobs == jobsA || jobs == jobsB) << context.toStdString() << ": " << jobs.join(' ').toStdString();
        if (HasFailure())
            break;
    }
    std::printf("%d runs, seed %u: %d left temporary files, %d restore swaps undone, %d compaction side files put "
                "back\n",
                runs(), seed, count.leftovers, count.undone, count.sideFiles);
}

} // namespace
