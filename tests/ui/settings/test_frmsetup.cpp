// The settings editor driven through its widgets on the offscreen platform:
// its first load over the shipped settings file, the option boxes, "Save
// Defaults", the company commands, the name lists, the altitude grids, a
// user's city and the duct-sizing tab.
#include "calc/design/designfixture.h"
#include "data/setup/setupfixture.h"

#include "controls/calcfield/calcdouble.h"
#include "controls/calcfield/numberfield.h"
#include "controls/drilldown/tavrel.h"
#include "data/setup/optionrows.h"
#include "ui/editors/toolbarkeys.h"
#include "ui/settings/citydatapage.h"
#include "ui/settings/frmsetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;
using namespace corvane::testing;

namespace {

// Runs the whole form over the fixture's state. A setting can be seen in three places, the widget,
// the settings database and the g... values of AppState, and most tests compare at least two of
// them. Calling load() again plays the next program start over the same data.
class SettingsForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppState &s = f.state();
        // The databases are opened and filled before load() at the end, because the form reads
        // them while loading.
        openShipped(s, s.dbSettings, "settings.mdb");
        openShipped(s, s.dbNames, "names.mdb");
        openShipped(s, s.dbDuct, "duct.mdb");
        for (const char *table : {"ACRHtg", "ACRClg"}) {
            // Row i of a grid is Sorder i + 1: i = 3 gives Sorder 4, 3000 feet and a factor of
            // 0.12. The altitude test relies on this offset and on the thirteen rows.
            for (int i = 0; i < 13; ++i)
                s.dbWeatherCust.execute(
                    QStringLiteral("INSERT INTO %1 (Sorder, Feet, ACF) VALUES (?, ?, ?)").arg(table),
                    {i + 1, QString::number(i * 1000), QString::number(i * 0.04)});
        }
        // The two rows agree in Screen and Surface and part at Shade, so the drill-down has a real
        // choice to make. The shading test picks ID 2.
        s.dbMJ8Tables.executeScript(
            "CREATE TABLE windowsdd2 (ID INTEGER PRIMARY KEY, Screen TEXT(50), Surface TEXT(50), Shade TEXT(50), "
            "ISC TEXT(50), Color TEXT(50));"
            "INSERT INTO windowsdd2 VALUES (1, 'No Screen', 'Grass', 'None', 'NA', 'NA'), "
            "(2, 'No Screen', 'Grass', 'Blinds Closed', 'Blinds', 'Dark');");
        f.addCity("Colorado", "Denver", 5283, 39.8, "H");
        load();
    }

    // Replaces the form but keeps the AppState. The new form is constructed before the old one is
    // destroyed, and widget pointers taken from the old form are invalid afterwards, so fetch them
    // again through form.
    void load()
    {
        form = std::make_unique<FrmSetup>(f.state());
        form->resize(1366, 700);
        form->Form_Load();
        form->show();
        // Clicks and focus need a window that is really up. The ASSERT macros return without a
        // value, which is why this helper must stay void.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // One entry per stored row, in the order the rows were added: value1 alone, or "value1/value2"
    // when value2 is not null, such as "1/2860". A missing option gives an empty list, while a row
    // holding empty text gives a list with one empty string. A duplicate row shows up as an extra
    // entry.
    QStringList values(const char *key)
    {
        QStringList out;
        Recordset rows = f.state().dbSettings.openRecordset(
            "SELECT value1, value2 FROM settings WHERE form = 'frmSetup' AND option = ? ORDER BY rowid", {key});
        for (; !rows.eof(); rows.moveNext())
            out << rows.field(0).text() + (rows.field(1).isNull() ? QString() : "/" + rows.field(1).text());
        return out;
    }

    // Selecting first lets the first key replace the old text, with no empty text in between that
    // a field storing at once could react to. Empty input needs the Delete key, because
    // keyClicks() with no characters would send nothing.
    static void type(QLineEdit *field, const QString &text)
    {
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, text);
    }

    // The number field wraps its editor, so the line edit is searched for among the children of
    // the inner field and then typed into like any other.
    static void type(FrmSetup::CalcField *field, const QString &text)
    {
        QLineEdit *edit = field->innerField()->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        type(edit, text);
    }

    // Brings the button's tab forward and clicks it: a check box or option
    // on its indicator, a push button in its middle.
    void click(QAbstractButton *button)
    {
        // A button that lies on no tab page leaves the current tab as it is.
        for (int i = 0; i < form->SSTab1->count(); ++i) {
            if (form->SSTab1->widget(i)->isAncestorOf(button))
                form->SSTab1->setCurrentIndex(i);
        }
        // Lets the tab change and its layout take effect before the button's size is read for the
        // click position.
        QApplication::processEvents();
        // Check boxes and option buttons react only on their indicator and label, so the middle of
        // a widely stretched one may miss. Six pixels from the left edge lands on the indicator.
        const bool indicator = qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
        QTest::mouseClick(button, Qt::LeftButton, {},
                          indicator ? QPoint(6, button->height() / 2) : button->rect().center());
    }

    // Declared before the form so that it outlives it, as the form works on its state. The form
    // itself is a pointer because it can be built only after SetUp has prepared the databases.
    DesignFixture f;
    std::unique_ptr<FrmSetup> form;
};

// Covers the rows the load writes by itself, the widgets filled from them and the values published
// in AppState, then loads once more to show that nothing is added twice.
TEST_F(SettingsForm, TheFirstLoadAddsTheMissingOptionRowsAndShowsThem)
{
    // IntLoadSet uses both columns: value1 is the on/off mark and value2 the threshold, hence
    // "1/2860".
    const struct {
        const char *key;
        const char *stored;
    } added[] = {{"SensPerTon", "0"}, {"TotalPerTon", "0"},     {"ShowKW", "1"},
                 {"RoomSet", "1"},    {"IntLoadSet", "1/2860"}, {"WindowSize", "1"}};
    for (const auto &c : added)
        EXPECT_EQ(values(c.key), QStringList({c.stored})) << c.key;
    // These two options get no row from the load. TabletDrag gets one when its box is clicked, and
    // defaultmeasure when the defaults are saved.
    EXPECT_TRUE(values("TabletDrag").isEmpty());
    EXPECT_TRUE(values("defaultmeasure").isEmpty());

    AppState &s = f.state();
    for (QCheckBox *ticked :
         {form->chknom[FrmSetup::NominalKw], form->CkRoomDim, form->ChkIntLoad, form->chkWindowSize, form->chkAutoPeak})
        EXPECT_TRUE(ticked->isChecked()) << ticked->objectName().toStdString();
    for (QCheckBox *unticked : {form->chknom[FrmSetup::NominalSensible], form->chknom[FrmSetup::NominalTotal],
                                form->Check2, form->chkTabletDrag, form->ckOctoberFlag, form->ChkHumidifier})
        EXPECT_FALSE(unticked->isChecked()) << unticked->objectName().toStdString();
    EXPECT_TRUE(form->fplSetInt->isEnabled());
    EXPECT_EQ(form->fplSetInt->text(), "2860");
    EXPECT_EQ(form->cD1[FrmSetup::ParamSensiblePerTon]->Text(), "0");
    EXPECT_EQ(form->cD1[FrmSetup::ParamBaseboardBtu]->Text(), "510");
    EXPECT_TRUE(form->optMeasure[FrmSetup::MeasureFeet]->isChecked());
    EXPECT_TRUE(s.gShowKW && s.gRoomSetDims && s.gIntLoadAlert && s.gWindowSizeInName && s.gAutoPeak);
    EXPECT_FALSE(s.gTabletDrag || s.gShowTotalPerTon || s.gWinterHumidLoad);
    EXPECT_EQ(s.gIntLoadAlertBtuh, 2860);
    EXPECT_EQ(s.gSensPerTon, 0);
    EXPECT_EQ(s.gBaseboardBtuPerFt, 510);
    // The duct-sizing grid and the tabs.
    EXPECT_EQ(form->fpDuct[FrmSetup::VelocityTargetSupply]->Text(), "700");
    EXPECT_EQ(form->fpDuct[FrmSetup::CfmPerRunout]->Text(), "110");
    EXPECT_EQ(form->fpdsduct[FrmSetup::ScheduleReturnRunout]->text(), "4");
    QStringList tabs;
    for (int i = 0; i < form->SSTab1->count(); ++i)
        tabs << form->SSTab1->tabText(i);
    EXPECT_EQ(tabs, QStringList({"&Company Information", "City Data", "Duct Sizing", "Names", "Defaults - Other",
                                 "Defaults - System", "&Equipment Selection"}));

    // A second start adds nothing and shows the same.
    const int rows = int(s.dbSettings.scalar("SELECT COUNT(*) FROM settings").integer());
    load();
    // The total row count is compared, so a repeated row for any option would be caught, not just
    // for those listed above.
    EXPECT_EQ(int(s.dbSettings.scalar("SELECT COUNT(*) FROM settings").integer()), rows);
    EXPECT_TRUE(form->chknom[FrmSetup::NominalKw]->isChecked());
    EXPECT_TRUE(s.gShowKW);
}

// The same stored -1 is read in two ways: UseCFMperTon counts as off, OctoberFlag as on.
// SensPerTon is an amount rather than a mark, so 12000 ticks the box and fills the field.
TEST_F(SettingsForm, StoredValuesOtherThanOneAndZeroFollowTheirReadings)
{
    AppState &s = f.state();
    s.dbSettings.execute("UPDATE settings SET value1 = '-1' WHERE option IN ('UseCFMperTon', 'OctoberFlag')");
    s.dbSettings.execute("UPDATE settings SET value1 = '12000' WHERE option = 'SensPerTon'");
    s.dbSettings.execute("DELETE FROM settings WHERE option = 'Wallnames'"); // the shipped prefixes
    s.dbSettings.execute("INSERT INTO settings (form, option, value1) VALUES ('frmSetup', 'Wallnames', 'N-')");
    // Index 0 belongs to the north wall. No other index has a row now, so the northeast prefix
    // comes up empty instead of keeping a shipped one.
    s.dbSettings.execute("UPDATE settings SET \"index\" = '0' WHERE option = 'Wallnames'");
    load();
    EXPECT_FALSE(form->Check2->isChecked());
    EXPECT_FALSE(s.gUseCFMperTon);
    EXPECT_TRUE(s.gOctoberFlag); // "is not 0"
    EXPECT_TRUE(form->chknom[FrmSetup::NominalSensible]->isChecked());
    EXPECT_EQ(form->cD1[FrmSetup::ParamSensiblePerTon]->Text(), "12000");
    EXPECT_EQ(s.gSensPerTon, 12000);
    EXPECT_EQ(form->txtWall[FrmSetup::WallNorth]->text(), "N-");
    EXPECT_EQ(form->txtWall[FrmSetup::WallNortheast]->text(), "");
}

// Each line ties a box to its settings key and its AppState value. Both must follow the click with
// no save in between.
TEST_F(SettingsForm, EachOptionBoxStoresAtOnceAndSetsItsValue)
{
    AppState &s = f.state();
    const struct {
        QCheckBox *box;
        const char *key;
        bool *value;
    } boxes[] = {{form->chkAutoPeak, "AutoPeak", &s.gAutoPeak},
                 {form->ChkHumidifier, "WinterHumidLoad", &s.gWinterHumidLoad},
                 {form->chkTabletDrag, "TabletDrag", &s.gTabletDrag},
                 {form->ckOctoberFlag, "OctoberFlag", &s.gOctoberFlag},
                 {form->CkRoomDim, "RoomSet", &s.gRoomSetDims},
                 {form->chkWindowSize, "WindowSize", &s.gWindowSizeInName}};
    for (const auto &c : boxes) {
        // Works from whatever state the box starts in and clicks twice to return to it. AutoPeak
        // starts ticked, so the first click must give "0" and false, the second "1" and true.
        const bool was = c.box->isChecked();
        click(c.box);
        EXPECT_EQ(values(c.key), QStringList({was ? "0" : "1"})) << c.key; // TabletDrag's row is added
        EXPECT_EQ(*c.value, !was) << c.key;
        click(c.box);
        EXPECT_EQ(values(c.key), QStringList({was ? "1" : "0"})) << c.key;
        EXPECT_EQ(*c.value, was) << c.key;
    }
    // Ticking the sensible box only proposes a value.
    click(form->chknom[FrmSetup::NominalSensible]);
    // The 9000 stands in the field only; the stored row keeps its 0 until the defaults are saved.
    EXPECT_EQ(form->cD1[FrmSetup::ParamSensiblePerTon]->Text(), "9000");
    EXPECT_TRUE(values("SensPerTon") == QStringList({"0"}));
}

// Unticking clears the threshold along with the mark, so 1/2860 becomes 0/0 and the field is
// disabled. Ticking again gives 1/0: the old threshold does not come back and has to be typed.
TEST_F(SettingsForm, TheInternalLoadAlertStoresItsThreshold)
{
    AppState &s = f.state();
    click(form->ChkIntLoad);
    EXPECT_EQ(values("IntLoadSet"), QStringList({"0/0"}));
    EXPECT_FALSE(form->fplSetInt->isEnabled());
    EXPECT_EQ(form->fplSetInt->text(), "0");
    EXPECT_FALSE(s.gIntLoadAlert);
    EXPECT_EQ(s.gIntLoadAlertBtuh, 0);
    click(form->ChkIntLoad);
    EXPECT_EQ(values("IntLoadSet"), QStringList({"1/0"}));
    // Stored from the typing alone, without leaving the field or pressing a save button.
    type(form->fplSetInt, "3500");
    EXPECT_EQ(values("IntLoadSet"), QStringList({"1/3500"}));
    EXPECT_TRUE(s.gIntLoadAlert);
    EXPECT_EQ(s.gIntLoadAlertBtuh, 3500);
}

// Fills fields on both default tabs, saves with one button and checks three results: the stored
// rows, the AppState values and what a reloaded form shows.
TEST_F(SettingsForm, SaveDefaultsStoresBothTabsAndTheNextStartShowsThem)
{
    AppState &s = f.state();
    s.dbSettings.execute("DELETE FROM defaults"); // the shipped row
    // A row with known values replaces the shipped one, so each value checked after the save
    // differs from its start because of the clicks below.
    s.dbSettings.execute("INSERT INTO defaults (blowertype, internalgain, LoadMonth, htgsupplytemp, clgsupplytemp) "
                         "VALUES (0, 1, 0, 105, 55)");
    load();
    // The trailing blank is part of the prefix and has to survive both saving and loading.
    type(form->txtWall[FrmSetup::WallNorth], "N ");
    click(form->optMeasure[FrmSetup::MeasureInches]);
    click(form->optBlower[FrmSetup::BlowerKnownMotor]);
    // Choosing this blower case proposes 500 Watts. Both parts are then overwritten with 0.5 HP,
    // so the stored values cannot be the proposed ones.
    EXPECT_EQ(form->cD1[FrmSetup::ParamMotorRating]->Text(), "500");
    EXPECT_EQ(form->Combo2->currentText(), "Watts");
    type(form->cD1[FrmSetup::ParamMotorRating], "0.5");
    form->Combo2->setCurrentText("HP");
    click(form->optLoads[FrmSetup::Loads3400]);
    click(form->optLoadMo[FrmSetup::MonthOctober]);
    click(form->Check1);
    // Ticking Check1 switches the cooling supply field off. The save then writes -999 to
    // clgsupplytemp in place of a temperature, and the next load turns that back into a ticked box
    // and a disabled field showing 0.
    EXPECT_FALSE(form->cD1[FrmSetup::ParamCoolingSupply]->isEnabled());
    click(form->chknom[FrmSetup::NominalSensible]);
    type(form->cD1[FrmSetup::ParamCfmPerTon], "");
    type(form->fpShade, "50");
    click(form->vaBtn1[FrmSetup::ButtonSaveSystemDefaults]);
    EXPECT_EQ(f.prompt().messages(), QStringList({"Defaults Saved."}));

    EXPECT_EQ(values("SensPerTon"), QStringList({"9000"}));
    // An emptied number is stored as empty text, not as "0", while the AppState value becomes 0.
    EXPECT_EQ(values("CFMperTon"), QStringList({""}));
    EXPECT_EQ(values("defaultmeasure"), QStringList({"1"}));
    // One row per wall direction, including the walls whose prefix is empty.
    EXPECT_EQ(values("Wallnames").size(), 8);
    EXPECT_EQ(s.gSensPerTon, 9000);
    EXPECT_EQ(s.gCFMperTon, 0);
    Recordset d = s.dbSettings.openRecordset("SELECT * FROM defaults");
    // The option groups are stored as numbers: this blower case as 2, the 3400 load choice as 3
    // and October as 1.
    EXPECT_EQ(d.field("blowertype").integer(), 2);
    EXPECT_EQ(d.field("blowersize").number(), 0.5);
    EXPECT_EQ(d.field("blowerunits").text(), "HP");
    EXPECT_EQ(d.field("internalgain").integer(), 3);
    EXPECT_EQ(d.field("LoadMonth").integer(), 1);
    EXPECT_EQ(d.field("clgsupplytemp").number(), -999);
    EXPECT_EQ(d.field("shadeamt").number(), 50);

    load();
    EXPECT_TRUE(form->optBlower[FrmSetup::BlowerKnownMotor]->isChecked());
    EXPECT_TRUE(form->cD1[FrmSetup::ParamMotorRating]->isEnabled());
    EXPECT_EQ(form->cD1[FrmSetup::ParamMotorRating]->Text(), "0.5");
    EXPECT_EQ(form->Combo2->currentText(), "HP");
    EXPECT_TRUE(form->optLoads[FrmSetup::Loads3400]->isChecked());
    EXPECT_TRUE(form->optLoadMo[FrmSetup::MonthOctober]->isChecked());
    EXPECT_TRUE(form->Check1->isChecked());
    EXPECT_FALSE(form->cD1[FrmSetup::ParamCoolingSupply]->isEnabled());
    EXPECT_EQ(form->cD1[FrmSetup::ParamCoolingSupply]->Text(), "0");
    EXPECT_TRUE(form->optMeasure[FrmSetup::MeasureInches]->isChecked());
    EXPECT_EQ(form->txtWall[FrmSetup::WallNorth]->text(), "N ");
    // Back to the first blower case: the motor is cleared on the next save.
    click(form->optBlower[FrmSetup::BlowerAdjusted]);
    // Pressed on the other tab this time. Either button saves the blower data, which also shows
    // that both write the same defaults row.
    click(form->vaBtn1[FrmSetup::ButtonSaveOtherDefaults]);
    d = s.dbSettings.openRecordset("SELECT * FROM defaults");
    EXPECT_EQ(d.field("blowersize").number(), 0);
    EXPECT_EQ(d.field("blowerunits").text(), "");
}

// Both the key of the picked row and its path text are stored: shadekey holds 2 and shadedd the
// path. After a reload the control must report the same pair.
TEST_F(SettingsForm, TheShadingPickIsSavedWithItsPathAndShownAgain)
{
    AppState &s = f.state();
    s.dbSettings.execute("DELETE FROM defaults"); // the shipped row
    s.dbSettings.execute("INSERT INTO defaults (blowertype, clgsupplytemp) VALUES (0, 55)");
    load();
    // Fatal, because without a selection the path and everything saved from it would mean nothing.
    ASSERT_TRUE(form->dd->setItemSelected(2));
    const QString path = form->dd->SelPath();
    EXPECT_FALSE(path.isEmpty());
    click(form->vaBtn1[FrmSetup::ButtonSaveOtherDefaults]);
    Recordset d = s.dbSettings.openRecordset("SELECT shadekey, shadedd FROM defaults");
    EXPECT_EQ(d.field(0).integer(), 2);
    EXPECT_EQ(d.field(1).text(), path);
    load();
    EXPECT_EQ(form->dd->ItemSelected().toString(), "2");
    EXPECT_EQ(form->dd->SelPath(), path);
}

// Each button is pressed once with No and once with Yes. No must leave the table, the typed text
// and the published name alone; Yes on Cancel brings back the saved name, not an empty field.
TEST_F(SettingsForm, CompanyApplyAndCancelAskFirst)
{
    AppState &s = f.state();
    // Numbered texts reveal a swapped column: index 0 must come back as the company name and index
    // 8 as the consultant.
    for (int i = 0; i < 9; ++i)
        type(form->txtcust[i], QString("field %1").arg(i));
    f.prompt().answer(PromptAnswer::No);
    click(form->vaBtn1[FrmSetup::ButtonCompanyApply]);
    EXPECT_EQ(s.dbSettings.scalar("SELECT COUNT(*) FROM company").integer(), 0);
    EXPECT_EQ(s.gCompanyName, "");

    f.prompt().answer(PromptAnswer::Yes);
    click(form->vaBtn1[FrmSetup::ButtonCompanyApply]);
    EXPECT_EQ(s.dbSettings.scalar("SELECT consultant FROM company").text(), "field 8");
    EXPECT_EQ(s.gCompanyName, "field 0");

    type(form->txtcust[FrmSetup::CompanyName], "Typed");
    f.prompt().answer(PromptAnswer::No);
    click(form->vaBtn1[FrmSetup::ButtonCompanyCancel]);
    EXPECT_EQ(form->txtcust[FrmSetup::CompanyName]->text(), "Typed");
    f.prompt().answer(PromptAnswer::Yes);
    click(form->vaBtn1[FrmSetup::ButtonCompanyCancel]);
    EXPECT_EQ(form->txtcust[FrmSetup::CompanyName]->text(), "field 0");
    EXPECT_EQ(s.gCompanyName, "field 0");

    QStringList questions;
    // Questions are picked out of the full record because messages() leaves them out. The single
    // message that remains belongs to the confirmed Apply; refusing and reverting report nothing.
    for (const PromptRecord &r : f.prompt().records()) {
        if (r.isQuestion)
            questions << r.text;
    }
    EXPECT_EQ(questions, QStringList({"Are you sure you want to update the company data?",
                                      "Are you sure you want to update the company data?",
                                      "Are you sure you want to revert to the saved company data?",
                                      "Are you sure you want to revert to the saved company data?"}));
    EXPECT_EQ(f.prompt().messages(), QStringList({"Updated company data."}));
}

// The limits follow the database columns, 50 or 255 characters, so that an overlong text is cut in
// the field and the save still succeeds.
TEST_F(SettingsForm, ALongPasteIsCutToWhatItsColumnHoldsAndStores)
{
    AppState &s = f.state();
    const struct {
        QLineEdit *field;
        int width;
    } cases[] = {{form->txtcust[FrmSetup::CompanyName], 255},
                 {form->txtcust[FrmSetup::CompanyConsultant], 255},
                 {form->txtWall[FrmSetup::WallSoutheast], 255},
                 {form->fplSetInt, 255},
                 {form->txtName, 50},
                 {form->txtduct0, 255},
                 {form->fpdsduct[FrmSetup::ScheduleNumber], 50},
                 {form->fpdsduct[FrmSetup::DiameterStep], 50},
                 {form->fpdsduct[FrmSetup::ScheduleReturnRunout], 255}};
    for (const auto &c : cases)
        EXPECT_EQ(c.field->maxLength(), c.width) << qPrintable(c.field->objectName());
    form->txtcust[FrmSetup::CompanyAddress]->clear();
    // insert() obeys the length limit as a paste does, so 400 characters end as 255. setText(),
    // used below, is cut in the same way.
    form->txtcust[FrmSetup::CompanyAddress]->insert(QString(400, QLatin1Char('7'))); // a paste
    EXPECT_EQ(form->txtcust[FrmSetup::CompanyAddress]->text().size(), 255);
    f.prompt().clear();
    form->txtcust[FrmSetup::CompanyName]->setText(QString(400, QLatin1Char('C')));
    f.prompt().answer(PromptAnswer::Yes);
    click(form->vaBtn1[FrmSetup::ButtonCompanyApply]); // Apply
    form->txtWall[FrmSetup::WallSoutheast]->setText(QString(400, QLatin1Char('W')));
    click(form->vaBtn1[FrmSetup::ButtonSaveOtherDefaults]); // Save Defaults
    // The quoted start is 12 characters long, so 38 of the n's fit into the 50. The apostrophe and
    // the double quotes must reach the table unchanged; in the LIKE pattern the apostrophe is
    // doubled only as SQL requires.
    form->txtName->setText(QStringLiteral("Bob's \"den\" ") + QString(400, QLatin1Char('n')));
    click(form->vaBtn1[FrmSetup::ButtonNameAdd]); // Add
    EXPECT_EQ(f.prompt().messages(), QStringList({"Updated company data.", "Defaults Saved."}));
    EXPECT_EQ(s.dbSettings.scalar("SELECT length(Company) FROM company").integer(), 255);
    EXPECT_EQ(s.gCompanyName.size(), 255);
    // Index 3 is the southeast wall, the one filled above.
    EXPECT_EQ(s.dbSettings.scalar("SELECT length(value1) FROM settings WHERE option = 'Wallnames' AND \"index\" = '3'")
                  .integer(),
              255);
    EXPECT_EQ(s.dbNames.scalar("SELECT COUNT(*) FROM ceiling WHERE Name LIKE 'Bob''s \"den\" n%'").integer(), 1);
}

TEST_F(SettingsForm, NameListsAreEditedThroughTheGrid)
{
    Database &names = f.state().dbNames;
    // Gives "roworder:name" for each row, such as "1:Attic", so one comparison covers both the
    // name and its place. It reads the table and not the grid, to show that each button stores its
    // change.
    auto stored = [&names](const char *table) {
        QStringList out;
        Recordset rows =
            names.openRecordset(QStringLiteral("SELECT roworder, Name FROM %1 ORDER BY roworder").arg(table));
        for (; !rows.eof(); rows.moveNext())
            out << rows.field(0).text() + ":" + rows.field(1).text();
        return out;
    };
    // The tab opens on the ceiling list with its first name.
    EXPECT_EQ(form->vsfg0->columnCount(), 1);
    EXPECT_EQ(form->txtName->text(), form->vsfg0->item(0, 0)->text());

    click(form->optName[FrmSetup::NamesZone]); // zones
    const QStringList zones = stored("zone");
    ASSERT_GE(zones.size(), 2);
    // Selecting a row copies its name into the edit field. After Up, the name holds place 1 in the
    // table and the selection follows it to row 0, ready for another press.
    form->vsfg0->selectRow(1);
    const QString second = form->vsfg0->item(1, 0)->text();
    EXPECT_EQ(form->txtName->text(), second);
    click(form->vaBtn1[FrmSetup::ButtonNameUp]);
    EXPECT_EQ(stored("zone").first(), "1:" + second);
    EXPECT_EQ(form->vsfg0->currentRow(), 0);

    type(form->txtName, "Attic Zone");
    click(form->vaBtn1[FrmSetup::ButtonNameAdd]);
    // A new name goes to the end, numbered one past the previous count.
    EXPECT_EQ(stored("zone").last(), QString("%1:Attic Zone").arg(zones.size() + 1));
    // Selected explicitly, so the deletion does not depend on which row Add leaves current.
    form->vsfg0->selectRow(form->vsfg0->rowCount() - 1);
    click(form->vaBtn1[FrmSetup::ButtonNameDelete]);
    EXPECT_EQ(stored("zone").size(), zones.size());

    click(form->optName[FrmSetup::NamesRoom]); // rooms
    // Rooms show the name plus one column for each of the walls, floors and ceilings boxes; the
    // other lists need only the name.
    EXPECT_EQ(form->vsfg0->columnCount(), 4);
    EXPECT_TRUE(form->chkAuto[FrmSetup::AutoFloors]->isVisible() || !form->isVisible());
    EXPECT_FALSE(form->chkAuto[FrmSetup::AutoFloors]->isHidden());
    type(form->txtName, "Sun Porch");
    // Floors is left as the only ticked box, so a mix-up between the three columns would show in
    // the stored row. In the grid the floors mark is column 2.
    form->chkAuto[FrmSetup::AutoWalls]->setChecked(false);
    click(form->chkAuto[FrmSetup::AutoFloors]);
    ASSERT_TRUE(form->chkAuto[FrmSetup::AutoFloors]->isChecked())
        << form->chkAuto[FrmSetup::AutoFloors]->geometry().width();
    form->chkAuto[FrmSetup::AutoCeilings]->setChecked(false);
    click(form->vaBtn1[FrmSetup::ButtonNameAdd]);
    Recordset room =
        names.openRecordset("SELECT AutoChkwall, AutoChkfloor, AutoChkceil FROM room WHERE Name = 'Sun Porch'");
    EXPECT_FALSE(room.field(0).toBool());
    EXPECT_TRUE(room.field(1).toBool());
    EXPECT_FALSE(room.field(2).toBool());
    const int last = form->vsfg0->rowCount() - 1;
    EXPECT_EQ(form->vsfg0->item(last, 2)->text(), "True");

    click(form->optName[FrmSetup::NamesCeiling]);
    EXPECT_TRUE(form->chkAuto[FrmSetup::AutoFloors]->isHidden());
    // With no row selected, Update has no target and must say so. This is the only message of the
    // whole test, so the moves, additions and deletion above went through without one.
    form->vsfg0->clearSelection();
    click(form->vaBtn1[FrmSetup::ButtonNameUpdate]);
    EXPECT_EQ(f.prompt().messages(), QStringList({"You must select a row to update!"}));
}

// vsfg1 edits ACRHtg and vsfg2 edits ACRClg. Different rows are changed in the two grids, and each
// table is also read at the other's changed row, so a shifted row or a swapped table fails.
TEST_F(SettingsForm, TheAltitudeGridsShowThirteenRowsAndSaveByPosition)
{
    for (QTableWidget *grid : {form->vsfg1, form->vsfg2}) {
        ASSERT_EQ(grid->rowCount(), 13);
        EXPECT_EQ(grid->item(12, 0)->text(), "12000");
        // The grid must be tall enough to show all thirteen rows without scrolling.
        EXPECT_GE(grid->minimumHeight(), 13 * grid->rowHeight(0));
    }
    // Grid row 2 is saved as Sorder 3, and row 3 below as Sorder 4. An emptied cell is saved as
    // empty and not refused.
    form->vsfg1->item(2, 1)->setText("0.1");
    form->vsfg2->item(3, 1)->setText("");
    click(form->vaBtn1[FrmSetup::ButtonSaveAltitude]);
    Database &db = f.state().dbWeatherCust;
    EXPECT_EQ(db.scalar("SELECT ACF FROM ACRHtg WHERE Sorder = 3").text(), "0.1");
    EXPECT_EQ(db.scalar("SELECT ACF FROM ACRHtg WHERE Sorder = 4").text(), QString::number(3 * 0.04));
    EXPECT_EQ(db.scalar("SELECT ACF FROM ACRClg WHERE Sorder = 4").text(), "");
    EXPECT_EQ(db.scalar("SELECT ACF FROM ACRClg WHERE Sorder = 3").text(), QString::number(2 * 0.04));
    EXPECT_TRUE(f.prompt().records().empty());
}

// Add/Update is pressed on the form here, not on the page, and acts on the same city data.
TEST_F(SettingsForm, AUserCityIsSeenThroughTheWeatherQueryAtOnce)
{
    CityDataPage *page = form->cityData;
    // The state has to be set before the city, because changing to a state without cities clears
    // the city text.
    page->cmbbindata[CityDataPage::ListState]->setEditText("Kansas");
    page->cmbbindata[CityDataPage::ListCity]->setEditText("Smallville");
    type(page->fpBin[CityDataPage::ValueElevation], "1100");
    click(page->optBinDR[CityDataPage::RangeMedium]);
    f.prompt().answer(PromptAnswer::Yes);
    click(form->vaBtn1[FrmSetup::ButtonCityAddUpdate]);
    // Read through bindata in dbWeather straight after the click, without reloading the form.
    EXPECT_EQ(f.state().dbWeather.scalar("SELECT Elevation FROM bindata WHERE City = 'Smallville'").number(), 1100);
    // A city of Table 1 stays as it is.
    page->cmbbindata[CityDataPage::ListState]->setEditText("Colorado");
    page->cmbbindata[CityDataPage::ListCity]->setEditText("Denver");
    click(form->vaBtn1[FrmSetup::ButtonCityAddUpdate]);
    EXPECT_EQ(f.prompt().messages().last(),
              "This city is an entry provided by ACCA in MJ8 Table 1 and cannot be modified.");
}

// These fields store on each edit, so the database row and the matching gDuctSizing entry are
// checked right after typing.
TEST_F(SettingsForm, DuctSizingFieldsStoreAtOnceAndShowTheirSchedules)
{
    AppState &s = f.state();
    type(form->fpDuct[FrmSetup::VelocityTargetSupplyRunout], "400");
    EXPECT_EQ(values("TargetSaRoomVel"), QStringList({"400"}));
    EXPECT_EQ(s.gDuctSizing[2], "400");
    type(form->fpDuct[FrmSetup::CfmPerRunout], "120");
    EXPECT_EQ(s.gDuctSizing[21], "120");
    // The cfm per runout sits at entry 21, apart from the sixteen entries before it. The four in
    // between have no field and must stay empty.
    for (int entry : {17, 18, 19, 20})
        EXPECT_EQ(s.gDuctSizing[entry], "");

    // A number without a schedule is still stored as the chosen one; the lower part then shows a
    // blank record.
    type(form->fpdsduct[FrmSetup::ScheduleSupply], "7");
    EXPECT_EQ(values("SysSaSch"), QStringList({"7"}));
    EXPECT_EQ(s.gDuctSizing[13], "7");
    EXPECT_EQ(form->txtduct0->text(), "No Current Record");
    EXPECT_TRUE(form->optnum[FrmSetup::NumbersAll]->isChecked());

    // Entering the return runout schedule shows it without storing anything.
    form->fpdsduct[FrmSetup::ScheduleReturnRunout]->setFocus();
    QApplication::processEvents();
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    // The focus event is sent directly, so the handler runs even if the platform has not made the
    // window active.
    QApplication::sendEvent(form->fpdsduct[FrmSetup::ScheduleReturnRunout], &in);
    EXPECT_EQ(form->fpdsduct[FrmSetup::ScheduleNumber]->text(), "4");
    EXPECT_EQ(form->cmbduct8->currentText(), "Round");
    // A round schedule uses Frame8; Frame7 is hidden.
    EXPECT_TRUE(form->Frame7->isHidden());
    EXPECT_FALSE(form->Frame8->isHidden());
    EXPECT_EQ(values("RoomRaSch"), QStringList({"4"}));
}

// Guards the mapping between settings key, gDuctSizing entry and widget, where a swapped pair
// would go unnoticed by eye. The schedule flag chooses between the arrays fpdsduct and fpDuct, and
// the last number is the index in that array.
TEST_F(SettingsForm, EveryDuctSizingFieldLoadsFromAndStoresToItsOwnRowAndEntry)
{
    const struct {
        const char *key;
        int entry;
        bool schedule;
        int field;
    } fields[] = {{"TargetSaMainVel", 1, false, 4},  {"TargetSaRoomVel", 2, false, 5},  {"MinSaMainVel", 3, false, 0},
                  {"MinSaRoomVel", 4, false, 1},     {"MaxSaMainVel", 5, false, 2},     {"MaxSaRoomVel", 6, false, 3},
                  {"TargetRaMainVel", 7, false, 11}, {"TargetRaRoomVel", 8, false, 12}, {"MinRaMainVel", 9, false, 7},
                  {"MinRaRoomVel", 10, false, 8},    {"MaxRaMainVel", 11, false, 9},    {"MaxRaRoomVel", 12, false, 10},
                  {"SysSaSch", 13, true, 10},        {"RoomSaSch", 14, true, 11},       {"SysRaSch", 15, true, 12},
                  {"RoomRaSch", 16, true, 13},       {"CFMperRun", 21, false, 6}};
    AppState &s = f.state();
    auto shown = [this](bool schedule, int field) {
        return schedule ? form->fpdsduct[field]->text() : form->fpDuct[field]->Text();
    };
    for (const auto &c : fields) {
        // Every key gets its own value, so two exchanged fields cannot both look right.
        // TargetSaMainVel is entry 1: 21 is loaded into fpDuct[4], and later 41 is typed there.
        s.dbSettings.execute("UPDATE settings SET value1 = ? WHERE form = 'frmSetup' AND option = ?",
                             {QString::number(c.entry + 20), c.key});
    }
    load();
    for (const auto &c : fields)
        EXPECT_EQ(shown(c.schedule, c.field), QString::number(c.entry + 20)) << c.key;

    for (const auto &c : fields) {
        const QString typed = QString::number(c.entry + 40);
        if (c.schedule)
            type(form->fpdsduct[c.field], typed);
        else
            type(form->fpDuct[c.field], typed);
        // Compared with a list of one, so storing must update the existing row and not add
        // another.
        EXPECT_EQ(values(c.key), QStringList({typed})) << c.key;
        EXPECT_EQ(s.gDuctSizing[c.entry], typed) << c.key;
    }
}

TEST_F(SettingsForm, AKeyTheToolBarHandlesReachesNoControl)
{
    // Returning true marks the key as handled, so the "a" is swallowed before the field sees it
    // and only the "b" arrives.
    setToolbarKeyHandler([](int &key, Qt::KeyboardModifiers &, bool) { return key == Qt::Key_A; });
    type(form->txtcust[FrmSetup::CompanyName], "ab");
    // The handler is not tied to this form; left in place it would swallow the letter in the tests
    // that follow.
    setToolbarKeyHandler({});
    EXPECT_EQ(form->txtcust[FrmSetup::CompanyName]->text(), "b");
}

// One button both adds and updates, depending on whether the typed number already has a record.
// The messages at the end tell which of the two happened.
TEST_F(SettingsForm, SchedulesAreAddedUpdatedAndDeletedWithTheirMessages)
{
    Database &duct = f.state().dbDuct;
    type(form->fpdsduct[FrmSetup::ScheduleNumber], "12");
    EXPECT_EQ(form->txtduct0->text(), "No Current Record");
    // The numbering is not clicked here, so the "even" stored below comes from the choice shown
    // for a new schedule.
    EXPECT_TRUE(form->optnum[FrmSetup::NumbersEven]->isChecked());
    type(form->fpdsduct[FrmSetup::HeightStart], "6");
    type(form->fpdsduct[FrmSetup::HeightMax], "24");
    type(form->fpdsduct[FrmSetup::HeightStep], "2");
    click(form->vaBtn1[FrmSetup::ButtonScheduleAddUpdate]);
    // The columns are joined in one text. In SQL a single null would make the whole result null,
    // so this also proves that all four were filled.
    EXPECT_EQ(duct.scalar("SELECT Description || '|' || ductshape || '|' || typenumber || '|' || maxhi FROM sizing "
                          "WHERE Schedule = '12'")
                  .text(),
              "No Current Record|Rect.|even|24");

    type(form->txtduct0, "Renamed");
    form->cmbduct8->setCurrentText("Round");
    type(form->fpdsduct[FrmSetup::DiameterStart], "5");
    click(form->vaBtn1[FrmSetup::ButtonScheduleAddUpdate]);
    // An update leaves the description as it was first stored, in spite of the typed "Renamed".
    // Switching to Round writes the diameter and keeps the maximum height of 24.
    EXPECT_EQ(duct.scalar("SELECT Description || '|' || ductshape || '|' || startdia || '|' || maxhi FROM sizing "
                          "WHERE Schedule = '12'")
                  .text(),
              "No Current Record|Round|5|24");

    f.prompt().answer(PromptAnswer::No);
    click(form->vaBtn1[FrmSetup::ButtonScheduleDelete]);
    f.prompt().answer(PromptAnswer::Yes);
    click(form->vaBtn1[FrmSetup::ButtonScheduleDelete]);
    EXPECT_EQ(duct.scalar("SELECT COUNT(*) FROM sizing WHERE Schedule = '12'").integer(), 0);
    // The record is already gone, so this press ends in "Record not found!" with the exclamation
    // icon. The five presses leave only four messages, because the deletion answered with No
    // reports nothing.
    click(form->vaBtn1[FrmSetup::ButtonScheduleDelete]);
    EXPECT_EQ(f.prompt().messages(),
              QStringList({"Record Added!", "Record Updated!", "Record deleted.", "Record not found!"}));
    EXPECT_EQ(f.prompt().records().back().icon, PromptIcon::Exclamation);
}

} // namespace
