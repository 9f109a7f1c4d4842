#include "data/schema/folderchecks.h"

#include "data/schema/datafiles.h"
#include "support/installeddatafolder.h"
#include "support/tempdatafolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvane;
using corvane::testing::TempDataFolder;

TEST(DataFolderProblem, AFullDiskIsNamedWithTheJobsUnchanged)
{
    TempDataFolder folder;
    folder.createAllDatabases();
    EXPECT_FALSE(DataFolderProblem(folder.state(), 64 * 1024 * 1024).has_value());
    const auto problem = DataFolderProblem(folder.state(), 300 * 1024);
    ASSERT_TRUE(problem.has_value());
    EXPECT_TRUE(problem->contains(QStringLiteral("is full (300 KB free)"))) << problem->toStdString();
    EXPECT_TRUE(problem->contains(QStringLiteral("Your saved jobs are unchanged")));
    EXPECT_TRUE(problem->contains(QStringLiteral("Free some disk space")));
}

namespace {

// The problem the check reports for folder with its job file made read-only.
// The superuser writes files whatever their permission bits, so for root the
// file is made read-only the way a read-only disk makes it: a read-only bind
// mount of it, in a mount namespace of a child process that then runs the
// check and hands its answer back through a pipe. Empty when no read-only
// view of the file could be made here.
std::optional<std::optional<QString>> problemWithReadOnlyJobFile(TempDataFolder &folder, const QString &job)
{
    if (::geteuid() != 0) {
        QFile::setPermissions(job, QFileDevice::ReadOwner);
        auto problem = DataFolderProblem(folder.state(), 64 * 1024 * 1024);
        QFile::setPermissions(job, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return problem;
    }
    int fds[2];
    if (::pipe(fds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(fds[0]);
        const QByteArray path = QFile::encodeName(job);
        // Exit code 2: no read-only view could be made (no mount namespace here).
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0
            || ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            ::_exit(2);
        const auto problem = DataFolderProblem(folder.state(), 64 * 1024 * 1024);
        const QByteArray text = problem ? QByteArray("1") + problem->toUtf8() : QByteArray("0");
        const bool written = ::write(fds[1], text.constData(), size_t(text.size())) == text.size();
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    QByteArray answer;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, int(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || answer.isEmpty())
        return std::nullopt;
    if (answer.startsWith('0'))
        return std::optional<QString>();
    return std::optional<QString>(QString::fromUtf8(answer.mid(1)));
}

} // namespace

TEST(DataFolderProblem, AReadOnlyJobFileIsNamedWithWhatToDo)
{
    TempDataFolder folder;
    folder.createAllDatabases();
    const QString job = folder.path(QStringLiteral("loaddata.mdb"));
    const auto outcome = problemWithReadOnlyJobFile(folder, job);
    if (!outcome)
        FAIL() << "no read-only view of the job file could be made (root without a mount namespace)";
    const auto &problem = *outcome;
    ASSERT_TRUE(problem.has_value());
    EXPECT_TRUE(problem->contains(job)) << problem->toStdString();
    EXPECT_TRUE(problem->contains(QStringLiteral("Nothing has been changed")));
    // The file itself is untouched: it stays writable outside the check's view.
    EXPECT_EQ(::access(QFile::encodeName(job).constData(), W_OK), 0);
}

// Every file of an installed data folder, opened as the program's start-up
// opens it, is on a defensive connection whose schema is not trusted.
TEST(DataFolderOpen, EveryHandleIsDefensiveWithTheSchemaUntrusted)
{
    corvane::testing::InstalledDataFolder folder;
    ASSERT_TRUE(folder.open());
    for (const DataFile &file : dataFiles()) {
        SCOPED_TRACE(file.fileName);
        sqlite3 *db = (folder.state().*file.handle).handle();
        ASSERT_NE(db, nullptr);
        int defensive = -1;
        int trusted = -1;
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive);
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, -1, &trusted);
        EXPECT_EQ(defensive, 1);
        EXPECT_EQ(trusted, 0);
    }
}
