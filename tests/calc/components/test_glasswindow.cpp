// The window branch of the construction lookup on the shipped window tables:
// the job is at latitude 40 in July, 16 F cooling and 69 F heating difference.

#include "glassfixture.h"

#include "data/schema/nodecolumns.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::testing::GlassFixture;

namespace {

// A wood garden window (catalogue id 3: U 0.89, SHGC 0.64, correction 1.75)
// on an east wall, behind an exterior insect screen (0.8), half covered by
// medium closed blinds (ISC 0.6), over light pavement (foreground 1.06).
const char *const kJob = R"(
0 - load
1 0 system LoadMonth=0
2 1 room Type="Conditioned Area"
3 2 wall Direction=2 Length=20 Height=8
4 3 window Type=3 Construction="Wood or Vinyl|Garden Window|Clear|1 Pane|NA" isNFRC=0 shade=50 Angle=1 Width=3 Height=4 overwidth=0 overheight=0 shadedd="Insect Screen, Exterior|Concrete or Light Pavement|Blinds Closed|Blinds|Medium"
)";

class WindowLookupTest : public ::testing::Test {
protected:
    void SetUp() override { f.addItems(kJob); }

    // The construction lookup of the item (16 F cooling, 69 F heating difference).
    ConstructionFactors lookup(int id) { return f.loads().GetDBData(QString::number(id)); }

    GlassFixture f;
};

TEST_F(WindowLookupTest, CatalogueWindowGetsEveryResultColumn)
{
    const ConstructionFactors values = lookup(4);

    EXPECT_DOUBLE_EQ(values.heatFactor, 0.89);
    EXPECT_DOUBLE_EQ(f.number(4, "UValue"), 0.89);
    EXPECT_DOUBLE_EQ(f.number(4, "SHGC"), 0.64);
    // The correction carries into the heat-transfer value, not the heating HTM.
    EXPECT_DOUBLE_EQ(f.number(4, "HTGuValue"), 1.75 * 0.89);
    EXPECT_DOUBLE_EQ(f.number(4, "HTGHTM"), 69 * 0.89);
    EXPECT_EQ(f.number(4, "CProjAss"), 1.75);
    EXPECT_EQ(f.number(4, "CScreen"), 0.8);
    EXPECT_EQ(f.number(4, "CPSF"), 216);
    EXPECT_EQ(f.number(4, "CPSFNorth"), 35);
    EXPECT_NE(f.number(4, "CShaded"), 0);
    EXPECT_EQ(f.number(4, "CCLF"), 0.32); // shaded glass, east
    EXPECT_EQ(f.number(4, "CCLFNorth"), 0.29);
    EXPECT_EQ(f.number(4, "ISC"), 0.6);
    EXPECT_EQ(f.number(4, "ForeRefl"), 1.06); // stored, not applied
    // 0.8 x 1.75 x (0.89 x 16 + 216 x 0.32 x 0.64 / 0.87 x (0.5 + 0.6 x 0.5)) = 76.8845
    EXPECT_EQ(f.number(4, "CLGHTM"), 76.88);
    // 0.8 x 1.75 x (14.24 + 35 x 0.29 x 0.64 / 0.87 x 0.8) = 28.3027
    EXPECT_EQ(f.number(4, "CLGHTMNorth"), 28.3);
    // The glass loads ran on the stored factors.
    EXPECT_GT(f.number(4, "AEDPeak"), 0);
}

TEST_F(WindowLookupTest, NfrcWindowKeepsItsTypedUValueAndShgc)
{
    f.addItems(
        R"(5 3 window Type=3 Construction="Clear|1 Pane|Garden Window" isNFRC=-1 NFRCuvalue=0.3 SHGC=0.25 shade=50 Angle=1 Width=3 Height=4 overwidth=0 overheight=0 shadedd="Insect Screen, Exterior|Concrete or Light Pavement|Blinds Closed|Blinds|Medium")");
    EXPECT_DOUBLE_EQ(lookup(5).heatFactor, 0.3);
    EXPECT_EQ(f.number(5, "UValue"), 0.3);
    EXPECT_EQ(f.number(5, "SHGC"), 0.25);
    EXPECT_EQ(f.number(5, "CProjAss"), 1); // the NFRC correction of a garden window
    EXPECT_EQ(f.number(5, "HTGuValue"), 0.3);
    EXPECT_DOUBLE_EQ(f.number(5, "HTGHTM"), 69 * 0.3);
    EXPECT_EQ(f.number(5, "ISC"), 0.6);
    // 0.8 x (0.3 x 16 + 216 x 0.32 x 0.25 / 0.87 x 0.8) = 16.5517
    EXPECT_EQ(f.number(5, "CLGHTM"), 16.55);
}

struct ShadeCase {
    const char *shade; // the Shade|ISC|Color parts of the shading selection
    double sunScreen;
    bool shaded;
    double isc;
    double htm;
    double htmNorth;
};

TEST_F(WindowLookupTest, InteriorShadeAndSunScreenSetTheCoolingHtms)
{
    const ShadeCase cases[] = {
        {"Blinds Closed|Blinds|Medium", 1, true, 0.6, 76.88, 28.3},
        // 45 degree blinds gain 1.175 times the closed blinds' coefficient.
        {"Blinds at 45 Deg.|Blinds|Medium", 1, true, 0.705, 80.62, 28.85},
        // No interior shade: unshaded cooling load factors (east 0.38, north 0.48).
        {"None|NA|NA", 1, false, 1, 104.47, 37.24},
        // The sun screen blends toward the north HTM: 28.3 + 0.5 x (76.88 - 28.3).
        {"Blinds Closed|Blinds|Medium", 0.5, true, 0.6, 52.59, 28.3},
        {"Blinds Closed|Blinds|Medium", 0, true, 0.6, 28.3, 28.3},
    };
    for (const ShadeCase &c : cases) {
        f.set(4, "shadedd", QStringLiteral("Insect Screen, Exterior|Concrete or Light Pavement|") + c.shade);
        f.set(4, "Angle", c.sunScreen);
        lookup(4);
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(c.shade).arg(c.sunScreen).toStdString());
        EXPECT_EQ(f.number(4, "CShaded") != 0, c.shaded);
        EXPECT_DOUBLE_EQ(f.number(4, "ISC"), c.isc);
        EXPECT_EQ(f.number(4, "CLGHTM"), c.htm);
        EXPECT_EQ(f.number(4, "CLGHTMNorth"), c.htmNorth);
    }
}

struct OrientationCase {
    int direction;
    int loadMonth;
    double psf;
    double clf;
};

TEST_F(WindowLookupTest, WallOrientationAndLoadMonthChooseTheFactors)
{
    const OrientationCase cases[] = {
        {0, 0, 35, 0.29},  // north
        {6, 0, 216, 0.32}, // west reads the east columns
        {5, 0, 196, 0.29}, // south-west reads south-east
        {2, 1, 128, 0.32}, // east in October
    };
    for (const OrientationCase &c : cases) {
        f.set(3, "Direction", c.direction);
        f.set(1, "LoadMonth", c.loadMonth);
        lookup(4);
        SCOPED_TRACE(c.direction);
        EXPECT_EQ(f.number(4, "CPSF"), c.psf);
        EXPECT_EQ(f.number(4, "CPSFNorth"), c.loadMonth ? 14 : 35);
        EXPECT_EQ(f.number(4, "CCLF"), c.clf);
    }
}

TEST_F(WindowLookupTest, NumberSelectionIsReadThroughTheCatalogueWithItsOwnCorrection)
{
    EXPECT_EQ(f.glass().LookupWindowCatalog("1|A|NA|Garden Window"), "Wood or Vinyl|Garden Window|Clear|1 Pane|NA");
    EXPECT_EQ(f.glass().LookupWindowCatalog("1|Z|NA|Window"), "");
    EXPECT_EQ(f.glass().LookupWindowCatalog("one|A|NA|Window"), "");

    // Catalogue row 1 is a plain window; the selection's fourth part makes it
    // a garden window.
    f.set(4, "Type", "1");
    f.set(4, "Construction", "1|A|NA|Garden Window");
    lookup(4);
    EXPECT_EQ(f.number(4, "CProjAss"), 1.75);
    EXPECT_EQ(f.number(4, "CLGHTM"), 76.88);

    // No catalogue row: no construction parts, so no correction and no HTM.
    f.set(4, "Construction", "1|Z|NA|Garden Window");
    lookup(4);
    EXPECT_EQ(f.number(4, "CProjAss"), 0);
    EXPECT_EQ(f.number(4, "HTGuValue"), 0);
    EXPECT_EQ(f.number(4, "CLGHTM"), 0);
    EXPECT_EQ(f.number(4, "UValue"), 0.89);
}

TEST_F(WindowLookupTest, MissingConstructionRowClearsEveryResultAndIsLogged)
{
    lookup(4);
    // The second window holds the first one's factors, then loses its construction.
    f.addItems(
        R"(5 3 window Type=3 Construction="Wood or Vinyl|Garden Window|Clear|1 Pane|NA" isNFRC=0 shade=50 Angle=1 Width=3 Height=4 overwidth=0 overheight=0 shadedd="Insect Screen, Exterior|Concrete or Light Pavement|Blinds Closed|Blinds|Medium")");
    lookup(5);
    ASSERT_EQ(f.number(5, "CLGHTM"), 76.88);
    f.set(5, "Type", "9999");
    components::LookupQuantities q;
    q.ctd = 16;
    q.htd = 69;
    ConstructionFactors values{0.89, 0, false};
    f.lookup(5, q, values);

    for (const char *column : {"HTGuValue", "UValue", "SHGC", "HTGHTM", "CLGHTM", "CLGHTMNorth", "CProjAss", "CScreen",
                               "CPSF", "CPSFNorth", "CShaded", "CCLF", "CCLFNorth", "ISC", "ForeRefl"})
        EXPECT_EQ(f.number(5, column), 0) << column;
    EXPECT_EQ(values.heatFactor, 0);
    EXPECT_EQ(f.number(5, "AEDPeak"), 0);
    EXPECT_TRUE(f.errorLog().contains("construction 9999 is not in the window table")) << f.errorLog().data();
    EXPECT_TRUE(f.prompt().records().empty());
    EXPECT_EQ(f.number(4, "CLGHTM"), 76.88);

    // An NFRC window keeps the SHGC its user typed.
    f.set(5, "isNFRC", true);
    f.set(5, "SHGC", 0.3);
    f.lookup(5, q, values);
    EXPECT_EQ(f.number(5, "SHGC"), 0.3);
    EXPECT_EQ(f.number(5, "HTGuValue"), 0);
}

TEST_F(WindowLookupTest, FailedStepIsLoggedAtEveryLookupAndTheOthersStillApply)
{
    // A screen factor that is no number: the screen step is skipped each
    // time, never remembered as a factor, while the window's other factors
    // keep following its inputs.
    f.changeReference("UPDATE WindowScreens SET correction = 'x' WHERE screen = 'Insect Screen, Exterior'");
    const QByteArray skipped = "step skipped: window screen";
    for (int round = 1; round <= 3; ++round) {
        f.set(3, "Direction", round == 3 ? 0 : 2);
        lookup(4);
        SCOPED_TRACE(round);
        EXPECT_EQ(f.errorLog().count(skipped), round) << f.errorLog().data();
        EXPECT_EQ(f.number(4, "CScreen"), 0);
        EXPECT_EQ(f.number(4, "CLGHTM"), 0);
        EXPECT_EQ(f.number(4, "CProjAss"), 1.75);
        EXPECT_EQ(f.number(4, "CPSF"), round == 3 ? 35 : 216);
    }
}

TEST_F(WindowLookupTest, NoCoolingLoadStoresZeroHtmsAndTheOtherFactors)
{
    f.design().summerOutdoor = 75;
    lookup(4);
    EXPECT_EQ(f.number(4, "CLGHTM"), 0);
    EXPECT_EQ(f.number(4, "CLGHTMNorth"), 0);
    EXPECT_DOUBLE_EQ(f.number(4, "HTGuValue"), 1.75 * 0.89);
    EXPECT_DOUBLE_EQ(f.number(4, "HTGHTM"), 69 * 0.89);
    EXPECT_EQ(f.number(4, "CPSF"), 216);
    EXPECT_EQ(f.hourly(4), QList<double>(12, 0.0));
}

TEST_F(WindowLookupTest, IncompleteOrMissingSelectionsStopOrFindNothing)
{
    // A catalogue window waits for its whole shading selection.
    f.set(4, "shadedd", "No Screen||None|NA|NA");
    QStringList before = f.snapshot(4);
    lookup(4);
    EXPECT_EQ(f.snapshot(4), before);

    // No construction chosen: nothing to look up.
    f.set(4, "shadedd", "No Screen|Grass or Normal Ground|None|NA|NA");
    f.set(4, "Type", "");
    before = f.snapshot(4);
    lookup(4);
    EXPECT_EQ(f.snapshot(4), before);

    // No shading selection at all passes, but finds no screen factor: the
    // cooling HTMs are 0 and the glass counts as unshaded.
    f.set(4, "Type", "3");
    f.set(4, "shadedd", Value());
    lookup(4);
    EXPECT_EQ(f.number(4, "CScreen"), 0);
    EXPECT_EQ(f.number(4, "CLGHTM"), 0);
    EXPECT_EQ(f.number(4, "CShaded"), 0);
    EXPECT_DOUBLE_EQ(f.number(4, "HTGuValue"), 1.75 * 0.89);

    // Selection texts are bound keys: a quote finds nothing and breaks nothing.
    f.set(4, "shadedd", "No Screen'; DROP TABLE WindowScreens; --|Grass or Normal Ground|None|NA|NA");
    lookup(4);
    EXPECT_EQ(f.number(4, "CScreen"), 0);
    EXPECT_TRUE(f.state().dbMJ8Tables.tableExists("WindowScreens"));
}

} // namespace
