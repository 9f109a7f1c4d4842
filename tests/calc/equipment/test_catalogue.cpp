// Catalogue searches and the import from the equipment directory, over a
// catalogue built from the shipped schema and a small directory file.
#include "calc/equipment/catalogue.h"

#include "calc/equipment/sampledirectory.h"
#include "data/errors.h"
#include "support/testpaths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::equipment;

namespace {

class Catalogue : public ::testing::Test {
protected:
    Catalogue()
    {
        catalogue = Database::create(dir.filePath("data1.mdb"));
        QFile schema(corvane::testing::sourceDir() + "/refdata/schema/data1.sql");
        EXPECT_TRUE(schema.open(QIODevice::ReadOnly));
        catalogue.executeScript(QString::fromUtf8(schema.readAll()));
    }

    void addAc(const QString &maker, const QString &model, const QString &seer, const QString &eer,
               const QString &capacity, const QString &ref, const QString &indoorMaker = QString())
    {
        catalogue.execute("INSERT INTO ari (OutdoorUnitOEMName, ModelNumber, CoilModelNumber, FurnaceModelNumber, "
                          "SEER, EER95F, Capacity95FHigh, arirefnumber, IndoorUnitOEMName) VALUES (?,?,?,?,?,?,?,?,?)",
                          {maker, model, model + "-C", model + "-F", seer, eer, capacity, ref,
                           indoorMaker.isEmpty() ? Value() : Value(indoorMaker)});
    }

    Database makeDirectory(const QString &password = "pw")
    {
        Database d = Database::create(dir.filePath("aridata.mdb"), password);
        corvane::testing::WriteSampleDirectory(d);
        return d;
    }

    int count(const QString &table, const QString &where = "1")
    {
        return int(catalogue.scalar("SELECT count(*) FROM " + table + " WHERE " + where).integer());
    }

    QTemporaryDir dir;
    Database catalogue;
};

TEST_F(Catalogue, SearchListsRowsInInclusiveRangesForTheMaker)
{
    addAc("Acme Cooling", "Z-36", "14.00", "12.00", "27600", "R3");
    addAc("Acme Cooling", "A-24", "13.00", "11.00", "24000", "R1");
    addAc("Acme Cooling", "M-30", "13.50", "11.50", "27601", "R2"); // above the capacity range
    addAc("Acme Cooling", "N-30", "12.99", "11.50", "25000", "R4"); // below the SEER range
    addAc("Other Air", "O-24", "13.50", "11.50", "25000", "R5");    // another maker

    SearchCriteria c{"ACME COOLING", 24000, 27600, 13, 14, 11, 12, 0};
    const SearchResult r = SearchCatalogue(catalogue, EquipmentKind::AirConditioner, c);
    EXPECT_EQ(r.headings, QStringList({"Outdoor", "Coil", "Indoor", "SEER", "EER", "Capacity", "AHRI Reference"}));
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[0], QStringList({"A-24", "A-24-C", "A-24-F", "13.00", "11.00", "24000", "R1"}));
    EXPECT_EQ(r.rows[1][0], "Z-36");

    // The altitude factor raises the capacity bounds only: 24000 x 1.05 = 25200.
    c.altitudeFactor = 0.05;
    const SearchResult high = SearchCatalogue(catalogue, EquipmentKind::AirConditioner, c);
    ASSERT_EQ(high.rows.size(), 2);
    EXPECT_EQ(high.rows[0][0], "M-30");
    EXPECT_EQ(high.rows[1][0], "Z-36");

    // An empty maker finds nothing; a lower bound above the upper none either.
    EXPECT_TRUE(
        SearchCatalogue(catalogue, EquipmentKind::AirConditioner, {"", 0, 1e9, 0, 99, 0, 99, 0}).rows.isEmpty());
    EXPECT_TRUE(SearchCatalogue(catalogue, EquipmentKind::AirConditioner,
                                {"Acme Cooling", 30000, 20000, 0, 99, 0, 99, 0})
                    .rows.isEmpty());
    EXPECT_EQ(MakerList(catalogue, EquipmentKind::AirConditioner), QStringList({"Acme Cooling", "Other Air"}));
    EXPECT_TRUE(MakerList(catalogue, EquipmentKind::Furnace).isEmpty());
}

TEST_F(Catalogue, HeatPumpAndFurnaceGrids)
{
    catalogue.execute("INSERT INTO ARIHP (OutdoorUnitOEMName, ModelNumber, SEER, EER95F, hspf, Capacity95FHigh, "
                      "HighHeat47F, LowHeat17F, arirefnumber) VALUES ('Acme', 'H-36', '14', '12', '8.5', '36000', "
                      "'34000', '20000', 'H1')");
    catalogue.execute("INSERT INTO furn (OEMName, ModelNumber, HeatingCap, afue, Input, arirefnumber) "
                      "VALUES ('Acme', 'F-80', '80000', '95', '100', 'F1')");
    const SearchResult hp = SearchCatalogue(catalogue, EquipmentKind::HeatPump,
                                            {"acme", 30000, 40000, 13, 15, 8, 9, 0});
    EXPECT_EQ(hp.headings.size(), 10);
    EXPECT_EQ(hp.headings[6], "CLGCapacity@95");
    ASSERT_EQ(hp.rows.size(), 1);
    EXPECT_EQ(hp.rows[0][7], "34000");
    EXPECT_EQ(hp.rows[0][8], "20000");
    EXPECT_EQ(hp.rows[0][9], "H1");

    const SearchResult f = SearchCatalogue(catalogue, EquipmentKind::Furnace, {"Acme", 50000, 80000, 90, 95, 0, 0, 0});
    EXPECT_EQ(f.headings, QStringList({"Model#", "AFUE", "Heating Output (btuh)", "AHRI Reference", "Input (btuh)"}));
    ASSERT_EQ(f.rows.size(), 1);
    EXPECT_EQ(f.rows[0], QStringList({"F-80", "95", "80000", "F1", "100000"}));

    // A picked unit is found again by its reference, blanks and case aside.
    Recordset found = FindByReference(catalogue, EquipmentKind::Furnace, " f1 ");
    ASSERT_FALSE(found.eof());
    EXPECT_EQ(found.field("Input").text(), "100");
}

TEST_F(Catalogue, ConvertReplacesAMakersRowsOnce)
{
    Database directory = makeDirectory();
    directory.close();
    directory = OpenDirectory(dir.filePath("aridata.mdb"), "pw");
    addAc("Brook's Air", "OLD-1", "13", "11", "24000", "OLD", "Some Indoor Maker");
    addAc("Keep Me", "K-1", "13", "11", "24000", "K");

    for (int run = 0; run < 2; ++run)
        ConvertMakers(directory, catalogue, ImportKind::CoolingAndHeatPumps, {"Brook's Air"});
    EXPECT_EQ(count("ari", "OutdoorUnitOEMName = 'Brook''s Air'"), 2);
    EXPECT_EQ(count("ari", "ModelNumber = 'OLD-1'"), 0);
    EXPECT_EQ(count("ari", "OutdoorUnitOEMName = 'Keep Me'"), 1);
    EXPECT_EQ(count("ARIHP"), 1);
    // Directory capacities are thousands of Btuh.
    EXPECT_EQ(catalogue.scalar("SELECT Capacity95FHigh FROM ari WHERE ModelNumber = 'BA-24'").text(), "36000");
    EXPECT_EQ(catalogue.scalar("SELECT Capacity95FHigh FROM ari WHERE ModelNumber = 'BA-30'").text(), "24500");
    EXPECT_EQ(catalogue.scalar("SELECT LowHeat17F FROM ARIHP").text(), "20000");
    EXPECT_EQ(catalogue.scalar("SELECT hspf FROM ARIHP").text(), "8.5");
    EXPECT_TRUE(catalogue.scalar("SELECT IndoorUnitOEMName FROM ari WHERE ModelNumber = 'BA-24'").isNull());

    ConvertMakers(directory, catalogue, ImportKind::Furnaces, {"Quill \"Q\" Heat", "Other Furnace"});
    EXPECT_EQ(count("furn"), 2);
    EXPECT_EQ(catalogue.scalar("SELECT Input FROM furn WHERE ModelNumber = 'QH-60'").text(), "80");
    EXPECT_EQ(catalogue.scalar("SELECT HeatingCap FROM furn WHERE ModelNumber = 'QH-60'").text(), "60000");
    EXPECT_EQ(catalogue.scalar("SELECT pe FROM furn WHERE ModelNumber = 'QH-60'").text(), "300");

    // The directory is never written.
    EXPECT_THROW(directory.execute("DELETE FROM acmain"), Error);
}

TEST_F(Catalogue, MakerListMergesAndMarksPresence)
{
    Database directory = makeDirectory();
    addAc("Only Heat Pumps", "X", "13", "11", "24000", "X"); // only in ari here
    const QList<DirectoryMaker> makers = DirectoryMakers(directory, catalogue, ImportKind::CoolingAndHeatPumps);
    ASSERT_EQ(makers.size(), 2);
    EXPECT_EQ(makers[0].name.toLower(), "brook's air"); // names apart from letter case are one maker
    EXPECT_FALSE(makers[0].present);
    EXPECT_EQ(makers[1].name, "Only Heat Pumps");
    EXPECT_TRUE(makers[1].present);

    const QList<DirectoryMaker> furnaces = DirectoryMakers(directory, catalogue, ImportKind::Furnaces);
    ASSERT_EQ(furnaces.size(), 2);
    EXPECT_EQ(furnaces[1].name, "Quill \"Q\" Heat");
}

TEST_F(Catalogue, NullCapacityIsEmptyAndAFailureRollsTheMakerBack)
{
    Database directory = makeDirectory();
    directory.execute("INSERT INTO acmain VALUES ('Brook''s Air', 'BA-N', 'C', 'F', NULL, '14', '11', '9003')");
    ConvertMakers(directory, catalogue, ImportKind::CoolingAndHeatPumps, {"Brook's Air"});
    EXPECT_EQ(catalogue.scalar("SELECT Capacity95FHigh FROM ari WHERE ModelNumber = 'BA-N'").text(), "");
    EXPECT_FALSE(catalogue.scalar("SELECT Capacity95FHigh FROM ari WHERE ModelNumber = 'BA-N'").isNull());

    // A directory without hpmain fails after ari was replaced: nothing of the
    // maker's replacement stays.
    const int before = count("ari");
    directory.execute("DROP TABLE hpmain");
    directory.execute("INSERT INTO acmain VALUES ('Brook''s Air', 'BA-NEW', 'C', 'F', '30', '14', '11', '9004')");
    EXPECT_THROW(ConvertMakers(directory, catalogue, ImportKind::CoolingAndHeatPumps, {"Brook's Air"}), Error);
    EXPECT_EQ(count("ari"), before);
    EXPECT_EQ(count("ari", "ModelNumber = 'BA-NEW'"), 0);
    EXPECT_FALSE(catalogue.inTransaction());
}

TEST_F(Catalogue, DeleteOneMakerOrEverything)
{
    addAc("Brook's Air", "B", "13", "11", "24000", "B", "Indoor Maker");
    addAc("Keep Me", "K", "13", "11", "24000", "K");
    catalogue.execute("INSERT INTO ARIHP (OutdoorUnitOEMName) VALUES ('Brook''s Air')");
    catalogue.execute("INSERT INTO furn (OEMName) VALUES ('Brook''s Air')");
    catalogue.execute("INSERT INTO Geodata (OEMName) VALUES ('Geo')");

    DeleteMakers(catalogue, ImportKind::CoolingAndHeatPumps, {"Brook's Air"});
    EXPECT_EQ(count("ari"), 1);
    EXPECT_EQ(count("ARIHP"), 0);
    EXPECT_EQ(count("furn"), 1); // furnaces are another kind

    DeleteAllEquipment(catalogue);
    EXPECT_EQ(count("ari") + count("ARIHP") + count("furn"), 0);
    EXPECT_EQ(count("Geodata"), 1);
}

} // namespace
