// Floor areas and volumes of a system's rooms, in total, by level and as the
// area table.
#include "airloadsfixture.h"

#include "data/errors.h"
#include "data/numbers.h"

#include "calc/airloads/systemareas.h"
#include "job/jobrows.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

// Job rows are written as text, one item per line with its id and parent id, and areas are then
// read back through JobRows.
class SystemAreasTest : public ::testing::Test {
protected:
    AirLoadsFixture f;
};

TEST_F(SystemAreasTest, RoomsCountByTheirConditioningAndZonesAddOnlyTheirRooms)
{
    // Two items here must add nothing: room 7, whose type differs from a known one only in letter
    // case, and zone 8's own 100 x 100 size. Room 9 counts because it sits in a zone directly
    // under the system.
    f.addJob(R"(
system 1 0
inf 2 1
room 3 1 Name=Living Type="Conditioned Area" Length=12 Width=10 Height=8
room 4 1 Name=Shop Type="Heated, not Cooled Area" Length=20 Width=15 Height=9
room 5 1 Name=Porch Type="Cooled, not Heated Area" Length=10 Width=10 Height=10
room 6 1 Name=Garage Type="Unconditioned Area" Length=30 Width=30 Height=10
room 7 1 Name=Odd Type="conditioned area" Length=30 Width=30 Height=10
zone 8 1 Length=100 Width=100 Height=10
room 9 8 Name=Bed Type="Conditioned Area" Length=10 Width=11 Height=8
zone 10 8
room 11 10 Name=Nested Type="Conditioned Area" Length=50 Width=50 Height=8
)");
    JobRows rows(f.jobDb());
    double ha = 0, hv = 0, ca = 0, cv = 0;
    GetSystemAreas(rows, 1, ha, hv, ca, cv);
    // Living 12 x 10 = 120, Shop 20 x 15 = 300 and Bed 10 x 11 = 110. Porch is left out of heating
    // but adds its 100 to cooling below.
    EXPECT_DOUBLE_EQ(ha, 120 + 300 + 110);
    EXPECT_DOUBLE_EQ(hv, 960 + 2700 + 880);
    EXPECT_DOUBLE_EQ(ca, 120 + 100 + 110);
    EXPECT_DOUBLE_EQ(cv, 960 + 1000 + 880);

    // The totals are running sums.
    GetSystemAreas(rows, 1, ha, hv, ca, cv);
    // GetSystemAreas adds to what its arguments hold, so a caller that wants plain totals must
    // zero them first: 530 + 530 = 1060.
    EXPECT_DOUBLE_EQ(ha, 2 * 530);

    // The table lists the rooms of the four types only, zone rooms in place;
    // a zone inside a zone is not followed.
    const std::vector<AreaRow> table = BuildAreaRows(rows, 1);
    // Living, Shop, Porch, Garage and Bed. The size is asserted because the indexing below would
    // otherwise run past the end.
    ASSERT_EQ(table.size(), 5u);
    EXPECT_EQ(table[0].name, "Living");
    EXPECT_DOUBLE_EQ(table[0].htgVolume, 960);
    EXPECT_DOUBLE_EQ(table[0].clgSqFt, 120);
    EXPECT_EQ(table[1].name, "Shop");
    EXPECT_DOUBLE_EQ(table[1].htgHeight, 9);
    // On a side the room is not conditioned for, the height is zero as well as the area.
    EXPECT_DOUBLE_EQ(table[1].clgSqFt, 0);
    EXPECT_DOUBLE_EQ(table[1].clgHeight, 0);
    EXPECT_DOUBLE_EQ(table[2].htgSqFt, 0);
    EXPECT_DOUBLE_EQ(table[2].clgVolume, 1000);
    EXPECT_EQ(table[3].name, "Garage");
    // An unconditioned room keeps its row, with zero areas.
    EXPECT_DOUBLE_EQ(table[3].htgSqFt + table[3].clgSqFt, 0);
    EXPECT_EQ(table[4].name, "Bed");
}

TEST_F(SystemAreasTest, LevelAreasFollowTheRoomsLevelAtAnyZoneDepth)
{
    // Direction holds the room's level here. Rooms 7 and 8 lie two zones down, deeper than
    // GetSystemAreas goes.
    f.addJob(R"(
system 1 0
inf 2 1
room 3 1 Type="Conditioned Area" Length=20 Width=30 Height=8 Direction=1
room 4 1 Type="Heated, not Cooled Area" Length=10 Width=10 Height=8 Direction=0
zone 5 1
zone 6 5
room 7 6 Type="Cooled, not Heated Area" Length=10 Width=20 Height=30 Direction=2
room 8 6 Type="Conditioned Area" Length=10 Width=10 Height=8 Direction=1
)");
    JobRows rows(f.jobDb());
    struct Case {
        int level;
        bool heating;
        double area;
    };
    // Level 1 is 20 x 30 + 10 x 10 = 700 for both modes, while level 2 has only the cooled room,
    // 10 x 20 = 200. Level 3 has no rooms and gives 0.
    const Case cases[] = {{0, true, 100}, {0, false, 0},   {1, true, 700}, {1, false, 700},
                          {2, true, 0},   {2, false, 200}, {3, true, 0},   {3, false, 0}};
    // The id passed is 2, the infiltration item, where GetSystemAreas takes the system's id, 1.
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(GetLevelArea(rows, 2, c.level, c.heating), c.area) << c.level << " " << c.heating;
}

TEST_F(SystemAreasTest, AreasOfLargeBuildingsDoNotOverflow)
{
    // 200 x 200 = 40000 is already above 32767, the top of a 16-bit integer.
    f.addJob(R"(
system 1 0
inf 2 1
room 3 1 Type="Conditioned Area" Length=200 Width=200 Height=10 Direction=1
)");
    AirLoadRecord r;
    r.systemId = 1;
    RefreshSystemAreas(JobRows(f.jobDb()), r);
    EXPECT_DOUBLE_EQ(r.heatedArea, 40000);
    EXPECT_DOUBLE_EQ(r.cooledVolume, 400000);
}

} // namespace
} // namespace corvane::testing
