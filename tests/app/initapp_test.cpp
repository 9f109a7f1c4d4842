/*
 * Runs the start-up routine InitApp, and some of its steps on their own, against an installed data
 * folder prepared beforehand with changed rows, missing files, a held lock or a half-done restore.
 * Results are read from the shared AppState, from the messages the scripted prompt collected and
 * from the counts of exit and shutdown calls. The starting contents must be in place before
 * InitApp is called, since it opens the databases itself; tests that only read the option switches
 * open the settings database by hand.
 */
#include "app/initapp.h"

#include "appfixture.h"
#include "data/errors.h"
#include "data/referencedigest.h"
#include "data/schema/datafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace corvane;
namespace ct = corvane::testing;

namespace {

const QString kSecondInstance = QStringLiteral("You cannot run more than one instance of the Corvane program at once.");

// Returns the values of all rows of one frmSetup key in rowid order, so a test can see duplicates
// and which row comes first. A missing key gives an empty list.
QStringList optionValues(Database &settings, const char *key)
{
    QStringList values;
    Recordset rows = settings.openRecordset(
        QStringLiteral("SELECT value1 FROM settings WHERE form = 'frmSetup' AND option = ? ORDER BY rowid"),
        {QString::fromLatin1(key)});
    for (; !rows.eof(); rows.moveNext())
        values << rows.field(0).text();
    return values;
}

// The built-in weather table replaced by two known cities, so that the test
// does not depend on the shipped list; the user has a city of the same name.
// The replaced table is recorded as the installation's contents.
void seedCities(const QString &folder)
{
    Database cust;
    cust.open(QDir(folder).filePath(QStringLiteral("wbincust.mdb")));
    // The column names and types are copied from the user's table, so the replacement built-in
    // table has the same layout and the two can be read as one list.
    QStringList columns;
    for (const ColumnInfo &c : cust.columns(QStringLiteral("bindata_cust")))
        columns << QuoteName(c.name) + QLatin1Char(' ') + c.declaredType;
    cust.execute(QStringLiteral(
        "INSERT INTO bindata_cust (State, City, Elevation, Range) VALUES ('Ohio', 'Dayton', 1000, 'm')"));
    Database weather;
    weather.open(QDir(folder).filePath(QStringLiteral("wbin.mdb")));
    // The old view is dropped too, so a bindata read later must have been made by the code under
    // test.
    weather.dropView(QStringLiteral("bindata"));
    if (weather.tableExists(QStringLiteral("bindata_pellix")))
        weather.dropTable(QStringLiteral("bindata_pellix"));
    weather.execute(QStringLiteral("CREATE TABLE bindata_pellix (%1)").arg(columns.join(QStringLiteral(", "))));
    weather.execute(QStringLiteral("INSERT INTO bindata_pellix (State, City, Range) VALUES ('Alabama', 'Mobile', 'M'), "
                                   "('Ohio', 'Dayton', 'M')"));
    // Closed before the digest is recorded, so that the digest covers the finished file.
    weather.close();
    RecordReferenceDigests(folder, {QStringLiteral("wbin.mdb")}, QString());
}

// GoogleTest builds a new fixture for each test, so every test begins with its own data folder
// object and state.
class Initialisation : public ::testing::Test {
protected:
    ct::AppDataFolder m_folder;
    AppState &state() { return m_folder.state(); }
};

} // namespace

TEST_F(Initialisation, OpensEverythingAndRebuildsTheWeatherQuery)
{
    // The cities must be seeded first, because InitApp opens the weather databases and builds the
    // combined list from them.
    seedCities(m_folder.dataFolder());
    ASSERT_TRUE(InitApp(state(), QString()));
    EXPECT_TRUE(m_folder.prompt.messages().isEmpty()) << qPrintable(m_folder.prompt.messages().join('\n'));
    EXPECT_EQ(state().gDataFolder, m_folder.dataFolder());
    EXPECT_EQ(state().gDbPassword.size(), 20);
    for (Database *db : {&state().dbLoadData, &state().dbMJ8Tables, &state().dbData1, &state().dbRadiator})
        EXPECT_TRUE(db->isOpen());
    EXPECT_TRUE(state().gAutoPeak);
    EXPECT_FALSE(state().gUseCFMperTon);
    EXPECT_EQ(state().gBaseboardBtuPerFt, 510);
    EXPECT_EQ(m_folder.exitCalls(), 0);

    // Built-in cities first, then the user's, duplicates kept; the path of
    // the user's file holds an apostrophe and a blank.
    Recordset cities = state().dbWeather.openRecordset(QStringLiteral("SELECT State, City FROM bindata"));
    QStringList names;
    for (; !cities.eof(); cities.moveNext())
        names << cities.field(0).text() + QLatin1Char('/') + cities.field(1).text();
    EXPECT_EQ(names, (QStringList{"Alabama/Mobile", "Ohio/Dayton", "Ohio/Dayton"}));

    // A city the user adds shows at once, and the rebuild can run again.
    state().dbWeatherCust.execute(QStringLiteral("INSERT INTO bindata_cust (State, City) VALUES ('Iowa', 'Ames')"));
    // Two built-in cities and the user's two, Dayton and Ames, make four. A rebuild that stacked
    // its result on the earlier one would count more.
    RebuildWeatherQuery(state());
    EXPECT_EQ(state().dbWeather.scalar(QStringLiteral("SELECT COUNT(*) FROM bindata")).number(), 4);
}

TEST_F(Initialisation, EmptySettingsGainTheFiveSwitches)
{
    state().dbSettings.open(m_folder.path(QStringLiteral("settings.mdb")));
    // With no rows left, each switch has to take its default and also write it back as a row.
    state().dbSettings.execute(QStringLiteral("DELETE FROM settings"));
    ReadOptionSwitches(state());
    struct Case {
        const char *key;
        const char *value;
    };
    // Comparing with a one-element list checks the stored value and also that the key was written
    // just once.
    for (const Case &c : {Case{"AutoPeak", "1"}, Case{"OctoberFlag", "0"}, Case{"WinterHumidLoad", "0"},
                          Case{"CFMperTon", "0"}, Case{"UseCFMperTon", "0"}})
        EXPECT_EQ(optionValues(state().dbSettings, c.key), QStringList{c.value}) << c.key;
    EXPECT_TRUE(state().gAutoPeak);
    EXPECT_FALSE(state().gOctoberFlag);
    EXPECT_FALSE(state().gWinterHumidLoad);
    EXPECT_EQ(state().gCFMperTon, 0);
    EXPECT_FALSE(state().gUseCFMperTon);
    // Five rows in total show that nothing beyond these five keys was added.
    EXPECT_EQ(state().dbSettings.scalar(QStringLiteral("SELECT COUNT(*) FROM settings")).number(), 5);
}

TEST_F(Initialisation, SwitchesReadOnlyTheirOnValue)
{
    struct Case {
        const char *autoPeak;
        const char *useCfm;
        const char *cfm;
        bool autoOn, useOn;
        int cfmValue;
        bool reported;
    };
    // The two switches have different on values: "1" for AutoPeak and "-1" for UseCFMperTon; the
    // other's value, "0" or "True" reads as off. Fractions round half to even, so 2.5 gives 2 and
    // 3.5 gives 4. An empty text, "abc" and 40000, which is above the 32767 of a 16-bit integer,
    // are each reported once and give 0.
    const Case cases[] = {
        {"1", "-1", "400", true, true, 400, false},   {"-1", "1", "2.5", false, false, 2, false},
        {"True", "0", "3.5", false, false, 4, false}, {"1", "-1", "", true, true, 0, true},
        {"1", "-1", "abc", true, true, 0, true},      {"1", "-1", "40000", true, true, 0, true},
    };
    state().dbSettings.open(m_folder.path(QStringLiteral("settings.mdb")));
    for (const Case &c : cases) {
        m_folder.prompt.clear();
        // An UPDATE changes only rows that exist, so this relies on the installed settings already
        // holding the three keys.
        const auto set = [&](const char *key, const char *value) {
            state().dbSettings.execute(QStringLiteral("UPDATE settings SET value1 = ? WHERE option = ?"),
                                       {QString::fromLatin1(value), QString::fromLatin1(key)});
        };
        set("AutoPeak", c.autoPeak);
        set("UseCFMperTon", c.useCfm);
        set("CFMperTon", c.cfm);
        ReadOptionSwitches(state());
        EXPECT_EQ(state().gAutoPeak, c.autoOn) << c.autoPeak;
        // The switch after a bad CFMperTon is still read.
        EXPECT_EQ(state().gUseCFMperTon, c.useOn) << c.useCfm;
        // The state is carried from case to case: the third leaves 4, so the 0 expected in the
        // fourth shows that a bad value replaces the old number and does not keep it.
        EXPECT_EQ(state().gCFMperTon, c.cfmValue) << c.cfm;
        EXPECT_EQ(m_folder.prompt.messages().size(), c.reported ? 1 : 0) << c.cfm;
    }
}

TEST_F(Initialisation, TwoRowsOfOneKeyReadTheFirst)
{
    state().dbSettings.open(m_folder.path(QStringLiteral("settings.mdb")));
    // The new rows come after the installed ones, which hold 1 and 0. If the last row won,
    // AutoPeak would be off and CFMperTon would be 350.
    state().dbSettings.execute(QStringLiteral("INSERT INTO settings (form, option, value1) VALUES "
                                              "('frmSetup', 'AutoPeak', '0'), ('frmSetup', 'CFMperTon', '350')"));
    ReadOptionSwitches(state());
    EXPECT_TRUE(state().gAutoPeak);
    EXPECT_EQ(state().gCFMperTon, 0);
    // Reading leaves the duplicate where it is; neither row is removed or rewritten.
    EXPECT_EQ(optionValues(state().dbSettings, "AutoPeak"), (QStringList{"1", "0"}));
}

// A bad option value is reported but must not stop the start: the settings upgrade, the debug
// switch and the weather rebuild all still have to take place.
TEST_F(Initialisation, BadCfmPerTonStillUpgradesAndRebuilds)
{
    {
        // The inner block closes this connection before InitApp opens the same file.
        Database settings;
        settings.open(m_folder.path(QStringLiteral("settings.mdb")));
        settings.execute(QStringLiteral("UPDATE settings SET value1 = 'lots' WHERE option = 'CFMperTon'"));
        settings.execute(QStringLiteral("DELETE FROM settings WHERE option = 'SysRaSch'"));
    }
    seedCities(m_folder.dataFolder());
    ASSERT_TRUE(InitApp(state(), QStringLiteral("/debugno")));
    // The order of the messages matters: the bad CFMperTon is reported first, so the options are
    // read before the command line is examined.
    ASSERT_EQ(m_folder.prompt.messages().size(), 2);
    EXPECT_TRUE(m_folder.prompt.messages().at(0).contains(QStringLiteral("CFMperTon")));
    EXPECT_EQ(m_folder.prompt.messages().at(1), QStringLiteral("Debugging mode disabled by command line argument."));
    EXPECT_EQ(state().gDuctSizing[15], QStringLiteral("3")); // the upgrade ran and restored the row
    // Two built-in cities and one of the user's, so the rebuild was reached despite the earlier
    // error.
    EXPECT_EQ(state().dbWeather.scalar(QStringLiteral("SELECT COUNT(*) FROM bindata")).number(), 3);
}

TEST_F(Initialisation, DebugSwitch)
{
    struct Case {
        const char *commandLine;
        bool message;
    };
    // The switch is found between other arguments but must match in case, and "/debug " alone is
    // not enough. Without a match nothing is shown and the callback is not run.
    for (const Case &c : {Case{"/debugno", true}, Case{"-x /debugno -y", true}, Case{"/DEBUGNO", false},
                          Case{"/debug ", false}, Case{"", false}}) {
        m_folder.prompt.clear();
        int refreshes = 0;
        // Set to true before each case, so the false expected below is the function's own doing
        // even when the switch is absent.
        state().gDebugMode = true;
        ParseDebugSwitch(state(), QString::fromLatin1(c.commandLine), {{}, [&] { ++refreshes; }});
        EXPECT_FALSE(state().gDebugMode) << c.commandLine;
        EXPECT_EQ(refreshes, c.message ? 1 : 0) << c.commandLine;
        EXPECT_EQ(m_folder.prompt.messages(),
                  c.message ? QStringList{"Debugging mode disabled by command line argument."} : QStringList{})
            << c.commandLine;
    }
    // A failure inside leaves debug mode off, so errors are still trapped.
    state().gDebugMode = true;
    // The callback's exception must not leave ParseDebugSwitch; if it did, the test would fail
    // here before reaching the check.
    ParseDebugSwitch(state(), QStringLiteral("/debugno"), {{}, [] { throw Error(91, QStringLiteral("gone")); }});
    EXPECT_FALSE(state().gDebugMode);
}

TEST_F(Initialisation, SecondInstanceIsRefusedBeforeAnyOpen)
{
    // A second lock object on the same folder plays the other running program, although both live
    // in this process.
    InstanceLock running;
    ASSERT_EQ(running.acquire(m_folder.dataFolder()), InstanceLock::Result::Acquired);
    EXPECT_FALSE(InitApp(state(), QString()));
    EXPECT_EQ(m_folder.prompt.messages(), QStringList{kSecondInstance});
    EXPECT_EQ(m_folder.exitCalls(), 1);
    // The refusal comes before the job database is opened, so a second instance does not touch
    // files the first is using.
    EXPECT_FALSE(state().dbLoadData.isOpen());
    running.release();
    // The same state is used again: a refused start must leave nothing behind that blocks a later
    // one once the lock is free.
    EXPECT_TRUE(InitApp(state(), QString()));
    EXPECT_TRUE(state().dbLoadData.isOpen());
}

TEST_F(Initialisation, MissingFolderIsNotTakenForASecondInstance)
{
    // Without the folder the lock cannot be taken either, yet that failure must be told apart from
    // a lock someone else holds. The result of InitApp is not checked; only the messages matter
    // here.
    QDir(m_folder.dataFolder()).removeRecursively();
    InitApp(state(), QString());
    const QStringList messages = m_folder.prompt.messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const QString &m) {
        return m.startsWith(QStringLiteral("Error: file "));
    })) << qPrintable(messages.join('\n'));
    EXPECT_FALSE(m_folder.prompt.messages().contains(kSecondInstance));
}

TEST_F(Initialisation, ShippedCitiesThenTheUsers)
{
    {
        Database cust;
        cust.open(m_folder.path(QStringLiteral("wbincust.mdb")));
        // MJ8 is stored as 0, which lets the last check show that the user's own column values
        // come through the combined list.
        cust.execute(QStringLiteral("INSERT INTO bindata_cust (State, City, MJ8) VALUES ('Alabama', 'Birmingham', 0)"));
    }
    ASSERT_TRUE(InitApp(state(), QString()));
    // In SQLite, main names the file the connection was opened on, so this counts the built-in
    // table alone. The count is taken from the file, so the test holds whatever the length of the
    // shipped list.
    const double shipped =
        state().dbWeather.scalar(QStringLiteral("SELECT COUNT(*) FROM main.bindata_pellix")).number();
    EXPECT_GT(shipped, 0);
    Recordset cities = state().dbWeather.openRecordset(QStringLiteral("SELECT City, MJ8 FROM bindata"));
    // One more than the shipped count: Birmingham is added to the list and replaces nothing.
    // Moving to the last row then checks that the user's cities follow the built-in ones.
    EXPECT_EQ(cities.recordCount(), int(shipped) + 1);
    cities.moveLast();
    EXPECT_EQ(cities.field(QStringLiteral("City")).text(), QStringLiteral("Birmingham"));
    EXPECT_FALSE(cities.field(QStringLiteral("MJ8")).toBool());
}

TEST_F(Initialisation, MissingInstallationSettingsAreExplained)
{
    QFile::remove(m_folder.path(QStringLiteral("installation.ini")));
    InitApp(state(), QString());
    // At least two, since further messages may follow; only the first two are fixed. The cause,
    // naming the install tool, has to come before the password error that results from it.
    ASSERT_GE(m_folder.prompt.messages().size(), 2);
    EXPECT_TRUE(m_folder.prompt.messages().at(0).contains(QStringLiteral("corvane-install")));
    EXPECT_EQ(m_folder.prompt.messages().at(1), QStringLiteral("Error: unknown database password."));
    EXPECT_GE(m_folder.shutdownCalls(), 1);
}

TEST_F(Initialisation, ARestoreCutShortIsUndoneBeforeTheDatabasesOpen)
{
    // A crash in the middle of a restore's swap: the job file moved aside,
    // a text file in its place, the journal naming it.
    const QString folder = m_folder.dataFolder();
    const QString job = QDir(folder).filePath(QStringLiteral("loaddata.mdb"));
    QFile original(job);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The bytes are kept before the file is moved, to compare with what the recovery puts back.
    const QByteArray bytes = original.readAll();
    original.close();
    ASSERT_TRUE(QFile::rename(job, job + QStringLiteral(".before-restore")));
    {
        // The block ends before InitApp runs, so both files are written out and closed by the time
        // the recovery reads them.
        QFile half(job);
        ASSERT_TRUE(half.open(QIODevice::WriteOnly));
        half.write("half restored");
        QFile journal(QDir(folder).filePath(QStringLiteral("restore.journal")));
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        // The journal's first line gives the stage reached and the next names the file being
        // swapped.
        journal.write("swap\nloaddata.mdb\n");
    }
    ASSERT_TRUE(InitApp(state(), QString()));
    // The user is told once, and the start then carries on normally: InitApp succeeds and no exit
    // is requested.
    ASSERT_EQ(m_folder.prompt.messages().size(), 1);
    EXPECT_TRUE(m_folder.prompt.messages()[0].startsWith(QStringLiteral("A restore from a backup was interrupted.")));
    EXPECT_TRUE(state().dbLoadData.isOpen());
    QFile back(job);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    // Equal bytes show that the file moved aside was put back and the half-written text is gone.
    EXPECT_EQ(back.readAll(), bytes);
    // The journal must be gone as well, or the next start would find an interrupted restore again.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("restore.journal"))));
    EXPECT_EQ(m_folder.exitCalls(), 0);
}
