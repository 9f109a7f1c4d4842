// The job's door for item edits: one write of the inputs and one calculation,
// the change announced, and what a failing calculation leaves behind.

#include "jobfixture.h"

#include "data/errors.h"

#include <QSignalSpy>

#include <algorithm>

using namespace corvane;
using namespace corvane::testing;

namespace {

// Each test starts with a new job that has one added wall in the first room, and with an empty
// calculation log.
class ItemEditTest : public JobFixture {
protected:
    void SetUp() override
    {
        JobFixture::SetUp();
        newJob();
        room = childTagged(firstSystem(), "room");
        wall = addUnder(room, [&] { job->AddWall(); });
        // Clears whatever adding the wall logged, so that the lists compared below begin with the
        // edit itself.
        loads.calls.clear();
    }

    // Height stays at 8 and the name at "North", so two edits made here differ only in Length.
    // Calculation is left at its default, which is on.
    ItemEdit lengthEdit(double length)
    {
        ItemEdit edit;
        edit.name = "North";
        edit.inputs = {{"Length", length}, {"Height", 8.0}};
        return edit;
    }

    QString room;
    QString wall;
};

TEST_F(ItemEditTest, OneUpdateOfTheRowAndOneCalculationAnnounced)
{
    int updates = 0;
    db().setStatementObserver([&](const QString &sql) {
        if (sql.startsWith("UPDATE nodes"))
            ++updates;
    });
    QSignalSpy changed(job.get(), &Job::nodeChanged);
    const ItemResult result = job->EditItem(wall, lengthEdit(12));
    // The observer refers to the local counter, so it is taken off before that goes out of scope.
    db().setStatementObserver({});

    EXPECT_EQ(updates, 1);
    // Without a calculation of its own, the edit goes through CalcNodeLoad with the item's key,
    // once.
    EXPECT_EQ(loads.calls, QStringList{"CalcNodeLoad " + wall});
    EXPECT_TRUE(result.calculated);
    EXPECT_DOUBLE_EQ(result.row.number("Length"), 12);
    EXPECT_EQ(result.row.name(), "North");
    EXPECT_EQ(result.row.tag(), "wall");
    EXPECT_EQ(result.row.parent(), NodeIdOf(room));
    EXPECT_FALSE(IsUnsavedRow(result.row));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), NodeIdOf(wall));
    const QStringList columns = changed.at(0).at(1).toStringList();
    // The announcement carries the node id and then the column names. HeatLoad is among them
    // although the double stores no load: having calculated is enough to name it.
    EXPECT_TRUE(columns.contains("Length") && columns.contains("HeatLoad")) << columns.join(",").toStdString();
}

TEST_F(ItemEditTest, ACalculationOfItsOwnRunsInsteadAndStoreOnlyRunsNone)
{
    ItemEdit edit = lengthEdit(10);
    int own = 0;
    edit.calculate = [&](const QString &key) {
        EXPECT_EQ(key, wall);
        ++own;
    };
    job->EditItem(wall, edit);
    EXPECT_EQ(own, 1);
    // Switching recalculate off wins even though calculate is still set, so the counter stays at
    // 1. The log of the shared service stays empty through both edits.
    edit.recalculate = false;
    const ItemResult stored = job->EditItem(wall, edit);
    EXPECT_EQ(own, 1);
    EXPECT_FALSE(stored.calculated);
    EXPECT_TRUE(loads.calls.isEmpty());
}

TEST_F(ItemEditTest, AFailingCalculationKeepsWhatWasTypedAndNothingOfItsOwnWrites)
{
    const int id = NodeIdOf(wall);
    for (const long number : {ErrorNumber::MissingInput, ErrorNumber::Overflow}) {
        // Each round uses its own length, 14 and then 16, so the second cannot pass on the value
        // the first one stored.
        ItemEdit edit = lengthEdit(number == ErrorNumber::Overflow ? 16 : 14);
        edit.calculate = [&](const QString &) {
            // Writes a load before throwing, so there is something to take back. The inputs must
            // survive that rollback: Length keeps the typed value while HeatLoad must not read
            // 999.
            JobRows(db()).write(id, {{"HeatLoad", 999.0}});
            throw Error(number, "failed", "test");
        };
        EXPECT_THROW(job->EditItem(wall, edit), Error);
        EXPECT_DOUBLE_EQ(column(id, "Length").number(), number == ErrorNumber::Overflow ? 16 : 14) << number;
        EXPECT_NE(column(id, "HeatLoad").number(), 999.0) << number;
    }
    // A write that fails stores nothing.
    ItemEdit bad = lengthEdit(-3);
    // The negative length is refused, and the row still holds 16 from the last round of the loop.
    EXPECT_THROW(job->EditItem(wall, bad), Error);
    EXPECT_DOUBLE_EQ(column(id, "Length").number(), 16);

    // "Text1" does not have the form of an item key, so the edit is refused with an Error.
    EXPECT_THROW(job->EditItem("Text1", lengthEdit(1)), Error);
}

// Judges a statement by its first word, ignoring leading blanks and letter case, so SELECT and
// transaction statements do not count.
bool modifies(const QString &sql)
{
    for (const char *verb : {"INSERT", "UPDATE", "DELETE", "REPLACE"})
        if (sql.trimmed().startsWith(QLatin1String(verb), Qt::CaseInsensitive))
            return true;
    return false;
}

TEST_F(ItemEditTest, AnEditOfWhatTheRowHoldsWritesNothingAndReadsTheRowOnce)
{
    JobRows shared(db());
    // Job and calculation now work through one JobRows, so a row read by one can serve the other.
    // The null services show that EditItem can do without editors, window and job information.
    loads.sharedRows = &shared;
    job->setServices({&loads, nullptr, nullptr, nullptr});
    ItemEdit edit = lengthEdit(12);
    edit.calculate = [&](const QString &key) {
        // The calculation reads and stores through the shared rows.
        const NodeRow row = *shared.node(NodeIdOf(key));
        // With a Length of 12 this stores 12 * 10 = 120, the load expected below.
        shared.write(row.id(), {{"HeatLoad", row.number("Length") * 10}});
    };
    job->EditItem(wall, edit);
    EXPECT_DOUBLE_EQ(column(NodeIdOf(wall), "HeatLoad").number(), 120);

    QStringList statements;
    db().setStatementObserver([&](const QString &sql) { statements << sql; });
    QSignalSpy changed(job.get(), &Job::nodeChanged);
    // The same edit again: name, length 12, height 8 and the computed 120 all equal what is
    // stored, so no modifying statement may appear and one SELECT has to do for the edit and its
    // calculation.
    const ItemResult again = job->EditItem(wall, edit);
    db().setStatementObserver({});
    EXPECT_EQ(std::count_if(statements.begin(), statements.end(), modifies), 0) << statements.join("\n").toStdString();
    EXPECT_EQ(statements.filter("SELECT * FROM nodes").size(), 1) << statements.join("\n").toStdString();
    EXPECT_DOUBLE_EQ(again.row.number("HeatLoad"), 120);
    EXPECT_EQ(changed.count(), 1) << "the change is announced all the same";

    // What differs is stored; what a failing calculation wrote through the
    // shared rows goes back, and the row handed back says so.
    edit = lengthEdit(13);
    edit.calculate = [&](const QString &key) {
        shared.write(NodeIdOf(key), {{"HeatLoad", 999.0}});
        throw Error(ErrorNumber::Overflow, "failed", "test");
    };
    try {
        job->EditItem(wall, edit);
        ADD_FAILURE() << "the calculation's failure was not passed on";
    } catch (const Error &) {
    }
    EXPECT_DOUBLE_EQ(column(NodeIdOf(wall), "Length").number(), 13);
    EXPECT_DOUBLE_EQ(column(NodeIdOf(wall), "HeatLoad").number(), 120);
    // The check before this reads the table; this one asks the job for its row, which must not
    // still show the 999 written through the shared rows.
    EXPECT_DOUBLE_EQ(job->ItemRow(wall)->number("HeatLoad"), 120);
    // The local shared ends with this test body, while loads lives on until the fixture is
    // destroyed.
    loads.sharedRows = nullptr;
}

TEST_F(ItemEditTest, SeveralItemsEditedInOneTransactionAnnouncedAfterTheCommit)
{
    const QString second = addUnder(room, [&] { job->AddWall(); });
    QSignalSpy changed(job.get(), &Job::nodeChanged);
    bool finished = false;
    QStringList computed;
    const auto compute = [&](const QString &key) { computed << key; };
    // Each entry has a node id, its values and an optional calculation, which receives the item's
    // key. The closing function runs while the transaction is still open, so its work is committed
    // together with the edits.
    job->EditItems({{NodeIdOf(wall), {{"Direction", 2}}, compute}, {NodeIdOf(second), {{"Direction", 4}}, {}}}, [&] {
        finished = true;
        EXPECT_TRUE(db().inTransaction());
        EXPECT_EQ(changed.count(), 0) << "nothing is announced before the commit";
    });
    EXPECT_TRUE(finished);
    EXPECT_EQ(computed, QStringList{wall});
    EXPECT_EQ(column(NodeIdOf(wall), "Direction").number(), 2);
    EXPECT_EQ(column(NodeIdOf(second), "Direction").number(), 4);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toInt(), NodeIdOf(wall));
    EXPECT_TRUE(changed.at(0).at(1).toStringList().contains("HeatLoad")) << "a computed item names its loads";
    // The second wall has no calculation, so only the column written is named.
    EXPECT_EQ(changed.at(1).at(1).toStringList(), QStringList{"Direction"});

    // A failure anywhere leaves every row as it was and announces nothing.
    changed.clear();
    // The first edit is valid by itself and the second is refused for its negative width.
    // Direction staying at 2 instead of 5 shows that the first was undone as well.
    EXPECT_THROW(job->EditItems({{NodeIdOf(wall), {{"Direction", 5}}, {}}, {NodeIdOf(second), {{"Width", -1.0}}, {}}}),
                 Error);
    EXPECT_EQ(column(NodeIdOf(wall), "Direction").number(), 2);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(db().inTransaction());
}

TEST(ItemKeyTest, OnlyAnNFollowedByAWholeNumberIsAnItemKey)
{
    // A minus sign is accepted as part of the number, so "n-3" is an item key; a bare "n" and a
    // number without the letter are not.
    const std::pair<const char *, bool> cases[] = {{"n0", true},        {"n12", true},    {"n-3", true},
                                                   {"custinfo", false}, {"setup", false}, {"12", false},
                                                   {"n", false},        {"nx", false},    {"", false}};
    for (const auto &[key, item] : cases)
        EXPECT_EQ(IsItemKey(QString::fromLatin1(key)), item) << key;
}

} // namespace
