// The job's door for item edits: one write of the inputs and one calculation,
// the change announced, and what a failing calculation leaves behind.

#include "jobfixture.h"

#include "data/errors.h"

#include <QSignalSpy>

using namespace corvane;
using namespace corvane::testing;

namespace {

class ItemEditTest : public JobFixture {
protected:
    void SetUp() override
    {
        JobFixture::SetUp();
        newJob();
        room = childTagged(firstSystem(), "room");
        wall = addUnder(room, [&] { job->AddWall(); });
        loads.calls.clear();
    }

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
    db().setStatementObserver({});

    EXPECT_EQ(updates, 1);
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
        ItemEdit edit = lengthEdit(number == ErrorNumber::Overflow ? 16 : 14);
        edit.calculate = [&](const QString &) {
            JobRows(db()).write(id, {{"HeatLoad", 999.0}});
            throw Error(number, "failed", "test");
        };
        EXPECT_THROW(job->EditItem(wall, edit), Error);
        EXPECT_DOUBLE_EQ(column(id, "Length").number(), number == ErrorNumber::Overflow ? 16 : 14) << number;
        EXPECT_NE(column(id, "HeatLoad").number(), 999.0) << number;
    }
    // A write that fails stores nothing.
    ItemEdit bad = lengthEdit(-3);
    EXPECT_THROW(job->EditItem(wall, bad), Error);
    EXPECT_DOUBLE_EQ(column(id, "Length").number(), 16);

    EXPECT_THROW(job->EditItem("Text1", lengthEdit(1)), Error);
}

TEST(ItemKeyTest, OnlyAnNFollowedByAWholeNumberIsAnItemKey)
{
    const std::pair<const char *, bool> cases[] = {{"n0", true},        {"n12", true},    {"n-3", true},
                                                   {"custinfo", false}, {"setup", false}, {"12", false},
                                                   {"n", false},        {"nx", false},    {"", false}};
    for (const auto &[key, item] : cases)
        EXPECT_EQ(IsItemKey(QString::fromLatin1(key)), item) << key;
}

} // namespace
