// The user's own weather cities: add, change and delete, and the lock on the
// supplied Table 1 cities.
#include "designfixture.h"

#include "calc/design/weathercities.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

namespace {

// Starts with two supplied cities in Colorado and one user city in Kansas. A test plays the form:
// it changes `controller.fields`, calls the matching action, then checks the fields, the messages
// and the stored rows.
class CityData : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.addCity("Colorado", "Denver", 5283, 39.8, "H");
        f.addCity("Colorado", "Aspen", 7800, 39.2, "H");
        f.addUserCity("Kansas", "Smallville", "m");
        // Has to follow the inserts, as the state and city lists are read from the tables here.
        controller.fill();
    }

    // Counts the user table alone, so the supplied cities never show in it and the starting count
    // is 1, for Smallville.
    int userRows() { return f.state().dbWeatherCust.scalar("SELECT COUNT(*) FROM bindata_cust").number(); }

    // Declared before the controller, which is built from this fixture's databases. Members are
    // made in this order and destroyed in reverse, so the databases outlive the controller.
    DesignFixture f;
    CityDataController controller{f.state().dbWeather, f.state().dbWeatherCust};
};

TEST_F(CityData, FillShowsTheFirstStateAndCity)
{
    EXPECT_EQ(controller.fields.states, QStringList({"Colorado", "Kansas"}));
    EXPECT_EQ(controller.fields.state, "Colorado");
    // The list is sorted: Denver was inserted first, yet Aspen comes first and is the city shown.
    EXPECT_EQ(controller.fields.cities, QStringList({"Aspen", "Denver"}));
    EXPECT_EQ(controller.fields.city, "Aspen");
    // The values follow the city columns by index: 0 elevation, 1 latitude, 2 winter, 3 summer, 4
    // wet bulb, then grains at 55, 50 and 45 percent in 5 to 7.
    EXPECT_EQ(controller.fields.values[0], "7800");
    EXPECT_TRUE(controller.fields.mj8Visible);
    EXPECT_EQ(controller.fields.range, CityDataController::High);
}

TEST_F(CityData, TableOneCitiesAreLocked)
{
    // Aspen, a supplied city, is the one shown. Both actions refuse before asking to confirm, so
    // no answer is queued.
    controller.addOrUpdate();
    controller.deleteCity();
    EXPECT_EQ(f.prompt().messages(),
              QStringList({"This city is an entry provided by ACCA in MJ8 Table 1 and cannot be modified.",
                           "This city is an entry provided by ACCA in MJ8 Table 1 and cannot be deleted."}));
    EXPECT_EQ(userRows(), 1);
}

// The new row takes what the fields hold at the save: elevation 5430 and the range typed here, the
// rest carried over from Aspen. Afterwards the city list is read again, with Boulder in its sorted
// place.
TEST_F(CityData, ANewCityKeepsTheShownValuesAndStoresItsRangeInLowerCase)
{
    controller.fields.city = "Boulder"; // typed: no row, the fields keep Aspen's values
    controller.cityChanged();
    EXPECT_EQ(controller.fields.values[0], "7800");
    controller.fields.values[0] = "5430";
    controller.fields.range = CityDataController::Medium;
    f.prompt().answer(PromptAnswer::Yes);
    controller.addOrUpdate();
    EXPECT_EQ(f.prompt().messages().last(), "Record added/updated.");
    EXPECT_EQ(controller.fields.city, "Boulder");
    EXPECT_EQ(controller.fields.cities, QStringList({"Aspen", "Boulder", "Denver"}));

    // Looked up through the weather database although the row went into the user table, which also
    // shows that the joined view picks up the new city.
    const auto stored = FindWeatherCity(f.state().dbWeather, "Colorado", "Boulder");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Range, "m");
    EXPECT_EQ(DailyRangeName(stored->Range), "Medium");
    EXPECT_EQ(stored->Elevation, 5430);
    EXPECT_FALSE(stored->MJ8);
    // The mark for supplied cities goes away once the shown city is the user's own.
    EXPECT_FALSE(controller.fields.mj8Visible);
}

// State and city together identify the row, so saving Smallville again replaces it and the count
// stays 1 instead of going to 2.
TEST_F(CityData, UpdateReplacesAndDeleteRemovesAUserCity)
{
    controller.fields.state = "Kansas";
    controller.stateChanged();
    EXPECT_EQ(controller.fields.city, "Smallville");
    controller.fields.values[2] = "-3";
    f.prompt().answer(PromptAnswer::Yes);
    controller.addOrUpdate();
    EXPECT_EQ(userRows(), 1);
    EXPECT_EQ(FindWeatherCity(f.state().dbWeather, "Kansas", "Smallville")->winter, -3);

    // Answering No has to leave the row in place; only the Yes further down removes it.
    f.prompt().answer(PromptAnswer::No);
    controller.deleteCity();
    EXPECT_EQ(userRows(), 1);

    f.prompt().answer(PromptAnswer::Yes);
    controller.deleteCity();
    EXPECT_EQ(f.prompt().messages().last(), "Record deleted.");
    EXPECT_EQ(userRows(), 0);
    // With its last city gone the state leaves the list too, and the form falls back to the first
    // remaining state and its first city.
    EXPECT_EQ(controller.fields.states, QStringList({"Colorado"})); // Kansas had no other city
    EXPECT_EQ(controller.fields.state, "Colorado");
    EXPECT_EQ(controller.fields.city, "Aspen");
}

// A typo or a blank in a number the loads need is named with its field and
// range before anything is asked or stored.
TEST_F(CityData, AddUpdateRefusesATypoOrABlankNumberNamingTheField)
{
    struct Case {
        int index;
        const char *text;
        const char *message;
    };
    // Covers text that is no number, such as "9O" with a letter O, blanks, and numbers out of
    // range: "9" parses but lies below 40 and gets the same message as a typo.
    const Case cases[] = {
        {0, "12a0",
         "Elevation (feet) \"12a0\" is not a number from -1000 to 15000. Correct it, then press "
         "Add/Update again."},
        {1, "3x",
         "Latitude (degrees north) \"3x\" is not a number from 0 to 90. Correct it, then press "
         "Add/Update again."},
        {1, " ",
         "Latitude (degrees north) is empty. The loads need it: type a number from 0 to 90, then press "
         "Add/Update again."},
        {3, "9O",
         "Cooling 1% Dry Bulb \"9O\" is not a number from 40 to 130. Correct it, then press Add/Update "
         "again."},
        {3, "9",
         "Cooling 1% Dry Bulb \"9\" is not a number from 40 to 130. Correct it, then press Add/Update "
         "again."},
        {2, "-80",
         "Heating 99% Dry Bulb \"-80\" is not a number from -70 to 80. Correct it, then press "
         "Add/Update again."},
        {7, "",
         "Design Grains (45% RH) is empty. The loads need it: type a number from -150 to 200, then press "
         "Add/Update again."},
    };
    for (const Case &c : cases) {
        // Choosing the state again reloads the stored values, so the bad text of the previous case
        // does not carry over and each case has just one wrong field.
        controller.fields.state = "Kansas";
        controller.stateChanged();
        ASSERT_EQ(controller.fields.city, "Smallville");
        f.prompt().clear();
        controller.fields.values[c.index] = c.text;
        controller.addOrUpdate(); // no answer is queued: a question would fail the test
        EXPECT_EQ(f.prompt().messages(), QStringList{c.message}) << c.text;
        const auto stored = FindWeatherCity(f.state().dbWeather, "Kansas", "Smallville");
        ASSERT_TRUE(stored);
        // All eight texts are compared, so a refused save that had written even one of the fields
        // would show.
        EXPECT_EQ(stored->texts, (std::array<QString, 8>{"100", "35", "20", "95", "75", "30", "25", "20"})) << c.text;
    }
    // The coincident wet bulb is shown only and may stay empty; the ends of
    // a range and a sign are taken.
    for (const auto &[index, text] : {std::pair{4, ""}, std::pair{2, "-70"}, std::pair{0, "+15000"}}) {
        controller.fields.state = "Kansas";
        controller.stateChanged();
        f.prompt().clear();
        controller.fields.values[index] = text;
        f.prompt().answer(PromptAnswer::Yes);
        controller.addOrUpdate();
        EXPECT_EQ(f.prompt().messages(), QStringList{"Record added/updated."}) << text;
    }
}

// The pair matches no row, so there is neither a question nor a message; the empty record list
// proves both.
TEST_F(CityData, DeleteOfAnUnknownPairDoesNothing)
{
    controller.fields.state = "Nowhere";
    controller.fields.city = "None";
    controller.deleteCity();
    EXPECT_TRUE(f.prompt().records().empty());
}

TEST_F(CityData, AddUpdateRefusesABlankStateOrCityWithoutAsking)
{
    // A city of spaces alone counts as blank, just like an empty state.
    for (const auto &[state, city] : {std::pair{"Kansas", "  "}, std::pair{"", "Wichita"}}) {
        f.prompt().clear();
        controller.fields.state = state;
        controller.fields.city = city;
        controller.addOrUpdate(); // no answer is queued: a question would fail the test
        // Has to stop the test on a mismatch, because front() on an empty list is undefined.
        ASSERT_EQ(f.prompt().messages().size(), 1);
        EXPECT_TRUE(f.prompt().messages().front().contains("state and a city name"));
    }
    EXPECT_EQ(userRows(), 1);
}

} // namespace
