// The drill-down engine on an in-memory row source: level queries, picks,
// automatic steps, kept picks, the final lookup, views and the selection path.
#include "drilldowntesting.h"

#include "controls/drilldown/tavrelmembers.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTest>
#include <QMetaClassInfo>
#include <QMetaProperty>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

using namespace tavrel;
using namespace tavrel::testing;

namespace {

// A control whose host gave it no row source fails to open with a failure
// that says so, answers the name lookups with false, and comes back to that
// state when its source is taken away.
TEST(DrillEngineWithoutSource, OpeningFailsAndNamesTheMissingSource)
{
    Tavrel control;
    RecordingMessenger messages;
    control.setMessenger(&messages);
    // The second round begins after the source was taken away, so it checks that the control
    // really returns to its first state and does not keep anything from the source it had.
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(control.setDatabase("reference.db"));
        EXPECT_EQ(control.lastError().number, ErrorNumber::DatabaseEngine);
        EXPECT_TRUE(control.lastError().description.contains("no row source"))
            << control.lastError().description.toStdString();
        EXPECT_FALSE(control.TableExists("constructions"));
        EXPECT_FALSE(control.QueryExists("constructionview"));
        control.setRowSource(std::make_unique<FakeRowSource>());
        // OpenDB succeeds although the setDatabase call before it failed: supplying a source is
        // enough to recover.
        EXPECT_TRUE(control.OpenDB());
        control.setRowSource(nullptr);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

// Each field between the bars is one level of lists, from left to right; TypeOrder therefore ends
// at the third level and NumberOrder at the second.
const QString TypeOrder = QStringLiteral("Type|Insulation|Finish");
const QString NumberOrder = QStringLiteral("Number|Type");

// Holds a control wired to a fake source with the same thirteen records twice, once as a table and
// once as a saved query. The control owns the source; the source pointer only borrows it and dies
// with it if another source is assigned. The control must be declared before the log, which
// connects to it while the fixture is being constructed.
class DrillEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto fake = std::make_unique<FakeRowSource>();
        fake->addTable("constructions", fakeConstructionTable());
        FakeTable view = fakeConstructionTable();
        view.isQuery = true;
        fake->addTable("constructionview", view);
        // Taken before the move, which leaves fake empty.
        source = fake.get();
        control.setRowSource(std::move(fake));
        control.setMessenger(&messages);
        control.resize(900, 300);
    }

    // The hosts' order: password, database, table, options, names and
    // orders, key field, then Reset.
    void configure(const QString &firstOrder = TypeOrder, bool hideIfOnlyOne = true)
    {
        // These assertions end only configure when they fail, so the test body still runs and may
        // report follow-up failures.
        ASSERT_TRUE(control.setDatabasePW("secret"));
        ASSERT_TRUE(control.setDatabase("reference.db"));
        ASSERT_TRUE(control.setTable("constructions"));
        ASSERT_TRUE(control.setOrderBy("Insulation-insnum"));
        ASSERT_TRUE(control.setHideIfOnlyOne(hideIfOnlyOne));
        ASSERT_TRUE(control.setDD1Name("Type Selection"));
        ASSERT_TRUE(control.setDd1list(firstOrder));
        ASSERT_TRUE(control.setDD2Name("Number Selection"));
        ASSERT_TRUE(control.setDD2List(NumberOrder));
        ASSERT_TRUE(control.setItemKeyField("ID"));
        // The assignments and the Reset raise events of their own. Clearing the log afterwards
        // lets a test count only what it causes itself.
        control.Reset();
        log.clear();
    }

    Tavrel control;
    RecordingMessenger messages;
    FakeRowSource *source = nullptr;
    EventLog log{control};
};

// An order needs at least two fields and the table a name other than empty or "0"; otherwise a
// Reset leaves the first list without even a header row, raises no event and records no error.
TEST_F(DrillEngine, FillsNothingAndRaisesNothingWhileInert)
{
    struct Case {
        const char *name;
        QString table;
        QString order;
    };
    const Case cases[] = {
        {"no table", "", TypeOrder},
        {"table zero", "0", TypeOrder},
        {"one-field order", "constructions", "Type"},
        {"empty order", "constructions", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The order is assigned before the table. The other way round, the third case would pair
        // the table constructions with the TypeOrder left from the case before, and the control
        // would be active for a moment.
        ASSERT_TRUE(control.setDd1list(c.order));
        ASSERT_TRUE(control.setTable(c.table));
        EXPECT_TRUE(control.Reset().isNull());
        EXPECT_EQ(control.iList(0)->rows(), 0);
        EXPECT_TRUE(log.keys.isEmpty());
        EXPECT_EQ(control.lastError().number, 0);
    }
}

// The five types appear in the order of their first record, since OrderBy has no pair for Type.
// Row 0 carries the field name, and the help text stays in place of the deeper levels until
// something is picked.
TEST_F(DrillEngine, ResetFillsTheFirstLevelAndRaisesAnEmptyKey)
{
    configure();
    control.Reset();
    EXPECT_EQ(items(control.iList(0)), QStringList({"Frame", "Block", "Builder's Log", "Steel", "Panel"}));
    EXPECT_EQ(control.iList(0)->text(0, 0), "Type");
    EXPECT_FALSE(control.lHelp()->isHidden());
    for (int i = 1; i < Tavrel::LevelCount; ++i)
        EXPECT_TRUE(control.iList(i)->isHidden()) << i;
    EXPECT_EQ(log.keys, QStringList({""}));
    EXPECT_EQ(control.ItemSelected().toString(), "");
}

// Assigning the same value again still rebuilds, and so does assigning the second order while the
// first is active. Each of the three calls raises one empty key.
TEST_F(DrillEngine, AssigningTableOrAnOrderRebuildsEachTime)
{
    configure();
    control.setTable("constructions");
    control.setDd1list(TypeOrder);
    control.setDD2List(NumberOrder);
    EXPECT_EQ(log.keys, QStringList({"", "", ""}));
}

// Seven Frame records hold five insulations, whose insnum values 0, 5, 11, 13 and 19 give the
// order shown. A pick above the last level raises an empty key, as the item is not yet settled.
TEST_F(DrillEngine, APickFillsTheNextLevelOrderedByItsOrderByPair)
{
    configure();
    pick(control, 0, "Frame");
    EXPECT_EQ(items(control.iList(1)), QStringList({"None", "R-5", "R-11", "R-13", "R-19"}));
    EXPECT_FALSE(control.iList(1)->isHidden());
    EXPECT_TRUE(control.lHelp()->isHidden());
    EXPECT_EQ(log.keys, QStringList({""}));
    EXPECT_EQ(control.ItemSelected().toString(), "");
}

// A pair is field, hyphen, order column. Of two pairs for one field the later wins, a name in
// another case does not match, and a text without a hyphen is ignored.
TEST_F(DrillEngine, OrderByAppliesTheLastPairNamingTheFieldExactly)
{
    struct Case {
        const char *orderBy;
        std::optional<QString> column;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {"Insulation-insnum", QString("insnum")},
        {"Insulation-Number|Insulation-insnum", QString("insnum")},
        {"insulation-insnum", std::nullopt},
        {"Insulation", std::nullopt},
        {"Type-ID", std::nullopt},
    };
    configure();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.orderBy);
        control.setOrderBy(c.orderBy);
        control.Reset();
        pick(control, 0, "Frame");
        // Frame offers several insulations, so no automatic step follows the pick and the last
        // logged query is the one that filled the second level.
        const LevelQuery &query = source->queries.last();
        EXPECT_EQ(query.field, "Insulation");
        EXPECT_EQ(query.orderColumn, c.column);
        ASSERT_EQ(query.conditions.size(), 1);
        EXPECT_EQ(query.conditions[0].field, "Type");
        EXPECT_EQ(query.conditions[0].value, "Frame");
    }
    control.setOrderBy("");
    control.Reset();
    pick(control, 0, "Frame");
    // Without an order column the values keep record order: R-11 from record 1, R-13 from 3, None
    // from 5, R-19 from 8 and R-5 from 9.
    EXPECT_EQ(items(control.iList(1)), QStringList({"R-11", "R-13", "None", "R-19", "R-5"}));
}

// The last pick turns the three chosen texts into conditions on Type, Insulation and Finish and
// selects the key field with them. Only record 4 is Frame, R-13 and Brick, so the third event
// carries 4 after two empty ones.
TEST_F(DrillEngine, PickingTheLastLevelLooksTheKeyUp)
{
    configure();
    pick(control, 0, "Frame");
    pick(control, 1, "R-13");
    pick(control, 2, "Brick");
    EXPECT_EQ(control.ItemSelected().toString(), "4");
    EXPECT_EQ(log.keys, QStringList({"", "", "4"}));
    EXPECT_EQ(control.chosenPathText(), "Frame, R-13, Brick");
    const LevelQuery &lookup = source->queries.last();
    EXPECT_EQ(lookup.field, "ID");
    ASSERT_EQ(lookup.conditions.size(), 3);
    EXPECT_EQ(lookup.conditions[2].type, FieldType::Text);
}

// Block has one record, so R-5 and then Stucco are taken without a pick and the key 6 follows from
// one user action. The hidden list has no width but its row 1 is still current, which is what
// keeps the level part of the path.
TEST_F(DrillEngine, SingleItemLevelsAreHiddenAndTakenWhenHideIfOnlyOne)
{
    configure(TypeOrder, true);
    pick(control, 0, "Block");
    EXPECT_TRUE(control.iList(1)->isHidden());
    EXPECT_EQ(control.iList(1)->twipsWidth(), 0);
    EXPECT_EQ(control.iList(1)->currentRowIndex(), 1);
    EXPECT_TRUE(control.iList(2)->isHidden());
    EXPECT_EQ(control.ItemSelected().toString(), "6");
    ASSERT_FALSE(log.keys.isEmpty());
    EXPECT_EQ(log.last(), "6");
}

// HideIfOnlyOne decides only whether a single-item level is shown. The item is taken in both
// settings, so the result is again 6.
TEST_F(DrillEngine, SingleItemLevelsStayVisibleAndAreTakenWithoutHideIfOnlyOne)
{
    configure(TypeOrder, false);
    pick(control, 0, "Block");
    EXPECT_FALSE(control.iList(1)->isHidden());
    EXPECT_EQ(control.iList(1)->currentRowIndex(), 1);
    EXPECT_FALSE(control.iList(2)->isHidden());
    EXPECT_EQ(control.iList(2)->currentRowIndex(), 1);
    EXPECT_EQ(control.ItemSelected().toString(), "6");
    EXPECT_EQ(log.last(), "6");
}

// Steel also has R-11, and R-11 in Steel has Siding, so both deeper picks survive the change and
// the path leads to record 10 in place of record 1.
TEST_F(DrillEngine, AChangeHigherUpKeepsDeeperPicksThatStillOccur)
{
    configure();
    pick(control, 0, "Frame");
    pick(control, 1, "R-11");
    pick(control, 2, "Siding");
    log.clear();
    pick(control, 0, "Steel");
    EXPECT_EQ(control.iList(1)->text(control.iList(1)->currentRowIndex()), "R-11");
    EXPECT_EQ(control.ItemSelected().toString(), "10");
    EXPECT_EQ(log.last(), "10");
}

// Steel has no insulation None, so that level loses its pick. It offers two items, R-11 and R-13,
// so neither is taken automatically and the key stays empty.
TEST_F(DrillEngine, AChangeHigherUpDropsADeeperPickThatNoLongerOccurs)
{
    configure();
    pick(control, 0, "Frame");
    pick(control, 1, "None");
    pick(control, 2, "Siding");
    log.clear();
    pick(control, 0, "Steel");
    EXPECT_EQ(control.iList(1)->currentRowIndex(), -1);
    EXPECT_EQ(items(control.iList(1)), QStringList({"R-11", "R-13"}));
    EXPECT_EQ(control.ItemSelected().toString(), "");
    EXPECT_EQ(log.keys, QStringList({""}));
}

TEST_F(DrillEngine, AKeptPickFollowedByASingleNewItemStillCompletesThePath)
{
    // Frame/R-11/Brick, then Steel: R-11 is kept, Brick is gone and Steel
    // R-11 offers Siding alone, which is taken as a single item.
    configure();
    pick(control, 0, "Frame");
    pick(control, 1, "R-11");
    pick(control, 2, "Brick");
    log.clear();
    pick(control, 0, "Steel");
    EXPECT_EQ(control.ItemSelected().toString(), "10");
    EXPECT_EQ(log.last(), "10");
}

// While paused, the list's own row still moves, but the control runs no query, raises no event and
// gives an empty SelPath.
TEST_F(DrillEngine, APickWhilePausedOrOnTheHeaderChangesNothing)
{
    configure();
    pick(control, 0, "Frame");
    log.clear();
    control.setPause(true);
    // Compared again at the end of the test, so lifting the pause and clearing the row must not
    // cause a query either.
    const int queries = source->queries.size();
    pick(control, 1, "R-11");
    EXPECT_EQ(source->queries.size(), queries);
    EXPECT_TRUE(log.keys.isEmpty());
    EXPECT_EQ(control.SelPath(), "");
    control.setPause(false);

    control.iList(1)->setCurrentRowIndex(-1);
    log.clear();
    // With no current row, a click signal has nothing to pick and is ignored.
    emit control.iList(1)->rowClicked();
    EXPECT_TRUE(log.keys.isEmpty());
    EXPECT_EQ(source->queries.size(), queries);
}

// Vented has the type Other, which the fake compares as exact text. Frame with 0 leaves records 2
// and 4, listed as 12B and 12D, and 12D then gives the key 4.
TEST_F(DrillEngine, ALevelOfAnUnlistedFieldTypeStillFiltersByItsValue)
{
    configure("Type|Vented|Number");
    pick(control, 0, "Frame");
    EXPECT_EQ(items(control.iList(1)), QStringList({"-1", "0"}));
    pick(control, 1, "0");
    const LevelQuery &query = source->queries.last();
    ASSERT_EQ(query.conditions.size(), 2);
    EXPECT_EQ(query.conditions[1].type, FieldType::Other);
    EXPECT_EQ(items(control.iList(2)), QStringList({"12B", "12D"}));
    pick(control, 2, "12D");
    EXPECT_EQ(control.ItemSelected().toString(), "4");
}

// Records 12 and 13 agree in Type, Insulation and Finish. Picking Panel takes R-7 and Vinyl as
// single items, and the final lookup then finds two keys: the control warns and leaves the key
// empty.
TEST_F(DrillEngine, SeveralMatchingRecordsAreReportedInsteadOfTakingTheFirst)
{
    configure();
    pick(control, 0, "Panel");
    EXPECT_EQ(control.ItemSelected().toString(), "");
    EXPECT_EQ(log.last(), "");
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].first, MessageIcon::Warning);
    EXPECT_TRUE(messages.messages[0].second.contains("More than one item matches"))
        << messages.texts().join("|").toStdString();
}

// The path of record 13 also fits record 12. An assigned key is already known, so it is kept and
// sent with the event, without the warning that a user's pick would bring.
TEST_F(DrillEngine, AssigningTheKeyOfARecordWithRepeatedValuesKeepsThatKey)
{
    configure();
    ASSERT_TRUE(control.setItemSelected("13"));
    EXPECT_EQ(control.ItemSelected().toString(), "13");
    EXPECT_EQ(log.last(), "13");
    EXPECT_TRUE(messages.messages.isEmpty());
}

// The failed rebuild reports through the return value and lastError; the single message comes from
// the key assignment. That assignment still succeeds and stores 4, although no record could be
// looked up.
TEST_F(DrillEngine, AMissingTableFailsTheRebuildAndWarnsOnAKeyLookup)
{
    configure();
    EXPECT_FALSE(control.setTable("nothing"));
    EXPECT_EQ(control.lastError().number, 3078);
    EXPECT_TRUE(control.setItemSelected("4"));
    EXPECT_EQ(messages.texts(), QStringList({"Table or query not found!"}));
    EXPECT_EQ(messages.messages[0].first, MessageIcon::Warning);
    EXPECT_EQ(control.ItemSelected().toString(), "4");
}

// A table and a saved query are told apart by name lookup, and an unknown name is an answer, not
// an error. Once assigned as Table, the query drills just as the table does.
TEST_F(DrillEngine, TableAndQueryLookupsAnswerWithoutFailing)
{
    configure();
    EXPECT_TRUE(control.TableExists("constructions"));
    EXPECT_FALSE(control.QueryExists("constructions"));
    EXPECT_TRUE(control.QueryExists("constructionview"));
    EXPECT_FALSE(control.TableExists("constructionview"));
    EXPECT_FALSE(control.TableExists("nothing"));
    EXPECT_EQ(control.lastError().number, 0);
    ASSERT_TRUE(control.setTable("constructionview"));
    pick(control, 0, "Frame");
    pick(control, 1, "R-13");
    pick(control, 2, "Brick");
    EXPECT_EQ(control.ItemSelected().toString(), "4");
}

// A level without a pick contributes an empty part, so two picks of three leave a trailing bar.
TEST_F(DrillEngine, SelPathReadsTheChosenTextOfEveryLevel)
{
    configure();
    pick(control, 0, "Frame");
    pick(control, 1, "R-13");
    EXPECT_EQ(control.SelPath(), "Frame|R-13|");
    pick(control, 2, "Brick");
    EXPECT_EQ(control.SelPath(), "Frame|R-13|Brick");
}

// With a one-field order there are no lists to read, so SelPath returns the text last assigned.
// The recent view behaves likewise: the Frame pick made there does not alter the stored Block
// path.
TEST_F(DrillEngine, SelPathReadsTheStoredPathWithoutAnActiveOrder)
{
    configure("Type");
    control.setSelPath("Frame|R-13|Brick");
    EXPECT_EQ(control.SelPath(), "Frame|R-13|Brick");
    configure();
    control.setSelPath("Block|R-5|Stucco");
    control.setDDIndex(2); // the recent view
    pick(control, 0, "Frame");
    EXPECT_EQ(control.SelPath(), "Block|R-5|Stucco");
}

// Key 10 is chosen first so that the lists hold Steel's items and must really be refilled.
// Replaying the path raises a single event with the final key, where the same three user picks
// raise two empty keys before it.
TEST_F(DrillEngine, AssigningSelPathRebuildsTheListsWithOneEventAtTheLastLevel)
{
    configure();
    control.setItemSelected("10");
    log.clear();
    ASSERT_TRUE(control.setSelPath("Frame|R-13|Brick"));
    EXPECT_EQ(log.keys, QStringList({"4"}));
    EXPECT_EQ(control.ItemSelected().toString(), "4");
    EXPECT_EQ(control.SelPath(), "Frame|R-13|Brick");
    EXPECT_EQ(items(control.iList(1)), QStringList({"None", "R-5", "R-11", "R-13", "R-19"}));
    EXPECT_TRUE(control.lHelp()->isHidden());
}

// Nothing can be replayed without a first-level choice, so the remaining parts are dropped and one
// empty key is raised.
TEST_F(DrillEngine, AssigningSelPathWithAnEmptyFirstPartIsAReset)
{
    configure();
    control.setSelPath("Frame|R-13|Brick");
    log.clear();
    control.setSelPath("|R-13|Brick");
    EXPECT_EQ(log.keys, QStringList({""}));
    EXPECT_TRUE(control.iList(1)->isHidden());
    EXPECT_EQ(control.ItemSelected().toString(), "");
}

// Frame has no R-99, so the replay leaves the second level without a pick. The earlier key 10 must
// not survive, yet the call succeeds and raises no event.
TEST_F(DrillEngine, AssigningSelPathWithAMissingPartLeavesNoItemChosen)
{
    configure();
    control.setItemSelected("10");
    log.clear();
    ASSERT_TRUE(control.setSelPath("Frame|R-99|Brick"));
    EXPECT_EQ(control.iList(1)->currentRowIndex(), -1);
    EXPECT_EQ(control.ItemSelected().toString(), "");
    EXPECT_TRUE(log.keys.isEmpty());
}

// Four parts do not fit three levels. The assignment that follows checks that a replay which
// failed partway leaves no state behind to disturb the next one.
TEST_F(DrillEngine, AssigningSelPathWithTooManyPartsFailsAndRecovers)
{
    configure();
    EXPECT_FALSE(control.setSelPath("Frame|R-13|Brick|Extra"));
    EXPECT_NE(control.lastError().number, 0);
    ASSERT_TRUE(control.setSelPath("Frame|R-13|Brick"));
    EXPECT_EQ(control.ItemSelected().toString(), "4");
}

// The control finds the record for the key and replays its values as picks. A key that no record
// has, such as 99, is stored as it is while the lists keep the previous choice and no event is
// raised. An empty key clears the lists.
TEST_F(DrillEngine, AssigningItemSelectedReplaysThePicks)
{
    configure();
    ASSERT_TRUE(control.setItemSelected("10"));
    EXPECT_EQ(control.SelPath(), "Steel|R-11|Siding");
    EXPECT_EQ(control.ItemSelected().toString(), "10");
    EXPECT_EQ(log.last(), "10");

    log.clear();
    ASSERT_TRUE(control.setItemSelected("99"));
    EXPECT_EQ(control.ItemSelected().toString(), "99");
    EXPECT_EQ(control.SelPath(), "Steel|R-11|Siding");
    EXPECT_TRUE(log.keys.isEmpty());

    ASSERT_TRUE(control.setItemSelected(""));
    EXPECT_EQ(log.keys, QStringList({""}));
    EXPECT_EQ(control.SelPath(), "||");
}

TEST_F(DrillEngine, AssigningTheKeyZeroClearsTheChoiceAsTheEmptyKeyDoes)
{
    // Editors give 0 for an item without a construction: the lists must not
    // go on showing, and SelPath return, the previous item's choice.
    for (const QVariant &key : {QVariant(QString("0")), QVariant(0), QVariant(QString())}) {
        SCOPED_TRACE(key.toString().toStdString());
        // Every key starts from a chosen record 10, so a path left over from it would be noticed.
        configure();
        ASSERT_TRUE(control.setItemSelected("10"));
        ASSERT_EQ(control.SelPath(), "Steel|R-11|Siding");
        log.clear();
        ASSERT_TRUE(control.setItemSelected(key));
        EXPECT_EQ(control.ItemSelected().toString(), "");
        EXPECT_EQ(control.SelPath(), "||");
        EXPECT_EQ(log.keys, QStringList({""}));
        EXPECT_TRUE(control.iList(1)->isHidden());
    }
}

// The order is inactive, so there are no lists to bring in line with the key and the source is not
// asked anything.
TEST_F(DrillEngine, AssigningItemSelectedWithAOneFieldOrderOnlyStoresTheKey)
{
    configure("Type");
    const int queries = source->queries.size();
    ASSERT_TRUE(control.setItemSelected("4"));
    EXPECT_EQ(control.ItemSelected().toString(), "4");
    EXPECT_EQ(source->queries.size(), queries);
}

// Indexes 0 and 1 choose an order, 2 the recent list and 3 the favourites. The two views only
// change what is shown: the key stays, and DDIndex still reads 0 after 3 was assigned.
TEST_F(DrillEngine, RecentAndFavouriteViewsKeepTheKeyAndRaiseNothing)
{
    configure();
    control.setItemSelected("4");
    log.clear();
    ASSERT_TRUE(control.setDDIndex(3));
    EXPECT_EQ(control.ItemSelected().toString(), "4");
    EXPECT_EQ(control.DDIndex(), 0);
    EXPECT_FALSE(control.fList()->isHidden());
    EXPECT_TRUE(control.iList(0)->isHidden());
    EXPECT_TRUE(control.mFavorite(0)->isHidden());
    EXPECT_FALSE(control.mFavorite(1)->isHidden());
    ASSERT_TRUE(control.setDDIndex(2));
    EXPECT_FALSE(control.rList()->isHidden());
    EXPECT_TRUE(log.keys.isEmpty());

    ASSERT_TRUE(control.setDDIndex(1));
    // Going to the other order is a real rebuild, so it raises an empty key. The first level now
    // lists Number, which differs in all thirteen records.
    EXPECT_EQ(log.keys, QStringList({""}));
    EXPECT_EQ(control.DDIndex(), 1);
    EXPECT_EQ(control.iList(0)->text(0, 0), "Number");
    EXPECT_EQ(items(control.iList(0)).size(), 13);
}

// The value is stored before it is refused, so reading DDIndex after the failure gives 5, not the
// earlier index.
TEST_F(DrillEngine, AnInvalidDDIndexIsStoredAndFails)
{
    configure();
    EXPECT_FALSE(control.setDDIndex(5));
    EXPECT_EQ(control.lastError().number, ErrorNumber::InvalidIndex);
    EXPECT_EQ(control.DDIndex(), 5);
}

// SelectionTree refuses assignment in both modes, with 382 at run time and 387 at design time.
// SelPath can be assigned at run time and is refused only at design time, where it reads as a
// single quotation mark.
TEST_F(DrillEngine, ReadOnlyMembersRefuseAssignment)
{
    EXPECT_FALSE(control.setSelectionTree("a|b"));
    EXPECT_EQ(control.lastError().number, 382);
    control.setDesignTime(true);
    EXPECT_FALSE(control.setSelectionTree("a|b"));
    EXPECT_EQ(control.lastError().number, 387);
    EXPECT_FALSE(control.setSelPath("a|b"));
    EXPECT_EQ(control.lastError().number, 387);
    EXPECT_EQ(control.SelectionTree(), "");
    EXPECT_EQ(control.SelPath(), "\"");
}

// The clear button raises two empty keys while an order is shown, but one when pressed in the
// favourites view. The chosen key is gone in both cases.
TEST_F(DrillEngine, ClearStartsOverAndRaisesAnEmptyKey)
{
    configure();
    pick(control, 0, "Block");
    log.clear();
    control.mFavorite(2)->click();
    EXPECT_EQ(log.keys, QStringList({"", ""}));
    EXPECT_EQ(control.ItemSelected().toString(), "");

    control.setItemSelected("6");
    control.setDDIndex(3);
    log.clear();
    control.mFavorite(2)->click();
    EXPECT_EQ(log.keys, QStringList({""}));
    EXPECT_EQ(control.ItemSelected().toString(), "");
}

// Number 12C has one Type, which is taken automatically, so a single pick reaches record 3. The
// stored description and path are still written in the fields of the first order, Type, Insulation
// and Finish. The click also creates the favourites table, which did not exist before.
TEST_F(DrillEngine, FavouritesFollowTheFirstOrderWhicheverOrderWasActive)
{
    configure();
    control.setDDIndex(1);
    pick(control, 0, "12C");
    ASSERT_EQ(control.ItemSelected().toString(), "3");
    control.mFavorite(0)->click();
    ASSERT_TRUE(source->hasFavoritesTable());
    ASSERT_EQ(source->storedFavorites().size(), 1);
    const Favorite &favorite = source->storedFavorites().first();
    EXPECT_EQ(favorite.table, "constructions");
    EXPECT_EQ(favorite.idField, "ID");
    EXPECT_EQ(favorite.idText, "3");
    EXPECT_EQ(favorite.description, "Frame, R-13, Siding");
    EXPECT_EQ(favorite.selPath, "Frame|R-13|Siding");
    EXPECT_EQ(messages.texts(), QStringList({"Item added."}));
}

// An empty key and the key 0 both count as nothing chosen, so the button answers with the same
// message and stores nothing.
TEST_F(DrillEngine, AFavouriteNeedsAChosenKeyOtherThanZero)
{
    // A record whose key is the number 0, reached by drilling.
    FakeTable zeros;
    zeros.columns = QStringList{"ID", "Type", "Finish"};
    zeros.types = {FieldType::Long, FieldType::Text, FieldType::Text};
    zeros.rows = {{"0", "Odd", "Plain"}, {"1", "Odd", "Rough"}};
    source->addTable("zeros", zeros);
    configure();
    for (const char *key : {"", "0"}) {
        SCOPED_TRACE(key);
        messages.messages.clear();
        if (QString(key).isEmpty()) {
            control.Reset();
        } else {
            ASSERT_TRUE(control.setDd1list("Type|Finish"));
            ASSERT_TRUE(control.setTable("zeros"));
            // Both records have the type Odd, so level 0 has one item and is taken on its own; the
            // first real choice is at level 1.
            pick(control, 1, "Plain");
            ASSERT_EQ(control.ItemSelected().toString(), "0");
        }
        control.mFavorite(0)->click();
        EXPECT_EQ(messages.texts(), QStringList({"You must fully select an item before adding it to the favorites."}));
        EXPECT_TRUE(source->storedFavorites().isEmpty());
    }
}

// The click creates the favourites table before it looks at the view, so the table exists
// afterwards although no favourite was stored and no message shown.
TEST_F(DrillEngine, AddingAFavouriteInTheRecentViewOnlyCreatesTheTable)
{
    configure();
    control.setItemSelected("4");
    control.setDDIndex(2);
    control.mFavorite(0)->click();
    EXPECT_TRUE(source->hasFavoritesTable());
    EXPECT_TRUE(source->storedFavorites().isEmpty());
    EXPECT_TRUE(messages.messages.isEmpty());
}

// Lists beyond the three levels in use are switched too. Button 1, which removes a favourite,
// keeps its state, and the list text changes to the palette's Mid colour while disabled and back
// to WindowText.
TEST_F(DrillEngine, EnabledReachesTheInnerPartsButNotRemoveFavorite)
{
    configure();
    ASSERT_TRUE(control.setEnabledProperty(false));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(control.lType(i)->isEnabled()) << i;
    for (int i = 0; i < Tavrel::LevelCount; ++i)
        EXPECT_FALSE(control.iList(i)->isEnabled()) << i;
    EXPECT_FALSE(control.fList()->isEnabled());
    EXPECT_FALSE(control.rList()->isEnabled());
    EXPECT_FALSE(control.lHelp()->isEnabled());
    EXPECT_FALSE(control.mFavorite(0)->isEnabled());
    EXPECT_TRUE(control.mFavorite(1)->isEnabled());
    EXPECT_FALSE(control.mFavorite(2)->isEnabled());
    EXPECT_EQ(control.iList(0)->textColor(), QApplication::palette().color(QPalette::Mid));
    ASSERT_TRUE(control.setEnabledProperty(true));
    EXPECT_TRUE(control.iList(3)->isEnabled());
    EXPECT_EQ(control.iList(0)->textColor(), QApplication::palette().color(QPalette::WindowText));
}

// No database or table is set here: these members need none. A caption that was never assigned
// shows the member's own name, while an assigned empty caption stays empty.
TEST_F(DrillEngine, StoredOnlyValuesReadBackAndCaptionsChangeAtOnce)
{
    control.setBackColor(0x123456);
    control.setForeColor(0x654321);
    control.setBackStyle(1);
    control.setBorderStyle(1);
    control.setShowRecent(true);
    control.setShowFavorites(true);
    control.setFillWidth(true);
    EXPECT_EQ(control.BackColor(), 0x123456);
    EXPECT_EQ(control.ForeColor(), 0x654321);
    EXPECT_EQ(control.BackStyle(), 1);
    EXPECT_EQ(control.BorderStyle(), 1);
    EXPECT_TRUE(control.ShowRecent());
    EXPECT_TRUE(control.ShowFavorites());
    EXPECT_TRUE(control.FillWidth().toBool());
    EXPECT_EQ(control.lType(0)->text(), "DD1Name");
    control.setDD1Name("");
    control.setDD2Name("Number Selection");
    EXPECT_EQ(control.lType(0)->text(), "");
    EXPECT_EQ(control.lType(1)->text(), "Number Selection");
}

TEST_F(DrillEngine, TheConnectionUsesTheAssignedPasswordOrTheDefault)
{
    EXPECT_EQ(control.DatabasePW(), Tavrel::defaultDatabasePassword());
    EXPECT_EQ(Tavrel::defaultDatabasePassword().size(), 1);
    control.setDatabase("reference.db");
    EXPECT_EQ(source->lastPassword, Tavrel::defaultDatabasePassword());
    control.setDatabasePW("");
    control.OpenDB();
    EXPECT_EQ(source->lastPassword, "");
    // The failure strikes the next open only. The new path is kept although it could not be
    // opened, so Database reads other.db.
    source->failNextOpen = Failure(3031, "Not a valid password.");
    EXPECT_FALSE(control.setDatabase("other.db"));
    EXPECT_EQ(control.lastError().number, 3031);
    EXPECT_EQ(control.Database(), "other.db");
}

// The fake fails only inside open, so this also shows that a pick opens the source again after
// configure has opened it. A pick has no return value to carry the error, so the stepFailed signal
// brings it to the host, once and without a message box.
TEST_F(DrillEngine, AFailedStepTheUserStartedIsPassedToTheHost)
{
    configure();
    int failures = 0;
    int number = 0;
    QObject::connect(&control, &Tavrel::stepFailed, &control, [&](int n, const QString &, const QString &) {
        ++failures;
        number = n;
    });
    source->failNextOpen = Failure(3024, "Could not find file.");
    pick(control, 0, "Frame");
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(number, 3024);
    EXPECT_TRUE(messages.messages.isEmpty());
}

// Names are checked through the meta object because hosts find members by text, where a change of
// case such as dd1list to DD1List would go unnoticed by the compiler.
TEST_F(DrillEngine, EveryMemberOfTheInterfaceIsThereByName)
{
    const QMetaObject *meta = control.metaObject();
    const char *properties[] = {
        "BackColor",    "ForeColor",         "Enabled",       "BackStyle",     "BorderStyle",
        "Table",        "ShowRecent",        "ShowFavorites", "DDIndex",       "DD1Name",
        "dd1list",      "DD2Name",           "DD2List",       "SelectionTree", "ItemKeyField",
        "ItemSelected", "Database",          "FillWidth",     "HelpText",      "FontRadioButtons",
        "FontButtons",  "FontHelpText",      "Font",          "SelPath",       "HideIfOnlyOne",
        "Pause",        "HideOptionButtons", "OrderBy",       "DatabasePW"};
    for (const char *name : properties) {
        const int index = meta->indexOfProperty(name);
        ASSERT_GE(index, 0) << name;
        // Members that refuse assignment, such as SelectionTree, must be writable here as well:
        // the refusal comes from the setter with its error number.
        EXPECT_TRUE(meta->property(index).isWritable()) << name;
    }
    // Methods are looked up by full signature, so a changed parameter type fails as well as a
    // changed name.
    for (const char *method : {"Refresh()", "TableExists(QString)", "QueryExists(QString)", "Reset()", "OpenDB()",
                               "CloseDB()", "SetInIDE()", "ItemSelChange(QString)"})
        EXPECT_GE(meta->indexOfMethod(method), 0) << method;
    EXPECT_STREQ(meta->classInfo(meta->indexOfClassInfo("ProgID")).value(), "PellixDrillDown.Tavrel");

    // The interface table: each entry names a member or event of the class,
    // and no two share a dispatch identifier.
    QSet<std::uint32_t> ids;
    for (const MemberInfo &member : InterfaceMembers) {
        // An entry may be a property or a method. Only the name is compared for methods, since the
        // table holds no parameters.
        bool found = meta->indexOfProperty(member.name) >= 0;
        for (int i = 0; !found && i < meta->methodCount(); ++i)
            found = meta->method(i).name() == member.name;
        EXPECT_TRUE(found) << member.name;
        EXPECT_FALSE(ids.contains(member.dispatchId)) << member.name;
        ids.insert(member.dispatchId);
    }
    EXPECT_EQ(InterfaceMembers[6].dispatchId, 0x68030016u);
    EXPECT_STREQ(InterfaceMembers[6].helpString, "Sets the table in the MJ8 database file to drill down through.");
    for (const MemberInfo &event : InterfaceEvents) {
        bool found = false;
        // Events must be signals; an ordinary method of the same name does not count.
        for (int i = 0; !found && i < meta->methodCount(); ++i)
            found = meta->method(i).methodType() == QMetaMethod::Signal && meta->method(i).name() == event.name;
        EXPECT_TRUE(found) << event.name;
    }

    // Hosts bind by name at run time.
    configure();
    // Setting the property by name goes through the same replay as the direct call: key 6 selects
    // Block, R-5 and Stucco.
    ASSERT_TRUE(control.setProperty("ItemSelected", QVariant(QString("6"))));
    EXPECT_EQ(control.property("SelPath").toString(), "Block|R-5|Stucco");
}

} // namespace

namespace {

// A shown list of 20 rows, 5 and a half of them in sight.
class ShownLevelList : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.setHeader(QStringLiteral("Insulation"));
        for (int i = 0; i < 20; ++i)
            list.addRow({QStringLiteral("R-%1").arg(5 * i)});
        list.setColumnWidth(0, 120);
        list.show();
        // The multiplication comes before the division, so the half row is kept: with rows 30
        // high, 30 * 11 / 2 is 165, five rows and a half. The header and both frame edges are
        // added because resize sets the outer size.
        list.resize(160, list.horizontalHeader()->height() + list.rowHeight(0) * 11 / 2 + 2 * list.frameWidth());
        // Lets the show and resize take effect before a test reads positions from the list.
        QApplication::processEvents();
    }
    // The item row whose cell is at the viewport's y (0 for none).
    int rowAt(int y) const { return list.rowAt(y) + list.fixedRows(); }
    // The list counts its header as a row, the selection model does not, so fixedRows is
    // subtracted. The highlight is read from the selection model because it can differ from the
    // current row.
    bool highlighted(int row) const
    {
        return list.selectionModel()->isRowSelected(row - list.fixedRows(), QModelIndex());
    }

    tavrel::LevelList list;
};

// A click on the half-shown last row picks that row, and the highlight is on
// it: the rows do not scroll under the pointer while the button is down.
TEST_F(ShownLevelList, AClickOnTheHalfShownLastRowPicksAndHighlightsThatRow)
{
    // Two pixels above the lower edge lies within the half-shown row.
    const int y = list.viewport()->height() - 2;
    const int pressed = rowAt(y);
    ASSERT_GT(pressed, 1);
    // The text is remembered, not just the row number, so the check after the release still names
    // the item that was under the pointer.
    const QString text = list.text(pressed);
    QWidget *port = list.viewport();
    QTest::mousePress(port, Qt::LeftButton, {}, QPoint(20, y));
    // Five moves with 60 ms between them hold the button down for about 300 ms, which gives a
    // timer-driven scroll the time to start if the list allowed one.
    for (int i = 0; i < 5; ++i) {
        // The event names no button as its cause but the left one as held, which makes it a drag
        // and not a plain hover.
        QMouseEvent move(QEvent::MouseMove, QPointF(20, y + 1), port->mapToGlobal(QPointF(20, y + 1)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &move);
        QTest::qWait(60);
    }
    QTest::mouseRelease(port, Qt::LeftButton, {}, QPoint(20, y + 1));
    EXPECT_EQ(list.text(list.currentRowIndex()), text);
    EXPECT_TRUE(highlighted(list.currentRowIndex()));
    // Starts at 1 to skip the header. A second highlighted row would mean the drag had extended
    // the selection or left an old one behind.
    for (int row = 1; row < list.rows(); ++row) {
        if (row != list.currentRowIndex()) {
            EXPECT_FALSE(highlighted(row)) << list.text(row).toStdString();
        }
    }
    // The pick is then shown whole.
    const QRect cell = list.visualRect(list.currentIndex());
    EXPECT_LE(cell.bottom(), list.viewport()->height());
}

} // namespace
