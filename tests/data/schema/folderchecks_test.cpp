#include "data/schema/folderchecks.h"

#include "data/schema/datafiles.h"
#include "support/installeddatafolder.h"
#include "support/tempdatafolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>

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

TEST(DataFolderProblem, AReadOnlyJobFileIsNamedWithWhatToDo)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes read-only files; tried on a read-only mount instead";
    TempDataFolder folder;
    folder.createAllDatabases();
    const QString job = folder.path(QStringLiteral("loaddata.mdb"));
    QFile::setPermissions(job, QFileDevice::ReadOwner);
    const auto problem = DataFolderProblem(folder.state(), 64 * 1024 * 1024);
    ASSERT_TRUE(problem.has_value());
    EXPECT_TRUE(problem->contains(job)) << problem->toStdString();
    EXPECT_TRUE(problem->contains(QStringLiteral("Nothing has been changed")));
    QFile::setPermissions(job, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
