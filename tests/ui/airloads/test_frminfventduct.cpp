// The air-load editor driven as a user would over a small job: the design
// state and the face rules, load and store of the record, the area table,
// the duct location rules, the component-leakage grid, the duct estimator,
// the preview and the printout.
#include "calc/airloads/airloadsfixture.h"

#include "calc/airloads/airloadrecord.h"
#include "calc/rollup/rollup.h"
#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/errors.h"
#include "job/flagscope.h"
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

#include <map>

namespace corvane::testing {
namespace {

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

class FakeReadouts : public LoadReadouts {
public:
    void showLoads(const QString &heating, const QString &sensible, const QString &latent) override
    {
        shown = {heating, sensible, latent};
    }
    void setBusyCursor(bool) override {}
    QStringList shown;
};

class AirLoadEditorTest : public ::testing::Test {
protected:
    AirLoadEditorTest()
    {
        f.addJob(kJob);
        EditorServices services;
        services.readouts = &readouts;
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

    std::map<QString, Value> settingsRow(int inf = 2)
    {
        std::map<QString, Value> row;
        Recordset rs = f.jobDb().openRecordset("SELECT * FROM ivdsettings WHERE job = 'working' AND node = ?",
                                               {Value(inf)});
        for (int i = 0; !rs.eof() && i < rs.fieldCount(); ++i)
            row[rs.fieldName(i).toLower()] = rs.field(i); // names match without regard to case
        return row;
    }

    AirLoadsFixture f;
    FakeReadouts readouts;
    QList<bool> marks;
    std::unique_ptr<FrmInfVentDuct> form;
};

TEST_F(AirLoadEditorTest, DesignStateAndMethodTabs)
{
    FrmInfVentDuct &w = *form;
    EXPECT_EQ(w.TabStrip1->count(), 3);
    EXPECT_EQ(w.TabStrip1->tabText(2), "Component Leakage");
    EXPECT_EQ(w.fpWind[0]->Text(), "15");
    EXPECT_EQ(w.fpWind[1]->Text(), "7.5");
    EXPECT_TRUE(w.Option1[0]->isChecked());
    EXPECT_TRUE(w.Option2[1]->isChecked());
    EXPECT_FALSE(w.Check3->isChecked());
    EXPECT_FALSE(w.chkHRV->isChecked());
    for (const int i : {6, 11, 2, 12, 14, 15})
        EXPECT_FALSE(w.calcInput[i]->Enabled()) << i;
    for (const int i : {4, 7, 8, 9})
        EXPECT_TRUE(w.vaBtn1[i]->isHidden()) << i;
    EXPECT_TRUE(w.chkDuctConf[0]->isChecked());
    EXPECT_TRUE(w.fpDuct[0]->ShowDuctCalc());
    EXPECT_TRUE(w.frameShield->isHidden());
    EXPECT_TRUE(w.frameBlowDoor->isHidden());
    EXPECT_TRUE(w.frameCompLeak->isHidden());

    load();
    // Which frames each method tab shows.
    struct Case {
        int tab;
        bool envelope, blowDoor, compLeak, shield, help;
        const char *method;
    };
    for (const Case &c : {Case{2, false, false, true, true, true, "cl"}, Case{1, false, true, false, true, false, "bd"},
                          Case{0, true, false, false, false, false, "sqft"}}) {
        SCOPED_TRACE(c.tab);
        w.TabStrip1->setCurrentIndex(c.tab);
        EXPECT_FALSE(w.frameSqFt[0]->isHidden());
        EXPECT_EQ(!w.frameSqFt[1]->isHidden(), c.envelope);
        EXPECT_EQ(!w.frameSqFt[2]->isHidden(), c.envelope);
        EXPECT_EQ(!w.frameBlowDoor->isHidden(), c.blowDoor);
        EXPECT_EQ(!w.frameCompLeak->isHidden(), c.compLeak);
        EXPECT_EQ(!w.frameShield->isHidden(), c.shield);
        EXPECT_EQ(!w.vbtHelp0->isHidden(), c.help);
        EXPECT_EQ(w.record().method, c.method);
    }

    // Bedrooms set the occupants; the code and recovery inputs follow their boxes.
    type(w.calcInput[0], "3");
    EXPECT_EQ(w.calcInput[1]->Text(), "4");
    type(w.calcInput[0], "");
    EXPECT_EQ(w.calcInput[1]->Text(), "1");
    w.Check3->setChecked(true);
    EXPECT_TRUE(w.calcInput[6]->Enabled());
    EXPECT_TRUE(w.Option1[1]->isEnabled());
    w.chkHRV->setChecked(true);
    EXPECT_TRUE(w.calcInput[15]->Enabled());
    type(w.calcInput[15], "50");
    w.chkHRV->setChecked(false);
    EXPECT_EQ(w.calcInput[15]->Text(), "0");
    EXPECT_FALSE(w.calcInput[12]->Enabled());
    w.Option2[0]->setChecked(true);
    EXPECT_FALSE(w.fpBlowDoor[0]->Enabled());
    EXPECT_TRUE(w.fpBlowDoor[2]->Enabled());

    // Faces: exactly one shows.
    for (const char *tag : {"vent", "duct", "inf"}) {
        w.showFace(tag);
        EXPECT_EQ(!w.frameInf->isHidden(), QString(tag) == "inf");
        EXPECT_EQ(!w.frameVent->isHidden(), QString(tag) == "vent");
        EXPECT_EQ(!w.frameDuct->isHidden(), QString(tag) == "duct");
    }
}

TEST_F(AirLoadEditorTest, LoadAndSaveWithoutEditsKeepsEveryInput)
{
    AirLoadRecord r = NewAirLoadRecord(f.mj8(), 2, 1);
    r.method = kMethodBlowerDoor;
    r.envTight = "Loose";
    r.fireTight = "Tight";
    r.exposures = "1-2";
    r.fireplaces = 2;
    r.bdType = 0;
    r.bdC = 55.5;
    r.bdN = 0.61;
    r.bdELA = 42.25;
    r.htgWind = 12;
    r.clgWind = 6;
    r.floors = "Two";
    r.codeUse = true;
    r.codeACH = 0.35;
    r.codeCFM = 80;
    r.bedrooms = 3;
    r.occupants = 2; // shown as stored, not bedrooms + 1
    r.burnerBTUH = 40000;
    r.specifiedVent = 40;
    r.specifiedExhaust = 25;
    r.hrvUse = true;
    r.hrvCFM = 50;
    r.hrvCoolingSER = 0.5;
    r.hrvHeatingSER = 0.6;
    r.hrvLatentSER = 0.3;
    r.ducts[1].insulation = "R8";
    r.ducts[1].leakage = "0.35/0.70";
    r.ducts[1].location = kHeatedNotCooled;
    r.ducts[2].supplyArea = "120.5";
    r.ducts[2].returnArea = "30";
    r.ducts[3].percent = 0;
    r.ducts[0].percentMode = false;
    r.ducts[0].percent = 100;
    StoreAirLoadRecord(f.jobDb(), r);
    const std::map<QString, Value> before = settingsRow();

    load();
    EXPECT_EQ(form->TabStrip1->currentIndex(), 1);
    EXPECT_EQ(form->calcInput[1]->Text(), "2");
    EXPECT_TRUE(form->Option2[0]->isChecked());
    EXPECT_EQ(form->Combo2[2]->currentText(), kHeatedNotCooled);
    EXPECT_TRUE(form->chkHRV->isChecked());
    form->SaveNode();

    const std::map<QString, Value> after = settingsRow();
    ASSERT_EQ(after.size(), before.size());
    for (const auto &[column, value] : before) {
        if (column.startsWith("ductheat", Qt::CaseInsensitive) || column.startsWith("ductcool", Qt::CaseInsensitive))
            continue; // results
        EXPECT_EQ(after.at(column).text(), value.text()) << column.toStdString();
    }
    EXPECT_DOUBLE_EQ(f.stored("nodes", 2, "htgventcfm").number(), 90);
    EXPECT_EQ(f.rowCount("ivdareas", 2), 4);
    EXPECT_EQ(marks.value(marks.size() - 1), true);
}

TEST_F(AirLoadEditorTest, FixedListsTakeOnlyTheirEntries)
{
    load();
    form->cmbTight[0]->setCurrentText("Average");
    QTest::keyClicks(form->cmbTight[0], "banana");
    form->cmbFloors->setCurrentText("Two");
    QTest::keyClicks(form->cmbFloors, "Nine");
    form->SaveNode();
    std::map<QString, Value> row = settingsRow();
    EXPECT_TRUE(kTightnessClasses.contains(row.at("envtight").text())) << row.at("envtight").text().toStdString();
    EXPECT_TRUE(QStringList({"One", "Two", "Three"}).contains(row.at("floors").text()));
    for (QComboBox *box : {form->cmbTight[0], form->cmbTight[1], form->cmbTight[2], form->cmbFloors, form->cmbShield})
        EXPECT_FALSE(box->isEditable()) << box->objectName().toStdString();

    // A value stored outside the list shows as no choice, and the stored
    // value is kept for the input check to name.
    f.jobDb().execute("UPDATE ivdsettings SET envtight = 'banana'");
    load();
    EXPECT_EQ(form->cmbTight[0]->currentIndex(), -1);
}

TEST_F(AirLoadEditorTest, TypedInputsAreStoredAtTheNextSave)
{
    load();
    form->chkHRV->setChecked(true);
    type(form->calcInput[15], "50");
    form->chkHRV->setChecked(false); // the ERV/HRV airflow returns to 0
    type(form->calcInput[15], "0");
    type(form->calcInput[13], "40");
    form->cmbTight[0]->setCurrentText("Tight");
    form->Combo1[4]->setCurrentText("R2");
    form->TabStrip1->setCurrentIndex(2);
    EXPECT_TRUE(form->vsfgCL->rowCount() > 0);
    form->SaveNode();
    const std::map<QString, Value> row = settingsRow();
    EXPECT_EQ(row.at("envtight").text(), "Tight");
    EXPECT_EQ(row.at("ductins2").text(), "R2");
    EXPECT_EQ(row.at("method").text(), "cl");
    EXPECT_DOUBLE_EQ(row.at("specifiedvent").number(), 40);
    EXPECT_DOUBLE_EQ(f.stored("nodes", 2, "htgventcfm").number(), 40);
}

TEST_F(AirLoadEditorTest, AreaTableAndTotalsOfTheSystem)
{
    load();
    const QStringList expected[] = {{"Living", "120", "8", "960", "1", "120", "8", "960"},
                                    {"Shop", "300", "9", "2700", "1", "0", "0", "0"},
                                    {"Loft", "0", "0", "0", "1", "100", "8", "800"},
                                    {"Garage", "0", "0", "0", "1", "0", "0", "0"}};
    ASSERT_EQ(form->vsfg->rowCount(), 4); // the zone and the room of no known type have no row
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(form->vsfg->item(r, c)->text(), expected[r][c]) << r << "," << c;
    EXPECT_EQ(form->fpdsinput[21]->text(), "420");
    EXPECT_EQ(form->fpdsinput[22]->text(), "3660");
    EXPECT_EQ(form->fpdsinput[23]->text(), "220");
    EXPECT_EQ(form->fpdsinput[24]->text(), "1760");
}

TEST_F(AirLoadEditorTest, DuctLocationRules)
{
    load();
    FrmInfVentDuct &w = *form;
    struct Case {
        const char *location;
        bool inputs, heating, cooling;
    };
    // Run 2: its own controls follow its location.
    for (const Case &c : {Case{"Conditioned Area", false, false, false}, Case{"Heated, not Cooled Area", true, false, true},
                          Case{"Cooled, not Heated Area", true, true, false}, Case{"Unconditioned Area", true, true, true}}) {
        SCOPED_TRACE(c.location);
        w.Combo2[2]->setCurrentText(c.location);
        EXPECT_EQ(w.DuctDD[2]->isEnabled(), c.inputs);
        EXPECT_EQ(w.Combo1[4]->isEnabled(), c.inputs);
        EXPECT_EQ(w.Combo1[5]->isEnabled(), c.inputs);
        EXPECT_EQ(w.fpDuct[5]->Enabled(), c.inputs);
        EXPECT_EQ(w.chkDuctConf[2]->isEnabled(), c.inputs);
        EXPECT_EQ(w.fpdsinput[30]->isEnabled(), c.heating);
        EXPECT_EQ(w.Label1[71]->isEnabled(), c.heating);
        EXPECT_EQ(w.fpdsinput[35]->isEnabled(), c.cooling);
        EXPECT_EQ(w.Label1[69]->isEnabled(), c.cooling);
        EXPECT_TRUE(w.fpdsinput[54]->isEnabled()); // latent never changes
        EXPECT_TRUE(w.fpDuct[3]->Enabled());       // run 2's return area follows run 1
        EXPECT_EQ(w.record().ducts[1].location, c.location);
    }
    // Run 1 governs every run's surface-area fields.
    w.Combo2[3]->setCurrentText("Conditioned Area");
    w.Combo2[0]->setCurrentText("Conditioned Area");
    for (const int i : {0, 5, 7, 9, 1, 3, 10, 11})
        EXPECT_FALSE(w.fpDuct[i]->Enabled()) << i;
    w.Combo2[0]->setCurrentText("Unconditioned Area");
    for (const int i : {0, 5, 7, 9, 1, 3, 10, 11})
        EXPECT_TRUE(w.fpDuct[i]->Enabled()) << i;
    EXPECT_FALSE(w.Combo1[7]->isEnabled()); // run 3 still in conditioned space
    EXPECT_EQ(w.fpdsinput[40]->text(), "0");
}

TEST_F(AirLoadEditorTest, SupplyPercentagesAboveOneHundredAreReportedAndNotStored)
{
    load();
    FrmInfVentDuct &w = *form;
    w.chkDuctConf[2]->setChecked(true);
    type(w.fpDuct[2], "60");
    type(w.fpDuct[4], "30");
    type(w.fpDuct[6], "10");
    EXPECT_EQ(w.fpdsinput[73]->text(), "100");
    EXPECT_TRUE(f.prompt().messages().isEmpty());
    type(w.fpDuct[8], "1");
    EXPECT_EQ(w.fpdsinput[73]->text(), "101");
    EXPECT_EQ(f.prompt().messages(), QStringList{FrmInfVentDuct::kPercentTooHigh});
    // An area change never reports.
    type(w.fpDuct[0], "200");
    EXPECT_EQ(f.prompt().messages().size(), 1);
    w.SaveNode();
    const std::map<QString, Value> row = settingsRow();
    EXPECT_DOUBLE_EQ(row.at("ductpervalue").number(), 60);
    EXPECT_DOUBLE_EQ(row.at("ductpervalue4").number(), 0);
    EXPECT_EQ(row.at("ductsupsa").text(), "200");
    // Bringing the total back within the limit takes all four shares.
    type(w.fpDuct[2], "59");
    w.SaveNode();
    EXPECT_DOUBLE_EQ(settingsRow().at("ductpervalue4").number(), 1);
    EXPECT_DOUBLE_EQ(settingsRow().at("ductpervalue").number(), 59);
}

TEST_F(AirLoadEditorTest, FailedLoadStoresNothingAndRestoresTheFlags)
{
    load();
    form->SaveNode();
    const int settingsBefore = f.rowCount("ivdsettings", 2);
    ASSERT_EQ(settingsBefore, 1);
    AppState &s = f.state();
    for (const bool before : {false, true}) {
        SCOPED_TRACE(before);
        s.gTreeBusy = before;
        s.gLoadingNode = before;
        f.prompt().clear();
        QString key = "n99"; // no such item
        EXPECT_FALSE(form->loadNode(key));
        EXPECT_EQ(key, "99");
        EXPECT_EQ(s.gTreeBusy, before);
        EXPECT_EQ(s.gLoadingNode, before);
        EXPECT_FALSE(f.prompt().records().empty()); // reported
    }
    s.gTreeBusy = false;
    s.gLoadingNode = false;
    f.jobDb().execute("DELETE FROM ivdsettings");
    form->SaveNode(); // the previous item is not written over by a half-filled form
    EXPECT_EQ(f.rowCount("ivdsettings", 2), 0);
    QString key = "2";
    EXPECT_TRUE(form->loadNode(key));
    form->SaveNode();
    EXPECT_EQ(f.rowCount("ivdsettings", 2), 1);
}

TEST_F(AirLoadEditorTest, StartingAfreshShowsNoItemAndStoresNothing)
{
    load();
    form->TabStrip1->setCurrentIndex(1);
    form->Check3->setChecked(true);
    form->fpWind[0]->setText("20");
    form->startAfresh();
    EXPECT_EQ(form->itemKey(), FrmInfVentDuct::kNoItemKey);
    EXPECT_EQ(form->TabStrip1->currentIndex(), 0);
    EXPECT_FALSE(form->Check3->isChecked());
    EXPECT_FALSE(form->calcInput[6]->Enabled());
    EXPECT_EQ(form->fpWind[0]->Text(), "15");
    EXPECT_EQ(form->vsfg->rowCount(), 0);
    form->SaveNode();
    EXPECT_EQ(f.rowCount("ivdsettings", 2), 0);
    load();
    EXPECT_EQ(form->itemKey(), "n2");
    EXPECT_EQ(form->vsfg->rowCount(), 4);
}

TEST_F(AirLoadEditorTest, AFailingSaveKeepsTheStoredRecord)
{
    load();
    type(form->calcInput[13], "40");
    form->SaveNode();
    type(form->calcInput[13], "75");
    f.jobDb().execute("ALTER TABLE ivdareas RENAME TO ivdareas_gone"); // the last of the three writes fails
    f.prompt().clear();
    form->SaveNode();
    EXPECT_FALSE(f.prompt().records().empty()); // reported
    f.jobDb().execute("ALTER TABLE ivdareas_gone RENAME TO ivdareas");
    EXPECT_DOUBLE_EQ(settingsRow().at("specifiedvent").number(), 40);
    EXPECT_EQ(f.rowCount("nodes", 2), 1);
    EXPECT_EQ(f.rowCount("ivdareas", 2), 4);
}

TEST_F(AirLoadEditorTest, NullTextColumnsLoad)
{
    load();
    form->SaveNode();
    f.jobDb().execute("UPDATE ivdsettings SET envtight = NULL, firetight = NULL, floors = NULL, shielding = NULL, "
                      "Fireplaces = NULL, bdc = NULL, htgwind = NULL, compleak = NULL, DuctLoc3 = NULL");
    f.prompt().clear();
    QString key = "n2";
    EXPECT_TRUE(form->loadNode(key));
    EXPECT_TRUE(f.prompt().records().empty());
    EXPECT_EQ(form->calcInput[5]->Text(), "0");
    EXPECT_EQ(form->Combo2[3]->currentText(), kUnconditionedArea);
    EXPECT_GT(form->vsfgCL->dataRowCount(), 0);
}

TEST_F(AirLoadEditorTest, ComponentLeakageGrid)
{
    load();
    ComponentLeakageGrid &g = *form->vsfgCL;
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
    for (const int c : {4, 7, 10})
        if (!g.cell(first, c + 1).isEmpty() && cellColumn < 0)
            cellColumn = c;
    ASSERT_GE(cellColumn, 0);
    EXPECT_TRUE(g.isQuantityCell(first, cellColumn));

    // A right click edits in place; the value enters the ELA and the store.
    form->TabStrip1->setCurrentIndex(2);
    form->show();
    const QRect rect = g.visualRect(g.model()->index(first, cellColumn));
    QTest::mouseClick(g.viewport(), Qt::RightButton, {}, rect.center());
    auto *editor = g.viewport()->findChild<QLineEdit *>();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "12.5");
    emit g.itemDelegate()->commitData(editor); // as the editor does when it closes
    EXPECT_EQ(g.cell(first, cellColumn), "12.5");
    EXPECT_GT(form->record().componentELA, 0);
    EXPECT_EQ(form->fpBDO[8]->text(), QString::number(form->record().componentELA));
    // 0 empties the cell.
    g.setQuantity(second, cellColumn, 0);
    EXPECT_EQ(g.cell(second, cellColumn), "");
    g.setQuantity(second, cellColumn, 3.456);
    EXPECT_EQ(g.cell(second, cellColumn), "3.46");

    form->SaveNode();
    const QString stored = settingsRow().at("compleak").text();
    EXPECT_EQ(stored.split("\r\n").size(), rows);
    EXPECT_EQ(stored, g.tableText());
    form->hide();
    load();
    EXPECT_EQ(form->vsfgCL->tableText(), stored);
    EXPECT_EQ(form->vsfgCL->cell(first, cellColumn), "12.5");
}

TEST_F(AirLoadEditorTest, DuctEstimator)
{
    FrmDuctEst dialog(1500, 1800);
    EXPECT_EQ(dialog.windowTitle(), "Corvane - Duct Surface Area Estimator");
    EXPECT_EQ(dialog.cD[0]->Text(), "1800");
    EXPECT_EQ(dialog.cD[2]->Text(), "1800");
    EXPECT_EQ(dialog.supplyText(), "486");
    EXPECT_EQ(dialog.returnText(), "90");
    dialog.cD[0]->setText("1234");
    EXPECT_EQ(dialog.supplyText(), "333.18");
    EXPECT_EQ(dialog.returnText(), "90");
    dialog.cD[2]->setText("2000");
    dialog.cD[3]->setText("3");
    EXPECT_EQ(dialog.returnText(), "300");
    for (const char *returns : {"0", "6"}) {
        f.prompt().clear();
        dialog.cD[3]->setText(returns);
        dialog.vaBtn1_Click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << returns;
        ASSERT_EQ(f.prompt().messages().size(), 1);
        EXPECT_TRUE(f.prompt().messages()[0].startsWith("Error: number of returns must be between one and five"));
    }
    dialog.cD[3]->setText("2.5");
    dialog.vaBtn1_Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // From the form: the estimates go into run 1's area fields only.
    load();
    QTimer::singleShot(0, [] {
        auto *open = qobject_cast<FrmDuctEst *>(QApplication::activeModalWidget());
        ASSERT_TRUE(open);
        open->vaBtn1_Click();
    });
    form->vaBtn1_Click(7);
    EXPECT_EQ(form->fpDuct[0]->Text(), "113.4"); // 420 sq ft
    EXPECT_EQ(form->fpDuct[1]->Text(), "21");
    EXPECT_EQ(form->fpDuct[5]->Text(), "0");
}

TEST_F(AirLoadEditorTest, PrintScreenPrintsTheGrid)
{
    load();
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("grid.pdf"));
    ASSERT_TRUE(form->printLeakageGrid(printer, false));
    EXPECT_EQ(printer.docName(), "CorvaComm Report");
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_NEAR(printer.pageLayout().margins(QPageLayout::Inch).left(), 0.5, 1e-6);
    EXPECT_GT(QFileInfo(dir.filePath("grid.pdf")).size(), 1000);
}

class RecordingAirLoads : public AirLoadService {
public:
    void recalcSystem(int, double, double) override { ++calls; }
    int calls = 0;
};

TEST_F(AirLoadEditorTest, PreviewKeepsNoReducedTotals)
{
    f.jobDb().execute("UPDATE nodes SET HeatLoad = 1000, CoolLoadSens = 500 WHERE Node IN (3, 4)");
    f.jobDb().execute("UPDATE nodes SET TotalHeat = 7777 WHERE Node = 1");
    RecordingAirLoads airLoads;
    RollUp rollUp(f.jobDb(), RollUp::Services{&airLoads, {}});
    form->setRollUp(&rollUp);
    load();
    form->showFace("duct");
    const int depth = busyCursorDepth();
    form->vaBtn1_Click(3);
    EXPECT_EQ(busyCursorDepth(), depth);
    EXPECT_DOUBLE_EQ(f.stored("nodes", 1, "TotalHeat").number(), 7777);
    // Every run gets the same base loads.
    const QString heat = form->fpdsinput[15]->text();
    for (const int i : {38, 44, 50})
        EXPECT_EQ(form->fpdsinput[i]->text(), heat) << i;
    EXPECT_EQ(f.rowCount("ivdsettings", 2), 1); // the editor was stored first

    // A failing roll-up is reported and still puts the cursor back.
    f.jobDb().execute("DELETE FROM nodes WHERE Node = 2 AND Tag = 'inf'");
    f.prompt().clear();
    form->vaBtn1_Click(3);
    EXPECT_EQ(busyCursorDepth(), depth);
}

} // namespace
} // namespace corvane::testing
