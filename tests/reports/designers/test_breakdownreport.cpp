// The component breakdown report: depth-first rows in text order of names,
// the cell rules by kind, and the item's own loads.

#include "reports/designers/breakdownreport.h"
#include "reports/frame/subtreereads.h"
#include "rollupfixture.h"

#include "data/errors.h"
#include "job/jobrows.h"

#include <algorithm>
#include <limits>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::testing;

namespace {

class BreakdownReportTest : public RollUpFixture {
protected:
    void SetUp() override
    {
        RollUpFixture::SetUp();
        loadJob("0 | | load | 2. Corvane\n"
                "1 | 0 | system | System 1 | HeatLoad=300; CoolLoadSens=250; CoolLoadLat=0\n"
                "2 | 1 | inf | Infiltration | HeatLoad=2400\n"
                "3 | 1 | room | Living | CoolLoadSens=460; CoolLoadLat=200\n"
                "4 | 3 | wall | Wall 2 | nameprefix=North; UValue=0.084; netarea=145; HTGuValue=0.084; "
                "HeatLoad=853; CoolLoadSens=290; CoolLoadLat=0; Construction=12B-0sw\n"
                "5 | 3 | wall | Wall 10 | UValue=0.084; netarea=0; HeatLoad=0; CoolLoadSens=0\n"
                "6 | 4 | window | Window | isNFRC=-1; NFRCuvalue=0.32; UValue=0.5; SHGC=0.3; Width=3; Height=5; "
                "HeatLoad=336; CoolLoadSens=400; CoolLoadLat=0; HTGuValue=0.32\n"
                "7 | 3 | floor | Slab | slab=1; Length=40; UValue=0.8; HTGuValue=0.8; HeatLoad=2240; CoolLoadSens=0\n"
                "8 | 3 | floor | Floor | slab=0; Length=10; Width=12; UValue=0.05; HTGuValue=0.05; HTGHTM=2.7; "
                "HeatLoad=324; CoolLoadSens=0\n"
                "9 | 3 | ceiling | Ceiling | UValue=0.03; netarea=100\n");
    }

    BreakdownReport build(int node, SubtreeReads *reads = nullptr)
    {
        BreakdownReport report;
        BuildBreakdownReport(
            JobRows(db()), node, [this](int id) { return std::optional<QString>(text(id, "Name")); },
            [](int) { return 70.0; }, report, reads);
        return report;
    }
};

TEST_F(BreakdownReportTest, RowsDepthFirstInTextOrder)
{
    const BreakdownReport r = build(1);
    EXPECT_EQ(r.title, "System 1 Breakdown");
    QStringList names;
    for (const BreakdownRow &row : r.rows)
        names << row.name;
    // No infiltration; "Wall 10" before "Wall 2"; the prefix before the name.
    EXPECT_EQ(names, QStringList({"System 1", "    Living", "        Ceiling", "        Floor", "        Slab",
                                  "        Wall 10", "        North Wall 2", "            Window"}));
}

TEST_F(BreakdownReportTest, CellsByKind)
{
    const BreakdownReport r = build(3);
    const auto row = [&](const QString &name) {
        for (const BreakdownRow &b : r.rows)
            if (b.name.trimmed().endsWith(name))
                return b;
        ADD_FAILURE() << name.toStdString();
        return BreakdownRow{};
    };
    const BreakdownRow window = row("Window");
    EXPECT_EQ(window.uValue, "0.32/0.3"); // the NFRC U-value with the SHGC
    EXPECT_EQ(window.netArea, "15");
    EXPECT_EQ(window.coolingHtm, "26.67");
    EXPECT_EQ(window.heatingHtm, "22.4");
    EXPECT_EQ(window.totalCooling, "400");

    const BreakdownRow wall = row("North Wall 2");
    EXPECT_EQ(wall.netArea, "145");
    EXPECT_EQ(wall.coolingHtm, "2");
    EXPECT_EQ(wall.heatLoad, "853"); // the item's own load as stored
    EXPECT_EQ(wall.construction, "12B-0sw");

    const BreakdownRow empty = row("Wall 10");
    EXPECT_TRUE(empty.netArea.isEmpty());
    EXPECT_TRUE(empty.coolingHtm.isEmpty());
    EXPECT_TRUE(empty.heatingHtm.isEmpty());

    EXPECT_EQ(row("Slab").netArea, "40");
    EXPECT_EQ(row("Slab").coolingHtm, "0"); // a slab without cooling load
    EXPECT_TRUE(row("Floor").coolingHtm.isEmpty());
    EXPECT_EQ(row("Floor").netArea, "120");
    // A floor over a crawl space shows the HTM its load used, the table's
    // (2.7 x 120 = 324), not U x the outdoor TD (0.05 x 70 = 3.5); a floor
    // that stores none shows U x TD.
    EXPECT_EQ(row("Floor").heatingHtm, "2.7");
    EXPECT_EQ(row("Slab").heatingHtm, "56");

    const BreakdownRow room = r.rows.front();
    EXPECT_TRUE(room.uValue.isEmpty());
    EXPECT_EQ(room.sensibleLoad, "460"); // the room's own gains, not totals
    EXPECT_EQ(room.totalCooling, "660");
    EXPECT_TRUE(room.heatLoad.isEmpty()); // no load stored: an empty cell
}

TEST_F(BreakdownReportTest, EveryRowShowsTheStoredLoads)
{
    JobRows rows(db());
    for (const BreakdownRow &b : build(1).rows) {
        const auto stored = rows.node(b.node);
        ASSERT_TRUE(stored);
        for (const char *column : {"HeatLoad", "CoolLoadSens", "CoolLoadLat"}) {
            const QString cell = QString(column) == "HeatLoad"       ? b.heatLoad
                                 : QString(column) == "CoolLoadSens" ? b.sensibleLoad
                                                                     : b.latentLoad;
            if (stored->isEmpty(column))
                EXPECT_TRUE(cell.isEmpty());
            else
                EXPECT_DOUBLE_EQ(cell.toDouble(), stored->number(column)) << b.name.toStdString() << column;
        }
    }
}

TEST_F(BreakdownReportTest, NonFiniteLoadStopsNamingTheItem)
{
    set(6, "HeatLoad", std::numeric_limits<double>::infinity());
    BreakdownReport report;
    try {
        BuildBreakdownReport(
            JobRows(db()), 3, [](int) { return std::optional<QString>("Living"); }, [](int) { return 70.0; }, report);
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_TRUE(e.description().contains("Window")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("HeatLoad"));
    }
    EXPECT_FALSE(report.rows.empty()); // the rows before it are kept
}

// The reports of one run share one read of a part of the job while the job
// is unchanged; a value stored and an item added between two of them show in
// the second, as they would without the shared read.
TEST_F(BreakdownReportTest, OneRunSeesTheJobChangedBetweenItsReports)
{
    SubtreeReads reads(db());
    const JobRows rows(db());
    const auto rowOf = [](const BreakdownReport &r, int node) {
        const auto found = std::find_if(r.rows.begin(), r.rows.end(),
                                        [&](const BreakdownRow &b) { return b.node == node; });
        return found == r.rows.end() ? std::optional<BreakdownRow>() : std::optional<BreakdownRow>(*found);
    };
    const BreakdownReport before = build(1, &reads);
    const auto kept = reads.subtree(rows, 1);
    EXPECT_EQ(reads.subtree(rows, 1), kept); // nothing changed: the same read
    ASSERT_TRUE(rowOf(before, 4));
    EXPECT_EQ(rowOf(before, 4)->heatLoad, "853");
    EXPECT_FALSE(rowOf(before, 10));

    set(4, "HeatLoad", 900);
    addItem(10, 3, "wall", "Wall 3", "HeatLoad=50");
    const BreakdownReport after = build(1, &reads);
    ASSERT_TRUE(rowOf(after, 4));
    EXPECT_EQ(rowOf(after, 4)->heatLoad, "900");
    ASSERT_TRUE(rowOf(after, 10));
    EXPECT_EQ(rowOf(after, 10)->heatLoad, "50");
    EXPECT_EQ(after.rows.size(), before.rows.size() + 1);
    EXPECT_NE(reads.subtree(rows, 1), kept);
}

} // namespace
