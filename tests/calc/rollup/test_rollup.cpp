// The load roll-up of a system: the totals of every level, the infiltration
// shares by exposed wall area, the system-level loads shared out to rooms,
// the AED adjustments, nominal tons, and what a failure leaves behind.

#include "calc/rollup/rollup.h"

#include "calc/design/designconditions.h"
#include "calc/rollup/aed.h"
#include "calc/rollup/jobindex.h"
#include "calc/rollup/rollupservice.h"
#include "calc/rollup/systemrollup.h"
#include "data/errors.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "rollupfixture.h"

#include <functional>

using namespace corvane;
using namespace corvane::testing;

namespace {

// Records the systems it recomputes; onRecalc stands in for the stored
// results of the air-load calculation.
class FakeAirLoads : public AirLoadService {
public:
    void recalcSystem(int systemId, double baseHeat, double baseSens) override
    {
        systems << systemId;
        bases << std::make_pair(baseHeat, baseSens);
        if (onRecalc)
            onRecalc(systemId);
    }
    QList<int> systems;
    QList<std::pair<double, double>> bases;
    std::function<void(int)> onRecalc;
};

struct Expected {
    int id;
    const char *column;
    double value;
};

constexpr int kSystem1 = 1, kInf1 = 2, kZone1 = 5, kKitchen = 6, kBedroom = 11, kZone2 = 14, kDen = 15, kHall = 18;
constexpr int kSystem2 = 30, kInf2 = 31, kStudy = 32;

class RollUpTest : public RollUpFixture {
protected:
    void SetUp() override
    {
        RollUpFixture::SetUp();
        loadJobFile("house.job");
    }

    RollUp rollUp() { return RollUp(db(), {&airLoads, {}}); }

    // Rolls up a system and returns its three totals.
    std::array<double, 3> rollUpSystem(int id, bool baseLoadsOnly = false)
    {
        QString key = QString::number(id);
        std::array<double, 3> totals{};
        rollUp().RollUpLoads(key, totals[0], totals[1], totals[2], baseLoadsOnly);
        return totals;
    }

    void expectColumns(const std::vector<Expected> &expected)
    {
        for (const Expected &e : expected)
            EXPECT_DOUBLE_EQ(number(e.id, e.column), e.value) << "item " << e.id << " " << e.column;
    }

    QStringList rowsOf(std::initializer_list<int> ids)
    {
        QStringList out;
        for (const int id : ids)
            out << row(id).join('|');
        return out;
    }

    FakeAirLoads airLoads;
};

// Base totals 12000 / 10000 / 1060 (zone 1 8500 / 5680 / 640, zone 2 2400 /
// 2640 / 320, Hall 1100 / 1680 / 100); system own loads 1000 / 400 / 100;
// ventilation 1200 / 600 / 300; one duct run: (12000 - 2000 radiant) x 0.1,
// 10000 x 0.05 and 200 latent; system AED excursion 1055 (peak 2550 against
// an average of 1150 over the hours 8 to 19).
TEST_F(RollUpTest, StoredTotalsOfEveryLevelMatchHandComputedValues)
{
    set(kZone2, "AEDMessage", kModerateAedMessage); // from an earlier roll-up
    EXPECT_EQ(rollUpSystem(kSystem1), (std::array<double, 3>{15200, 12555, 1660}));
    const double kitchenRh = 6500.0 / 12000, hallRh = 1100.0 / 12000;
    expectColumns({
        // Items: their own loads plus their children's totals.
        {8, "TotalHeat", 900},
        {8, "totalcoolsens", 2400},
        {8, "snHeatLoad", 0},
        {7, "TotalHeat", 2500},
        {7, "totalcoolsens", 3200},
        {7, "snHeatLoad", 900},
        {7, "snCoolLoadSens", 2400},
        {10, "TotalHeat", 2000},
        {20, "TotalHeat", 700},
        {20, "totalcoolsens", 1000},
        {20, "snHeatLoad", 200},
        // Kitchen: 240 of 480 sq ft exposed, heated and cooled.
        {kKitchen, "snHeatLoad", 5300},
        {kKitchen, "snCoolLoadSens", 3600},
        {kKitchen, "snCoolLoadLat", 0},
        {kKitchen, "InfHeat", 1200},
        {kKitchen, "InfCoolSens", 480},
        {kKitchen, "InfCoolLat", 240},
        {kKitchen, "RLRH", kitchenRh},
        {kKitchen, "RLRC", 0.508},
        {kKitchen, "Sysheat", 542},
        {kKitchen, "SysCoolSens", 203},
        {kKitchen, "SysCoolLat", 51},
        {kKitchen, "ventheat", 650},
        {kKitchen, "ventcoolsens", 305},
        {kKitchen, "ventcoollat", 152},
        {kKitchen, "ductheat", 542},
        {kKitchen, "ductcoolsens", 254},
        {kKitchen, "ductcoollat", 102},
        {kKitchen, "AEDExcursion", 1700}, // hour 20 (3000) is its peak
        {kKitchen, "TotalHeat", 8233},
        {kKitchen, "totalcoolsens", 7542},
        {kKitchen, "totalcoollat", 945},
        // Bedroom: heated only; its partition adds no exposed area.
        {kBedroom, "snHeatLoad", 1400},
        {kBedroom, "InfHeat", 600},
        {kBedroom, "InfCoolSens", 0},
        {kBedroom, "InfCoolLat", 0},
        {kBedroom, "Sysheat", 167},
        {kBedroom, "SysCoolSens", 24},
        {kBedroom, "ventcoolsens", 36},
        {kBedroom, "ductcoolsens", 30},
        {kBedroom, "ductcoollat", 12},
        {kBedroom, "TotalHeat", 2533},
        {kBedroom, "totalcoolsens", 690},
        {kBedroom, "totalcoollat", 36},
        // Zone 1: its rooms' totals, the Kitchen's 1700 weighted by 5080 / 5680.
        {kZone1, "snHeatLoad", 8500},
        {kZone1, "snCoolLoadSens", 5680},
        {kZone1, "snCoolLoadLat", 640},
        {kZone1, "AEDExcursion", 1100},
        {kZone1, "TotalHeat", 10766},
        {kZone1, "totalcoolsens", 8052},
        {kZone1, "totalcoollat", 981},
        {kZone1, "InfHeat", 1800},
        {kZone1, "InfCoolSens", 480},
        {kZone1, "InfCoolLat", 240},
        {kDen, "InfHeat", 600},
        {kDen, "InfCoolSens", 240},
        {kDen, "InfCoolLat", 120},
        {kDen, "SysCoolSens", 106},
        {kDen, "ventcoollat", 79},
        {kDen, "ductcoollat", 53},
        {kDen, "TotalHeat", 3040},
        {kDen, "totalcoolsens", 3036},
        {kDen, "totalcoollat", 478},
        {kZone2, "AEDExcursion", 0},
        {kZone2, "TotalHeat", 3040},
        {kZone2, "totalcoolsens", 3036},
        {kZone2, "totalcoollat", 478},
        {kZone2, "InfHeat", 600},
        // Hall: no exposed wall, so shares of 0 are written.
        {kHall, "InfHeat", 0},
        {kHall, "RLRH", hallRh},
        {kHall, "RLRC", 0.168},
        {kHall, "Sysheat", 92},
        {kHall, "ventcoolsens", 101},
        {kHall, "ductcoollat", 34},
        {kHall, "AEDExcursion", 0},
        {kHall, "TotalHeat", 1393},
        {kHall, "totalcoolsens", 1932},
        {kHall, "totalcoollat", 201},
        // The system: base totals plus the system-level loads.
        {kSystem1, "snHeatLoad", 12000},
        {kSystem1, "snCoolLoadSens", 10000},
        {kSystem1, "snCoolLoadLat", 1060},
        {kSystem1, "AEDExcursion", 1055},
        {kSystem1, "InfHeat", 2400},
        {kSystem1, "InfCoolSens", 960},
        {kSystem1, "InfCoolLat", 480},
        {kSystem1, "ventheat", 1200},
        {kSystem1, "ventcoollat", 300},
        {kSystem1, "ductheat", 1000},
        {kSystem1, "ductcoolsens", 500},
        {kSystem1, "ductcoollat", 200},
        {kSystem1, "TotalHeat", 15200},
        {kSystem1, "totalcoolsens", 12555},
        {kSystem1, "totalcoollat", 1660},
        {kSystem1, "NomTonTotal", 1.18},
        {kSystem1, "NomTonSens", 1.05},
    });
    EXPECT_EQ(text(kZone1, "AEDMessage"), kStrongAedMessage);
    EXPECT_EQ(text(kSystem1, "AEDMessage"), kStrongAedMessage);
    EXPECT_EQ(text(kZone2, "AEDMessage"), ""); // its glass is within 1.3 x the average now
    // The air-load items are no part of the sums and get no results.
    for (const int id : {kInf1, 3, 4})
        EXPECT_TRUE(value(id, "TotalHeat").isNull()) << id;
}

TEST_F(RollUpTest, RollingUpTwiceGivesIdenticalRowsAndLeavesTheOtherSystemUntouched)
{
    const QStringList system2 = rowsOf({kSystem2, kInf2, kStudy, 33});
    QString key = "n1";
    double heat = 0, sens = 0, lat = 0;
    rollUp().RollUpLoads(key, heat, sens, lat);
    EXPECT_EQ(key, "1");
    const QStringList first = rows();
    const std::int64_t written = db().changeCount();
    rollUp().RollUpLoads(key, heat, sens, lat);
    EXPECT_EQ(rows(), first);
    // Totals that are current, whole numbers and fractions alike, are not
    // written again.
    EXPECT_EQ(db().changeCount(), written);
    EXPECT_EQ(rowsOf({kSystem2, kInf2, kStudy, 33}), system2);
    EXPECT_EQ(heat, number(kSystem1, "TotalHeat"));
    EXPECT_EQ(sens, number(kSystem1, "totalcoolsens"));
    EXPECT_EQ(lat, number(kSystem1, "totalcoollat"));
}

TEST_F(RollUpTest, BaseLoadsOnlyLeavesTheSystemLevelLoadsOutOfTheSystemTotals)
{
    EXPECT_EQ(rollUpSystem(kSystem1, true), (std::array<double, 3>{12000, 10000, 1060}));
    expectColumns({
        {kSystem1, "ductheat", 0},
        {kSystem1, "ductcoolsens", 0},
        {kSystem1, "ductcoollat", 0},
        {kSystem1, "ventheat", 1200},
        {kSystem1, "ventcoolsens", 600},
        // Rooms still get their shares of the own loads and ventilation.
        {kKitchen, "Sysheat", 542},
        {kKitchen, "ventheat", 650},
        {kKitchen, "ductheat", 0},
        {kKitchen, "TotalHeat", 7692},
        {kKitchen, "totalcoolsens", 7288},
    });
}

TEST_F(RollUpTest, RoomsInTheZonesOfAVariableAirVolumeSystemTakeTheirGlassPeaks)
{
    set(kSystem1, "VAV", 1);
    set(kHall, "AEDExcursion", 5);
    rollUpSystem(kSystem1);
    expectColumns({
        {kKitchen, "AEDExcursion", 77}, // kept: the peak of 2500 replaces the excursion
        {kKitchen, "totalcoolsens", 8342},
        {kZone1, "totalcoolsens", 8768},
        {kHall, "AEDExcursion", 0}, // directly under the system: its excursion
    });
}

TEST_F(RollUpTest, TheAirLoadItemIsRecomputedFirstInsideTheRollUp)
{
    // The service stores new infiltration and, for the humidification, new
    // own loads of the system.
    airLoads.onRecalc = [&](int) {
        set(kInf1, "HeatLoad", 4800);
        set(kSystem1, "HeatLoad", 1500);
    };
    rollUpSystem(kSystem1);
    EXPECT_EQ(airLoads.systems, QList<int>{kSystem1});
    // Base heat 12000 + 2400 of added infiltration, duct run (14400 - 2000) x 0.1.
    expectColumns({{kKitchen, "InfHeat", 2400},
                   {kBedroom, "InfHeat", 1200},
                   {kSystem1, "InfHeat", 4800},
                   {kSystem1, "TotalHeat", 14400 + 1500 + 1200 + 1240}});
    // The duct face's loads are taken against the last roll-up's base loads.
    rollUpSystem(kSystem1);
    EXPECT_EQ(airLoads.bases, (QList<std::pair<double, double>>{{0, 0}, {14400 - 2000, 10000}}));
}

TEST_F(RollUpTest, InfiltrationSharesAreStoredWholeWhileTheTotalsCarryThemUnrounded)
{
    set(kInf1, "CoolLoadSens", 965);
    rollUpSystem(kSystem1);
    // Kitchen 482.5 and Den 241.25.
    expectColumns({{kKitchen, "InfCoolSens", 483}, {kDen, "InfCoolSens", 241}, {kSystem1, "snCoolLoadSens", 10003.75}});
}

TEST_F(RollUpTest, EveryRoomKeepsItsInfiltrationWhenTheSystemHasNoExteriorWalls)
{
    for (const int wall : {7, 9, 12, 16})
        set(wall, "partstd", 10);
    set(kKitchen, "InfHeat", 321);
    rollUpSystem(kSystem1);
    EXPECT_EQ(number(kKitchen, "InfHeat"), 321);
    EXPECT_EQ(number(kKitchen, "snHeatLoad"), 5300);
    EXPECT_EQ(number(kSystem1, "snHeatLoad"), 12000 - 1200 - 600 - 600);
}

TEST_F(RollUpTest, AllSystemsRollUpInTreeOrderOrByName)
{
    RollUp all = rollUp();
    EXPECT_TRUE(all.RollUpAllSystems());
    EXPECT_EQ(airLoads.systems, (QList<int>{kSystem1, kSystem2}));
    // Study: 1000 / 500 / 0 of its own and its wall, and the whole of its
    // system's infiltration.
    expectColumns({{kSystem1, "TotalHeat", 15200},
                   {kStudy, "TotalHeat", 1100},
                   {kStudy, "totalcoolsens", 550},
                   {kSystem2, "TotalHeat", 1100},
                   {kSystem2, "totalcoollat", 20},
                   {kSystem2, "NomTonTotal", 0.05},
                   {kSystem2, "NomTonSens", 0.05}});

    set(kSystem1, "Name", "Upstairs");
    airLoads.systems.clear();
    EXPECT_TRUE(all.RollUpAllSystems(RollUp::Order::Name));
    EXPECT_EQ(airLoads.systems, (QList<int>{kSystem2, kSystem1}));
}

TEST_F(RollUpTest, AFailedSystemKeepsItsRowsIsReportedOnceAndTheOthersStillRollUp)
{
    airLoads.onRecalc = [&](int system) { set(system == kSystem1 ? kInf1 : kInf2, "ventheat", 50); };
    const QStringList system2 = rowsOf({kSystem2, kInf2, kStudy, 33});
    // The system's own row is stored last, after its room and wall.
    db().execute("CREATE TRIGGER failing BEFORE UPDATE ON nodes WHEN NEW.Node = 30 "
                 "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");

    EXPECT_FALSE(rollUp().RollUpAllSystems());
    EXPECT_EQ(rowsOf({kSystem2, kInf2, kStudy, 33}), system2);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages()[0].contains("RollUpLoads()")) << prompt.messages()[0].toStdString();
    EXPECT_EQ(number(kSystem1, "TotalHeat"), 15200 - 1200 + 50);
}

// The summary tab rolls up one system at a time through the service.
TEST_F(RollUpTest, TheServiceReportsAFailedSystemAndTheNextStillRollsUp)
{
    db().execute("DELETE FROM nodes WHERE Node = ?", {kInf2});
    RollUp engine = rollUp();
    const DesignConditions design;
    RollUpService service(engine, design, nullptr);
    service.RecalcAllSystems();
    service.RollUpLoads(kSystem2);
    service.RollUpLoads(kSystem1);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages()[0].contains("RollUpLoads()"));
    EXPECT_EQ(number(kSystem1, "TotalHeat"), 15200);
    EXPECT_EQ(number(kSystem2, "TotalHeat"), 999);
}

TEST_F(RollUpTest, ASystemWithoutItsAirLoadItemIsRefusedWithItsRowsAsTheyWere)
{
    db().execute("DELETE FROM nodes WHERE Node = ?", {kInf2});
    const QStringList before = rows();
    double heat = 7, sens = 8, lat = 9;
    QString key = "30";
    try {
        rollUp().RollUpLoads(key, heat, sens, lat);
        ADD_FAILURE() << "no error";
    } catch (const Error &e) {
        EXPECT_TRUE(e.description().contains("System 2")) << e.description().toStdString();
    }
    EXPECT_EQ(rows(), before);
    EXPECT_EQ((std::array<double, 3>{heat, sens, lat}), (std::array<double, 3>{7, 8, 9}));
    EXPECT_TRUE(airLoads.systems.isEmpty());
}

// Earlier results must not survive a roll-up that has nothing to total.
TEST_F(RollUpTest, ASystemWithoutLoadsGetsZerosAndLosesItsOldAedMessage)
{
    for (const int id : {kStudy, 33})
        for (const char *column : {"HeatLoad", "CoolLoadSens"})
            set(id, column, 0);
    for (const char *column : {"HeatLoad", "CoolLoadSens", "CoolLoadLat"})
        set(kInf2, column, 0);
    set(kInf2, "ventheat", 800);
    set(kSystem2, "AEDMessage", kModerateAedMessage);
    set(kSystem2, "AEDExcursion", 300);

    EXPECT_EQ(rollUpSystem(kSystem2), (std::array<double, 3>{0, 0, 0}));
    expectColumns({{kSystem2, "TotalHeat", 0},
                   {kSystem2, "NomTonTotal", 0},
                   {kSystem2, "ventheat", 0},
                   {kSystem2, "AEDExcursion", 0},
                   {kStudy, "RLRH", 0},
                   {kStudy, "TotalHeat", 0},
                   {kStudy, "ventheat", 0}});
    EXPECT_EQ(text(kSystem2, "AEDMessage"), "");
}

TEST_F(RollUpTest, EmptyHourAndDimensionValuesReadZeroAndTheItemStillCounts)
{
    set(17, "aed12", "");       // West Window
    set(12, "Height", Value()); // Bedroom's North Wall: no exposed area
    rollUpSystem(kSystem1);
    expectColumns({
        {kDen, "snHeatLoad", 1800},     // the window's loads still count
        {kBedroom, "snHeatLoad", 1400}, // and the wall's
        {kBedroom, "InfHeat", 0},
        {kKitchen, "InfHeat", 1600}, // 240 of 360 sq ft
        // System hours 8 to 19 sum to 13700: 2550 - 1.3 x 13700 / 12.
        {kSystem1, "AEDExcursion", 1066},
    });
}

TEST_F(RollUpTest, NodeTotalsAndRadiantFloorLoadReadTheStoredRows)
{
    const JobRows jobRows(db());
    double heat = 1, sens = 2, lat = 3;
    GetNodeTotals(jobRows, "999", heat, sens, lat);
    EXPECT_EQ((std::array<double, 3>{heat, sens, lat}), (std::array<double, 3>{1, 2, 3}));
    GetNodeTotals(jobRows, "6", heat, sens, lat);
    EXPECT_EQ((std::array<double, 3>{heat, sens, lat}), (std::array<double, 3>{0, 0, 0}));
    rollUpSystem(kSystem1);
    GetNodeTotals(jobRows, "6", heat, sens, lat);
    EXPECT_EQ((std::array<double, 3>{heat, sens, lat}), (std::array<double, 3>{8233, 7542, 945}));

    EXPECT_EQ(GetRadiantFloorLoad(jobRows, "1"), 2000);
    EXPECT_EQ(GetRadiantFloorLoad(jobRows, "30"), 0);
    set(10, "floortype", "radiant");
    EXPECT_EQ(GetRadiantFloorLoad(jobRows, "1"), 0);
}

// The index finds a column of the rows one query read by its position: every
// row reads through it what the row itself holds, a row read again with all
// its columns (replace) and the rows of a list as well, and a column the
// query did not read is Null.
TEST_F(RollUpTest, TheIndexReadsEachColumnAsTheRowItselfHoldsIt)
{
    const JobRows rows(db());
    const char *const columns[] = {nodecol::Name,  nodecol::Type,  nodecol::HeatLoad, nodecol::aed20,
                                   nodecol::Width, nodecol::Angle, "nosuchcolumn"};
    const auto expectSame = [&](const JobIndex &index, const char *what) {
        for (const NodeRow &row : index.rows())
            for (const char *column : columns)
                EXPECT_EQ(index.value(row, column), row.value(QLatin1String(column)))
                    << what << ": n" << row.id() << " " << column;
    };
    JobIndex index(rows, RollUpColumns());
    EXPECT_TRUE(index.value(*index.node(kKitchen), nodecol::Width).isNull()); // not read
    expectSame(index, "one query");
    index.replace(*rows.node(kKitchen));
    EXPECT_EQ(index.number(*index.node(kKitchen), nodecol::Width), 10);
    expectSame(index, "a row read again");
    std::vector<NodeRow> list = rows.children(kZone1, RollUpColumns());
    list.push_back(*rows.node(8));
    expectSame(JobIndex(std::move(list)), "a list");
}

// Small systems of one room without walls: base totals are the room's loads.
class SystemPassTest : public RollUpFixture {
protected:
    std::array<double, 3> rollUpRoom(double heat, double sens, double lat)
    {
        db().execute("DELETE FROM nodes");
        loadJob(QStringLiteral("0 | | load | 2. Corvane\n"
                               "1 | 0 | system | S | VAV=0\n"
                               "2 | 1 | inf | Infiltration |\n"
                               "3 | 1 | room | R | HeatLoad=%1; CoolLoadSens=%2; CoolLoadLat=%3\n")
                    .arg(heat)
                    .arg(sens)
                    .arg(lat));
        set(1, "HeatLoad", 500);
        set(1, "CoolLoadSens", 200);
        QString key = "1";
        std::array<double, 3> t{};
        RollUp(db(), {}).RollUpLoads(key, t[0], t[1], t[2]);
        return t;
    }
};

// Four rooms with one exterior wall of 80 sq ft each share 400 Btuh of each
// infiltration load by what their type heats and cools; a basement wall
// counts only above grade.
TEST_F(SystemPassTest, InfiltrationFollowsTheRoomsTypeAndTheExposedWalls)
{
    loadJob("0 | | load | 2. Corvane\n"
            "1 | 0 | system | S |\n"
            "2 | 1 | inf | Infiltration | HeatLoad=400; CoolLoadSens=400; CoolLoadLat=400\n"
            "3 | 1 | room | Both | Type=Conditioned Area\n"
            "4 | 1 | room | Heated | Type=Heated, not Cooled Area\n"
            "5 | 1 | room | Cooled | Type=Cooled, not Heated Area\n"
            "6 | 1 | room | Neither | Type=Unconditioned Area\n"
            "7 | 3 | wall | W | partstd=-999; partwtd=-999; Construction=12A; Length=10; Height=8\n"
            "8 | 4 | wall | W | partstd=-999; partwtd=-999; Construction=15B|Basement Wall|Above Grade; Length=10; "
            "Height=8\n"
            "9 | 5 | wall | W | partstd=-999; partwtd=-999; Construction=12A; Length=10; Height=8\n"
            "10 | 6 | wall | W | partstd=-999; partwtd=-999; Construction=12A; Length=10; Height=8\n"
            "11 | 3 | wall | Below grade | partstd=-999; partwtd=-999; Construction=15B|Basement Wall; Length=10; "
            "Height=8\n"
            "12 | 3 | wall | Partition | partstd=-999; partwtd=20; Construction=12A; Length=10; Height=8\n");
    QString key = "1";
    double heat = 0, sens = 0, lat = 0;
    RollUp(db(), {}).RollUpLoads(key, heat, sens, lat);
    struct Case {
        int room;
        double heat, sens, lat;
    };
    for (const Case c : {Case{3, 100, 100, 100}, Case{4, 100, 0, 0}, Case{5, 0, 100, 100}, Case{6, 0, 0, 0}}) {
        EXPECT_EQ(number(c.room, "InfHeat"), c.heat) << c.room;
        EXPECT_EQ(number(c.room, "InfCoolSens"), c.sens) << c.room;
        EXPECT_EQ(number(c.room, "InfCoolLat"), c.lat) << c.room;
    }
    // What falls on walls of rooms that are not heated or not cooled goes to no room.
    EXPECT_EQ(number(1, "snHeatLoad"), 200);
    EXPECT_EQ(number(1, "snCoolLoadSens"), 200);
}

TEST_F(SystemPassTest, NominalTonsAndCoolingSharesOfAHeatingOnlyDesign)
{
    struct Case {
        double heat, sens, lat;
        double tonTotal, tonSens, rlrc;
    };
    // The system's own 200 Btuh of sensible load counts in its totals.
    for (const Case c :
         {Case{0, 23800, 6000, 2.5, 2, 1}, Case{0, 24800, 0, 2.08, 2.08, 1}, Case{1000, 0, 0, 0.02, 0.02, 0}}) {
        rollUpRoom(c.heat, c.sens, c.lat);
        EXPECT_DOUBLE_EQ(number(1, "NomTonTotal"), c.tonTotal) << c.sens;
        EXPECT_DOUBLE_EQ(number(1, "NomTonSens"), c.tonSens) << c.sens;
        EXPECT_DOUBLE_EQ(number(3, "RLRC"), c.rlrc) << c.sens;
    }
    // Heating only: the room still gets its heating share, and no cooling one.
    EXPECT_EQ(number(3, "RLRH"), 1);
    EXPECT_EQ(number(3, "Sysheat"), 500);
    EXPECT_EQ(number(3, "SysCoolSens"), 0);
}

} // namespace
