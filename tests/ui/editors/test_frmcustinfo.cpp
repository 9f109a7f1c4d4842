// The job information form driven as a user would: the weather cascade, the
// design values it hands to the calculations, saving and loading the job's
// row, the defaults, the import and the job-number check.
#include "formfixture.h"

#include "calc/design/designconditions.h"
#include "controls/calcfield/calcdouble.h"
#include "controls/calcfield/numberfield.h"
#include "data/errors.h"
#include "ui/editors/frmcustinfo.h"
#include "ui/editors/reloadableeditor.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;
using namespace corvane::testing;

namespace {

// An editor that captions presets in the dimension unit: records each reload
// with the unit and the tree-busy flag it saw.
class FakeUnitEditor : public EditorForm, public ReloadableEditor {
public:
    // The log is held by reference and shared by several editors, so it must outlive them and
    // shows the order of their reloads.
    FakeUnitEditor(QString name, QStringList &log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }
    QString formName() const override { return m_name; }
    QString itemKey() const override { return QString(); }
    void SaveNode() override {}
    void Form_Load() override
    {
        // An entry reads, for example, "frmDoor in busy": the name, the unit, and "busy" only
        // while the tree flag is set.
        m_log << QStringLiteral("%1 %2%3").arg(m_name, appState().gMeasure == MeasureUnit::Inches ? "in" : "ft",
                                               appState().gTreeBusy ? " busy" : "");
    }

private:
    QString m_name;
    QStringList &m_log;
};

// The fixture's databases and the registry are members, and the forms are locals of each test, so
// a form is gone before the things it refers to.
class CustInfoForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last three values are elevation, latitude and daily range, which the form shows for
        // Yuma as "207 ft", "32.7° N" and "High".
        f.addCity("Colorado", "Denver", 5283, 39.8, "H");
        f.addCity("Colorado", "Aspen", 7800, 39.2, "H");
        setCityTemperatures("Colorado", "Denver", 1, 91);
        setCityTemperatures("Colorado", "Aspen", -8, 82);
        f.addCity("Arizona", "Yuma", 207, 32.7, "H");
        setCityTemperatures("Arizona", "Yuma", 39, 111);
        f.addUserCity("Kansas", "Smallville", "m"); // 20 / 95, 100 ft, 35 degrees
        // One system with a room and a wall under the job root.
        f.addNode(0, -1, "load");
        f.addNode(1, 0, "system");
        f.addNode(2, 1, "room");
        f.addNode(3, 2, "wall");
        // Marks left from adding the nodes are dropped, so each test starts with none.
        f.clearMarks();
    }

    // This is an update, so the city must have been added before. For an unknown city it changes
    // no row and reports nothing.
    void setCityTemperatures(const QString &state, const QString &city, double winter, double summer)
    {
        f.state().dbWeather.execute("UPDATE bindata_pellix SET winter = ?, summer = ? WHERE State = ? AND City = ?",
                                    {Value(winter), Value(summer), Value(state), Value(city)});
    }

    // Builds and loads a fresh form on the shared state, as happens for a new job. What an earlier
    // form left in the databases is what this one finds.
    std::unique_ptr<FrmCustInfo> loadForm()
    {
        auto form = std::make_unique<FrmCustInfo>(f.state(), f.conditions(), &registry);
        form->Form_Load();
        return form;
    }

    static QStringList items(const QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }

    // A combo box signals a change only when the index differs, so choosing the entry already
    // shown runs no handler. A failed assertion ends this helper but not the test that called it.
    static void choose(QComboBox *combo, const QString &text)
    {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index); // as a pick from the list
    }

    // Replaces the text of a calculator field by typing, as a user does.
    static void type(CalcField *field, const QString &text)
    {
        QLineEdit *edit = field->innerField()->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // The event is sent straight to the field, so its leaving code runs without a visible window
    // or real keyboard focus.
    static void leaveField(QLineEdit *field)
    {
        QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &focusOut);
    }

    FormFixture f;
    EditorRegistry registry;
};

TEST_F(CustInfoForm, LoadingSelectsTheFirstStateAndCityAndHandsTheirValuesOn)
{
    auto form = loadForm();
    // The list is sorted and joins both sources: Kansas comes from the user's cities, the others
    // from the supplied table.
    EXPECT_EQ(items(form->cmbbindata[FrmCustInfo::ListState]), QStringList({"Arizona", "Colorado", "Kansas"}));
    EXPECT_EQ(form->cmbbindata[FrmCustInfo::ListState]->currentText(), "Arizona");
    EXPECT_EQ(items(form->cmbbindata[FrmCustInfo::ListCity]), QStringList({"Yuma"}));
    EXPECT_EQ(form->cD1[FrmCustInfo::WinterOutdoor]->Text(), "39");
    EXPECT_EQ(form->cD1[FrmCustInfo::SummerOutdoor]->Text(), "111");
    EXPECT_EQ(form->lblBinData[FrmCustInfo::CityElevation]->text(), "207 ft");
    EXPECT_EQ(form->lblBinData[FrmCustInfo::CityLatitude]->text(), QString::fromUtf8("32.7° N"));
    EXPECT_EQ(form->lblBinData[FrmCustInfo::CityDailyRange]->text(), "High");
    EXPECT_EQ(form->fpddate->date(), QDate::currentDate());
    EXPECT_TRUE(form->optMeasure[FrmCustInfo::MeasureFeet]->isChecked());
    // Without saved defaults the indoor conditions are the method's standard ones.
    EXPECT_EQ(form->cD1[FrmCustInfo::WinterIndoor]->Text(), "70");
    EXPECT_EQ(form->cD1[FrmCustInfo::SummerIndoor]->Text(), "75");
    EXPECT_EQ(form->cmbRH->currentText(), "50%");

    // What the form shows must also be in the conditions the calculations read, here without any
    // save.
    const DesignConditions &dc = f.conditions();
    EXPECT_EQ(dc.binState, "Arizona");
    EXPECT_EQ(dc.binCity, "Yuma");
    EXPECT_EQ(dc.winterOutdoor, 39);
    EXPECT_EQ(dc.summerOutdoor, 111);
    EXPECT_EQ(dc.dailyRange, "H");
    EXPECT_EQ(dc.jobDate, QDate::currentDate());
    EXPECT_EQ(dc.winterIndoor, 70);
    EXPECT_EQ(dc.humidity, "50%");
    EXPECT_EQ(f.state().gMeasure, MeasureUnit::Feet);
}

TEST_F(CustInfoForm, ChoosingAStateSelectsItsFirstCityAndFillsTheDesignTemperatures)
{
    auto form = loadForm();
    choose(form->cmbbindata[FrmCustInfo::ListState], "Colorado");
    // Denver was added first, so Aspen leading the list shows that it is sorted by name and not by
    // row order.
    EXPECT_EQ(items(form->cmbbindata[FrmCustInfo::ListCity]), QStringList({"Aspen", "Denver"}));
    EXPECT_EQ(form->cmbbindata[FrmCustInfo::ListCity]->currentText(), "Aspen");
    EXPECT_EQ(form->cD1[FrmCustInfo::WinterOutdoor]->Text(), "-8");
    EXPECT_EQ(form->cD1[FrmCustInfo::SummerOutdoor]->Text(), "82");
    EXPECT_EQ(form->lblBinData[FrmCustInfo::CityElevation]->text(), "7800 ft");
    EXPECT_EQ(f.conditions().binCity, "Aspen");
    EXPECT_EQ(f.conditions().winterOutdoor, -8);

    // A change of city alone is enough to replace the temperatures: Aspen's -8 / 82 become
    // Denver's 1 / 91.
    choose(form->cmbbindata[FrmCustInfo::ListCity], "Denver");
    EXPECT_EQ(form->cD1[FrmCustInfo::WinterOutdoor]->Text(), "1");
    EXPECT_EQ(f.conditions().summerOutdoor, 91);

    // A user city stores its range in lower case; the form still names it.
    choose(form->cmbbindata[FrmCustInfo::ListState], "Kansas");
    EXPECT_EQ(form->txtDR->text(), "m");
    EXPECT_EQ(form->lblBinData[FrmCustInfo::CityDailyRange]->text(), "Medium");
    EXPECT_EQ(f.conditions().dailyRange, "m");
}

TEST_F(CustInfoForm, ATypedDesignTemperatureMarksEverySystemAndReachesTheCalculations)
{
    auto form = loadForm();
    // Loading sets the same fields, so any marks it made are cleared to leave those of the typing
    // alone.
    f.clearMarks();
    type(form->cD1[FrmCustInfo::WinterIndoor], "68");
    EXPECT_EQ(f.markedRows(), 3); // system, room, wall; the job root stays unmarked
    EXPECT_EQ(f.conditions().winterIndoor, 68);

    f.clearMarks();
    type(form->cD1[FrmCustInfo::SummerOutdoor], "97");
    EXPECT_EQ(f.markedRows(), 3);
    EXPECT_EQ(f.conditions().summerOutdoor, 97);
    // The value is handed on twice, as a number and as the text of the field.
    EXPECT_EQ(f.conditions().summerOutdoorText, "97");
}

TEST_F(CustInfoForm, SaveAsDefaultThenANewJobBringsTheValuesBack)
{
    {
        // The block destroys the first form before the second is loaded, so the values checked
        // afterwards can come only from what was stored.
        auto form = loadForm();
        choose(form->cmbbindata[FrmCustInfo::ListState], "Colorado");
        choose(form->cmbbindata[FrmCustInfo::ListCity], "Denver");
        // This has to follow the choice of city, which fills in the outdoor temperatures and would
        // overwrite a value typed earlier.
        type(form->cD1[FrmCustInfo::WinterOutdoor], "-3"); // the user's own outdoor value
        type(form->cD1[FrmCustInfo::WinterIndoor], "72");
        type(form->cD1[FrmCustInfo::SummerIndoor], "76");
        choose(form->cmbRH, "55%");
        QTest::mouseClick(form->vbtnav0, Qt::LeftButton);
        EXPECT_TRUE(f.prompt().records().empty()); // no message
    }
    EXPECT_EQ(f.state().dbSettings.scalar("SELECT COUNT(*) FROM defaults").number(), 1);

    auto form = loadForm(); // a new job loads the form again
    EXPECT_EQ(form->cmbbindata[FrmCustInfo::ListState]->currentText(), "Colorado");
    EXPECT_EQ(form->cmbbindata[FrmCustInfo::ListCity]->currentText(), "Denver");
    // The saved -3 wins over the 1 the weather table holds for Denver. The summer value was left
    // alone and is still the table's 91.
    EXPECT_EQ(form->cD1[FrmCustInfo::WinterOutdoor]->Text(), "-3");
    EXPECT_EQ(form->cD1[FrmCustInfo::SummerOutdoor]->Text(), "91");
    EXPECT_EQ(form->cD1[FrmCustInfo::WinterIndoor]->Text(), "72");
    EXPECT_EQ(form->cD1[FrmCustInfo::SummerIndoor]->Text(), "76");
    EXPECT_EQ(form->cmbRH->currentText(), "55%");
    EXPECT_EQ(f.conditions().winterOutdoor, -3);
    EXPECT_EQ(f.conditions().humidity, "55%");

    // Saving again edits the one row.
    QTest::mouseClick(form->vbtnav0, Qt::LeftButton);
    EXPECT_EQ(f.state().dbSettings.scalar("SELECT COUNT(*) FROM defaults").number(), 1);
}

TEST_F(CustInfoForm, NewJobsTakeTheDefaultUnitAndAnEmptyDefaultCityIsNoError)
{
    // A stored '1' means inches, the same coding as the FtOrIn column.
    f.state().dbSettings.execute(
        "INSERT INTO settings (form, \"option\", value1) VALUES ('frmSetup', 'defaultmeasure', '1')");
    f.state().dbSettings.execute("DELETE FROM defaults");                         // the shipped row
    f.state().dbSettings.execute("INSERT INTO defaults (blowertype) VALUES (1)"); // no site values
    auto form = loadForm();
    EXPECT_TRUE(f.prompt().records().empty());
    // With no site values to apply, the form falls back to the first state and its first city,
    // with no message.
    EXPECT_EQ(form->cmbbindata[FrmCustInfo::ListCity]->currentText(), "Yuma");
    EXPECT_TRUE(form->optMeasure[FrmCustInfo::MeasureInches]->isChecked());
    EXPECT_EQ(f.state().gMeasure, MeasureUnit::Inches);
}

TEST_F(CustInfoForm, AJobNumberWithAQuoteIsRefusedWhenTheFieldIsLeft)
{
    auto form = loadForm();
    QLineEdit *number = form->txtcust[FrmCustInfo::CustJobNumber];
    // Either kind of quote refuses the number wherever it stands, even alone. Dashes, slashes and
    // spaces are accepted.
    const struct {
        const char *typed;
        bool refused;
    } cases[] = {{"AB'12", true}, {"12\"x", true}, {"'", true}, {"2024-01/7", false}, {"Smith job", false}};
    for (const auto &c : cases) {
        // The prompt keeps its records, so it is emptied for each case. Otherwise a refusal would
        // still be there when the next case expects none.
        f.prompt().clear();
        number->clear();
        QTest::keyClicks(number, QString::fromUtf8(c.typed));
        // The test is made on leaving the field, not while typing, so the quote is in the text
        // until this call.
        leaveField(number);
        if (c.refused) {
            // A refusal empties the whole field and does not just strip the quote.
            EXPECT_EQ(number->text(), "") << c.typed;
            EXPECT_EQ(f.prompt().messages(), QStringList({FrmCustInfo::kJobNumberMessage})) << c.typed;
            EXPECT_EQ(f.prompt().records().front().icon, PromptIcon::None);
        } else {
            EXPECT_EQ(number->text(), QString::fromUtf8(c.typed));
            EXPECT_TRUE(f.prompt().records().empty()) << c.typed;
            // An accepted number goes on to the conditions as soon as the field is left.
            EXPECT_EQ(f.conditions().jobNumber, QString::fromUtf8(c.typed));
        }
    }
}

TEST_F(CustInfoForm, SaveNodeWritesTheRowAndMarksSystemsOnlyForDesignChanges)
{
    auto form = loadForm();
    QTest::keyClicks(form->txtcust[FrmCustInfo::CustName], "Jane Roe");
    QTest::keyClicks(form->txtcust[FrmCustInfo::CustJobNumber], "J-100");
    QTest::keyClicks(form->txtcust24, "Attic access from garage");
    choose(form->cmbRH, "55%");
    // Choices made in the form can mark rows themselves, so the marks are cleared right before the
    // save that is being checked.
    f.clearMarks();
    form->SaveNode(); // the first save adds the row: nothing was stored to differ from
    EXPECT_EQ(f.markedRows(), 0);
    EXPECT_EQ(f.jobValue("Name").text(), "Jane Roe");
    // The user's job number is kept in tempjob, since the job column holds 'working' for the job
    // in progress.
    EXPECT_EQ(f.jobValue("tempjob").text(), "J-100");
    EXPECT_EQ(f.jobValue("Instnotes").text(), "Attic access from garage");
    EXPECT_EQ(f.jobValue("BinCity").text(), "Yuma");
    EXPECT_EQ(f.jobValue("winteroutdoor").text(), "39");
    EXPECT_EQ(f.jobValue("humidity").text(), "55%");
    // 0 stands for feet and 1 for inches.
    EXPECT_EQ(f.jobValue("FtOrIn").number(), 0);

    // Customer fields, the date and the unit change no load.
    QTest::keyClicks(form->txtcust[FrmCustInfo::CustCity], "Yuma");
    form->fpddate->setDate(QDate(2026, 3, 1));
    form->optMeasure[FrmCustInfo::MeasureInches]->click();
    // Cleared after the edits and before the save, so the count of 0 below speaks for the save
    // alone.
    f.clearMarks();
    form->SaveNode();
    EXPECT_EQ(f.markedRows(), 0);
    EXPECT_EQ(f.jobValue("FtOrIn").number(), 1);
    EXPECT_EQ(f.jobValue("Date").text(), "2026-03-01");
    // The second save updated the row of the first instead of adding another.
    EXPECT_EQ(f.state().dbLoadData.scalar("SELECT COUNT(*) FROM custdata").number(), 1);

    // The humidity has no change handler: only the save sees it.
    choose(form->cmbRH, "45%");
    EXPECT_EQ(f.markedRows(), 0);
    // The save compares with the stored row: 55% became 45%, a design change, so the system, the
    // room and the wall are marked.
    form->SaveNode();
    EXPECT_EQ(f.markedRows(), 3);
}

TEST_F(CustInfoForm, LoadNodeShowsTheJobsOwnValuesAndReportsAVanishedCity)
{
    f.state().dbSettings.execute("DELETE FROM defaults"); // the shipped row
    f.state().dbSettings.execute("INSERT INTO defaults (BinState, BinCity, idesignwin, idesignsum, humidity) "
                                 "VALUES ('Arizona', 'Yuma', 71, 77, '45%')");
    // Neither the state nor the city is in the weather tables, and the humidity is NULL. The
    // indoor 65 / 80 differ from the defaults' 71 / 77, so the checks can tell which pair was
    // used.
    f.state().dbLoadData.execute(
        "INSERT INTO custdata (job, tempjob, Date, Name, BinState, BinCity, winteroutdoor, summeroutdoor, "
        "idesignwin, idesignsum, humidity, FtOrIn) "
        "VALUES ('working', 'J-7', '2025-11-04', 'Old Customer', 'Atlantis', 'Lost City', '5', '88', 65, 80, NULL, 1)");
    auto form = loadForm();
    // Colorado is not the state a load selects by itself, so finding it afterwards shows that the
    // choice was kept and not reset to Arizona.
    choose(form->cmbbindata[FrmCustInfo::ListState], "Colorado");
    f.prompt().clear();

    form->LoadNode("custinfo");
    // The state and then the city are missing: the message twice, the state
    // chosen before stays, and the job's temperatures are restored.
    EXPECT_EQ(f.prompt().messages(), QStringList({FrmCustInfo::kWeatherMessage, FrmCustInfo::kWeatherMessage}));
    EXPECT_EQ(f.prompt().records().front().icon, PromptIcon::Critical);
    EXPECT_EQ(form->cmbbindata[FrmCustInfo::ListState]->currentText(), "Colorado");
    // 5 and 88 come from the job's row. Aspen, selected with Colorado, would have given -8 and 82.
    EXPECT_EQ(form->cD1[FrmCustInfo::WinterOutdoor]->Text(), "5");
    EXPECT_EQ(form->cD1[FrmCustInfo::SummerOutdoor]->Text(), "88");
    // A row without a humidity takes the indoor values of the defaults.
    EXPECT_EQ(form->cD1[FrmCustInfo::WinterIndoor]->Text(), "71");
    EXPECT_EQ(form->cD1[FrmCustInfo::SummerIndoor]->Text(), "77");
    EXPECT_EQ(form->cmbRH->currentText(), "45%");
    EXPECT_EQ(form->txtcust[FrmCustInfo::CustName]->text(), "Old Customer");
    EXPECT_EQ(form->txtcust[FrmCustInfo::CustJobNumber]->text(), ""); // the job load sets the number, not LoadNode
    EXPECT_EQ(form->fpddate->date(), QDate(2025, 11, 4));
    EXPECT_TRUE(form->optMeasure[FrmCustInfo::MeasureInches]->isChecked());
    // The restored values must reach the conditions too, or the job would be calculated for the
    // city still selected.
    EXPECT_EQ(f.conditions().winterOutdoor, 5);
    EXPECT_EQ(f.conditions().winterIndoor, 71);
    EXPECT_EQ(f.state().gMeasure, MeasureUnit::Inches);
}

TEST_F(CustInfoForm, AUnitChangeReloadsTheDoorSkylightAndWindowEditors)
{
    QStringList log;
    FakeUnitEditor door("frmDoor", log), skylight("frmSkylight", log), window("frmWindow", log);
    auto form = loadForm();
    // Window is registered before door, yet the log has door first: the reloads follow a fixed
    // order, not the order of registration.
    registry.registerForm(&window);
    registry.registerForm(&door);
    form->optMeasure[FrmCustInfo::MeasureInches]->click(); // the skylight editor is not there: skipped
    // Each reload sees the new unit and the busy flag already set, so both must be in place before
    // the first editor is called.
    EXPECT_EQ(log, QStringList({"frmDoor in busy", "frmWindow in busy"}));
    // The flag goes back to what it was before, which is false here and true in the second half.
    EXPECT_FALSE(f.state().gTreeBusy);
    EXPECT_EQ(f.state().gMeasure, MeasureUnit::Inches);

    log.clear();
    registry.registerForm(&skylight);
    f.state().gTreeBusy = true; // already set: stays set
    form->optMeasure[FrmCustInfo::MeasureFeet]->click();
    EXPECT_EQ(log, QStringList({"frmDoor ft busy", "frmSkylight ft busy", "frmWindow ft busy"}));
    EXPECT_TRUE(f.state().gTreeBusy);
    f.state().gTreeBusy = false;
    // The registry belongs to the fixture and outlives these local editors, so they are taken out
    // before they are destroyed.
    registry.unregisterForm(&door);
    registry.unregisterForm(&skylight);
    registry.unregisterForm(&window);
}

TEST_F(CustInfoForm, ImportFillsTheCustomerFieldsFromTheConsultantSection)
{
    auto form = loadForm();
    form->txtcust[FrmCustInfo::CustName]->setText("Typed Name");
    // Without the file the button gives one message naming it and leaves the typed name in place.
    QTest::mouseClick(form->vbtnav31, Qt::LeftButton); // no file yet: nothing changes
    EXPECT_EQ(form->txtcust[FrmCustInfo::CustName]->text(), "Typed Name");
    ASSERT_EQ(f.prompt().messages().size(), 1);
    EXPECT_TRUE(f.prompt().messages().front().contains("Pellix.ini"));

    QFile ini(f.state().dataPath("Pellix.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The name under [Other] must be passed over, and the lower-case "name" key must still be
    // found. The apostrophe and the comma check that values are taken whole, and Address2 is left
    // out on purpose.
    ini.write("[Other]\r\nName=Wrong\r\n[Consultant]\r\nProposal#=P-2231\r\nname=Ann O'Hara\r\n"
              "Address=12 Elm St, Apt 4\r\nCity=Wichita\r\nZip=67202\r\nHome=555-0101\r\n"
              "Email=ann@example.com\r\nSalesConsultant=Bob\r\n");
    ini.close();
    f.prompt().clear();
    QTest::mouseClick(form->vbtnav31, Qt::LeftButton);
    EXPECT_TRUE(f.prompt().records().empty());
    // The job number is filled from the "Proposal#" key.
    EXPECT_EQ(form->txtcust[FrmCustInfo::CustJobNumber]->text(), "P-2231");
    EXPECT_EQ(form->txtcust[FrmCustInfo::CustName]->text(), "Ann O'Hara");
    EXPECT_EQ(form->txtcust[FrmCustInfo::CustAddress1]->text(), "12 Elm St, Apt 4");
    EXPECT_EQ(form->txtcust[FrmCustInfo::CustAddress2]->text(), ""); // a missing key empties its field
    EXPECT_EQ(form->txtcust[FrmCustInfo::CustCity]->text(), "Wichita");
    EXPECT_EQ(form->txtcust[FrmCustInfo::CustConsultant]->text(), "Bob");
    EXPECT_EQ(f.jobValue("Name"), Value()); // nothing stored until the save
}

TEST_F(CustInfoForm, TheNotesButtonsSwitchBetweenTheNotesAndTheDesignConditions)
{
    auto form = loadForm();
    EXPECT_TRUE(form->frameNotes->isHidden());
    QTest::mouseClick(form->vbtNotes[FrmCustInfo::PageNotes], Qt::LeftButton);
    EXPECT_FALSE(form->frameNotes->isHidden());
    // The list may be hidden itself or through a parent. isVisibleTo asks whether it would show if
    // the form did, which matters because the form is never shown here.
    EXPECT_TRUE(form->cmbbindata[FrmCustInfo::ListState]->isHidden()
                || !form->cmbbindata[FrmCustInfo::ListState]->isVisibleTo(form.get()));
    QTest::mouseClick(form->vbtNotes[FrmCustInfo::PageConditions], Qt::LeftButton);
    EXPECT_TRUE(form->frameNotes->isHidden());
}

TEST_F(CustInfoForm, AnEmptyWeatherTableLeavesTheListsEmptyAndTheValuesAsTheyWere)
{
    auto form = loadForm();
    // The state list draws on both tables, so both have to be emptied.
    f.state().dbWeather.execute("DELETE FROM bindata_pellix");
    f.state().dbWeatherCust.execute("DELETE FROM bindata_cust");
    // The same form is loaded again, so it still holds Yuma's values. With no city to select,
    // nothing replaces them.
    form->Form_Load();
    EXPECT_EQ(form->cmbbindata[FrmCustInfo::ListState]->count(), 0);
    EXPECT_EQ(form->cmbbindata[FrmCustInfo::ListCity]->count(), 0);
    EXPECT_EQ(form->cD1[FrmCustInfo::WinterOutdoor]->Text(), "39");
    EXPECT_EQ(form->lblBinData[FrmCustInfo::CityElevation]->text(), "207 ft");
    EXPECT_TRUE(f.prompt().records().empty());
}

TEST_F(CustInfoForm, TheFormIsTheRegisteredJobInformationEditor)
{
    auto form = loadForm();
    EXPECT_EQ(registry.form("frmCustInfo"), form.get());
    // Setting the number from outside fills the field and the conditions together, without the
    // field being left.
    form->setJobNumber("Q-9");
    EXPECT_EQ(form->txtcust[FrmCustInfo::CustJobNumber]->text(), "Q-9");
    EXPECT_EQ(f.conditions().jobNumber, "Q-9");
    // Destroying the form also takes it out of the registry, so a later lookup finds nothing and
    // not a dangling pointer.
    form.reset();
    EXPECT_EQ(registry.form("frmCustInfo"), nullptr);
}

TEST_F(CustInfoForm, TheTemperatureFieldsAreTallEnoughForTheirFont)
{
    auto form = loadForm();
    form->resize(900, 600);
    // Heights are settled only once the form is shown and its pending layout events have run, so
    // both steps come before measuring.
    form->show();
    QApplication::processEvents();
    for (CalcField *field : form->cD1) {
        QLineEdit *edit = field->innerField()->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        EXPECT_GE(field->height(), edit->sizeHint().height()) << field->objectName().toStdString();
        // The inner edit has to fill the field exactly, since a field of enough height could still
        // hold a clipped edit.
        EXPECT_EQ(edit->height(), field->height());
    }
}

} // namespace

TEST_F(CustInfoForm, TextFieldsTakeNoMoreThanTheirColumnsAndALongTemperatureIsRefusedByName)
{
    auto form = loadForm();
    // Typing or pasting past the column's width stops at the width.
    struct Case {
        int field;
        int width;
    };
    const Case cases[] = {{0, 255}, {3, 100}, {4, 50}, {5, 50}, {10, 50}, {11, 255}};
    for (const Case &c : cases) {
        EXPECT_EQ(form->txtcust[c.field]->maxLength(), c.width) << c.field;
        form->txtcust[c.field]->setFocus();
        // The pasted text is 20 characters too long, so for a width of 50 the clipboard holds 70
        // and 50 must remain.
        QApplication::clipboard()->setText(QString(c.width + 20, QLatin1Char('x')));
        form->txtcust[c.field]->paste();
        EXPECT_EQ(form->txtcust[c.field]->text().size(), c.width) << c.field;
    }
    form->SaveNode();
    // The longest name the field lets in is stored whole.
    EXPECT_EQ(f.jobValue("Name").text().size(), 255);

    // A 60-digit summer temperature: refused with the field named, and the
    // row stays as it was stored.
    form->txtcust[FrmCustInfo::CustName]->setText("Hale");
    const QString digits(60, QLatin1Char('9'));
    // The field itself takes all 60 digits, so the limit of 50 is applied only when the form is
    // saved.
    ASSERT_TRUE(form->cD1[FrmCustInfo::SummerOutdoor]->setText(digits));
    try {
        form->SaveNode();
        // Reached only when SaveNode does not throw, which would otherwise let the test pass
        // unnoticed.
        ADD_FAILURE() << "the save went through";
    } catch (const Error &error) {
        EXPECT_EQ(error.number(), ErrorNumber::FieldTooSmall);
        EXPECT_TRUE(error.description().contains("summer outdoor design temperature"))
            << qPrintable(error.description());
        EXPECT_TRUE(error.description().contains("at most 50")) << qPrintable(error.description());
    }
    // The name is still the 255 characters stored before, not "Hale": a refused save writes none
    // of its fields, including those that were valid.
    EXPECT_EQ(f.jobValue("Name").text().size(), 255);
}
