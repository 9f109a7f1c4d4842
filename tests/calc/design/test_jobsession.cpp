// A whole job without a display: a freshly installed data folder, a house
// built through the job model, its inputs written through the row API and
// its design conditions stored by the core, saved, and found again in a new
// run over the same folder.

#include "calc/design/weathercities.h"
#include "job/nodekey.h"
#include "support/jobsession.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

TEST(JobSession, AHouseSavedWithoutADisplayOpensAgainWithItsDesignConditionsAndInputs)
{
    ASSERT_FALSE(coreApplication("calc_design_jobsession").inherits("QGuiApplication"));

    JobSession s;
    ASSERT_TRUE(s.opened()) << qPrintable(s.prompt().messages().join('\n'));
    EXPECT_TRUE(s.prompt().messages().isEmpty()) << qPrintable(s.prompt().messages().join('\n'));

    // The new job starts from the weather table's first city.
    DesignConditions &dc = s.conditions();
    EXPECT_FALSE(dc.binState.isEmpty());
    EXPECT_FALSE(dc.binCity.isEmpty());
    EXPECT_FALSE(dc.dailyRange.isEmpty());
    EXPECT_EQ(dc.winterIndoor, 70);
    EXPECT_EQ(dc.humidity, "50%");
    EXPECT_EQ(dc.jobDate, QDate::currentDate());

    const QString system = s.childTagged(kJobRootKey, "system");
    const QString room = s.childTagged(system, "room");
    ASSERT_FALSE(room.isEmpty());
    const QString wall = s.add(room, [&] { s.job().AddWall(4, 20); });
    const QString window = s.add(wall, [&] { s.job().AddWindow(); });
    ASSERT_EQ(s.job().tree().tag(window), "window");

    struct Input {
        QString key;
        std::vector<ColumnValue> values;
    };
    const std::vector<Input> inputs = {
        {room, {{"Name", "Den"}, {"Length", 20.0}, {"Width", 12.5}, {"Height", 8.0}}},
        {wall, {{"Construction", "12B-0sw"}, {"Height", 8.0}, {"Type", "Above grade"}}},
        {window, {{"Width", 3.0}, {"Height", 4.5}, {"isNFRC", true}, {"NFRCuvalue", 0.32}, {"SHGC", 0.3}}},
    };
    JobRows rows = s.rows();
    for (const Input &input : inputs)
        rows.write(NodeIdOf(input.key), input.values);

    // The design conditions as the job form leaves them, stored by the core.
    const QString state = dc.binState;
    const QString city = dc.binCity;
    SetDesignTemperature(dc, 0, "-7");
    SetDesignTemperature(dc, 2, "68");
    dc.humidity = "45%";
    dc.customerName = "Jane Roe";
    dc.notes = "Attic access from the garage";
    s.job().setJobNumber("H-1");
    s.info().store();
    ASSERT_TRUE(s.job().SaveJob());
    EXPECT_EQ(s.prompt().messages().last(), "Saved job H-1 successfully!");

    // A new run: the left-over working copy is not resumed; the saved job is opened.
    s.prompt().answer(PromptAnswer::No);
    s.restart();
    ASSERT_TRUE(s.opened());
    EXPECT_TRUE(s.conditions().customerName.isEmpty()) << "a new job";
    s.job().LoadJob("H-1");

    const DesignConditions &loaded = s.conditions();
    EXPECT_EQ(loaded.jobNumber, "H-1");
    EXPECT_EQ(loaded.binState, state);
    EXPECT_EQ(loaded.binCity, city);
    EXPECT_EQ(loaded.winterOutdoor, -7);
    EXPECT_EQ(loaded.winterOutdoorText, "-7");
    EXPECT_EQ(loaded.winterIndoor, 68);
    EXPECT_EQ(loaded.humidity, "45%");
    EXPECT_EQ(loaded.customerName, "Jane Roe");
    EXPECT_EQ(loaded.notes, "Attic access from the garage");
    EXPECT_FALSE(loaded.dailyRange.isEmpty());

    JobRows reopened = s.rows();
    for (const Input &input : inputs) {
        SCOPED_TRACE(input.key.toStdString());
        ASSERT_TRUE(s.job().tree().contains(input.key));
        const std::optional<NodeRow> row = reopened.node(NodeIdOf(input.key));
        ASSERT_TRUE(row);
        for (const auto &[column, value] : input.values)
            EXPECT_EQ(row->value(column).text(), value.text()) << column.toStdString();
    }
    EXPECT_EQ(reopened.roomOf(NodeIdOf(window)), NodeIdOf(room));
    EXPECT_EQ(reopened.node(NodeIdOf(wall))->number("Direction"), 4);
}

TEST(JobSession, AResumedJobReadsItsRowAndANewJobStartsFromTheDefaults)
{
    coreApplication("calc_design_jobsession");
    JobSession s;
    ASSERT_TRUE(s.opened());
    DesignConditions &dc = s.conditions();
    SetDesignTemperature(dc, 1, "99");
    dc.customerName = "Left Open";
    s.job().setJobNumber("H-2");
    s.info().store(); // stored in the working copy only: the run then ends abnormally

    s.prompt().answer(PromptAnswer::Yes);
    s.restart();
    EXPECT_EQ(s.conditions().summerOutdoorText, "99");
    EXPECT_EQ(s.conditions().customerName, "Left Open");
    EXPECT_EQ(s.job().jobNumber(), "H-2") << "the number kept in the working row";

    s.prompt().answer(PromptAnswer::Yes);
    s.job().NewJob();
    EXPECT_TRUE(s.conditions().customerName.isEmpty());
    EXPECT_TRUE(s.job().jobNumber().isEmpty());
    const auto city = FindWeatherCity(s.state().dbWeather, s.conditions().binState, s.conditions().binCity);
    ASSERT_TRUE(city);
    EXPECT_EQ(s.conditions().summerOutdoorText, city->texts[3]) << "the city's own temperature again";
}
