// The name lists and the "Names" tab's commands without the form.
#include "setupfixture.h"

#include "data/errors.h"
#include "data/setup/namelists.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::setup;
using namespace corvane::testing;

namespace {

constexpr int kCeiling = 0;
constexpr int kZone = 9;

class NameLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        db().execute("DELETE FROM zone");
        db().execute("INSERT INTO zone (roworder, Name) VALUES (2, 'Upstairs'), (1, 'Main Floor'), (3, 'Basement')");
        db().execute("DELETE FROM room");
        db().execute("INSERT INTO room (roworder, Name, AutoChkwall, AutoChkfloor, AutoChkceil) VALUES "
                     "(1, 'Kitchen', 0, 0, 0), (2, 'Whole House', -1, -1, -1)");
    }
    Database &db() { return f.state().dbNames; }

    // The table's rows as "roworder:Name" in storage order.
    QStringList stored(const char *table)
    {
        QStringList out;
        Recordset rows = db().openRecordset(QStringLiteral("SELECT roworder, Name FROM %1 ORDER BY rowid").arg(table));
        for (; !rows.eof(); rows.moveNext())
            out << rows.field(0).text() + ":" + rows.field(1).text();
        return out;
    }

    SetupFixture f;
    NameListEditor editor{db()};
};

TEST_F(NameLists, EveryShippedListHasNamesAndTheTabOpensOnTheCeilingList)
{
    for (int list = 0; list < NameListCaptions().size(); ++list)
        EXPECT_FALSE(ReadNameList(db(), list).empty()) << NameListCaptions()[list].toStdString();
    editor.show(kCeiling);
    EXPECT_EQ(editor.current(), 1);
    EXPECT_EQ(editor.nameField, ReadNameList(db(), kCeiling)[0].name);
}

TEST_F(NameLists, MovesRenumberTheTableAndTheFirstNameIsTheNewDefault)
{
    editor.show(kZone);
    EXPECT_EQ(editor.nameField, "Main Floor");
    editor.select(2);
    editor.moveUp();
    EXPECT_EQ(stored("zone"), QStringList({"1:Upstairs", "2:Main Floor", "3:Basement"}));
    EXPECT_EQ(editor.current(), 1);
    EXPECT_EQ(editor.nameField, "Upstairs");
    editor.moveUp(); // the first name stays first
    editor.select(2);
    editor.moveDown();
    EXPECT_EQ(stored("zone"), QStringList({"1:Upstairs", "2:Basement", "3:Main Floor"}));
    editor.moveDown(); // the last name stays last
    EXPECT_EQ(stored("zone"), QStringList({"1:Upstairs", "2:Basement", "3:Main Floor"}));
    EXPECT_TRUE(f.prompt().records().empty());
}

TEST_F(NameLists, AddUpdateAndDeleteRewriteTheListAndRefuseWhatTheyCannotDo)
{
    editor.show(kZone);
    editor.nameField = "Main Floor";
    editor.add(); // a second equal name is kept
    EXPECT_EQ(stored("zone"), QStringList({"1:Main Floor", "2:Upstairs", "3:Basement", "4:Main Floor"}));

    editor.select(2);
    editor.nameField = "Second Floor";
    editor.update();
    editor.select(1);
    editor.remove();
    EXPECT_EQ(stored("zone"), QStringList({"1:Second Floor", "2:Basement", "3:Main Floor"}));
    EXPECT_EQ(editor.nameField, "Second Floor"); // the next row became current

    editor.nameField.clear();
    editor.add();
    editor.update();
    editor.select(0);
    editor.update();
    editor.remove();
    EXPECT_EQ(f.prompt().messages(),
              QStringList({"Database Updated Successfully.", "The name cannot be blank!", "The name cannot be blank!",
                           "You must select a row to update!", "You must select a row to update!"}));
    EXPECT_EQ(f.prompt().records()[1].icon, PromptIcon::Exclamation);
    EXPECT_EQ(stored("zone"), QStringList({"1:Second Floor", "2:Basement", "3:Main Floor"}));
}

TEST_F(NameLists, TheRoomListKeepsItsFlags)
{
    editor.show(kRoomList);
    editor.select(2);
    EXPECT_EQ(editor.checks, (std::array<bool, 3>{true, true, true}));
    editor.nameField = "Den";
    editor.checks = {false, true, false};
    editor.add();
    const auto rows = ReadNameList(db(), kRoomList);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2], (NameEntry{"Den", {false, true, false}}));
    EXPECT_EQ(rows[1], (NameEntry{"Whole House", {true, true, true}}));
    // Another list shows no flags; back on the room list they are as stored.
    editor.show(kZone);
    editor.show(kRoomList);
    editor.select(3);
    EXPECT_EQ(editor.checks, (std::array<bool, 3>{false, true, false}));
}

TEST_F(NameLists, ANameTheColumnCannotHoldCostsNothingStored)
{
    editor.show(kZone);
    const QStringList before = stored("zone");
    editor.nameField = QString(60, QLatin1Char('x'));
    EXPECT_THROW(editor.add(), Error);
    EXPECT_EQ(stored("zone"), before);
    EXPECT_EQ(editor.rows().size(), 3u);

    // Deleting the only name leaves the table empty; an empty list shows no row
    // and keeps the name field.
    db().execute("DELETE FROM zone WHERE roworder > 1");
    editor.show(kZone);
    editor.remove();
    EXPECT_TRUE(stored("zone").isEmpty());
    editor.nameField = "typed";
    editor.show(kZone);
    EXPECT_EQ(editor.current(), 0);
    EXPECT_EQ(editor.nameField, "typed");
}

} // namespace
