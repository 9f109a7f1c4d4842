// The calculation's rows while a whole-job recalculation holds them: values
// stored under any spelling of a column read back at once and reach the
// database as one statement per row at flush().
#include "componentfixture.h"

#include "calc/components/componentcontext.h"
#include "data/errors.h"
#include "job/jobrows.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

TEST(ItemRows, HeldValuesMergeByColumnWhateverItsSpellingUntilFlushed)
{
    ComponentFixture comp;
    comp.addHouse();
    comp.add(10, 3, "wall", {{"Length", 10.0}, {"Height", 8.0}, {"HeatLoad", 1.0}});
    comp.add(11, 10, "window", {{"Width", 3.0}, {"Height", 4.0}});
    JobRows jobRows(comp.state().dbLoadData);
    components::ItemRows rows(jobRows);
    rows.holdAll();
    rows.write(10, {{"HeatLoad", 5.0}, {"heatload", 6.0}, {"Length", 12.0}});
    rows.write(10, {{"HEATLOAD", 7.0}, {"netarea", 84.0}});
    rows.write(11, {{"width", 2.5}});

    const std::optional<components::ItemRow> wall = rows.node(10);
    ASSERT_TRUE(wall.has_value());
    EXPECT_EQ(wall->number("HeatLoad"), 7);
    EXPECT_EQ(wall->number("heatLOAD"), 7);
    EXPECT_EQ(wall->number("Length"), 12);
    EXPECT_EQ(wall->number("Height"), 8) << "a column not written reads as stored";
    EXPECT_EQ(wall->number("NetArea"), 84);
    EXPECT_TRUE(wall->value("no such column").isNull());
    ASSERT_EQ(rows.children(10).size(), 1u);
    EXPECT_EQ(rows.children(10).front().number("Width"), 2.5);
    EXPECT_EQ(comp.number(10, "HeatLoad"), 1) << "nothing written before flush()";

    rows.flush();
    EXPECT_EQ(comp.number(10, "HeatLoad"), 7);
    EXPECT_EQ(comp.number(10, "Length"), 12);
    EXPECT_EQ(comp.number(10, "netarea"), 84);
    EXPECT_EQ(comp.number(11, "Width"), 2.5);
    rows.release();

    // Outside a hold every write goes through at once; an unknown column is
    // refused by name.
    rows.write(10, {{"height", 9.0}});
    EXPECT_EQ(comp.number(10, "Height"), 9);
    rows.holdAll();
    rows.write(10, {{"nosuchcolumn", 1.0}});
    EXPECT_EQ(rows.node(10)->number("NoSuchColumn"), 1);
    EXPECT_THROW(rows.flush(), Error);
}

} // namespace
} // namespace corvane::testing
