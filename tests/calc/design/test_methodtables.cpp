// The method-table cache: source order, the Shade split and key lookups.
#include "designfixture.h"

#include "calc/design/jobdesign.h"
#include "data/errors.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

TEST(MethodTables, LoadsEverySourceInOrderAndSplitsHourlyFactorsByShade)
{
    DesignFixture f;
    Database &mj8 = f.state().dbMJ8Tables;
    mj8.executeScript("INSERT INTO clgpsf VALUES (40, 20, 38, 50, 44, 40, 68);"
                      "INSERT INTO clgpsf VALUES (28, 21, 40, 52, 40, 30, 70);"
                      "INSERT INTO clgpsfoct (Latitude, N) VALUES (40, 10);"
                      "INSERT INTO AEDHTAdr VALUES (8, -14, -9, -4);"
                      "INSERT INTO AEDHTAdr VALUES (9, -12, -8, -3);"
                      "INSERT INTO AEDTempGrainsOct VALUES (85, -8, 14);"
                      "INSERT INTO ClgCLFHrly (Shade, time, N) VALUES (0, 8, 0.1);"
                      "INSERT INTO ClgCLFHrly (Shade, time, N) VALUES (-1, 8, 0.2);"
                      "INSERT INTO ClgCLFHrly (Shade, time, N) VALUES (NULL, 9, 0.3);");

    MethodTableCache &cache = f.tables(); // loads on first use
    EXPECT_EQ(cache.vsPSFJul.rowCount(), 2);
    EXPECT_EQ(cache.vsPSFJul.cell(0, "Latitude"), "40"); // source order, not sorted
    EXPECT_EQ(cache.vsPSFJul.findRow(28), 1);
    EXPECT_EQ(cache.vsPSFJul.number(1, "horiz"), 70);
    EXPECT_EQ(cache.vsPSFOct.cell(0, "NE"), ""); // a missing value is empty text
    EXPECT_EQ(cache.vsHTAdr.rowCount(), 2);
    EXPECT_EQ(cache.vsHTAdr.cell(0, "time"), "8");
    EXPECT_EQ(cache.vsTDGAOct.findRow(85), 0);
    EXPECT_FALSE(cache.vsTDGAOct.findRow(80).has_value());
    ASSERT_EQ(cache.vsHrCLFNoShade.rowCount(), 1);
    ASSERT_EQ(cache.vsHrCLFShade.rowCount(), 1);
    EXPECT_EQ(cache.vsHrCLFNoShade.cell(0, "N"), "0.1");
    EXPECT_EQ(cache.vsHrCLFShade.cell(0, "N"), "0.2"); // the row without Shade is in neither

    mj8.execute("DELETE FROM clgpsf");
    EXPECT_EQ(f.tables().vsPSFJul.rowCount(), 2); // read once, kept for the owner's lifetime
}

TEST(MethodTables, AMissingTableStopsTheLoadThere)
{
    DesignFixture f;
    f.state().dbMJ8Tables.execute("DROP TABLE AEDHTAdr");
    f.state().dbMJ8Tables.execute("INSERT INTO clgpsf (Latitude) VALUES (40)");
    MethodTableCache cache;
    EXPECT_THROW(cache.load(f.state().dbMJ8Tables), Error);
    EXPECT_EQ(cache.vsPSFJul.rowCount(), 1);
    EXPECT_TRUE(cache.vsTDGAOct.empty());
}

TEST(MethodTables, TheCacheOfAJobDesignKnowsItsColumnsWhateverOpenedFirst)
{
    // The job design is made before its method-table database is opened (the
    // program makes it at start-up): its tables have their columns from the
    // start and are read from the database opened later.
    TempDataFolder folder;
    JobDesign design(folder.state().dbMJ8Tables);
    folder.createAllDatabases();
    AppState &s = folder.state();
    s.dbMJ8Tables.open(s.dataPath("mj8tables.mdb"), s.gDbPassword);
    s.dbMJ8Tables.executeScript(
        "CREATE TABLE clgpsf (Latitude INTEGER, N DOUBLE, NE DOUBLE, E DOUBLE, SE DOUBLE, S DOUBLE, Horiz DOUBLE);"
        "CREATE TABLE clgpsfoct (Latitude INTEGER, N DOUBLE, NE DOUBLE, E DOUBLE, SE DOUBLE, S DOUBLE, Horiz DOUBLE);"
        "CREATE TABLE AEDHTAdr (time INTEGER, Low DOUBLE, medium DOUBLE, High DOUBLE);"
        "CREATE TABLE AEDTempGrainsOct (YrlyRange INTEGER, OTA DOUBLE, OGA DOUBLE);"
        "CREATE TABLE ClgCLFHrly (Shade BOOLEAN, time INTEGER, N DOUBLE, NE DOUBLE, E DOUBLE, SE DOUBLE, "
        "S DOUBLE, SW DOUBLE, W DOUBLE, NW DOUBLE, Horiz DOUBLE);"
        "INSERT INTO clgpsf VALUES (40, 35, 135, 216, 196, 149, 247);"
        "INSERT INTO ClgCLFHrly (Shade, time, N, Horiz) VALUES (0, 8, 0.48, 0.24);");

    MethodTableCache &cache = design.tables();
    EXPECT_EQ(cache.vsPSFJul.columns().size(), 7);
    EXPECT_EQ(cache.vsPSFJul.findRow(40), 0);
    EXPECT_EQ(cache.vsPSFJul.number(0, "Horiz"), 247);
    EXPECT_EQ(cache.vsHrCLFNoShade.columns().size(), 10);
    EXPECT_EQ(cache.vsHrCLFNoShade.number(0, "N"), 0.48);
}
