// The system editor driven as a user would over an installed data folder and
// a new job: loading and storing the system, blower heat and read-outs, the
// pipe lines, the equipment search and pick, the Manual S worksheet and the
// equipment data import.
#include "calc/equipment/manuals.h"
#include "calc/equipment/sampledirectory.h"
#include "calc/equipment/systeminputs.h"
#include "controls/calcfield/calcdouble.h"
#include "data/appstate.h"
#include "job/flagscope.h"
#include "job/nodekey.h"
#include "job/recalcflags.h"
#include "support/jobsession.h"
#include "ui/reports/pdftext.h"
#include "ui/editors/toolbarkeys.h"
#include "ui/system/frmari1.h"
#include "ui/system/equipmentsearch.h"
#include "ui/system/equipmentselection.h"
#include "ui/system/frmsystem.h"
#include "ui/system/systempipegrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace corvane;
using namespace corvane::testing;
using namespace corvane::equipment::msfield;

namespace {

// Keeps the texts the editor sends out, so a test can compare them with the stored columns. In the
// tests below slot 0 holds the pipe loss total and slot 1 the blower heat; an index outside 0 to 2
// would run past the array.
class Readouts : public ItemLoadReadouts {
public:
    void setItemLoad(int index, const QString &text) override { loads[index] = text; }
    QString itemLoad(int index) const override { return loads[index]; }
    // The tests check no inputs-complete state, so the call is dropped.
    void setInputsComplete(bool) override {}
    QString loads[3];
};

// A load service whose roll-up stores the totals a test gives it and clears
// the marks, as the whole-job recalculation does.
class StubRollUp : public LoadRollUp {
public:
    explicit StubRollUp(JobSession &session)
        : m_s(session)
    {
    }
    void RecalcAllSystems() override {}
    void RollUpLoads(int) override {}
    RecalcOutcome RecalcAndRollUp(int systemNode, bool) override
    {
        // The node number is kept as it came in, so a test can tell a roll-up of the whole job (0)
        // from one asked for a single system.
        calls.push_back(systemNode);
        // Clearing the marks is part of the contract being imitated: while they stand, the next
        // load would find work waiting and ask for another roll-up.
        m_s.state().dbLoadData.execute("UPDATE nodes SET reCalculate = 0 WHERE job = 'working'");
        // The total goes into the database and not to the form, so the editor shows it only if it
        // reads the row after the roll-up has returned.
        m_s.rows().write(systemId, {{"TotalHeat", totalHeat}});
        return {};
    }
    // Row id of the system that receives totalHeat. The test has to set it before the editor loads
    // a marked system.
    int systemId = 0;
    QString totalHeat;
    std::vector<int> calls;

private:
    JobSession &m_s;
};

// Builds a fresh session and a visible editor for each test. The editor starts without a system: a
// test calls load() first, acts on the widgets, then compares the widgets, the recorded read-outs
// and prompts, and the stored row.
class SystemForm : public ::testing::Test {
protected:
    SystemForm()
    {
        EXPECT_TRUE(s.opened());
        system = s.childTagged(kJobRootKey, "system");
        form.resize(1100, 700);
        // The form is shown because clickRow aims at real cell rectangles and the key tests send
        // events to its fields.
        form.show();
    }

    // A tree key is one letter followed by the row id, so "n9999" gives 9999.
    int id(const QString &key) const { return key.mid(1).toInt(); }
    // Reads the row from the database at each call, so it shows what has been stored by now. The
    // key must have a row, since the optional is dereferenced unchecked.
    NodeRow row(const QString &key) { return *s.rows().node(id(key)); }
    // Writes columns behind the editor's back. The form does not learn of the change until the
    // next load().
    void set(const QString &key, const std::vector<ColumnValue> &values) { s.rows().write(id(key), values); }
    // Opens a system the way the tests need it: LoadNode fills the form from the row, and PopNames
    // follows for the name box.
    void load(const QString &key)
    {
        form.LoadNode(key);
        form.PopNames();
    }
    // Works through the button's own click, so a check box or option toggles and its handlers run
    // as for a user; a disabled button does nothing.
    static void click(QAbstractButton *b) { b->click(); }
    // Sends a real mouse click to the middle of the row's first cell, because a pick has to come
    // through the grid's mouse handling. The rectangle is in viewport coordinates, hence the
    // viewport as target. The row needs an item in column 0.
    void clickRow(QTableWidget *grid, int r)
    {
        const QRect rect = grid->visualItemRect(grid->item(r, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // A cell without an item reads as empty text, so a cleared grid can be compared without a null
    // check.
    static QString cell(QTableWidget *grid, int r, int c) { return grid->item(r, c) ? grid->item(r, c)->text() : ""; }
    // A worksheet field by its number (equipment::msfield).
    QLineEdit *ws(int n) { return form.equipment->fptmans[n]; }
    EquipmentSearch &search() { return *form.equipment->search; }

    JobSession s;
    Readouts readouts;
    // Declared after the session and the read-outs because it is built from both; members are
    // destroyed in reverse order, so the form goes before what it points to.
    FrmSystem form{s.job(), s.conditions(), &readouts};
    QString system;
};

TEST_F(SystemForm, ANewSystemIsStoredAsConstantVolumeWithAnEmptyPick)
{
    ASSERT_FALSE(system.isEmpty());
    set(system, {{"VAV", 1}, {"SEQoutmfg", "Left over"}});
    // The row still counts as unsaved here, so the load lays the starting values over it: the 1 in
    // VAV and the left-over maker written above must both be gone afterwards.
    load(system);
    EXPECT_EQ(form.itemKey(), system);
    EXPECT_TRUE(form.optSysType[FrmSystem::ConstantVolume]->isChecked());
    EXPECT_EQ(ws(OutdoorMaker)->text(), "");
    EXPECT_EQ(form.equipment->cdmans[EquipmentSelection::DesignShrPercent]->Text(), "75");
    const NodeRow r = row(system);
    // The first showing also stores the system and ends its unsaved state, so a later load reads
    // the row instead of starting it afresh.
    EXPECT_FALSE(r.value("unsaved").toBool());
    EXPECT_EQ(r.number("VAV"), 0);
    EXPECT_EQ(r.text("SEQoutmfg"), "");
    EXPECT_TRUE(r.isEmpty("systemcfm"));
    EXPECT_EQ(r.text("SEcap47"), "N/A");
    EXPECT_EQ(readouts.loads[2], "0");
    EXPECT_FALSE(form.cmbName->currentText().isEmpty());
}

// Runs the blower options through rating and unit and compares the read-out, the unit shown and
// the stored columns. The watt cases fit 3.413 Btuh per watt: 250 W gives 853.25, stored as 853,
// and 0.75 kW gives 2559.75, stored as 2560. The horsepower case fits 3600 per HP: 1.5 gives 5400.
TEST_F(SystemForm, BlowerHeatReadoutsAndStoredColumns)
{
    load(system);
    struct Case {
        int option;
        const char *rating;
        const char *units;
        const char *readout;
        const char *shownUnits;
    };
    // Option 1 needs no rating and gives the heat of 500 W, 1706.5 rounded to 1707. Option 0 gives
    // 0 whatever rating is still in the field. Unit names are matched with their case, which is
    // why "watts" falls back.
    const Case cases[] = {
        {1, "", "Watts", "1707", "Watts"},
        {2, "250", "Watts", "853", "Watts"},
        {2, "0.75", "Kilowatts", "2560", "Kilowatts"},
        {2, "1.5", "HP", "5400", "HP"},
        {2, "250", "watts", "1707", "Watts"}, // an unknown unit becomes 500 Watts
        {0, "250", "Watts", "0", "Watts"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.readout);
        // The cases share one form, so option, rating and unit are all set each time; the checks
        // come after the last of the three, when the calculation has seen the whole case.
        click(form.optBlower[c.option]);
        form.cD1[FrmSystem::BlowerRating]->setText(c.rating);
        form.Combo2->setEditText(c.units);
        EXPECT_EQ(readouts.loads[1], c.readout);
        EXPECT_EQ(form.Combo2->currentText(), c.shownUnits);
        EXPECT_EQ(row(system).text("CoolLoadSens"), c.readout);
        EXPECT_EQ(row(system).number("blowertype"), c.option);
    }
    EXPECT_EQ(readouts.loads[2], "0");
}

TEST_F(SystemForm, OptionsAndSupplyTemperaturesPersist)
{
    load(system);
    // Drops messages from the load, so that the list below holds just the October answer.
    s.prompt().clear();
    click(form.optLoadMo[FrmSystem::OctoberLoad]);
    EXPECT_EQ(s.prompt().messages(), QStringList({FrmSystem::kOctoberMessage}));
    click(form.optLoads[FrmSystem::Scenario3400]);
    click(form.optSysType[FrmSystem::VariableAirVolume]);
    ASSERT_TRUE(form.Check1->isChecked()); // a new system's cooling supply follows the SHR
    // Unticked, the supply temperature becomes an entry of its own and starts at 55; ticked again
    // below, the column gets -999, the mark for "follows the SHR".
    click(form.Check1);
    EXPECT_EQ(form.cD1[FrmSystem::CoolingSupplyTemp]->Text(), "55");
    EXPECT_EQ(row(system).number("clgsupplytemp"), 55);
    click(form.Check1);
    form.cD1[FrmSystem::HeatingSupplyTemp]->setText("105");
    // Set before the click because ticking the box takes the figure from the program state and
    // stores it as the system's airflow, 400.
    s.state().gCFMperTon = 400;
    click(form.Check2);
    const NodeRow r = row(system);
    EXPECT_EQ(r.number("LoadMonth"), 1);
    EXPECT_EQ(r.number("internalgain"), 3);
    EXPECT_EQ(r.number("VAV"), 1);
    EXPECT_EQ(r.number("clgsupplytemp"), -999);
    EXPECT_EQ(r.number("htgsupplytemp"), 105);
    EXPECT_TRUE(r.value("AutoCK").toBool());
    EXPECT_EQ(r.number("systemcfm"), 400);
    EXPECT_TRUE(s.state().gUseCFMperTon);

    // Loaded again, the saved system shows what it stored.
    click(form.optSysType[FrmSystem::ConstantVolume]);
    set(system, {{"VAV", 1}});
    // The form was just switched to constant volume while the row was set back to 1, so a checked
    // variable volume option can come only from the row.
    load(system);
    EXPECT_TRUE(form.optSysType[FrmSystem::VariableAirVolume]->isChecked());
    EXPECT_TRUE(form.optLoads[FrmSystem::Scenario3400]->isChecked());
    EXPECT_TRUE(form.Check1->isChecked());
    // The stored -999 is a mark and not a temperature, so the field shows 0 in its place.
    EXPECT_EQ(form.cD1[FrmSystem::CoolingSupplyTemp]->Text(), "0");
}

TEST_F(SystemForm, TypedHumidityAndKilowattsActOnChange)
{
    load(system);
    // Ticking humidification stores the switch together with a starting humidity of 35, which the
    // next edit replaces.
    click(form.chkhum);
    EXPECT_EQ(row(system).number("dohum"), 1);
    EXPECT_EQ(row(system).number("humrh"), 35);
    form.fpdRH->setText("45");
    EXPECT_EQ(row(system).number("humrh"), 45);

    // Typed key by key, because the conversion hangs on the change of the text: after "10" the
    // capacity is 10 x 3413 = 34130.
    QTest::keyClicks(form.equipment->fpdseerKw, "10");
    EXPECT_EQ(ws(AltitudeHeatingCapacity)->text(), "34130");
    form.SaveNode();
    EXPECT_EQ(row(system).text("SEQhtg"), "34130");
    EXPECT_EQ(row(system).text("SEQkw"), "10");
}

TEST_F(SystemForm, PipeLinesTotalAndStore)
{
    load(system);
    s.prompt().clear();
    // Add Line before any pipe is picked adds nothing and says nothing.
    click(form.pipes->vbtinternal[SystemPipeGrid::AddLine]);
    // Row 0 holds the headings, so a count of 1 means a grid without lines. The same offset
    // applies to the other counts of this grid.
    EXPECT_EQ(form.pipes->vsfpipe->rowCount(), 1);
    EXPECT_TRUE(s.prompt().messages().isEmpty());

    // Read from the piping table so that the expected loss follows the data folder. It must be
    // above 0, or the loss checks below would pass with nothing calculated.
    const double factor = s.state().dbInternalLoads.scalar("SELECT PipeFactor FROM piping WHERE ID = 1").number();
    ASSERT_GT(factor, 0);
    form.pipes->pipePicked("1");
    form.pipes->fpDS3[SystemPipeGrid::PipeLength]->setText("20");
    // The length is there but the room temperature is not, so the line is refused with a message
    // and the entries stay for the next try.
    click(form.pipes->vbtinternal[SystemPipeGrid::AddLine]);
    EXPECT_EQ(s.prompt().messages(), QStringList({"Please input room temperature"}));
    form.pipes->fpDS3[SystemPipeGrid::RoomTemp]->setText("70");
    form.pipes->fpDS3[SystemPipeGrid::WaterTemp]->setText("180");
    const QString loss = form.pipes->fpdsinput[SystemPipeGrid::LineLoss]->text();
    // Length x 1.1 x pipe factor x temperature difference, rounded; 110 is 180 - 70. With a factor
    // of 0.5, for example, it would be 20 x 1.1 x 0.5 x 110 = 1210.
    EXPECT_EQ(loss.toDouble(), std::round(20 * 1.1 * factor * 110));
    click(form.pipes->vbtinternal[SystemPipeGrid::AddLine]);
    // The inputs survive an added line, so a second click adds the same line again. Duplicates are
    // allowed and both count towards the total.
    click(form.pipes->vbtinternal[SystemPipeGrid::AddLine]);
    ASSERT_EQ(form.pipes->vsfpipe->rowCount(), 3);
    const double total = 2 * loss.toDouble();
    EXPECT_EQ(readouts.loads[0].toDouble(), total);
    EXPECT_EQ(row(system).number("pipeloss"), total);
    // With nothing else adding to it here, the system's own heat load equals the pipe loss.
    EXPECT_EQ(row(system).number("HeatLoad"), total);
    EXPECT_EQ(s.state().dbLoadData.scalar("SELECT count(*) FROM IntLoads WHERE node = ?", {id(system)}).integer(), 2);

    // Stored twice, the lines are there once; loaded again, the grid shows them.
    form.SaveNode();
    load(system);
    EXPECT_EQ(form.pipes->vsfpipe->rowCount(), 3);
    // Still 2: storing must replace the system's lines and not append them, or each save would
    // double the pipe loss.
    EXPECT_EQ(s.state().dbLoadData.scalar("SELECT count(*) FROM IntLoads WHERE node = ?", {id(system)}).integer(), 2);

    // Removing both lines leaves no lines, an empty total and no pipe loss.
    form.pipes->vsfpipe->selectRow(1);
    // After this removal the second line moves up to row 1, which is why the same row is selected
    // again below. Row 0 is the heading.
    click(form.pipes->vbtinternal[SystemPipeGrid::RemoveLine]);
    form.pipes->vsfpipe->selectRow(1);
    click(form.pipes->vbtinternal[SystemPipeGrid::RemoveLine]);
    EXPECT_EQ(form.pipes->vsfpipe->rowCount(), 1);
    EXPECT_EQ(form.pipes->fpdsinput[SystemPipeGrid::TotalLoss]->text(), "");
    EXPECT_EQ(row(system).number("pipeloss"), 0);
    EXPECT_EQ(s.state().dbLoadData.scalar("SELECT count(*) FROM IntLoads WHERE node = ?", {id(system)}).integer(), 0);
}

// Print Grid: the print dialog first; then the grid's headings and every
// line on a portrait page with half-inch margins, under the document name.
TEST_F(SystemForm, PrintGridPrintsEveryLine)
{
    load(system);
    SystemPipeGrid &pipes = *form.pipes;
    const struct {
        const char *pipe, *length, *room, *water;
    } lines[] = {{"1", "20", "70", "180"}, {"2", "35", "55", "160"}, {"1", "8", "65", "140"}};
    // The three lines differ in length and temperatures, so a line printed twice, left out or out
    // of order would show in the comparison.
    for (const auto &l : lines) {
        pipes.pipePicked(l.pipe);
        pipes.fpDS3[SystemPipeGrid::PipeLength]->setText(l.length);
        pipes.fpDS3[SystemPipeGrid::RoomTemp]->setText(l.room);
        pipes.fpDS3[SystemPipeGrid::WaterTemp]->setText(l.water);
        click(pipes.vbtinternal[SystemPipeGrid::AddLine]);
    }
    ASSERT_EQ(pipes.vsfpipe->rowCount(), 4);

    // The button asks the print dialog; cancelled, nothing is printed.
    bool dialogShown = false;
    // Queued before the click because the click does not return while the dialog is open; the
    // timer fires inside the dialog's own event loop and closes it from there.
    QTimer::singleShot(0, [&] {
        QWidget *open = QApplication::activeModalWidget();
        dialogShown = qobject_cast<QPrintDialog *>(open) != nullptr;
        if (open)
            qobject_cast<QDialog *>(open)->reject();
    });
    click(pipes.vbtinternal[SystemPipeGrid::PrintGrid]);
    EXPECT_TRUE(dialogShown);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("pipes.pdf");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Called directly with a PDF printer, which leaves out the dialog and gives a file whose text
    // can be read back.
    ASSERT_TRUE(pipes.printPipeGrid(printer, false));
    // Guards against a grid left frozen on screen after printing.
    EXPECT_TRUE(pipes.vsfpipe->updatesEnabled());
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Inch);
    for (double m : {margins.left(), margins.top(), margins.right(), margins.bottom()})
        EXPECT_NEAR(m, 0.5, 1e-6);
    EXPECT_EQ(PdfTitle(pdf), "Hot Water Piping Loss");
    const QStringList pages = PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    QStringList printed;
    // Blank lines are dropped and runs of spaces collapsed, since the gaps between columns depend
    // on the page layout and not on the cell contents.
    for (const QString &line : pages[0].split('\n'))
        if (!line.trimmed().isEmpty())
            printed << line.simplified();
    ASSERT_EQ(printed.size(), 4) << pages[0].toStdString();
    EXPECT_EQ(printed[0], "Pipe Size Pipe Type Insulation Pipe Length Room Temp. Water Temp. Heat Loss");
    for (int r = 1; r < 4; ++r) {
        QStringList cells;
        // Stops before the id column, which belongs to the grid but must not appear on paper.
        for (int c = 0; c < SystemPipeGrid::IdColumn; ++c)
            cells << cell(pipes.vsfpipe, r, c).simplified();
        EXPECT_EQ(printed[r], cells.join(' ')) << r;
    }
}

// Follows a search from the stored loads to a picked air conditioner and furnace and back through
// save and load. The correction of .03 works both ways: it raises the capacity range searched by 3
// percent and takes 3 percent off the unit picked.
TEST_F(SystemForm, SearchAndPickStoreTheSearchedMakerTrimmed)
{
    s.state().dbWeatherCust.execute("UPDATE ACRClg SET ACF = '.03'");
    set(system, {{"totalcoolsens", 23000.0}, {"totalcoollat", 6000.0}, {"TotalHeat", 40000.0}});
    load(system);
    // The design total is the sum of the two stored cooling loads, 23000 + 6000.
    EXPECT_EQ(form.equipment->fpdmans[equipment::DesignTotalCooling]->text(), "29000");
    click(search().opttype[EquipmentSearch::AirConditioner]);
    EXPECT_FALSE(search().isHidden());
    EXPECT_EQ(search().fpdseer[EquipmentSearch::CapacityLow]->text(), "29000");
    // The upper limit is 15 percent above the load, 29000 x 1.15 = 33350. The furnace output limit
    // below is 40000 x 1.4 = 56000.
    EXPECT_EQ(search().fpdseer[EquipmentSearch::CapacityHigh]->text(), "33350");
    EXPECT_EQ(search().fpdseer[EquipmentSearch::OutputHigh]->text(), "56000");
    ASSERT_GE(search().cmbfuel[EquipmentSearch::OutdoorMakers]->count(), 2);
    EXPECT_EQ(search().cmbfuel[EquipmentSearch::OutdoorMakers]->currentText(), "Demo Comfort Works");
    QTableWidget *grid = search().vsflexunit[EquipmentSearch::OutdoorGrid];
    EXPECT_EQ(cell(grid, 0, 6), "AHRI Reference");
    // 29000 x 1.03 = 29870 up to 34350.5: the 29800 units are below, none listed;
    // the next maker's 30000 units are.
    EXPECT_EQ(search().Text2->text(), "0");
    search().cmbfuel[EquipmentSearch::OutdoorMakers]->setCurrentText("sample air systems");
    click(search().vbtopt[EquipmentSearch::RefreshOutdoor]);
    // The count box holds the number of hits, while the grid has one row more for its headings.
    ASSERT_EQ(search().Text2->text(), "2");
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(cell(grid, 1, 5), "30000");

    // The typed maker is not what the pick takes once the search ran.
    search().cmbfuel[EquipmentSearch::OutdoorMakers]->setEditText("Typed afterwards");
    clickRow(grid, 1);
    EXPECT_EQ(ws(OutdoorMaker)->text(), "sample air systems");
    EXPECT_EQ(ws(OutdoorModel)->text(), cell(grid, 1, 0));
    // 30000 x 0.97 = 29100. The 75 percent sensible ratio splits it into 21825 sensible and the
    // remaining 7275 latent.
    EXPECT_EQ(ws(EquipmentTotal)->text(), "29100");
    EXPECT_EQ(ws(EquipmentSensible)->text(), "21825");
    EXPECT_EQ(ws(EquipmentLatent)->text(), "7275");
    // An air conditioner has no heating output at the design temperature, so the field says so
    // instead of keeping a number.
    EXPECT_EQ(ws(HeatPumpDesignOutput)->text(), "N/A");
    EXPECT_TRUE(ws(EquipmentTotal)->property("covered").toBool());     // 29100 >= 29000
    EXPECT_FALSE(ws(EquipmentSensible)->property("covered").toBool()); // 21825 < 23000

    // Furnaces: 40000 to 56000 Btuh at AFUE 90 to 95 of the first maker.
    QTableWidget *furnaces = search().vsflexunit[EquipmentSearch::IndoorGrid];
    ASSERT_GE(furnaces->rowCount(), 2);
    clickRow(furnaces, 1);
    EXPECT_EQ(ws(IndoorMaker)->text(), search().cmbfuel[EquipmentSearch::IndoorMakers]->currentText());
    EXPECT_EQ(ws(PickedFurnaceInput)->text(), cell(furnaces, 1, 4));

    ws(OutdoorAhri)->setText("  REF 1  ");
    // Saved twice to show that a second save of unchanged fields leaves the same values. The
    // blanks around the reference must be gone from the stored text.
    form.SaveNode();
    form.SaveNode();
    EXPECT_EQ(row(system).text("SEQoutmfg"), "sample air systems");
    EXPECT_EQ(row(system).text("SEQoutahri"), "REF 1");
    EXPECT_EQ(row(system).text("SEQtotalclg"), "29100");
    load(system);
    EXPECT_EQ(ws(OutdoorMaker)->text(), "sample air systems");
    EXPECT_EQ(ws(EquipmentSensible)->text(), "21825");
    // The hidden last-pick values do not carry over into a load.
    EXPECT_EQ(ws(PickedFurnaceInput)->text(), "");
}

// Every system shown starts with empty search results: nothing of the
// previous system's (or job's) search stays to be picked.
TEST_F(SystemForm, EachSystemShownStartsWithoutSearchResults)
{
    set(system, {{"totalcoolsens", 23000.0}, {"totalcoollat", 6000.0}, {"TotalHeat", 40000.0}});
    load(system);
    click(search().opttype[EquipmentSearch::AirConditioner]);
    search().cmbfuel[EquipmentSearch::OutdoorMakers]->setCurrentText("sample air systems");
    click(search().vbtopt[EquipmentSearch::RefreshOutdoor]);
    // Both grids must hold hits first, or the emptiness checked after the reload would prove
    // nothing.
    ASSERT_GT(search().vsflexunit[EquipmentSearch::OutdoorGrid]->rowCount(), 1);
    ASSERT_GT(search().vsflexunit[EquipmentSearch::IndoorGrid]->rowCount(), 1);
    load(system);
    for (QTableWidget *grid : search().vsflexunit) {
        // At most a heading row may remain, and its first cell must be blank too.
        EXPECT_LE(grid->rowCount(), 1);
        EXPECT_EQ(cell(grid, 0, 0), "");
    }
    // Empty and not "0": a zero would say that a search ran and found nothing.
    EXPECT_EQ(search().Text2->text(), "");
    EXPECT_EQ(search().Text3->text(), "");
}

TEST_F(SystemForm, HeatPumpPickAndExcessLatent)
{
    // With no correction the limits come straight from the load, and a picked unit keeps its rated
    // capacity.
    s.state().dbWeatherCust.execute("UPDATE ACRClg SET ACF = '0'");
    // The design output of a heat pump depends on the winter outdoor temperature, so one is set
    // before the system is loaded.
    s.conditions().winterOutdoorText = "5";
    set(system, {{"totalcoolsens", 23000.0}, {"totalcoollat", 1000.0}, {"TotalHeat", 40000.0}});
    load(system);
    click(search().opttype[EquipmentSearch::HeatPump]);
    // Heat pumps get a wider margin than air conditioners: (23000 + 1000) x 1.25 = 30000.
    EXPECT_EQ(search().fpdseer[EquipmentSearch::CapacityHigh]->text(), "30000");
    EXPECT_FALSE(search().fpdseer[EquipmentSearch::HspfLow]->isHidden());
    EXPECT_TRUE(search().fpdseer[EquipmentSearch::EerLow]->isHidden());
    QTableWidget *grid = search().vsflexunit[EquipmentSearch::OutdoorGrid];
    ASSERT_GE(grid->rowCount(), 2);
    // The heat pump list has more columns than the cooling list, so the reference sits in column 9
    // instead of 6, and the capacity at 47 degrees in column 7.
    EXPECT_EQ(cell(grid, 0, 9), "AHRI Reference");
    clickRow(grid, 1);
    EXPECT_EQ(ws(PickedCapacity47)->text(), cell(grid, 1, 7));
    EXPECT_EQ(ws(HeatPumpCapacity47)->text(), cell(grid, 1, 7));
    EXPECT_NE(ws(HeatPumpDesignOutput)->text(), "N/A");

    const double sensible = ws(EquipmentSensible)->text().toDouble();
    const double latent = ws(EquipmentLatent)->text().toDouble();
    click(form.equipment->chklatent);
    // Half of the latent capacity beyond the latent load of 1000 is credited to the sensible side.
    // A latent capacity of 7000, for example, would add (7000 - 1000) / 2 = 3000.
    EXPECT_EQ(ws(EquipmentSensible)->text().toDouble(), std::nearbyint(sensible + (latent - 1000) / 2));
    EXPECT_TRUE(row(system).value("SEQchk").toBool()); // stored at once
    click(form.equipment->chklatent);
    // Unticking must give back the exact earlier figure, so the value before the credit is kept
    // and not worked out backwards from the rounded one.
    EXPECT_EQ(ws(EquipmentSensible)->text().toDouble(), sensible);

    // A ratio outside 40 to 90 is answered and replaced by 75.
    s.prompt().clear();
    form.equipment->cdmans[EquipmentSelection::DesignShrPercent]->setText("91");
    EXPECT_EQ(s.prompt().messages(), QStringList({EquipmentSelection::kShrRangeMessage}));
    EXPECT_EQ(form.equipment->cdmans[EquipmentSelection::DesignShrPercent]->Text(), "75");
}

// Takes the worksheet through three runs: empty, with the cooling figures only, and complete. The
// messages shrink from the fill-in request to two missing-data messages to none; then the results
// are saved, reloaded and, for the furnace, switched off.
TEST_F(SystemForm, RefreshAndCalculateShowsItsMessagesAndPersists)
{
    s.conditions().winterOutdoorText = "5";
    set(system, {{"totalcoolsens", 24000.0}, {"totalcoollat", 6000.0}, {"TotalHeat", 40000.0}});
    load(system);
    click(form.equipment->vbtmanS[EquipmentSelection::ExpandedManS]);
    EXPECT_FALSE(form.equipment->FrameManS->isHidden());
    s.prompt().clear();
    click(form.equipment->vbtmanS[EquipmentSelection::RefreshAndCalculate]);
    EXPECT_EQ(s.prompt().messages(), QStringList({equipment::kFillShadedMessage}));

    // Ratings at two airflows, each at wet bulbs 63 and 67. The calculation interpolates between
    // them for the design point entered below.
    const std::pair<int, const char *> inputs[] = {
        {LowerAirflow, "1000"}, {WetBulbA1, "63"},     {WetBulbA3, "67"},     {TotalA1, "36000"},
        {TotalA3, "38000"},     {SensibleA1, "26000"}, {SensibleA3, "24000"}, {HigherAirflow, "1200"},
        {TotalB1, "37600"},     {TotalB3, "39600"},    {SensibleB1, "27600"}, {SensibleB3, "25600"}};
    // Typing inserts into what a field already holds, so this relies on the fields being empty at
    // the start.
    for (const auto &[n, value] : inputs)
        QTest::keyClicks(ws(n), value);
    ws(DesignWetBulb)->setText("64");
    ws(DesignAirflow)->setText("1100");
    click(form.equipment->Check3[EquipmentSelection::IncludeHeatPump]);
    click(form.equipment->Check3[EquipmentSelection::IncludeFurnace]);
    s.prompt().clear();
    click(form.equipment->vbtmanS[EquipmentSelection::RefreshAndCalculate]);
    // The heat pump is reported before the furnace, and neither stops the cooling part, whose
    // result is checked next.
    EXPECT_EQ(s.prompt().messages(),
              QStringList({equipment::kHeatPumpMissingMessage, equipment::kFurnaceMissingMessage}));
    // Wet bulb 64 lies a quarter of the way from 63 to 67: 36000 + 500 = 36500 at 1000 cfm and
    // 37600 + 500 = 38100 at 1200 cfm. The airflow of 1100 is halfway, giving 37300.
    EXPECT_EQ(ws(TotalCapacity)->text(), "37300");

    ws(HeatPumpCapacity47)->setText("34000");
    ws(HeatPumpCapacity17)->setText("20000");
    for (const auto &[n, value] : {std::pair{FurnaceInput, "80000"}, std::pair{FurnaceOutput, "60000"},
                                   std::pair{FurnaceAfue, "95"}, std::pair{DesiredRise, "50"}})
        ws(n)->setText(value);
    s.prompt().clear();
    click(form.equipment->vbtmanS[EquipmentSelection::RefreshAndCalculate]);
    EXPECT_TRUE(s.prompt().messages().isEmpty());
    // The heat pump line falls from 34000 at 47 degrees to 20000 at 17. The figure fits a load
    // line from 40000 at 5 degrees down to 0 at 65: the two cross at about 27.6.
    EXPECT_EQ(ws(BalancePoint)->text(), "27.6");
    // Extended to 5 degrees, the heat pump gives 14400, which leaves 25600 Btuh of the 40000 for
    // electric heat, about 7.5 kW.
    EXPECT_EQ(ws(SupplementalHeatKw)->text(), "7.51");
    // 60000 / (1.08 x 50) is 1111.1, for which the sheet is expected to show 1112.
    EXPECT_EQ(ws(FurnaceAirflow)->text(), "1112");

    form.SaveNode();
    const NodeRow r = row(system);
    EXPECT_EQ(r.text("SEThermBal"), "27.6");
    EXPECT_EQ(r.text("SECalcAirFlow"), "1112");
    EXPECT_EQ(r.text("SEPTotal"), "37300");
    EXPECT_EQ(r.text("SEP1perc"), "124.34%");
    EXPECT_TRUE(r.value("SEHpCk").toBool());
    load(system);
    EXPECT_EQ(ws(BalancePoint)->text(), "27.6");
    EXPECT_EQ(ws(TotalCapacity)->text(), "37300");
    EXPECT_EQ(ws(DesiredRise)->text(), "50");
    EXPECT_TRUE(form.equipment->Check3[EquipmentSelection::IncludeFurnace]->isChecked());

    // Unticked, the furnace columns hold "N/A" and the airflow 0.
    click(form.equipment->Check3[EquipmentSelection::IncludeFurnace]);
    // The fields are stored by the save, so the row is read after it and not straight after the
    // click.
    form.SaveNode();
    EXPECT_EQ(row(system).text("SEfurnin"), "N/A");
    EXPECT_EQ(row(system).text("SECalcAirFlow"), "0");
}

TEST_F(SystemForm, ALoadShowsTheStoredCapacitiesWhateverTheLatentBoxWas)
{
    load(system);
    // Settles the first system before a second is added, so the form then moves from one stored
    // system to another.
    form.SaveNode();
    const QString second = s.add(kJobRootKey, [&] {
        const FlagScope quiet(s.state().gTreeBusy, true); // added without its question
        s.job().AddSystem();
    });
    ASSERT_FALSE(second.isEmpty());
    set(second, {{"unsaved", false},
                 {"SEQchk", true},
                 {"SEQtotalclg", "34000"},
                 {"SEQsens", "27500"},
                 {"SEQlat", "6500"},
                 {"SEQ50sens", "26000"},
                 {"SEQ50lat", "8000"},
                 {"totalcoollat", 5000.0},
                 {"internalgain", 1},
                 {"LoadMonth", 0},
                 {"htgsupplytemp", 105.0}});
    // The box has to be off beforehand, so that the load itself is what ticks it.
    ASSERT_FALSE(form.equipment->chklatent->isChecked());
    load(second);
    EXPECT_TRUE(form.equipment->chklatent->isChecked());
    // Ticking the box during a load must not apply the credit again. The stored 27500 already
    // holds it: 26000 + (8000 - 5000) / 2. A second pass would give 27500 + (6500 - 5000) / 2 =
    // 28250.
    EXPECT_EQ(ws(EquipmentSensible)->text(), "27500");
    EXPECT_EQ(ws(EquipmentLatent)->text(), "6500");
    EXPECT_EQ(ws(SensibleBeforeCredit)->text(), "26000");
    EXPECT_EQ(ws(LatentBeforeCredit)->text(), "8000");
    // Unticking restores the capacities from before the credit.
    click(form.equipment->chklatent);
    EXPECT_EQ(ws(EquipmentSensible)->text(), "26000");
    EXPECT_EQ(ws(EquipmentLatent)->text(), "8000");
}

TEST_F(SystemForm, AFailingSearchIsReportedAndTheEditorGoesOn)
{
    load(system);
    // Removing the table makes the search's query fail inside the click handler.
    s.state().dbData1.execute("DROP TABLE ari");
    s.prompt().clear();
    click(search().opttype[EquipmentSearch::AirConditioner]);
    ASSERT_EQ(s.prompt().messages().size(), 1);
    // The message names the handler and the option index, which tells a reader of the report where
    // the failure arose.
    EXPECT_TRUE(s.prompt().messages()[0].contains("opttype_Click(0)")) << qPrintable(s.prompt().messages()[0]);
    // A loading flag left set by the failure could make the form treat later edits as part of a
    // load; the option click below checks that edits are still stored.
    EXPECT_FALSE(s.state().gLoadingNode);
    click(form.optSysType[FrmSystem::VariableAirVolume]);
    EXPECT_EQ(row(system).number("VAV"), 1);
}

TEST_F(SystemForm, ToolbarShortcutsWorkInTheEditor)
{
    load(system);
    int offered = 0;
    // The handler sees key presses before the field does. Returning true takes the key away, here
    // just F5; for other keys it returns false and the text reaches the field. Releases are not
    // counted.
    setToolbarKeyHandler([&](int &key, Qt::KeyboardModifiers &, bool pressed) {
        if (pressed)
            ++offered;
        return key == Qt::Key_F5;
    });
    ws(OutdoorMaker)->clear();
    QTest::keyClick(ws(OutdoorMaker), Qt::Key_F5);
    QTest::keyClicks(ws(OutdoorMaker), "ab");
    // The handler is held outside this test and refers to its local counter, so it is removed
    // before the checks and before the counter goes out of scope.
    setToolbarKeyHandler({});
    // F5, a and b: typed letters are offered as well, not just the shortcuts.
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(ws(OutdoorMaker)->text(), "ab");
}

TEST_F(SystemForm, TheHelpPaneIsOptional)
{
    load(system);
    EXPECT_TRUE(form.rtbmans->toPlainText().contains("Blower Heat"));
    // Without the help text the load must still finish, with key and name shown and the pane empty
    // instead of keeping the earlier text.
    ASSERT_TRUE(QFile::remove(s.state().dataPath("mans.rtf")));
    set(system, {{"Name", "Upstairs"}});
    load(system);
    EXPECT_EQ(form.itemKey(), system);
    EXPECT_EQ(form.cmbName->currentText(), "Upstairs");
    EXPECT_TRUE(form.rtbmans->toPlainText().isEmpty());
}

// Each edit of a field is one write of the system's inputs and one run of
// its calculation (which stores the system's own loads itself); the
// read-outs show what the calculation stored.
TEST_F(SystemForm, EachEditIsOneWriteOfTheInputsAndOneCalculation)
{
    load(system);
    // Done before the observer is installed, so that choosing the motor option is not counted
    // among the edits.
    click(form.optBlower[FrmSystem::BlowerKnownMotor]);
    Database &db = s.state().dbLoadData;
    int updates = 0;
    int calculations = 0;
    bool calculating = false;
    // Counts updates of the nodes table made by the editor. Those made while the calculation runs
    // are left out, because it stores its own results in the same table.
    db.setStatementObserver([&](const QString &sql) {
        if (!calculating && sql.trimmed().startsWith(QLatin1String("UPDATE nodes"), Qt::CaseInsensitive))
            ++updates;
    });
    // Replaces the form's calculation by a counted one that still does the real work, so the
    // read-outs have fresh stored values to show. The flag around the call is what separates its
    // writes from the editor's.
    form.setCalculation([&](const QString &key) {
        ++calculations;
        calculating = true;
        equipment::CalcSystemOwnLoads(db, id(key));
        calculating = false;
    });
    struct Edit {
        const char *what;
        std::function<void()> edit;
        int updates; // of the system's row: none when its inputs stay as stored
    };
    const Edit edits[] = {
        {"heating supply", [&] { form.cD1[FrmSystem::HeatingSupplyTemp]->setText("110"); }, 1},
        {"cooling by SHR", [&] { click(form.Check1); }, 1},
        {"auto CFM", [&] { click(form.Check2); }, 1},
        {"humidification", [&] { click(form.chkhum); }, 1},
        {"humidity", [&] { form.fpdRH->setText("40"); }, 1},
        {"motor rating", [&] { form.cD1[FrmSystem::BlowerRating]->setText("300"); }, 1},
        {"motor units", [&] { form.Combo2->setEditText("HP"); }, 1},
        {"unknown units", [&] { form.Combo2->setEditText("hp"); }, 1},
        {"latent credit", [&] { click(form.equipment->chklatent); }, 1},
        // The pipe lines are rows of their own.
        {"pipe line added", [&] { click(form.pipes->vbtinternal[SystemPipeGrid::AddLine]); }, 0},
        // The system's own calculation, not a component's (which would
        // store no blower heat on the system).
        {"pipe pick cleared", [&] { form.pipes->pipePicked(""); }, 0},
    };
    for (const Edit &e : edits) {
        SCOPED_TRACE(e.what);
        // Reset for each edit, so the counts belong to that edit alone. An edit that changes
        // several widgets, as the unknown unit does with both rating and unit, must still come to
        // one write and one calculation.
        updates = 0;
        calculations = 0;
        e.edit();
        EXPECT_EQ(updates, e.updates);
        EXPECT_EQ(calculations, 1);
        EXPECT_EQ(readouts.loads[1], row(system).text("CoolLoadSens"));
    }
    // The observer refers to locals of this test, so it is taken off before they go.
    db.setStatementObserver({});
    const NodeRow r = row(system);
    EXPECT_EQ(r.number("htgsupplytemp"), 110);
    EXPECT_EQ(r.number("humrh"), 40);
    EXPECT_EQ(r.text("blowerunits"), "Watts"); // "hp" is no unit: 500 Watts
    EXPECT_EQ(r.number("CoolLoadSens"), 1707);
    EXPECT_EQ(form.Combo2->currentText(), "Watts");
    EXPECT_EQ(form.cD1[FrmSystem::BlowerRating]->Text(), "500");
}

TEST_F(SystemForm, ALoadThatFindsNoRowLeavesNothingToStore)
{
    load(system);
    click(form.optSysType[FrmSystem::VariableAirVolume]);
    // LoadNode is called directly, with a key that has no row behind it.
    form.LoadNode("n9999");
    click(form.optSysType[FrmSystem::ConstantVolume]); // a change after the failed load
    form.SaveNode();
    // Still the value from before the failed load: the later click and save must neither reach the
    // system shown earlier nor create a row for the missing key.
    EXPECT_EQ(row(system).number("VAV"), 1);
    EXPECT_FALSE(s.rows().node(9999).has_value());
    EXPECT_EQ(form.itemKey(), FrmSystem::kNoItemKey);
}

// Convert without a directory file or without a selection answers with the
// list's own messages; no error box, nothing in the error log.
TEST_F(SystemForm, ConvertWithoutDirectoryOrSelectionExplainsWhatToDo)
{
    QFile::remove(s.state().dataPath("aridata.mdb"));
    FrmAri1 dialog(s.state());
    EXPECT_EQ(dialog.listdata->rowCount(), 0);
    s.prompt().clear();
    click(dialog.cmdopt[FrmAri1::Convert]);
    EXPECT_EQ(s.prompt().messages(), QStringList({FrmAri1::kBrowseMessage}));

    {
        // The inner block closes the new file before the dialog opens it for its list.
        Database directory = Database::create(s.state().dataPath("aridata.mdb"), s.state().gDbPassword);
        WriteSampleDirectory(directory);
    }
    // The dialog was built while the file was missing, so its list has to be read again.
    dialog.fillList();
    ASSERT_EQ(dialog.listdata->rowCount(), 2);
    // With a list now filled, clearing the selection leaves the missing choice as the one reason
    // to refuse.
    dialog.listdata->clearSelection();
    s.prompt().clear();
    click(dialog.cmdopt[FrmAri1::Convert]);
    EXPECT_EQ(s.prompt().messages(), QStringList({FrmAri1::kSelectMessage}));
    EXPECT_FALSE(QFile::exists(s.state().dataPath("error.log")));
}

TEST_F(SystemForm, ImportConvertsAndDeletesMakers)
{
    {
        Database directory = Database::create(s.state().dataPath("aridata.mdb"), s.state().gDbPassword);
        WriteSampleDirectory(directory);
    }
    Database &catalogue = s.state().dbData1;
    const auto count = [&](const QString &sql) { return catalogue.scalar(sql).integer(); };
    // The folder comes with rows of its own; later counts are compared with this number, which
    // shows that converting and deleting a maker leave them alone.
    const qint64 sampleRows = count("SELECT count(*) FROM ari");

    FrmAri1 dialog(s.state());
    ASSERT_EQ(dialog.listdata->rowCount(), 2);
    EXPECT_FALSE(dialog.highlighted(0));
    s.prompt().clear();
    // Converts the same maker twice: the second run must replace its rows, so the count below
    // stays at 2 and does not become 4.
    for (int run = 0; run < 2; ++run) {
        dialog.listdata->clearSelection();
        dialog.listdata->selectRow(0);
        click(dialog.cmdopt[FrmAri1::Convert]);
    }
    EXPECT_EQ(s.prompt().messages(), QStringList({FrmAri1::kConverted, FrmAri1::kConverted}));
    EXPECT_TRUE(dialog.highlighted(0));
    // The maker's name contains an apostrophe, doubled here for SQL, so a name that would break a
    // carelessly quoted statement is covered.
    EXPECT_EQ(count("SELECT count(*) FROM ari WHERE OutdoorUnitOEMName = 'Brook''s Air'"), 2);
    EXPECT_EQ(catalogue.scalar("SELECT Capacity95FHigh FROM ari WHERE ModelNumber = 'BA-24'").text(), "36000");
    EXPECT_EQ(count("SELECT count(*) FROM ari"), sampleRows + 2);

    click(dialog.cmdopt[FrmAri1::DeleteMakers]);
    EXPECT_FALSE(dialog.highlighted(0));
    EXPECT_EQ(count("SELECT count(*) FROM ari"), sampleRows);
    EXPECT_EQ(s.prompt().messages().last(), FrmAri1::kDeleted);

    // The answer is set before the click because the question is asked inside it. With No the
    // catalogue stays as it was.
    s.prompt().answer(PromptAnswer::No);
    click(dialog.cmdopt[FrmAri1::DeleteAll]);
    EXPECT_EQ(count("SELECT count(*) FROM ari"), sampleRows);
    s.prompt().answer(PromptAnswer::Yes);
    click(dialog.cmdopt[FrmAri1::DeleteAll]);
    // Counts cannot be negative, so a sum of 0 means that all three tables are empty.
    EXPECT_EQ(count("SELECT count(*) FROM ari") + count("SELECT count(*) FROM ARIHP")
                  + count("SELECT count(*) FROM furn"),
              0);
    EXPECT_EQ(s.prompt().messages().last(), FrmAri1::kAllDeleted);
}

} // namespace

TEST_F(SystemForm, MarkedItemsBelowTheSystemAreRolledUpBeforeItsTotalsShow)
{
    StubRollUp rollUp(s);
    rollUp.systemId = id(system);
    rollUp.totalHeat = "1697";
    // Set before the first load, since loading is the moment at which the form looks for marked
    // items.
    form.setLoadRollUp(&rollUp);
    load(system);
    EXPECT_TRUE(rollUp.calls.empty()); // nothing waits: the stored totals show
    set(system, {{"TotalHeat", "2743"}});
    load(system);
    // With no marks the stored total is shown as it stands, even though the stub holds a different
    // one.
    EXPECT_EQ(form.equipment->fpdmans[equipment::DesignHeating]->text(), "2743");
    EXPECT_TRUE(rollUp.calls.empty());

    // A design tool changed the walls and marked every system and item for recalculation.
    const QString inf = s.childTagged(system, "inf");
    ASSERT_FALSE(inf.isEmpty());
    s.state().dbLoadData.execute("UPDATE nodes SET unsaved = 0 WHERE job = 'working' AND Node = ?", {id(inf)});
    MarkAllSystemsRecalc(s.state().dbLoadData);
    load(system);
    // One call with node 0, not the id of the system being shown: the marks may lie on several
    // systems, so the whole job is rolled up at once.
    EXPECT_EQ(rollUp.calls, std::vector<int>({0}));
    EXPECT_EQ(form.equipment->fpdmans[equipment::DesignHeating]->text(), "1697");
    load(system);
    // The roll-up cleared the marks, so showing the system again starts no second one.
    EXPECT_EQ(rollUp.calls.size(), 1u);
}

// A system made without its editor being opened (the first one of a new
// job, one added while the tree is rebuilt) stores what the editor stores
// when it first shows a system, so that the reports print both alike.
TEST_F(SystemForm, ASystemNobodyOpenedHoldsWhatTheEditorStores)
{
    // Takes a copy of the current services and changes one hook, so the others stay in place when
    // the set is handed back.
    Job::Services services = s.job().services();
    services.storeNewSystem = [this](const QString &key) {
        equipment::StoreNewSystem(s.job(), key, equipment::ProgramStartValues(s.state(), s.conditions().humidity));
    };
    // Must happen before the copy is pasted and the system added, as the hook is what stores their
    // starting values.
    s.job().setServices(services);
    // A copy of the first system, which nobody saved yet.
    const QString pasted = s.job().PasteCopy(system, kJobRootKey);
    ASSERT_FALSE(pasted.isEmpty());
    {
        const FlagScope busy(s.state().gTreeBusy, true); // asks nothing and opens no editor
        s.job().AddSystem();
    }
    QString made;
    // The new system is found by elimination: the one child tagged as a system that is neither the
    // first nor the pasted one.
    for (const QString &child : s.job().tree().children(kJobRootKey))
        if (s.job().tree().tag(child) == "system" && child != system && child != pasted)
            made = child;
    ASSERT_FALSE(made.isEmpty());
    EXPECT_FALSE(row(made).value("unsaved").toBool());
    load(system); // the first system, stored by its editor
    const NodeRow opened = row(system);
    const NodeRow unopened = row(made);
    EXPECT_EQ(unopened.text("pipeloss"), "0");
    EXPECT_EQ(unopened.text("CoolLoadLat"), "0");
    EXPECT_EQ(unopened.text("SEcap47"), "N/A");
    const NodeRow copied = row(pasted);
    for (const char *column : {"pipeloss", "CoolLoadLat", "CoolLoadSens", "HeatLoad", "SEcap47", "SEQSHR", "LoadMonth",
                               "VAV", "internalgain", "htgsupplytemp", "clgsupplytemp", "blowertype", "dohum"}) {
        // Compared as text, because the reports print the stored text: "0" and an empty column
        // would both read as the number 0 but not print alike.
        EXPECT_EQ(unopened.text(column), opened.text(column)) << column;
        EXPECT_EQ(copied.text(column), opened.text(column)) << column;
    }
}
