/*
 * Runs OpenDB and DBCompact against real database files in a temporary folder and checks the
 * outcome through the handle, the dialogs and the files left on disk. Damaged files are made by
 * building a valid database, closing it and overwriting bytes directly, so that the next OpenDB
 * meets the damage. ScriptedPrompt records the dialogs and supplies answers, while TempDataFolder
 * holds the AppState and counts the requests to exit or shut down. Together they let a test tell a
 * silent open from a repair, a refused password or a missing file. A false result from OpenDB does
 * not mean a closed handle: after a repair it returns false with the database open.
 */
#include "data/appstate.h"
#include "data/compaction.h"
#include "data/databasefiles.h"
#include "data/errors.h"
#include "data/filesafety.h"
#include "support/scriptedprompt.h"
#include "support/tempdatafolder.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFile>

#include <gtest/gtest.h>

using namespace corvane;
using corvane::testing::ScriptedPrompt;
using corvane::testing::TempDataFolder;

namespace {

const QString kPassword = QStringLiteral("test-password");

// Creates path with a table of rows and an index over every column, then
// overwrites the start of the root page of `damage` ("index" or "table"), or
// of the list of tables ("schema").
void makeDamagedFile(const QString &path, const QString &password, const char *damage)
{
    // These outlive the block below, because the page position can only be asked of an open
    // database while the bytes must be overwritten after the connection is gone.
    qint64 page = 0;
    qint64 pageSize = 0;
    {
        Database db = Database::create(path, password);
        db.createTable(QStringLiteral("nodes"), {{QStringLiteral("job"), ColumnType::Text, 50},
                                                 {QStringLiteral("name"), ColumnType::Text, 100}});
        Transaction t(db);
        // Later tests rely on the number 1500, both for the rows that survive a repair and for the
        // rows reported as lost. The single transaction spares SQLite a commit per row.
        for (int i = 0; i < 1500; ++i)
            db.execute(QStringLiteral("INSERT INTO nodes VALUES (?, ?)"),
                       {QStringLiteral("working"), QStringLiteral("Room %1 with a long name").arg(i)});
        t.commit();
        db.execute(QStringLiteral("CREATE INDEX nodes_all ON nodes (name, job)"));
        // For "schema" this also yields nodes, but the name is then not used, because the page is
        // fixed below.
        const QString object = QString::fromLatin1(damage) == QLatin1String("index") ? QStringLiteral("nodes_all")
                                                                                     : QStringLiteral("nodes");
        // SQLite numbers pages from 1 and roots its schema table at page 1, so that case needs no
        // lookup. A table or an index has its root page listed in sqlite_master.
        page = QString::fromLatin1(damage) == QLatin1String("schema")
                   ? 1
                   : static_cast<qint64>(db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"),
                                                   {object})
                                             .number());
        pageSize = static_cast<qint64>(db.scalar(QStringLiteral("PRAGMA page_size")).number());
    }
    QFile file(path);
    // The fatal gtest assertions return from the function they stand in, so this helper has to
    // return void.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Page 1 begins with the file header; its list of tables follows it.
    ASSERT_TRUE(file.seek((page - 1) * pageSize + (page == 1 ? 100 : 0)));
    // With 4096-byte pages, root page 5 starts at 4 * 4096 = 16384, while page 1 is hit at offset
    // 100. In an unprotected file the first byte there is the page type, and 0xff is not a valid
    // one. The file keeps its length, since existing bytes are replaced.
    file.write(QByteArray(100, '\xff'));
}

// A file that cannot be opened reads as empty, so a missing file and an empty one look the same to
// the caller.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only plain files at the top level are listed, in name order. The Damaged and Backup subfolders
// do not appear, and expected lists must be written in sorted order.
QStringList filesIn(const TempDataFolder &folder)
{
    return QDir(folder.folder()).entryList(QDir::Files, QDir::Name);
}

TEST(OpenDB, OpensAGoodFileAtTheFirstAttempt)
{
    TempDataFolder folder;
    ScriptedPrompt prompt;
    // The returned Database is not kept, so its connection ends with this statement and OpenDB
    // opens the file on its own.
    folder.createDatabase(QStringLiteral("names.mdb"));
    Database db;
    EXPECT_TRUE(OpenDB(db, folder.path(QStringLiteral("names.mdb"))));
    EXPECT_TRUE(db.isOpen());
    EXPECT_TRUE(prompt.records().empty());
}

TEST(OpenDB, MissingFileNamesThePathAndEndsTheProgram)
{
    TempDataFolder folder;
    ScriptedPrompt prompt;
    const QString path = folder.path(QStringLiteral("loaddata.mdb"));
    Database db;
    EXPECT_FALSE(OpenDB(db, path));
    ASSERT_EQ(prompt.messages().size(), 1);
    // The message names the file and how to restore it.
    EXPECT_TRUE(prompt.messages()[0].startsWith(QStringLiteral("Error: file ") + path + QStringLiteral(" not found!")))
        << qPrintable(prompt.messages()[0]);
    EXPECT_TRUE(prompt.messages()[0].contains(QStringLiteral("Run corvane-install")))
        << qPrintable(prompt.messages()[0]);
    EXPECT_EQ(prompt.records()[0].icon, PromptIcon::Exclamation);
    // A missing file asks for an exit, whereas a refused password or a failed repair asks for the
    // shutdown. The two counters keep these paths apart.
    EXPECT_EQ(folder.exitCalls(), 1);
    EXPECT_EQ(folder.shutdownCalls(), 0);
    // SQLite by default creates a file that is not there when it opens it, so this makes sure the
    // failed open left no empty database in its place.
    EXPECT_FALSE(QFile::exists(path));
}

TEST(OpenDB, WrongOrEmptyPasswordRunsTheShutdown)
{
    TempDataFolder folder;
    ScriptedPrompt prompt;
    folder.createDatabase(QStringLiteral("mj8tables.mdb"), kPassword);
    // Each round uses a new handle, so the second attempt cannot profit from state left by the
    // first. The messages and the shutdown calls add up over both rounds, hence two of each below.
    for (const QString &given : {QStringLiteral("other"), QString()}) {
        Database db;
        EXPECT_FALSE(OpenDB(db, folder.path(QStringLiteral("mj8tables.mdb")), given));
        EXPECT_FALSE(db.isOpen());
    }
    EXPECT_EQ(prompt.messages(), (QStringList{QStringLiteral("Error: unknown database password."),
                                              QStringLiteral("Error: unknown database password.")}));
    EXPECT_EQ(prompt.records()[0].icon, PromptIcon::Critical);
    EXPECT_EQ(folder.shutdownCalls(), 2);
    EXPECT_EQ(folder.exitCalls(), 0);
    // A refused password is told to the user but is not written to the log.
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("error.log"))));
}

TEST(OpenDB, DamagedProtectedFileIsRepairedReopenedAndReturnsFalse)
{
    TempDataFolder folder;
    ScriptedPrompt prompt;
    const QString path = folder.path(QStringLiteral("mj8tables.mdb"));
    makeDamagedFile(path, kPassword, "index");

    Database db;
    // False here reports that the file had to be repaired. The handle is open all the same, so a
    // caller has to ask isOpen() to learn whether it can go on.
    EXPECT_FALSE(OpenDB(db, path, kPassword));
    ASSERT_TRUE(db.isOpen());
    EXPECT_EQ(db.path(), path);
    EXPECT_TRUE(db.isProtected());
    EXPECT_TRUE(db.integrityOk());
    // The rows were inserted as 'working', so finding 1500 with 'WORKING' shows that the rebuilt
    // column still compares text without regard to case, besides showing that no row was lost.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM nodes WHERE job = 'WORKING'")).number(), 1500);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages()[0].startsWith(QStringLiteral("The database ") + path
                                                + QStringLiteral(" was damaged and has been repaired.")));
    EXPECT_EQ(folder.shutdownCalls(), 0);
    // No copy left behind; the damaged original is kept, still protected.
    EXPECT_EQ(filesIn(folder), (QStringList{QStringLiteral("error.log"), QStringLiteral("mj8tables.mdb")}));
    const QStringList kept = QDir(folder.path(QStringLiteral("Damaged"))).entryList(QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept[0].startsWith(QStringLiteral("mj8tables-")));
    Database original;
    // The kept original must refuse to open without a password. The next call, which passes the
    // password, needs no assertion because an exception from it would fail the test.
    EXPECT_THROW(original.openDamaged(folder.path(QStringLiteral("Damaged/")) + kept[0]), Error);
    original.openDamaged(folder.path(QStringLiteral("Damaged/")) + kept[0], kPassword);
}

TEST(OpenDB, ASecondRepairOnTheSameDayKeepsBothOriginals)
{
    TempDataFolder folder;
    ScriptedPrompt prompt;
    const QString path = folder.path(QStringLiteral("loaddata.mdb"));
    QList<QByteArray> originals;
    for (int i = 0; i < 2; ++i) {
        // This does nothing in the first round. In the second it clears away the repaired file, so
        // that a newly damaged one can be built under the same name.
        QFile::remove(path);
        makeDamagedFile(path, QString(), "index");
        // The bytes are taken before OpenDB runs, because the repair puts another file at this
        // path.
        originals << contents(path);
        Database db;
        EXPECT_FALSE(OpenDB(db, path));
        EXPECT_TRUE(db.isOpen());
    }
    // The first original kept on a day is named by the file's stem and the ISO date, and the
    // second gets "-2" added, so it does not overwrite the first.
    const QString stem = folder.path(QStringLiteral("Damaged/loaddata-")) + QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(contents(stem + QStringLiteral(".mdb")), originals[0]);
    EXPECT_EQ(contents(stem + QStringLiteral("-2.mdb")), originals[1]);
    // The state lists damaged files by absolute path, so a lookup has to use that form.
    EXPECT_TRUE(folder.state().damagedFiles.contains(QFileInfo(path).absoluteFilePath()));
}

TEST(OpenDB, DamagedFileWithTheWrongPasswordNamesThePassword)
{
    TempDataFolder folder;
    ScriptedPrompt prompt;
    const QString path = folder.path(QStringLiteral("data1.mdb"));
    makeDamagedFile(path, kPassword, "index");
    const QByteArray before = contents(path);
    Database db;
    EXPECT_FALSE(OpenDB(db, path, QStringLiteral("wrong")));
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Error: unknown database password.")});
    EXPECT_EQ(folder.shutdownCalls(), 1);
    // The password is settled before any repair: the damaged file stays as it was byte for byte,
    // and the listing below shows neither a working copy nor a log.
    EXPECT_EQ(contents(path), before);
    EXPECT_EQ(filesIn(folder), QStringList{QStringLiteral("data1.mdb")});
}

TEST(OpenDB, UnrepairableFileKeepsTheOriginalAndRunsTheShutdown)
{
    TempDataFolder folder;
    ScriptedPrompt prompt;
    const QString path = folder.path(QStringLiteral("loaddata.mdb"));
    // With the list of tables overwritten, the repair cannot learn which tables the file holds,
    // unlike damage to a single table or index.
    makeDamagedFile(path, QString(), "schema");
    const QByteArray before = contents(path);

    Database db;
    EXPECT_FALSE(OpenDB(db, path));
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(prompt.messages(),
              QStringList{QStringLiteral("Error: database ") + path
                          + QStringLiteral(" corrupted, automatic repair failed! Please call technical support.")});
    EXPECT_EQ(prompt.records()[0].icon, PromptIcon::Critical);
    EXPECT_EQ(folder.shutdownCalls(), 1);
    EXPECT_EQ(contents(path), before);
    // No copy is left; the log says why, naming the damaged file.
    EXPECT_EQ(filesIn(folder), (QStringList{QStringLiteral("error.log"), QStringLiteral("loaddata.mdb")}));
    // The log is compared as raw bytes, so the expected text, path included, is converted to UTF-8
    // first.
    EXPECT_TRUE(contents(folder.path(QStringLiteral("error.log")))
                    .contains((QStringLiteral("Repair of ") + path + QStringLiteral(" failed: ")).toUtf8()));
}

TEST(OpenDB, ATablePageThatCannotBeReadNoLongerStopsTheProgram)
{
    // The root page of the only table overwritten: none of its rows can be
    // read, but the file's schema can, so the program starts with the table
    // empty and the loss counted.
    TempDataFolder folder;
    ScriptedPrompt prompt;
    const QString path = folder.path(QStringLiteral("loaddata.mdb"));
    makeDamagedFile(path, QString(), "table");
    Database db;
    EXPECT_FALSE(OpenDB(db, path));
    ASSERT_TRUE(db.isOpen());
    EXPECT_EQ(folder.shutdownCalls(), 0);
    ASSERT_EQ(prompt.messages().size(), 1);
    // The message gives the total first and then the loss for each table, which is the same number
    // here because nodes is the only one.
    EXPECT_TRUE(prompt.messages()[0].contains(QStringLiteral("lost 1500 row(s) (nodes 1500)")))
        << qPrintable(prompt.messages()[0]);
}

TEST(OpenDB, OtherFailureIsReportedAndTheHandleLeftAsItWas)
{
    TempDataFolder folder;
    ScriptedPrompt prompt;
    const QString path = folder.path(QStringLiteral("settings.mdb"));
    Database locker = folder.createDatabase(QStringLiteral("settings.mdb"));
    // The exclusive transaction keeps the file locked against the other connection. OpenDB thereby
    // meets a failure that is neither a missing file, nor a password, nor damage.
    locker.execute(QStringLiteral("BEGIN EXCLUSIVE"));

    // The handle is already open on another file, which makes it visible whether a failed OpenDB
    // closes or replaces what the caller had.
    Database db = folder.createDatabase(QStringLiteral("names.mdb"));
    const QString before = db.path();
    EXPECT_FALSE(OpenDB(db, path));
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(db.path(), before);
    ASSERT_EQ(prompt.records().size(), 1u);
    EXPECT_EQ(prompt.records()[0].title, QStringLiteral("Error"));
    const QByteArray log = contents(folder.path(QStringLiteral("error.log")));
    // The logged call shows the path the handle had before, names.mdb, followed by the path that
    // was asked for, settings.mdb.
    EXPECT_TRUE(log.contains((QStringLiteral(" - Form: modMain - Procedure: OpenDB(") + before + QStringLiteral(", ")
                              + path + QStringLiteral(") - Errnum: 3260"))
                                 .toUtf8()))
        << log.toStdString();
    locker.execute(QStringLiteral("ROLLBACK"));
}

// Starts each test with the eleven databases open in the AppState, as DBCompact expects to find
// them. A fatal failure in SetUp keeps the test body from running.
class DBCompactTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.createAllDatabases(kPassword);
        AppState &s = folder.state();
        const char *files[] = {"loaddata.mdb", "mj8tables.mdb", "names.mdb",   "settings.mdb",
                               "wbin.mdb",     "wbincust.mdb",  "flags.mdb",   "internaloads.mdb",
                               "duct.mdb",     "data1.mdb",     "radiator.mdb"};
        for (const char *f : files) {
            const QString name = QString::fromLatin1(f);
            // Only these two files are opened with the password. Of the two, DBCompact handles
            // mj8tables.mdb and leaves data1.mdb alone.
            const bool shared = name == QLatin1String("mj8tables.mdb") || name == QLatin1String("data1.mdb");
            // handleFor gives the AppState's own handle for a file name, so OpenDB fills the very
            // members that DBCompact and the tests use later.
            ASSERT_TRUE(OpenDB(s, *s.handleFor(name), s.dataPath(name), shared ? kPassword : QString())) << f;
        }
        s.dbLoadData.createTable(QStringLiteral("nodes"), {{QStringLiteral("job"), ColumnType::Text, 50}});
        for (int i = 0; i < 300; ++i)
            s.dbLoadData.execute(QStringLiteral("INSERT INTO nodes VALUES (?)"), {QString::number(i)});
        // Of the 300 rows only '42' remains. The tests read it back to see that the contents came
        // through a compaction, or through a failed one.
        s.dbLoadData.execute(QStringLiteral("DELETE FROM nodes WHERE job <> '42'"));
        s.dbDuct.createTable(QStringLiteral("sizing"), {{QStringLiteral("Schedule"), ColumnType::Text, 50}});
    }

    TempDataFolder folder;
    ScriptedPrompt prompt;
};

TEST_F(DBCompactTest, CompactsAndReopensExactlyTheEightFiles)
{
    AppState &s = folder.state();
    // The three files left alone keep their very connection.
    sqlite3 *duct = s.dbDuct.handle();
    sqlite3 *data1 = s.dbData1.handle();
    sqlite3 *radiator = s.dbRadiator.handle();
    // A copy left over from an interrupted earlier run does not stand in the
    // way; being newer than the file, it is kept in the Damaged folder.
    QFile stale(folder.path(QStringLiteral("loaddata-compacted.mdb")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("left over");
    // Closing flushes the text to disk, so DBCompact finds the finished leftover file.
    stale.close();
    s.dbDuct.begin(); // an open transaction would be lost if the handle were closed
    s.dbDuct.execute(QStringLiteral("INSERT INTO sizing VALUES ('1')"));

    EXPECT_TRUE(DBCompact(s));
    EXPECT_TRUE(prompt.records().empty());
    EXPECT_EQ(s.dbDuct.handle(), duct);
    EXPECT_EQ(s.dbData1.handle(), data1);
    EXPECT_EQ(s.dbRadiator.handle(), radiator);
    // This is stronger evidence than the equal pointer, since an open transaction does not outlive
    // its connection.
    EXPECT_TRUE(s.dbDuct.inTransaction());
    s.dbDuct.commit();

    for (Database *db : {&s.dbLoadData, &s.dbMJ8Tables, &s.dbNames, &s.dbSettings, &s.dbWeather, &s.dbWeatherCust,
                         &s.dbFlags, &s.dbInternalLoads})
        EXPECT_TRUE(db->isOpen());
    EXPECT_EQ(s.dbLoadData.scalar(QStringLiteral("SELECT job FROM nodes")).text(), QStringLiteral("42"));
    EXPECT_TRUE(s.dbMJ8Tables.isProtected());
    // The list has no "-compacted" file left in it. It does include error.log, although no dialog
    // was shown.
    const QStringList expected{
        QStringLiteral("data1.mdb"),     QStringLiteral("duct.mdb"),         QStringLiteral("error.log"),
        QStringLiteral("flags.mdb"),     QStringLiteral("internaloads.mdb"), QStringLiteral("loaddata.mdb"),
        QStringLiteral("mj8tables.mdb"), QStringLiteral("names.mdb"),        QStringLiteral("radiator.mdb"),
        QStringLiteral("settings.mdb"),  QStringLiteral("wbin.mdb"),         QStringLiteral("wbincust.mdb")};
    EXPECT_EQ(filesIn(folder), expected);
    EXPECT_EQ(contents(folder.path(QStringLiteral("Damaged/loaddata-compacted-"))
                       + QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".mdb")),
              QByteArray("left over"));
}

TEST_F(DBCompactTest, FailureIsReportedReturnsFalseAndStillReopensEveryHandle)
{
    // The obstacle is a directory bearing the name of the copy, so deleting it as if it were a
    // file does not clear the way.
    AppState &s = folder.state();
    // Something in the way of one compacted copy that cannot be removed.
    ASSERT_TRUE(QDir(folder.folder()).mkdir(QStringLiteral("names-compacted.mdb")));
    const QByteArray namesBefore = contents(s.dataPath(QStringLiteral("names.mdb")));

    EXPECT_FALSE(DBCompact(s));
    ASSERT_EQ(prompt.records().size(), 1u);
    EXPECT_TRUE(prompt.records()[0].text.startsWith(QStringLiteral("Error in procedure DBCompact().")));
    EXPECT_TRUE(contents(folder.path(QStringLiteral("error.log"))).contains("Form: modMain - Procedure: DBCompact()"));
    // One file failing must not cost the program its other connections, so the eight handles are
    // checked, names.mdb among them.
    for (Database *db : {&s.dbLoadData, &s.dbMJ8Tables, &s.dbNames, &s.dbSettings, &s.dbWeather, &s.dbWeatherCust,
                         &s.dbFlags, &s.dbInternalLoads})
        EXPECT_TRUE(db->isOpen());
    EXPECT_EQ(contents(s.dataPath(QStringLiteral("names.mdb"))), namesBefore);
    EXPECT_EQ(s.dbLoadData.scalar(QStringLiteral("SELECT job FROM nodes")).text(), QStringLiteral("42"));
}

TEST_F(DBCompactTest, InDebugModeTheFailureTravelsOnAfterTheHandlesAreReopened)
{
    AppState &s = folder.state();
    // In debug mode the error reaches the caller as an exception, in place of the dialog and the
    // log entry seen in the previous test. The handles must be open again before it leaves
    // DBCompact.
    s.gDebugMode = true;
    ASSERT_TRUE(QDir(folder.folder()).mkdir(QStringLiteral("wbin-compacted.mdb")));
    EXPECT_THROW(DBCompact(s), Error);
    EXPECT_TRUE(prompt.records().empty());
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("error.log"))));
    for (Database *db : {&s.dbLoadData, &s.dbMJ8Tables, &s.dbNames, &s.dbSettings, &s.dbWeather, &s.dbWeatherCust,
                         &s.dbFlags, &s.dbInternalLoads})
        EXPECT_TRUE(db->isOpen());
}

TEST_F(DBCompactTest, WrongSharedPasswordFailsWithoutLosingTheFile)
{
    AppState &s = folder.state();
    // The password changes only after SetUp has opened the files, so the failure arises inside
    // DBCompact and not earlier.
    s.gDbPassword = QStringLiteral("not the one");
    const QByteArray before = contents(s.dataPath(QStringLiteral("mj8tables.mdb")));
    EXPECT_FALSE(DBCompact(s));
    EXPECT_EQ(contents(s.dataPath(QStringLiteral("mj8tables.mdb"))), before);
    // Unlike the other failures, this one leaves a handle closed, because the reopen uses the same
    // wrong password.
    EXPECT_FALSE(s.dbMJ8Tables.isOpen());
    // The count is one although two files are protected, as data1.mdb is not closed and so needs
    // no reopening.
    EXPECT_EQ(folder.shutdownCalls(), 1); // the reopen meets the wrong password
}

} // namespace

namespace {

// An index entry that no longer matches its row, with every page intact:
// SQLite's quick check passes it, the full check does not.
void damageLastIndexEntry(const QString &path)
{
    {
        Database db = Database::create(path);
        db.createTable(QStringLiteral("nodes"), {{QStringLiteral("job"), ColumnType::Text, 50},
                                                 {QStringLiteral("name"), ColumnType::Text, 100}});
        Transaction t(db);
        // Zero padding makes text order follow the numbers, from "Room 001" to "Room 200", so the
        // last row is also the last entry in the index.
        for (int i = 1; i <= 200; ++i)
            db.execute(QStringLiteral("INSERT INTO nodes VALUES ('working', ?)"),
                       {QStringLiteral("Room %1").arg(i, 3, 10, QLatin1Char('0'))});
        t.commit();
        db.execute(QStringLiteral("CREATE INDEX nodes_name ON nodes (name)"));
    }
    QByteArray bytes = contents(path);
    const qsizetype pageSize = 4096;
    // The text occurs in the table as well as in the index. The search passes over the table's
    // page and changes only the copy in the index.
    for (qsizetype at = bytes.indexOf("Room 200"); at >= 0; at = bytes.indexOf("Room 200", at + 1)) {
        // Integer division rounds down to the start of the page: offset 10000 gives 10000 / 4096 =
        // 2, and so 8192. The byte there tells the page type.
        const qsizetype page = at / pageSize * pageSize;
        if (bytes[page] == '\x0a') { // an index leaf page
            // Offset 7 is the last character, so the entry becomes "Room 20z". It has the same
            // length and still sorts after "Room 199", which leaves the page well formed and in
            // order while the entry no longer matches its row.
            bytes[at + 7] = 'z';
            break;
        }
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

TEST(OpenDB, IndexDamageTheQuickCheckMissesIsRepairedWithEveryRow)
{
    TempDataFolder folder;
    ScriptedPrompt prompt;
    const QString path = folder.path(QStringLiteral("loaddata.mdb"));
    damageLastIndexEntry(path);
    {
        Database raw;
        raw.openDamaged(path);
        // Both checks confirm the premise of the test: the quick check must pass and the full one
        // must fail, or the repair below would prove nothing about this kind of damage. The block
        // ends the raw connection before OpenDB takes the file.
        ASSERT_EQ(raw.scalar(QStringLiteral("PRAGMA quick_check")).text(), QStringLiteral("ok"));
        ASSERT_NE(raw.scalar(QStringLiteral("PRAGMA integrity_check")).text(), QStringLiteral("ok"));
    }
    Database db;
    EXPECT_FALSE(OpenDB(db, path)) << "the damage is found at open";
    ASSERT_TRUE(db.isOpen());
    EXPECT_TRUE(db.integrityOk());
    // "Room 190" to "Room 200" makes 11 rows, a range that the index on name can answer.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM nodes WHERE name >= 'Room 190'")).integer(), 11);
    // NOT INDEXED makes SQLite read the table itself, so the rows are counted independently of the
    // rebuilt index.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM nodes NOT INDEXED")).integer(), 200);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages()[0].contains(QStringLiteral("was damaged and has been repaired")));
}

TEST(OpenDB, TheRepairedFileKeepsTheOriginalsModeAndTheLogIsOwnerOnly)
{
    TempDataFolder folder;
    ScriptedPrompt prompt;
    const QString path = folder.path(QStringLiteral("loaddata.mdb"));
    makeDamagedFile(path, QString(), "index");
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(path, ownerOnly));
    Database db;
    EXPECT_FALSE(OpenDB(db, path));
    ASSERT_TRUE(db.isOpen());
    const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                        | QFileDevice::WriteOther;
    // Qt also reports flags for the current user, so the mask keeps just the owner, group and
    // other bits that are being compared.
    EXPECT_EQ(QFile::permissions(path) & (ownerOnly | others), ownerOnly);
    EXPECT_EQ(QFile::permissions(folder.path(QStringLiteral("error.log"))) & others, 0);
}

TEST(OpenDB, AMissingFileComesBackFromTheSideFileOfAnInterruptedSwap)
{
    // A compaction (or an older program) killed between its renames: the
    // original with every saved job is beside the missing file.
    for (const char *side : {"loaddata.mdb-precompact", "loaddata-compacted.mdb"}) {
        SCOPED_TRACE(side);
        TempDataFolder folder;
        ScriptedPrompt prompt;
        {
            // The database is created under the side name only, so loaddata.mdb does not exist
            // until OpenDB puts it back.
            Database db = folder.createDatabase(QString::fromLatin1(side));
            db.createTable(QStringLiteral("custdata"), {{QStringLiteral("job"), ColumnType::Text, 50}});
            db.execute(QStringLiteral("INSERT INTO custdata VALUES ('J1'), ('J2')"));
        }
        const QString path = folder.path(QStringLiteral("loaddata.mdb"));
        Database db;
        // Recovery from a side file counts as an ordinary open and returns true, unlike a repair.
        EXPECT_TRUE(OpenDB(db, path));
        ASSERT_TRUE(db.isOpen());
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM custdata")).integer(), 2);
        EXPECT_TRUE(prompt.records().empty()) << "put back without a word about the installer";
        EXPECT_EQ(folder.exitCalls(), 0);
        // The side file is gone afterwards, so it cannot be taken for the leftover of another
        // interrupted run.
        EXPECT_FALSE(QFile::exists(folder.path(QString::fromLatin1(side))));
    }
}

TEST(OpenDB, AMissingJobFileIsOfferedFromTheBackupFolderBeforeTheInstaller)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        TempDataFolder folder;
        ScriptedPrompt prompt;
        QDir().mkpath(folder.path(QStringLiteral("Backup")));
        {
            Database db = folder.createDatabase(QStringLiteral("Backup/loaddata.mdb"));
            db.createTable(QStringLiteral("custdata"), {{QStringLiteral("job"), ColumnType::Text, 50}});
            // The row named 'working' is not counted as a saved job: the question speaks of 2
            // jobs, while the restored table holds 3 rows.
            db.execute(QStringLiteral("INSERT INTO custdata VALUES ('J1'), ('J2'), ('working')"));
        }
        const QString path = folder.path(QStringLiteral("loaddata.mdb"));
        // The answer has to be queued before OpenDB runs, since the question is asked during that
        // call.
        prompt.answer(yes ? PromptAnswer::Yes : PromptAnswer::No);
        Database db;
        OpenDB(db, path);
        ASSERT_FALSE(prompt.records().empty());
        EXPECT_TRUE(prompt.records()[0].isQuestion);
        EXPECT_TRUE(prompt.records()[0].text.contains(QStringLiteral("holding 2 saved job(s)")))
            << qPrintable(prompt.records()[0].text);
        if (yes) {
            ASSERT_TRUE(db.isOpen());
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM custdata")).integer(), 3);
            EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("Backup/loaddata.mdb")))) << "the copy stays";
            EXPECT_EQ(folder.exitCalls(), 0);
        } else {
            EXPECT_FALSE(db.isOpen());
            // value(0) gives an empty string if there was no message, so the check fails in that
            // case instead of reading past the end of the list.
            EXPECT_TRUE(prompt.messages().value(0).contains(QStringLiteral("Run corvane-install")));
            EXPECT_EQ(folder.exitCalls(), 1);
            // The installer may now install a fresh job file.
            EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral(".loaddata.mdb.declined"))));
        }
    }
}

TEST(DBCompactSwap, AKillJustBeforeTheRenameLeavesTheOriginalInPlace)
{
    // The swap step hook stands for the kill: it throws at the rename, after
    // which the original must be in place and its copy kept aside.
    TempDataFolder folder;
    ScriptedPrompt prompt;
    folder.createAllDatabases(kPassword);
    AppState &s = folder.state();
    {
        Database jobs;
        jobs.open(folder.path(QStringLiteral("loaddata.mdb")));
        jobs.createTable(QStringLiteral("custdata"), {{QStringLiteral("job"), ColumnType::Text, 50}});
        jobs.execute(QStringLiteral("INSERT INTO custdata VALUES ('J1')"));
    }
    QStringList seen;
    // The hook runs once for each file swapped. At that moment both the path and its "-precompact"
    // copy must exist, so at least one whole file can be found if the program stops there.
    SetSwapStepHook([&](const QString &, const QString &path) {
        seen << path;
        EXPECT_TRUE(QFile::exists(path)) << "the path names a file at every rename";
        EXPECT_TRUE(QFile::exists(path + QStringLiteral("-precompact"))) << "the original is kept aside";
    });
    EXPECT_TRUE(DBCompact(s));
    // The hook refers to the local list seen, so it is removed before the test returns and later
    // compactions run without it.
    SetSwapStepHook({});
    EXPECT_EQ(seen.size(), 8);
    // The copy set aside is needed only during the swap and is removed once the compacted file has
    // taken its place.
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("loaddata.mdb-precompact"))));
    EXPECT_EQ(s.dbLoadData.scalar(QStringLiteral("SELECT job FROM custdata")).text(), QStringLiteral("J1"));
}

} // namespace
