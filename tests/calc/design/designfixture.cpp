/*
 * Builds the databases a design test runs against and gives it small writers for the rows it
 * needs. The constructor opens the four databases of a temporary folder, makes their tables and
 * joins the two city tables into one `bindata` view. Cities then go in through addCity and
 * addUserCity, the job's choice of city through setJobCity, and the building tree through addNode,
 * with setNodeValue changing a node added before. setJobCity writes only the stored job record, so
 * a lookup that takes the live conditions sees what the test put there itself.
 */
#include "designfixture.h"

#include "calc/design/jobinfo.h"
#include "data/schema/jobindexes.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "support/testpaths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace corvane::testing {

namespace {

// Shared by the built-in and the user table because the `bindata` view joins them with SELECT *
// and UNION ALL, which pairs columns by position: a column added to or moved in one table alone
// would break or misalign the view. NOCASE makes text comparisons on these columns ignore ASCII
// case.
const char *const kCityColumns =
    "\"State\" TEXT(50) COLLATE NOCASE, \"City\" TEXT(100) COLLATE NOCASE, \"Elevation\" DOUBLE, "
    "\"Latitude\" DOUBLE, \"winter\" DOUBLE, \"summer\" DOUBLE, \"cwetbulb\" DOUBLE, \"grains55\" DOUBLE, "
    "\"grains50\" DOUBLE, \"grains45\" DOUBLE, \"Range\" TEXT(50) COLLATE NOCASE, \"MJ8\" BOOLEAN, "
    "\"HDCDR\" TEXT(100) COLLATE NOCASE";

} // namespace

DesignFixture::DesignFixture()
{
    m_folder.createAllDatabases();
    AppState &s = state();
    s.dbLoadData.open(s.dataPath("loaddata.mdb"));
    s.dbWeather.open(s.dataPath("wbin.mdb"));
    s.dbWeatherCust.open(s.dataPath("wbincust.mdb"));
    s.dbMJ8Tables.open(s.dataPath("mj8tables.mdb"), s.gDbPassword);

    // The job database as the builder makes it: the shipped per-job tables,
    // `nodes` from its declaration, and their indexes.
    s.dbLoadData.createTable("nodes", nodeColumnDefs());
    QFile jobSchema(sourceDir() + "/refdata/schema/loaddata.sql");
    // An ASSERT macro returns from its function and cannot be used in a constructor, so the
    // failure is recorded and the set-up goes on; an unopened file then reads as an empty script.
    if (!jobSchema.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << jobSchema.fileName().toStdString();
    s.dbLoadData.executeScript(QString::fromUtf8(jobSchema.readAll()));
    // Comes after both table steps, since an index needs its table to exist.
    CreateJobIndexes(s.dbLoadData);

    s.dbWeather.executeScript(QStringLiteral("CREATE TABLE bindata_pellix (%1);").arg(kCityColumns));
    s.dbWeatherCust.executeScript(
        QStringLiteral("CREATE TABLE bindata_cust (%1);"
                       "CREATE TABLE ACRHtg (Sorder INTEGER, Feet TEXT(50) COLLATE NOCASE, ACF TEXT(50));"
                       "CREATE TABLE ACRClg (Sorder INTEGER, Feet TEXT(50) COLLATE NOCASE, ACF TEXT(50));")
            .arg(kCityColumns));
    // The weather query as the start-up builds it: built-in cities, then the user's.
    s.dbWeather.attach(s.dataPath("wbincust.mdb"), "cust");
    // The view has to be temporary: SQLite does not let a view stored in one database refer to
    // tables of an attached one. It is evaluated at each query, so cities added later appear in
    // it.
    s.dbWeather.createTempView("bindata",
                               "SELECT * FROM main.bindata_pellix UNION ALL SELECT * FROM cust.bindata_cust");

    // No rows are inserted here. A test adds its own before its first lookup, because the design
    // reads these tables on first use.
    s.dbMJ8Tables.executeScript(
        "CREATE TABLE acf (LTEQ DOUBLE, GT DOUBLE, ACF DOUBLE);"
        "CREATE TABLE clgpsf (Latitude INTEGER, N DOUBLE, NE DOUBLE, E DOUBLE, SE DOUBLE, S DOUBLE, Horiz DOUBLE);"
        "CREATE TABLE clgpsfoct (Latitude INTEGER, N DOUBLE, NE DOUBLE, E DOUBLE, SE DOUBLE, S DOUBLE, Horiz DOUBLE);"
        "CREATE TABLE AEDHTAdr (time INTEGER, Low DOUBLE, medium DOUBLE, High DOUBLE);"
        "CREATE TABLE AEDTempGrainsOct (YrlyRange INTEGER, OTA DOUBLE, OGA DOUBLE);"
        "CREATE TABLE ClgCLFHrly (Shade BOOLEAN, time INTEGER, N DOUBLE, NE DOUBLE, E DOUBLE, SE DOUBLE, "
        "S DOUBLE, SW DOUBLE, W DOUBLE, NW DOUBLE, Horiz DOUBLE);");
}

// The grains arrive in the order 45, 50, 55 but the column list runs 55, 50, 45, so they are bound
// in reverse. The -1 in MJ8 counts as true.
void DesignFixture::addCity(const QString &st, const QString &city, double elevation, double latitude,
                            const QString &range, double grains45, double grains50, double grains55)
{
    state().dbWeather.execute(
        "INSERT INTO bindata_pellix (State, City, Elevation, Latitude, winter, summer, cwetbulb, grains55, "
        "grains50, grains45, Range, MJ8, HDCDR) VALUES (?, ?, ?, ?, 10, 90, 72, ?, ?, ?, ?, -1, '0')",
        {Value(st), Value(city), Value(elevation), Value(latitude), Value(grains55), Value(grains50), Value(grains45),
         Value(range)});
}

// The fixed numbers matter: the add/update test compares the eight stored texts with them, from
// elevation 100 to grains45 20.
void DesignFixture::addUserCity(const QString &st, const QString &city, const QString &range)
{
    state().dbWeatherCust.execute(
        "INSERT INTO bindata_cust (State, City, Elevation, Latitude, winter, summer, cwetbulb, grains55, "
        "grains50, grains45, Range, MJ8, HDCDR) VALUES (?, ?, 100, 35, 20, 95, 75, 30, 25, 20, ?, 0, '0')",
        {Value(st), Value(city), Value(range)});
}

void DesignFixture::setJobCity(const QString &st, const QString &city, const QString &winterOutdoor,
                               const QString &summerOutdoor, double winterIndoor, double summerIndoor)
{
    // The job record as the job form stores it; the live conditions stay as the test set them.
    DesignConditions record;
    record.binState = st;
    record.binCity = city;
    // Index 0 is the winter outdoor and 1 the summer outdoor temperature, both given as text.
    SetDesignTemperature(record, 0, winterOutdoor);
    SetDesignTemperature(record, 1, summerOutdoor);
    record.winterIndoor = winterIndoor;
    record.summerIndoor = summerIndoor;
    StoreJobInfo(state(), record);
}

// A negative parent is stored as null, which makes the node a root. The -999 in both partition
// columns means not set; a node counts as a partition only when both hold a real value.
void DesignFixture::addNode(int id, int parent, const QString &tag, const QString &type)
{
    state().dbLoadData.execute("INSERT INTO nodes (job, Node, Parent, Tag, Name, Type, partwtd, partstd) "
                               "VALUES ('working', ?, ?, ?, ?, ?, -999, -999)",
                               {Value(id), parent < 0 ? Value() : Value(parent), Value(tag), Value(tag), Value(type)});
}

void DesignFixture::setNodeValue(int id, const QString &column, const Value &value)
{
    JobRows(state().dbLoadData).write(id, {{column, value}});
}

} // namespace corvane::testing
