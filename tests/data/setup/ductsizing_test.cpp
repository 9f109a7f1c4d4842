// The duct-sizing settings and the duct schedules without the form.
#include "setupfixture.h"

#include "data/errors.h"
#include "data/setup/ductsizing.h"
#include "data/setup/optionrows.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::setup;
using namespace corvane::testing;

namespace {

TEST(DuctSettings, SeventeenKeysEachWithItsOwnEntryAndField)
{
    SetupFixture f;
    EXPECT_EQ(DuctSettings().size(), 17u);
    std::set<int> entries;
    std::set<std::pair<bool, int>> fields;
    for (const DuctSetting &s : DuctSettings()) {
        entries.insert(s.entry);
        fields.insert({s.schedule, s.field});
        // Every key ships with a row.
        EXPECT_EQ(f.optionValues(s.key).size(), 1) << s.key;
        EXPECT_EQ(DuctSettingOfField(s.schedule, s.field), &s);
    }
    EXPECT_EQ(entries.size(), 17u);
    EXPECT_EQ(fields.size(), 17u);
    EXPECT_EQ(entries.count(17) + entries.count(20) + entries.count(22), 0u);
    EXPECT_EQ(DuctSettingOfField(false, 13), nullptr);
    EXPECT_EQ(DuctSettingOfField(true, 0), nullptr);
}

TEST(DuctSettings, AStoreWritesTheRowThenTheEntryAndAMissingRowIsAdded)
{
    SetupFixture f;
    AppState &s = f.state();
    StoreDuctSetting(s, *DuctSettingOfField(false, 5), "400"); // below its minimum: no check
    EXPECT_EQ(f.optionValues("TargetSaRoomVel"), QStringList({"400"}));
    EXPECT_EQ(s.gDuctSizing[2], "400");

    s.dbSettings.execute("DELETE FROM settings WHERE option = 'MaxRaRoomVel'");
    StoreDuctSetting(s, *DuctSettingOfField(false, 10), "750");
    EXPECT_EQ(f.optionValues("MaxRaRoomVel"), QStringList({"750"}));
    EXPECT_EQ(s.gDuctSizing[12], "750");

    EXPECT_THROW(StoreDuctSetting(s, *DuctSettingOfField(false, 6), QString(300, QLatin1Char('9'))), Error);
    EXPECT_EQ(s.gDuctSizing[21], ""); // the failed row leaves the entry alone
    EXPECT_EQ(f.optionValues("CFMperRun"), QStringList({"110"}));
}

TEST(DuctSchedules, SchedulesOneToFourShip)
{
    SetupFixture f;
    for (const char *number : {"1", "2", "3", "4"}) {
        const auto s = FindDuctSchedule(f.state().dbDuct, number);
        ASSERT_TRUE(s) << number;
        EXPECT_FALSE(s->Description.isEmpty());
        const int first = s->ductshape == "Round" ? 6 : 0;
        for (int i = first; i < first + 3; ++i)
            EXPECT_GE(s->sizes[i].toDouble(), 1) << number;
    }
    EXPECT_FALSE(FindDuctSchedule(f.state().dbDuct, "7"));
}

TEST(DuctSchedules, AddUpdateAndDelete)
{
    SetupFixture f;
    Database &db = f.state().dbDuct;
    DuctSchedule s{"9", "Flex runouts", "Round", "odd", {"", "", "", "", "", "", "5", "15", "2"}};
    EXPECT_TRUE(StoreDuctSchedule(db, s));
    EXPECT_EQ(FindDuctSchedule(db, "9")->sizes[7], "15");

    // Switched to rectangular: the six rectangular sizes are written, the
    // diameters and the description are kept.
    s.ductshape = "Rect.";
    s.Description = "typed over";
    s.typenumber = "all";
    s.sizes = {"8", "20", "2", "10", "30", "2", "1", "1", "1"};
    EXPECT_FALSE(StoreDuctSchedule(db, s));
    const DuctSchedule stored = *FindDuctSchedule(db, "9");
    EXPECT_EQ(stored.ductshape, "Rect.");
    EXPECT_EQ(stored.Description, "Flex runouts");
    EXPECT_EQ(stored.typenumber, "all");
    EXPECT_EQ(stored.sizes, (std::array<QString, 9>{"8", "20", "2", "10", "30", "2", "5", "15", "2"}));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM sizing WHERE Schedule = '9'").integer(), 1);

    EXPECT_TRUE(DeleteDuctSchedule(db, "9"));
    EXPECT_FALSE(DeleteDuctSchedule(db, "9"));
    EXPECT_FALSE(FindDuctSchedule(db, "9"));
}

TEST(DuctSchedules, AFailedWriteStoresNoPartOfTheRow)
{
    SetupFixture f;
    Database &db = f.state().dbDuct;
    DuctSchedule s{"2", "", "Round", "even", {"", "", "", "", "", "", "3", QString(80, QLatin1Char('1')), "1"}};
    EXPECT_THROW(StoreDuctSchedule(db, s), Error);
    const DuctSchedule stored = *FindDuctSchedule(db, "2");
    EXPECT_EQ(stored.typenumber, "all");
    EXPECT_EQ(stored.sizes[6], "4");
}

} // namespace
