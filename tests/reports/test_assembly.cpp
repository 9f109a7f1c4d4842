// The report assembly: the order and variants of the reports a choice asks
// for, and the document built from them.
#include "reports/generator/assembly.h"

#include "support/qtprinters.h"

#include <gtest/gtest.h>

using namespace corvane::reports;

namespace {

// The boxes ticked when the dialog opens: 0, 3, 4 and 11.
ReportChoice openingChoice()
{
    // Only boxes are ticked; the callers still have to add systems, zones or rooms, without which
    // the plan is empty.
    ReportChoice c;
    for (int box : {0, 3, 4, 11})
        c.boxes[std::size_t(box)] = true;
    return c;
}

// Writes an expected plan as pairs of designer and node. The order of the pairs counts, because
// the tests compare whole vectors.
std::vector<ReportSlot> plan(std::initializer_list<std::pair<const char *, const char *>> list)
{
    std::vector<ReportSlot> out;
    for (const auto &[designer, node] : list)
        out.push_back({QString::fromUtf8(designer), QString::fromUtf8(node)});
    return out;
}

TEST(PlanReports, GroupOrderAndVariants)
{
    // Boxes are given as numbers in any order, since they only set flags; the order of the items
    // and of the expected slots does matter.
    struct Case {
        const char *name;
        std::vector<int> boxes;
        std::vector<int> systems, zones, rooms;
        std::vector<ReportSlot> expected;
    };
    // Reports are grouped by kind first and by item within the kind, so two systems with four
    // boxes give 4 x 2 = 8 slots and not two runs of four. Chart and equipment boxes only change
    // which summary designer is used, and so need a summary box to have an effect.
    const std::vector<Case> cases = {
        {"two systems with the opening boxes",
         {0, 3, 4, 11},
         {5, 9},
         {},
         {},
         plan({{"arSystemReport", "5"},
               {"arSystemReport", "9"},
               {"arAEDReport", "5"},
               {"arAEDReport", "9"},
               {"arBreakDowns", "5"},
               {"arBreakDowns", "9"},
               {"arCFMReport", "5"},
               {"arCFMReport", "9"}})},
        {"chart and equipment give the all variant", {0, 12, 13}, {5}, {}, {}, plan({{"arSystemReportall", "5"}})},
        {"chart alone", {0, 12}, {5}, {}, {}, plan({{"arSystemReportchart", "5"}})},
        {"equipment alone", {0, 13}, {5}, {}, {}, plan({{"arSystemReportmanS", "5"}})},
        {"notes once per system, right after the summaries, without a node",
         {0, 17},
         {1, 2, 3},
         {},
         {},
         plan({{"arSystemReport", "1"},
               {"arSystemReport", "2"},
               {"arSystemReport", "3"},
               {"arNoteReport", ""},
               {"arNoteReport", ""},
               {"arNoteReport", ""}})},
        {"the expanded Manual S report goes last, also without box 0",
         {16, 3},
         {4},
         {},
         {},
         plan({{"arAEDReport", "4"}, {"arSystemReportmanSexp", "4"}})},
        {"zones and rooms in kind order with their chart variants",
         {1, 2, 14, 7, 10, 9, 5},
         {},
         {20},
         {30, 31},
         plan({{"arSystemReportchart", "20"},
               {"arSystemReport", "30"},
               {"arSystemReport", "31"},
               {"arAEDReport", "20"},
               {"arAEDReport", "30"},
               {"arAEDReport", "31"},
               {"arBreakDowns", "20"},
               {"arBreakDowns", "30"},
               {"arBreakDowns", "31"}})},
        {"variant boxes add nothing by themselves", {12, 13, 14, 15}, {1}, {2}, {3}, {}},
        {"nothing selected", {0, 3, 4, 11}, {}, {}, {}, {}},
    };
    for (const Case &c : cases) {
        ReportChoice choice;
        for (int box : c.boxes)
            choice.boxes[std::size_t(box)] = true;
        choice.systems = c.systems;
        choice.zones = c.zones;
        choice.rooms = c.rooms;
        // The case name is printed on failure, as all the cases share this one line.
        EXPECT_EQ(PlanReports(choice), c.expected) << c.name;
    }
}

// A registry whose designers are plain reports named as asked.
DesignerRegistry stubRegistry(int &created)
{
    DesignerRegistry registry;
    RegisterFrameDesigners(registry);
    // The lambda holds the counter by reference, so the counter must outlive the registry; the
    // tests declare it first. The name is copied as a pointer to a literal, which stays valid.
    for (const char *name : {"arSystemReport", "arAEDReport", "arBreakDowns", "arCFMReport"})
        registry.add(QLatin1String(name), [&created, name](ReportContext &) {
            // Counts reports really made, which lets a test tell a refusal before creation from
            // one after it.
            ++created;
            return std::make_shared<Report>(QLatin1String(name));
        });
    return registry;
}

TEST(AssembleDocument, EightSubreportsWithSevenPageBreaks)
{
    int created = 0;
    const DesignerRegistry registry = stubRegistry(created);
    ReportContext context;
    ReportChoice choice = openingChoice();
    // Four kinds for two systems make the eight subreports; the first and the last have no break
    // outside them, which leaves seven.
    choice.systems = {5, 9};
    auto document = AssembleDocument(PlanReports(choice), context, registry);
    ASSERT_TRUE(document.has_value());
    Report &main = **document;
    EXPECT_EQ(main.designerName(), QStringLiteral("arMainReport"));
    int subreports = 0, breaks = 0;
    int lastTop = -1;
    for (const auto &control : main.detail.controls()) {
        if (control->kind() == Control::Kind::Subreport) {
            const auto &sub = static_cast<const SubreportControl &>(*control);
            // The running count is also the expected index, so the names must go from SubRp0 to
            // SubRp7 in the order of the controls.
            EXPECT_EQ(sub.name, QStringLiteral("SubRp") + QString::number(subreports));
            // Subreports start 60 apart, at 0, 60 and so on up to 420, though each is only 10
            // high; canGrow lets the contents take more room.
            EXPECT_EQ(sub.top, 60 * subreports);
            EXPECT_EQ(sub.height, 10);
            EXPECT_EQ(sub.width, main.printWidth);
            EXPECT_TRUE(sub.canGrow);
            // Within a kind system 5 comes before system 9, so even positions belong to 5 and odd
            // ones to 9.
            EXPECT_EQ(sub.report->RptNode, subreports % 2 == 0 ? QStringLiteral("5") : QStringLiteral("9"));
            ++subreports;
        } else if (control->kind() == Control::Kind::PageBreak) {
            // The first break is at 60 and the seventh at 420, each sharing its top with a
            // subreport.
            EXPECT_EQ(control->top, 60 * (breaks + 1)); // at the top of the next subreport
            ++breaks;
        }
        // Equal tops are allowed because of that sharing; a control above its predecessor is not.
        EXPECT_GE(control->top, lastTop);
        lastTop = control->top;
    }
    EXPECT_EQ(subreports, 8);
    EXPECT_EQ(breaks, 7);
    EXPECT_EQ(created, 8);
}

TEST(AssembleDocument, RefusesMoreThan256ReportsBeforeCreatingAny)
{
    int created = 0;
    const DesignerRegistry registry = stubRegistry(created);
    ReportContext context;
    ReportChoice choice = openingChoice();
    for (int i = 0; i < 64; ++i)
        choice.systems.push_back(i + 1); // 4 kinds x 64 = 256: fits
    EXPECT_TRUE(AssembleDocument(PlanReports(choice), context, registry).has_value());
    EXPECT_EQ(created, 256);
    // Cleared so that the count below belongs to the refused call alone.
    created = 0;
    choice.systems.push_back(65); // 260
    // 65 systems x 4 kinds = 260 is over the limit, and the counter still at 0 shows that the
    // number is checked before any designer runs.
    EXPECT_FALSE(AssembleDocument(PlanReports(choice), context, registry).has_value());
    EXPECT_EQ(created, 0);
    EXPECT_TRUE(TooManyReportsMessage(260).contains(QLatin1String("260")));
}

TEST(AssembleDocument, DesignersNotRegisteredAreLeftOut)
{
    int created = 0;
    DesignerRegistry registry;
    RegisterFrameDesigners(registry);
    ReportContext context;
    auto document = AssembleDocument(plan({{"arSystemReport", "1"}, {"arNoteReport", ""}}), context, registry);
    ASSERT_TRUE(document.has_value());
    // Two slots leave a single control: the one left out takes its page break with it.
    ASSERT_EQ((*document)->detail.controls().size(), 1u);
    EXPECT_EQ(created, 0);
}

} // namespace
