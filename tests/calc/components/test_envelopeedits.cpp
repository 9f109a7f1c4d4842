// The envelope items' inputs and results as the editors exchange them with the
// job: what is read from a row, what an edit stores, and what is shown.
#include "componentfixture.h"

#include "calc/components/ceilinginputs.h"
#include "calc/components/floorinputs.h"
#include "calc/components/wallinputs.h"
#include "job/jobrows.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

// The value an edit stores in a column; nullopt when it leaves the column alone.
std::optional<Value> stored(const ItemEdit &edit, const char *column)
{
    // Column names match without regard to case. A column stored as Null gives an optional that
    // holds a Null value, while nullopt means the edit does not mention the column, so the tests
    // check isNull() for the one and EXPECT_FALSE for the other.
    for (const ColumnValue &input : edit.inputs)
        if (input.first.compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return input.second;
    return std::nullopt;
}

class EnvelopeEdits : public ::testing::Test {
protected:
    EnvelopeEdits() { f.addHouse(); }
    // The id must be that of an item already added.
    NodeRow row(int id) { return *JobRows(f.state().dbLoadData).node(id); }
    // Stores an edit's inputs as the job does, and reads the row back.
    NodeRow storedRow(int id, const ItemEdit &edit)
    {
        // The name travels in the edit apart from the other columns, so it is appended here;
        // without it the name would not come back in the row.
        std::vector<ColumnValue> values = edit.inputs;
        values.emplace_back(QStringLiteral("Name"), edit.name);
        JobRows(f.state().dbLoadData).write(id, values);
        return row(id);
    }
    ComponentFixture f;
};

TEST_F(EnvelopeEdits, PartitionIsReadOnlyFromTwoSetDifferencesAndStoredAsTheMarkOtherwise)
{
    struct Case {
        Value std, wtd;
        bool partition;
    };
    // A difference of 0 counts as set, so 0/0 is a partition. The mark -999 or a Null on either
    // side is enough to make it none.
    const Case cases[] = {{12.0, 33.0, true},    {0.0, 0.0, true},       {12.0, -999.0, false},
                          {-999.0, 33.0, false}, {Value(), 33.0, false}, {Value(), Value(), false}};
    for (const Case &c : cases) {
        f.add(10, 3, "wall", {{"partstd", c.std}, {"partwtd", c.wtd}});
        const PartitionInputs partition = PartitionInputsOf(row(10));
        EXPECT_EQ(partition.partition, c.partition) << c.std.text().toStdString() << " " << c.wtd.text().toStdString();
        if (c.partition) {
            EXPECT_DOUBLE_EQ(partition.coolingTD, c.std.number());
            EXPECT_DOUBLE_EQ(partition.heatingTD, c.wtd.number());
        }
        // The next case adds item 10 again, so this one has to go first.
        f.state().dbLoadData.execute("DELETE FROM nodes WHERE Node = 10");
    }
    std::vector<ColumnValue> none;
    // The differences 20 and 40 are dropped because the flag is false; both columns get the mark.
    AddPartitionInputs(none, {false, 20, 40});
    ASSERT_EQ(none.size(), 2u);
    EXPECT_DOUBLE_EQ(none[0].second.number(), -999);
    EXPECT_DOUBLE_EQ(none[1].second.number(), -999);
}

TEST_F(EnvelopeEdits, WallInputsComeBackAsStoredWithTheAreasAndNoFactorsWithoutConstruction)
{
    f.add(10, 3, "wall");
    // The values are, in order: construction chosen, length, height, direction and openings. That
    // gives 12 x 8 = 96 gross and 96 - 20 = 76 net.
    WallInputs wall{true, 12, 8, 2, 20};
    wall.name = "Wall A";
    wall.namePrefix = "East";
    wall.listOrder = 1;
    wall.construction = "19";
    wall.constructionPath = "Frame|2x4";
    wall.shaded = true;
    wall.partition = {true, 26, 35};
    wall.scenarios = {false, true, false, false};
    const ItemEdit edit = EditOf(wall, nullptr, {});
    EXPECT_DOUBLE_EQ(stored(edit, "seswallarea")->number(), 96);
    EXPECT_DOUBLE_EQ(stored(edit, "netarea")->number(), 76);
    EXPECT_FALSE(stored(edit, "HTGuValue")) << "the look-up stores the factors";

    // The openings are passed in again when the row is read, here the same 20.
    const WallInputs back = WallInputsOf(storedRow(10, edit), 20);
    EXPECT_EQ(back.name, wall.name);
    EXPECT_EQ(back.namePrefix, wall.namePrefix);
    EXPECT_EQ(back.listOrder, wall.listOrder);
    EXPECT_EQ(back.construction, wall.construction);
    EXPECT_EQ(back.constructionPath, wall.constructionPath);
    EXPECT_DOUBLE_EQ(back.length, 12);
    EXPECT_DOUBLE_EQ(back.height, 8);
    EXPECT_EQ(back.direction, 2);
    EXPECT_TRUE(back.shaded);
    EXPECT_TRUE(back.partition.partition);
    EXPECT_DOUBLE_EQ(back.partition.coolingTD, 26);
    EXPECT_EQ(back.scenarios, wall.scenarios);
    EXPECT_TRUE(WallComplete(back));

    // No direction and no construction: both stored empty; openings larger
    // than the wall store no net area but show it negative.
    wall.direction = 8;
    // Direction 8 counts as no direction, which is why the column becomes Null below.
    wall.construction.clear();
    wall.openings = 100;
    const ItemEdit bare = EditOf(wall, nullptr, {});
    EXPECT_TRUE(stored(bare, "Direction")->isNull());
    EXPECT_TRUE(stored(bare, "Type")->isNull());
    EXPECT_TRUE(stored(bare, "HTGuValue")->isNull());
    EXPECT_TRUE(stored(bare, "CLGHTM")->isNull());
    EXPECT_DOUBLE_EQ(stored(bare, "netarea")->number(), 0);
    // The stored net area is 0, so the -4 shown must come from the sizes and the openings passed
    // in: 96 - 100.
    const WallResults results = WallResultsOf(storedRow(10, bare), 100);
    EXPECT_DOUBLE_EQ(results.grossArea, 96);
    EXPECT_DOUBLE_EQ(results.netArea, -4);
    // Factors stored as Null come back as empty optionals, not as 0.
    EXPECT_FALSE(results.heatingU);
    EXPECT_FALSE(results.effectiveHtm);
}

TEST_F(EnvelopeEdits, FloorWithoutConstructionStoresNoFactorsAndAZeroHeatingMultiplier)
{
    // The row starts with factors from an earlier construction, so the edit has to overwrite them;
    // leaving the columns out would keep 2.0 and 0.1.
    f.add(30, 3, "floor", {{"HTGHTM", 2.0}, {"HTGuValue", 0.1}});
    FloorInputs floor;
    floor.construction = "0";
    floor.length = 10;
    floor.width = 12;
    ItemEdit edit = EditOf(floor, nullptr, true);
    EXPECT_TRUE(stored(edit, "Type")->isNull());
    EXPECT_TRUE(stored(edit, "HTGuValue")->isNull());
    EXPECT_DOUBLE_EQ(stored(edit, "HTGHTM")->number(), 0);
    EXPECT_EQ(stored(edit, "floortype")->text(), "Passive");
    EXPECT_FALSE(FloorComplete(FloorInputsOf(storedRow(30, edit))));

    // A pick of a heading while a construction stays chosen: the factors go,
    // the construction and its heating multiplier stay.
    floor.construction = "12";
    // This flag alone clears the factors, although construction still holds "12".
    floor.noConstructionPicked = true;
    edit = EditOf(floor, nullptr, true);
    EXPECT_EQ(stored(edit, "Type")->text(), "12");
    EXPECT_TRUE(stored(edit, "CLGHTM")->isNull());
    EXPECT_FALSE(stored(edit, "HTGHTM"));
    const FloorResults results = FloorResultsOf(storedRow(30, edit));
    EXPECT_DOUBLE_EQ(results.grossArea, 120);
    // The perimeter shown is the floor's length, 10, and not the 44 ft around a 10 x 12 floor.
    EXPECT_DOUBLE_EQ(results.perimeter, 10);
    EXPECT_FALSE(results.heatingU);
}

TEST_F(EnvelopeEdits, CeilingShowsTheLoadPerNetFootElseTheTableFigure)
{
    // The slope factor is sqrt(3 x 3 + 4 x 4) / 4 = 1.25, so 20 x 10 becomes 250. The 12.5 sq ft
    // of skylights round to the even 12, which leaves 238.
    f.add(20, 3, "ceiling", {{"Length", 20.0}, {"Width", 10.0}, {"rise", 3.0}, {"Run", 4.0}, {"CLGHTM", 1.5}});
    CeilingResults results = CeilingResultsOf(row(20), 12.5);
    EXPECT_DOUBLE_EQ(results.grossArea, 250);
    EXPECT_DOUBLE_EQ(results.netArea, 238);
    EXPECT_EQ(results.shownHtm, 1.5) << "no load stored yet";
    // 357 / 238 is exactly 1.5, the same as the table figure, so this load must not change what is
    // shown.
    f.set(20, "CoolLoadSens", 357.0);
    f.set(20, "netarea", 238.0);
    results = CeilingResultsOf(row(20), 12.5);
    EXPECT_EQ(results.shownHtm, 1.5);
    f.set(20, "CoolLoadSens", 300.0);
    // 300 / 238 = 1.2605, shown with two decimals; the load now wins over the table's 1.5.
    EXPECT_EQ(CeilingResultsOf(row(20), 12.5).shownHtm, 1.26);
}

} // namespace
} // namespace corvane::testing
