// Radiator output, the shipped catalogue, the list of a system with its
// storage and the export file, and the printout's rows.
#include "designtools/radiator.h"
#include "designtools/radiatorprintout.h"

#include "data/errors.h"
#include "data/schema/installer.h"
#include "support/tempdatafolder.h"
#include "support/testpaths.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace corvane;
using namespace corvane::tools;

namespace {

TEST(RadiatorOutput, FactorTable)
{
    // A fin of -1 stands for no factor: fin baseboard has none for steam. Column, tube and wall
    // radiators share the first figure.
    const struct {
        const char *temp;
        int radiator, cast, fin;
    } rows[] = {{"Steam", 240, 240, -1}, {"150", 110, 390, 360}, {"160", 130, 450, 420},
                {"170", 150, 510, 490},  {"180", 170, 570, 565}, {"190", 190, 640, 630},
                {"200", 210, 700, 690},  {"210", 230, 750, 750}, {"215", 240, 800, 800}};
    for (const auto &r : rows) {
        for (EmitterKind k : {EmitterKind::Column, EmitterKind::Tube, EmitterKind::Wall})
            EXPECT_EQ(OutputFactor(r.temp, k), r.radiator) << r.temp;
        EXPECT_EQ(OutputFactor(r.temp, EmitterKind::CastBase), r.cast) << r.temp;
        if (r.fin < 0)
            EXPECT_FALSE(OutputFactor(r.temp, EmitterKind::FinBase).has_value());
        else
            EXPECT_EQ(OutputFactor(r.temp, EmitterKind::FinBase), r.fin) << r.temp;
    }
    // Only the listed temperatures count. 175 is not interpolated between 170 and 180.
    EXPECT_FALSE(OutputFactor("175", EmitterKind::Column).has_value());
    EXPECT_FALSE(OutputFactor("", EmitterKind::CastBase).has_value());
}

TEST(RadiatorOutput, CalcBTUHPerKind)
{
    EmitterInputs col{EmitterKind::Column, false, "2", "26", "10", "2.25", 170};
    // EDR per section x sections x factor: 2.25 x 10 x 170 = 3825. The third box holds the section
    // count, so setting it to 1 gives 382.5.
    EXPECT_EQ(CalcBTUH(col), 3825);
    col.box2 = "1";
    EXPECT_EQ(CalcBTUH(col), 382); // 382.5 to even
    col.edr = "0.75";
    EXPECT_EQ(CalcBTUH(col), 128); // 127.5 to even
    col.edr = "2.25";
    col.factor = 240;
    EXPECT_EQ(CalcBTUH(col), 540);

    // With water, the output is length times factor, 10 x 570, and the EDR is not used. With steam
    // it is the EDR times the factor, 33.5 x 240 = 8040.
    EmitterInputs cast{EmitterKind::CastBase, false, "10", "", "", "33.5", 570};
    EXPECT_EQ(CastBaseEdr(10), 33.5);
    EXPECT_EQ(CalcBTUH(cast), 5700);
    cast.steam = true;
    cast.factor = 240;
    EXPECT_EQ(CalcBTUH(cast), 8040);

    // Fin baseboard goes by length alone, 12 x 565, so an empty EDR does no harm.
    EmitterInputs fin{EmitterKind::FinBase, false, "12", "", "", "", 565};
    EXPECT_EQ(CalcBTUH(fin), 6780);

    // A wall radiator's EDR is for the whole unit: 12 x 210 = 2520. The sizes are labels here, so
    // fractions and free text in the boxes do not matter.
    EmitterInputs wall{EmitterKind::Wall, false, "13 5/16", "16 5/8", "whatever", "12", 210};
    EXPECT_EQ(CalcBTUH(wall), 2520);
    // Text that is no number reads as 0 and gives no output.
    col.edr = "abc";
    EXPECT_EQ(CalcBTUH(col), 0);
}

class Catalogue : public ::testing::Test {
protected:
    // Reads the build's own catalogue file in place. Opened read-only, it can be shared by the
    // tests without a copy.
    void SetUp() override { db.openReadOnly(QString(buildDbFilesDir(corvane::testing::buildDir()) + "/radiator.mdb")); }
    Database db;
};

TEST_F(Catalogue, EveryListEntryResolvesToARow)
{
    RadiatorCatalogue cat(db);
    int rows = 0;
    for (EmitterKind kind : {EmitterKind::Column, EmitterKind::Tube}) {
        const QStringList counts = cat.firstValues(kind);
        // An empty list would skip the loops below and check nothing, hence the assertions before
        // each one.
        ASSERT_FALSE(counts.isEmpty());
        for (const QString &count : counts) {
            const auto heights = cat.heights(kind, count);
            ASSERT_FALSE(heights.empty()) << count.toStdString();
            for (const auto &h : heights) {
                // Looks the listed height up again by its text, as a later selection would: a
                // value formatted differently in the list would find no row.
                const auto sq = cat.sqFt(kind, count, h.value);
                ASSERT_TRUE(sq.has_value());
                EXPECT_EQ(*sq, h.sqFt);
                EXPECT_GT(sq->toDouble(), 0);
                ++rows;
            }
        }
    }
    for (const QString &height : cat.firstValues(EmitterKind::Wall)) {
        for (const QString &width : cat.wallWidths(height)) {
            const auto thick = cat.wallThicknesses(height, width);
            ASSERT_FALSE(thick.empty());
            for (const auto &t : thick) {
                EXPECT_EQ(cat.wallSqFt(height, width, t.value), t.sqFt);
                ++rows;
            }
        }
    }
    // Equal counts show that the lists reach as many entries as the table has rows, so none is
    // impossible to select.
    EXPECT_EQ(rows, db.scalar("SELECT COUNT(*) FROM capacity").integer());
}

TEST_F(Catalogue, PublishedFiguresInNumberOrder)
{
    RadiatorCatalogue cat(db);
    EXPECT_EQ(cat.firstValues(EmitterKind::Column), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(cat.firstValues(EmitterKind::Tube), QStringList({"3", "4", "5", "6", "7"}));
    // The sizes are texts with fractions and are passed on unchanged, because they also serve as
    // the keys of the next lookup.
    EXPECT_EQ(cat.firstValues(EmitterKind::Wall), QStringList({"13 5/16", "18 5/16", "21 7/8", "29 1/16"}));
    EXPECT_EQ(cat.sqFt(EmitterKind::Column, "3", "38"), "5");
    EXPECT_EQ(cat.sqFt(EmitterKind::Tube, "4", "38"), "4.25");
    EXPECT_EQ(cat.wallWidths("13 5/16"), QStringList({"16 5/8", "21 7/8"}));
    EXPECT_EQ(cat.wallSqFt("13 5/16", "21 7/8", "2 7/8"), "7");
    EXPECT_FALSE(cat.sqFt(EmitterKind::Column, "1", "45").has_value());
    // Cast-iron baseboard has no catalogue entries; its EDR is worked out from the length.
    EXPECT_TRUE(cat.firstValues(EmitterKind::CastBase).isEmpty());
}

// Fills an entry for the room "Living" in the field order of RadiatorEntry. The factor is left at
// its default, so a test that needs one sets it afterwards.
RadiatorEntry entry(EmitterKind kind, const char *qty, const char *b0, const char *b1, const char *b2, const char *edr,
                    const char *btuh)
{
    return {kind, "Living", qty, b0, b1, b2, edr, btuh};
}

TEST(RadiatorList, RowsByKind)
{
    // The totals are 2.5 x 10 sections x 2 units = 50 EDR and 450 x 2 = 900 Btuh. Sections and
    // height change places between entry and row, and "2.50" is shortened to "2.5".
    const RadiatorRow col = BuildRadiatorRow(entry(EmitterKind::Column, "2", "3", "26", "10", "2.50", "450"));
    EXPECT_EQ(col, (RadiatorRow{"Living", "2", "Col", "3", "10", "26", "", "", "2.5", "50", "900"}));
    // Only the length of a fin baseboard reaches the row. The texts "x" and "y" in the other two
    // boxes are dropped.
    const RadiatorRow fin = BuildRadiatorRow(entry(EmitterKind::FinBase, "3", "12", "x", "y", "", "150"));
    EXPECT_EQ(fin, (RadiatorRow{"Living", "3", "Fin Base", "", "", "", "12", "", "", "", "450"}));
    // The wall's EDR stays as typed, "5.0", and is multiplied by the quantity only: 5 x 2 = 10.
    const RadiatorRow wall = BuildRadiatorRow(entry(EmitterKind::Wall, "2", "13 5/16", "16 5/8", "2 7/8", "5.0",
                                                    "850"));
    EXPECT_EQ(wall, (RadiatorRow{"Living", "2", "Wall", "", "", "13 5/16", "16 5/8", "2 7/8", "5.0", "10", "1700"}));
    // Cast-iron baseboard: the EDR field is the whole run's (length x 3.35);
    // the row's total counts the length once.
    const RadiatorRow cast = BuildRadiatorRow(entry(EmitterKind::CastBase, "2", "10", "", "", "33.5", "5700"));
    EXPECT_EQ(cast, (RadiatorRow{"Living", "2", "Cast Base", "", "", "", "10", "", "33.5", "67", "11400"}));
    const RadiatorRow empty = BuildRadiatorRow(entry(EmitterKind::Tube, "", "", "", "", "", ""));
    // Empty fields count as 0 in the products but still give a "0", so a total can be added up
    // from such a row.
    EXPECT_EQ(empty[8], "0");
    EXPECT_EQ(empty[10], "0");
    // 900 + 450 + 11400 = 12750, taken from the last cell of each row.
    EXPECT_EQ(RadiatorTotal({col, fin, cast}), "12750");
    EXPECT_EQ(RadiatorTotal({}), "0");
}

// A count or size below 0 or without end is refused and named by its box;
// a text that is no number reads 0 and is taken.
TEST(RadiatorList, NegativeAndEndlessEntriesAreRefused)
{
    struct Case {
        RadiatorEntry entry;
        std::vector<EntryBox> refused;
    };
    // Builds a column entry with a factor, because the check also looks at the size of the result
    // and not only at each typed number.
    const auto col = [](const char *qty, const char *sections) {
        RadiatorEntry e = entry(EmitterKind::Column, qty, "3", "26", sections, "2.5", "");
        e.factor = 170;
        return e;
    };
    // 1e999 is infinite as soon as it is read. 1e308 is still a finite number, but times 2.5 x 3 x
    // 170 = 1275 it passes the largest double, about 1.8e308, so the box holding it is refused.
    // Several bad boxes are listed with the quantity first.
    const Case cases[] = {
        {col("1", "3"), {}},
        {col("0", "0"), {}},
        {col("abc", "x"), {}},
        {col("1", "-3"), {EntryBox::Box2}},
        {col("-1", "-3"), {EntryBox::Quantity, EntryBox::Box2}},
        {col("1e308", "3"), {EntryBox::Quantity}},
        {col("2", "1e308"), {EntryBox::Box2}},
        {col("1e999", "3"), {EntryBox::Quantity}},
        {col("1", "-1e999"), {EntryBox::Box2}},
        {entry(EmitterKind::CastBase, "1", "1e999", "", "", "", ""), {EntryBox::Box0}},
        {entry(EmitterKind::FinBase, "1", "-12", "", "", "", "-6780"), {EntryBox::Box0}},
        {entry(EmitterKind::Wall, "1", "13", "-16", "2", "5", "850"), {EntryBox::Box1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RefusedEntryBoxes(c.entry), c.refused)
            << c.entry.quantity.toStdString() << " x " << c.entry.box2.toStdString();
}

TEST(RadiatorList, StoredTextRoundTrip)
{
    // The second row begins and ends with an empty cell. Both must survive, so the text may not be
    // trimmed when it is split at tabs and line ends.
    const std::vector<RadiatorRow> rows{
        {"A", "1", "Fin Base", "", "", "", "12", "", "", "", "450"},
        {"", "2", "Col", "3", "10", "26", "", "", "2.5", "50", ""},
    };
    const QString text = RadiatorListText(rows);
    // The line break stands between rows and not after the last one, so reading back gives no
    // extra empty row.
    EXPECT_EQ(text, "A\t1\tFin Base\t\t\t\t12\t\t\t\t450\r\n\t2\tCol\t3\t10\t26\t\t\t2.5\t50\t");
    EXPECT_EQ(ParseRadiatorList(text), rows);
    EXPECT_TRUE(ParseRadiatorList("").empty());
    EXPECT_EQ(RadiatorListText({}), "");
}

class RadiatorJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The installation creates loaddata.mdb in the temporary folder, so it has to come before
        // the open.
        installDataFolder({buildDbFilesDir(corvane::testing::buildDir()), folder.folder(), false});
        db.open(folder.path("loaddata.mdb"));
    }
    void system(int id, const char *name)
    {
        db.execute("INSERT INTO nodes (job, Node, Parent, Tag, Name) VALUES ('working', ?, 0, 'system', ?)",
                   {Value(id), Value(name)});
    }
    QByteArray exported()
    {
        QFile f(folder.path("sendradfile.txt"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // Members are destroyed in reverse order, so db goes first, while the folder its file lies in
    // still exists.
    corvane::testing::TempDataFolder folder;
    Database db;
};

TEST_F(RadiatorJob, ListStoredOnTheChosenSystemAndExported)
{
    system(5, "Zeta \"Up\"");
    system(3, "Alpha");
    system(9, "Mid");
    // A second job with the same node id shows that the store is limited to the working job: this
    // row's list must stay null.
    db.execute("INSERT INTO nodes (job, Node, Parent, Tag, Name) VALUES ('J1', 3, 0, 'system', 'Alpha')");
    const std::vector<RadiatorRow> rows{
        BuildRadiatorRow(entry(EmitterKind::Column, "2", "3", "26", "10", "2.5", "450"))};
    ASSERT_TRUE(StoreRadiatorList(db, 3, rows, RadiatorTotal(rows)));
    // An empty list is still stored, with the total "0". System 5 never gets one, and the export
    // tells the two apart.
    ASSERT_TRUE(StoreRadiatorList(db, 9, {}, "0"));
    EXPECT_FALSE(StoreRadiatorList(db, 42, rows, "900")); // no such system: nothing stored
    EXPECT_FALSE(SystemExists(db, 42));
    EXPECT_TRUE(SystemExists(db, 5));
    EXPECT_EQ(LoadRadiatorList(db, 3), rows);
    EXPECT_TRUE(LoadRadiatorList(db, 9).empty());
    EXPECT_EQ(db.scalar("SELECT radiatorbtuh FROM nodes WHERE job = 'working' AND Node = 3").text(), "900");
    EXPECT_TRUE(db.scalar("SELECT radiator FROM nodes WHERE job = 'J1' AND Node = 3").isNull());

    const auto systems = JobSystems(db);
    // The systems come back by name, not by id: Alpha is 3, Mid is 9 and Zeta is 5, which places
    // node 5 last.
    ASSERT_EQ(systems.size(), 3u);
    EXPECT_EQ(systems[0].node, 3);
    EXPECT_EQ(systems[2].name, "Zeta \"Up\"");

    ASSERT_TRUE(WriteRadiatorExport(db, folder.path("sendradfile.txt"), "J-7"));
    // A stored total is quoted, a missing one is the bare marker #NULL#, and a quote inside a name
    // is doubled.
    EXPECT_EQ(exported(), QByteArray("\"J-7\",\"Alpha\",\"900\"\r\n\"J-7\",\"Mid\",\"0\"\r\n"
                                     "\"J-7\",\"Zeta \"\"Up\"\"\",#NULL#\r\n"));
}

TEST_F(RadiatorJob, TypedQuotesAndLineBreaksStayInsideTheirField)
{
    // The name imitates the end of one record and the start of the next, so unescaped it would
    // read as two lines.
    system(3, "Up \"A\",\"9999\"\r\n\"J\",\"Fake\",\"1\"");
    ASSERT_TRUE(StoreRadiatorList(db, 3, {}, "450"));
    // Under this mask a new file would normally be readable by everyone, so the permissions
    // checked below must come from the export itself. The old mask is put back before the
    // assertion, which could leave the test early and pass the change on to later tests.
    const mode_t umaskBefore = ::umask(022);
    const bool written = WriteRadiatorExport(db, folder.path("sendradfile.txt"), "J \"7\"\n");
    ::umask(umaskBefore);
    ASSERT_TRUE(written);
    // The file names the customer's job: its owner alone reads it.
    EXPECT_EQ(QFile::permissions(folder.path("sendradfile.txt")),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    // One line, three fields: the reading program finds the Btuh where it belongs.
    EXPECT_EQ(exported(), QByteArray("\"J \"\"7\"\" \",\"Up \"\"A\"\",\"\"9999\"\"  \"\"J\"\",\"\"Fake\"\",\"\"1\"\"\","
                                     "\"450\"\r\n"));
}

TEST_F(RadiatorJob, JobWithoutSystemsLeavesTheExportAlone)
{
    QFile f(folder.path("sendradfile.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    // With no system to list, the export returns false before it touches the file, so the old
    // content remains.
    EXPECT_FALSE(WriteRadiatorExport(db, folder.path("sendradfile.txt"), "J"));
    EXPECT_EQ(exported(), "old");
    // The system is needed to get as far as opening the file. A path that cannot be written then
    // throws instead of returning false.
    system(1, "S");
    EXPECT_THROW(WriteRadiatorExport(db, folder.path("no/such/dir/x.txt"), "J"), Error);
}

TEST(RadiatorPrintoutModel, HeaderLinesTitleAndRows)
{
    RadiatorPrintInputs in;
    in.company = "Acme";
    in.customer = "Pat";
    in.city = "Napa";
    in.zip = "94558";
    in.systemName = "Main";
    in.total = "900";
    in.rows = {BuildRadiatorRow(entry(EmitterKind::Column, "2", "3", "26", "10", "2.5", "450"))};
    in.major = 8;
    in.minor = 1;
    in.revision = 12;
    RadiatorPrintout p = BuildRadiatorPrintout(in);
    // The title prefers the customer. The job number is used only when the customer is empty, and
    // without either the bare title remains.
    EXPECT_EQ(p.title, "Corvane Report - Customer: Pat");
    // Empty address and phone parts leave their separators standing, so these lines are never
    // quite empty.
    EXPECT_EQ(p.companyAddress, " - ,  ");
    EXPECT_EQ(p.companyPhone, " - ");
    EXPECT_EQ(p.cityLine, "Napa 94558");
    EXPECT_EQ(p.capacityLine, "Estimated Radiator Capacities for Main = 900 BTUH");
    // The first row holds the column headings, so one radiator gives two rows, and an empty list
    // still prints the headings.
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.rows[0][9], "EDM Total");
    EXPECT_EQ(p.rows[1], in.rows[0]);
    EXPECT_DOUBLE_EQ(p.columnFractions[0], 0.22);
    EXPECT_EQ(p.versionLine, "Pellix Corvane Report Version 8.1.12");

    // The same inputs are reused from here on, so each later expectation depends on the fields
    // cleared or set before it.
    in.jobNumber = "J9";
    in.customer.clear();
    in.state = "CA";
    in.zip.clear();
    EXPECT_EQ(BuildRadiatorPrintout(in).title, "Corvane Report - Job: J9");
    EXPECT_EQ(BuildRadiatorPrintout(in).cityLine, "Napa, CA");
    in.city.clear();
    in.jobNumber.clear();
    // The comma belongs to the state: without a city the line still starts with it, while without
    // a state there was none.
    EXPECT_EQ(BuildRadiatorPrintout(in).cityLine, ", CA");
    EXPECT_EQ(BuildRadiatorPrintout(in).title, "Corvane Report");
    in.rows.clear();
    in.systemName.clear();
    in.total.clear();
    p = BuildRadiatorPrintout(in);
    EXPECT_EQ(p.rows.size(), 1u);
    EXPECT_EQ(p.capacityLine, "Estimated Radiator Capacities for  =  BTUH");
}

} // namespace
