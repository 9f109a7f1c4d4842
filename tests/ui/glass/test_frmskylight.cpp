// The skylight editor driven as a user drives it, over the shipped skylight,
// curb and shaft tables: skylights in ceiling 4 of the fixture's house
// (Denver, July, 16 F cooling and 69 F heating difference).

#include "ui/glass/glassformfixture.h"

#include "controls/calcfield/calcdouble.h"
#include "controls/calcfield/numberfield.h"
#include "controls/drilldown/tavrel.h"
#include "calc/design/designtds.h"
#include "data/numbers.h"
#include "ui/editors/presetgroup.h"
#include "ui/glass/frmskylight.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using corvane::testing::GlassFormFixture;
using corvane::testing::type;

namespace {

// A path through the construction lists, one value for each level. The same text, separators
// included, is what the Construction column stores.
const char *const kFlatGlass = "Flat Glass|Clear|1 Pane|Wood or Vinyl Frame|Uninsulated Metal Curb";

// A saved 2 x 2 ft south skylight rated U 0.5, SHGC 0.6 on a 4 in wood curb
// with a 2 ft plywood shaft.
const char *const kNfrcSkylight =
    R"(10 4 skylight unsaved=0 Direction=4 Width=2 Height=2 Angle=0 CurbHeight=4 isNFRC=-1 NFRCuvalue=0.5 SHGC=0.6 )"
    R"(skycurbconst="Wood Curb" skycurbsa=0 skycurbrvalue=0 skyknownsa=0 skyhaslight=1 skylightconst="Plywood Shaft" )"
    R"(skylightheight=2 skylightrvalue=0 DDIndex=0 Construction="" HTGuValue=0 CLGHTM=0)";

// Holds the house and one skylight form. Tests add their rows and set the unit before they first
// ask for the form, then load a skylight by its key.
class SkylightEditorTest : public ::testing::Test {
protected:
    FrmSkylight &form()
    {
        // Created on first use, so that it starts with the state the test has prepared.
        if (!m_form) {
            m_form = std::make_unique<FrmSkylight>(f.state(), f.services());
            m_form->resize(1100, 680);
            m_form->show(); // laid out, so that clicks land on the controls
        }
        return *m_form;
    }
    double stored(int id, const char *column) { return f.number(id, column); }
    // True when the row is flagged for a later recalculation.
    bool marked(int id) { return stored(id, "reCalculate") != 0; }

    // Declared before the form and so destroyed after it: the form works with this fixture's
    // state, job and counter until its end.
    GlassFormFixture f;
    std::unique_ptr<FrmSkylight> m_form;
};

TEST_F(SkylightEditorTest, LoadShowsEveryInputAndTheStoreWritesThemBack)
{
    f.addItems(kNfrcSkylight);
    FrmSkylight &s = form();
    s.LoadNode("n10");
    EXPECT_EQ(s.fpDS3[FrmSkylight::kWidth]->Text(), "2");
    EXPECT_EQ(s.fpDS3[FrmSkylight::kLength]->Text(), "2");
    EXPECT_EQ(s.fpdsinput[FrmSkylight::kAngle]->Text(), "0");
    EXPECT_TRUE(s.chkNFRC->isChecked());
    // isVisibleTo asks whether the list would show if the form did. It is hidden because a rated
    // skylight needs no construction from the catalogue.
    EXPECT_FALSE(s.dd->isVisibleTo(&s));
    EXPECT_EQ(s.cdNFRC[FrmSkylight::kNfrcU]->Text(), "0.5");
    EXPECT_EQ(s.cdNFRC[FrmSkylight::kNfrcShgc]->Text(), "0.6");
    EXPECT_TRUE(s.optDirection[4]->isChecked());
    EXPECT_TRUE(s.optCurb[0]->isChecked());
    EXPECT_TRUE(s.Check1[FrmSkylight::kShaftPresent]->isChecked());
    EXPECT_EQ(s.Combo1[FrmSkylight::kCurbList]->currentText(), "Wood Curb");
    EXPECT_EQ(s.Combo1[FrmSkylight::kShaftList]->currentText(), "Plywood Shaft");
    EXPECT_EQ(s.fpDS3[FrmSkylight::kShaftHeight]->Text(), "2");
    EXPECT_EQ(s.lbltype->text(), FrmSkylight::kNfrcCaption);

    // Stored at once and computed: U 0.5 + wood curb 0.37 x 0.75 + shaft 0.503 x 4.
    const double u = 0.5 + 0.37 * 0.75 + 0.503 * 4;
    EXPECT_DOUBLE_EQ(stored(10, "HTGuValue"), u);
    EXPECT_EQ(s.fpdsinput[FrmSkylight::kHeatingU]->Text(), NumberText(RoundHalfUp(u, 3)));
    // The heating multiplier is the exact U-value times the 69 F difference and is rounded only
    // afterwards: 69 x 2.7895 = 192.4755.
    EXPECT_EQ(s.fpdsinput[FrmSkylight::kHeatingHtm]->Text(), NumberText(RoundHalfUp(69 * u, 2)));
    EXPECT_EQ(s.fpdsinput[FrmSkylight::kCoolingHtm]->Text(), NumberText(RoundHalfUp(stored(10, "CLGHTM"), 2)));
    // These columns are compared after the load has already stored the row once, so a value that
    // the form dropped or changed would show. A ticked rating is kept as -1.
    const std::pair<const char *, double> columns[] = {
        {"Direction", 4},      {"Width", 2},        {"Height", 2},  {"Angle", 0},      {"CurbHeight", 4},
        {"isNFRC", -1},        {"NFRCuvalue", 0.5}, {"SHGC", 0.6},  {"skyknownsa", 0}, {"skyhaslight", 1},
        {"skylightheight", 2}, {"DDIndex", 0},      {"unsaved", 0},
    };
    for (const auto &[column, value] : columns)
        EXPECT_DOUBLE_EQ(stored(10, column), value) << column;
    EXPECT_EQ(f.text(10, "skycurbconst"), "Wood Curb");
    EXPECT_EQ(f.text(10, "skylightconst"), "Plywood Shaft");
    EXPECT_EQ(f.complete, true);
}

// Opening a skylight and each edit of one of its fields are one write of
// its inputs and one calculation: its factors looked up (they follow its
// size, curb, shaft, angle and direction), then its load.
TEST_F(SkylightEditorTest, EachEditIsOneWriteOfTheInputsAndOneCalculation)
{
    f.addItems(kNfrcSkylight);
    FrmSkylight &s = form();
    corvane::testing::EditCounter &counter = f.counter();
    // The comparison includes the order: the load is computed from the factors looked up just
    // before it.
    const QStringList calculation{"GetDBData n10", "CalcNodeLoad n10"};
    counter.reset();
    s.LoadNode("n10");
    EXPECT_EQ(counter.inputUpdates, 1);
    EXPECT_EQ(counter.calls, calculation);

    struct Edit {
        const char *what;
        std::function<void()> edit;
        const char *column;
        double stored;
    };
    // The edits follow one another on the same skylight, and each stores a value that differs from
    // the one in the added row. The length field belongs to the Height column, and choosing to
    // specify an R-value fills in 6.
    const Edit edits[] = {
        {"length keystroke", [&] { type(s.fpDS3[FrmSkylight::kLength], "3"); }, "Height", 3},
        {"angle keystroke", [&] { type(s.fpdsinput[FrmSkylight::kAngle], "5"); }, "Angle", 5},
        {"NFRC U-value keystroke", [&] { type(s.cdNFRC[FrmSkylight::kNfrcU], "1"); }, "NFRCuvalue", 1},
        {"direction", [&] { s.optDirection[2]->click(); }, "Direction", 2},
        {"curb height", [&] { s.optCurb[1]->click(); }, "CurbHeight", 6},
        {"curb list", [&] { s.Combo1[FrmSkylight::kCurbList]->setCurrentText(FrmSkylight::kSpecifyRValue); },
         "skycurbrvalue", 6},
        {"shaft box", [&] { s.Check1[FrmSkylight::kShaftPresent]->click(); }, "skyhaslight", 0},
    };
    for (const Edit &e : edits) {
        SCOPED_TRACE(e.what);
        // Reset for each edit, so that the exact call list holds for one edit and not for the sum.
        counter.reset();
        e.edit();
        EXPECT_EQ(counter.inputUpdates, 1);
        EXPECT_EQ(counter.calls, calculation);
        EXPECT_DOUBLE_EQ(stored(10, e.column), e.stored);
        // The read-out has to follow the value just stored, or the user would see the U-value of
        // the edit before.
        EXPECT_EQ(s.fpdsinput[FrmSkylight::kHeatingU]->Text(), NumberText(RoundHalfUp(stored(10, "HTGuValue"), 3)));
    }
}

struct ConduitCase {
    const char *what;
    std::function<void(FrmSkylight &)> change;
    // The U-value that the row must hold after the change.
    double u;
};

TEST_F(SkylightEditorTest, CurbAndShaftInputsGiveTheirConduction)
{
    const auto choose = [](QComboBox *list, const char *text) { list->setCurrentText(QString::fromLatin1(text)); };
    // Each case after the first changes one term of 0.5 + 0.37 x 0.75 + 0.503 x 4. A curb of 2 sq
    // ft over the 4 sq ft opening gives the ratio 0.5; R 5 gives 1/5 = 0.2 and R 10 gives 1/10 =
    // 0.1 as conductance; without a shaft the last term drops out, leaving 0.7775.
    const ConduitCase cases[] = {
        {"curb and shaft", [](FrmSkylight &) {}, 0.5 + 0.37 * 0.75 + 0.503 * 4},
        {"curb surface given",
         [](FrmSkylight &s) {
             s.Check1[FrmSkylight::kCurbAreaKnown]->click();
             type(s.fpDS3[FrmSkylight::kCurbArea], "2");
         },
         0.5 + 0.37 * 0.5 + 0.503 * 4},
        {"curb R-value 5",
         [&](FrmSkylight &s) {
             choose(s.Combo1[FrmSkylight::kCurbList], "Specify R-Value");
             type(s.fpDS3[FrmSkylight::kCurbRValue], "5");
         },
         0.5 + 0.2 * 0.75 + 0.503 * 4},
        {"shaft R-value 10",
         [&](FrmSkylight &s) {
             choose(s.Combo1[FrmSkylight::kShaftList], "Specify R-Value");
             type(s.fpDS3[FrmSkylight::kShaftRValue], "10");
         },
         0.5 + 0.37 * 0.75 + 0.1 * 4},
        {"no shaft", [](FrmSkylight &s) { s.Check1[FrmSkylight::kShaftPresent]->click(); }, 0.5 + 0.37 * 0.75},
    };
    for (const ConduitCase &c : cases) {
        // A new house and form for each case, so that the changes do not add up.
        GlassFormFixture fresh;
        fresh.addItems(kNfrcSkylight);
        FrmSkylight s(fresh.state(), fresh.services());
        s.show();
        s.LoadNode("n10");
        // The change goes through the controls, so the value read next was computed and stored by
        // the form itself.
        c.change(s);
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(fresh.number(10, "HTGuValue"), c.u);
        EXPECT_EQ(s.fpdsinput[FrmSkylight::kHeatingU]->Text(), NumberText(RoundHalfUp(c.u, 3)));
    }
}

TEST_F(SkylightEditorTest, ConstructionListsSetTheirRValueField)
{
    f.addItems(kNfrcSkylight);
    FrmSkylight &s = form();
    s.LoadNode("n10");
    // The entry for a value of one's own comes last, after the named constructions.
    EXPECT_EQ(s.Combo1[FrmSkylight::kCurbList]->itemText(s.Combo1[FrmSkylight::kCurbList]->count() - 1),
              FrmSkylight::kSpecifyRValue);
    // A named construction brings its own value, so the field is off until the user chooses to
    // specify one.
    EXPECT_FALSE(s.fpDS3[FrmSkylight::kCurbRValue]->isEnabled());
    s.Combo1[FrmSkylight::kCurbList]->setCurrentText(FrmSkylight::kSpecifyRValue);
    EXPECT_TRUE(s.fpDS3[FrmSkylight::kCurbRValue]->isEnabled());
    // The field starts at 6 instead of blank, and this start value is stored at once, before
    // anything is typed.
    EXPECT_EQ(s.fpDS3[FrmSkylight::kCurbRValue]->Text(), "6");
    EXPECT_EQ(stored(10, "skycurbrvalue"), 6);
    EXPECT_EQ(f.text(10, "skycurbconst"), FrmSkylight::kSpecifyRValue);
    s.Combo1[FrmSkylight::kCurbList]->setCurrentText("Wood Curb");
    EXPECT_FALSE(s.fpDS3[FrmSkylight::kCurbRValue]->isEnabled());
    // Going back to a named construction also clears the number, so no unused R-value stays in
    // view.
    EXPECT_EQ(s.fpDS3[FrmSkylight::kCurbRValue]->Text(), "");

    // Unticking the shaft keeps its inputs; ticking the known curb area keeps the height.
    s.Check1[FrmSkylight::kShaftPresent]->click();
    EXPECT_FALSE(s.frameLightshaft->isEnabled());
    EXPECT_EQ(f.text(10, "skylightconst"), "Plywood Shaft");
    EXPECT_EQ(stored(10, "skylightheight"), 2);
    // A known area takes the place of the height in the calculation. The height buttons go off
    // with their choice and the stored 4 inches left alone.
    s.Check1[FrmSkylight::kCurbAreaKnown]->click();
    EXPECT_FALSE(s.frameCurbReg->isEnabled());
    EXPECT_TRUE(s.fpDS3[FrmSkylight::kCurbArea]->isEnabled());
    EXPECT_TRUE(s.optCurb[0]->isChecked());
    EXPECT_EQ(stored(10, "CurbHeight"), 4);
}

TEST_F(SkylightEditorTest, CatalogueConstructionIsDescribedAndComputed)
{
    f.addItems(kNfrcSkylight);
    FrmSkylight &s = form();
    s.show();
    s.LoadNode("n10");
    // Unticking the rating brings up the catalogue list. Nothing is chosen there yet, so there is
    // no U-value to show and the skylight counts as incomplete.
    s.chkNFRC->click();
    EXPECT_TRUE(s.dd->isVisibleTo(&s));
    EXPECT_EQ(s.lbltype->text(), FrmSkylight::kNothingSelected);
    EXPECT_EQ(s.fpdsinput[FrmSkylight::kHeatingU]->Text(), "");
    EXPECT_EQ(f.complete, false);
    EXPECT_EQ(stored(10, "isNFRC"), 0);

    // Picks all five levels in turn; the description and the factors follow from the full path.
    GlassFormFixture::pick(*s.dd, kFlatGlass);
    EXPECT_EQ(s.lbltype->text(), "6A - Flat Glass, Clear, 1 Pane, Wood or Vinyl Frame, Uninsulated Metal Curb");
    EXPECT_EQ(f.text(10, "Construction"), kFlatGlass);
    // The catalogue's large-curb U-value 2.35 with curb and shaft.
    // The catalogue's U-value of a large curb (a 2 x 2 ft opening on a 4 in curb).
    const double u = stored(10, "HTGuValue");
    // Nothing is added to the catalogue value here, although the shaft box is still ticked in the
    // row. A skylight entered without a shaft gets the same 2.35 in the next test.
    EXPECT_DOUBLE_EQ(u, 2.35);
    EXPECT_EQ(s.fpdsinput[FrmSkylight::kHeatingU]->Text(), NumberText(u));
    // 69 x 2.35 = 162.15.
    EXPECT_EQ(s.fpdsinput[FrmSkylight::kHeatingHtm]->Text(), NumberText(RoundHalfUp(69 * u, 2)));
    EXPECT_EQ(f.complete, true);
}

// A catalogue skylight entered in the usual order, its construction picked
// before its size and curb: no construction is named missing on the way.
TEST_F(SkylightEditorTest, ACatalogueSkylightEnteredConstructionFirstLogsNothing)
{
    // The row has only a name and the mark of a new item; size, direction and curb are all
    // missing.
    f.addItems("11 4 skylight Name=Skylight unsaved=-1");
    FrmSkylight &s = form();
    s.LoadNode("n11");
    // A click toggles the box, so it is made only when the box is ticked.
    if (s.chkNFRC->isChecked())
        s.chkNFRC->click();
    // From here until the last size is typed, each step recalculates a skylight that is still
    // incomplete. This is where a premature message would arise.
    GlassFormFixture::pick(*s.dd, kFlatGlass);
    s.optDirection[4]->click();
    s.optCurb[0]->click();
    type(s.fpDS3[FrmSkylight::kWidth], "2");
    type(s.fpDS3[FrmSkylight::kLength], "2");
    // The result is the same as for a skylight whose size and curb were known before the pick.
    EXPECT_DOUBLE_EQ(stored(11, "HTGuValue"), 2.35);
    EXPECT_TRUE(f.errorLog().isEmpty()) << f.errorLog().toStdString();
}

TEST_F(SkylightEditorTest, InchesConvertEveryLengthShaftIncluded)
{
    f.state().gMeasure = MeasureUnit::Inches;
    // 3.08 ft is 36.96 inches and shows as 37: a width of whole inches kept in feet to two
    // decimals comes back whole. The space in the search text keeps the replacement to this one
    // entry.
    f.addItems(QString::fromLatin1(kNfrcSkylight).replace("Width=2 ", "Width=3.08 "));
    FrmSkylight &s = form();
    s.LoadNode("n10");
    EXPECT_EQ(s.fpDS3[FrmSkylight::kWidth]->Text(), "37");
    EXPECT_EQ(s.fpDS3[FrmSkylight::kShaftHeight]->Text(), "24"); // 2 ft of shaft
    // Showing the height in inches leaves the row in feet, even though the load stored it again.
    EXPECT_EQ(stored(10, "skylightheight"), 2);
    type(s.fpDS3[FrmSkylight::kShaftHeight], "36");
    // 36 / 12 = 3 ft.
    EXPECT_EQ(stored(10, "skylightheight"), 3);
    type(s.fpDS3[FrmSkylight::kWidth], "1.5");
    // 1.5 / 12 = 0.125 ft, which the row keeps with two decimals as 0.12.
    EXPECT_EQ(stored(10, "Width"), 0.12);
}

TEST_F(SkylightEditorTest, DirectionAndCurbHeightOptionsRoundTrip)
{
    f.addItems(QString::fromLatin1(kNfrcSkylight)
                   .replace("Direction=4", "Direction=5")
                   .replace("CurbHeight=4", "CurbHeight=10"));
    FrmSkylight &s = form();
    s.LoadNode("n10");
    EXPECT_TRUE(s.optDirection[5]->isChecked());
    EXPECT_EQ(s.optDirection[5]->text(), "Southwest");
    // The buttons stand for heights in steps of two inches from 4: button 3 is 4 + 2 x 3 = 10 and
    // button 4 is 12. The row stores the height, whereas for the direction it stores the button's
    // index.
    EXPECT_TRUE(s.optCurb[3]->isChecked());
    EXPECT_EQ(s.optCurb[3]->text(), "10 Inches");
    s.optDirection[0]->click();
    s.optCurb[4]->click();
    EXPECT_EQ(stored(10, "Direction"), 0);
    EXPECT_EQ(stored(10, "CurbHeight"), 12);
}

TEST_F(SkylightEditorTest, NewSkylightWithoutDirectionOrCurbIsIncompleteNotAnError)
{
    f.addItems("11 4 skylight Name=Skylight unsaved=-1");
    FrmSkylight &s = form();
    s.LoadNode("n11");
    EXPECT_TRUE(f.errorLog().isEmpty()) << f.errorLog().toStdString();
    // Opening the new skylight stores it and takes away its mark as new, even though it is
    // incomplete.
    EXPECT_EQ(stored(11, "unsaved"), 0);
    // The column stays empty and does not become 0, since 0 is a direction of its own, north.
    EXPECT_TRUE(f.rows().node(11)->isEmpty("Direction"));
    EXPECT_TRUE(f.rows().node(11)->isEmpty("CurbHeight"));
    EXPECT_EQ(f.complete, false);

    // A saved row without a direction loads without an error, and shows none.
    f.addItems(kNfrcSkylight);
    // An empty Value clears the column, which is not the same as storing 0.
    f.set(10, "Direction", Value());
    s.LoadNode("n10");
    EXPECT_TRUE(f.errorLog().isEmpty()) << f.errorLog().toStdString();
    // -1 means that no button is chosen; the south of the added row must not linger.
    EXPECT_EQ(s.directionIndex(), -1);
    EXPECT_EQ(f.complete, false);
    // The direction was the only thing missing, so this one pick completes the skylight.
    s.optDirection[2]->click();
    EXPECT_EQ(f.complete, true);
    EXPECT_EQ(stored(10, "Direction"), 2);
}

// With the curb's surface area entered the curb height buttons are off: the
// skylight is complete without a height or a direction.
TEST_F(SkylightEditorTest, KnownCurbAreaCompletesWithoutDirectionOrCurbHeight)
{
    f.addItems(kNfrcSkylight);
    f.set(10, "Direction", Value());
    f.set(10, "CurbHeight", Value());
    FrmSkylight &s = form();
    s.LoadNode("n10");
    // Direction and curb height are both missing, and the height is needed as long as the area is
    // not given.
    EXPECT_EQ(f.complete, false);
    s.Check1[FrmSkylight::kCurbAreaKnown]->click();
    // The rest of the test rests on the buttons being off, so it stops here if they are not.
    ASSERT_FALSE(s.optCurb[0]->isEnabled());
    type(s.fpDS3[FrmSkylight::kCurbArea], "3.5");
    // Neither of the two missing values has been entered; the area alone made the difference.
    EXPECT_EQ(f.complete, true);
    EXPECT_EQ(stored(10, "skyknownsa"), 1);
    // Back to the height: the height and the direction are asked again.
    s.Check1[FrmSkylight::kCurbAreaKnown]->click();
    // The typed 3.5 no longer counts once the box is unticked.
    EXPECT_EQ(f.complete, false);
}

// The read-outs show a U-value to three decimals and the multipliers to two;
// the row keeps the values the calculation stored, also through a store.
TEST_F(SkylightEditorTest, ReadoutsAreRoundedAndTheRowKeepsTheExactFactors)
{
    f.addItems(kNfrcSkylight);
    // Without the shaft the U-value is 0.5 + 0.37 x 0.75 = 0.7775, one decimal more than the
    // read-out shows.
    f.set(10, "skyhaslight", 0);
    FrmSkylight &s = form();
    s.LoadNode("n10");
    const double u = stored(10, "HTGuValue");
    const double clg = stored(10, "CLGHTM");
    // Counts the digits after the point: "2.35" gives 2, and a text without a point gives 0.
    const auto decimals = [](const QString &text) {
        const int dot = text.indexOf(QLatin1Char('.'));
        return dot < 0 ? 0 : int(text.size()) - dot - 1;
    };
    // Guards the test itself: with a U-value of three decimals or fewer, the row would match even
    // if the rounded one had been stored.
    EXPECT_NE(u, RoundHalfUp(u, 3)) << "the fixture's U-value has more decimals";
    EXPECT_EQ(s.fpdsinput[FrmSkylight::kHeatingU]->Text(), NumberText(RoundHalfUp(u, 3)));
    EXPECT_EQ(s.fpdsinput[FrmSkylight::kCoolingHtm]->Text(), NumberText(RoundHalfUp(clg, 2)));
    EXPECT_LE(decimals(s.fpdsinput[FrmSkylight::kHeatingU]->Text()), 3);
    EXPECT_LE(decimals(s.fpdsinput[FrmSkylight::kCoolingHtm]->Text()), 2);
    EXPECT_LE(decimals(s.fpdsinput[FrmSkylight::kHeatingHtm]->Text()), 2);
    // If the store took the factors from the read-outs, the row would lose its further decimals
    // here.
    s.SaveNode();
    EXPECT_DOUBLE_EQ(stored(10, "HTGuValue"), u);
    EXPECT_DOUBLE_EQ(stored(10, "CLGHTM"), clg);
}

// A preset left empty in the customise panel stores no size and its button
// changes nothing; it never sets the skylight to 0 x 0.
TEST_F(SkylightEditorTest, AnEmptyPresetStoresNothingAndDoesNothing)
{
    f.addItems(kNfrcSkylight);
    FrmSkylight &s = form();
    s.LoadNode("n10");
    // The first click on the toggle opens the panel; the second closes it and stores the presets.
    QTest::mouseClick(s.sizePresets->toggle(), Qt::LeftButton);
    s.sizePresets->firstField(2)->clear();
    s.sizePresets->secondField(2)->clear();
    QTest::mouseClick(s.sizePresets->toggle(), Qt::LeftButton);
    EXPECT_EQ(f.presetValue("frmSkylight", "sizebuttons", 2, "value1"), "");
    EXPECT_EQ(f.presetValue("frmSkylight", "sizebuttons", 2, "value2"), "");
    // The button has no size to give, so the fields and the row keep their 2 x 2.
    QTest::mouseClick(s.sizePresets->buttons()[2], Qt::LeftButton);
    EXPECT_EQ(s.fpDS3[FrmSkylight::kWidth]->Text(), "2");
    EXPECT_EQ(s.fpDS3[FrmSkylight::kLength]->Text(), "2");
    EXPECT_EQ(stored(10, "Width"), 2);
    // Shown again after a restart of the form, the button does not read 0x0.
    s.Form_Load();
    EXPECT_NE(s.sizePresets->buttons()[2]->text(), "0x0");
}

TEST_F(SkylightEditorTest, SizeChangeMarksTheCeilingAndOtherInputsDoNot)
{
    f.addItems(kNfrcSkylight);
    FrmSkylight &s = form();
    s.LoadNode("n10");
    // The store marks the ceiling; the recalculation that follows an edit
    // recomputes the ceiling at once, so the angle and the width are set
    // quietly here (a direction or curb pick recomputes, then the mark is
    // cleared again).
    f.set(4, "reCalculate", false);
    {
        // With its signals blocked the field takes the text without the form noticing an edit. The
        // new angle then reaches the row only through SaveNode below.
        const QSignalBlocker quietAngle(s.fpdsinput[FrmSkylight::kAngle]);
        s.fpdsinput[FrmSkylight::kAngle]->setText("30");
    }
    s.optDirection[1]->setChecked(true);
    s.optCurb[2]->setChecked(true);
    // The two picks above ran a recalculation, so the mark is cleared again and can only return
    // through the store that follows.
    f.set(4, "reCalculate", false);
    s.SaveNode();
    EXPECT_FALSE(marked(4));
    // The angle has arrived, so the store did write the row and still left the ceiling unmarked.
    EXPECT_EQ(stored(10, "Angle"), 30);
    {
        // Blocked for the same reason: a noticed edit would recompute the ceiling and remove the
        // mark this test looks for.
        const QSignalBlocker quiet(s.fpDS3[FrmSkylight::kWidth]);
        s.fpDS3[FrmSkylight::kWidth]->setText("3");
    }
    s.SaveNode();
    // The width went from 2 to 3, so the opening grew from 4 to 6 sq ft and the ceiling has to be
    // computed again.
    EXPECT_TRUE(marked(4));
}

TEST_F(SkylightEditorTest, NfrcCompletenessNeedsUValueAndShgc)
{
    f.addItems(kNfrcSkylight);
    FrmSkylight &s = form();
    s.LoadNode("n10");
    EXPECT_EQ(f.complete, true);
    // An SHGC of 0 counts as not entered, unlike an angle of 0, with which this skylight was
    // complete.
    type(s.cdNFRC[FrmSkylight::kNfrcShgc], "0");
    EXPECT_EQ(f.complete, false);
    type(s.cdNFRC[FrmSkylight::kNfrcShgc], "0.4");
    EXPECT_EQ(f.complete, true);
    type(s.fpdsinput[FrmSkylight::kAngle], "-10"); // any numeric angle counts
    EXPECT_EQ(f.complete, true);
}

TEST_F(SkylightEditorTest, SizePresetFillsBothFieldsWithOneRecalculation)
{
    // Stored before Form_Load runs, which reads the presets and writes the sizes on the buttons.
    f.addPreset("frmSkylight", "sizebuttons", 3, "2", "4");
    f.addItems(kNfrcSkylight);
    FrmSkylight &s = form();
    s.LoadNode("n10");
    s.Form_Load();
    EXPECT_EQ(s.sizePresets->buttons()[3]->text(), "2x4");
    f.set(4, "reCalculate", false);
    // Loading has already counted recalculations, so the difference is what matters.
    const int before = f.recalculations();
    QTest::mouseClick(s.sizePresets->buttons()[3], Qt::LeftButton);
    // Filling the two fields as separate edits would recalculate twice, the first time with a size
    // the user never chose.
    EXPECT_EQ(f.recalculations() - before, 1);
    EXPECT_EQ(stored(10, "Width"), 2);
    EXPECT_EQ(stored(10, "Height"), 4);

    f.state().gMeasure = MeasureUnit::Inches;
    // Presets are stored in feet and converted for display, so after the change of unit the same
    // row reads 2 x 12 = 24 by 4 x 12 = 48.
    s.Form_Load();
    EXPECT_EQ(s.sizePresets->buttons()[3]->text(), "24x48");
    QTest::mouseClick(s.sizePresets->toggle(), Qt::LeftButton);
    s.sizePresets->firstField(0)->setText("30");
    s.sizePresets->secondField(0)->setText("30");
    QTest::mouseClick(s.sizePresets->toggle(), Qt::LeftButton);
    // 30 / 12 = 2.5: the panel takes inches here and stores feet.
    EXPECT_EQ(f.presetValue("frmSkylight", "sizebuttons", 0, "value1"), "2.5");
    EXPECT_EQ(f.presetValue("frmSkylight", "sizebuttons", 0, "value2"), "2.5");
    EXPECT_EQ(s.sizePresets->buttons()[0]->text(), "30x30");
}

TEST_F(SkylightEditorTest, KeyWithoutRowIsReportedAndStoresNothing)
{
    f.addItems(kNfrcSkylight);
    FrmSkylight &s = form();
    s.LoadNode("n10");
    // A copy of the whole row, so that a change in any column would be noticed.
    const QStringList before = f.snapshot(10);
    s.LoadNode("n98");
    // The form lets go of skylight 10. If it kept that key, the 7 typed next would be stored
    // there. The room form differs: it keeps its item when a key has no row.
    EXPECT_EQ(s.txtID->text(), FrmSkylight::kNoItemKey);
    EXPECT_TRUE(f.errorLog().contains("LoadNode(n98)"));
    type(s.fpDS3[FrmSkylight::kWidth], "7");
    s.SaveNode();
    EXPECT_EQ(f.snapshot(10), before);
}

} // namespace
