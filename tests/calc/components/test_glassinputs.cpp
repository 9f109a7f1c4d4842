// The window's and skylight's inputs as the editors hand them to the job:
// stored and read back unchanged, the columns the store derives, the
// read-outs of the stored row and when an item counts as complete.

#include "glassfixture.h"

#include "calc/components/glasswindowinputs.h"
#include "calc/components/skylightinputs.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::testing::GlassFixture;

namespace {

// Sends editor inputs through the job store and reads them back. A filled input struct becomes an
// ItemEdit, its inputs are written to the item's row, and the row is then read again either as
// inputs or as rounded results. The tests share a small job in which window 10 hangs on wall 3 and
// skylight 11 on ceiling 4. Blank, partial and resized inputs are varied from one fully filled
// struct per item kind, so each case differs from a known good one only in what it names.
class GlassInputsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.addItems(R"(
0 - load
1 0 system LoadMonth=0
2 1 room Type="Conditioned Area"
3 2 wall Direction=4 Length=20 Height=8 unsaved=0
4 2 ceiling Width=20 Length=20 unsaved=0
10 3 window unsaved=0
11 4 skylight unsaved=0
)");
    }
    // Writes only the edit's input columns and never calls its calculate step, so derived columns
    // seen in the result did not come from a recalculation. The id must belong to an item already
    // in the job, because the row is dereferenced directly.
    NodeRow stored(int id, const ItemEdit &edit)
    {
        f.rows().write(id, edit.inputs);
        return *f.rows().node(id);
    }

    GlassFixture f;
};

// Values that could be confused differ, such as U 0.89 against 0.3 and width 3 against height 5,
// so a swapped column fails the comparison. The nfrc flag is left for the caller to set.
WindowInputs everyWindowInput()
{
    WindowInputs w;
    w.name = "Kitchen";
    w.listOrder = 1;
    w.construction = "4";
    w.constructionPath = "Wood or Vinyl|Window|Clear|1 Pane|NA";
    w.shadingPath = "No Screen|Grass or Normal Ground|None|NA|NA";
    w.heatingU = 0.89;
    w.nfrcU = 0.3;
    w.shgc = 0.25;
    w.q15 = 7;
    w.sunScreen = 0.5;
    w.shaded = 40;
    w.width = 3;
    w.height = 5;
    w.overhangWidth = 2;
    w.overhangDistance = 1;
    return w;
}

TEST_F(GlassInputsTest, WindowInputsReadBackAsStoredWithAreaAndCountedUValue)
{
    // Both U-values must survive whichever one counts, so that switching the flag in the editor
    // loses nothing the user typed.
    for (const bool nfrc : {false, true}) {
        SCOPED_TRACE(nfrc);
        WindowInputs in = everyWindowInput();
        in.nfrc = nfrc;
        const NodeRow row = stored(10, EditOf(in, nullptr));
        const WindowInputs out = WindowInputsOf(row);
        EXPECT_EQ(out.listOrder, in.listOrder);
        EXPECT_EQ(out.construction, in.construction);
        EXPECT_EQ(out.constructionPath, in.constructionPath);
        EXPECT_EQ(out.shadingPath, in.shadingPath);
        EXPECT_EQ(out.nfrc, nfrc);
        EXPECT_EQ(out.heatingU, in.heatingU);
        EXPECT_EQ(out.nfrcU, in.nfrcU);
        EXPECT_EQ(out.shgc, in.shgc);
        EXPECT_EQ(out.q15, in.q15);
        EXPECT_EQ(out.sunScreen, in.sunScreen);
        EXPECT_EQ(out.shaded, in.shaded);
        EXPECT_EQ(out.width, in.width);
        EXPECT_EQ(out.height, in.height);
        EXPECT_EQ(out.overhangWidth, in.overhangWidth);
        EXPECT_EQ(out.overhangDistance, in.overhangDistance);
        // Derived by the store from the size: 3 x 5 = 15 sq ft.
        EXPECT_EQ(row.number("seswindowarea"), 15);
        // The flag picks the counted U-value: 0.3 with NFRC on, 0.89 with it off.
        EXPECT_EQ(row.number("UValue"), nfrc ? 0.3 : 0.89);
        // Compared with 0 and not with 1, since a true flag may be held as -1, as in the job
        // texts.
        EXPECT_NE(row.number("dooverhang"), 0);
    }
}

TEST_F(GlassInputsTest, EmptyWindowInputsStoreNullAndDefaults)
{
    WindowInputs in = everyWindowInput();
    // Blank U-values must stay distinguishable from a typed 0, hence the checks for empty columns
    // below; only the percent shaded turns into a number.
    in.heatingU.reset();
    in.nfrcU.reset();
    in.shaded.reset();
    in.nfrc = true;
    const NodeRow row = stored(10, EditOf(in, nullptr));
    EXPECT_TRUE(row.isEmpty("HTGuValue"));
    EXPECT_TRUE(row.isEmpty("NFRCuvalue"));
    EXPECT_EQ(row.number("shade"), 0) << "a blank percent shaded is none shaded";
    // With NFRC on and its U-value blank, the counted U-value reads 0.
    EXPECT_EQ(row.number("UValue"), 0);

    // A row no editor stored yet gives the name only; no sun screen reads 1.
    f.addItems("12 3 window Name=Window unsaved=-1 Width=4");
    const WindowInputs fresh = WindowInputsOf(*f.rows().node(12));
    EXPECT_EQ(fresh.name, "Window");
    // The row does hold Width=4, but it is still marked unsaved, so its size is not taken over.
    EXPECT_EQ(fresh.width, 0);
    EXPECT_EQ(fresh.sunScreen, 1);
}

// The shown cooling HTM is the load divided by the glass area when both exist: 300 / (3 x 5) = 20,
// even though the stored CLGHTM says 25. A zero load or a zero width falls back to the stored 25,
// which also avoids dividing by no area. With neither a load nor a CLGHTM there is no value at
// all, which is not the same as 0.
TEST_F(GlassInputsTest, WindowReadoutsShowTheEffectiveCoolingHtm)
{
    struct Case {
        const char *columns;
        std::optional<double> coolingHtm;
    };
    const Case cases[] = {
        {"Width=3 Height=5 CoolLoadSens=300 CLGHTM=25", 20.0},    {"Width=3 Height=5 CoolLoadSens=0 CLGHTM=25", 25.0},
        {"Width=0 Height=5 CoolLoadSens=300 CLGHTM=25", 25.0},    {"Width=3 Height=5 CoolLoadSens=300 CLGHTM=", 20.0},
        {"Width=3 Height=5 CoolLoadSens= CLGHTM=", std::nullopt},
    };
    // Starts above the fixture's ids; each case adds a row of its own, and the id advances where
    // the row is read.
    int id = 20;
    for (const Case &c : cases) {
        f.addItems(QStringLiteral("%1 3 window unsaved=0 HTGuValue=0.89 HTGHTM=61.41 %2").arg(id).arg(c.columns));
        const WindowResults results = WindowResultsOf(*f.rows().node(id++));
        EXPECT_EQ(results.coolingHtm, c.coolingHtm) << c.columns;
        EXPECT_EQ(results.heatingU, 0.89);
        EXPECT_EQ(results.heatingHtm, 61.41);
    }
}

// The two factors carry more decimals than the read-outs show, so a rounded value written back by
// mistake would be noticed. Curb area, curb height and direction are all filled, which lets the
// completeness cases remove them one at a time.
SkylightInputs everySkylightInput()
{
    SkylightInputs s;
    s.name = "Skylight";
    s.listOrder = 0;
    s.construction = "6";
    s.constructionPath = "Flat Glass|Clear|1 Pane|Wood or Vinyl Frame|Uninsulated Metal Curb";
    s.width = 2;
    s.length = 4;
    s.angle = 30;
    s.nfrc = true;
    s.nfrcU = 0.5;
    s.shgc = 0.6;
    s.curbAreaKnown = true;
    s.hasShaft = true;
    s.curbConstruction = "Specify R-Value";
    s.curbArea = 3.5;
    s.curbRValue = 5;
    s.shaftConstruction = "Plywood Shaft";
    s.shaftHeight = 2;
    s.shaftRValue = 0;
    s.curbHeight = 8;
    s.direction = 6;
    s.heatingU = 2.123456;
    s.coolingHtm = 40.98765;
    return s;
}

TEST_F(GlassInputsTest, SkylightInputsReadBackAsStored)
{
    const SkylightInputs in = everySkylightInput();
    const SkylightInputs out = SkylightInputsOf(stored(11, EditOf(in, nullptr, false)));
    EXPECT_EQ(out.construction, in.construction);
    EXPECT_EQ(out.constructionPath, in.constructionPath);
    EXPECT_EQ(out.width, in.width);
    EXPECT_EQ(out.length, in.length);
    EXPECT_EQ(out.angle, in.angle);
    EXPECT_EQ(out.nfrc, in.nfrc);
    EXPECT_EQ(out.nfrcU, in.nfrcU);
    EXPECT_EQ(out.shgc, in.shgc);
    EXPECT_EQ(out.curbAreaKnown, in.curbAreaKnown);
    EXPECT_EQ(out.hasShaft, in.hasShaft);
    EXPECT_EQ(out.curbConstruction, in.curbConstruction);
    EXPECT_EQ(out.curbArea, in.curbArea);
    EXPECT_EQ(out.curbRValue, in.curbRValue);
    EXPECT_EQ(out.shaftConstruction, in.shaftConstruction);
    EXPECT_EQ(out.shaftHeight, in.shaftHeight);
    EXPECT_EQ(out.curbHeight, in.curbHeight);
    EXPECT_EQ(out.direction, in.direction);
    // The exact factors are written back, the read-outs rounded.
    EXPECT_EQ(out.heatingU, in.heatingU);
    EXPECT_EQ(out.coolingHtm, in.coolingHtm);
    const SkylightResults results = SkylightResultsOf(*f.rows().node(11));
    // Heating U is shown to three decimals, 2.123456 as 2.123, and the cooling HTM to two,
    // 40.98765 as 40.99.
    EXPECT_EQ(results.shownHeatingU, 2.123);
    EXPECT_EQ(results.shownCoolingHtm, 40.99);

    // No curb height or direction chosen keeps the stored ones; a stored
    // height or direction outside the buttons reads as none.
    SkylightInputs unplaced = in;
    unplaced.curbHeight.reset();
    unplaced.direction.reset();
    // The 6 was put there by the first store in this test, so this check depends on that order.
    EXPECT_EQ(SkylightInputsOf(stored(11, EditOf(unplaced, nullptr, false))).direction, 6);
    // Written straight to the row, as the editor's inputs would not offer these values.
    f.set(11, "Direction", 9);
    f.set(11, "CurbHeight", 5);
    EXPECT_FALSE(SkylightInputsOf(*f.rows().node(11)).direction);
    EXPECT_FALSE(SkylightInputsOf(*f.rows().node(11)).curbHeight);
}

TEST_F(GlassInputsTest, SkylightCompleteness)
{
    struct Case {
        const char *what;
        // Each change works on a fresh copy of the full input, so the cases do not build on each
        // other.
        std::function<void(SkylightInputs &)> change;
        bool complete;
    };
    const Case cases[] = {
        {"every input", [](SkylightInputs &) {}, true},
        {"no width", [](SkylightInputs &s) { s.width = 0; }, false},
        {"no angle", [](SkylightInputs &s) { s.angle.reset(); }, false},
        {"NFRC without SHGC", [](SkylightInputs &s) { s.shgc = 0; }, false},
        {"catalogue with a construction",
         [](SkylightInputs &s) {
             // Without NFRC the blank SHGC does not matter, because construction 6 is still
             // chosen.
             s.nfrc = false;
             s.shgc.reset();
         },
         true},
        {"catalogue without one",
         [](SkylightInputs &s) {
             s.nfrc = false;
             s.construction.clear();
         },
         false},
        {"known curb area, no direction or height",
         [](SkylightInputs &s) {
             // The typed curb area of 3.5 stands in for the area that height and direction would
             // otherwise be needed for.
             s.direction.reset();
             s.curbHeight.reset();
         },
         true},
        {"curb height asked, no direction",
         [](SkylightInputs &s) {
             // Curb height 8 remains set, so the missing direction alone makes the item
             // incomplete.
             s.curbAreaKnown = false;
             s.direction.reset();
         },
         false},
    };
    for (const Case &c : cases) {
        SkylightInputs s = everySkylightInput();
        c.change(s);
        EXPECT_EQ(SkylightComplete(s), c.complete) << c.what;
    }
}

TEST_F(GlassInputsTest, StoringASkylightWithANewSizeMarksItsCeiling)
{
    const SkylightInputs in = everySkylightInput();
    // Gives row 11 its 2 x 4 size. The edits below are never written, so every case is compared
    // with this same size.
    stored(11, EditOf(in, nullptr, false));
    struct Case {
        const char *what;
        double width;
        double length;
        bool marks;
    };
    for (const Case &c :
         {Case{"same size", 2, 4, false}, Case{"new width", 3, 4, true}, Case{"new length", 2, 5, true}}) {
        // Cleared for each case, otherwise a mark left by an earlier one would hide a missing
        // mark.
        f.set(4, "reCalculate", false);
        SkylightInputs resized = in;
        resized.width = c.width;
        resized.length = c.length;
        const ItemEdit edit = StoreOnlyEditOf(resized, f.rows().node(11), f.state().dbLoadData);
        EXPECT_EQ(edit.recalculate, c.marks) << c.what;
        // Only a changed size asks for this step; for the same size the ceiling's flag must stay
        // cleared.
        if (edit.recalculate)
            edit.calculate("n11");
        // Looks at ceiling 4, the skylight's parent, whose net area depends on the skylight's
        // size.
        EXPECT_EQ(f.number(4, "reCalculate") != 0, c.marks) << c.what;
    }
}

} // namespace
