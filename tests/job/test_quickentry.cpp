// Adding several rooms from the rows of "Add Rooms/Wings" and the other three
// walls of a rectangular room, with doubles of the room and wall editors that
// the main window double opens items in.

#include "job/quickentry.h"

#include "data/numbers.h"

#include "jobfixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

// The room editor: holds the key the main window opened last; its store
// writes what was entered into that row.
class FakeRoomEntry : public RoomEntry {
public:
    explicit FakeRoomEntry(Database &db)
        : m_db(db)
    {
    }
    QString roomKey() const override { return key; }
    void enterRoom(const QString &width, const QString &length, const QString &height, const QString &name) override
    {
        entered = {width, length, height, name};
    }
    void SaveNode() override
    {
        m_db.execute("UPDATE nodes SET Width = ?, Length = ?, Height = ?, Name = ? WHERE job = 'working' AND Node = ?",
                     {Val(entered[0]), Val(entered[1]), Val(entered[2]), entered[3], int(NodeIdOf(key))});
    }
    QString key;
    QStringList entered;

private:
    Database &m_db;
};

class FakeWallEntry : public WallEntry {
public:
    QString wallKey() const override { return key; }
    void pressDirection(int direction) override
    {
        log << QStringLiteral("%1 dir %2").arg(key).arg(direction);
        appState().gPendingInput = {}; // the wall editor clears the lock
    }
    void enterLength(const QString &length) override { log << QStringLiteral("%1 len %2").arg(key, length); }
    QString key;
    QStringList log;
};

class QuickEntryTest : public JobFixture {
protected:
    void SetUp() override
    {
        JobFixture::SetUp();
        newJob();
        system = firstSystem();
        room = childTagged(system, "room");
        // The main window opens an item in its editor unless the lock is set.
        window.onClick = [this](const QString &key) {
            if (state().gPendingInput.Active)
                return;
            if (tree().tag(key) == "room")
                roomEditor.key = key;
            if (tree().tag(key) == "wall")
                wallEditor.key = key;
        };
        tree().select(room);
        roomEditor.key = room;
    }
    QString system;
    QString room;
    FakeRoomEntry roomEditor{db()};
    FakeWallEntry wallEditor;
};

} // namespace

TEST_F(QuickEntryTest, AllFiveRowsUpdateTheRoomAndAddFourInReverseRowOrder)
{
    std::array<BlockRoomRow, 5> rows{{{"8", "10", "12", "Den"},
                                      {"8", "12", "15", "Bed 2"},
                                      {"8", "11", "11", "Bed 3"},
                                      {"9", "10", "14", "Bath"},
                                      {"8", "13", "16", "Study"}}};
    const QStringList written = AddRoomsFromBlock(*job, roomEditor, rows);
    ASSERT_EQ(written.size(), 5);
    EXPECT_EQ(written[0], room);
    QStringList names;
    for (const QString &key : written)
        names << column(NodeIdOf(key), "Name").text();
    EXPECT_EQ(names, QStringList({"Den", "Study", "Bath", "Bed 3", "Bed 2"}));
    for (int i = 2; i < written.size(); ++i)
        EXPECT_GT(NodeIdOf(written[i]), NodeIdOf(written[i - 1])) << "rows 5, 4, 3, 2 get ascending ids";
    EXPECT_EQ(column(NodeIdOf(written[1]), "Length").number(), 16);
    EXPECT_EQ(column(NodeIdOf(written[1]), "Width").number(), 13);
    EXPECT_EQ(column(NodeIdOf(written[2]), "Height").number(), 9);
    for (const QString &key : written)
        EXPECT_EQ(tree().parentKey(key), system);
}

TEST_F(QuickEntryTest, UnusedRowsAreSkippedAndOnlyRowOneTouchesTheRoomHeld)
{
    std::array<BlockRoomRow, 5> rows{{{"8", "10", "12", "Den"},
                                      {"8", "0", "15", "No width"},
                                      {"8", "11", "11", "Bed 3"},
                                      {"8", "12", "", "No length"},
                                      {}}};
    const int roomsBefore = rowCount("nodes");
    const QStringList written = AddRoomsFromBlock(*job, roomEditor, rows);
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written[0], room);
    EXPECT_EQ(column(NodeIdOf(written[1]), "Name").text(), "Bed 3");
    EXPECT_EQ(rowCount("nodes"), roomsBefore + 1);
}

TEST_F(QuickEntryTest, ARoomTheWindowDidNotOpenTakesNoValuesOfTheRoomHeld)
{
    // The lock keeps the main window from opening the new room: the editor
    // still holds the first room, whose values must stay.
    std::array<BlockRoomRow, 5> rows{{{}, {"8", "12", "15", "Bed 2"}, {}, {}, {}}};
    db().execute("UPDATE nodes SET Name = 'Kitchen' WHERE job = 'working' AND Node = ?", {int(NodeIdOf(room))});
    state().gPendingInput = {true, "You must set the room dimensions."};
    const QStringList written = AddRoomsFromBlock(*job, roomEditor, rows);
    EXPECT_TRUE(written.isEmpty());
    EXPECT_EQ(column(NodeIdOf(room), "Name").text(), "Kitchen");
    EXPECT_EQ(roomEditor.key, room);
}

TEST(QuickEntryWalls, OtherThreeWallsOfARectangle)
{
    struct Case {
        int direction;
        double first, width, length;
        std::vector<std::pair<int, double>> walls;
    };
    const std::vector<Case> cases{
        {0, 12, 12, 20, {{2, 20}, {4, 12}, {6, 20}}}, // first wall along the width
        {1, 15, 10, 20, {{3, 20}, {5, 10}, {7, 20}}}, // neither: width opposite, length beside
        {6, 20, 12, 20, {{0, 12}, {2, 20}, {4, 12}}}, // first wall along the length
        {7, 9, 9, 9, {{1, 9}, {3, 9}, {5, 9}}},
    };
    for (const Case &c : cases) {
        std::vector<std::pair<int, double>> got;
        for (const QuickWall &w : QuickEntryWalls(c.direction, c.first, c.width, c.length))
            got.emplace_back(w.direction, w.length);
        EXPECT_EQ(got, c.walls) << "direction " << c.direction << " length " << c.first;
    }
    EXPECT_TRUE(QuickEntryWalls(8, 12, 12, 20).empty());
    EXPECT_TRUE(QuickEntryWalls(-1, 12, 12, 20).empty());
}

TEST_F(QuickEntryTest, QuickEntryAddsEachWallInTheRoomAndSetsItInItsEditor)
{
    const QString first = addUnder(room, [&] { job->AddWall(0, 12); });
    state().gPendingInput = {};
    wallEditor.log.clear();
    AddWallsFromQuickEntry(*job, wallEditor, 0, 12, 12, 20);
    const QStringList walls = tree().children(room);
    ASSERT_EQ(walls.size(), 4);
    QStringList expected;
    int next = NodeIdOf(first) + 1;
    for (const auto &[dir, len] : {std::pair{2, "20"}, std::pair{4, "12"}, std::pair{6, "20"}}) {
        const QString key = NodeKey(next++);
        EXPECT_EQ(tree().parentKey(key), room);
        expected << QStringLiteral("%1 dir %2").arg(key).arg(dir) << QStringLiteral("%1 len %2").arg(key, len);
    }
    EXPECT_EQ(wallEditor.log, expected);
}

TEST_F(QuickEntryTest, AWallTheWindowDidNotOpenGetsNothing)
{
    addUnder(room, [&] { job->AddWall(0, 12); });
    // The lock the new wall leaves stays set: the window opens no further wall.
    wallEditor.pressDirection(0);
    window.onClick = [](const QString &) {};
    wallEditor.log.clear();
    AddWallsFromQuickEntry(*job, wallEditor, 0, 12, 12, 20);
    EXPECT_TRUE(wallEditor.log.isEmpty());
}
