// The job checks: the October fenestration check, the room geometry sums and
// the input check rules.

#include "calc/rollup/inputcheck.h"
#include "calc/rollup/octobercheck.h"
#include "calc/rollup/roomgeometry.h"

#include "job/jobrows.h"
#include "rollupfixture.h"
#include "support/testpaths.h"

#include <QFile>

using namespace corvane;
using namespace corvane::testing;

namespace {

// The first three items of a job text, one per line as id, parent, type, name and fields. It ends
// with a line break so tests can append their own items directly, and it uses ids 0 to 2, so those
// start at 3.
const char *const kSystem = "0 | | load | 2. Corvane\n1 | 0 | system | System 1 |\n2 | 1 | inf | Infiltration |\n";

// Runs the fenestration check on the fixture's job database and a separate flags database. A test
// sees both results of a run: the lines passed to the callback and the rows left in October.
class OctoberCheckTest : public RollUpFixture {
protected:
    void SetUp() override
    {
        RollUpFixture::SetUp();
        state().dbFlags = folder.createDatabase("flags.mdb");
        QFile schema(sourceDir() + "/refdata/schema/flags.sql");
        // A failed ASSERT in SetUp ends it and keeps the test body from running, so no test goes
        // on against a flags database without its tables.
        ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
        flags().executeScript(QString::fromUtf8(schema.readAll()));
        // This row supplies the heading line of the report. A test that deletes it gets the flag
        // lines alone.
        flags().execute("INSERT INTO Warnings (Flagdesc) VALUES ('October flags')");
    }
    Database &flags() { return state().dbFlags; }

    // Collects the reported lines and, on each run, also expects the returned count to equal the
    // number of rows in October. The heading is a line but not a row, so the count may be one less
    // than the number of lines.
    QStringList check()
    {
        QStringList lines;
        const int count = CheckFenestration(db(), flags(), [&](const QString &line) { lines << line; });
        EXPECT_EQ(count, int(octoberRows().size()));
        return lines;
    }
    // The rows of October as "trigger floor wall fens".
    QStringList octoberRows()
    {
        QStringList out;
        // Without the ORDER BY the row order would be left to the database, and the cases that
        // expect several rows compare them in sequence.
        Recordset rs = flags().openRecordset("SELECT * FROM October ORDER BY rowid");
        for (; !rs.eof(); rs.moveNext()) {
            const auto cell = [&](const char *c) {
                const Value v = rs.field(c);
                // Null prints as a dash to keep it apart from a stored 0: "A 400 - 60" is a floor
                // row that has no wall area at all.
                return v.isNull() ? QStringLiteral("-") : v.text();
            };
            out << QStringList{cell("trigger"), cell("FloorArea"), cell("WallArea"), cell("FensArea")}.join(' ');
        }
        return out;
    }
    // One room named Kitchen in System 1, its items as job text lines.
    QStringList checkRoom(const QString &room, const QString &items)
    {
        // The cases of one test reuse the same ids, so the items of the previous case must go
        // before the next job is loaded.
        db().execute("DELETE FROM nodes");
        loadJob(QString::fromLatin1(kSystem) + "3 | 1 | room | Kitchen | " + room + "\n" + items);
        // The lines are dropped here, but the count comparison inside check() still runs for each
        // case.
        check();
        return octoberRows();
    }
};

TEST_F(OctoberCheckTest, GlassFacingSouthAgainstFloorAndWalls)
{
    struct Case {
        const char *what;
        const char *room;
        QString items;
        QStringList rows;
    };
    // Item 4, a south wall of 100 sq ft. Cases that start with it hang their window on it as item
    // 5, so a window of 25 is exactly a quarter of the wall.
    const QString southWall = QStringLiteral("4 | 3 | wall | S | Direction=4; seswallarea=100\n");
    // A is glass against the floor, B against a wall, C against a wall with a flat skylight added.
    // The limits are inclusive: 60 of 400 sq ft is 0.15 and gives A, 60 of 240 is 0.25 and gives
    // B. With 20 on a 100 sq ft wall there is no B, but a flat skylight of 10 makes it 30 and
    // gives C. In the last case all glass, 10 + 30 + 30 + 20 = 90, counts against the floor of
    // 100, and the southwest wall gets its C from 10 + 20.
    const Case cases[] = {
        {"no glass facing SE, S or SW",
         "Length=20; Width=20",
         "4 | 3 | wall | E | Direction=2; seswallarea=100\n5 | 4 | window | W | seswindowarea=200\n"
         "6 | 3 | wall | NW | Direction=7; seswallarea=100\n7 | 6 | window | W | seswindowarea=200\n",
         {}},
        {"a wall without windows adds no wall area",
         "Length=20; Width=20",
         "4 | 3 | wall | S | Direction=4; seswallarea=100\n5 | 4 | window | W | seswindowarea=30\n"
         "6 | 3 | wall | S2 | Direction=4; seswallarea=200\n",
         {"B - 100 30"}},
        {"exactly 0.25 of the wall, exactly 0.15 of the floor",
         "Length=20; Width=20",
         "4 | 3 | wall | SE | Direction=3; seswallarea=240\n5 | 4 | window | W | seswindowarea=60\n",
         {"A 400 - 60", "B - 240 60"}},
        {"a flat skylight tips the south wall",
         "Length=20; Width=20",
         southWall
             + "5 | 4 | window | W | seswindowarea=20\n6 | 3 | ceiling | C |\n"
               "7 | 6 | skylight | K | Direction=4; Angle=0; seswindowarea=10\n",
         {"C - 100 30"}},
        {"a wall flagged by its windows gets no flat-skylight flag",
         "Length=20; Width=20",
         southWall
             + "5 | 4 | window | W | seswindowarea=25\n6 | 3 | ceiling | C |\n"
               "7 | 6 | skylight | K | Direction=4; Angle=0; seswindowarea=10\n",
         {"B - 100 25"}},
        {"a tilted skylight without south wall glass counts for the floor only",
         "Length=20; Width=20",
         "4 | 3 | ceiling | C |\n5 | 4 | skylight | K | Direction=4; Angle=30; seswindowarea=80\n",
         {"A 400 - 80"}},
        {"a flat skylight facing SE counts for the floor only",
         "Length=20; Width=20",
         "4 | 3 | wall | SE | Direction=3; seswallarea=100\n5 | 4 | window | W | seswindowarea=5\n"
         "6 | 3 | ceiling | C |\n7 | 6 | skylight | K | Direction=3; Angle=0; seswindowarea=55\n",
         {"A 400 - 60"}},
        {"no floor area, no floor flag",
         "Length=0; Width=20",
         southWall + "5 | 4 | window | W | seswindowarea=30\n",
         {"B - 100 30"}},
        {"empty areas read 0",
         "Length=; Width=20",
         "4 | 3 | wall | S | Direction=4; seswallarea=\n5 | 4 | window | W | seswindowarea=30\n",
         {}},
        {"at most four rows, in order",
         "Length=10; Width=10",
         "4 | 3 | wall | SW | Direction=5; seswallarea=100\n5 | 4 | window | W | seswindowarea=10\n"
         "6 | 3 | wall | S | Direction=4; seswallarea=100\n7 | 6 | window | W | seswindowarea=30\n"
         "8 | 3 | wall | SE | Direction=3; seswallarea=100\n9 | 8 | window | W | seswindowarea=30\n"
         "10 | 3 | ceiling | C |\n11 | 10 | skylight | K | Direction=5; Angle=0; seswindowarea=20\n",
         {"A 100 - 90", "B - 100 30", "B - 100 30", "C - 100 30"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkRoom(c.room, c.items), c.rows) << c.what;
}

TEST_F(OctoberCheckTest, FlagsAreListedUnderTheHeadingAndEachRunStartsAfresh)
{
    loadJobFile("house.job");
    EXPECT_EQ(check(),
              (QStringList{"October flags", "Fenestration area is 16% of the floor area in the Kitchen in System 1"}));

    // 31 of 120 sq ft is 25.8 percent, reported as 26. Against the floor it is 31 of 400, under 8
    // percent, so the wall flag stands alone.
    checkRoom("Length=20; Width=20", "4 | 3 | wall | S | Direction=4; seswallarea=120\n"
                                     "5 | 4 | window | W | seswindowarea=31\n");
    flags().execute("DELETE FROM Warnings");
    // The same job was already checked inside checkRoom. A row left from that run would show up as
    // a second line here or break the count in check().
    EXPECT_EQ(check(), QStringList{"Fenestration area is 26% of the wall area in the Kitchen in System 1"});

    // October still holds the row of the run before, so this shows that a job with nothing to flag
    // empties the table too.
    db().execute("DELETE FROM nodes");
    EXPECT_EQ(check(), QStringList{});
    EXPECT_TRUE(octoberRows().isEmpty());
}

// Checks the sums over a room's walls, floors and ceilings. The room is item 3 and its items start
// at id 4.
class RoomGeometryTest : public RollUpFixture {
protected:
    // A room 12 x 10 (id 3) with the given items.
    void room(const QString &items)
    {
        db().execute("DELETE FROM nodes");
        loadJob(QString::fromLatin1(kSystem) + "3 | 1 | room | Kitchen | Length=12; Width=10\n" + items);
    }
    // Builds one wall line per direction and length. Lengths are text rather than numbers so that
    // a case can pass an empty one.
    QString walls(std::initializer_list<std::pair<int, const char *>> lengths)
    {
        QString text;
        int id = 4;
        for (const auto &[direction, length] : lengths)
            text +=
                QStringLiteral("%1 | 3 | wall | W | Direction=%2; Length=%3\n").arg(id++).arg(direction).arg(length);
        return text;
    }
    // Created with the fixture, before a test has loaded its job. The tests rely on its reads
    // seeing the rows loaded since.
    JobRows jobRows{db()};
};

TEST_F(RoomGeometryTest, OppositeWallsMustMatchAndEnclose)
{
    // This must stay an aggregate. Brace initialisation then keeps the arrays behind the
    // initializer lists alive as long as the cases; passed through a constructor, they would be
    // gone before the loop reads them.
    struct Case {
        std::initializer_list<std::pair<int, const char *>> walls;
        bool match;
    };
    // Directions four apart are opposite, and lengths in one direction add up: two walls of 5
    // facing 0 match one of 10 facing 4. A single matching pair, 0 and 4, is enough, while a room
    // without walls does not match although its sums are all 0.
    const Case cases[] = {
        {{{0, "20"}, {4, "20"}, {2, "12"}, {6, "12"}}, true},
        {{{0, "20"}, {4, "19.5"}, {2, "12"}, {6, "12"}}, false},
        {{{1, "15"}, {5, "15"}}, false}, // the NE / SW pair encloses nothing counted
        {{{0, "10"}, {4, "10"}}, true},
        {{{3, "8"}, {7, "8"}, {0, "5"}, {0, "5"}, {4, "10"}}, true},
        {{{0, "10"}, {4, ""}}, false}, // an empty length reads 0
        {{}, false},
    };
    for (const Case &c : cases) {
        room(walls(c.walls));
        EXPECT_EQ(OppositeWallsMatch(jobRows, "n3"), c.match) << walls(c.walls).toStdString();
        // A room is found by its bare id as well as by the id with an n in front, with the same
        // answer.
        EXPECT_EQ(OppositeWallsMatch(jobRows, "3"), c.match);
    }
    // Text that is not a room key gives false instead of an error.
    EXPECT_FALSE(OppositeWallsMatch(jobRows, "Text1"));
    EXPECT_FALSE(OppositeWallsMatch(jobRows, "txtID"));
}

TEST_F(RoomGeometryTest, FloorsAndCeilingsAgainstTheRoom)
{
    // The slab value is 0 without a slab floor, 1 when the floors are slabs and 2 when slab and
    // plain floors are mixed.
    struct Case {
        const char *items;
        int slab;
        double floorArea, ceilingArea;
    };
    // A plain floor counts length times width, a slab its length alone: 44 and not 440. The mixed
    // room therefore sums to 12 x 10 + 44 = 164. An empty slab field reads as a plain floor and an
    // empty width as 0. The two ceilings of 60 add up to 120 and leave the floor area at 0.
    const Case cases[] = {
        {"", 0, 0, 0},
        {"4 | 3 | floor | F | slab=0; Length=12; Width=10\n", 0, 120, 0},
        {"4 | 3 | floor | F | slab=1; Length=44; Width=10\n", 1, 44, 0},
        {"4 | 3 | floor | F | slab=0; Length=12; Width=10\n5 | 3 | floor | G | slab=1; Length=44\n", 2, 164, 0},
        {"4 | 3 | floor | F | slab=; Length=12; Width=\n", 0, 0, 0},
        {"4 | 3 | ceiling | C | Length=10; Width=6\n5 | 3 | ceiling | D | Length=10; Width=6\n", 0, 0, 120},
    };
    for (const Case &c : cases) {
        room(c.items);
        for (const char *key : {"3", "n3"}) {
            EXPECT_EQ(GetRoomFloorSlab(jobRows, key), c.slab) << c.items;
            EXPECT_EQ(SumFloorArea(jobRows, key), c.floorArea) << c.items;
            EXPECT_EQ(SumCeilingArea(jobRows, key), c.ceilingArea) << c.items;
        }
    }
    for (const char *key : {"Text1", "txtID"}) {
        EXPECT_EQ(GetRoomFloorSlab(jobRows, key), 0);
        EXPECT_EQ(SumFloorArea(jobRows, key), 0);
        EXPECT_EQ(SumCeilingArea(jobRows, key), 0);
    }
}

// Covers the rules through both ways in: InputCheck over the job's rows, and JobInputCheck made
// from the database.
class InputCheckTest : public RollUpFixture {
protected:
    JobRows jobRows{db()};
};

TEST_F(InputCheckTest, OneFindingPerIncompleteItemWithItsMessagesInOrder)
{
    // Runs before a job is loaded: without items there are no findings, even with the airflow rule
    // on.
    EXPECT_TRUE(InputCheck(jobRows, true).empty());

    const QString sizes = "Width=3; Height=4";
    // A window as its editor stores it: no overhang, no sun screen.
    const QString windowSizes = sizes + "; overwidth=0; overheight=0; Angle=1";
    // Complete glass values, so the skylights that use them are named for their curb or shaft
    // fields alone.
    const QString nfrcGlass = "isNFRC=-1; NFRCuvalue=0.3; SHGC=0.4";
    // Many items are there to stay unnamed. Rise and run of 0 and 0 (13) or 4 and 12 (14) pass,
    // while 4 and 0 (12) is half filled in. Floors 15 and 16 differ just in the slab field, and
    // only the plain one needs a width. Wall 8 has a type number, but the middle part of its
    // construction is empty, which still reads as no type selected. System 2 has an airflow and
    // passes, unlike System 1.
    loadJob(QString::fromLatin1(kSystem)
            + "3 | 1 | vent | Ventilation |\n"
              "4 | 1 | duct | Ducts |\n"
              "5 | 1 | zone | Zone |\n"
              "6 | 5 | room | Bedroom | Length=5; Width=3; Height=8\n"
              "7 | 6 | wall | Blank |\n"
              "8 | 6 | wall | Gap | Type=5; Construction=12A||Frame; Direction=2; Length=10; Height=8\n"
              "9 | 8 | window | Catalogue | isNFRC=0; Type=3; Construction=a|b; shadedd=; "
            + windowSizes
            + "\n"
              "10 | 8 | window | NFRC | isNFRC=-1; NFRCuvalue=0; SHGC=0; shadedd=a|b|c; "
            + windowSizes
            + "\n"
              "11 | 8 | window | No mode | Type=3; Construction=a|b; NFRCuvalue=0.3; "
            + windowSizes
            + "\n"
              "12 | 6 | ceiling | Rise only | Type=1; Construction=a; Length=10; Width=10; rise=4; Run=0\n"
              "13 | 6 | ceiling | Flat | Type=1; Construction=a; Length=10; Width=10; rise=0; Run=0\n"
              "14 | 6 | ceiling | Sloped | Type=1; Construction=a; Length=10; Width=10; rise=4; Run=12\n"
              "15 | 6 | floor | Slab | Type=1; Construction=a; Length=40; Width=0; slab=1\n"
              "16 | 6 | floor | Plain | Type=1; Construction=a; Length=40; Width=0; slab=0\n"
              "17 | 12 | skylight | Curb | "
            + nfrcGlass + "; skycurbconst=Specify R-Value; skycurbrvalue=0; " + sizes
            + "\n"
              "18 | 12 | skylight | Shaft | "
            + nfrcGlass
            + "; skyknownsa=1; skycurbsa=0; skyhaslight=1; "
              "skylightheight=0; skylightconst=Specify R-Value; skylightrvalue=0; "
            + sizes
            + "\n"
              "19 | 12 | skylight | Catalogue | isNFRC=0; Type=0; Width=2; Height=2\n"
              "20 | 6 | door | Door | Type=2; Construction=a; Width=3\n"
              "21 | 0 | system | System 2 | systemcfm=1200\n");
    // One entry per item in id order, its messages joined by commas in a fixed order. The texts
    // are compared letter by letter.
    const std::vector<std::pair<int, QString>> expected{
        {1, "System Blower CFM is 0"},
        {7, "no wall type selected, no direction specified, no length specified, no height specified"},
        {8, "no wall type selected"},
        {10, "no window type selected, no U-value specified in NFRC mode, no SHGC specified in NFRC mode"},
        {11, "no SHGC specified in NFRC mode"}, // no isNFRC: NFRC mode
        {12, "rise/run input only partially completed"},
        {16, "no width specified"},
        {17, "no curb R-Value specified"},
        {18, "no curb surface area specifed, no lightshaft height specified, no lightshaft R-Value specified"},
        {19, "no skylight type selected"},
        {20, "no height specified"},
    };
    const auto pairs = [](const std::vector<InputFinding> &findings) {
        std::vector<std::pair<int, QString>> out;
        for (const InputFinding &f : findings)
            out.emplace_back(f.node, f.message);
        return out;
    };
    EXPECT_EQ(pairs(InputCheck(jobRows, true)), expected);
    // The gate check and a full check during a gate run leave the blower
    // airflow rule out.
    const std::vector<std::pair<int, QString>> withoutAirflow(expected.begin() + 1, expected.end());
    // This goes through JobInputCheck, so it also holds that check to the list InputCheck gave.
    // The shortened list relies on the system's airflow finding being the first entry.
    EXPECT_EQ(pairs(JobInputCheck(db()).check(false)), withoutAirflow);
}

// A floor whose length and width cover more than its room's: the size kept
// from a slab's perimeter, or typed for another room, is named with both
// areas. A slab's length is its perimeter and is not an area.
TEST_F(InputCheckTest, AFloorLargerThanItsRoomIsNamed)
{
    // Floor 4 is 26 x 15 = 390 against 14 x 12 = 168. Floor 6 equals its room at 168 and passes,
    // so the limit itself is allowed. Floor 8 has no room size to be measured against, and floor
    // 9, with a width of 0, is named for the missing width and not for its area.
    loadJob(QString::fromLatin1(kSystem)
            + "3 | 1 | room | Kitchen | Length=14; Width=12; Height=8\n"
              "4 | 3 | floor | Crawl | Type=1; Construction=a; Length=26; Width=15; slab=0\n"
              "5 | 3 | floor | Slab | Type=1; Construction=a; Length=52; Width=15; slab=1\n"
              "6 | 3 | floor | Same | Type=1; Construction=a; Length=14; Width=12; slab=0\n"
              "7 | 1 | room | Unsized | Height=8\n"
              "8 | 7 | floor | Any | Type=1; Construction=a; Length=26; Width=15; slab=0\n"
              "9 | 3 | floor | Both | Type=1; Construction=a; Length=26; Width=0; slab=0\n");
    const std::vector<std::pair<int, QString>> expected{
        {4, "floor area 390 sq ft is larger than the room's 168 sq ft: correct the floor's length and width"},
        {7, "no length specified, no width specified"},
        {9, "no width specified"},
    };
    for (const bool airflow : {true, false}) {
        std::vector<std::pair<int, QString>> full, kept;
        // System 1 has no airflow and is named when that rule is on. Leaving node 1 out lets one
        // expected list serve both runs.
        for (const InputFinding &f : InputCheck(jobRows, airflow))
            if (f.node != 1)
                full.emplace_back(f.node, f.message);
        for (const InputFinding &f : JobInputCheck(db()).check(airflow))
            if (f.node != 1)
                kept.emplace_back(f.node, f.message);
        EXPECT_EQ(full, expected) << airflow;
        EXPECT_EQ(kept, expected) << airflow;
    }
}

TEST_F(InputCheckTest, AStoredAirLoadChoiceOutsideItsListIsNamed)
{
    // The room has all its sizes, so any finding below can come only from the stored choices.
    loadJob(QString::fromLatin1(kSystem) + "3 | 1 | room | Kitchen | Length=10; Width=10; Height=8\n");
    db().execute("CREATE TABLE ivdsettings (job TEXT, node SMALLINT, envtight TEXT, firetight TEXT, floors TEXT)");
    // Node 2 is the infiltration item of the common job start, the item the finding must name.
    db().execute("INSERT INTO ivdsettings VALUES ('working', 2, 'Average', 'Tight', 'Two')");
    // With all three choices in their lists nothing is found, which ties the later finding to the
    // update.
    EXPECT_TRUE(JobInputCheck(db()).check(false).empty());

    // Two of the three choices go wrong. The third keeps its valid value and must not appear in
    // the message.
    db().execute("UPDATE ivdsettings SET envtight = 'banana', floors = 'Nine'");
    const std::vector<InputFinding> findings = JobInputCheck(db()).check(false);
    // Both bad choices share one finding. The size is asserted because the next lines read the
    // first element.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].node, 2);
    EXPECT_EQ(findings[0].message,
              "Envelope Tightness \"banana\" is not one of Tight, Semi-Tight, Average, Semi-Loose, Loose, "
              "number of stories \"Nine\" is not one of One, Two, Three");
}

} // namespace
