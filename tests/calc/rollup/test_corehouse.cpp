// The small house of the whole-house editor test built with the core alone:
// items added through the job model, inputs written through the row API,
// each item computed through the calculation services as its editor's store
// computes it, the room's internal gains and the system's blower stored by
// the core stores, then the one recalculate-and-roll-up call. No widget.
#include "calc/components/roomgains.h"
#include "calc/design/jobinfo.h"
#include "calc/equipment/equipmentrules.h"
#include "calc/equipment/calcservices.h"
#include "job/nodekey.h"
#include "support/jobsession.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

namespace {

class CoreHouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(coreApplication("calc_rollup_corehouse").inherits("QGuiApplication"));
        ASSERT_TRUE(s.opened()) << qPrintable(s.prompt().messages().join('\n'));
        // Birmingham, Alabama: winter 24 F outdoors, 70 F indoors.
        ASSERT_TRUE(ChooseWeatherState(s.state().dbWeather, s.conditions(), "Alabama"));
        ASSERT_TRUE(ChooseWeatherCity(s.state().dbWeather, s.conditions(), "Birmingham"));
        ASSERT_EQ(s.conditions().winterOutdoor, 24);
        ASSERT_EQ(s.conditions().winterIndoor, 70);
        s.info().store();
        calc = MakeCalcServices(s.state(), s.design());
        s.prompt().clear();
    }

    // Writes the item's inputs, then looks its construction up and computes
    // it, as an editor's store does.
    void enter(const QString &key, const std::vector<ColumnValue> &inputs)
    {
        JobRows rows = s.rows();
        std::vector<ColumnValue> values = inputs;
        values.emplace_back("unsaved", false);
        rows.write(NodeIdOf(key), values);
        calc->componentLoads->GetDBData(key);
        calc->componentLoads->CalcNodeLoad(key);
    }
    double stored(const QString &key, const char *column)
    {
        return s.rows().node(NodeIdOf(key))->number(QLatin1String(column));
    }

    JobSession s;
    std::unique_ptr<CalcServices> calc;
};

} // namespace

TEST_F(CoreHouse, TheEditorsHouseWithGainsAndABlowerGetsItsTotalsToTheBtuh)
{
    const QString system = s.childTagged(kJobRootKey, "system");
    const QString room1 = s.childTagged(system, "room");
    ASSERT_FALSE(room1.isEmpty());
    enter(room1, {{"Length", 12.0}, {"Width", 10.0}, {"Height", 8.0}});

    // The figures of the editors' house: north wall 2x4 R-13 with siding
    // (U 0.084) 12 x 8 less a 3 x 6.67 door (U 0.5), an R-30 attic ceiling
    // (U 0.033) 12 x 10, an uninsulated slab (F 1.0555) with 22 ft of edge,
    // all at a heating difference of 46 F.
    const QString wall1 = s.add(room1, [&] { s.job().AddWall(0, 12); });
    const QString door = s.add(wall1, [&] { s.job().AddDoor(); });
    enter(door, {{"Type", "1"}, {"Width", 3.0}, {"Height", 6.67}});
    // Exterior items: both partition differences "not set", as their
    // editors store them.
    const ColumnValue exteriorS{"partstd", -999}, exteriorW{"partwtd", -999};
    enter(wall1, {{"Type", "19"}, {"Length", 12.0}, {"Height", 8.0}, exteriorS, exteriorW});
    const QString ceiling = s.add(room1, [&] { s.job().AddCeiling(); });
    enter(ceiling, {{"Type", "13"}, {"Width", 12.0}, {"Length", 10.0}, exteriorS, exteriorW});
    const QString floor = s.add(room1, [&] { s.job().AddFloor(); });
    enter(floor, {{"Type", "243"}, {"slab", 1}, {"Length", 22.0}, exteriorS, exteriorW});
    EXPECT_EQ(stored(door, "HeatLoad"), 460);    // 0.5 x 20.01 x 46
    EXPECT_EQ(stored(wall1, "HeatLoad"), 294);   // 0.084 x 75.99 x 46
    EXPECT_EQ(stored(ceiling, "HeatLoad"), 182); // 0.033 x 120 x 46
    EXPECT_EQ(stored(floor, "HeatLoad"), 1068);  // 1.0555 x 22 x 46

    const QString room2 = s.add(system, [&] { s.job().AddRoom(); });
    enter(room2, {{"Length", 10.0}, {"Width", 10.0}, {"Height", 8.0}});
    const QString wall2 = s.add(room2, [&] { s.job().AddWall(6, 10); });
    enter(wall2, {{"Type", "19"}, {"Length", 10.0}, {"Height", 8.0}, exteriorS, exteriorW});
    EXPECT_EQ(stored(wall2, "HeatLoad"), 309); // 0.084 x 80 x 46

    // Room 1's gains: two occupants, a guest, a medium plant and a
    // refrigerator row (1 x 300 sensible x 1 x 1).
    components::RoomGainInputs gains;
    gains.spaceType = "Conditioned Area";
    gains.occupants = 2;
    gains.guests = 1;
    gains.mediumPlants = 1;
    gains.appliances = components::ApplianceRows("1\tRefrigerator\t300\t0\t1\t1");
    JobRows rows = s.rows();
    // Room 2 has no gains; its editor's store writes its space type.
    components::RoomGainInputs none;
    none.spaceType = "Conditioned Area";
    components::StoreRoomGains(rows, NodeIdOf(room2), none);
    const components::RoomGains stored1 = components::StoreRoomGains(rows, NodeIdOf(room1), gains);
    EXPECT_EQ(stored1.sensible, 3 * 230 + 300);
    EXPECT_EQ(stored1.latent, 2 * 200 + 180 + 20);
    // The gains read back from the row as the editor stored them.
    const components::RoomGainInputs again = components::StoredRoomGainInputs(*rows.node(NodeIdOf(room1)));
    EXPECT_EQ(components::UpdateTotals(again).sensible, stored1.sensible);
    // The system's blower: motor unknown, 1707 Btuh.
    const equipment::SystemOwnLoads own =
        equipment::StoreSystemOwnLoads(rows, NodeIdOf(system), {equipment::BlowerCase::Unknown500W, 0, QString()}, 0);
    EXPECT_EQ(own.coolSensible, 1707);

    const RecalcOutcome outcome = calc->loads->RecalcAndRollUp();
    EXPECT_TRUE(outcome.complete);
    EXPECT_TRUE(outcome.skipped.empty());
    EXPECT_TRUE(s.prompt().messages().isEmpty()) << qPrintable(s.prompt().messages().join('\n'));

    const double inf = stored(s.childTagged(system, "inf"), "HeatLoad");
    EXPECT_GT(inf, 0);
    EXPECT_NEAR(stored(room1, "snHeatLoad"), 294 + 460 + 182 + 1068, 1);
    EXPECT_NEAR(stored(room1, "TotalHeat"), 2004 + inf * 120 / 220, 1);
    EXPECT_NEAR(stored(room2, "TotalHeat"), 309 + inf * 100 / 220, 1);
    EXPECT_NEAR(stored(wall1, "TotalHeat"), 294 + 460, 1);
    EXPECT_NEAR(stored(system, "TotalHeat"), 2004 + 309 + inf, 1);

    // Cooling: the envelope items' gains, the room's internal gains, the
    // infiltration and the blower, to the Btuh.
    double envelope = 0;
    for (const QString &key : {wall1, door, ceiling, floor, wall2})
        envelope += stored(key, "CoolLoadSens");
    EXPECT_GT(envelope, 0);
    const double infSens = stored(s.childTagged(system, "inf"), "CoolLoadSens");
    EXPECT_NEAR(stored(system, "totalcoolsens"), envelope + 990 + infSens + 1707, 1);
    const double infLat = stored(s.childTagged(system, "inf"), "CoolLoadLat");
    EXPECT_NEAR(stored(system, "totalcoollat"), 600 + infLat, 1);
}
