// A host form drives the control as the program's editors do, on a small
// reference database written through the database layer and read through the
// program's row source: a three-level construction table, a saved query
// (view), a value with an apostrophe and a password-protected copy.
#include "controls/drilldown/drilldowntesting.h"

#include "data/appstate.h"
#include "data/database.h"
#include "data/errors.h"
#include "ui/common/databaserowsource.h"

#include "controls/drilldown/levellayout.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cmath>

using namespace tavrel;
using namespace tavrel::testing;

namespace {

// Drives one drill-down list through its setters, level lists and buttons, then checks the texts
// it shows, the keys it reports and the rows that reach the database file. A TavrelHost test
// starts with a new temporary folder holding a plain and a password-protected database with the
// same rows, and a form whose list is already configured on the plain one. The event log and the
// recorded messages keep growing, so a test clears them just before the step it wants to judge.
// The layout tests compare sizes in twips, converted from pixels with the control's own factor.
// TavrelKeyboard repeats the set-up on a shown, active form with a text field on each side,
// because keys go to the focused widget.
const QString Password = QStringLiteral("sesame");

// Needs a database without these tables, since a second CREATE TABLE of the same name fails. The
// plain, the protected and the keyboard database are all filled here, so the keys expected in the
// tests hold for each of them.
void fillReferenceDatabase(corvane::Database &db)
{
    // The insnum column carries the order of the insulation names: by number R-5 comes before
    // R-11, while sorting the texts would put R-11 first. The view leaves out the Panel rows, so a
    // list over it shows four types instead of five.
    db.executeScript(QStringLiteral(
        "CREATE TABLE \"constructions\" (\"ID\" INTEGER, \"Type\" TEXT(50) COLLATE NOCASE, "
        "\"Insulation\" TEXT(50) COLLATE NOCASE, \"insnum\" INTEGER, \"Finish\" TEXT(50) COLLATE NOCASE, "
        "\"Number\" TEXT(50) COLLATE NOCASE, \"Vented\" BOOLEAN);"
        "CREATE VIEW \"constructionview\" AS SELECT * FROM \"constructions\" WHERE \"Type\" <> 'Panel';"));
    for (const ConstructionRow &r : constructionRows()) {
        // No columns are named, so the seven values must follow the column order of the CREATE
        // TABLE. Binding them lets a text such as Builder's Log go in without doubling its
        // apostrophe.
        db.execute(QStringLiteral("INSERT INTO \"constructions\" VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {r.id, r.type, r.insulation, r.insnum, r.finish, r.number, r.vented});
    }
}

// The editor form that hosts one drill-down list, optionally between two
// text fields as an editor's other inputs.
class HostForm : public QWidget {
public:
    explicit HostForm(bool withFields = false)
    {
        auto *layout = new QVBoxLayout(this);
        // Without margins the control is as wide as the form, which lets the layout tests set the
        // control's width by resizing the form.
        layout->setContentsMargins(0, 0, 0, 0);
        if (withFields)
            before = new QLineEdit(this);
        dd = new Tavrel(this);
        dd->setRowSource(corvane::MakeDatabaseRowSource());
        // Qt's focus chain follows the order in which widgets are created, so one field is made
        // before the list and the other after it. The Tab tests count on that order.
        if (withFields)
            after = new QLineEdit(this);
        // The casts give the three pointers one type for the braced list. Without fields, before
        // and after are still null and the loop passes over them.
        for (QWidget *part :
             {static_cast<QWidget *>(before), static_cast<QWidget *>(dd), static_cast<QWidget *>(after)}) {
            if (part)
                layout->addWidget(part);
        }
        resize(900, 300);
    }

    // Configures the list in the hosts' order and starts it.
    bool configure(const QString &database, const QString &password, const QString &table = "constructions")
    {
        // The chain stops at the first setter that refuses, so lastError still tells of that step.
        // The password goes in before the database because setDatabase already opens the file with
        // it. The order "Insulation-insnum" sorts the Insulation level by the insnum column, and
        // setHideIfOnlyOne makes the list step over levels with a single item.
        return dd->setDatabasePW(password) && dd->setDatabase(database) && dd->setTable(table)
               && dd->setOrderBy("Insulation-insnum") && dd->setHideIfOnlyOne(true) && dd->setHelpText("Pick a wall")
               && dd->setDD1Name("Type Selection") && dd->setDd1list("Type|Insulation|Finish")
               && dd->setDD2Name("Number Selection") && dd->setDD2List("Number|Type") && dd->setItemKeyField("ID")
               && dd->Reset().isNull() && dd->lastError().number == 0;
    }

    Tavrel *dd = nullptr;
    // Both fields must start as null, as the constructor tests them to decide what goes into the
    // layout.
    QLineEdit *before = nullptr;
    QLineEdit *after = nullptr;
};

// The order of the members matters: dd and log are bound to form.dd, so form has to be declared
// before them. The folder comes first and is therefore destroyed last, after the form whose list
// reads files in it.
class TavrelHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("mj8tables.mdb");
        protectedPath = dir.filePath("protected.mdb");
        corvane::Database db = corvane::Database::create(path);
        fillReferenceDatabase(db);
        // Each database is closed once filled, so the list starts from a finished file and not
        // beside an open writer.
        db.close();
        corvane::Database locked = corvane::Database::create(protectedPath, Password);
        fillReferenceDatabase(locked);
        locked.close();
        // The messenger is set before the list is configured, so that a message raised during the
        // set-up is recorded too.
        form.dd->setMessenger(&messages);
        ASSERT_TRUE(form.configure(path, QString()));
        // Drops the events of the set-up, so that a test can compare the whole log with its own
        // picks.
        log.clear();
    }

    // Counts over a connection of its own, so it sees what was written to the file and not what
    // the control remembers. A missing table gives -1, which keeps "never created" apart from
    // "created but empty", which gives 0.
    int favouriteRows()
    {
        corvane::Database db;
        db.open(path);
        if (!db.tableExists("DDFavorites"))
            return -1;
        return static_cast<int>(db.scalar("SELECT COUNT(*) FROM \"DDFavorites\"").number());
    }

    QTemporaryDir dir;
    QString path;
    QString protectedPath;
    HostForm form;
    Tavrel &dd = *form.dd;
    RecordingMessenger messages;
    EventLog log{*form.dd};
};

TEST_F(TavrelHost, PickingLevelByLevelFillsTheNextListAndEndsWithTheKey)
{
    // The types are not in alphabetical order, as the order string names a sort column for
    // Insulation only.
    EXPECT_EQ(items(dd.iList(0)), QStringList({"Frame", "Block", "Builder's Log", "Steel", "Panel"}));
    EXPECT_EQ(dd.lHelp()->text(), "Pick a wall");
    pick(dd, 0, "Frame");
    // Sorted by insnum; as plain text, R-11, R-13 and R-19 would stand before R-5.
    EXPECT_EQ(items(dd.iList(1)), QStringList({"None", "R-5", "R-11", "R-13", "R-19"}));
    pick(dd, 1, "R-13");
    EXPECT_EQ(items(dd.iList(2)), QStringList({"Siding", "Brick"}));
    pick(dd, 2, "Brick");
    EXPECT_EQ(dd.ItemSelected().toString(), "4");
    // A pick that leaves a level open reports an empty key, so three picks give two empty keys and
    // then the key of the one matching record.
    EXPECT_EQ(log.keys, QStringList({"", "", "4"}));
    EXPECT_EQ(dd.SelPath(), "Frame|R-13|Brick");
}

// The level rows read once are kept while the file stays as it is; a change
// written to the file through another connection (a table edited and saved,
// several in a row) shows at the next fill, in this list and in another
// list over the same file.
TEST_F(TavrelHost, ALevelShowsWhatTheFileHoldsAfterItChanges)
{
    // Reads the rows of Frame once before anything is inserted, so that there are kept rows which
    // the later inserts have to replace.
    pick(dd, 0, "Frame");
    HostForm other;
    ASSERT_TRUE(other.configure(path, QString()));
    // Raised before each use, so the new records get the keys 101, 102 and 103.
    int id = 100;
    for (const char *finish : {"Shingle", "Board", "Stone"}) {
        {
            // The inner block ends the life of this connection before the lists are filled again.
            corvane::Database db;
            db.open(path);
            db.execute(QStringLiteral("INSERT INTO \"constructions\" VALUES (?, 'Frame', 'R-13', 13, ?, '99', 0)"),
                       {++id, QString::fromLatin1(finish)});
        }
        // Going to Block and back to Frame changes the first pick twice, which makes the deeper
        // lists fill again.
        pick(dd, 0, "Block");
        pick(dd, 0, "Frame");
        pick(dd, 1, "R-13");
        EXPECT_TRUE(items(dd.iList(2)).contains(QString::fromLatin1(finish))) << finish;
        pick(*other.dd, 0, "Block");
        pick(*other.dd, 0, "Frame");
        pick(*other.dd, 1, "R-13");
        EXPECT_TRUE(items(other.dd->iList(2)).contains(QString::fromLatin1(finish))) << finish;
    }
    // Finish has no sort column, and the new values are expected behind the stored ones in the
    // order they were inserted.
    EXPECT_EQ(items(dd.iList(2)), QStringList({"Siding", "Brick", "Shingle", "Board", "Stone"}));
}

// Block has one insulation, R-5, and one finish, Stucco. A single pick therefore runs through both
// deeper levels, which stay hidden, and ends with key 6, while the path still names all three
// levels.
TEST_F(TavrelHost, SingleItemLevelsAreSteppedOver)
{
    pick(dd, 0, "Block");
    EXPECT_TRUE(dd.iList(1)->isHidden());
    EXPECT_TRUE(dd.iList(2)->isHidden());
    EXPECT_EQ(dd.ItemSelected().toString(), "6");
    EXPECT_EQ(log.last(), "6");
    EXPECT_EQ(dd.SelPath(), "Block|R-5|Stucco");
}

// An apostrophe would end a quoted SQL text early, so the value is tried both ways it can reach a
// filter: as a picked item, and as part of an assigned path after a Reset.
TEST_F(TavrelHost, AValueWithAnApostropheMatchesItsRecordExactly)
{
    pick(dd, 0, "Builder's Log");
    EXPECT_EQ(dd.ItemSelected().toString(), "7");
    EXPECT_EQ(log.last(), "7");
    dd.Reset();
    ASSERT_TRUE(dd.setSelPath("Builder's Log|None|Chinked"));
    EXPECT_EQ(dd.ItemSelected().toString(), "7");
}

// Steel also has R-11 with Siding, so changing only the type carries the two deeper picks over and
// the chosen key moves on to 10. Only the last event is compared, which leaves the number of
// events in between open.
TEST_F(TavrelHost, AChangeHigherUpKeepsTheDeeperPicks)
{
    pick(dd, 0, "Frame");
    pick(dd, 1, "R-11");
    pick(dd, 2, "Siding");
    log.clear();
    pick(dd, 0, "Steel");
    EXPECT_EQ(dd.ItemSelected().toString(), "10");
    EXPECT_EQ(log.last(), "10");
    EXPECT_EQ(dd.SelPath(), "Steel|R-11|Siding");
}

TEST_F(TavrelHost, AMouseClickOnAnItemPicksIt)
{
    // The form has to be shown so that the list is laid out and the item has a real place to click
    // on.
    form.show();
    LevelList *list = dd.iList(0);
    const int row = list->findRow("Block", 1);
    // findRow counts the title row, while the table's own items do not, hence the subtraction.
    // With one title row, Block is row 2 of the list and item 1 of the table.
    const QRect rect = list->visualItemRect(list->item(row - list->fixedRows(), 0));
    // The rectangle is in viewport coordinates, so the click goes to the viewport and not to the
    // list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(dd.ItemSelected().toString(), "6");
    ASSERT_FALSE(log.keys.isEmpty());
    EXPECT_EQ(log.last(), "6");
}

TEST_F(TavrelHost, AssigningSelPathRebuildsTheListsWithOneEvent)
{
    ASSERT_TRUE(dd.setDDIndex(0));
    log.clear();
    ASSERT_TRUE(dd.setSelPath("Frame|R-13|Brick"));
    // Three single picks would report "", "" and "4"; an assigned path reports only the final key.
    EXPECT_EQ(log.keys, QStringList({"4"}));
    EXPECT_EQ(dd.ItemSelected().toString(), "4");
    EXPECT_EQ(dd.iList(2)->text(dd.iList(2)->currentRowIndex()), "Brick");
    EXPECT_FALSE(dd.iList(1)->isHidden());
}

// The key is given as a number and read back as text. The list finds the record's value at each
// level, so the path comes back complete although nothing was picked by hand.
TEST_F(TavrelHost, AssigningItemSelectedReplaysThePicks)
{
    ASSERT_TRUE(dd.setItemSelected(QVariant(11)));
    EXPECT_EQ(dd.SelPath(), "Steel|R-13|Brick");
    EXPECT_EQ(dd.ItemSelected().toString(), "11");
    EXPECT_EQ(log.last(), "11");
}

TEST_F(TavrelHost, ALevelOfAYesNoFieldFiltersByItsValue)
{
    // The new levels take effect at once: the next pick already fills the second list from the
    // Vented column.
    ASSERT_TRUE(dd.setDd1list("Type|Vented|Number"));
    pick(dd, 0, "Frame");
    // A yes/no value shows as -1 for yes and 0 for no, and the picked text has to match the stored
    // value again when the next level is filtered. Picking 0 leaves the numbers 12B and 12D.
    EXPECT_EQ(items(dd.iList(1)), QStringList({"-1", "0"}));
    pick(dd, 1, "0");
    EXPECT_EQ(items(dd.iList(2)), QStringList({"12B", "12D"}));
    pick(dd, 2, "12D");
    EXPECT_EQ(dd.ItemSelected().toString(), "4");
}

// One pick runs to the end of the path, as with Block, but more than one Panel record shares it.
// No single key can be given, so the selection stays empty, an empty key is reported and one
// message explains why.
TEST_F(TavrelHost, SeveralRecordsForOnePathAreReported)
{
    pick(dd, 0, "Panel");
    EXPECT_EQ(dd.ItemSelected().toString(), "");
    EXPECT_EQ(log.last(), "");
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].second.contains("More than one item matches"));
}

TEST_F(TavrelHost, AFieldNameTheTableLacksFailsTheStep)
{
    // A name that is no column must fail, not come back as a one-item list
    // holding the name itself.
    EXPECT_FALSE(dd.setDd1list("Typo|Insulation|Finish"));
    EXPECT_EQ(dd.lastError().number, ErrorNumber::ItemNotFound);
    // The refused step also leaves the first list empty, so no items of the earlier set-up stay
    // behind to be picked.
    EXPECT_TRUE(items(dd.iList(0)).isEmpty());

    ASSERT_TRUE(dd.setDd1list("Type|Insulation|Finish"));
    // The setter accepts the misspelled sort column. It belongs to the Insulation level, so the
    // error shows only when picking a type fills that level, and then as a critical message that
    // names the column.
    ASSERT_TRUE(dd.setOrderBy("Insulation-insnm"));
    messages.messages.clear();
    pick(dd, 0, "Frame");
    EXPECT_TRUE(items(dd.iList(1)).isEmpty());
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].first, MessageIcon::Critical);
    EXPECT_TRUE(messages.messages[0].second.contains("insnm")) << messages.texts().join("|").toStdString();
}

TEST_F(TavrelHost, ASavedQueryIsDrilledLikeATable)
{
    // Binding another table fills the first level again. Panel is gone because the view filters it
    // out.
    ASSERT_TRUE(dd.setTable("constructionview"));
    EXPECT_EQ(items(dd.iList(0)), QStringList({"Frame", "Block", "Builder's Log", "Steel"}));
    pick(dd, 0, "Frame");
    pick(dd, 1, "R-13");
    pick(dd, 2, "Brick");
    EXPECT_EQ(dd.ItemSelected().toString(), "4");
    // A view counts as a query and not as a table, so a caller that wants either has to ask both
    // questions.
    EXPECT_TRUE(dd.QueryExists("constructionview"));
    EXPECT_FALSE(dd.TableExists("constructionview"));
}

TEST_F(TavrelHost, FavouritesAreAddedOnceRemovedAndCleared)
{
    // The favourites table does not exist until the first favourite is added.
    EXPECT_EQ(favouriteRows(), -1);
    pick(dd, 0, "Frame");
    pick(dd, 1, "R-13");
    pick(dd, 2, "Brick");
    dd.mFavorite(0)->click();
    EXPECT_EQ(favouriteRows(), 1);
    // Adding the same item again writes no second row, and the user gets a different message.
    dd.mFavorite(0)->click();
    EXPECT_EQ(favouriteRows(), 1);
    EXPECT_EQ(messages.texts(), QStringList({"Item added.", "Item is already a favorite!"}));
    dd.Reset();
    pick(dd, 0, "Builder's Log");
    dd.mFavorite(0)->click();
    EXPECT_EQ(favouriteRows(), 2);

    log.clear();
    // Drill orders 0 and 1 show the level lists, by type and by number; index 3 shows the list of
    // favourites.
    ASSERT_TRUE(dd.setDDIndex(3));
    LevelList *favourites = dd.fList();
    // One title row and two favourites.
    ASSERT_EQ(favourites->rows(), 3);
    // Column 3 holds the path in a readable form with commas, column 4 the same path with bars as
    // SelPath uses it, column 2 the key and column 0 the table's name.
    EXPECT_EQ(favourites->text(1, 3), "Frame, R-13, Brick");
    EXPECT_EQ(favourites->text(2, 3), "Builder's Log, None, Chinked");
    EXPECT_EQ(favourites->text(2, 4), "Builder's Log|None|Chinked");
    EXPECT_TRUE(favourites->isColumnHidden(0));
    EXPECT_FALSE(favourites->isColumnHidden(3));

    favourites->setCurrentRowIndex(1);
    // Making a row current does not load the favourite, so the click signal is sent by hand. The
    // one event logged below comes from that signal.
    emit favourites->rowClicked();
    EXPECT_EQ(log.keys, QStringList({"4"}));
    EXPECT_EQ(dd.SelPath(), "Frame|R-13|Brick");

    messages.messages.clear();
    // Deletes the favourite in the current row, here the first one. Builder's Log then moves up to
    // row 1, which is why key 7 is expected there.
    dd.mFavorite(1)->click();
    EXPECT_EQ(favouriteRows(), 1);
    ASSERT_EQ(favourites->rows(), 2);
    EXPECT_EQ(favourites->text(1, 2), "7");
    EXPECT_TRUE(messages.messages.isEmpty());

    // With no current row there is nothing to delete, and the button answers with a plain message
    // without an icon.
    favourites->setCurrentRowIndex(-1);
    dd.mFavorite(1)->click();
    EXPECT_EQ(messages.texts(), QStringList({"You must select an item before attempting to delete it."}));
    EXPECT_EQ(messages.messages[0].first, MessageIcon::None);

    log.clear();
    // The third button drops the chosen item and reports it as one event with an empty key.
    dd.mFavorite(2)->click();
    EXPECT_EQ(log.keys, QStringList({""}));
    EXPECT_EQ(dd.ItemSelected().toString(), "");
}

TEST_F(TavrelHost, ATableNameWithAnApostropheIsDrilledAndKeptAsAFavourite)
{
    {
        corvane::Database db;
        db.open(path);
        // In double quotes the name may hold an apostrophe. The copy has the same records, so
        // Builder's Log leads to key 7 here as well.
        db.executeScript(QStringLiteral("CREATE TABLE \"Bob's walls\" AS SELECT * FROM \"constructions\";"));
    }
    ASSERT_TRUE(dd.setTable("Bob's walls"));
    pick(dd, 0, "Builder's Log");
    ASSERT_EQ(dd.ItemSelected().toString(), "7");
    dd.mFavorite(0)->click();
    EXPECT_EQ(messages.texts(), QStringList({"Item added."}));
    // The second click has to find the stored favourite by a table name with an apostrophe, so the
    // lookup is tried as well as the insert.
    dd.mFavorite(0)->click();
    EXPECT_EQ(favouriteRows(), 1);
    ASSERT_TRUE(dd.setDDIndex(3));
    ASSERT_EQ(dd.fList()->rows(), 2);
    EXPECT_EQ(dd.fList()->text(1, 0), "Bob's walls");
    EXPECT_EQ(dd.fList()->text(1, 3), "Builder's Log, None, Chinked");
    // Leaves the favourites for the order by type, in which the path below is written.
    ASSERT_TRUE(dd.setDDIndex(0));
    ASSERT_TRUE(dd.setItemSelected("7"));
    EXPECT_EQ(dd.SelPath(), "Builder's Log|None|Chinked");
}

TEST_F(TavrelHost, TheFavouritesViewOfADatabaseWithoutFavouritesIsEmpty)
{
    ASSERT_TRUE(dd.setDDIndex(3));
    // Only the title row is there. Looking at the favourites must not create their table, hence
    // the -1 in the next check.
    EXPECT_EQ(dd.fList()->rows(), 1);
    EXPECT_EQ(favouriteRows(), -1);
}

// The file's header and integrity check runs once for the file as it is: a
// file damaged after the list opened it is refused at the next step, and
// the list goes on once the file is sound again.
TEST_F(TavrelHost, AFileDamagedAfterItWasOpenedIsRefusedAtTheNextStep)
{
    // Opens the file while it is still sound, so the check has already passed once before the
    // damage.
    pick(dd, 0, "Frame");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The whole content is kept so that the same bytes can be written back later.
    const QByteArray sound = file.readAll();
    ASSERT_GE(sound.size(), 8192); // a second page, of the table's rows
    QTest::qWait(20);              // a later change time than the last open's
    // The 200 bytes go to offsets 4112 to 4311. The first 4096 bytes and the file's size stay as
    // they were, so looking at the start of the file alone would not show the damage.
    file.seek(4096 + 16);
    file.write(QByteArray(200, char(0x5a)));
    file.close();
    messages.messages.clear();
    pick(dd, 0, "Block");
    ASSERT_FALSE(messages.messages.isEmpty());
    EXPECT_TRUE(messages.texts().join('\n').contains("Unrecognized database format"))
        << messages.texts().join('\n').toStdString();

    // Truncate empties the damaged file first, so that it ends up holding exactly the kept bytes.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(sound);
    file.close();
    messages.messages.clear();
    pick(dd, 0, "Frame");
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_EQ(items(dd.iList(1)), QStringList({"None", "R-5", "R-11", "R-13", "R-19"}));
}

TEST_F(TavrelHost, AWrongPasswordFailsOnOpen)
{
    // A second form is used because the fixture's own form is already bound to the plain file.
    HostForm other;
    other.dd->setMessenger(&messages);
    EXPECT_FALSE(other.configure(protectedPath, "wrong"));
    EXPECT_EQ(other.dd->lastError().number, corvane::ErrorNumber::WrongPassword);
    // The password setter takes the value without trying it; a wrong or empty one is noticed when
    // setDatabase opens the file.
    ASSERT_TRUE(other.dd->setDatabasePW(""));
    EXPECT_FALSE(other.dd->setDatabase(protectedPath));
    EXPECT_EQ(other.dd->lastError().number, corvane::ErrorNumber::WrongPassword);
    // The same list opens the file after two refusals, so a failed open must leave nothing behind
    // that blocks the next one.
    EXPECT_TRUE(other.configure(protectedPath, Password));
    EXPECT_EQ(items(other.dd->iList(0)).size(), 5);
}

// The program's lists start with the installation's shared password, so that
// a host that assigns none (the system editor's pipe pick) still opens the
// protected reference file, and a wrong installed password fails as one.
TEST_F(TavrelHost, TheProgramsListsOpenWithTheInstallationPassword)
{
    // Each case pairs an installed password with the error number expected on opening, where 0
    // stands for success.
    const std::pair<QString, int> cases[] = {{Password, 0},
                                             {"wrong", static_cast<int>(corvane::ErrorNumber::WrongPassword)}};
    for (const auto &[installed, number] : cases) {
        SCOPED_TRACE(installed.toStdString());
        corvane::ScopedAppState scope;
        // Has to be set before the list is made, as the list takes its password when it is
        // created.
        scope.state().gDbPassword = installed;
        QWidget host;
        Tavrel *list = corvane::NewDrillDownList(&host);
        list->setMessenger(&messages);
        EXPECT_EQ(list->DatabasePW(), installed);
        EXPECT_EQ(list->setDatabase(protectedPath), number == 0);
        EXPECT_EQ(list->lastError().number, number);
        // A list that could not open the file has nothing to drill, so the remaining steps are
        // left out.
        if (number != 0)
            continue;
        // The setters are called one by one because configure would assign a password and hide the
        // one the list started with.
        ASSERT_TRUE(list->setTable("constructions") && list->setDd1list("Type|Insulation|Finish")
                    && list->setItemKeyField("ID"));
        list->Reset();
        EXPECT_EQ(list->lastError().number, 0);
        EXPECT_EQ(items(list->iList(0)), QStringList({"Frame", "Block", "Builder's Log", "Steel", "Panel"}));
    }
}

TEST_F(TavrelHost, APropertyBagRoundTripRestoresEveryPropertyButThePassword)
{
    // Three points larger than the present font, so that a font which was not restored shows up as
    // a difference.
    QFont font = dd.font();
    font.setPointSize(font.pointSize() + 3);
    dd.setBackColor(0x00ff00);
    dd.setForeColor(0x0000ff);
    dd.setEnabledProperty(true);
    dd.setBackStyle(1);
    dd.setBorderStyle(1);
    dd.setShowRecent(true);
    dd.setShowFavorites(true);
    dd.setFillWidth(true);
    dd.setFontRadioButtons(font);
    dd.setFontButtons(font);
    dd.setFontHelpText(font);
    dd.setFontProperty(font);
    dd.setHideIfOnlyOne(false);
    dd.setHideOptionButtons(true);
    dd.setDDIndex(1);
    // Written in the second order, Number before Type, to match the drill order set just before.
    dd.setSelPath("12D|Frame");
    // Gives the control a password of its own, so that the checks on the bag have something to
    // look for.
    dd.setDatabasePW(Password);

    MemoryPropertyBag bag;
    dd.WriteProperties(bag);
    // The password must be missing under its own name and must not turn up as the value of another
    // property either, which the loop below checks name by name.
    EXPECT_FALSE(bag.contains("DatabasePW"));
    for (const QString &name : bag.names())
        EXPECT_NE(bag.read(name, QVariant()).toString(), Password) << name.toStdString();

    HostForm restored;
    ASSERT_TRUE(restored.dd->ReadProperties(bag));
    Tavrel &copy = *restored.dd;
    // Compares by property name with the control that was saved. DatabasePW is missing from the
    // list because the copy falls back to the default password, as checked after the loop.
    for (const char *name :
         {"BackColor",         "ForeColor",     "Enabled",      "BackStyle", "BorderStyle",   "Table",
          "ShowRecent",        "ShowFavorites", "DDIndex",      "DD1Name",   "dd1list",       "DD2Name",
          "DD2List",           "SelectionTree", "ItemKeyField", "Database",  "FillWidth",     "HelpText",
          "FontRadioButtons",  "FontButtons",   "FontHelpText", "Font",      "HideIfOnlyOne", "Pause",
          "HideOptionButtons", "OrderBy"})
        EXPECT_EQ(copy.property(name), dd.property(name)) << name;
    EXPECT_EQ(copy.DatabasePW(), Tavrel::defaultDatabasePassword());
    EXPECT_EQ(copy.lType(1)->text(), "Number Selection");
    EXPECT_EQ(copy.lHelp()->text(), "Pick a wall");
    EXPECT_EQ(copy.iList(0)->font(), font);
    // Reading a saved path stores it without applying it; the rebuild left
    // the lists at the first level of the second order, so no item is chosen.
    EXPECT_EQ(copy.ItemSelected().toString(), "");
    EXPECT_EQ(items(copy.iList(0)).size(), 13);

    // The chosen key itself comes back when no table is bound.
    Tavrel keyOnly;
    // No table or row source is set, so the key cannot be turned into a path and has to be stored
    // as it is.
    keyOnly.setItemKeyField("ID");
    keyOnly.setItemSelected("42");
    MemoryPropertyBag keyBag;
    keyOnly.WriteProperties(keyBag);
    Tavrel keyCopy;
    ASSERT_TRUE(keyCopy.ReadProperties(keyBag));
    EXPECT_EQ(keyCopy.ItemSelected().toString(), "42");
}

TEST_F(TavrelHost, NaturalAndSqueezedLayoutsFollowTheWidthRules)
{
    form.show();
    pick(dd, 0, "Frame");
    ASSERT_FALSE(dd.iList(1)->isHidden());
    // The style gives the scroll bar's width in pixels; twips() is the number of twips in a pixel,
    // so the product can be compared with the lists' twip sizes.
    const int sbw = static_cast<int>(std::lround(dd.style()->pixelMetric(QStyle::PM_ScrollBarExtent) * dd.twips()));
    // The width a list takes when there is room: its fitted column, 45 twips, and one bar's width
    // for each scroll bar its rows call for at the present height.
    auto natural = [&](int i) {
        const LevelList *list = dd.iList(i);
        const int bars = scrollBarCount(list->rows(), list->rowHeightTwips(), list->twipsHeight());
        return list->fittedColumnWidthTwips() + 45 + bars * sbw;
    };
    ASSERT_TRUE(dd.Refresh());
    EXPECT_EQ(dd.iList(0)->twipsWidth(), natural(0));
    EXPECT_EQ(dd.iList(1)->twipsWidth(), natural(1));
    // Neighbouring lists stand 15 twips apart.
    EXPECT_EQ(dd.iList(1)->left(), dd.iList(0)->left() + dd.iList(0)->twipsWidth() + 15);
    // The option row takes the top 390 twips; without it the lists start at the upper edge.
    EXPECT_EQ(dd.iList(0)->top(), dd.frameDDType()->isHidden() ? 0 : 390);

    // Narrower than the two lists: the last keeps its width, the first shares the rest.
    const int last = natural(1);
    // Leaves about 600 twips beside the last list. After the gap of 15, the first list gets about
    // 585.
    const int controlWidth = last + 600;
    form.resize(static_cast<int>(std::lround(controlWidth / dd.twips())), form.height());
    ASSERT_TRUE(dd.Refresh());
    // The form's size is rounded to whole pixels, so the sum is made with the width the control
    // really got and not with the one asked for.
    const int inner = static_cast<int>(std::lround(dd.width() * dd.twips()));
    EXPECT_EQ(dd.iList(1)->twipsWidth(), last);
    EXPECT_EQ(dd.iList(0)->twipsWidth(), inner - last - 15);
    EXPECT_EQ(dd.iList(1)->left(), dd.iList(0)->left() + dd.iList(0)->twipsWidth() + 15);
}

// Whether every item text of a level list shows whole in its cell: on one
// line, or wrapped at word breaks in a list that wraps, within the cell's
// width and height (the style's text margins left out) and the list's sight.
void expectTextsShowWhole(const LevelList *list)
{
    const QFontMetrics metrics(list->font());
    // Qt's item views keep the focus frame margin and one more pixel free on each side of a text.
    const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const int width = list->columnWidth(0) - margin;
    EXPECT_LE(list->columnWidth(0), list->viewport()->width());
    const QHeaderView *header = list->horizontalHeader();
    const int headerMargin = 2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, list);
    // The height of 10000 puts no limit on the wrapping, so the rectangle tells how much room the
    // title needs. A word too long to break still comes out wider than asked for, which the width
    // check catches.
    const QRect title = header->fontMetrics().boundingRect(QRect(0, 0, list->columnWidth(0) - headerMargin, 10000),
                                                           Qt::TextWordWrap, list->text(0));
    EXPECT_LE(title.width(), list->columnWidth(0) - headerMargin) << list->text(0).toStdString();
    EXPECT_LE(title.height(), header->height()) << list->text(0).toStdString();
    // Row 0 is the title, already checked against the header. The row heights belong to the
    // table's own rows, so the title row is subtracted again.
    for (int row = 1; row < list->rows(); ++row) {
        const QString text = list->text(row);
        const QRect needed = list->isWrapped() ? metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text)
                                               : metrics.boundingRect(text);
        EXPECT_LE(needed.width(), width) << text.toStdString();
        EXPECT_LE(needed.height(), list->rowHeight(row - list->fixedRows())) << text.toStdString();
    }
}

// A control too narrow for its lists side by side squeezes them; their texts
// wrap to the lists' widths instead of being cut off.
TEST_F(TavrelHost, EveryItemTextShowsWholeInSqueezedLists)
{
    form.show();
    pick(dd, 0, "Frame");
    pick(dd, 1, "R-13");
    ASSERT_TRUE(dd.Refresh());
    for (int level = 0; level < 3; ++level)
        expectTextsShowWhole(dd.iList(level));
    EXPECT_FALSE(dd.iList(0)->isWrapped());

    // The first two lists share what the third leaves: each about as wide as
    // the longest word of their texts and titles.
    const LevelList *first = dd.iList(0);
    const QFontMetrics metrics(first->font());
    const int margin = 2 * (first->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, first) + 1);
    // The longer of the two words, each measured in the font it is drawn with, plus the margins
    // and a few spare pixels. That is enough for single words but not for whole texts side by
    // side.
    const int share = std::max(metrics.horizontalAdvance("Builder's"),
                               first->horizontalHeader()->fontMetrics().horizontalAdvance("Insulation"))
                      + 2 * margin + 6;
    form.resize(dd.iList(2)->width() + 2 * share + 3, form.height());
    // Lets pending resize and layout events run before the sizes are used.
    QApplication::processEvents();
    ASSERT_TRUE(dd.Refresh());
    QApplication::processEvents();
    // Makes sure the list really is narrower than its text needs; otherwise the check for wrapping
    // would prove nothing.
    ASSERT_LT(first->width(), first->fittedColumnWidthTwips() / dd.twips());
    EXPECT_TRUE(first->isWrapped());
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        expectTextsShowWhole(dd.iList(level));
    }
    // Wide again, the lists show their texts on one line.
    form.resize(900, form.height());
    QApplication::processEvents();
    ASSERT_TRUE(dd.Refresh());
    EXPECT_FALSE(first->isWrapped());
    // Rows made taller for wrapped texts have to go back to the default height.
    for (int row = 0; row < first->rowCount(); ++row)
        EXPECT_EQ(first->rowHeight(row), first->verticalHeader()->defaultSectionSize());
    expectTextsShowWhole(first);
}

TEST_F(TavrelHost, ResizingPlacesTheOptionRowButtonsAndSideLists)
{
    form.show();
    const double tpp = dd.twips();
    const int width = static_cast<int>(std::lround(dd.width() * tpp));
    const int height = static_cast<int>(std::lround(dd.height() * tpp));
    // Positions are whole pixels, so a converted value may be off by a pixel, or by two where two
    // rounded values are added.
    EXPECT_NEAR(dd.frameDDType()->width() * tpp, width, tpp);
    EXPECT_NEAR((dd.mFavorite(0)->x() + dd.mFavorite(0)->width()) * tpp, width, 2 * tpp);
    // The third button ends where the second begins, and the first one ends at the control's right
    // edge.
    EXPECT_NEAR((dd.mFavorite(2)->x() + dd.mFavorite(2)->width()) * tpp, dd.mFavorite(1)->x() * tpp, 2 * tpp);
    // What the first and third buttons leave free is shared by three option buttons, each 10 twips
    // narrower than a third.
    const double free = width - (dd.mFavorite(0)->width() + dd.mFavorite(2)->width()) * tpp;
    EXPECT_NEAR(dd.lType(0)->width() * tpp, free / 3 - 10, 2 * tpp);
    for (LevelList *list : {dd.fList(), dd.rList()}) {
        // The favourites and recent lists fill the control from 15 twips in to its right and lower
        // edges.
        EXPECT_EQ(list->left(), 15);
        EXPECT_EQ(list->left() + list->twipsWidth(), width);
        EXPECT_EQ(list->top() + list->twipsHeight(), height);
    }

    // Too narrow for the option buttons: they keep their place.
    const QRect optionBefore = dd.lType(1)->geometry();
    // One pixel is left for the options. At 15 twips a pixel, a third less 10 would be 5 - 10 =
    // -5, no usable width, so the earlier geometry has to stay.
    form.resize(static_cast<int>((dd.mFavorite(0)->width() + dd.mFavorite(2)->width()) + 1), form.height());
    EXPECT_EQ(dd.lType(1)->geometry(), optionBefore);
}

TEST_F(TavrelHost, HidingTheOptionRowMovesTheListsToTheTop)
{
    form.show();
    ASSERT_TRUE(dd.setHideOptionButtons(true));
    EXPECT_TRUE(dd.frameDDType()->isHidden());
    EXPECT_TRUE(dd.mFavorite(0)->isHidden());
    EXPECT_TRUE(dd.mFavorite(2)->isHidden());
    // The resize makes the control place its lists again; their top and height are read only after
    // that.
    form.resize(form.width() + 10, form.height());
    EXPECT_EQ(dd.iList(0)->top(), 0);
    EXPECT_EQ(dd.iList(0)->twipsHeight(), static_cast<int>(std::lround(dd.height() * dd.twips())));
    ASSERT_TRUE(dd.setHideOptionButtons(false));
    EXPECT_FALSE(dd.frameDDType()->isHidden());
    form.resize(form.width() - 10, form.height());
    EXPECT_EQ(dd.iList(0)->top(), 390);
}

TEST_F(TavrelHost, RefreshChangesNothingWhilePausedOrWithoutATable)
{
    form.show();
    pick(dd, 0, "Frame");
    const QRect before = dd.iList(1)->twipsGeometry();
    // A width of 100 twips serves as a mark: a Refresh that does its work replaces it, one that
    // does nothing leaves it.
    dd.iList(1)->setTwipsWidth(100);
    dd.setPause(true);
    ASSERT_TRUE(dd.Refresh());
    EXPECT_EQ(dd.iList(1)->twipsWidth(), 100);
    dd.setPause(false);
    ASSERT_TRUE(dd.Refresh());
    EXPECT_EQ(dd.iList(1)->twipsGeometry(), before);
    // The name "0" leaves the control without a table to drill, so Refresh succeeds but moves
    // nothing.
    ASSERT_TRUE(dd.setTable("0"));
    dd.iList(0)->setTwipsWidth(100);
    ASSERT_TRUE(dd.Refresh());
    EXPECT_EQ(dd.iList(0)->twipsWidth(), 100);
}

TEST_F(TavrelHost, TheHelpListStandsBesideTheFirstListBeforeAPick)
{
    form.show();
    ASSERT_TRUE(dd.Refresh());
    const LevelList *first = dd.iList(0);
    // The help stands 45 twips to the right of the first list; the check allows one pixel for
    // rounding.
    const int left = first->left() + first->twipsWidth() + 45;
    EXPECT_FALSE(dd.lHelp()->isHidden());
    EXPECT_NEAR(dd.lHelp()->x(), left / dd.twips(), 1.0);
}

} // namespace

// ---- Keyboard and size ----------------------------------------------------

class TavrelKeyboard : public ::testing::Test {
protected:
    // Shows the form and waits until its window is active, since Qt has no focus widget for key
    // presses without an active window. The log is cleared last, so that it starts with what the
    // test itself does.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("mj8tables.mdb");
        corvane::Database db = corvane::Database::create(path);
        fillReferenceDatabase(db);
        db.close();
        form.dd->setMessenger(&messages);
        ASSERT_TRUE(form.configure(path, QString()));
        ASSERT_TRUE(dd.setEnabledProperty(true));
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        log.clear();
    }

    QWidget *focused() const { return QApplication::focusWidget(); }
    // The key goes to the widget with the focus, as the keyboard sends it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A failed ASSERT here ends only this helper, not the test that called it.
        ASSERT_NE(focused(), nullptr);
        QTest::keyClick(focused(), key, modifiers);
    }
    QString currentText(int level) const
    {
        const LevelList *list = dd.iList(level);
        return list->text(list->currentRowIndex());
    }

    QTemporaryDir dir;
    HostForm form{true};
    Tavrel &dd = *form.dd;
    RecordingMessenger messages;
    EventLog log{*form.dd};
};

TEST_F(TavrelKeyboard, HomeAndEndGoToTheFirstAndLastItemAndPickThem)
{
    dd.iList(0)->setFocus();
    // End goes to Panel and picks it. That type has several records for its path, so a message is
    // recorded on the way, which this test does not look at.
    press(Qt::Key_End);
    EXPECT_EQ(currentText(0), "Panel");
    press(Qt::Key_Home);
    EXPECT_EQ(currentText(0), "Frame");
    EXPECT_EQ(items(dd.iList(1)), QStringList({"None", "R-5", "R-11", "R-13", "R-19"}));
    dd.iList(1)->setFocus();
    press(Qt::Key_End);
    EXPECT_EQ(currentText(1), "R-19");
    EXPECT_EQ(dd.ItemSelected().toString(), "8") << "the only finish of R-19 is stepped over";
    press(Qt::Key_Home);
    EXPECT_EQ(currentText(1), "None");
    // None leads straight to key 5, so its finish needs no pick of its own, just as with R-19.
    EXPECT_EQ(dd.ItemSelected().toString(), "5");
    EXPECT_EQ(log.last(), "5");
}

TEST_F(TavrelKeyboard, TabMovesTheFocusThroughTheVisibleListsAndOutWithoutPicking)
{
    pick(dd, 0, "Frame");
    pick(dd, 1, "R-13");
    pick(dd, 2, "Brick");
    ASSERT_EQ(dd.ItemSelected().toString(), "4");
    log.clear();
    const QString path = dd.SelPath();

    dd.iList(0)->setFocus();
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), dd.iList(1));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), dd.iList(2));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), form.after) << "the last list hands the focus to the host's next field";
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), dd.iList(2));
    // Many platforms deliver Shift+Tab as Backtab, so both forms of the key are tried.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), dd.iList(1));

    // Backwards from the first list, past the option row, to the host's
    // previous field.
    dd.iList(0)->setFocus();
    int presses = 0;
    // The number of stops in the option row is left open, and the limit of ten presses ends the
    // loop if the focus never reaches the field.
    while (focused() != form.before && presses < 10) {
        press(Qt::Key_Tab, Qt::ShiftModifier);
        ++presses;
    }
    EXPECT_EQ(focused(), form.before);
    // Moving the focus must not count as a pick: no event, and the same key and path as before.
    EXPECT_TRUE(log.keys.isEmpty()) << log.keys.join(",").toStdString();
    EXPECT_EQ(dd.ItemSelected().toString(), "4");
    EXPECT_EQ(dd.SelPath(), path);
}

TEST_F(TavrelKeyboard, HiddenListsAreSkippedByTab)
{
    pick(dd, 0, "Block"); // its one insulation and finish are stepped over
    ASSERT_TRUE(dd.iList(1)->isHidden());
    log.clear();
    dd.iList(0)->setFocus();
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), form.after);
    EXPECT_TRUE(log.keys.isEmpty());
    EXPECT_EQ(dd.ItemSelected().toString(), "6");
}

// No database is bound, so the control's height comes from its size hints and the layout alone.
TEST(TavrelSize, APlainLayoutGivesTheControlRoomForItsListRows)
{
    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    auto *field = new QLineEdit(&host);
    auto *dd = new Tavrel(&host);
    layout->addWidget(field);
    layout->addWidget(dd);
    // Sizes the host to its layout's hint, so the control should get at least the height it asks
    // for.
    host.adjustSize();
    host.show();
    QApplication::processEvents();
    const int rowHeight = dd->iList(0)->verticalHeader()->defaultSectionSize();
    EXPECT_GE(dd->height(), dd->sizeHint().height());
    EXPECT_GE(dd->iList(0)->height(), 5 * rowHeight) << "the first list shows its header and some items";
    EXPECT_GE(dd->minimumSizeHint().height(), 3 * rowHeight);
    EXPECT_LE(dd->minimumSizeHint().height(), dd->sizeHint().height());

    // Without the option row the control needs that much less.
    const int withRow = dd->sizeHint().height();
    ASSERT_TRUE(dd->setHideOptionButtons(true));
    EXPECT_LT(dd->sizeHint().height(), withRow);
}
