// The input check kept between edits: after every change to the open job,
// whoever makes it, the findings of the check that looks only at what changed
// are those of a full check over every row and column.
#include "rollupfixture.h"

#include "calc/rollup/inputcheck.h"
#include "job/jobrows.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace corvane::testing {
namespace {

using Pairs = std::vector<std::pair<int, QString>>;

Pairs pairs(const std::vector<InputFinding> &findings)
{
    Pairs out;
    for (const InputFinding &f : findings)
        out.emplace_back(f.node, f.message);
    return out;
}

class KeptInputCheck : public RollUpFixture {
protected:
    void SetUp() override
    {
        RollUpFixture::SetUp();
        loadJobFile("house.job");
        db().execute("CREATE TABLE ivdsettings (job TEXT, node SMALLINT, envtight TEXT, firetight TEXT, floors TEXT)");
        db().execute("INSERT INTO ivdsettings VALUES ('working', 2, 'Average', 'Tight', 'Two')");
    }

    // The kept check against a full check of every column (and, while the
    // air-load settings are as the job began, against the check over every
    // row read whole), with and without the blower airflow rule.
    void expectSame(const char *edit, bool settingsAsLoaded = true)
    {
        for (const bool airflow : {true, false}) {
            const Pairs kept = pairs(check.checkChanged(airflow));
            EXPECT_EQ(kept, pairs(JobInputCheck(db()).check(airflow))) << edit;
            if (settingsAsLoaded) {
                EXPECT_EQ(kept, pairs(InputCheck(JobRows(db()), airflow))) << edit;
            }
        }
    }

    // Whether the full check names the wall for openings larger than it.
    bool namesOpenings(int wall)
    {
        for (const InputFinding &f : InputCheck(JobRows(db()), false))
            if (f.node == wall && f.message.contains(QLatin1String("windows and doors")))
                return true;
        return false;
    }

    JobInputCheck check{db()};
};

TEST_F(KeptInputCheck, EveryEditGivesTheFullChecksFindings)
{
    expectSame("the job as loaded");
    ASSERT_FALSE(check.checkChanged(true).empty());
    JobRows rows(db());
    const std::pair<const char *, std::function<void()>> edits[] = {
        // An item completed field by field, as its editor stores it.
        {"wall type",
         [&] {
             rows.write(7, {{"Type", "5"}});
         }},
        {"wall height zero",
         [&] {
             rows.write(7, {{"Height", 0.0}});
         }},
        {"wall height",
         [&] {
             rows.write(7, {{"Height", 8.0}});
         }},
        {"wall direction out of range",
         [&] {
             rows.write(9, {{"Direction", 9}});
         }},
        {"wall direction",
         [&] {
             rows.write(9, {{"Type", "5"}, {"Direction", 2}});
         }},
        {"room sizes",
         [&] {
             rows.write(15, {{"Length", 12.0}, {"Width", 10.0}, {"Height", 8.0}});
         }},
        {"window NFRC values",
         [&] {
             rows.write(8, {{"isNFRC", -1}, {"NFRCuvalue", 0.3}, {"SHGC", 0.0}});
         }},
        {"window sizes",
         [&] {
             rows.write(8, {{"Width", 3.0}, {"Height", 4.0}, {"Type", "2"}});
         }},
        {"ceiling slope",
         [&] {
             rows.write(20, {{"rise", 4.0}});
         }},
        {"skylight curb",
         [&] {
             rows.write(21, {{"isNFRC", -1}, {"skycurbconst", "Specify R-Value"}});
         }},
        {"floor slab",
         [&] {
             rows.write(10, {{"slab", 1}, {"Length", 40.0}});
         }},
        // A floor larger than its room: the room's change alone turns the
        // floor's finding on and off.
        {"a floor larger than its room",
         [&] {
             rows.write(10, {{"slab", 0}, {"Length", 30.0}, {"Width", 12.0}});
         }},
        {"its room made larger",
         [&] {
             rows.write(6, {{"Length", 40.0}});
         }},
        {"its room made smaller again",
         [&] {
             rows.write(6, {{"Length", 20.0}});
         }},
        // A window larger than its 20 x 8 ft wall: the window's change alone
        // turns the wall's finding on, the wall's own change turns it off.
        {"a window larger than its wall",
         [&] {
             rows.write(8, {{"Width", 20.0}, {"Height", 9.0}});
             EXPECT_TRUE(namesOpenings(7));
         }},
        {"its wall made taller",
         [&] {
             rows.write(7, {{"Height", 10.0}});
             EXPECT_FALSE(namesOpenings(7));
         }},
        {"its wall made lower again",
         [&] {
             rows.write(7, {{"Height", 8.0}});
             EXPECT_TRUE(namesOpenings(7));
         }},
        {"the window made smaller again",
         [&] {
             rows.write(8, {{"Width", 3.0}, {"Height", 4.0}});
             EXPECT_FALSE(namesOpenings(7));
         }},
        {"system airflow",
         [&] {
             rows.write(1, {{"systemcfm", 1200.0}});
         }},
        // Results stored by the calculation, and values no editor writes.
        {"a load out of range", [&] { db().execute("UPDATE nodes SET HeatLoad = 1e300 WHERE Node = 12"); }},
        {"a renamed item with a bad value", [&] { db().execute("UPDATE nodes SET Name = 'N' WHERE Node = 12"); }},
        {"text in a size", [&] { db().execute("UPDATE nodes SET Width = 'abc' WHERE Node = 11"); }},
        {"a column no rule reads", [&] { db().execute("UPDATE nodes SET reCalculate = -1"); }},
        {"through a record set",
         [&] {
             Recordset rs = db().openTable("nodes", "job = 'working' AND Node = 19");
             rs.edit();
             rs.setField("Length", 0);
             rs.update();
         }},
        // Structural edits: added, removed, moved, orphaned and found again.
        {"a wall added", [&] { addItem(30, 18, "wall", "New Wall"); }},
        {"a room removed", [&] { db().execute("DELETE FROM nodes WHERE Node IN (11, 12, 13)"); }},
        {"an orphan", [&] { addItem(32, 31, "door", "Door"); }},
        {"its parent found", [&] { addItem(31, 6, "wall", "Wall"); }},
        {"a wall moved",
         [&] {
             rows.write(16, {{"Parent", 6}});
         }},
        {"a room's parent removed", [&] { db().execute("DELETE FROM nodes WHERE Node = 14"); }},
        {"a second row of one id", [&] { addItem(9, 18, "wall", "Twin"); }},
        {"a row moved to a saved job", [&] { db().execute("UPDATE nodes SET job = 'J1' WHERE Node = 20"); }},
        {"a saved job's row", [&] { db().execute("UPDATE nodes SET Width = 0 WHERE job = 'J1'"); }},
        {"in a transaction",
         [&] {
             Transaction transaction(db());
             rows.write(17, {{"Width", 0.0}});
             rows.write(6, {{"Height", 0.0}});
             transaction.commit();
         }},
        {"a transaction rolled back",
         [&] {
             Transaction transaction(db());
             rows.write(17, {{"Width", 4.0}});
             check.checkChanged(true);
         }},
        {"the file reopened",
         [&] {
             const QString path = db().path();
             db().close();
             db().open(path);
             rows.write(17, {{"Height", 0.0}});
         }},
    };
    for (const auto &[edit, apply] : edits) {
        apply();
        expectSame(edit);
    }

    // The air-load settings, by item.
    db().execute("UPDATE ivdsettings SET envtight = 'banana'");
    expectSame("a tightness outside its list", false);
    db().execute("UPDATE ivdsettings SET envtight = 'Tight'");
    expectSame("the tightness mended");
    db().execute("DELETE FROM nodes WHERE Node = 2");
    expectSame("the air-load item removed", false);
}

// Rows nobody changed are not read again: a change the notes cannot see (made
// through a second connection to the file) stays out of the kept findings
// until a full check.
TEST_F(KeptInputCheck, OnlyTheChangedItemsAreReadAgain)
{
    const Pairs before = pairs(check.checkChanged(true));
    {
        Database other;
        other.open(db().path());
        other.execute("UPDATE nodes SET Length = 0 WHERE Node = 6");
    }
    EXPECT_EQ(pairs(check.checkChanged(true)), before);
    JobRows(db()).write(9, {{"Length", 0.0}});
    const Pairs kept = pairs(check.checkChanged(true));
    const Pairs full = pairs(check.check(true));
    EXPECT_NE(kept, full);
    EXPECT_EQ(full, pairs(InputCheck(JobRows(db()), true)));
    const auto holds = [](const Pairs &list, int node, const char *message) {
        return std::find(list.begin(), list.end(), std::make_pair(node, QString(message))) != list.end();
    };
    EXPECT_TRUE(holds(kept, 6, "no height specified"));
    EXPECT_TRUE(holds(full, 6, "no length specified, no height specified"));
    EXPECT_TRUE(holds(kept, 9, "no wall type selected, no length specified"));
}

} // namespace
} // namespace corvane::testing
