// The expanded Manual S report model: every section from the stored
// worksheet, the computed latent and ratio cells, and what a system never
// saved, an empty worksheet or another kind of item prints.
#include "reportfixture.h"

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::testing;

namespace {

// One job serves these tests: system 1 with its loads, air-load item 2 and conditioned room 3. The
// system starts without worksheet columns, so a test that needs them calls worksheet() before it
// builds the report.
class ManualSReportTest : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        addItem(0, -1, "load", "2. Corvane");
        // The half in the sensible gain shows whether the report rounds before it adds the latent
        // part.
        addItem(1, 0, "system", "System 1", "TotalHeat=41000; totalcoolsens=21000.5; totalcoollat=4000");
        addItem(2, 1, "inf", "Infiltration");
        addItem(3, 1, "room", "Living", "Type=Conditioned Area");
    }
    void worksheet()
    {
        // The trailing blanks are part of the data and must come out again. The first and third
        // rows of tables A and B have no latent column here, so the report has to work those cells
        // out.
        const std::pair<const char *, const char *> values[] = {
            {"SEQinmfg", "Acme "},    {"SEQinmodel", "F80 "},  {"SEQinahri", "F1 "},    {"SEfurnafue", "95"},
            {"SEfurnin", "80000"},    {"SEQhtg", "76000"},     {"SEQhp", "30000"},      {"SEQoutmfg", "Acme "},
            {"SEQoutmodel", "AC36 "}, {"SEQoutcoil", "C36  "}, {"SEQoutfurn", "F80 "},  {"SEQoutahri", "R1 "},
            {"SEQtotalclg", "36000"}, {"SEQsens", "27000"},    {"SEQlat", "9000"},      {"SEQtd", "20"},
            {"SEqdescfm", "1200"},    {"SEqdesshr", "0.84"},   {"SElowcfm", "1100"},    {"SEa1ra", "67"},
            {"SEa1total", "2000.5"},  {"SEa1sens", "1000"},    {"SEa2ra", "63"},        {"SEa2total", "35000"},
            {"SEa2sens", "27000"},    {"SEa2lat", "8000"},     {"SEa3ra", "71"},        {"SEa3total", "1000"},
            {"SEa3sens", "1100.5"},   {"SEhighcfm", "1300"},   {"SEb1ra", "67"},        {"SEb1total", "2000.5"},
            {"SEb1sens", "1000"},     {"SEb2ra", "63"},        {"SEb2total", "37000"},  {"SEb2sens", "29000"},
            {"SEb2lat", "8000"},      {"SEb3ra", "71"},        {"SEb3total", "2001.5"}, {"SEb3sens", "1000"},
            {"SEpdescfm", "1200"},    {"SEpra", "63"},         {"SEPTotal", "36000"},   {"SEP1Sens", "27500.2"},
            {"SEp1shr", "0.76"},      {"SEP2Sens", "28000"},   {"SEp2lat", "8000"},     {"SEP3Sens", "28000"},
            {"SEp3lat", "8000"},      {"SEp3shr", "0.78"},     {"SEP1perc", "140%"},    {"SEP2perc", "133%"},
            {"SEP3perc", "200%"},     {"SEcap47", "N/A"},      {"SEcap17", "N/A"},      {"SEThermBal", "N/A"},
            {"SESupHtgReq", "N/A"},   {"SEfurnout", "76000"},  {"SEdesrise", "50"},     {"SECalcAirFlow", "1400"}};
        // Written as text, so the report must read numbers from strings such as 2000.5 and also
        // carry N/A and 140% through.
        for (const auto &[column, value] : values)
            set(1, column, QString(value));
    }
};

// Follows the worksheet from its stored columns to the printed cells. The inputs are picked so
// that a stored cell and a computed one, or the two latent roundings, can be told apart.
TEST_F(ManualSReportTest, PrintsEverySectionOfTheStoredWorksheet)
{
    worksheet();
    // The id may carry the tree's n prefix; the other tests pass the bare number.
    const ExpandedManualSModel m = buildManualS("n1");
    EXPECT_EQ(m.reportTag, "Corvane Report - Job: 1234 - Customer: Smith");
    EXPECT_EQ(m.title, "System 1");
    // Design conditions.
    EXPECT_EQ(m.location, "Denver, CO");
    EXPECT_EQ(m.elevation, "5280 ft");
    EXPECT_EQ(m.dailyRange, "High");
    EXPECT_EQ(m.designGrains, "42.5");
    EXPECT_EQ(m.summerOutdoor, "91");
    EXPECT_EQ(m.winterIndoor, "70");
    EXPECT_EQ(m.summerHumidity, "50%");
    // Equipment, exactly as stored.
    EXPECT_EQ(m.heatingMfg, "Acme ");
    EXPECT_EQ(m.heatingAfue, "95");
    EXPECT_EQ(m.heatingInput, "80000");
    EXPECT_EQ(m.heatPumpOutput, "30000");
    EXPECT_EQ(m.coil, "C36  ");
    EXPECT_EQ(m.outdoorRef, "R1 ");
    EXPECT_EQ(m.ratedLatent, "9000");
    // MJ8 loads: the total is the unrounded sum.
    EXPECT_EQ(m.sensibleGain, "21000.5");
    EXPECT_EQ(m.latentGain, "4000");
    // 21000.5 + 4000; rounding the sensible part first would lose the half.
    EXPECT_EQ(m.totalGain, "25000.5");
    EXPECT_EQ(m.heatLoss, "41000");
    EXPECT_EQ(m.designShr, "0.84");
    // Table A rounds latent up, table B to the nearest (halves to even).
    EXPECT_EQ(m.lowerCfm, "1100");
    // 2000.5 - 1000 = 1000.5 in both tables, so only the rounding rule separates 1001 here from
    // 1000 in the next line.
    EXPECT_EQ(m.lower[0].latent, "1001");
    EXPECT_EQ(m.higher[0].latent, "1000");
    // 2001.5 - 1000 = 1001.5, whose even neighbour is 1002.
    EXPECT_EQ(m.higher[2].latent, "1002");
    EXPECT_EQ(m.lower[1].latent, "8000"); // stored
    EXPECT_EQ(m.lower[2].latent, "-100"); // sensible above total
    EXPECT_EQ(m.lower[1].shr, "0.78");    // 27000 / 35000 = 0.7714 rounded up
    EXPECT_EQ(m.lower[0].returnAir, "67");
    EXPECT_EQ(m.higherCfm, "1300");
    // Capacity at design airflow.
    EXPECT_EQ(m.designTotal, "36000");
    EXPECT_EQ(m.design[0].latent, "8500"); // 36000 - 27500.2 = 8499.8 rounded up
    // This is the stored ratio: 27500.2 / 36000 = 0.7639 would be 0.77 if it were worked out and
    // rounded up.
    EXPECT_EQ(m.design[0].shr, "0.76");
    EXPECT_EQ(m.design[1].shr, ""); // the excess-latent row has no ratio
    EXPECT_EQ(m.design[2].latent, "8000");
    EXPECT_EQ(m.totalPercent, "140%");
    EXPECT_EQ(m.latentPercent, "200%");
    // Heat pump left out, furnace data.
    EXPECT_EQ(m.capacity47, "N/A");
    EXPECT_EQ(m.supplementalHeat, "N/A");
    EXPECT_EQ(m.furnaceOutput, "76000");
    EXPECT_EQ(m.desiredRise, "50");
    EXPECT_EQ(m.calculatedAirflow, "1400");
    // A complete system raises no prompt.
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// The system has loads but no worksheet columns. Copied cells stay empty, while computed latents
// count the missing figures as 0 and print that; a ratio has no total to divide by and stays
// empty.
TEST_F(ManualSReportTest, ASystemNeverSavedPrintsEmptyCellsAndZeroLatents)
{
    const ExpandedManualSModel m = buildManualS("1");
    EXPECT_EQ(m.heatingMfg, "");
    EXPECT_EQ(m.lower[0].total, "");
    EXPECT_EQ(m.lower[0].latent, "0");
    EXPECT_EQ(m.lower[2].latent, "0");
    EXPECT_EQ(m.higher[0].latent, "0");
    EXPECT_EQ(m.design[0].latent, "0");
    EXPECT_EQ(m.lower[0].shr, "");
    EXPECT_EQ(m.totalPercent, "");
    // The loads come from the system's own totals, 21000.5 + 4000, and do not depend on the
    // worksheet.
    EXPECT_EQ(m.totalGain, "25000.5");
}

// A stored 0 differs from a column never written: the total now prints 0 instead of nothing. The
// ratio is still empty, because a total of 0 gives no quotient.
TEST_F(ManualSReportTest, AnEmptySavedWorksheetPrintsZeros)
{
    for (const char *column : {"SEa1total", "SEa1sens", "SEa2total", "SEa2sens", "SEPTotal", "SEP1Sens"})
        set(1, column, QString("0"));
    const ExpandedManualSModel m = buildManualS("1");
    EXPECT_EQ(m.lower[0].total, "0");
    EXPECT_EQ(m.lower[0].latent, "0");
    EXPECT_EQ(m.lower[0].shr, "");
    EXPECT_EQ(m.lower[1].shr, "");
}

// The worksheet sits on system 1, so a report on room 3 must not pick it up. Site data such as the
// location and grains does not depend on the kind of item and is printed for both.
TEST_F(ManualSReportTest, OtherItemsGetOnlyTheirTitleAndTheSite)
{
    worksheet();
    const ExpandedManualSModel room = buildManualS("3");
    EXPECT_EQ(room.title, "Living");
    EXPECT_EQ(room.location, "Denver, CO");
    EXPECT_EQ(room.designGrains, "42.5");
    EXPECT_EQ(room.summerOutdoor, "");
    // The humidity cell reads 0 when it is not filled, unlike the temperatures, which are empty.
    EXPECT_EQ(room.summerHumidity, "0");
    EXPECT_EQ(room.heatingMfg, "");
    // Even the computed latents are left out here; a system without a worksheet would print 0.
    EXPECT_EQ(room.lower[0].latent, "");

    // Without any room in the job a system prints the temperature grid empty.
    db().execute("DELETE FROM nodes WHERE Node = 3");
    // The build mirrors the rows again, so the deleted room is gone from the tree too. The
    // equipment still prints, which shows that the missing room affects just the site grid.
    const ExpandedManualSModel system = buildManualS("1");
    EXPECT_EQ(system.summerOutdoor, "");
    EXPECT_EQ(system.heatingMfg, "Acme ");
}

// An empty id ends the report with closed set and one message. The tag is filled all the same, and
// with job number and customer both empty it shrinks to its fixed part, without dangling
// separators.
TEST_F(ManualSReportTest, NoItemShowsTheMessageAndAnEmptyJobNumberDropsItsPart)
{
    conditions.jobNumber.clear();
    conditions.customerName.clear();
    const ExpandedManualSModel m = buildManualS("");
    EXPECT_TRUE(m.closed);
    EXPECT_EQ(m.reportTag, "Corvane Report");
    // The whole list is compared, so a second prompt would fail the test as well.
    EXPECT_EQ(prompt.messages(), QStringList{kNoReportNodeMessage});
}

} // namespace
