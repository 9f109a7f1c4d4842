// The system load report model: every printed load against the stored value it
// names, the header and scope rules, areas and totals, the summary and its
// internal-gain alert, the AED section and export row, the pies, the
// equipment page, and the failures that stop a report.
#include "reportfixture.h"

#include "calc/rollup/aed.h"
#include "data/numbers.h"
#include "job/jobrows.h"
#include "reports/systemload/reportvalues.h"

#include <QFile>

#include <cmath>
#include <functional>
#include <limits>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::testing;

namespace {

// Adds small hand-made jobs to the report fixture. Rows are written straight into the job, totals
// included, so a test can choose a printed figure without running the roll-up; tests that need
// consistent totals call rollUp after their last change to the inputs.
class SystemReportTest : public ReportFixture {
protected:
    // A system with its air-load item, totals as given.
    void smallSystem(const QString &systemColumns = {})
    {
        // Ids are fixed: load 0, system 1, air-load item 2. Tests continue from 3 for their own
        // items.
        addItem(0, -1, "load", "2. Corvane");
        addItem(1, 0, "system", "System 1", "VAV=0" + (systemColumns.isEmpty() ? "" : "; " + systemColumns));
        // Holds the duct run factors the caption reads; the system's own row does not.
        addItem(2, 1, "inf", "Infiltration");
    }
    void setTotals(int id, double heat, double sens, double lat)
    {
        set(id, "TotalHeat", heat);
        set(id, "totalcoolsens", sens);
        set(id, "totalcoollat", lat);
    }
    // A window under a room with its hourly loads: 8..19 at `flat`, 20 at `last`.
    void glassHours(int id, int parent, double flat, double last)
    {
        // Builds one column list for addItem. Twelve equal hours and a free last one let a test
        // set the peak against a known average: with flat 12000, a last hour of 19200 is 1.6 times
        // it.
        QStringList columns;
        for (int h = 8; h <= 19; ++h)
            columns << QString("aed%1=%2").arg(h).arg(flat);
        columns << QString("aed20=%1").arg(last);
        addItem(id, parent, "window", "Window", columns.join("; "));
    }
    QString leadFile()
    {
        QFile f(lead->path());
        // A file that cannot be opened gives a marker text, which keeps "never written" apart from
        // "written but empty".
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString("<none>");
    }
};

// The loads the report's component rows name: each item's own loads summed
// by kind over the subtree, walked here independently of the report.
struct KindSums {
    // Keyed by item tag; the three numbers are heat, sensible and latent. Asking for a tag the
    // subtree lacks creates an entry of zeros, which is the expected row for that kind.
    QHash<QString, std::array<double, 3>> load;
};

// Adds the item itself and then everything below it, so for a room its own loads count as the room
// kind.
void sumBelow(const JobRows &rows, int id, KindSums &sums)
{
    const auto row = rows.node(id);
    if (row) {
        // The reference is finished with before the recursion starts, since inserting new tags
        // there can move the entries of the hash.
        auto &s = sums.load[row->tag()];
        s[0] += row->number("HeatLoad");
        s[1] += row->number("CoolLoadSens");
        s[2] += row->number("CoolLoadLat");
    }
    for (const NodeRow &child : rows.children(id))
        sumBelow(rows, child.id(), sums);
}

// Compares the printed cells with the rows behind them for a system, a zone and rooms of one
// rolled-up house. The component rows are summed again here from the single items, so a report
// that skipped or doubled an item would differ.
TEST_F(SystemReportTest, EveryPrintedLoadOfTheHouseIsTheStoredValueItNames)
{
    loadSizedHouse();
    set(1, "pipeloss", 250);
    set(1, "humidloss", 750);
    // Comes after the sizes and the two losses are set, because the stored totals compared below
    // must belong to those inputs.
    rollUp(1);
    JobRows rows(db());
    // The items cover different scopes, and the branches below pick the source of each row by tag.
    for (int id : {1, 5, 6, 11, 14, 15, 18}) {
        SCOPED_TRACE(id);
        const SystemReportModel m = build(QString::number(id));
        // A failed report is only partly filled, so further comparisons would just add noise.
        ASSERT_EQ(m.failure, "");
        const NodeRow row = *rows.node(id);
        // Totals are stored with fractions and printed whole, halves up.
        auto stored = [&](const char *column) { return NumberText(RoundHalfUp(row.number(column), 0)); };
        EXPECT_EQ(m.subtotalHeat, stored("TotalHeat"));
        EXPECT_EQ(m.subtotalSensible, stored("totalcoolsens"));
        EXPECT_EQ(m.subtotalLatent, stored("totalcoollat"));
        EXPECT_EQ(m.totalHeating, stored("TotalHeat"));
        // Each part is rounded before the addition: 10.5 and 10.5 would print 22, while rounding
        // their sum would give 21.
        EXPECT_EQ(m.totalCooling,
                  NumberText(RoundHalfUp(row.number("totalcoolsens"), 0) + RoundHalfUp(row.number("totalcoollat"), 0)));
        EXPECT_EQ(m.rows[Infiltration].loss, NumberText(row.number("InfHeat")));
        EXPECT_EQ(m.rows[Infiltration].sensible, NumberText(row.number("InfCoolSens")));
        EXPECT_EQ(m.rows[Infiltration].latent, NumberText(row.number("InfCoolLat")));

        KindSums sums;
        sumBelow(rows, id, sums);
        const std::pair<SummaryRow, const char *> kinds[] = {{Walls, "wall"},
                                                             {Windows, "window"},
                                                             {Doors, "door"},
                                                             {Ceilings, "ceiling"},
                                                             {Skylights, "skylight"},
                                                             {Floors, "floor"},
                                                             {RoomInternalLoads, "room"}};
        for (const auto &[summaryRow, tag] : kinds) {
            SCOPED_TRACE(tag);
            EXPECT_EQ(m.rows[summaryRow].loss, NumberText(sums.load[tag][0]));
            EXPECT_EQ(m.rows[summaryRow].sensible, NumberText(sums.load[tag][1]));
            EXPECT_EQ(m.rows[summaryRow].latent, NumberText(sums.load[tag][2]));
        }

        // A zone prints ventilation, duct and blower as sums over its rooms, not from its own
        // columns.
        if (row.tag() == "zone") {
            double vent = 0, duct = 0, blower = 0;
            for (const NodeRow &room : rows.children(id)) {
                // Rounds after each room as the report does; rounding once at the end can differ
                // by one or more.
                vent = RoundHalfEven(vent + room.number("ventheat"), 0);
                duct = RoundHalfEven(duct + room.number("ductheat"), 0);
                blower = RoundHalfEven(blower + room.number("SysCoolSens"), 0);
            }
            EXPECT_EQ(m.rows[Ventilation].loss, NumberText(vent));
            EXPECT_EQ(m.rows[DuctLoad].loss, NumberText(duct));
            EXPECT_EQ(m.rows[BlowerLoad].sensible, NumberText(blower));
        } else {
            EXPECT_EQ(m.rows[Ventilation].loss, NumberText(row.number("ventheat")));
            EXPECT_EQ(m.rows[Ventilation].sensible, NumberText(row.number("ventcoolsens")));
            EXPECT_EQ(m.rows[Ventilation].latent, NumberText(row.number("ventcoollat")));
            // The duct cells are the stored text itself, so an empty column stays empty, whereas
            // the ventilation cells above go through a number and print 0.
            EXPECT_EQ(m.rows[DuctLoad].loss, row.value("ductheat").text());
            EXPECT_EQ(m.rows[DuctLoad].sensible, row.value("ductcoolsens").text());
            EXPECT_EQ(m.rows[DuctLoad].latent, row.value("ductcoollat").text());
        }
        if (row.tag() == "system") {
            // A system has no blower heat loss, and its blower gain is its own sensible load, not
            // the column that rooms use.
            EXPECT_EQ(m.rows[BlowerLoad].loss, "");
            EXPECT_EQ(m.rows[BlowerLoad].sensible, row.value("CoolLoadSens").text());
            EXPECT_EQ(m.rows[PipingLoad].loss, "250");
            EXPECT_EQ(m.rows[HumidificationLoad].loss, "750");
        } else if (row.tag() == "room") {
            EXPECT_EQ(m.rows[BlowerLoad].loss, row.value("Sysheat").text());
            EXPECT_EQ(m.rows[BlowerLoad].sensible, row.value("SysCoolSens").text());
            EXPECT_EQ(m.rows[BlowerLoad].latent, row.value("SysCoolLat").text());
            EXPECT_EQ(m.rows[PipingLoad].loss, "");
        }
        // These gain cells read 0 for each scope, even where the loss cell beside them is empty.
        EXPECT_EQ(m.rows[PipingLoad].sensible, "0");
        EXPECT_EQ(m.rows[HumidificationLoad].latent, "0");
    }
    // The system's export row holds its printed totals.
    const SystemReportModel m = build("1");
    // System 1 has been built twice by now, yet the file holds a single row.
    EXPECT_EQ(leadFile(), LeadLine({"System 1", m.totalHeating, m.totalCooling, m.subtotalSensible, m.subtotalLatent}));
}

// The procedure in the title depends on both the item's scope and the system's VAV value. With 1
// the system is average and its zone peak; with 2 a room is peak as well; with 0 the room is
// average.
TEST_F(SystemReportTest, TitlesFollowTheScopeAndTheProcedure)
{
    loadJobFile("house.job");
    set(1, "VAV", 1);
    EXPECT_EQ(build("1").title, "System 1   (Average Load Procedure)");
    EXPECT_EQ(build("n5").title, "Zone 1   (Peak Load Procedure)");
    set(1, "VAV", 2);
    EXPECT_EQ(build("6").title, "Kitchen   (Peak Load Procedure)");
    set(1, "VAV", 0);
    EXPECT_EQ(build("6").title, "Kitchen   (Average Load Procedure)");

    // A wall is neither system, zone nor room: it gets its bare name, no procedure, no areas or
    // temperatures and a caption without factors, but still the site data.
    const SystemReportModel wall = build(SystemReportKind::Chart, "7");
    EXPECT_EQ(wall.title, "South Wall");
    EXPECT_EQ(wall.chartTitle, "South Wall   Load Chart");
    EXPECT_EQ(wall.heatedArea, "0");
    EXPECT_EQ(wall.summerOutdoor, "");
    EXPECT_EQ(wall.location, "Denver, CO");
    EXPECT_EQ(wall.designGrains, "42.5");
    EXPECT_EQ(wall.ductCaption, "Duct Loss/Gain");
    EXPECT_EQ(build(SystemReportKind::All, "1").chartTitle, "System 1   Load Chart");
    EXPECT_EQ(build("1").chartTitle, "System Graphs"); // the base variant has no chart page
    EXPECT_EQ(build("1").reportTag, "Corvane Report - Job: 1234 - Customer: Smith");
}

// Room type decides which sum a room joins. Living, 20 x 15 = 300, counts for both; Shop, 10 x 10
// = 100, only for heating; Garage, 30 x 30 = 900, for neither. That gives 400 heated and 300
// cooled.
TEST_F(SystemReportTest, AreasCountEachRoomByItsTypeAndTheDuctFactorsNameTheAirLoadItem)
{
    smallSystem();
    // The caption prints the run factors the roll-up applies, summed over
    // the runs; the air-load item's duct load columns are not factors.
    set(2, "ductheat", 2343);
    set(2, "ductcoolsens", 1745);
    set(2, "ductheat1", 0.1);
    set(2, "ductheat3", 0.02345);
    set(2, "ductcoolsens2", 0.05);
    addItem(3, 1, "room", "Living", "Type=Conditioned Area; Length=20; Width=15");
    addItem(4, 1, "room", "Shop", "Type=Heated, not Cooled Area; Length=10; Width=10");
    addItem(5, 1, "room", "Garage", "Type=Unconditioned Area; Length=30; Width=30");
    // A second system without rooms, in a job that does have rooms, checks that areas and factors
    // are taken per system.
    addItem(10, 0, "system", "System 2", "VAV=0");
    addItem(11, 10, "inf", "Infiltration");
    const SystemReportModel m = build("1");
    EXPECT_EQ(m.heatedArea, "400 Sq.Ft.");
    EXPECT_EQ(m.cooledArea, "300 Sq.Ft.");
    EXPECT_EQ(m.summerOutdoor, "91");
    EXPECT_EQ(m.winterIndoor, "70");
    // 0.1 + 0.02345 = 0.12345, printed to three decimals. Had the load columns 2343 and 1745 been
    // used, the caption would show thousands.
    EXPECT_EQ(m.ductCaption, "Duct Loss/Gain   EHLF=0.123 ESGF=0.05");
    EXPECT_EQ(build("3").heatedArea, "300 Sq.Ft.");
    const SystemReportModel empty = build("10");
    // The unit is printed because the job has rooms elsewhere; a job with none at all prints a
    // bare 0.
    EXPECT_EQ(empty.heatedArea, "0 Sq.Ft.");
    EXPECT_EQ(empty.cooledArea, "0 Sq.Ft.");
    EXPECT_EQ(empty.ductCaption, "Duct Loss/Gain   EHLF=0 ESGF=0");
}

// Here the whole job lacks rooms, not just the system, so area, temperatures and duct factors keep
// their unfilled values, yet the report does not fail.
TEST_F(SystemReportTest, AJobWithoutRoomsPrintsNoAreasTemperaturesOrDuctFactors)
{
    smallSystem();
    const SystemReportModel m = build("1");
    EXPECT_EQ(m.failure, "");
    EXPECT_EQ(m.heatedArea, "0");
    EXPECT_EQ(m.summerOutdoor, "");
    EXPECT_EQ(m.ductCaption, "Duct Loss/Gain");
}

TEST_F(SystemReportTest, TotalsKwBaseboardAndTons)
{
    struct Case {
        double heat, sens, lat;
        const char *kw, *baseboard, *totalTons, *sensibleTons;
    };
    const Case cases[] = {
        {3447, 20000, 5000, "1", "7", "2.08", "2.22"},
        {3448, 0, 0, "2", "7", "0", "0"},
        {30600, 9000.4, 0, "9", "60", "0.75", "1"},
    };
    smallSystem();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.heat);
        setTotals(1, c.heat, c.sens, c.lat);
        const SystemReportModel m = build("1");
        EXPECT_EQ(m.totalHeating, NumberText(c.heat));
        EXPECT_EQ(m.kw, c.kw);
        EXPECT_TRUE(m.kwShown);
        EXPECT_EQ(m.baseboard, c.baseboard);
        EXPECT_TRUE(m.baseboardShown);
        // The sensible part is rounded first, so 9000.4 enters the total as 9000 and gives 9000 /
        // 12000 = 0.75 tons.
        EXPECT_EQ(m.totalCooling, NumberText(RoundHalfUp(c.sens, 0) + c.lat));
        EXPECT_EQ(m.totalTons, c.totalTons);
        EXPECT_EQ(m.sensibleTons, c.sensibleTons);
    }
    // Each setting hides its own line: a baseboard rate of 100 is just too small, and a divisor of
    // 0 leaves no sensible tons.
    state().gBaseboardBtuPerFt = 100;
    state().gShowKW = false;
    state().gShowTotalPerTon = false;
    state().gSensPerTon = 0;
    const SystemReportModel hidden = build("1");
    EXPECT_FALSE(hidden.baseboardShown);
    EXPECT_FALSE(hidden.kwShown);
    EXPECT_FALSE(hidden.totalTonsShown);
    EXPECT_FALSE(hidden.sensibleTonsShown);
    // Hiding lines leaves the totals alone; 30600 is still stored from the last case.
    EXPECT_EQ(hidden.totalHeating, "30600");
    state().gBaseboardBtuPerFt = 101;
    EXPECT_TRUE(build("1").baseboardShown);
}

// The limit is 2860. A room gain of 2859 alerts, 2860 does not, and reports on the zone or the
// room stay silent although they contain the same low gain.
TEST_F(SystemReportTest, InternalGainAlertAtTheThresholdAndOnlyForSystems)
{
    smallSystem();
    addItem(3, 1, "zone", "Zone 1");
    addItem(4, 3, "room", "Living", "Type=Conditioned Area; Length=10; Width=10; CoolLoadSens=2859");
    rollUp(1);
    state().gIntLoadAlert = true;
    state().gIntLoadAlertBtuh = 2860;
    build("1");
    EXPECT_EQ(prompt.messages(), QStringList{"Your Internal Sensible Cooling Gain is below 2860 BTUH for System 1"});
    // The messages gather over builds, so they are cleared before silence can be checked.
    prompt.clear();
    build("3");
    build("4");
    EXPECT_TRUE(prompt.messages().isEmpty());
    set(4, "CoolLoadSens", 2860);
    // No roll-up runs after the change, so the gain compared with the limit comes from the room's
    // row and not from a stored system total.
    build("1");
    EXPECT_TRUE(prompt.messages().isEmpty());
    set(4, "CoolLoadSens", 100);
    state().gIntLoadAlert = false;
    // 100 is far below the limit, so only the switch keeps the message away.
    build("1");
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// The month is stored on the system alone. The room report has to find its system and shows the
// same month, also after it changes from 1, October, to 2, July.
TEST_F(SystemReportTest, HeadingNamesTheLoadMonthOfTheItemsSystem)
{
    smallSystem("LoadMonth=1");
    addItem(3, 1, "room", "Living", "Type=Conditioned Area; Length=10; Width=10");
    EXPECT_EQ(build("1").summaryHeading, "Heat/Loss Summary (October Heat Load Calculations)");
    EXPECT_EQ(build("3").summaryHeading, "Heat/Loss Summary (October Heat Load Calculations)");
    set(1, "LoadMonth", 2);
    EXPECT_EQ(build("3").summaryHeading, "Heat/Loss Summary (July Heat Load Calculations)");
}

// The excursion is the peak hour less 1.3 times the average of 12000, which is 15600: 19200 leaves
// 3600 and 18000 leaves 2400. Averaging hour 20 in as well would give 12553.8 and an excursion of
// 2880. Advice starts above 1.3 and turns strong above 1.5, so both exact limits fall on the
// milder side.
TEST_F(SystemReportTest, AedExcursionAndAdvisoryAtTheLimits)
{
    struct Case {
        double last;
        const char *excursion;
        QString advice;
    };
    const Case cases[] = {
        {19200, "3600", kStrongAedMessage},   // 1.6 x the average
        {18000, "2400", kModerateAedMessage}, // exactly 1.5 x
        {15600, "0", ""},                     // exactly 1.3 x
    };
    smallSystem();
    addItem(3, 1, "room", "Living", "Type=Conditioned Area; Length=10; Width=10");
    addItem(4, 3, "wall", "Wall");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.last);
        // Removes the window of the previous case, as a second one would change both average and
        // peak. On the first pass there is nothing to delete.
        db().execute("DELETE FROM nodes WHERE Node = 5");
        glassHours(5, 4, 12000, c.last);
        setTotals(1, 0, 10000, 1000);
        const SystemReportModel m = build("1");
        EXPECT_EQ(m.aedExcursion, c.excursion);
        EXPECT_EQ(m.aedAdvice, c.advice);
        EXPECT_EQ(m.subtotalSensible, "10000"); // the excursion stands in its own row
        // 10000 + 1000; the excursion is not added to the cooling total.
        EXPECT_EQ(m.totalCooling, "11000");
        const SystemReportModel room = build("3");
        // The only window lies under this room, so its excursion equals the system's, but the
        // advice is kept for the system report.
        EXPECT_EQ(room.aedExcursion, c.excursion);
        EXPECT_EQ(room.aedAdvice, "");
    }
}

// With VAV set to 1 a zone prints peak glass gains, so its subtotal can no longer be the stored
// total and must be the sum of its printed rows.
TEST_F(SystemReportTest, ZonesOfAVariableAirVolumeSystemPrintTheirGlassPeaks)
{
    loadSizedHouse();
    set(1, "VAV", 1);
    // The roll-up must see the new VAV value, so it runs after the change.
    rollUp(1);
    const SystemReportModel zone = build("5");
    EXPECT_EQ(zone.aedExcursion, "n/a");
    EXPECT_EQ(zone.rows[Windows].sensible, "2500");
    EXPECT_EQ(zone.rows[Skylights].sensible, "0");
    double sens = 0;
    // The rows that make up a zone's gain; piping and humidification are left out.
    for (SummaryRow r : {Walls, Windows, Doors, Ceilings, Skylights, Floors, RoomInternalLoads, BlowerLoad,
                         Infiltration, Ventilation, DuctLoad})
        sens += Val(zone.rows[r].sensible);
    EXPECT_EQ(zone.subtotalSensible, NumberText(sens));
    EXPECT_EQ(zone.totalCooling, NumberText(sens + Val(zone.subtotalLatent)));
    EXPECT_EQ(zone.aedAdvice, "");
    // The system itself keeps the AED branch and its stored gains.
    const SystemReportModel system = build("1");
    EXPECT_NE(system.aedExcursion, "n/a");
    // The same house shows 3600 for windows here against 2500 in the zone, so the zone's peak rule
    // has not leaked into the system.
    EXPECT_EQ(system.rows[Windows].sensible, "3600");
}

// Two duct losses of 20000.4 pass the signed 16-bit limit of 32767. Rounding at each step gives
// 20000, then 40000.4 and so 40000; one rounding at the end would give 40001.
TEST_F(SystemReportTest, ZoneSumsAboveSixteenBitsPrintAndAZoneWithoutRoomsSaysSo)
{
    smallSystem();
    addItem(3, 1, "zone", "Zone 1");
    for (int id : {4, 5})
        addItem(id, 3, "room", "Room",
                "Type=Conditioned Area; Length=10; Width=10; ventheat=0; ventcoolsens=0; "
                "ventcoollat=0; ductheat=20000.4; ductcoolsens=0; ductcoollat=0; SysCoolSens=0");
    const SystemReportModel m = build("3");
    EXPECT_EQ(m.failure, "");
    EXPECT_EQ(m.rows[DuctLoad].loss, "40000");
    // Added after the first build, and picked up because the next build mirrors the rows again.
    addItem(6, 1, "zone", "Zone 2");
    const SystemReportModel empty = build("6");
    // The list holds just this message, so the zone with rooms raised none. The empty zone still
    // gets a report, with sums of 0.
    EXPECT_EQ(prompt.messages(), QStringList{"Error: Found a Zone with no rooms!"});
    EXPECT_EQ(empty.rows[DuctLoad].loss, "0");
    EXPECT_EQ(empty.rows[BlowerLoad].sensible, "0");
}

// Duct and humidification cells copy the stored text, so an empty column prints nothing;
// infiltration is read as a number and prints 0.
TEST_F(SystemReportTest, EmptyStoredColumnsPrintEmptyOrZeroByTheirForm)
{
    smallSystem();
    addItem(3, 1, "room", "Living", "Type=Conditioned Area; Length=10; Width=10");
    set(1, "ductheat", Value());
    set(1, "humidloss", Value());
    set(1, "InfHeat", Value());
    // The chart variant is included because its pies are built from the same cells and must cope
    // with the empty ones.
    for (SystemReportKind kind : {SystemReportKind::Base, SystemReportKind::Chart}) {
        const SystemReportModel m = build(kind, "1");
        EXPECT_EQ(m.failure, "");
        EXPECT_EQ(m.rows[DuctLoad].loss, "");
        EXPECT_EQ(m.rows[HumidificationLoad].loss, "");
        EXPECT_EQ(m.rows[Infiltration].loss, "0");
    }
}

// A length that is no number stops the report at the area step. Cells filled earlier keep their
// text, later ones their initial value, and the room is named both in the failure and in the one
// message shown.
TEST_F(SystemReportTest, NonNumericRoomDimensionsStopTheReportNamingTheRoom)
{
    smallSystem();
    setTotals(1, 5000, 0, 0);
    addItem(3, 1, "room", "Master Bedroom", "Type=Conditioned Area; Length=abc; Width=10");
    const SystemReportModel m = build("1");
    EXPECT_TRUE(m.failure.contains("Master Bedroom")) << m.failure.toStdString();
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages()[0].contains("arSystemReport"));
    EXPECT_TRUE(prompt.messages()[0].contains("Master Bedroom"));
    EXPECT_EQ(m.title, "System 1   (Average Load Procedure)"); // filled before the failure
    EXPECT_EQ(m.heatedArea, "0");
    // The stored total is 5000, so a 0 here shows that the totals were never filled.
    EXPECT_EQ(m.totalHeating, "0"); // not reached
}

// An infinite load must end the report and not reach a printed cell. The first half puts it on a
// wall, the second on the system's own total, and each failure names the item that holds the
// value.
TEST_F(SystemReportTest, ANonFiniteStoredLoadStopsTheReportNamingTheItem)
{
    smallSystem();
    addItem(3, 1, "room", "Living", "Type=Conditioned Area; Length=10; Width=10");
    addItem(4, 3, "wall", "North Wall", "HeatLoad=100");
    set(4, "HeatLoad", std::numeric_limits<double>::infinity());
    const SystemReportModel m = build(SystemReportKind::All, "1");
    EXPECT_TRUE(m.failure.contains("North Wall")) << m.failure.toStdString();
    for (const SummaryCells &cells : m.rows)
        for (const QString &text : {cells.area, cells.loss, cells.sensible, cells.latent})
            EXPECT_FALSE(text.contains("inf") || text.contains("nan")) << text.toStdString();
    // The All variant would otherwise have charts; a failed report has none.
    EXPECT_FALSE(m.lossChart.has_value());

    set(4, "HeatLoad", 100);
    set(1, "TotalHeat", std::numeric_limits<double>::infinity());
    const SystemReportModel total = build("1");
    EXPECT_TRUE(total.failure.contains("System 1")) << total.failure.toStdString();
    EXPECT_EQ(total.totalHeating, "0");
}

// A start counts even if it ends at once: the closed report, the normal one and the Manual S
// report share one counter and make 3.
TEST_F(SystemReportTest, NoItemShowsTheMessageAndEveryStartCounts)
{
    smallSystem();
    const SystemReportModel m = build("");
    EXPECT_TRUE(m.closed);
    EXPECT_EQ(prompt.messages(), QStringList{kNoReportNodeMessage});
    EXPECT_EQ(prompt.records().back().icon, PromptIcon::Information);
    build("1");
    buildManualS("1");
    EXPECT_EQ(reportCount, 3);
}

// Calls the report function directly, because build() would mirror the rows anew and bring the
// removed node back. The sources hold a pointer to the tree, so the removal after sources() still
// reaches the report.
TEST_F(SystemReportTest, AnItemMissingFromTheJobTreeIsReported)
{
    smallSystem();
    const SystemReportSources s = sources();
    tree.remove("n1");
    const SystemReportModel m = BuildSystemReport(SystemReportKind::Base, "1", s);
    EXPECT_TRUE(m.failure.contains("n1"));
    // The title comes from the tree, so it stays empty when the node is not found.
    EXPECT_EQ(m.title, "");
}

// With no tree the title is made from the job rows, and the name prefix is put in front of the
// name. An id that has no row is reported with the n prefix, as a missing tree node is.
TEST_F(SystemReportTest, WithoutATreeTheTitlesAreTheLoadedItemTexts)
{
    smallSystem();
    set(1, "nameprefix", "Main");
    SystemReportSources s = sources();
    s.tree = nullptr;
    EXPECT_EQ(BuildSystemReport(SystemReportKind::Base, "1", s).title, "Main System 1   (Average Load Procedure)");
    const SystemReportModel missing = BuildSystemReport(SystemReportKind::Base, "99", s);
    EXPECT_TRUE(missing.failure.contains("n99"));
}

// A room report must not even create the file. The second system report adds no further row, and
// the cooling field is 2000 + 300 = 2300.
TEST_F(SystemReportTest, ExportRowsAreWrittenForSystemsOnlyOncePerSystem)
{
    smallSystem();
    setTotals(1, 1000, 2000, 300);
    addItem(3, 1, "room", "Living", "Type=Conditioned Area; Length=10; Width=10");
    build("3");
    EXPECT_EQ(leadFile(), "<none>");
    build("1");
    build("1");
    EXPECT_EQ(leadFile(), "\"System 1\",\"1000\",\"2300\",\"2000\",\"300\"\r\n");
}

// Ties the pies to the printed cells: windows and skylights share a slice, a gain slice is
// sensible plus latent, and labels are percentages of the pie's own total.
TEST_F(SystemReportTest, PieSlicesAndLabelsComeFromThePrintedSummary)
{
    loadSizedHouse();
    set(1, "pipeloss", 250);
    set(1, "humidloss", 750);
    rollUp(1);
    const SystemReportModel m = build(SystemReportKind::Chart, "1");
    // Both charts are optional and dereferenced below, so the test stops here if one is missing.
    ASSERT_TRUE(m.lossChart && m.gainChart);
    EXPECT_EQ(m.lossChart->caption, "Heat Loss Percentages");
    EXPECT_EQ(m.gainChart->caption, "Heat Gain Percentages");
    const QStringList lossLegends{"Walls",    "Windows & Skylights", "Doors",        "Ceilings",
                                  "Floors",   "Misc System Loss",    "Infiltration", "Ventilation",
                                  "Duct Loss"};
    const QStringList gainLegends{"Walls",          "Windows & Skylights", "Doors",       "Ceilings", "Floors",
                                  "Internal Gains", "Infiltration",        "Ventilation", "Duct Loss"};
    // Summed from the slices and not from the report's totals, which also hold loads the pies
    // leave out.
    double lossTotal = 0, gainTotal = 0;
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(m.lossChart->slices[i].legend, lossLegends[i]);
        EXPECT_EQ(m.gainChart->slices[i].legend, gainLegends[i]);
        lossTotal += m.lossChart->slices[i].value;
        gainTotal += m.gainChart->slices[i].value;
    }
    auto loss = [&](SummaryRow r) { return Val(m.rows[r].loss); };
    auto gain = [&](SummaryRow r) { return Val(m.rows[r].sensible) + Val(m.rows[r].latent); };
    EXPECT_EQ(m.lossChart->slices[0].value, loss(Walls));
    EXPECT_EQ(m.lossChart->slices[1].value, loss(Windows) + loss(Skylights));
    // Humidification 750 and piping 250 share this slice.
    EXPECT_EQ(m.lossChart->slices[5].value, 1000); // humidification + piping
    EXPECT_EQ(m.lossChart->slices[8].value, loss(DuctLoad));
    EXPECT_EQ(m.gainChart->slices[1].value, gain(Windows) + gain(Skylights));
    EXPECT_EQ(m.gainChart->slices[5].value, gain(RoomInternalLoads));
    EXPECT_EQ(m.lossChart->slices[0].label, PieLabel(loss(Walls), lossTotal));
    EXPECT_EQ(m.gainChart->slices[1].label, PieLabel(gain(Windows) + gain(Skylights), gainTotal));
    // The blower load never enters a pie.
    EXPECT_NE(Val(m.rows[BlowerLoad].sensible), 0);
    double gainsWithoutBlower = 0;
    for (SummaryRow r :
         {Walls, Windows, Doors, Ceilings, Skylights, Floors, RoomInternalLoads, Infiltration, Ventilation, DuctLoad})
        gainsWithoutBlower += gain(r);
    // The slices and the cells are added in a different order, so the comparison allows for
    // rounding in the last bits.
    EXPECT_DOUBLE_EQ(gainTotal, gainsWithoutBlower);
    // The same page in both charted variants.
    const SystemReportModel all = build(SystemReportKind::All, "1");
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(all.lossChart->slices[i].label, m.lossChart->slices[i].label);
}

// The wall's 1234 is the whole loss: 1234 / 1234 is 100%, and the other eight slices are 0%.
TEST_F(SystemReportTest, WallsOnlyGiveOneFullSlice)
{
    smallSystem();
    addItem(3, 1, "room", "Living", "Type=Conditioned Area; Length=10; Width=10");
    addItem(4, 3, "wall", "Wall", "HeatLoad=1234");
    const SystemReportModel m = build(SystemReportKind::Chart, "3");
    EXPECT_EQ(m.lossChart->slices[0].label, "100%");
    for (int i = 1; i < 9; ++i)
        EXPECT_EQ(m.lossChart->slices[i].label, "0%");
}

// Gives the system chosen equipment with catalogue rows and loads at the edge of its capacities:
// sensible 27000 against 27000, latent 9001 against 9000, total 36001 against 36000 and heating
// 50000 against 40000 from the furnace or 52000 from the heat pump.
class EquipmentPageTest : public SystemReportTest {
protected:
    void SetUp() override
    {
        SystemReportTest::SetUp();
        smallSystem("SEQhtg=40000; SEQhp=52000; SEQtotalclg=36000; SEQsens=27000; SEQlat=9000");
        // As the system editor stores them: each text with a blank appended, the coil with two.
        const std::pair<const char *, const char *> texts[] = {
            {"SEQinmfg", "Acme "},    {"SEQinmodel", "F80 "},  {"SEQinahri", "F1 "},   {"SEQoutmfg", "Acme "},
            {"SEQoutmodel", "AC36 "}, {"SEQoutcoil", "C36  "}, {"SEQoutfurn", "F80 "}, {"SEQoutahri", "R1 "}};
        for (const auto &[column, text] : texts)
            set(1, column, QString(text));
        setTotals(1, 50000, 27000, 9001);
        addItem(3, 1, "room", "Living", "Type=Conditioned Area; Length=10; Width=10");
        // Creates the catalogue on this first call, which also makes later builds pass it to the
        // report.
        catalogue().execute("INSERT INTO furn (arirefnumber, afue, Input) VALUES ('F1', '80', '80')");
        catalogue().execute("INSERT INTO ari (arirefnumber, SEER, EER95F) VALUES ('R1', '13', '11.2')");
    }
};

TEST_F(EquipmentPageTest, PrintsTheChosenEquipmentTheCatalogueFiguresAndTheVerdicts)
{
    const SystemReportModel m = build(SystemReportKind::ManualS, "1");
    ASSERT_EQ(m.failure, "");
    ASSERT_TRUE(m.equipment);
    const EquipmentPage &p = *m.equipment;
    EXPECT_EQ(p.location, "Denver, CO");
    EXPECT_EQ(p.humidity, "50%");
    EXPECT_EQ(p.designGrains, "42.5");
    EXPECT_EQ(p.heatingAcf, "0.85");
    EXPECT_EQ(p.coolingAcf, "0.95");
    EXPECT_EQ(p.heatingMfg, "Acme ");
    EXPECT_EQ(p.coil, "C36  ");
    // The stored references end in a blank; the look-ups still find their rows.
    EXPECT_EQ(p.afue, "80");
    // The furnace row stores 80, in thousands, and the page prints the full figure.
    EXPECT_EQ(p.heatingInput, "80000");
    EXPECT_EQ(p.seerLine, "13  -  11.2");
    // The reference has a row only in the air conditioner table, which offers no such figure.
    EXPECT_EQ(p.hspf, "n/a");
    EXPECT_EQ(p.load[0], "27000");
    EXPECT_EQ(p.load[1], "9001");
    EXPECT_EQ(p.load[2], "36001");
    EXPECT_EQ(p.load[3], "50000");
    EXPECT_EQ(p.capacity[3], "52000"); // the heat pump carries more than the furnace
    // Sensible is exactly covered, latent and total are one short, and heating is covered because
    // 52000 from the heat pump replaces the furnace's 40000.
    const QString expected[] = {"Sufficient", "Not Sufficient", "Not Sufficient", "Sufficient"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p.verdict[i].text, expected[i]);
        EXPECT_EQ(p.verdict[i].color, expected[i] == "Sufficient" ? kSufficientColor : kNotSufficientColor);
    }
}

// The same reference now exists in both tables. All figures must come from the heat pump row, and
// none be mixed in from the 13 and 11.2 of the other.
TEST_F(EquipmentPageTest, AHeatPumpRowWinsOverTheAirConditionerRow)
{
    catalogue().execute("INSERT INTO ARIHP (arirefnumber, SEER, EER95F, hspf) VALUES ('R1', '15', '12.5', '8.2')");
    const SystemReportModel m = build(SystemReportKind::All, "1");
    EXPECT_EQ(m.equipment->seerLine, "15  -  12.5");
    EXPECT_EQ(m.equipment->hspf, "8.2");
    EXPECT_TRUE(m.lossChart.has_value());
}

// A room has no equipment columns, so its capacities count as nothing: a heating load of 1000 is
// not met, while a cooling load of 0 is.
TEST_F(EquipmentPageTest, AnItemThatIsNoSystemLeavesTheEquipmentEmpty)
{
    setTotals(3, 1000, 0, 0);
    const SystemReportModel m = build(SystemReportKind::ManualS, "3");
    ASSERT_TRUE(m.equipment);
    EXPECT_EQ(m.equipment->heatingMfg, "");
    EXPECT_EQ(m.equipment->humidity, "");
    EXPECT_EQ(m.equipment->verdict[3].text, "Not Sufficient");
    EXPECT_EQ(m.equipment->verdict[0].text, "Sufficient"); // a load of 0
    EXPECT_EQ(m.equipment->location, "Denver, CO");
}

// The furnace reference F9 has no catalogue row, so its two cells stay empty without stopping the
// page. With the heat pump at 0 the furnace's 40000 is the heating capacity, too little for 50000.
TEST_F(EquipmentPageTest, NoFurnaceRowLeavesItsCellsEmpty)
{
    set(1, "SEQinahri", "F9 ");
    set(1, "SEQhp", "0");
    const SystemReportModel m = build(SystemReportKind::ManualS, "1");
    EXPECT_EQ(m.equipment->afue, "");
    EXPECT_EQ(m.equipment->heatingInput, "");
    EXPECT_EQ(m.equipment->capacity[3], "40000");
    EXPECT_EQ(m.equipment->verdict[3].text, "Not Sufficient");
}

} // namespace
