// The first-run import's keeping of the installed files it replaces.
#include "data/schema/databaseimport.h"

#include "schemafixture.h"
#include "support/scriptedprompt.h"
#include "support/tempdatafolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;
namespace ct = corvane::testing;

namespace {

// A file that cannot be opened reads as an empty array, so a comparison with a known text fails
// for a missing file as well as for a changed one.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DatabaseImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The installed files are plain text, not databases. The import has to set them aside byte
        // for byte without opening them as databases, and the text shows later which file a kept
        // copy came from.
        ct::writeFile(data("loaddata.mdb"), "installed jobs");
        ct::writeFile(data("settings.mdb"), "installed settings");
    }
    QString data(const QString &name) const { return QDir(m_dir.path()).filePath("data/" + name); }
    QString dataFolder() const { return QDir(m_dir.path()).filePath("data"); }
    // A job and a settings database in folder, the job file holding `jobName`.
    QStringList makeSources(const QString &folder, const QString &jobName)
    {
        QDir().mkpath(folder);
        const QStringList paths{QDir(folder).filePath("loaddata.mdb"), QDir(folder).filePath("settings.mdb")};
        // Both handles are locals, so they are gone before the caller reads or imports the files.
        Database jobs = Database::create(paths[0]);
        jobs.createTable("nodes", {{"job", ColumnType::Text, 50}});
        jobs.createTable("custdata", {{"job", ColumnType::Text, 50}});
        // The job name is what makes two source sets differ: A1 in the first and B2 in the second.
        // A comparison of bytes then tells which import is in place.
        jobs.execute("INSERT INTO custdata (job) VALUES (?)", {jobName});
        Database settings = Database::create(paths[1]);
        settings.createTable("settings", {{"form", ColumnType::Text, 50}});
        return paths;
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(DatabaseImport, KeepsTheInstalledFilesOfTheFirstImport)
{
    const QStringList first = makeSources(QDir(m_dir.path()).filePath("first"), "A1");
    EXPECT_TRUE(ImportDatabases(first, dataFolder()));
    // The import copies the source byte for byte, and the source is still there afterwards to
    // compare with.
    EXPECT_EQ(contents(data("loaddata.mdb")), contents(first[0]));
    EXPECT_EQ(contents(data("loaddata.mdb.before-import")), QByteArray("installed jobs"));
    EXPECT_EQ(contents(data("settings.mdb.before-import")), QByteArray("installed settings"));

    // A second import before the program has started on the first keeps the
    // files installed before both.
    const QStringList second = makeSources(QDir(m_dir.path()).filePath("second"), "B2");
    EXPECT_TRUE(ImportDatabases(second, dataFolder()));
    EXPECT_EQ(contents(data("loaddata.mdb")), contents(second[0]));
    // The second import replaced the first one's job file, but the kept copy must still be the
    // text from SetUp. Had the second import kept what it found, this would hold the A1 database
    // and the user's own file would be lost.
    EXPECT_EQ(contents(data("loaddata.mdb.before-import")), QByteArray("installed jobs"));
    // The whole listing is compared, so a second set of kept copies or a leftover working file
    // would fail here too. QDir sorts the names, which gives the fixed order.
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), (QStringList{"loaddata.mdb", "loaddata.mdb.before-import",
                                                                      "settings.mdb", "settings.mdb.before-import"}));
}

// The first start after an import: when the imported files opened, the kept
// ones go; when they did not, the kept ones come back and are opened.
TEST(ImportAtStartUp, ConfirmsOrPutsBackTheInstalledFiles)
{
    for (const bool opened : {true, false}) {
        SCOPED_TRACE(opened ? "opened" : "not opened");
        ct::TempDataFolder folder;
        ct::ScriptedPrompt prompt;
        AppState &s = folder.state();
        {
            // The installed databases have no table named imported, while the sources below do.
            // That table later tells which of the two files is open. The block ends the handle's
            // life before the import replaces the file.
            Database installed = folder.createDatabase("loaddata.mdb");
            installed.createTable("nodes", {{"job", ColumnType::Text, 50}});
            installed.createTable("custdata", {{"job", ColumnType::Text, 50}});
            folder.createDatabase("settings.mdb").createTable("settings", {{"form", ColumnType::Text, 50}});
        }
        QTemporaryDir older;
        QStringList sources;
        for (const char *name : {"loaddata.mdb", "settings.mdb"}) {
            sources << QDir(older.path()).filePath(name);
            Database db = Database::create(sources.last());
            // Each source gets the tables of both kinds of database, so the same loop can make the
            // job file and the settings file.
            for (const char *table : {"nodes", "custdata", "settings", "imported"})
                db.createTable(table, {{"job", ColumnType::Text, 50}});
        }
        ASSERT_TRUE(ImportDatabases(sources, folder.folder()));
        // Runs before either file is opened, as at a start. A pending import with its files in
        // place must pass without a message in both rounds.
        CheckPendingImport(s);
        EXPECT_TRUE(prompt.messages().isEmpty());
        // Opening both handles plays the start that worked. Leaving them closed plays the one that
        // failed, and ConfirmImport has to tell the two apart from the state alone.
        if (opened) {
            s.dbLoadData.open(folder.path("loaddata.mdb"));
            s.dbSettings.open(folder.path("settings.mdb"));
        }
        ConfirmImport(s);
        // The kept copies are gone in both rounds, for different reasons: deleted after a good
        // start, moved back to their own names after a failed one.
        EXPECT_FALSE(QFile::exists(folder.path("loaddata.mdb.before-import")));
        EXPECT_FALSE(QFile::exists(folder.path("settings.mdb.before-import")));
        // In the failed round nothing in this test opened the files, so open handles here show
        // that ConfirmImport opened the files it put back.
        ASSERT_TRUE(s.dbLoadData.isOpen());
        ASSERT_TRUE(s.dbSettings.isOpen());
        // The expected value is the round itself: with opened true the imported table is there,
        // with false the installed database without it is back.
        EXPECT_EQ(s.dbLoadData.tableExists("imported"), opened);
        EXPECT_EQ(s.dbSettings.tableExists("imported"), opened);
        EXPECT_EQ(prompt.messages(), opened ? QStringList{}
                                            : QStringList{"The imported databases cannot be used. They could not be "
                                                          "opened. The databases in use before the import have been "
                                                          "put back."});
    }
}

// An older installation's job file carrying a trigger is not imported: the
// trigger would run on every later change of the job table.
TEST_F(DatabaseImport, AFileCarryingATriggerIsNotTakenIn)
{
    const QStringList sources = makeSources(QDir(m_dir.path()).filePath("old"), "A1");
    // The untouched sources pass first, so the trigger added below is the one difference that can
    // cause the refusal.
    EXPECT_EQ(CheckImportSources(sources), std::nullopt);
    {
        Database jobs;
        jobs.open(sources[0]);
        jobs.execute("CREATE TRIGGER wipe AFTER INSERT ON custdata BEGIN DELETE FROM nodes; END");
    }
    const std::optional<QString> problem = CheckImportSources(sources);
    ASSERT_TRUE(problem.has_value());
    // The expected text stops right after the trigger's name, which leaves the rest of the bracket
    // free to change.
    EXPECT_TRUE(problem->contains("is not a job database of this program (it holds the trigger wipe"))
        << problem->toStdString();
    EXPECT_TRUE(problem->contains("Nothing has been imported.")) << problem->toStdString();
}
