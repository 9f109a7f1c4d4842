// The air-load editor driven as a user would over a small job: the design
// state and the face rules, load and store of the record, the area table,
// the duct location rules, the component-leakage grid, the duct estimator,
// the preview and the printout.
#include "calc/airloads/airloadsfixture.h"

#include "calc/airloads/airloadrecord.h"
#include "calc/airloads/recalc.h"
#include "calc/rollup/rollup.h"
#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "job/flagscope.h"
#include "job/job.h"
#include <QFileInfo>
#include "ui/airloads/componentleakagegrid.h"
#include "ui/airloads/frmductest.h"
#include "ui/airloads/frminfventduct.h"
#include "ui/common/entryguard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QAbstractItemDelegate>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace corvane::testing {
namespace {

using namespace infventduct;

// Each line gives a kind, an id and a parent id. Item 2 is the air-load item the tests edit; rooms
// 3 and 4 hang from system 1 and rooms 6 to 8 from zone 5. The room types cover the four known
// ones and an empty one, and the sizes feed the sums checked in the area table test: Living is 12
// x 10 = 120, and 120 x 8 = 960 in volume.
const char *const kJob = R"(
system 1 0
inf 2 1
room 3 1 Name=Living Type="Conditioned Area" Length=12 Width=10 Height=8 Direction=1
room 4 1 Name=Shop Type="Heated, not Cooled Area" Length=20 Width=15 Height=9 Direction=1
zone 5 1
room 6 5 Name=Loft Type="Cooled, not Heated Area" Length=10 Width=10 Height=8 Direction=1
room 7 5 Name=Garage Type="Unconditioned Area" Length=10 Width=10 Height=8 Direction=1
room 8 5 Name=Odd Type="" Length=10 Width=10 Height=8 Direction=1
)";

const QStringList kTightnessClasses{"Tight", "Semi-Tight", "Average", "Semi-Loose", "Loose"};

// Keeps the heating, sensible and latent texts of the latest call, each call replacing the one
// before, and ignores the cursor requests.
class FakeReadouts : public LoadReadouts {
public:
    void showLoads(const QString &heating, const QString &sensible, const QString &latent) override
    {
        shown = {heating, sensible, latent};
    }
    void setBusyCursor(bool) override {}
    QStringList shown;
};

// Builds one editor over the small job for each test, without loading an item, so a test can look
// at the design state first. The services hold pointers to the job, the design and the read-outs;
// form is declared last and so is destroyed before them.
class AirLoadEditorTest : public ::testing::Test {
protected:
    AirLoadEditorTest()
    {
        f.addJob(kJob);
        EditorServices services;
        services.job = &job;
        services.design = &f.design();
        services.readouts = &readouts;
        // Collects the flag of each report, so a test can look at the latest one.
        services.markInputs = [this](bool complete) { marks << complete; };
        form = std::make_unique<FrmInfVentDuct>(f.state(), services);
        form->resize(1366, 700);
    }

    void load(const QString &key = "n2")
    {
        const FlagScope loading(f.state().gLoadingNode, true); // as the main window's selection does
        form->LoadNode(key);
    }
    // Types a number into a calculator field as a user would.
    static void type(quenta::calcDouble *field, const QString &text) { field->setText(text); }

    std::map<QString, Value> settingsRow(int inf = 2) { return f.settingsRow(inf); }

    AirLoadsFixture f;
    Job job{f.state()};
    FakeReadouts readouts;
    QList<bool> marks;
    std::unique_ptr<FrmInfVentDuct> form;
};

// Looks at the editor before any item is loaded, then loads one and follows how tabs, boxes and
// faces show, hide, enable or reset each other.
TEST_F(AirLoadEditorTest, DesignStateAndMethodTabs)
{
    FrmInfVentDuct &w = *form;
    InfiltrationFace &inf = *w.infiltration;
    VentilationFace &vent = *w.ventilation;
    DuctFace &duct = *w.ducts;
    EXPECT_EQ(inf.TabStrip1->count(), 3);
    EXPECT_EQ(inf.TabStrip1->tabText(2), "Component Leakage");
    EXPECT_EQ(inf.fpWind[Wind::Heating]->Text(), "15");
    EXPECT_EQ(inf.fpWind[Wind::Cooling]->Text(), "7.5");
    EXPECT_TRUE(vent.Option1[VentSource::InfiltrationAndVentilation]->isChecked());
    EXPECT_TRUE(inf.Option2[TestKind::Multipoint]->isChecked());
    EXPECT_FALSE(vent.Check3->isChecked());
    EXPECT_FALSE(vent.chkHRV->isChecked());
    for (const int i : {CalcInput::CodeAch, CalcInput::CodeCfm, CalcInput::HrvLatentSer, CalcInput::HrvCoolingSer,
                        CalcInput::HrvHeatingSer, CalcInput::HrvCfm})
        EXPECT_FALSE(vent.calcInput[i]->Enabled()) << i;
    for (const RunControls &c : kRuns)
        EXPECT_TRUE(duct.vaBtn1[c.estimate]->isHidden()) << c.estimate;
    EXPECT_TRUE(duct.chkDuctConf[kRuns[0].check]->isChecked());
    EXPECT_TRUE(duct.fpDuct[kRuns[0].supply]->ShowDuctCalc());
    EXPECT_TRUE(inf.frameShield->isHidden());
    EXPECT_TRUE(inf.frameBlowDoor->isHidden());
    EXPECT_TRUE(inf.frameCompLeak->isHidden());

    load();
    // Which frames each method tab shows.
    struct Case {
        int tab;
        bool envelope, blowDoor, compLeak, shield, help;
        const char *method;
    };
    // Going from 2 to 1 to 0 makes each later pass a real change of tab; QTabBar sends no change
    // signal when the index stays the same.
    for (const Case &c : {Case{2, false, false, true, true, true, "cl"}, Case{1, false, true, false, true, false, "bd"},
                          Case{0, true, false, false, false, false, "sqft"}}) {
        SCOPED_TRACE(c.tab);
        inf.TabStrip1->setCurrentIndex(c.tab);
        EXPECT_FALSE(inf.frameSqFt[SqFtFrame::Areas]->isHidden());
        EXPECT_EQ(!inf.frameSqFt[SqFtFrame::Envelope]->isHidden(), c.envelope);
        EXPECT_EQ(!inf.frameSqFt[SqFtFrame::Calculations]->isHidden(), c.envelope);
        EXPECT_EQ(!inf.frameBlowDoor->isHidden(), c.blowDoor);
        EXPECT_EQ(!inf.frameCompLeak->isHidden(), c.compLeak);
        EXPECT_EQ(!inf.frameShield->isHidden(), c.shield);
        EXPECT_EQ(!inf.vbtHelp0->isHidden(), c.help);
        EXPECT_EQ(w.inputs().method, c.method);
    }

    // Bedrooms set the occupants; the code and recovery inputs follow their boxes.
    type(vent.calcInput[CalcInput::Bedrooms], "3");
    EXPECT_EQ(vent.calcInput[CalcInput::Occupants]->Text(), "4");
    // An empty field counts as no bedrooms. The occupants are bedrooms plus one, so 3 gave 4 and
    // this gives 1.
    type(vent.calcInput[CalcInput::Bedrooms], "");
    EXPECT_EQ(vent.calcInput[CalcInput::Occupants]->Text(), "1");
    vent.Check3->setChecked(true);
    EXPECT_TRUE(vent.calcInput[CalcInput::CodeAch]->Enabled());
    EXPECT_TRUE(vent.Option1[VentSource::VentilationOnly]->isEnabled());
    vent.chkHRV->setChecked(true);
    EXPECT_TRUE(vent.calcInput[CalcInput::HrvCfm]->Enabled());
    // The 50 gives the field something to lose: clearing the box must put the airflow back to 0 as
    // well as disable the inputs.
    type(vent.calcInput[CalcInput::HrvCfm], "50");
    vent.chkHRV->setChecked(false);
    EXPECT_EQ(vent.calcInput[CalcInput::HrvCfm]->Text(), "0");
    EXPECT_FALSE(vent.calcInput[CalcInput::HrvCoolingSer]->Enabled());
    inf.Option2[TestKind::SinglePoint]->setChecked(true);
    EXPECT_FALSE(inf.fpBlowDoor[BlowerDoor::C]->Enabled());
    EXPECT_TRUE(inf.fpBlowDoor[BlowerDoor::Ela]->Enabled());

    // Faces: exactly one shows.
    for (const char *tag : {"vent", "duct", "inf"}) {
        w.showFace(tag);
        EXPECT_EQ(!inf.isHidden(), QString(tag) == "inf");
        EXPECT_EQ(!vent.isHidden(), QString(tag) == "vent");
        EXPECT_EQ(!duct.isHidden(), QString(tag) == "duct");
    }
}

// Stores a filled-in record directly, loads it, saves it untouched and compares the rows. A
// control that rounds, defaults or recomputes a stored input while loading shows up here as a
// changed column.
TEST_F(AirLoadEditorTest, LoadAndSaveWithoutEditsKeepsEveryInput)
{
    const AirLoadRecord r = EditedAirLoadRecord(f.mj8());
    StoreAirLoadRecord(f.jobDb(), r);
    // The shares' surface areas as the calculation gives them.
    ASSERT_TRUE(RecalcInfVentDuct(f.sources(), 1));
    // The snapshot is taken after a calculation, so that the surface areas it writes do not count
    // as changes made by the editor.
    const std::map<QString, Value> before = settingsRow();

    load();
    EXPECT_EQ(form->infiltration->TabStrip1->currentIndex(), 1);
    EXPECT_EQ(form->ventilation->calcInput[CalcInput::Occupants]->Text(), "2"); // as stored, not bedrooms + 1
    EXPECT_TRUE(form->infiltration->Option2[TestKind::SinglePoint]->isChecked());
    EXPECT_EQ(form->ducts->Combo2[kRuns[1].location]->currentText(), r.ducts[1].location);
    EXPECT_TRUE(form->ventilation->chkHRV->isChecked());
    form->SaveNode();

    const std::map<QString, Value> after = settingsRow();
    ASSERT_EQ(after.size(), before.size());
    for (const auto &[column, value] : before) {
        if (column.startsWith("ductheat", Qt::CaseInsensitive) || column.startsWith("ductcool", Qt::CaseInsensitive))
            continue; // results
        EXPECT_EQ(after.at(column).text(), value.text()) << column.toStdString();
    }
    // The item's ventilation airflow is the specified airflow plus the ERV/HRV airflow, not the
    // specified one alone.
    EXPECT_DOUBLE_EQ(f.stored("nodes", 2, "htgventcfm").number(), r.specifiedVent + r.hrvCFM);
    EXPECT_EQ(f.rowCount("ivdareas", 2), 4);
    // On an empty list the index would be -1, for which value() gives false, so a missing report
    // fails the check instead of reading out of bounds.
    EXPECT_EQ(marks.value(marks.size() - 1), true);
}

TEST_F(AirLoadEditorTest, FixedListsTakeOnlyTheirEntries)
{
    load();
    InfiltrationFace &inf = *form->infiltration;
    inf.cmbTight[Tightness::Envelope]->setCurrentText("Average");
    // In a box that is not editable, typed keys can at most move the choice to a matching entry.
    // The checks below therefore ask that the stored text is one of the list, not which one it is.
    QTest::keyClicks(inf.cmbTight[Tightness::Envelope], "banana");
    inf.cmbFloors->setCurrentText("Two");
    QTest::keyClicks(inf.cmbFloors, "Nine");
    form->SaveNode();
    std::map<QString, Value> row = settingsRow();
    EXPECT_TRUE(kTightnessClasses.contains(row.at("envtight").text())) << row.at("envtight").text().toStdString();
    EXPECT_TRUE(QStringList({"One", "Two", "Three"}).contains(row.at("floors").text()));
    for (QComboBox *box : {inf.cmbTight[Tightness::Envelope], inf.cmbTight[Tightness::Fireplace],
                           inf.cmbTight[Tightness::Exposures], inf.cmbFloors, inf.cmbShield})
        EXPECT_FALSE(box->isEditable()) << box->objectName().toStdString();

    // A value stored outside the list shows as no choice, and the stored
    // value is kept for the input check to name.
    f.jobDb().execute("UPDATE ivdsettings SET envtight = 'banana'");
    // A choice of -1 keeps the box from passing off its first entry as the stored one.
    load();
    EXPECT_EQ(inf.cmbTight[Tightness::Envelope]->currentIndex(), -1);
}

// Changes inputs on all three faces before a single save, then reads the columns back, so a face
// whose inputs are not gathered into the record would be missed here.
TEST_F(AirLoadEditorTest, TypedInputsAreStoredAtTheNextSave)
{
    load();
    VentilationFace &vent = *form->ventilation;
    vent.chkHRV->setChecked(true);
    type(vent.calcInput[CalcInput::HrvCfm], "50");
    vent.chkHRV->setChecked(false); // the ERV/HRV airflow returns to 0
    type(vent.calcInput[CalcInput::HrvCfm], "0");
    type(vent.calcInput[CalcInput::VentilationCfm], "40");
    form->infiltration->cmbTight[Tightness::Envelope]->setCurrentText("Tight");
    form->ducts->Combo1[kRuns[1].insulation]->setCurrentText("R2");
    // The method is stored from the chosen tab: index 2 is written as "cl".
    form->infiltration->TabStrip1->setCurrentIndex(2);
    EXPECT_TRUE(form->infiltration->vsfgCL->rowCount() > 0);
    form->SaveNode();
    const std::map<QString, Value> row = settingsRow();
    EXPECT_EQ(row.at("envtight").text(), "Tight");
    EXPECT_EQ(row.at("ductins2").text(), "R2");
    EXPECT_EQ(row.at("method").text(), "cl");
    EXPECT_DOUBLE_EQ(row.at("specifiedvent").number(), 40);
    // 40 specified plus 0 from the ERV/HRV makes 40. Had the 50 typed earlier survived the
    // clearing of its box, this would be 90.
    EXPECT_DOUBLE_EQ(f.stored("nodes", 2, "htgventcfm").number(), 40);
}

TEST_F(AirLoadEditorTest, AreaTableAndTotalsOfTheSystem)
{
    load();
    // After the name come the heated area, height and volume, and the last three columns hold the
    // same for cooling. Shop is 20 x 15 = 300 by 9 high, so 2700 in volume, with zeros on the
    // cooled side because it is only heated. Loft is the reverse, and Garage has zeros on both
    // sides but keeps its row.
    const QStringList expected[] = {{"Living", "120", "8", "960", "1", "120", "8", "960"},
                                    {"Shop", "300", "9", "2700", "1", "0", "0", "0"},
                                    {"Loft", "0", "0", "0", "1", "100", "8", "800"},
                                    {"Garage", "0", "0", "0", "1", "0", "0", "0"}};
    const InfiltrationFace &inf = *form->infiltration;
    ASSERT_EQ(inf.vsfg->rowCount(), 4); // the zone and the room of no known type have no row
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(inf.vsfg->item(r, c)->text(), expected[r][c]) << r << "," << c;
    // Heated: 120 + 300 = 420 in area and 960 + 2700 = 3660 in volume. Cooled: 120 + 100 = 220 and
    // 960 + 800 = 1760.
    EXPECT_EQ(inf.fpdsinput[Readout::HeatedArea]->text(), "420");
    EXPECT_EQ(inf.fpdsinput[Readout::HeatedVolume]->text(), "3660");
    EXPECT_EQ(inf.fpdsinput[Readout::CooledArea]->text(), "220");
    EXPECT_EQ(inf.fpdsinput[Readout::CooledVolume]->text(), "1760");
}

// A duct run has no heating factor to enter where its location is heated, and no cooling factor
// where it is cooled. Its insulation, leakage and supply inputs close only where the location is
// both. The surface-area fields have a second rule on top, which depends on run 1.
TEST_F(AirLoadEditorTest, DuctLocationRules)
{
    load();
    DuctFace &w = *form->ducts;
    const RunControls &run2 = kRuns[1];
    struct Case {
        const char *location;
        bool inputs, heating, cooling;
    };
    // Run 2: its own controls follow its location.
    for (const Case &c :
         {Case{"Conditioned Area", false, false, false}, Case{"Heated, not Cooled Area", true, false, true},
          Case{"Cooled, not Heated Area", true, true, false}, Case{"Unconditioned Area", true, true, true}}) {
        SCOPED_TRACE(c.location);
        w.Combo2[run2.location]->setCurrentText(c.location);
        EXPECT_EQ(w.DuctDD[2]->isEnabled(), c.inputs);
        EXPECT_EQ(w.Combo1[run2.insulation]->isEnabled(), c.inputs);
        EXPECT_EQ(w.Combo1[run2.leakage]->isEnabled(), c.inputs);
        EXPECT_EQ(w.fpDuct[run2.supply]->Enabled(), c.inputs);
        EXPECT_EQ(w.chkDuctConf[run2.check]->isEnabled(), c.inputs);
        EXPECT_EQ(w.fpdsinput[run2.heatFactor]->isEnabled(), c.heating);
        EXPECT_EQ(w.Label1[run2.heatLoadLbl]->isEnabled(), c.heating);
        EXPECT_EQ(w.fpdsinput[run2.coolFactor]->isEnabled(), c.cooling);
        EXPECT_EQ(w.Label1[run2.coolFactorLbl]->isEnabled(), c.cooling);
        EXPECT_TRUE(w.fpdsinput[run2.latDuct]->isEnabled()); // latent never changes
        EXPECT_TRUE(w.fpDuct[run2.ret]->Enabled());          // run 2's return area follows run 1
        // The record has to follow the box at once, since calculation and saving work from
        // inputs() and not from the controls.
        EXPECT_EQ(form->inputs().ducts[1].location, c.location);
    }
    // Run 1 governs every run's surface-area fields.
    w.Combo2[kRuns[2].location]->setCurrentText("Conditioned Area");
    w.Combo2[kRuns[0].location]->setCurrentText("Conditioned Area");
    // Runs 2 and 4 were not moved to conditioned space, yet their supply and return areas close
    // too, because run 1 is there.
    for (const RunControls &c : kRuns)
        for (const int i : {c.supply, c.ret})
            EXPECT_FALSE(w.fpDuct[i]->Enabled()) << i;
    // Run 3 stays in conditioned space, so its area fields open again with run 1 while its own
    // insulation and heating factor stay shut.
    w.Combo2[kRuns[0].location]->setCurrentText("Unconditioned Area");
    for (const RunControls &c : kRuns)
        for (const int i : {c.supply, c.ret})
            EXPECT_TRUE(w.fpDuct[i]->Enabled()) << i;
    EXPECT_FALSE(w.Combo1[kRuns[2].insulation]->isEnabled()); // run 3 still in conditioned space
    EXPECT_EQ(w.fpdsinput[kRuns[2].heatFactor]->text(), "0");
}

// Walks the total of the shares over its limit and back. Exactly 100 is accepted; 101 is reported
// once and keeps the shares out of the store, while the other inputs are still saved.
TEST_F(AirLoadEditorTest, SupplyPercentagesAboveOneHundredAreReportedAndNotStored)
{
    load();
    DuctFace &w = *form->ducts;
    w.chkDuctConf[kRuns[1].check]->setChecked(true);
    type(w.fpDuct[kRuns[0].percent], "60");
    type(w.fpDuct[kRuns[1].percent], "30");
    type(w.fpDuct[kRuns[2].percent], "10");
    EXPECT_EQ(w.fpdsinput[Readout::DuctPercentTotal]->text(), "100");
    // 60 + 30 + 10 = 100 sits on the limit and must pass without a message.
    EXPECT_TRUE(f.prompt().messages().isEmpty());
    type(w.fpDuct[kRuns[3].percent], "1");
    EXPECT_EQ(w.fpdsinput[Readout::DuctPercentTotal]->text(), "101");
    EXPECT_EQ(f.prompt().messages(), QStringList{FrmInfVentDuct::kPercentTooHigh});
    // An area change never reports.
    type(w.fpDuct[kRuns[0].supply], "200");
    // The total is still 101 at this point, so a check run on each edit, and not just on edits of
    // a share, would have added a second message.
    EXPECT_EQ(f.prompt().messages().size(), 1);
    form->SaveNode();
    const std::map<QString, Value> row = settingsRow();
    EXPECT_DOUBLE_EQ(row.at("ductpervalue").number(), 60);
    // The fourth share shows 1 in the form but stays 0 in the row, while the 200 typed as supply
    // area is stored by the same save.
    EXPECT_DOUBLE_EQ(row.at("ductpervalue4").number(), 0);
    EXPECT_EQ(row.at("ductsupsa").text(), "200");
    // Bringing the total back within the limit takes all four shares.
    type(w.fpDuct[kRuns[0].percent], "59");
    // 59 + 30 + 10 + 1 = 100, so the share held back before is now stored together with the
    // changed one.
    form->SaveNode();
    EXPECT_DOUBLE_EQ(settingsRow().at("ductpervalue4").number(), 1);
    EXPECT_DOUBLE_EQ(settingsRow().at("ductpervalue").number(), 59);
}

// A load that fails has to leave no trace: no half-filled form written over an item by a later
// save, and no busy flag left in the state.
TEST_F(AirLoadEditorTest, FailedLoadStoresNothingAndRestoresTheFlags)
{
    load();
    form->SaveNode();
    const int settingsBefore = f.rowCount("ivdsettings", 2);
    ASSERT_EQ(settingsBefore, 1);
    AppState &s = f.state();
    // Both starting values are tried, because code that merely cleared the flags at the end would
    // pass with false and fail with true.
    for (const bool before : {false, true}) {
        SCOPED_TRACE(before);
        s.gTreeBusy = before;
        s.gLoadingNode = before;
        f.prompt().clear();
        QString key = "n99"; // no such item
        EXPECT_FALSE(form->loadNode(key));
        // loadNode takes the key by reference and strips its leading letter even when the load
        // then fails.
        EXPECT_EQ(key, "99");
        EXPECT_EQ(s.gTreeBusy, before);
        EXPECT_EQ(s.gLoadingNode, before);
        EXPECT_FALSE(f.prompt().records().empty()); // reported
    }
    s.gTreeBusy = false;
    s.gLoadingNode = false;
    // With the row gone, a save that wrote anything would bring it back, so a count of 0 proves
    // that nothing was stored.
    f.jobDb().execute("DELETE FROM ivdsettings");
    form->SaveNode(); // the previous item is not written over by a half-filled form
    EXPECT_EQ(f.rowCount("ivdsettings", 2), 0);
    // A key without its letter is accepted too; after a load that works, saving is open again and
    // recreates the row.
    QString key = "2";
    EXPECT_TRUE(form->loadNode(key));
    form->SaveNode();
    EXPECT_EQ(f.rowCount("ivdsettings", 2), 1);
}

// Moves several inputs away from their design values, starts afresh and checks that the controls
// are back while the stored row is untouched. Resetting a control sends the same signals as an
// edit does, so the reset must not be stored as one.
TEST_F(AirLoadEditorTest, StartingAfreshShowsNoItemAndStoresNothing)
{
    load();
    InfiltrationFace &inf = *form->infiltration;
    VentilationFace &vent = *form->ventilation;
    inf.TabStrip1->setCurrentIndex(1);
    vent.Check3->setChecked(true);
    inf.fpWind[Wind::Heating]->setText("20");
    // Each edit was stored as it was made; from here on nothing is.
    const std::map<QString, Value> stored = settingsRow();
    EXPECT_DOUBLE_EQ(stored.at("htgwind").number(), 20);
    form->startAfresh();
    EXPECT_EQ(form->itemKey(), FrmInfVentDuct::kNoItemKey);
    EXPECT_EQ(inf.TabStrip1->currentIndex(), 0);
    EXPECT_FALSE(vent.Check3->isChecked());
    EXPECT_FALSE(vent.calcInput[CalcInput::CodeAch]->Enabled());
    EXPECT_EQ(inf.fpWind[Wind::Heating]->Text(), "15");
    EXPECT_EQ(inf.vsfg->rowCount(), 0);
    form->SaveNode();
    // The whole row is compared: a reset that leaked into the store would, for one, turn the
    // heating wind from 20 back into 15.
    EXPECT_EQ(settingsRow(), stored);
    EXPECT_EQ(f.rowCount("ivdsettings", 2), 1);
    load();
    EXPECT_EQ(form->itemKey(), "n2");
    EXPECT_EQ(inf.vsfg->rowCount(), 4);
}

TEST_F(AirLoadEditorTest, AFailingSaveKeepsTheStoredRecord)
{
    load();
    type(form->ventilation->calcInput[CalcInput::VentilationCfm], "40");
    form->SaveNode();
    // Renaming the table makes the write fail without touching its four rows, which can be counted
    // again once the name is put back.
    f.jobDb().execute("ALTER TABLE ivdareas RENAME TO ivdareas_gone"); // the last of the three writes fails
    f.prompt().clear();
    // The edit is stored as it is made: that store fails, and so does the save.
    type(form->ventilation->calcInput[CalcInput::VentilationCfm], "75");
    EXPECT_FALSE(f.prompt().records().empty()); // reported
    // Emptied again so that the next report can come only from SaveNode and not from the edit.
    f.prompt().clear();
    form->SaveNode();
    EXPECT_FALSE(f.prompt().records().empty()); // reported
    f.jobDb().execute("ALTER TABLE ivdareas_gone RENAME TO ivdareas");
    // Still 40 and not 75: what the failed save had written to the settings before it reached the
    // areas table was undone with it.
    EXPECT_DOUBLE_EQ(settingsRow().at("specifiedvent").number(), 40);
    EXPECT_EQ(f.rowCount("nodes", 2), 1);
    EXPECT_EQ(f.rowCount("ivdareas", 2), 4);
}

TEST_F(AirLoadEditorTest, NullTextColumnsLoad)
{
    load();
    form->SaveNode();
    // The columns cover plain texts, list choices, numbers, the leakage table and a duct location,
    // since each kind has its own way of being read into the form.
    f.jobDb().execute("UPDATE ivdsettings SET envtight = NULL, firetight = NULL, floors = NULL, shielding = NULL, "
                      "Fireplaces = NULL, bdc = NULL, htgwind = NULL, compleak = NULL, DuctLoc3 = NULL");
    f.prompt().clear();
    QString key = "n2";
    EXPECT_TRUE(form->loadNode(key));
    EXPECT_TRUE(f.prompt().records().empty());
    // A missing number reads as 0, a missing duct location as the unconditioned area, and without
    // a stored leakage table the grid still has its data rows.
    EXPECT_EQ(form->infiltration->calcInput[CalcInput::Fireplaces]->Text(), "0");
    EXPECT_EQ(form->ducts->Combo2[kRuns[2].location]->currentText(), kUnconditionedArea);
    EXPECT_GT(form->infiltration->vsfgCL->dataRowCount(), 0);
}

TEST_F(AirLoadEditorTest, ComponentLeakageGrid)
{
    load();
    ComponentLeakageGrid &g = *form->infiltration->vsfgCL;
    // dataRowCount() leaves out the group rows, whereas rowCount() and the row indexes used below
    // include them.
    const int rows = g.dataRowCount();
    ASSERT_GT(rows, 2);
    // Group rows: a header group first, then a type group, then data.
    EXPECT_TRUE(g.isGroupRow(0));
    EXPECT_TRUE(g.isGroupRow(1));
    EXPECT_FALSE(g.isGroupRow(2));
    EXPECT_EQ(g.item(0, 0)->foreground().color(), ComponentLeakageGrid::kHeaderGroup);
    EXPECT_TRUE(g.item(1, 0)->font().bold());
    // Stripes alternate over data rows, spacers keep the grid's colour.
    int first = -1, second = -1;
    // Finds the first two data rows: the first hit fills first, the next fills second, and that
    // ends the loop. They are neighbours in the striping even if a group row lies between them.
    for (int r = 0; r < g.rowCount() && second < 0; ++r)
        if (!g.isGroupRow(r))
            (first < 0 ? first : second) = r;
    EXPECT_EQ(g.item(first, 4)->background().color(), ComponentLeakageGrid::kStripeFirst);
    EXPECT_EQ(g.item(second, 4)->background().color(), ComponentLeakageGrid::kStripeSecond);
    EXPECT_EQ(g.item(first, 6)->background().style(), Qt::NoBrush);
    // Only the quantity cells beside a rate take a value.
    EXPECT_FALSE(g.isQuantityCell(0, 4));
    EXPECT_FALSE(g.isQuantityCell(first, 3));
    EXPECT_FALSE(g.isQuantityCell(first, 5));
    int cellColumn = -1;
    // Quantities live in columns 4, 7 and 10, each with its rate in the column to the right. Not
    // every pair has a rate, so the first pair that does is taken.
    for (const int c : {4, 7, 10})
        if (!g.cell(first, c + 1).isEmpty() && cellColumn < 0)
            cellColumn = c;
    ASSERT_GE(cellColumn, 0);
    EXPECT_TRUE(g.isQuantityCell(first, cellColumn));

    // A right click edits in place; the value enters the ELA and the store.
    form->infiltration->TabStrip1->setCurrentIndex(2);
    // The form must be shown with the leakage tab in front, so that the cell has a place on screen
    // for the click to hit.
    form->show();
    const QRect rect = g.visualRect(g.model()->index(first, cellColumn));
    QTest::mouseClick(g.viewport(), Qt::RightButton, {}, rect.center());
    // The editor opened in place is a child of the viewport; finding none means that the click did
    // not start editing.
    auto *editor = g.viewport()->findChild<QLineEdit *>();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "12.5");
    // Commits the text without closing the editor, so the value reaches the model, and from there
    // the leakage area, at a known moment.
    emit g.itemDelegate()->commitData(editor); // as the editor does when it closes
    EXPECT_EQ(g.cell(first, cellColumn), "12.5");
    EXPECT_GT(form->results().componentELA, 0);
    EXPECT_EQ(form->infiltration->fpBDO[LeakageOut::LeakEla]->text(), QString::number(form->results().componentELA));
    // 0 empties the cell.
    g.setQuantity(second, cellColumn, 0);
    EXPECT_EQ(g.cell(second, cellColumn), "");
    g.setQuantity(second, cellColumn, 3.456);
    // Quantities are shown with at most two decimals: 3.456 becomes 3.46, while 12.5 above stays
    // as typed.
    EXPECT_EQ(g.cell(second, cellColumn), "3.46");

    form->SaveNode();
    const QString stored = settingsRow().at("compleak").text();
    // The stored text has one line for each data row, joined by line breaks with none at the end,
    // so the number of parts equals the number of rows. Group rows are not stored.
    EXPECT_EQ(stored.split("\r\n").size(), rows);
    EXPECT_EQ(stored, g.tableText());
    form->hide();
    load();
    EXPECT_EQ(form->infiltration->vsfgCL->tableText(), stored);
    EXPECT_EQ(form->infiltration->vsfgCL->cell(first, cellColumn), "12.5");
}

TEST_F(AirLoadEditorTest, DuctEstimator)
{
    FrmDuctEst dialog(1500, 1800);
    EXPECT_EQ(dialog.windowTitle(), "Corvane - Duct Surface Area Estimator");
    // The dialog is given 1500 and 1800, and both area fields start at 1800, the larger.
    EXPECT_EQ(dialog.cD[FrmDuctEst::SupplyArea]->Text(), "1800");
    EXPECT_EQ(dialog.cD[FrmDuctEst::ReturnArea]->Text(), "1800");
    // The expected texts fit 0.27 x area for the supply side and 0.05 x area x number of returns
    // for the return side: 1800 x 0.27 = 486 and 1800 x 0.05 x 1 = 90. Below, 1234 x 0.27 = 333.18
    // and 2000 x 0.05 x 3 = 300.
    EXPECT_EQ(dialog.supplyText(), "486");
    EXPECT_EQ(dialog.returnText(), "90");
    dialog.cD[FrmDuctEst::SupplyArea]->setText("1234");
    EXPECT_EQ(dialog.supplyText(), "333.18");
    EXPECT_EQ(dialog.returnText(), "90");
    dialog.cD[FrmDuctEst::ReturnArea]->setText("2000");
    dialog.cD[FrmDuctEst::Returns]->setText("3");
    EXPECT_EQ(dialog.returnText(), "300");
    // 0 and 6 lie just outside the allowed range of one to five, so each gives one message and the
    // dialog is not accepted.
    for (const char *returns : {"0", "6"}) {
        f.prompt().clear();
        dialog.cD[FrmDuctEst::Returns]->setText(returns);
        dialog.vaBtn1_Click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << returns;
        ASSERT_EQ(f.prompt().messages().size(), 1);
        EXPECT_TRUE(f.prompt().messages()[0].startsWith("Error: number of returns must be between one and five"));
    }
    // A fraction inside the range is accepted; the number need not be whole.
    dialog.cD[FrmDuctEst::Returns]->setText("2.5");
    dialog.vaBtn1_Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // From the form: the estimates go into run 1's area fields only.
    load();
    // The click below runs the dialog modally and returns only once it closes. The timer is
    // therefore set first and fires inside the dialog's own event loop, where it presses the
    // button.
    QTimer::singleShot(0, [] {
        auto *open = qobject_cast<FrmDuctEst *>(QApplication::activeModalWidget());
        ASSERT_TRUE(open);
        open->vaBtn1_Click();
    });
    // The button of run 2 is used on purpose: the estimate still lands in run 1's fields. With the
    // 420 of heated area, 420 x 0.27 = 113.4 and 420 x 0.05 = 21.
    form->vaBtn1_Click(kRuns[1].estimate);
    const DuctFace &duct = *form->ducts;
    EXPECT_EQ(duct.fpDuct[kRuns[0].supply]->Text(), "113.4"); // 420 sq ft
    EXPECT_EQ(duct.fpDuct[kRuns[0].ret]->Text(), "21");
    EXPECT_EQ(duct.fpDuct[kRuns[1].supply]->Text(), "0");
}

TEST_F(AirLoadEditorTest, PrintScreenPrintsTheGrid)
{
    load();
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Printing to a PDF file needs no printer and leaves something to measure; the size check
    // below asks for more than 1000 bytes and does not tie the test to the exact output.
    printer.setOutputFileName(dir.filePath("grid.pdf"));
    ASSERT_TRUE(form->printLeakageGrid(printer, false));
    EXPECT_EQ(printer.docName(), "CorvaComm Report");
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_NEAR(printer.pageLayout().margins(QPageLayout::Inch).left(), 0.5, 1e-6);
    EXPECT_GT(QFileInfo(dir.filePath("grid.pdf")).size(), 1000);
}

// Each edit of an air-load input is one UPDATE of the item's inputs (its
// settings row) and one run of the air-load calculation, which recomputes
// the item from what is stored and stores its results itself (the
// humidification load it ends with is called once per run).
TEST_F(AirLoadEditorTest, EachEditIsOneWriteOfTheInputsAndOneCalculation)
{
    // The spy gains one entry in airflows for each run of the calculation, which makes it the
    // counter of calculations. It is passed in as the loads service, so this test builds its own
    // editor instead of using the shared one.
    HumidificationSpy loads(f);
    EditorServices counted;
    counted.job = &job;
    counted.design = &f.design();
    counted.loads = &loads;
    FrmInfVentDuct editor(f.state(), counted);
    QString key = "n2";
    ASSERT_TRUE(editor.loadNode(key));
    int inputUpdates = 0;
    int resultStores = 0;
    // Set after the load, so the statements of loading are not counted. Updates of the settings
    // row count as input writes, and the clearing of the areas table, done once per store of
    // results, counts as a result store. The lambda refers to local counters and is taken off
    // again before the test ends.
    f.jobDb().setStatementObserver([&](const QString &sql) {
        if (sql.trimmed().startsWith("UPDATE ivdsettings", Qt::CaseInsensitive))
            ++inputUpdates;
        if (sql.trimmed().startsWith("DELETE FROM ivdareas", Qt::CaseInsensitive))
            ++resultStores;
    });
    InfiltrationFace &inf = *editor.infiltration;
    VentilationFace &vent = *editor.ventilation;
    DuctFace &duct = *editor.ducts;
    // Selecting the old text first lets a single key replace it, so the field changes once.
    // Clearing and then typing would be two edits and spoil the counts.
    const auto keystroke = [](quenta::calcDouble *field, const char *text) {
        QLineEdit *box = field->findChild<QLineEdit *>();
        box->selectAll();
        QTest::keyClicks(box, text);
    };
    struct Case {
        const char *edit;
        std::function<void()> make;
        const char *column;
        const char *stored;
    };
    // Each edit moves its control to another value, because a control set to what it already shows
    // sends no signal and would count 0. The cases share one editor and build on each other in
    // this order.
    const Case cases[] = {
        {"a keystroke in the ventilation airflow", [&] { keystroke(vent.calcInput[CalcInput::VentilationCfm], "7"); },
         "specifiedvent", "7"},
        {"the envelope tightness", [&] { inf.cmbTight[Tightness::Envelope]->setCurrentText("Loose"); }, "envtight",
         "Loose"},
        {"the method tab", [&] { inf.TabStrip1->setCurrentIndex(1); }, "method", "bd"},
        {"the ERV/HRV box", [&] { vent.chkHRV->setChecked(true); }, "hrvuse", "1"},
        {"run 2's location", [&] { duct.Combo2[kRuns[1].location]->setCurrentText(kConditionedArea); }, "ductloc2",
         "Conditioned Area"},
        {"a keystroke in run 1's share", [&] { keystroke(duct.fpDuct[kRuns[0].percent], "9"); }, "ductpervalue", "9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edit);
        // The counters start at 0 for each case, so an edit that stored twice cannot be hidden by
        // one that did not store at all.
        inputUpdates = 0;
        resultStores = 0;
        loads.airflows.clear();
        c.make();
        EXPECT_EQ(inputUpdates, 1);
        EXPECT_EQ(loads.airflows.size(), 1);
        EXPECT_EQ(resultStores, 1);
        EXPECT_EQ(settingsRow().at(c.column).text(), c.stored);
    }
    f.jobDb().setStatementObserver({});
    // The read-outs show what the last calculation stored.
    EXPECT_EQ(vent.fpdsinput[Readout::VentHeat]->text(), NumberText(f.stored("nodes", 2, "ventheat").number()));
    // The 7 typed in the first case is still there, and the ERV/HRV box was ticked without giving
    // it an airflow, so the sum is 7.
    EXPECT_DOUBLE_EQ(f.stored("nodes", 2, "htgventcfm").number(), 7);
}

// Stands in for the air-load calculation during a roll-up. It only counts its calls and changes no
// row, so the loads set by the test stay as they are.
class RecordingAirLoads : public AirLoadService {
public:
    void recalcSystem(int, double, double) override { ++calls; }
    int calls = 0;
};

// The preview rolls the system up to get its base loads, and the totals stored before it must read
// the same afterwards.
TEST_F(AirLoadEditorTest, PreviewKeepsNoReducedTotals)
{
    f.jobDb().execute("UPDATE nodes SET HeatLoad = 1000, CoolLoadSens = 500 WHERE Node IN (3, 4)");
    // 7777 is a marker: the loads set above do not add up to it, so finding it again means that
    // the stored total was kept or put back.
    f.jobDb().execute("UPDATE nodes SET TotalHeat = 7777 WHERE Node = 1");
    RecordingAirLoads airLoads;
    RollUp rollUp(f.jobDb(), RollUp::Services{&airLoads, {}});
    form->setRollUp(&rollUp);
    load();
    form->showFace("duct");
    // The depth is noted rather than taken as 0, so the check asks only that the preview gives
    // back each busy cursor it sets.
    const int depth = busyCursorDepth();
    form->vaBtn1_Click(Command::Preview);
    EXPECT_EQ(busyCursorDepth(), depth);
    EXPECT_DOUBLE_EQ(f.stored("nodes", 1, "TotalHeat").number(), 7777);
    // Every run gets the same base loads.
    const QString heat = form->ducts->fpdsinput[kRuns[0].heatLoad]->text();
    // A run working on totals already reduced by the run before it would show a different heating
    // load here.
    for (int k = 1; k < kDuctRuns; ++k)
        EXPECT_EQ(form->ducts->fpdsinput[kRuns[k].heatLoad]->text(), heat) << k;
    EXPECT_EQ(f.rowCount("ivdsettings", 2), 1); // the editor was stored first

    // A failing roll-up is reported and still puts the cursor back.
    f.jobDb().execute("DELETE FROM nodes WHERE Node = 2 AND Tag = 'inf'");
    f.prompt().clear();
    form->vaBtn1_Click(Command::Preview);
    EXPECT_EQ(busyCursorDepth(), depth);
}

} // namespace
} // namespace corvane::testing
