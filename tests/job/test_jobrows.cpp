// Reading the open job's rows by id, below an item in tree order and up to
// the owning system, zone and room, and typed writes of an item's columns.

#include <limits>
#include "job/jobrows.h"

#include <cstring>

#include "jobfixture.h"
#include "job/jobtree.h"

#include <functional>

using namespace corvane;
using namespace corvane::testing;

namespace {

struct Row {
    int id;
    int parent; // -1: a root
    const char *tag;
    const char *name;
    const char *prefix = "";
};

// load 0 > {
//   system 1 "Main" > { inf 2, vent 3, duct 4, room 5 "kitchen" > { wall 19 "N Wall" > window 21, wall 20 },
//                       zone 6 "1st Bath" > { room 17 "Zed", room 18 "Alpha" }, room 7 "Ático", room 8 "attic" },
//   system 9 "Second" > { room 10 "Z", inf 11, vent 12, duct 13 },   duct item last: left in id order
//   system 14 "Aux" > { zone 15 "B", zone 16 "A" } }                 no air-load items: left in id order
const Row kRows[] = {
    {0, -1, "load", "2. Corvane"},  {1, 0, "system", "Main"},     {2, 1, "inf", "Infiltration"},
    {3, 1, "vent", "Ventilation"},  {4, 1, "duct", "Ducts"},      {5, 1, "room", "kitchen"},
    {6, 1, "zone", "Bath", "1st"},  {7, 1, "room", "Ático"},      {8, 1, "room", "attic"},
    {9, 0, "system", "Second"},     {10, 9, "room", "Z"},         {11, 9, "inf", "Infiltration"},
    {12, 9, "vent", "Ventilation"}, {13, 9, "duct", "Ducts"},     {14, 0, "system", "Aux"},
    {15, 14, "zone", "B"},          {16, 14, "zone", "A"},        {17, 6, "room", "Zed"},
    {18, 6, "room", "Alpha"},       {19, 5, "wall", "Wall", "N"}, {20, 5, "wall", "Another"},
    {21, 19, "window", "W1"},
};

class JobRowsTest : public JobFixture {
protected:
    void SetUp() override
    {
        JobFixture::SetUp();
        for (const Row &r : kRows)
            db().execute("INSERT INTO nodes (job, Node, Parent, Tag, Name, nameprefix, Length) "
                         "VALUES ('working', ?, ?, ?, ?, ?, ?)",
                         {r.id, r.parent < 0 ? Value() : Value(r.parent), r.tag, r.name, r.prefix, r.id * 10});
        // The same ids in a saved job, which the working job's reads must not see.
        db().execute("INSERT INTO nodes (job, Node, Parent, Tag, Name) VALUES ('J1', 5, 0, 'system', 'Saved')");
    }

    static QList<int> ids(const std::vector<NodeRow> &rows)
    {
        QList<int> out;
        for (const NodeRow &row : rows)
            out << row.id();
        return out;
    }

    QList<int> treeChildren(const QString &key)
    {
        QList<int> out;
        for (const QString &child : tree().children(key))
            out << NodeIdOf(child);
        return out;
    }

    void treeOrder(const QString &key, QList<int> &out)
    {
        out << NodeIdOf(key);
        for (const QString &child : tree().children(key))
            treeOrder(child, out);
    }

    Value stored(int node, const char *column) { return JobFixture::column(node, column); }

    JobRows rows{db()};
};

} // namespace

TEST_F(JobRowsTest, ChildrenAndAllFollowTheTreeOfTheLoadedJob)
{
    job->LoadJob("working");
    ASSERT_TRUE(tree().contains("n21")) << prompt.messages().join('\n').toStdString();

    for (const Row &r : kRows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(ids(rows.children(r.id)), treeChildren(NodeKey(r.id)));
    }
    EXPECT_EQ(ids(rows.children(1)), QList<int>({6, 7, 8, 5, 2, 3, 4}))
        << "a system's children by text (name prefix first, accents folded), air-load items last";
    EXPECT_EQ(ids(rows.children(99)), QList<int>());

    // A read of a few columns keeps the order and the identity columns.
    const std::vector<NodeRow> narrow = rows.children(1, {"length"});
    EXPECT_EQ(ids(narrow), QList<int>({6, 7, 8, 5, 2, 3, 4}));
    EXPECT_EQ(narrow[0].name(), "Bath");
    EXPECT_EQ(narrow[0].text("nameprefix"), "1st");
    EXPECT_EQ(narrow[0].number("Length"), 60);
    EXPECT_FALSE(narrow[0].has("Width"));
    EXPECT_EQ(rows.children(6).front().number("Length"), 170) << "whole rows again after a narrow read";
    try {
        rows.children(1, {"Length\" FROM nodes; --"});
        ADD_FAILURE() << "an unknown column was read";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), 3265);
    }

    QList<int> expected;
    treeOrder(kJobRootKey, expected);
    EXPECT_EQ(ids(rows.all()), expected);
    const std::vector<NodeRow> narrowAll = rows.all({"Length"});
    EXPECT_EQ(ids(narrowAll), expected);
    EXPECT_EQ(narrowAll[1].number("Length"), 10);
    EXPECT_FALSE(narrowAll[1].has("Width"));
    EXPECT_THROW(rows.all({"NoSuchColumn"}), Error);

    // A row whose parent is missing is no part of the tree.
    db().execute("INSERT INTO nodes (job, Node, Parent, Tag, Name) VALUES ('working', 30, 29, 'room', 'Lost')");
    EXPECT_EQ(ids(rows.all()), expected);
}

// below(id) reads in one statement what a depth-first walk of children(id)
// reads item by item: the same rows in the same order (a system's children
// by text, air-load items last), with the named columns; rows that point at
// each other end the walk.
TEST_F(JobRowsTest, BelowGivesTheRowsOfADepthFirstWalkOfTheChildren)
{
    // At most 64 levels down, as a job tree never is.
    const auto walk = [&](auto &&self, int id, int depth, QList<int> &out) -> void {
        if (depth > 64)
            return;
        for (const NodeRow &child : rows.children(id)) {
            out << child.id();
            self(self, child.id(), depth + 1, out);
        }
    };
    const auto walked = [&](int id) {
        QList<int> out;
        walk(walk, id, 0, out);
        return out;
    };
    for (const Row &r : kRows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(ids(rows.below(r.id, {"Length"})), walked(r.id));
    }
    EXPECT_EQ(ids(rows.below(1, {})), QList<int>({6, 17, 18, 7, 8, 5, 19, 21, 20, 2, 3, 4}));
    EXPECT_EQ(ids(rows.below(99, {})), QList<int>());

    const std::vector<NodeRow> narrow = rows.below(5, {"Length"});
    ASSERT_EQ(narrow.size(), 3u);
    EXPECT_EQ(narrow[0].text("nameprefix"), "N");
    EXPECT_EQ(narrow[0].number("Length"), 190);
    EXPECT_FALSE(narrow[0].has("Width"));
    EXPECT_THROW(rows.below(5, {"NoSuchColumn"}), Error);

    // A room made the parent of its own system: the walk ends.
    db().execute("UPDATE nodes SET Parent = 10 WHERE job = 'working' AND Node = 9");
    EXPECT_EQ(ids(rows.below(9, {})), walked(9));
    EXPECT_GT(walked(9).size(), 64);
}

TEST_F(JobRowsTest, NodeReadsOneRowOfItsJob)
{
    db().execute(
        "UPDATE nodes SET Width = '12.5ft', Type = NULL, Construction = '' WHERE job = 'working' AND Node = 19");
    const std::optional<NodeRow> wall = rows.node(19);
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->id(), 19);
    EXPECT_EQ(wall->parent(), 5);
    EXPECT_FALSE(wall->isRoot());
    EXPECT_EQ(wall->tag(), "wall");
    EXPECT_EQ(wall->name(), "Wall");
    EXPECT_EQ(wall->text("NAMEPREFIX"), "N") << "column names ignore case";
    EXPECT_EQ(wall->number("length"), 190);
    EXPECT_EQ(wall->number("Width"), 12.5) << "text reads its leading number";
    EXPECT_TRUE(wall->isEmpty("Type"));
    EXPECT_TRUE(wall->isEmpty("Construction"));
    EXPECT_FALSE(wall->isEmpty("Length"));
    EXPECT_TRUE(wall->has("HeatLoad"));
    EXPECT_FALSE(wall->has("nosuch"));
    EXPECT_TRUE(wall->value("nosuch").isNull());

    EXPECT_TRUE(rows.node(0)->isRoot());
    EXPECT_FALSE(rows.node(99));
    EXPECT_EQ(rows.node(5)->tag(), "room") << "the working row, not the saved job's";
    EXPECT_EQ(JobRows(db(), "J1").node(5)->name(), "Saved");
    EXPECT_EQ(JobRows(db(), "WORKING").node(5)->name(), "kitchen") << "job numbers ignore case";
}

TEST_F(JobRowsTest, ColumnLookUpsFollowTheTextNotWhereItLies)
{
    // Names are remembered by the address of their text: a buffer that
    // later holds another name, or a QString changed in place, must find
    // that other column.
    const std::optional<NodeRow> wall = rows.node(19);
    ASSERT_TRUE(wall);
    const int length = wall->indexOf(QStringLiteral("Length"));
    const int height = wall->indexOf(QStringLiteral("Height"));
    ASSERT_GE(length, 0);
    ASSERT_GE(height, 0);
    ASSERT_NE(length, height);

    char buffer[16];
    const struct {
        const char *name;
        int expected;
    } cases[] = {{"Length", length}, {"Height", height}, {"length", length}, {"HEIGHT", height},
                 {"Lengty", -1},     {"Length", length}, {"Lengt", -1},      {"Height", height}};
    QString text(6, QLatin1Char(' '));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::strcpy(buffer, c.name);
        EXPECT_EQ(wall->indexOf(QLatin1String(buffer)), c.expected);
        EXPECT_EQ(wall->indexOf(QLatin1String(buffer)), c.expected) << "found again";
        text.resize(qsizetype(std::strlen(c.name)));
        for (qsizetype i = 0; i < text.size(); ++i)
            text.data()[i] = QLatin1Char(c.name[i]);
        EXPECT_EQ(wall->indexOf(text), c.expected);
        EXPECT_EQ(wall->indexOf(text), c.expected) << "found again";
    }
}

TEST(ColumnName, HoldsLatinNamesWithoutACopyAndReadsAsText)
{
    const QString utf8Name = QString::fromUtf8("Ático");
    const struct {
        ColumnName name;
        bool latin;
        QString text;
    } cases[] = {
        {ColumnName(nodecol::Length), true, QStringLiteral("Length")},
        {ColumnName("HeatLoad"), true, QStringLiteral("HeatLoad")},
        {ColumnName(QLatin1String("Width")), true, QStringLiteral("Width")},
        {ColumnName(QStringLiteral("Type")), false, QStringLiteral("Type")},
        {ColumnName("\xc3\x81tico"), false, utf8Name}, // UTF-8 bytes, as QString reads them
        {ColumnName(QLatin1String()), true, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(c.name.isLatin1(), c.latin);
        EXPECT_EQ(c.name.toString(), c.text);
        EXPECT_EQ(QString(c.name), c.text);
        EXPECT_EQ(c.name.toStdString(), c.text.toStdString());
        EXPECT_EQ(c.name.isEmpty(), c.text.isEmpty());
        EXPECT_TRUE(c.name == c.text);
        EXPECT_TRUE(c.name == ColumnName(c.text));
        EXPECT_EQ(c.name.compare(c.text.toUpper(), Qt::CaseInsensitive), 0);
        EXPECT_EQ(c.name.toLower(), c.text.toLower());
        EXPECT_FALSE(c.name == c.text + QLatin1Char('x'));
    }
    EXPECT_TRUE(ColumnName("Length") == QLatin1String("Length"));
    EXPECT_FALSE(ColumnName("Length") == QLatin1String("length")) << "equality is exact";
    EXPECT_NE(ColumnName("Length").compare(QStringLiteral("length")), 0);
}

TEST_F(JobRowsTest, WritesOfOneColumnListCheckEveryValue)
{
    // A list of columns written before takes its statement from the first
    // write; every later value is still converted and checked.
    rows.write(19, {{nodecol::Width, 7.0}, {nodecol::Height, 8.0}});
    rows.write(20, {{QStringLiteral("Width"), "3"}, {QLatin1String("Height"), 4}});
    EXPECT_EQ(stored(19, "Width"), Value(7.0));
    EXPECT_EQ(stored(20, "Width"), Value(3.0)) << "number text stored as a number";
    EXPECT_EQ(stored(20, "Height"), Value(4.0));
    const struct {
        Value height;
        long number;
    } cases[] = {{-2.5, 3421}, {"tall", 3421}, {std::numeric_limits<double>::infinity(), 3421}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.height.text().toStdString());
        try {
            rows.write(19, {{nodecol::Width, 1.0}, {nodecol::Height, c.height}});
            ADD_FAILURE() << "no error";
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_TRUE(e.description().contains("Height")) << e.description().toStdString();
        }
        EXPECT_EQ(stored(19, "Width"), Value(7.0)) << "nothing written";
    }
    rows.write(19, {{"width", 2.0}, {"HEIGHT", 5.0}});
    EXPECT_EQ(stored(19, "Width"), Value(2.0)) << "another spelling of the same columns";
    EXPECT_EQ(stored(19, "Height"), Value(5.0));
}

TEST_F(JobRowsTest, OwnersOfAnItem)
{
    const struct {
        int id, system, zone, room;
    } cases[] = {
        {21, 1, 0, 5},                 // window > wall > zone-less room
        {5, 1, 0, 5},                  // the room itself
        {17, 1, 6, 17},                // room in a zone
        {6, 1, 6, 0},                  // the zone itself
        {1, 1, 0, 0},                  // the system itself
        {2, 1, 0, 0},                  // an air-load item
        {16, 14, 16, 0}, {0, 0, 0, 0}, // the job root
        {99, 0, 0, 0},                 // no such row
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(rows.systemOf(c.id), c.system);
        EXPECT_EQ(rows.zoneOf(c.id), c.zone);
        EXPECT_EQ(rows.roomOf(c.id), c.room);
    }
    // A row that names itself as its parent ends the walk.
    db().execute("UPDATE nodes SET Parent = 21 WHERE job = 'working' AND Node = 21");
    EXPECT_EQ(rows.systemOf(21), 0);
}

TEST_F(JobRowsTest, WriteStoresTypedValuesInOneRow)
{
    rows.write(19, {{"length", "12.5"},
                    {"Direction", 3.0},
                    {"isNFRC", true},
                    {"Construction", 12},
                    {"Name", QString(255, 'x')},
                    {"Type", Value()}});
    EXPECT_EQ(stored(19, "Length"), Value(12.5)) << "number text is stored as a number";
    EXPECT_EQ(stored(19, "Direction"), Value(3));
    EXPECT_EQ(stored(19, "isNFRC"), Value(-1));
    EXPECT_EQ(stored(19, "Construction"), Value("12")) << "a text column stores text";
    EXPECT_EQ(stored(19, "Name").text().size(), 255);
    EXPECT_TRUE(stored(19, "Type").isNull());
    EXPECT_EQ(stored(20, "Length"), Value(200.0)) << "other rows untouched";
    EXPECT_EQ(db().scalar("SELECT Length FROM nodes WHERE job = 'J1' AND Node = 19").isNull(), true);
    rows.write(19, {}); // nothing to store
}

TEST_F(JobRowsTest, WriteRefusesBadColumnsAndValuesAndWritesNothing)
{
    const struct {
        const char *column;
        Value value;
        int id;
        long number;
        const char *named; // in the message
    } cases[] = {
        {"Lenght", 1.0, 19, ErrorNumber::ItemNotFound, "Lenght"},
        {"Tag", QString(51, 'x'), 19, ErrorNumber::FieldTooSmall, "Tag"},
        {"Name", QString(256, 'x'), 19, ErrorNumber::FieldTooSmall, "Name"},
        {"Height", "tall", 19, 3421, "Height"},
        {"Length", std::numeric_limits<double>::infinity(), 19, 3421, "Length"},
        {"Height", -std::numeric_limits<double>::infinity(), 19, 3421, "Height"},
        {"SHGC", std::numeric_limits<double>::quiet_NaN(), 19, 3421, "SHGC"},
        {"Height", -2.5, 19, 3421, "Height"},
        {"Length", "-4", 19, 3421, "Length"},
        {"Direction", 40000, 19, ErrorNumber::Overflow, ""},
        {"Height", 8.0, 99, ErrorNumber::NoCurrentRecord, "n99"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        try {
            rows.write(c.id, {{"Width", 7.0}, {c.column, c.value}});
            ADD_FAILURE() << "no error";
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_TRUE(e.description().contains(c.named)) << e.description().toStdString();
        }
        EXPECT_TRUE(stored(19, "Width").isNull()) << "nothing written";
        EXPECT_EQ(stored(19, "Tag"), Value("wall"));
    }
}

namespace {

// The statements of the job database during body, as SQLite starts them.
QStringList statementsOf(Database &db, const std::function<void()> &body)
{
    QStringList seen;
    db.setStatementObserver([&](const QString &sql) { seen << sql; });
    body();
    db.setStatementObserver({});
    return seen;
}

} // namespace

TEST_F(JobRowsTest, KeptRowsAreReadOnceAndWritesOfTheValuesTheyHoldAreLeftOut)
{
    const JobRows::KeptRows kept(rows);
    ASSERT_TRUE(rows.node(19));
    const QStringList quiet = statementsOf(db(), [&] {
        EXPECT_EQ(rows.node(19)->name(), "Wall");
        rows.ensureRow(19);
        // The values as the columns store them: a whole number given for a
        // decimal column, a decimal one for a whole-number column.
        rows.write(19, {{"Length", 190}, {"Name", "Wall"}, {"Parent", 5.0}});
    });
    EXPECT_TRUE(quiet.isEmpty()) << quiet.join("\n").toStdString();

    const QStringList written = statementsOf(db(), [&] {
        rows.write(19, {{"Length", 12.5}, {"isNFRC", true}, {"Name", "Wall"}});
        EXPECT_EQ(rows.node(19)->value("Length"), Value(12.5));
        EXPECT_EQ(rows.node(19)->value("isNFRC"), Value(-1));
    });
    EXPECT_EQ(written.size(), 1) << written.join("\n").toStdString();
    EXPECT_EQ(stored(19, "Length"), Value(12.5));
    // A kept row whose tag is written is of its new kind.
    EXPECT_EQ(rows.node(19)->kind(), ItemKind::Wall);
    rows.write(19, {{"Tag", "door"}});
    EXPECT_EQ(rows.node(19)->kind(), ItemKind::Door);
    rows.write(19, {{"Tag", "wall"}});

    // The children read in full are kept too.
    rows.children(5);
    EXPECT_TRUE(statementsOf(db(), [&] { rows.node(20); }).isEmpty());
}

TEST_F(JobRowsTest, KeptRowsGoWhenAnotherStatementChangesTheJob)
{
    const JobRows::KeptRows kept(rows);
    ASSERT_EQ(rows.node(19)->name(), "Wall");
    db().execute("UPDATE nodes SET Name = 'Other' WHERE job = 'working' AND Node = 19");
    EXPECT_EQ(rows.node(19)->name(), "Other");
    // A value the row held before the other statement is written again.
    db().execute("UPDATE nodes SET Length = 1 WHERE job = 'working' AND Node = 20");
    rows.node(20);
    {
        Transaction transaction(db());
        rows.write(20, {{"Length", 7.0}});
    } // rolled back: the kept row is forgotten with it
    rows.forgetKept();
    EXPECT_EQ(rows.node(20)->value("Length"), Value(1.0));
    EXPECT_EQ(statementsOf(db(), [&] { rows.write(20, {{"Length", 1.0}}); }).size(), 0);
    EXPECT_EQ(statementsOf(db(), [&] { rows.write(21, {{"Length", 210.0}}); }).size(), 1) << "a row not read";
}

TEST_F(JobRowsTest, OwnersComeFromTheJobTreeForTheItemsItHolds)
{
    JobTree tree;
    tree.add({}, "n0", "load");
    tree.add("n0", "n1", "Main");
    tree.add("n1", "n5", "kitchen");
    tree.add("n5", "n19", "N Wall");
    const std::pair<const char *, const char *> tags[] = {
        {"n0", "load"}, {"n1", "system"}, {"n5", "room"}, {"n19", "wall"}};
    for (const auto &[key, tag] : tags)
        tree.setTag(key, tag);
    rows.setTree(&tree);
    const QStringList walked = statementsOf(db(), [&] {
        EXPECT_EQ(rows.systemOf(19), 1);
        EXPECT_EQ(rows.roomOf(19), 5);
        EXPECT_EQ(rows.zoneOf(19), 0);
    });
    EXPECT_TRUE(walked.isEmpty()) << walked.join("\n").toStdString();
    // An item the tree does not hold is found through the rows.
    EXPECT_EQ(rows.systemOf(21), 1);
    EXPECT_EQ(rows.roomOf(17), 17);
}
