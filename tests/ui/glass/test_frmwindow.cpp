// The window editor driven as a user drives it, over the shipped window,
// shading and correction tables: a south window in wall 3 of the fixture's
// house (Denver, July, 16 F cooling and 69 F heating difference).

#include "ui/glass/glassformfixture.h"
#include "../editors/aedgraphprobe.h"

#include "controls/calcfield/calcdouble.h"
#include "controls/calcfield/numberfield.h"
#include "controls/drilldown/tavrel.h"
#include "data/errors.h"
#include "data/helpers.h"
#include "data/numbers.h"
#include "ui/editors/presetgroup.h"
#include "ui/glass/frmsunscreen.h"
#include "ui/glass/frmwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace corvane;
using corvane::testing::GlassFormFixture;
using corvane::testing::type;

namespace {

const char *const kWood = "Wood or Vinyl|Window|Clear|1 Pane|NA"; // windows ID 1: U 0.89, SHGC 0.64
const char *const kBlinds = "No Screen|Grass or Normal Ground|Blinds Closed|Blinds|Medium"; // ID 3
const char *const kNoShade = "No Screen|Grass or Normal Ground|None|NA|NA";                 // ID 1

// A saved 3 x 5 ft window with every input set.
const char *const kSavedWindow =
    R"(10 3 window unsaved=0 Width=3 Height=5 overwidth=2 overheight=1 Angle=0.5 shade=50 isNFRC=0 DDIndex=0 )"
    R"(Type=1 Construction="Wood or Vinyl|Window|Clear|1 Pane|NA" NFRCuvalue=0.4 SHGC=0.3 Q15=7 )"
    R"(shadedd="No Screen|Grass or Normal Ground|Blinds Closed|Blinds|Medium" HTGuValue=0.89 CLGHTMNorth=11)";

class WindowEditorTest : public ::testing::Test {
protected:
    FrmWindow &form()
    {
        if (!m_form) {
            m_form = std::make_unique<FrmWindow>(f.state(), f.services());
            m_form->resize(1100, 680);
            m_form->show(); // laid out, so that clicks land on the controls
        }
        return *m_form;
    }
    double stored(int id, const char *column) { return f.number(id, column); }

    GlassFormFixture f;
    std::unique_ptr<FrmWindow> m_form;
};

TEST_F(WindowEditorTest, LoadShowsEveryInputAndTheStoreWritesThemBack)
{
    f.addItems(kSavedWindow);
    FrmWindow &w = form();
    w.LoadNode("n10");

    EXPECT_EQ(w.txtID->text(), "n10");
    const std::pair<quenta::calcDouble *, const char *> shown[] = {
        {w.fpDS3[FrmWindow::kWidth], "3"},
        {w.fpDS3[FrmWindow::kHeight], "5"},
        {w.fpDS3[FrmWindow::kDiagramHeight], "5"},
        {w.fpDS3[FrmWindow::kOverhangWidth], "2"},
        {w.fpDS3[FrmWindow::kOverhangDistance], "1"},
        {w.fpDS3[FrmWindow::kSunScreen], "0.5"},
        {w.cdShade, "50"},
        {w.fpdsinput[FrmWindow::kNfrcU], "0.4"},
        {w.fpdsinput[FrmWindow::kNfrcShgc], "0.3"},
        {w.fpdsinput[FrmWindow::kNfrcQ15], "7"},
    };
    for (const auto &[field, text] : shown)
        EXPECT_EQ(field->Text(), text) << field->objectName().toStdString();
    EXPECT_EQ(w.dd->SelPath(), kWood);
    EXPECT_EQ(w.dd->ItemSelected().toString(), "1");
    EXPECT_EQ(w.dd2->SelPath(), kBlinds);
    EXPECT_TRUE(w.chkOverhang->isChecked());
    EXPECT_FALSE(w.chkOverhang->isEnabled());

    // The load stored the window at once (with its size in the name) and
    // recomputed it; the standard table's U-value and SHGC replace the typed ones.
    EXPECT_EQ(f.text(10, "Name"), "window-3x5");
    const std::pair<const char *, double> columns[] = {
        {"Width", 3},       {"Height", 5},    {"overwidth", 2}, {"overheight", 1},     {"Angle", 0.5},
        {"shade", 50},      {"isNFRC", 0},    {"DDIndex", 0},   {"NFRCuvalue", 0.4},   {"Q15", 7},
        {"dooverhang", -1}, {"UValue", 0.89}, {"SHGC", 0.64},   {"seswindowarea", 15}, {"unsaved", 0},
    };
    for (const auto &[column, value] : columns)
        EXPECT_DOUBLE_EQ(stored(10, column), value) << column;
    EXPECT_EQ(f.text(10, "Type"), "1");
    EXPECT_EQ(f.text(10, "Construction"), kWood);
    EXPECT_EQ(f.text(10, "shadedd"), kBlinds);
    EXPECT_GT(stored(10, "CoolLoadSens"), 0);
    // The last level "NA" adds nothing; the part before it keeps its separator.
    EXPECT_EQ(w.lbltype->text(), "1A - Wood or Vinyl, Window, Clear, 1 Pane, ");
    EXPECT_EQ(w.fpdsinput[FrmWindow::kHeatingHtm]->Text(), f.text(10, "HTGHTM"));
    EXPECT_EQ(f.complete, true);
}

// Opening a window and each keystroke in a size are one write of the
// window's inputs and one calculation call (which looks the construction up
// and stores the window's and its wall's loads itself); the read-outs show
// the stored result.
TEST_F(WindowEditorTest, EachEditIsOneWriteOfTheInputsAndOneCalculation)
{
    f.addItems(kSavedWindow);
    FrmWindow &w = form();
    corvane::testing::EditCounter &counter = f.counter();
    counter.reset();
    w.LoadNode("n10");
    EXPECT_EQ(counter.inputUpdates, 1);
    EXPECT_EQ(counter.calculations, 1) << counter.calls.join(", ").toStdString();

    for (const char *width : {"4", "6"}) {
        counter.reset();
        type(w.fpDS3[FrmWindow::kWidth], QString::fromLatin1(width));
        SCOPED_TRACE(width);
        EXPECT_EQ(counter.inputUpdates, 1);
        EXPECT_EQ(counter.calculations, 1) << counter.calls.join(", ").toStdString();
        EXPECT_EQ(counter.calls, QStringList{"CalcNodeLoad n10"});
        const double feet = QString::fromLatin1(width).toDouble();
        EXPECT_EQ(stored(10, "Width"), feet);
        EXPECT_EQ(stored(10, "seswindowarea"), feet * 5);
        // The load over the area to two decimals, as the row keeps an HTM
        // (a 6 x 5 window's would otherwise run to 13 digits).
        const QString htm = w.fpdsinput[FrmWindow::kCoolingHtm]->Text();
        EXPECT_EQ(htm, NumberText(RoundHalfUp(stored(10, "CoolLoadSens") / (feet * 5), 2)));
        EXPECT_FALSE(htm.contains(QRegularExpression("\\.[0-9]{3}"))) << htm.toStdString();
    }
}

// The window's "AED Graph" command shows the hourly glass load the
// calculation stored for it.
TEST_F(WindowEditorTest, AedGraphShowsTheWindowsStoredHours)
{
    f.addItems(kSavedWindow);
    FrmWindow &w = form();
    w.LoadNode("n10");
    const auto seen = corvane::testing::PressAedGraph(w);
    ASSERT_TRUE(seen.has_value());
    ASSERT_EQ(seen->hourly.size(), 13u);
    for (int hour = 8; hour <= 20; ++hour)
        EXPECT_DOUBLE_EQ(seen->hourly[hour - 8], stored(10, qPrintable(QStringLiteral("aed%1").arg(hour)))) << hour;
    EXPECT_GT(seen->hourly[12 - 8], 0) << "a south window gains at noon";
}

TEST_F(WindowEditorTest, NullColumnsLoadAsTheirDefaults)
{
    f.addItems(
        R"(10 3 window unsaved=0 Width=3 Height=5 Angle= isNFRC= DDIndex= Construction="Wood or Vinyl|Window|Clear|1 Pane|NA" shadedd="No Screen|Grass or Normal Ground|None|NA|NA")");
    FrmWindow &w = form();
    w.LoadNode("n10");
    EXPECT_EQ(w.fpDS3[FrmWindow::kSunScreen]->Text(), "1");
    EXPECT_FALSE(w.chkNFRC->isChecked());
    EXPECT_EQ(w.dd->DDIndex(), 0);
    EXPECT_EQ(stored(10, "Angle"), 1);
    EXPECT_EQ(f.state().dbLoadData.scalar("SELECT isNFRC FROM nodes WHERE Node = 10").text(), "0");
    EXPECT_EQ(stored(10, "dooverhang"), -1);
    EXPECT_EQ(stored(10, "overwidth"), 0);
}

TEST_F(WindowEditorTest, InchesConvertToFeetBothWays)
{
    f.state().gMeasure = MeasureUnit::Inches;
    f.addItems(QString::fromLatin1(kSavedWindow).replace("Width=3 ", "Width=3.08 "));
    FrmWindow &w = form();
    w.LoadNode("n10");
    EXPECT_EQ(w.fpDS3[FrmWindow::kWidth]->Text(), "37");
    EXPECT_EQ(w.fpDS3[FrmWindow::kHeight]->Text(), "60");
    EXPECT_EQ(stored(10, "Width"), 3.08);

    const std::pair<const char *, double> typed[] = {{"37", 3.08}, {"1.5", 0.12}, {"18", 1.5}};
    for (const auto &[text, feet] : typed) {
        type(w.fpDS3[FrmWindow::kWidth], QString::fromLatin1(text));
        EXPECT_DOUBLE_EQ(stored(10, "Width"), feet) << text;
    }
    type(w.fpDS3[FrmWindow::kWidth], "1.5");
    w.LoadNode("n10");
    EXPECT_EQ(w.fpDS3[FrmWindow::kWidth]->Text(), "1"); // 0.12 ft is 1.44 in
}

TEST_F(WindowEditorTest, NewWindowTakesTheInputsShownAndIsStoredAtOnce)
{
    f.addItems(kSavedWindow);
    f.addItems("11 3 window Name=Window unsaved=-1");
    FrmWindow &w = form();
    w.LoadNode("n10");
    w.LoadNode("n11");
    EXPECT_EQ(w.txtID->text(), "n11");
    EXPECT_EQ(stored(11, "unsaved"), 0);
    EXPECT_EQ(stored(11, "Width"), 3);
    EXPECT_EQ(stored(11, "Height"), 5);
    EXPECT_EQ(f.text(11, "Construction"), kWood);
    EXPECT_EQ(f.text(11, "Name"), "Window-3x5");
    EXPECT_GT(stored(11, "CoolLoadSens"), 0);
}

// A window entered in the editor from the standard table keeps the table's
// SHGC through every later store (the editor's store when it is left
// included), as a pasted copy does.
TEST_F(WindowEditorTest, AnEnteredWindowKeepsTheTablesShgcThroughEveryStore)
{
    f.state().dbSettings.execute("DELETE FROM defaults"); // the shipped row
    f.addItems("11 3 window Name=Window unsaved=-1");
    FrmWindow &w = form();
    w.LoadNode("n11");
    if (w.chkNFRC->isChecked())
        w.chkNFRC->click(); // from the standard table
    GlassFormFixture::pick(*w.dd, kWood);
    GlassFormFixture::pick(*w.dd2, kNoShade);
    type(w.fpDS3[FrmWindow::kWidth], "3");
    type(w.fpDS3[FrmWindow::kHeight], "5");
    EXPECT_DOUBLE_EQ(stored(11, "SHGC"), 0.64);
    w.SaveNode(); // the editor is left
    EXPECT_FALSE(f.text(11, "SHGC").isEmpty());
    EXPECT_DOUBLE_EQ(stored(11, "SHGC"), 0.64);
    // Shown again, and left again.
    w.LoadNode("n11");
    w.SaveNode();
    EXPECT_DOUBLE_EQ(stored(11, "SHGC"), 0.64);
}

TEST_F(WindowEditorTest, FirstWindowStartsWithoutDefaultsRow)
{
    f.state().dbSettings.execute("DELETE FROM defaults"); // the shipped row
    f.addItems("11 3 window Name=Window unsaved=-1");
    FrmWindow &w = form();
    w.LoadNode("n11");
    EXPECT_EQ(w.txtID->text(), "n11");
    EXPECT_EQ(w.cdShade->Text(), "");
    EXPECT_EQ(w.dd2->ItemSelected().toString(), "");
    EXPECT_EQ(w.fpDS3[FrmWindow::kSunScreen]->Text(), "1");
    EXPECT_EQ(stored(11, "unsaved"), 0);
    EXPECT_EQ(f.complete, false);
    EXPECT_TRUE(f.prompt().messages().isEmpty()) << f.prompt().messages().join("\n").toStdString();
}

TEST_F(WindowEditorTest, FirstWindowTakesTheDefaultShading)
{
    f.state().dbSettings.execute("DELETE FROM defaults"); // the shipped row
    f.state().dbSettings.execute("INSERT INTO defaults (shadedd, shadekey, shadeamt) VALUES (?, 3, 40)",
                                 {QString::fromLatin1(kBlinds)});
    f.addItems("11 3 window Name=Window unsaved=-1");
    FrmWindow &w = form();
    w.LoadNode("n11");
    EXPECT_EQ(w.cdShade->Text(), "40");
    EXPECT_EQ(w.dd2->SelPath(), kBlinds);
    EXPECT_EQ(f.text(11, "shadedd"), kBlinds);
    EXPECT_EQ(stored(11, "shade"), 40);
}

// The calculation stops on a missing input (or, switched, on another failure).
class StoppingLoads : public corvane::testing::CountingLoads {
public:
    using CountingLoads::CountingLoads;
    long number = ErrorNumber::MissingInput;
    void CalcNodeLoad(const QString &key) override
    {
        if (key != QLatin1String("n10"))
            return; // the form's key before an item is loaded
        throw Error(number, QStringLiteral("The window \"Window\" (item n10) has no value in overwidth; open it in "
                                           "its editor and store it again."));
    }
};

TEST_F(WindowEditorTest, AMissingInputMarksTheWindowIncompleteAndIsNamedOnce)
{
    f.addItems(kSavedWindow);
    StoppingLoads stopping(f.loads());
    EditorServices services = f.services();
    services.loads = &stopping;
    FrmWindow w(f.state(), services);
    w.resize(1100, 680);
    w.show();
    w.LoadNode("n10");
    type(w.fpDS3[FrmWindow::kWidth], "45");
    type(w.fpDS3[FrmWindow::kHeight], "6");
    // Named once, not per keystroke; what was typed is stored.
    EXPECT_EQ(f.prompt().messages(), QStringList{"The window \"Window\" (item n10) has no value in overwidth; open "
                                                 "it in its editor and store it again."});
    EXPECT_EQ(stored(10, "Width"), 45);
    EXPECT_EQ(stored(10, "Height"), 6);
    EXPECT_EQ(f.complete, false);
    EXPECT_TRUE(f.errorLog().contains("no value in overwidth"));

    // Any other failure is still reported as an error.
    stopping.number = ErrorNumber::TypeMismatch;
    f.prompt().clear();
    type(w.fpDS3[FrmWindow::kWidth], "5");
    ASSERT_FALSE(f.prompt().messages().isEmpty());
    EXPECT_TRUE(f.prompt().messages().front().startsWith("Error in procedure CalcNodeLoad()"));
}

TEST_F(WindowEditorTest, KeyWithoutRowIsReportedAndStoresNothing)
{
    f.addItems(kSavedWindow);
    FrmWindow &w = form();
    w.LoadNode("n10");
    const QStringList before = f.snapshot(10);
    w.LoadNode("n99");
    EXPECT_EQ(w.txtID->text(), FrmWindow::kNoItemKey);
    EXPECT_TRUE(f.errorLog().contains("LoadNode(n99)"));
    // Typing now stores nothing anywhere: not under the window shown before.
    type(w.fpDS3[FrmWindow::kWidth], "8");
    w.SaveNode();
    EXPECT_EQ(f.snapshot(10), before);
    EXPECT_FALSE(f.rows().node(99).has_value());
}

TEST_F(WindowEditorTest, PicksCompleteOrNotDriveTheResultsAndShadeField)
{
    f.addItems(kSavedWindow);
    FrmWindow &w = form();
    w.LoadNode("n10");
    ASSERT_FALSE(w.fpdsinput[FrmWindow::kHeatingU]->Text().isEmpty());
    const QString heatingHtm = w.fpdsinput[FrmWindow::kHeatingHtm]->Text();

    // "Clear" undoes the pick: results blanked but the heating HTM, read-outs
    // emptied, the row still stored without a construction.
    w.dd->Reset();
    EXPECT_EQ(w.fpdsinput[FrmWindow::kHeatingU]->Text(), "");
    EXPECT_EQ(w.fpdsinput[FrmWindow::kCoolingHtm]->Text(), "");
    EXPECT_EQ(w.fpdsinput[FrmWindow::kHeatingHtm]->Text(), heatingHtm);
    EXPECT_FALSE(w.cdShade->isEnabled());
    EXPECT_EQ(f.readouts.shown.last(), "//");
    EXPECT_EQ(f.complete, false);
    EXPECT_EQ(f.text(10, "Type"), "");
    EXPECT_GT(f.recalculations(), 0);
    const int recalculated = f.recalculations();
    GlassFormFixture::pick(*w.dd2, kNoShade);
    EXPECT_EQ(f.recalculations(), recalculated) << "an incomplete pick recomputes nothing";

    // Complete again, without an internal shade: no percent shaded.
    GlassFormFixture::pick(*w.dd, kWood);
    EXPECT_GT(f.recalculations(), recalculated);
    EXPECT_FALSE(w.fpdsinput[FrmWindow::kHeatingU]->Text().isEmpty());
    EXPECT_FALSE(w.cdShade->isVisibleTo(&w));
    EXPECT_FALSE(w.shShade->isVisibleTo(&w));
    EXPECT_EQ(stored(10, "shade"), 50); // kept while hidden
    EXPECT_EQ(f.text(10, "shadedd"), kNoShade);
    GlassFormFixture::pick(*w.dd2, kBlinds);
    EXPECT_TRUE(w.cdShade->isVisibleTo(&w));
    EXPECT_TRUE(w.cdShade->isEnabled());
    EXPECT_TRUE(w.shShade->isVisibleTo(&w));
}

TEST_F(WindowEditorTest, NfrcModeSwitchesTableLevelsAndHelp)
{
    f.addItems(kSavedWindow);
    FrmWindow &w = form();
    w.show();
    w.LoadNode("n10");
    QApplication::processEvents();
    const int standardWidth = w.dd->width();

    QTest::mouseClick(w.chkNFRC, Qt::LeftButton);
    ASSERT_TRUE(w.chkNFRC->isChecked());
    EXPECT_EQ(w.dd->Table(), "WindowsNFRC");
    EXPECT_EQ(w.dd->dd1list(), FrmWindow::kNfrcLevels);
    EXPECT_EQ(w.dd->HelpText(), FrmWindow::kNfrcHelp);
    EXPECT_TRUE(w.dd->HideOptionButtons());
    QApplication::processEvents();
    EXPECT_LT(w.dd->width(), standardWidth);
    EXPECT_TRUE(w.fpdsinput[FrmWindow::kNfrcU]->isVisible());

    // An NFRC pick is described from the NFRC table's own row (ID 3 there is
    // a garden window; ID 3 of the standard table is a wood one).
    GlassFormFixture::pick(*w.dd, "Clear|1 Pane|Garden Window");
    EXPECT_EQ(w.lbltype->text(), "Clear, 1 Pane, Garden Window");
    EXPECT_TRUE(f.prompt().messages().isEmpty());
    type(w.fpdsinput[FrmWindow::kNfrcU], "0.3");
    EXPECT_EQ(stored(10, "isNFRC"), -1);
    EXPECT_DOUBLE_EQ(stored(10, "NFRCuvalue"), 0.3);
    EXPECT_DOUBLE_EQ(stored(10, "UValue"), 0.3);
    EXPECT_DOUBLE_EQ(stored(10, "SHGC"), 0.3); // the typed one is kept
    EXPECT_EQ(w.fpdsinput[FrmWindow::kHeatingU]->Text(), f.text(10, "HTGuValue"));
    const double load = stored(10, "CoolLoadSens");
    type(w.fpdsinput[FrmWindow::kNfrcQ15], "9"); // Q15: stored at the next store, no load
    EXPECT_EQ(stored(10, "Q15"), 7);
    EXPECT_EQ(stored(10, "CoolLoadSens"), load);

    QTest::mouseClick(w.chkNFRC, Qt::LeftButton);
    EXPECT_EQ(w.dd->Table(), "windows");
    EXPECT_EQ(w.dd->dd1list(), FrmWindow::kStandardLevels);
    EXPECT_EQ(w.dd->HelpText(), "");
    EXPECT_FALSE(w.fpdsinput[FrmWindow::kNfrcU]->isVisible());
    EXPECT_EQ(stored(10, "isNFRC"), 0);
    EXPECT_EQ(stored(10, "Q15"), 9);
}

TEST_F(WindowEditorTest, SunScreenPickerWritesCaptionsAndZeroIsRefused)
{
    f.addItems(kSavedWindow);
    FrmWindow &w = form();
    w.LoadNode("n10");
    struct Pick {
        int button;
        const char *text;
        double stored;
    };
    for (const Pick &p : {Pick{7, "0.50", 0.5}, Pick{0, "0.23", 0.23}, Pick{15, "0.30", 0.3}, Pick{16, "1", 1}}) {
        FrmSunScreen picker(w.fpDS3[FrmWindow::kSunScreen], &w);
        QTest::mouseClick(picker.vaBtn1[p.button], Qt::LeftButton);
        EXPECT_EQ(picker.result(), QDialog::Accepted);
        EXPECT_EQ(w.fpDS3[FrmWindow::kSunScreen]->Text(), p.text);
        EXPECT_DOUBLE_EQ(stored(10, "Angle"), p.stored) << p.text;
    }
    // The "..." button opens the picker modally over the field.
    QTimer::singleShot(0, [] {
        auto *picker = qobject_cast<FrmSunScreen *>(QApplication::activeModalWidget());
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->windowTitle(), "Corvane - Sun Screens");
        picker->vaBtn1[14]->click();
    });
    QTest::mouseClick(w.vaBtn3, Qt::LeftButton);
    EXPECT_EQ(w.fpDS3[FrmWindow::kSunScreen]->Text(), "0.18");

    // Typed, or a negative number from the calculator.
    for (const char *bad : {"0", "-0.5"}) {
        f.prompt().clear();
        if (bad[0] == '-')
            w.fpDS3[FrmWindow::kSunScreen]->setText(QString::fromLatin1(bad));
        else
            type(w.fpDS3[FrmWindow::kSunScreen], QString::fromLatin1(bad));
        EXPECT_EQ(f.prompt().messages(), QStringList{FrmWindow::kSunScreenMessage}) << bad;
        EXPECT_EQ(w.fpDS3[FrmWindow::kSunScreen]->Text(), "1");
        EXPECT_EQ(stored(10, "Angle"), 1);
    }
}

TEST_F(WindowEditorTest, OverhangSplitsTheWindowIntoShadedAndSunlitParts)
{
    // A shade line multiplier of 1.5 for south windows in July at latitude 40.
    f.changeReference("UPDATE SLM SET s = 1.5 WHERE latitude = 40 AND month = 0");
    f.addItems(kSavedWindow);
    FrmWindow &w = form();
    w.LoadNode("n10");
    struct Case {
        const char *width;
        const char *distance;
        double shadedHeight;
    };
    for (const Case &c : {Case{"2", "1", 2}, Case{"2", "4", 0}, Case{"0", "0", 0}, Case{"8", "0", 5}}) {
        type(w.fpDS3[FrmWindow::kOverhangWidth], QString::fromLatin1(c.width));
        type(w.fpDS3[FrmWindow::kOverhangDistance], QString::fromLatin1(c.distance));
        const double htm = stored(10, "CLGHTM");
        const double north = stored(10, "CLGHTMNorth");
        const double expected = RoundHalfUp(htm * 3 * (5 - c.shadedHeight), 0)
                                + (c.shadedHeight > 0 ? RoundHalfUp(3 * c.shadedHeight * north, 0) : 0);
        EXPECT_DOUBLE_EQ(stored(10, "CoolLoadSens"), expected) << c.width << " / " << c.distance;
    }
    // The editor's cooling HTM is the effective one, shown after the next pick.
    GlassFormFixture::pick(*w.dd2, kNoShade);
    EXPECT_EQ(w.fpdsinput[FrmWindow::kCoolingHtm]->Text(), NumberText(stored(10, "CoolLoadSens") / 15));
}

TEST_F(WindowEditorTest, HeightFieldsFollowEachOther)
{
    f.addItems(kSavedWindow);
    FrmWindow &w = form();
    w.LoadNode("n10");
    type(w.fpDS3[FrmWindow::kDiagramHeight], "6");
    EXPECT_EQ(w.fpDS3[FrmWindow::kHeight]->Text(), "6");
    EXPECT_EQ(w.cmbName->currentText(), "window-3x6");
    type(w.fpDS3[FrmWindow::kHeight], "4");
    EXPECT_EQ(w.fpDS3[FrmWindow::kDiagramHeight]->Text(), "4");
    EXPECT_EQ(stored(10, "Height"), 4);
}

TEST_F(WindowEditorTest, SizeInNameReplacesEverythingFromTheFirstHyphen)
{
    f.addItems(kSavedWindow);
    FrmWindow &w = form();
    w.LoadNode("n10");
    struct Case {
        const char *name;
        const char *width;
        const char *expected;
    };
    for (const Case &c : {Case{"Window", "3", "Window-3x5"}, Case{"Front-left", "3", "Front-3x5"},
                          Case{"", "3", "-3x5"}, Case{"Window", "", "Window-x5"}}) {
        w.cmbName->setEditText(QString::fromLatin1(c.name));
        w.fpDS3[FrmWindow::kWidth]->setText(QString::fromLatin1(c.width));
        w.PopWindowSize();
        EXPECT_EQ(w.cmbName->currentText(), c.expected) << c.name;
    }
    f.state().gWindowSizeInName = false;
    w.cmbName->setEditText("Kitchen");
    w.SaveNode();
    EXPECT_EQ(f.text(10, "Name"), "Kitchen");
}

TEST_F(WindowEditorTest, PresetsFillBothFieldsWithOneRecalculation)
{
    f.addPreset("frmWindow", "sizebuttons", 0, "3", "5");
    f.addPreset("frmWindow", "overbuttons", 2, "1.5", "0.5");
    f.addItems(kSavedWindow);
    FrmWindow &w = form();
    w.LoadNode("n10");
    w.grab(); // a repaint captions the presets
    EXPECT_EQ(w.sizePresets->buttons()[0]->text(), "3x5");
    EXPECT_EQ(w.sizePresets->buttons()[1]->text(), "2x2");
    EXPECT_EQ(w.overPresets->buttons()[2]->text(), "1.5x0.5");
    EXPECT_EQ(w.sizePresets->toggle()->text(), "Cust.");

    type(w.fpDS3[FrmWindow::kWidth], "4");
    type(w.fpDS3[FrmWindow::kHeight], "4");
    const int before = f.recalculations();
    QTest::mouseClick(w.sizePresets->buttons()[0], Qt::LeftButton);
    EXPECT_EQ(f.recalculations() - before, 1);
    EXPECT_EQ(w.fpDS3[FrmWindow::kWidth]->Text(), "3");
    EXPECT_EQ(w.fpDS3[FrmWindow::kHeight]->Text(), "5");
    EXPECT_EQ(w.fpDS3[FrmWindow::kDiagramHeight]->Text(), "5");
    EXPECT_EQ(stored(10, "Width"), 3);
    EXPECT_EQ(stored(10, "Height"), 5);
    EXPECT_FALSE(w.presetBusy());

    const int overBefore = f.recalculations();
    QTest::mouseClick(w.overPresets->buttons()[2], Qt::LeftButton);
    EXPECT_EQ(f.recalculations() - overBefore, 1);
    EXPECT_EQ(stored(10, "overwidth"), 1.5);
    EXPECT_EQ(stored(10, "overheight"), 0.5);

    // A preset without a row does nothing.
    const int idle = f.recalculations();
    QTest::mouseClick(w.sizePresets->buttons()[4], Qt::LeftButton);
    EXPECT_EQ(f.recalculations(), idle);
}

TEST_F(WindowEditorTest, CustomisingPresetsInInchesStoresFeet)
{
    f.state().gMeasure = MeasureUnit::Inches;
    f.addPreset("frmWindow", "sizebuttons", 0, "3", "5");
    f.addItems(kSavedWindow);
    FrmWindow &w = form();
    w.LoadNode("n10");
    w.grab();
    EXPECT_EQ(w.sizePresets->buttons()[0]->text(), "36x60");

    QTest::mouseClick(w.sizePresets->toggle(), Qt::LeftButton);
    EXPECT_EQ(w.sizePresets->toggle()->text(), "Close");
    EXPECT_EQ(w.sizePresets->buttons()[0]->text(), "B1");
    EXPECT_EQ(w.sizePresets->firstField(0)->text(), "36");
    const int before = f.recalculations();
    QTest::mouseClick(w.sizePresets->buttons()[0], Qt::LeftButton); // only the focus moves
    EXPECT_EQ(f.recalculations(), before);
    w.sizePresets->firstField(1)->setText("30");
    w.sizePresets->secondField(1)->setText("48");
    QTest::mouseClick(w.sizePresets->toggle(), Qt::LeftButton);
    EXPECT_EQ(w.sizePresets->toggle()->text(), "Cust.");
    EXPECT_EQ(f.presetValue("frmWindow", "sizebuttons", 0, "value1"), "3");
    EXPECT_EQ(f.presetValue("frmWindow", "sizebuttons", 1, "value1"), "2.5");
    EXPECT_EQ(f.presetValue("frmWindow", "sizebuttons", 1, "value2"), "4");
    EXPECT_EQ(f.presetValue("frmWindow", "sizebuttons", 8, "value1"), "0");
    EXPECT_EQ(w.sizePresets->buttons()[1]->text(), "30x48");
}

TEST_F(WindowEditorTest, CheckValidNeedsConstructionAndBothSizes)
{
    f.addItems(kSavedWindow);
    FrmWindow &w = form();
    w.LoadNode("n10");
    EXPECT_EQ(f.complete, true);
    type(w.fpDS3[FrmWindow::kWidth], "0");
    EXPECT_EQ(f.complete, false);
    type(w.fpDS3[FrmWindow::kWidth], "2");
    EXPECT_EQ(f.complete, true);
    type(w.fpDS3[FrmWindow::kHeight], "-1");
    EXPECT_EQ(f.complete, false);
}

TEST_F(WindowEditorTest, RemovingAnItemStoresNothing)
{
    f.addItems(kSavedWindow);
    FrmWindow &w = form();
    w.LoadNode("n10");
    const QStringList before = f.snapshot(10);
    f.state().gRemovingNode = true;
    w.fpDS3[FrmWindow::kWidth]->setText("9");
    w.SaveNode();
    f.state().gRemovingNode = false;
    EXPECT_EQ(f.snapshot(10), before);
}

} // namespace

namespace {

TEST_F(WindowEditorTest, StartingAfreshShowsNoItemAndAsksNothing)
{
    f.addItems(kSavedWindow);
    FrmWindow &w = form();
    w.LoadNode("n10");
    w.fpDS3[FrmWindow::kSunScreen]->setText("0.5");
    f.prompt().clear();
    w.startAfresh();
    EXPECT_TRUE(f.prompt().messages().isEmpty()) << f.prompt().messages().join("\n").toStdString();
    EXPECT_FALSE(w.holdsItem());
    EXPECT_EQ(w.fpDS3[FrmWindow::kWidth]->Text(), "");
    EXPECT_EQ(w.fpDS3[FrmWindow::kSunScreen]->Text(), "1");
    EXPECT_FALSE(w.chkNFRC->isChecked());
    EXPECT_EQ(stored(10, "Angle"), 0.5); // the window shown before keeps its row
}

} // namespace

namespace {

bool modifies(const QString &sql)
{
    for (const char *verb : {"INSERT", "UPDATE", "DELETE", "REPLACE"})
        if (sql.trimmed().startsWith(QLatin1String(verb), Qt::CaseInsensitive))
            return true;
    return false;
}

// Opening a window stored as the editor shows it writes nothing; one
// keystroke reads each row it needs once, the window's included: what the
// read-outs show comes from the edit, and the window's owners from the tree.
TEST_F(WindowEditorTest, ShowingAStoredWindowWritesNothingAndAKeystrokeReadsEachRowOnce)
{
    f.addItems(kSavedWindow);
    f.prompt().answer(PromptAnswer::Yes); // the working rows are resumed
    f.state().gTreeBusy = true;
    f.job().MakeTree();
    f.state().gTreeBusy = false;
    FrmWindow &w = form();
    w.LoadNode("n10"); // the first opening stores the name with its size and the factors
    const QStringList shown = f.snapshot(10);
    QStringList statements;
    f.state().dbLoadData.setStatementObserver([&](const QString &sql) { statements << sql; });
    w.LoadNode("n10");
    f.state().dbLoadData.setStatementObserver({});
    EXPECT_EQ(std::count_if(statements.begin(), statements.end(), modifies), 0) << statements.join("\n").toStdString();
    EXPECT_EQ(f.snapshot(10), shown);

    statements.clear();
    f.state().dbLoadData.setStatementObserver([&](const QString &sql) { statements << sql; });
    type(w.fpDS3[FrmWindow::kWidth], "4");
    f.state().dbLoadData.setStatementObserver({});
    const QString all = statements.join("\n");
    EXPECT_DOUBLE_EQ(stored(10, "Width"), 4);
    EXPECT_EQ(w.fpdsinput[FrmWindow::kCoolingHtm]->Text(),
              NumberText(RoundHalfUp(stored(10, "CoolLoadSens") / (4 * 5), 2)));
    // The window's inputs, its hourly glass loads, its loads and the wall's.
    EXPECT_EQ(std::count_if(statements.begin(), statements.end(), modifies), 4) << all.toStdString();
    EXPECT_EQ(statements.filter("SELECT Tag, Parent").size(), 0) << all.toStdString();
    // The window, its wall, room and system, each read once.
    EXPECT_LE(statements.filter("SELECT * FROM nodes WHERE job = ? AND Node = ?").size(), 4) << all.toStdString();
    EXPECT_LE(statements.size(), 16) << all.toStdString();
}

} // namespace
