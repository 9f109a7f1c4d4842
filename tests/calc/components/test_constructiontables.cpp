// The method-table rows by keys: find() and byKeys() answer the same keys the
// same way however often and in whatever order they are asked, and see a
// table read again.
#include "calc/components/constructiontables.h"
#include "support/tempdatafolder.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

using components::ConstructionTable;

// Each test starts from a fresh five-row glass table that SetUp() writes to a database and then
// reads into a ConstructionTable. The tests look rows up with find(), which takes a list of column
// and value pairs, or byKeys(), which takes two columns with text, and compare the row's ID with
// the expected one. The rows overlap on purpose, so several keys fit more than one row and the
// first in table order must win. An expected 0 stands for no row, which works because the IDs
// start at 1.
class ConstructionTableKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = folder.createDatabase(QStringLiteral("mj8tables.mdb"));
        // The column name group is quoted because it is a reserved word in SQL.
        db.execute(QStringLiteral("CREATE TABLE glass (ID REAL, Kind TEXT, Level REAL, \"group\" TEXT, "
                                  "construction TEXT)"));
        insert(1, "Clear", 1, "A", "Wall");
        insert(2, "clear", 2, "A", "Shaded Wall");
        insert(3, "Tinted", 2, "b", "wall");
        insert(4, "Tinted", 0, "B", "Shaded Wall");
        // Row 5 has only an ID, so its other columns are Null.
        db.execute(QStringLiteral("INSERT INTO glass (ID) VALUES (5)"));
        table.load(db, QStringLiteral("glass"));
    }
    void insert(double id, const char *kind, double level, const char *group, const char *construction)
    {
        db.execute(QStringLiteral("INSERT INTO glass VALUES (?, ?, ?, ?, ?)"),
                   {id, QString::fromUtf8(kind), level, QString::fromUtf8(group), QString::fromUtf8(construction)});
    }
    // The ID of the row found, 0 for none.
    static double idOf(const std::optional<ConstructionTable::Row> &row) { return row ? row->number("ID") : 0; }

    TempDataFolder folder;
    Database db;
    ConstructionTable table;
};

TEST_F(ConstructionTableKeys, FindAnswersEveryAskingAlike)
{
    const struct {
        std::vector<std::pair<QString, Value>> keys;
        double id;
    } cases[] = {
        {{{"kind", Value("CLEAR")}}, 1},
        {{{"Kind", Value("clear")}, {"Level", Value(2.0)}}, 2},
        {{{"Kind", Value("clear")}, {"Level", Value(2)}}, 2},     // a whole number matches the double
        {{{"Kind", Value("clear")}, {"Level", Value("2.0")}}, 0}, // text compares as text
        {{{"Level", Value(2.0)}}, 2},
        {{{"Level", Value(-0.0)}}, 4},
        {{{"Level", Value()}}, 0}, // a Null key matches nothing
        {{{"Kind", Value("Tinted")}, {"Level", Value(2.0)}}, 3},
        {{{"Kind", Value("Tinted")}, {"Level", Value(0.0)}}, 4},
        {{{"Kind", Value("Tinted")}, {"Colour", Value(0.0)}}, 0}, // no such column
        {{{"Kind", Value("Tinted")}}, 3},
        {{{"Kind", Value("Tinte")}, {"d", Value("x")}}, 0}, // parts do not run together
        {{}, 1},                                            // no keys: the first row
    };
    // The second round asks again after the other keys have been looked up, so an answer that
    // depends on earlier look-ups shows up here.
    for (int round = 0; round < 2; ++round) {
        for (const auto &c : cases)
            EXPECT_EQ(idOf(table.find(c.keys)), c.id) << "round " << round << ", case " << (&c - cases);
    }
}

TEST_F(ConstructionTableKeys, ByKeysAnswersEveryAskingAlike)
{
    // Case is ignored, but a trailing space counts: "Wall " finds nothing. Two empty texts do not
    // find row 5 either, as its Nulls are not empty text.
    const struct {
        const char *group;
        const char *construction;
        double id;
    } cases[] = {{"a", "WALL", 1}, {"A", "Shaded Wall", 2}, {"B", "Wall", 3}, {"b", "shaded wall", 4},
                 {"C", "Wall", 0}, {"A", "Wall ", 0},       {"", "", 0}};
    for (int round = 0; round < 2; ++round) {
        for (const auto &c : cases)
            EXPECT_EQ(idOf(table.byKeys("group", c.group, "Construction", c.construction)), c.id)
                << "round " << round << ": " << c.group << "/" << c.construction;
    }
    // An unknown column gives no row, even though group A exists.
    EXPECT_FALSE(table.byKeys("group", "A", "colour", "Wall"));
}

TEST_F(ConstructionTableKeys, ATableReadAgainIsSearchedAgain)
{
    EXPECT_EQ(idOf(table.find({{"Kind", Value("Clear")}})), 1);
    EXPECT_EQ(idOf(table.byKeys("group", "A", "construction", "Wall")), 1);
    db.execute(QStringLiteral("DELETE FROM glass WHERE ID = 1"));
    table.load(db, QStringLiteral("glass"));
    // Row 2 ("clear") was hidden behind row 1 and now comes first. In group A it is a Shaded Wall,
    // so the Wall look-up below finds nothing.
    EXPECT_EQ(idOf(table.find({{"Kind", Value("Clear")}})), 2);
    EXPECT_FALSE(table.byKeys("group", "A", "construction", "Wall"));
}

} // namespace
} // namespace corvane::testing
