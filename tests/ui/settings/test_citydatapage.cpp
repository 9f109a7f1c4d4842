// The tab "City Data" driven through its widgets: what it shows, the lock on
// the Table 1 cities, and adding, changing and deleting a user's city.
#include "calc/design/designfixture.h"

#include "ui/settings/citydatapage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

namespace {

// GoogleTest builds a new fixture for each test, so the databases, the page and the prompt record
// start fresh. The tests drive the page's widgets, then read the outcome from three places: the
// widgets, the recorded prompts and the weather databases.
class CityDataTab : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Denver goes in before Aspen although the lists are expected to show Aspen first. Keep
        // the insertion order different from the name order, or the sorting is no longer proved.
        f.addCity("Colorado", "Denver", 5283, 39.8, "H");
        f.addCity("Colorado", "Aspen", 7800, 39.2, "H");
        // This is the only row of bindata_cust at the start, so userRows() begins at 1. Its range
        // letter is lower case, while the Table 1 cities carry an upper-case "H"; the page has to
        // read both.
        f.addUserCity("Kansas", "Smallville", "m");
        page.Form_Load();
    }

    // The texts come out in display order, so comparing the list checks the sorting as well as the
    // contents.
    static QStringList items(const QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }

    // Keys are sent one by one, so the page passes through each partial text ("B", "Bo", ...) as
    // it does for a user. An empty text sends no key and leaves the field cleared.
    static void retype(QComboBox *combo, const QString &text)
    {
        combo->lineEdit()->clear();
        QTest::keyClicks(combo->lineEdit(), text);
    }

    static void retype(QLineEdit *field, const QString &text)
    {
        field->clear();
        QTest::keyClicks(field, text);
    }

    int userRows() { return int(f.state().dbWeatherCust.scalar("SELECT COUNT(*) FROM bindata_cust").number()); }

    // Must stay declared before the page: members are built in order, and the page is constructed
    // from databases that live in this fixture. On teardown the page goes first.
    DesignFixture f;
    CityDataPage page{f.state().dbWeather, f.state().dbWeatherCust};
};

TEST_F(CityDataTab, ShowsTheFirstStateAndCityOfTheTable)
{
    EXPECT_EQ(items(page.cmbbindata[CityDataPage::ListState]), QStringList({"Colorado", "Kansas"}));
    EXPECT_EQ(page.cmbbindata[CityDataPage::ListState]->currentText(), "Colorado");
    EXPECT_EQ(items(page.cmbbindata[CityDataPage::ListCity]), QStringList({"Aspen", "Denver"}));
    EXPECT_EQ(page.cmbbindata[CityDataPage::ListCity]->currentText(), "Aspen");
    EXPECT_EQ(page.fpBin[CityDataPage::ValueElevation]->text(), "7800");
    EXPECT_EQ(page.fpBin[CityDataPage::ValueLatitude]->text(), "39.2");
    EXPECT_TRUE(page.optBinDR[CityDataPage::RangeHigh]->isChecked()); // High
    // The page is not shown in these tests, so isVisible() would be false for every child.
    // isHidden() reports only whether the label itself was hidden.
    EXPECT_FALSE(page.lblMJ8City->isHidden());
    EXPECT_EQ(page.lblMJ8City->text(), "This city is part of MJ8 Table 1 and cannot be modified.");
}

// Aspen, the city selected by the load, is the target of both buttons. Both refusals come as plain
// messages, so no answer is prepared, and the count of 1 is still Smallville.
TEST_F(CityDataTab, TableOneCitiesCannotBeChangedOrDeleted)
{
    QTest::mouseClick(page.vaBtn1[CityDataPage::ButtonAddUpdate], Qt::LeftButton);
    QTest::mouseClick(page.vaBtn1[CityDataPage::ButtonDelete], Qt::LeftButton);
    EXPECT_EQ(f.prompt().messages(),
              QStringList({"This city is an entry provided by ACCA in MJ8 Table 1 and cannot be modified.",
                           "This city is an entry provided by ACCA in MJ8 Table 1 and cannot be deleted."}));
    EXPECT_EQ(userRows(), 1);
}

// A new city with its latitude left blank is refused with the field named;
// nothing is asked or stored.
TEST_F(CityDataTab, ABlankLatitudeIsNamedAndNothingIsStored)
{
    retype(page.cmbbindata[CityDataPage::ListCity], "Boulder");
    retype(page.fpBin[CityDataPage::ValueLatitude], "");
    QTest::mouseClick(page.vaBtn1[CityDataPage::ButtonAddUpdate], Qt::LeftButton);
    EXPECT_EQ(f.prompt().messages(), QStringList({"Latitude (degrees north) is empty. The loads need it: type a "
                                                  "number from 0 to 90, then press Add/Update again."}));
    // Looked up through dbWeather, then counted in dbWeatherCust, so a row slipping into either
    // place is noticed.
    EXPECT_FALSE(FindWeatherCity(f.state().dbWeather, "Colorado", "Boulder"));
    EXPECT_EQ(userRows(), 1);
}

TEST_F(CityDataTab, ATypedCityIsAddedWithItsRangeInLowerCase)
{
    retype(page.cmbbindata[CityDataPage::ListCity], "Boulder");
    EXPECT_EQ(page.fpBin[CityDataPage::ValueElevation]->text(), "7800"); // a new name keeps the shown values
    EXPECT_TRUE(page.lblMJ8City->isHidden()) << "a city being typed is not a Table 1 city";
    retype(page.fpBin[CityDataPage::ValueElevation], "5430");
    retype(page.fpBin[CityDataPage::ValueHeatingDryBulb], "-2");
    page.optBinDR[CityDataPage::RangeLow]->click(); // Low
    // The answer has to be ready before the click, because the question is asked while the click
    // is still being handled.
    f.prompt().answer(PromptAnswer::Yes);
    QTest::mouseClick(page.vaBtn1[CityDataPage::ButtonAddUpdate], Qt::LeftButton);
    EXPECT_EQ(f.prompt().messages(), QStringList({"Record added/updated."}));
    // The list is refilled with the new city in its sorted place, and the selection stays on
    // Boulder instead of falling back to Aspen.
    EXPECT_EQ(items(page.cmbbindata[CityDataPage::ListCity]), QStringList({"Aspen", "Boulder", "Denver"}));
    EXPECT_EQ(page.cmbbindata[CityDataPage::ListCity]->currentText(), "Boulder");
    EXPECT_TRUE(page.lblMJ8City->isHidden());

    const auto stored = FindWeatherCity(f.state().dbWeather, "Colorado", "Boulder");
    // Fatal on purpose: the lines below dereference the result.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Range, "l");
    EXPECT_EQ(stored->Elevation, 5430);
    EXPECT_EQ(stored->winter, -2);
    EXPECT_FALSE(stored->MJ8);
}

TEST_F(CityDataTab, AUserCityIsChangedAndDeletedAfterTheUserSaysYes)
{
    page.cmbbindata[CityDataPage::ListState]->setCurrentIndex(
        page.cmbbindata[CityDataPage::ListState]->findText("Kansas"));
    EXPECT_EQ(page.cmbbindata[CityDataPage::ListCity]->currentText(), "Smallville");
    EXPECT_TRUE(page.optBinDR[CityDataPage::RangeMedium]->isChecked()); // stored "m": Medium
    retype(page.fpBin[CityDataPage::ValueCoolingDryBulb], "99");

    f.prompt().answer(PromptAnswer::No);
    QTest::mouseClick(page.vaBtn1[CityDataPage::ButtonAddUpdate], Qt::LeftButton);
    // 95 is the summer value Smallville got from the fixture. Answering No leaves it stored, but
    // the typed 99 stays in the field, so the second press saves it without retyping.
    EXPECT_EQ(FindWeatherCity(f.state().dbWeather, "Kansas", "Smallville")->summer, 95);
    f.prompt().answer(PromptAnswer::Yes);
    QTest::mouseClick(page.vaBtn1[CityDataPage::ButtonAddUpdate], Qt::LeftButton);
    EXPECT_EQ(FindWeatherCity(f.state().dbWeather, "Kansas", "Smallville")->summer, 99);
    // Still one row: the change replaced the stored city and did not add a second one.
    EXPECT_EQ(userRows(), 1);

    // Drops the message left by the update, so the comparison below sees the deletion's message
    // alone.
    f.prompt().clear();
    f.prompt().answer(PromptAnswer::Yes);
    QTest::mouseClick(page.vaBtn1[CityDataPage::ButtonDelete], Qt::LeftButton);
    EXPECT_EQ(f.prompt().messages(), QStringList({"Record deleted."}));
    EXPECT_EQ(userRows(), 0);
    // Kansas had no other city: the lists show the first state and its first city.
    EXPECT_EQ(items(page.cmbbindata[CityDataPage::ListState]), QStringList({"Colorado"}));
    EXPECT_EQ(page.cmbbindata[CityDataPage::ListState]->currentText(), "Colorado");
    EXPECT_EQ(page.cmbbindata[CityDataPage::ListCity]->currentText(), "Aspen");
}

TEST_F(CityDataTab, AddUpdateWithoutACityNameAsksForOne)
{
    // Two blanks count as no name.
    retype(page.cmbbindata[CityDataPage::ListCity], "  ");
    QTest::mouseClick(page.vaBtn1[CityDataPage::ButtonAddUpdate], Qt::LeftButton); // no question follows
    // Checked fatally, since front() on an empty list is undefined.
    ASSERT_EQ(f.prompt().messages().size(), 1);
    EXPECT_TRUE(f.prompt().messages().front().contains("city name"));
    EXPECT_EQ(userRows(), 1);
    EXPECT_EQ(page.cmbbindata[CityDataPage::ListCity]->lineEdit()->maxLength(), 100);
}

TEST_F(CityDataTab, AStateWithoutCitiesHidesTheTableOneLabelAndKeepsTheValues)
{
    // Nevada is not in the list. Changing the state empties the city list and its text, but the
    // elevation keeps the 7800 of Aspen.
    retype(page.cmbbindata[CityDataPage::ListState], "Nevada");
    EXPECT_EQ(page.cmbbindata[CityDataPage::ListCity]->count(), 0);
    EXPECT_EQ(page.cmbbindata[CityDataPage::ListCity]->currentText(),
              ""); // cleared with its list: no old city to add by mistake
    EXPECT_TRUE(page.lblMJ8City->isHidden());
    EXPECT_EQ(page.fpBin[CityDataPage::ValueElevation]->text(), "7800");
}

} // namespace
