/*
 * Checks how the data folder's path is put together from the program's folder, a drive and the
 * major version. Outside Windows the drive comes from CORVANE_DRIVE or the home folder; on Windows
 * it comes from the program's own folder.
 */
#include "data/schema/datafolder.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace corvane;

#ifndef Q_OS_WIN
TEST(DataFolder, DriveIsTheNamedFolderOrHome)
{
    struct Case {
        const char *drive;
        const char *expected;
    };
    // A trailing slash is not doubled, the root gives a single leading slash, and a quote or space
    // in the name passes through unchanged.
    const Case cases[] = {
        {"/home/pat", "/home/pat/Z_Databases_Pellix_DoNotDelete/Corvane-1"},
        {"/home/pat/", "/home/pat/Z_Databases_Pellix_DoNotDelete/Corvane-1"},
        {"/", "/Z_Databases_Pellix_DoNotDelete/Corvane-1"},
        {"/mnt/o'neil drive", "/mnt/o'neil drive/Z_Databases_Pellix_DoNotDelete/Corvane-1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dataFolderFor(QStringLiteral("/opt/corvane/bin"), QString::fromUtf8(c.drive), 1),
                  QString::fromUtf8(c.expected));
    EXPECT_EQ(dataFolderFor(QStringLiteral("/opt"), QStringLiteral("/d"), 17),
              QStringLiteral("/d/Z_Databases_Pellix_DoNotDelete/Corvane-17"));
}

TEST(DataFolder, DefaultFollowsTheEnvironment)
{
    EXPECT_EQ(programMajorVersion(), 1);
    // The environment belongs to the whole process, so the earlier value is put back at the end
    // for the tests that follow. An empty value is treated as unset and is not restored.
    const QByteArray saved = qgetenv("CORVANE_DRIVE");
    qputenv("CORVANE_DRIVE", "/srv/jobs");
    EXPECT_EQ(defaultDataFolder(), QStringLiteral("/srv/jobs/Z_Databases_Pellix_DoNotDelete/Corvane-1"));
    EXPECT_EQ(programDrive(), QStringLiteral("/srv/jobs"));
    qunsetenv("CORVANE_DRIVE");
    EXPECT_EQ(defaultDataFolder(), QDir::homePath() + QStringLiteral("/Z_Databases_Pellix_DoNotDelete/Corvane-1"));
    if (!saved.isEmpty())
        qputenv("CORVANE_DRIVE", saved);
}
#else
TEST(DataFolder, DriveOfTheProgram)
{
    EXPECT_EQ(dataFolderFor(QStringLiteral("C:\\Program Files\\Corvane"), QString(), 1),
              QStringLiteral("C:\\Z_Databases_Pellix_DoNotDelete\\Corvane-1"));
    EXPECT_EQ(dataFolderFor(QStringLiteral("\\\\server\\share"), QString(), 1),
              QStringLiteral("\\\\\\Z_Databases_Pellix_DoNotDelete\\Corvane-1"));
}
#endif
