/*
 * Installs the built database files into a temporary data folder and checks what installDataFolder
 * reports and leaves on disk. The tests then damage that folder by removing, renaming or editing
 * files, and install again to see what is mended, kept or left waiting. The shared password in the
 * settings file ties the steps together, since the protected databases open only with it. One test
 * goes on to OpenDB, which repairs a changed reference file, and another runs the command line
 * tool.
 */
#include "data/appstate.h"
#include "data/database.h"
#include "data/databasefiles.h"
#include "data/errors.h"
#include "data/referencedigest.h"
#include "data/schema/installationsettings.h"
#include "data/schema/installer.h"

#include "schemafixture.h"
#include "support/scriptedprompt.h"
#include "support/testpaths.h"
#include "ui/reports/pdftext.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;
namespace ct = corvane::testing;

namespace {

// The target lies two levels below the temporary folder and is not created here, so the first
// install has to make it. Further calls of install work on the same folder, which is how the tests
// repair what they damaged.
class Installer : public ::testing::Test {
protected:
    QString folder() const { return QDir(m_dir.path()).filePath(QStringLiteral("Z_Data/Corvane-1")); }
    QString file(const QString &name) const { return QDir(folder()).filePath(name); }
    InstallReport install(bool ifMissing = false)
    {
        // The fields are the source folder, the target folder and the if-missing mode, in that
        // order.
        return installDataFolder({ct::builtDbFiles(), folder(), ifMissing});
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(Installer, FillsAFolderAndProtectsTheTwoFiles)
{
    const InstallReport report = install();
    // eleven databases, five help texts, six pictures, the user manual, the settings file
    EXPECT_EQ(report.copied.size(), 24);
    EXPECT_TRUE(report.copied.contains(QStringLiteral("col.bmp")));
    EXPECT_TRUE(report.copied.contains(QStringLiteral("rtf/zoneinfo1.rtf")));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("mans.rtf"))));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("equipselect.rtf"))));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("rtf/roominfo1.rtf"))));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("mj8.bmp"))));
    EXPECT_TRUE(report.kept.isEmpty());
    // The file holds the shared password, so group and others get no access. Qt reports the
    // current user's rights as the User flags beside the Owner flags, which is why both appear.
    EXPECT_EQ(QFile::permissions(file(kInstallationSettingsFile)),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    const std::optional<QString> password = readSharedPassword(file(kInstallationSettingsFile));
    ASSERT_TRUE(password.has_value());
    EXPECT_EQ(password->size(), 20);
    // A fresh folder takes over the password of the build output instead of making up its own.
    EXPECT_EQ(password, readSharedPassword(QDir(ct::builtDbFiles()).filePath(kInstallationSettingsFile)));

    for (const char *name : {"mj8tables.mdb", "data1.mdb"}) {
        Database db;
        // Opening without the password must throw. The same object is then opened again with it,
        // so a failed open has to leave the object usable.
        EXPECT_THROW(db.open(file(QString::fromLatin1(name))), Error) << name;
        db.open(file(QString::fromLatin1(name)), *password);
        EXPECT_TRUE(db.isProtected()) << name;
    }
    Database weather;
    weather.open(file(QStringLiteral("wbincust.mdb")));
    // The value is joined as text to show how it is stored: .24 without a leading zero means a
    // text column, since SQLite would write a number as 0.24.
    EXPECT_EQ(weather.scalar(QStringLiteral("SELECT Feet || ' ' || ACF FROM ACRHtg WHERE Sorder = 7")).text(),
              QStringLiteral("6000 .24"));
}

// The user manual is installed as a PDF that reads back with every heading
// of its Markdown source, under its title.
TEST_F(Installer, TheUserManualIsInstalledAndReadable)
{
    EXPECT_TRUE(install().copied.contains(QStringLiteral("Corvane_Manual.pdf")));
    const QString pdf = file(QStringLiteral("Corvane_Manual.pdf"));
    EXPECT_EQ(ct::PdfTitle(pdf), QStringLiteral("Corvane User Manual"));
    // Line breaks, page joins and runs of spaces become single spaces, so a heading that wraps in
    // the PDF is still found.
    const QString text = ct::PdfPageTexts(pdf).join(QLatin1Char('\n')).simplified();
    QFile source(QDir(ct::sourceDir()).filePath(QStringLiteral("refdata/manual/Corvane_Manual.md")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QStringList headings;
    // A line that starts with # counts as a heading, and the text after the first space is its
    // title: "## Some title" gives "Some title".
    for (const QString &line : QString::fromUtf8(source.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1Char('#')))
            headings << line.section(QLatin1Char(' '), 1).simplified();
    // Without a lower bound the loop below would pass on an empty list, for instance if the source
    // lost its heading marks.
    EXPECT_GE(headings.size(), 12);
    for (const QString &heading : headings)
        EXPECT_TRUE(text.contains(heading)) << heading.toStdString();
    EXPECT_GE(ct::PdfPageTexts(pdf).size(), 5);
}

TEST_F(Installer, KeepsAHelpTextTheFolderHolds)
{
    EXPECT_TRUE(install().copied.contains(QStringLiteral("walls.rtf")));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("walls.rtf"))));
    QFile edited(file(QStringLiteral("walls.rtf")));
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("{\\rtf1 own}");
    edited.close();
    // Takes away another file so that the second install has real work to do while it leaves the
    // edited text alone.
    QFile::remove(file(QStringLiteral("radiator.mdb")));
    EXPECT_TRUE(install().kept.contains(QStringLiteral("walls.rtf")));
    QFile kept(file(QStringLiteral("walls.rtf")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("{\\rtf1 own}"));
}

TEST_F(Installer, NeverReplacesWhatTheFolderHolds)
{
    install();
    {
        // The job row marks the file as the user's. It is looked up again at the end, after
        // several installs have run over the folder.
        Database jobs;
        jobs.open(file(QStringLiteral("loaddata.mdb")));
        jobs.execute(QStringLiteral("INSERT INTO nodes (job, Node, Tag, Name) VALUES ('J-17', 0, 'load', 'Kept')"));
    }
    // A complete folder: nothing to do.
    EXPECT_TRUE(install(true).skipped);
    // A folder that lost files gets exactly those back, in either mode.
    for (const bool ifMissing : {false, true}) {
        // One plain and one protected database are removed, so both ways of installing a file are
        // covered in each mode.
        QFile::remove(file(QStringLiteral("radiator.mdb")));
        QFile::remove(file(QStringLiteral("mj8tables.mdb")));
        const InstallReport again = install(ifMissing);
        EXPECT_FALSE(again.skipped) << ifMissing;
        // The report follows the installer's own order, not the order of removal: mj8tables.mdb
        // comes first though it was deleted second.
        EXPECT_EQ(again.copied, (QStringList{QStringLiteral("mj8tables.mdb"), QStringLiteral("radiator.mdb")}))
            << ifMissing;
        // Of the 24 files of a full installation two were copied again, which leaves 24 - 2 = 22
        // kept.
        EXPECT_EQ(again.kept.size(), 22) << ifMissing; // every other file, the manual among them
        EXPECT_TRUE(QFile::exists(file(QStringLiteral("radiator.mdb")))) << ifMissing;
    }
    EXPECT_TRUE(install(true).skipped);
    Database jobs;
    jobs.open(file(QStringLiteral("loaddata.mdb")));
    EXPECT_EQ(jobs.scalar(QStringLiteral("SELECT Name FROM nodes WHERE job = 'J-17'")).text(), QStringLiteral("Kept"));
    // The restored protected file opens with the folder's password.
    Database tables;
    // The password is read from the settings file that stayed in the folder; a restored file
    // protected with another one could not be opened beside its neighbours.
    tables.open(file(QStringLiteral("mj8tables.mdb")), *readSharedPassword(file(kInstallationSettingsFile)));
    EXPECT_TRUE(tables.isProtected());
}

TEST_F(Installer, IfMissingRestoresALostSettingsFile)
{
    install();
    // The settings file is no database, but losing it must count as an incomplete folder all the
    // same, or the protected files could not be opened.
    QFile::remove(file(kInstallationSettingsFile));
    const InstallReport again = install(true);
    EXPECT_FALSE(again.skipped);
    EXPECT_EQ(again.copied, QStringList{kInstallationSettingsFile});
    EXPECT_TRUE(readSharedPassword(file(kInstallationSettingsFile)).has_value());
}

// A job file that went missing in an interrupted swap is never replaced by
// an empty one: the copy beside it is put back, and copies in the Backup or
// Damaged folder are left for the program's start to offer.
TEST_F(Installer, IfMissingNeverHidesTheUsersJobsBehindAnEmptyJobFile)
{
    install();
    {
        Database jobs;
        jobs.open(file(QStringLiteral("loaddata.mdb")));
        jobs.execute(QStringLiteral("INSERT INTO custdata (job) VALUES ('J1')"));
    }
    // The rename leaves the folder as an interrupted compaction would: no job file, and the only
    // copy of the jobs under the -precompact name.
    ASSERT_TRUE(QFile::rename(file(QStringLiteral("loaddata.mdb")), file(QStringLiteral("loaddata.mdb-precompact"))));
    InstallReport again = install(true);
    EXPECT_FALSE(again.copied.contains(QStringLiteral("loaddata.mdb")));
    {
        Database jobs;
        jobs.open(file(QStringLiteral("loaddata.mdb")));
        EXPECT_EQ(jobs.scalar(QStringLiteral("SELECT count(*) FROM custdata WHERE job = 'J1'")).integer(), 1);
    }
    // The copy was moved back, not duplicated, so a later start does not find a stale one beside
    // the live file.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("loaddata.mdb-precompact"))));

    QDir().mkpath(file(QStringLiteral("Backup")));
    // Now the only copy lies in the Backup folder. The installer neither takes it nor creates an
    // empty job file; it lists the name as waiting and leaves the place free.
    ASSERT_TRUE(QFile::rename(file(QStringLiteral("loaddata.mdb")), file(QStringLiteral("Backup/loaddata.mdb"))));
    again = install(true);
    EXPECT_EQ(again.waiting, QStringList{QStringLiteral("loaddata.mdb")});
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("loaddata.mdb"))));
}

TEST_F(Installer, AFileARestoreKeptAsideIsPutBackNotReplaced)
{
    install();
    {
        Database jobs;
        jobs.open(file(QStringLiteral("loaddata.mdb")));
        jobs.execute(QStringLiteral("INSERT INTO custdata (job) VALUES ('J1')"));
    }
    // The same rule for the other name a job file can be left under, here the one a restore gives
    // to the file it sets aside.
    ASSERT_TRUE(QFile::rename(file(QStringLiteral("loaddata.mdb")),
                              file(QStringLiteral("loaddata.mdb.before-restore"))));
    const InstallReport again = install(true);
    EXPECT_FALSE(again.copied.contains(QStringLiteral("loaddata.mdb")));
    Database jobs;
    jobs.open(file(QStringLiteral("loaddata.mdb")));
    EXPECT_EQ(jobs.scalar(QStringLiteral("SELECT count(*) FROM custdata WHERE job = 'J1'")).integer(), 1);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("loaddata.mdb.before-restore"))));
}

TEST_F(Installer, ANewDataFolderIsTheOwnersOnlyAndAnExistingOneKeepsItsMode)
{
    // Read, write and enter for the owner and nobody else. The User flags repeat the Owner flags
    // because Qt reports both for a folder the current user owns.
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                           | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    install();
    EXPECT_EQ(QFile::permissions(folder()), ownerOnly);
    for (const char *name : {"loaddata.mdb", "mj8tables.mdb", "settings.mdb"})
        EXPECT_EQ(QFile::permissions(file(QString::fromLatin1(name))),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser)
            << name;

    // Adds read and enter for the group, as someone might do by hand to share the folder.
    const auto shared = ownerOnly | QFileDevice::ReadGroup | QFileDevice::ExeGroup;
    ASSERT_TRUE(QFile::setPermissions(folder(), shared));
    // With a file missing the install really writes into the folder instead of skipping it, and
    // still must not reset the mode.
    ASSERT_TRUE(QFile::remove(file(QStringLiteral("names.mdb"))));
    install(true);
    EXPECT_EQ(QFile::permissions(folder()), shared);
}

// A reference file whose rows were changed is still a sound database: the
// digest of its contents recorded at installation finds the change, and the
// opening puts the installation's copy back. A compaction changes no content.
TEST_F(Installer, AChangedReferenceFactorIsPutBackFromTheInstallationWhenOpened)
{
    install();
    ScopedAppState scope;
    AppState &state = scope.state();
    state.gDataFolder = folder();
    state.gDbPassword = readSharedPassword(file(kInstallationSettingsFile)).value_or(QString());
    // Gives OpenDB a way to fetch the installation's copy. The lambda holds state by reference and
    // reads the password when called, so it must not be used after scope ends.
    state.restoreInstalledFile = [&state](const QString &name, const QString &target) {
        return restoreInstalledCopy(ct::builtDbFiles(), name, target, state.gDbPassword);
    };
    ct::ScriptedPrompt prompt;
    const QString path = file(QStringLiteral("internaloads.mdb"));
    // Picks the row with the lowest ID. The updates below use the same condition, so reading and
    // changing hit one and the same factor.
    const QString factor = QStringLiteral("SELECT PipeFactor FROM piping WHERE ID = (SELECT MIN(ID) FROM piping)");
    double installed = 0;
    {
        Database db;
        db.open(path);
        installed = db.scalar(factor).number();
        // Times ten plus one changes the value even if the installed factor is 0, which becomes 1.
        // The file stays a valid database, so only a comparison of contents can notice.
        db.execute(QStringLiteral("UPDATE piping SET PipeFactor = PipeFactor * 10 + 1 "
                                  "WHERE ID = (SELECT MIN(ID) FROM piping)"));
    }
    {
        Database db;
        OpenDB(state, db, path);
        ASSERT_TRUE(db.isOpen());
        // An exact comparison of doubles is right here, because the value comes from a copy of the
        // same file and is not computed again.
        EXPECT_EQ(db.scalar(factor).number(), installed);
    }
    // One message names the repaired file. The count has to stay at 1 in the later steps, which is
    // how they show that those openings were silent.
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages()[0].contains(QStringLiteral("internaloads.mdb")))
        << prompt.messages()[0].toStdString();

    // Compacted: the same contents in other bytes open without a word.
    const QString compacted = file(QStringLiteral("internaloads-compacted.mdb"));
    // The compacted file is written under another name and then takes the original's place, so the
    // test swaps in a file with equal rows but a new layout.
    Database::compactFile(path, compacted);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(compacted, path));
    {
        Database db;
        EXPECT_TRUE(OpenDB(state, db, path));
    }
    EXPECT_EQ(prompt.messages().size(), 1);

    // A file whose contents were recorded (as a restore records them) stays.
    {
        Database db;
        db.open(path);
        db.execute(QStringLiteral("UPDATE piping SET PipeFactor = 2 WHERE ID = (SELECT MIN(ID) FROM piping)"));
    }
    // Records the digest of the changed contents. Without this call the factor 2 would be treated
    // like the change above and overwritten at the next opening. The password is empty because
    // this file is not protected.
    RecordReferenceDigests(folder(), {QStringLiteral("internaloads.mdb")}, QString());
    {
        Database db;
        EXPECT_TRUE(OpenDB(state, db, path));
        EXPECT_EQ(db.scalar(factor).number(), 2);
    }
    EXPECT_EQ(prompt.messages().size(), 1);
}

TEST_F(Installer, IfMissingRestoresALostHelpText)
{
    install();
    QFile::remove(file(QStringLiteral("rtf/zoneinfo1.rtf")));
    const InstallReport again = install(true);
    EXPECT_FALSE(again.skipped);
    // Just the lost file is copied, and it goes back under its subfolder, which is part of the
    // name in the report.
    EXPECT_EQ(again.copied, QStringList{QStringLiteral("rtf/zoneinfo1.rtf")});
    QFile help(file(QStringLiteral("rtf/zoneinfo1.rtf")));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    EXPECT_TRUE(help.readAll().startsWith("{\\rtf1"));
}

TEST_F(Installer, NewProtectedFilesTakeTheFolderPassword)
{
    QDir().mkpath(folder());
    // The settings file is there before the first install, so it is kept, and the protected
    // databases have to be made for its password instead of the build output's.
    writeInstallationSettings(file(kInstallationSettingsFile), QStringLiteral("the-site-password"));
    install();
    EXPECT_EQ(readSharedPassword(file(kInstallationSettingsFile)), QStringLiteral("the-site-password"));
    Database db;
    db.open(file(QStringLiteral("data1.mdb")), QStringLiteral("the-site-password"));
    EXPECT_TRUE(db.isProtected());
}

// The start-up script runs "corvane-install --if-missing" before every start:
// a folder that lost a file is mended, a complete one is left alone.
TEST_F(Installer, TheInstallToolMendsAFolderThatLostAFile)
{
    install();
    QFile::remove(file(QStringLiteral("radiator.mdb")));
    // Checks inside the lambda use EXPECT, since gtest's ASSERT macros return without a value and
    // cannot stand in a function that returns the output.
    const auto run = [&] {
        QProcess tool;
        // Source and target are passed explicitly, so the tool works on the fixture's folder and
        // not on the default data folder of whoever runs the tests.
        tool.start(QDir(ct::buildDir()).filePath(QStringLiteral("bin/corvane-install")),
                   {QStringLiteral("--if-missing"), QStringLiteral("--folder"), folder(), QStringLiteral("--source"),
                    ct::builtDbFiles()});
        EXPECT_TRUE(tool.waitForFinished(60000));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        return QString::fromUtf8(tool.readAllStandardOutput());
    };
    const QString mended = run();
    EXPECT_TRUE(mended.contains(QStringLiteral("1 files installed"))) << qPrintable(mended);
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("radiator.mdb"))));
    // The second run finds the folder complete and must say so, with exit code 0 as well, because
    // the start-up script calls the tool each time.
    const QString again = run();
    EXPECT_TRUE(again.contains(QStringLiteral("nothing to do"))) << qPrintable(again);
}

TEST_F(Installer, MissingBuildOutputIsNamed)
{
    try {
        // The temporary folder itself serves as the source: it exists but holds no built files.
        installDataFolder({m_dir.path(), folder(), false});
        ADD_FAILURE() << "installed from an empty folder";
    } catch (const Error &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("installation.ini"))) << qPrintable(e.description());
    }
    // The source is checked before anything is created, so a failed install leaves no half-filled
    // folder that a later run would take for an existing one.
    EXPECT_FALSE(QDir(folder()).exists());
}
