// The repair of a damaged database file: what it builds from the damaged
// file's own text, how it reads around pages that cannot be read, which rows
// it refuses as not the table's own, and what the user is told and offered.

#include "data/appstate.h"
#include "data/databasefiles.h"
#include "data/errors.h"
#include "data/repair.h"
#include "support/scriptedprompt.h"
#include "support/tempdatafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

using namespace corvane;
using corvane::testing::ScriptedPrompt;
using corvane::testing::TempDataFolder;

namespace {

// SQLite numbers its pages from 1, so page n starts at byte (n - 1) * 4096. All offsets below rest
// on the test files having this page size.
constexpr qint64 kPageSize = 4096;

// An unreadable or missing file gives an empty array, so a comparison with expected bytes fails.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file, and truncation matters because damaged contents may be shorter than the
// original. The file is closed when f goes out of scope, so the bytes are in place on return.
// ASSERT needs a function returning void.
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Runs statements on a plain connection of its own, with the schema
// writable: how a file with any schema text at all is made.
void rawScript(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    // Opened without the flag to create, so a wrong path fails here and does not leave a new empty
    // database behind.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // In defensive mode SQLite ignores writable_schema, and the updates of sqlite_master would be
    // refused.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
    char *message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    // The message is copied before it is freed, and the connection is closed before the result is
    // asserted, because a failing ASSERT returns at once and would leave both open.
    const QString text = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    sqlite3_close_v2(db);
    ASSERT_EQ(rc, SQLITE_OK) << text.toStdString();
}

using Rows = std::map<qint64, QVector<Value>>;

// Reads a table into a map from row id to values. Tests compare such maps from before and after a
// repair, which catches rows that are missing, altered or moved to another id.
Rows rowsOf(Database &db, const QString &table)
{
    Rows rows;
    // The prefix main. makes sure that the file's own table is read and not a temporary one of the
    // same name.
    Recordset rs = db.openRecordset(QStringLiteral("SELECT rowid, * FROM main.") + QuoteName(table));
    for (; !rs.eof(); rs.moveNext()) {
        QVector<Value> row = rs.rowValues();
        // The row id was selected in front of the columns. Taking it off gives the key and leaves
        // only the table's own columns as the value.
        rows[row.takeFirst().integer()] = row;
    }
    return rows;
}

// A small job file: six saved jobs in custdata, 2000 rows of nodes and 300
// of ivdareas, each indexed on (job, node) as the program indexes them.
void makeJobFile(const QString &path)
{
    // Every damage test starts from this content, and the figures 2000 and 6 in their checks come
    // from here.
    Database db = Database::create(path);
    db.createTable(QStringLiteral("custdata"),
                   {{QStringLiteral("job"), ColumnType::Text, 50}, {QStringLiteral("Name"), ColumnType::Text, 255}});
    db.createTable(QStringLiteral("nodes"), {{QStringLiteral("job"), ColumnType::Text, 50},
                                             {QStringLiteral("Node"), ColumnType::Integer},
                                             {QStringLiteral("Parent"), ColumnType::Integer},
                                             {QStringLiteral("Tag"), ColumnType::Text, 50},
                                             {QStringLiteral("Name"), ColumnType::Text, 255},
                                             {QStringLiteral("Length"), ColumnType::Double}});
    db.createTable(QStringLiteral("ivdareas"), {{QStringLiteral("job"), ColumnType::Text, 50},
                                                {QStringLiteral("node"), ColumnType::Integer},
                                                {QStringLiteral("Name"), ColumnType::Text, 255},
                                                {QStringLiteral("HtgSqFt"), ColumnType::Double},
                                                {QStringLiteral("ClgMatches"), ColumnType::YesNo}});
    // One transaction around all the inserts spares a separate commit for each row.
    Transaction t(db);
    for (int job = 1; job <= 6; ++job)
        db.execute(QStringLiteral("INSERT INTO custdata VALUES (?, ?)"),
                   {QStringLiteral("J%1").arg(job), QStringLiteral("Customer %1").arg(job)});
    // nodes and ivdareas rows are written in turns, so that their pages lie
    // side by side in the file.
    for (int i = 1; i <= 2000; ++i) {
        // Rows 1 to 1000 belong to the job "working" and the others are dealt out to J1 to J6: i =
        // 1001 leaves 5 when divided by 6 and goes to J6. The row id equals i, since the rows are
        // added in order to an empty table.
        const QString job = i <= 1000 ? QStringLiteral("working") : QStringLiteral("J%1").arg(1 + i % 6);
        db.execute(QStringLiteral("INSERT INTO nodes VALUES (?, ?, ?, ?, ?, ?)"),
                   {job, i, i / 4, i % 3 == 0 ? "door" : "room",
                    QStringLiteral("Item %1 with a name of some length").arg(i), 2.5 + i});
        // Every seventh node brings an area with the row id i / 7. The last one is area 285, at i
        // = 1995.
        if (i % 7 == 0 && i / 7 <= 300)
            db.execute(QStringLiteral("INSERT INTO ivdareas VALUES (?, ?, ?, ?, ?)"),
                       {job, i / 7, QStringLiteral("Area %1 of the system, named at some length").arg(i / 7), 10.0 * i,
                        i % 2 == 0});
    }
    t.commit();
    // The indexes are built after the rows, so their pages lie behind the table pages. Cutting the
    // file in the middle of nodes therefore takes the indexes away as well.
    db.execute(QStringLiteral("CREATE INDEX nodes_job ON nodes (job, Node)"));
    db.execute(QStringLiteral("CREATE INDEX ivdareas_job ON ivdareas (job, node)"));
    db.execute(QStringLiteral("CREATE INDEX custdata_job ON custdata (job)"));
}

// Looks up where the b-tree of a table or index begins. The list of tables must still be readable,
// so callers ask before they damage the file.
qint64 rootPage(const QString &path, const QString &name, const QString &password = QString())
{
    Database db;
    db.openDamaged(path, password);
    return db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {name}).integer();
}

// A plain char may be signed, and a byte such as 0x80 would then come out as -128 and spoil the
// shifts below.
unsigned byteAt(const QByteArray &b, qint64 at)
{
    return static_cast<unsigned char>(b[at]);
}

// SQLite stores its numbers with the high byte first: the bytes 0x01 0x2c make 300.
qint64 u16(const QByteArray &b, qint64 at)
{
    return (qint64(byteAt(b, at)) << 8) | byteAt(b, at + 1);
}

qint64 u32(const QByteArray &b, qint64 at)
{
    return (u16(b, at) << 16) | u16(b, at + 2);
}

// Decodes SQLite's variable length integer. Each byte gives seven bits, and its high bit says that
// another follows: 0x81 0x00 gives 1, then 1 * 128 + 0 = 128.
qint64 varint(const QByteArray &b, qint64 at)
{
    qint64 v = 0;
    for (int i = 0; i < 9; ++i) {
        const unsigned c = byteAt(b, at + i);
        // A ninth byte has no flag bit. All eight of its bits count, which brings the total to 64.
        if (i == 8)
            return (v << 8) | c;
        v = (v << 7) | (c & 0x7f);
        if (!(c & 0x80))
            return v;
    }
    return v;
}

// The leaf pages of a table's b-tree, in row id order, with the row id of
// each leaf's first row; and where each leaf's pointer is stored.
struct Leaf {
    qint64 page = 0;
    qint64 firstRowId = 0;
    // The number of cells in the page header, and each cell of a leaf is one row.
    qint64 rows = 0;
    qint64 pointerAt = 0; // file offset of the 4-byte child pointer that names it
};

// Walks the tree from a page downward and adds its leaves to out. pointerAt is where the caller
// found this page's number, and it is handed on so that a test can later redirect that pointer.
// The walk must not start at page 1, where the 100 byte file header comes before the page header.
void leavesOf(const QByteArray &b, qint64 page, qint64 pointerAt, QList<Leaf> &out)
{
    const qint64 base = (page - 1) * kPageSize;
    const unsigned type = byteAt(b, base);
    const qint64 cells = u16(b, base + 3);
    // Type 0x0d is a table leaf. Its header takes 8 bytes, so the first entry of the cell pointer
    // array is at offset 8. That entry is read without a look at the count, so the leaf needs at
    // least one row.
    if (type == 0x0d) {
        const qint64 cell = base + u16(b, base + 8);
        qint64 at = cell;
        // Skips the payload size, which is a varint too: the loop ends on its last byte, and the
        // row id begins one byte further on.
        while (byteAt(b, at) & 0x80) // the payload size
            ++at;
        out.push_back({page, varint(b, at + 1), cells, pointerAt});
        return;
    }
    // Apart from leaves only interior table pages (0x05) are expected. Anything else means that
    // the file was already damaged or that the root belongs to an index.
    ASSERT_EQ(type, 0x05u) << "page " << page;
    for (qint64 i = 0; i < cells; ++i) {
        // The header of an interior page is 12 bytes long, so the pointer array starts there. Each
        // cell opens with the 4 byte number of its child page, which makes the cell's own offset
        // the place of the pointer.
        const qint64 cell = base + u16(b, base + 12 + 2 * i);
        leavesOf(b, u32(b, cell), cell, out);
    }
    // The rightmost child is not in a cell but in the header, at offset 8. It holds the highest
    // row ids, so it is visited last to keep the leaves in order.
    leavesOf(b, u32(b, base + 8), base + 8, out);
}

QList<Leaf> leaves(const QByteArray &bytes, qint64 root)
{
    QList<Leaf> out;
    // The root has no parent, hence -1. In a table of a single leaf that leaf would carry -1, and
    // nothing may be written through it.
    leavesOf(bytes, root, -1, out);
    return out;
}

// The result points into the report, so the report has to outlive it. A table that the report does
// not name gives nullptr, which callers check where it matters to them.
const RepairedTable *tableOf(const RepairReport &report, const QString &name)
{
    for (const RepairedTable &t : report)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

TEST(RepairFile, StoredTextIsRunAsOnePlainDefinitionAndNothingOutsideTheFolderChanges)
{
    TempDataFolder folder;
    ScriptedPrompt prompt;
    QTemporaryDir outside;
    // A second database outside the data folder. Its bytes are compared after the repair to show
    // that the statements hidden in the damaged file never reached it.
    const QString other = outside.filePath(QStringLiteral("other.mdb"));
    {
        Database db = Database::create(other);
        db.createTable(QStringLiteral("victim"), {{QStringLiteral("a"), ColumnType::Text, 50}});
        db.execute(QStringLiteral("INSERT INTO victim VALUES ('one'), ('two'), ('three')"));
    }
    const QByteArray otherBefore = contents(other);
    // Only a path, no file: if something exists there afterwards, the ATTACH in the stored text
    // was run.
    const QString created = outside.filePath(QStringLiteral("created.mdb"));

    const QString path = folder.path(QStringLiteral("loaddata.mdb"));
    {
        Database db = Database::create(path);
        db.createTable(QStringLiteral("custdata"), {{QStringLiteral("job"), ColumnType::Text, 50},
                                                    {QStringLiteral("tempjob"), ColumnType::Text, 50}});
        db.execute(QStringLiteral("INSERT INTO custdata VALUES ('J1', 'a'), ('J2', 'b'), ('working', 'c')"));
        db.execute(QStringLiteral("CREATE INDEX custdata_job ON custdata (job)"));
    }
    // The table's stored text carries statements after its definition; the
    // index's text names another column than its entries hold, so the open
    // check fails and the repair starts.
    const QString hostile =
        QStringLiteral("CREATE TABLE \"custdata\" (\"job\" TEXT(50), \"tempjob\" TEXT(50)); COMMIT; "
                       "ATTACH '%1' AS p; CREATE TABLE p.made (a); ATTACH '%2' AS q; "
                       "DELETE FROM q.victim; BEGIN")
            .arg(created, other);
    rawScript(path, QStringLiteral("PRAGMA writable_schema = ON; "
                                   "UPDATE sqlite_master SET sql = '%1' WHERE name = 'custdata'; "
                                   "UPDATE sqlite_master SET sql = 'CREATE INDEX custdata_job ON custdata (tempjob)' "
                                   "WHERE name = 'custdata_job';")
                        .arg(QString(hostile).replace(QLatin1Char('\''), QStringLiteral("''"))));
    const QByteArray damaged = contents(path);
    const QStringList outsideBefore = QDir(outside.path()).entryList(QDir::Files);

    Database db;
    // False here does not mean that no database is open. It tells that the file was not opened as
    // it stood, and the next line checks that the repaired one is.
    EXPECT_FALSE(OpenDB(folder.state(), db, path, QString()));
    ASSERT_TRUE(db.isOpen());
    EXPECT_FALSE(QFileInfo::exists(created)) << "no file made at a path the damaged file chose";
    EXPECT_EQ(contents(other), otherBefore) << "no other database changed";
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), outsideBefore);
    // The rows are kept, in a table made from the columns alone.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM custdata")).integer(), 3);
    // The row was stored as "working". Finding it in capitals shows that the rebuilt column still
    // compares without regard to case.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM custdata WHERE job = 'WORKING'")).integer(), 1);
    EXPECT_FALSE(db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'custdata'"))
                     .text()
                     .contains(QLatin1String("ATTACH")));
    EXPECT_TRUE(contents(folder.path(QStringLiteral("error.log"))).contains("its stored definition was not used"));
    // The damaged file is put aside in the Damaged folder once, byte for byte, so nothing is lost
    // if the repair should prove worse than the original.
    const QStringList kept = QDir(folder.path(QStringLiteral("Damaged"))).entryList(QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(contents(folder.path(QStringLiteral("Damaged/")) + kept[0]), damaged);
}

TEST(RepairFile, ViewsAndTriggersOfTheDamagedFileAreNeverRun)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("names.mdb"));
    {
        Database db = Database::create(path);
        db.createTable(QStringLiteral("names"), {{QStringLiteral("Name"), ColumnType::Text, 50}});
        db.execute(QStringLiteral("INSERT INTO names VALUES ('a'), ('b')"));
        db.execute(QStringLiteral("CREATE TABLE log (x TEXT)"));
        // The trigger is made after the two rows went in, so log is empty at this point. Any row
        // found there later was written by the trigger during or after the repair.
        db.execute(QStringLiteral("CREATE TRIGGER names_log AFTER INSERT ON names BEGIN INSERT INTO log VALUES "
                                  "(new.Name); END"));
        db.execute(QStringLiteral("CREATE VIEW names_view AS SELECT * FROM names"));
        db.execute(QStringLiteral("CREATE INDEX names_name ON names (Name)"));
    }
    const QString target = dir.filePath(QStringLiteral("rp.mdb"));
    const RepairReport report = RepairFile(path, target);
    Database db;
    db.open(target);
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('view', 'trigger')")).integer(), 0);
    // Unlike views and triggers, indexes are carried over.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'names_name'")).integer(), 1);
    // An insert into the repaired copy would fire the trigger if it had come along. The count of 0
    // covers this insert and also those the repair made.
    db.execute(QStringLiteral("INSERT INTO names VALUES ('c')"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM log")).integer(), 0);
    EXPECT_EQ(tableOf(report, QStringLiteral("names"))->copied, 2);
}

// Ways to spoil a file at the middle leaf of nodes. All but two change that page itself:
// ChildPointer changes the entry in its parent, and Truncated ends the file where the page begins.
enum class Damage { ZeroedLeaf, GarbageLeaf, CellCount, ChildPointer, Truncated };

struct DamageCase {
    const char *what;
    Damage damage;
};

// Damages the nodes table of the job file at path; returns the damaged bytes.
QByteArray damageNodes(const QString &path, Damage damage)
{
    QByteArray bytes = contents(path);
    // The leaves are located while the file is still whole, since neither the root lookup nor the
    // walk could be relied on afterwards.
    const QList<Leaf> nodeLeaves = leaves(bytes, rootPage(path, QStringLiteral("nodes")));
    const Leaf &middle = nodeLeaves[nodeLeaves.size() / 2];
    const qint64 base = (middle.page - 1) * kPageSize;
    switch (damage) {
    // Replaces exactly one page by another of the same length, so every other page keeps its
    // place.
    case Damage::ZeroedLeaf: bytes.replace(base, kPageSize, QByteArray(kPageSize, '\0')); break;
    case Damage::GarbageLeaf:
        // A fixed formula, so each run makes the same garbage. The first byte is 17 (0x11), which
        // is not a type of b-tree page.
        for (qint64 i = 0; i < kPageSize; ++i)
            bytes[base + i] = char((i * 131 + 17) & 0xff);
        break;
    // Offset 3 is the high byte of the cell count. With 0x7f there the page claims at least 32512
    // cells, far more than fit into 4096 bytes.
    case Damage::CellCount: bytes[base + 3] = char(0x7f); break;
    case Damage::ChildPointer:
        // Names a page 40 past the end of the file. The leaf itself is intact, but no path through
        // the table leads to it any more.
        qToBigEndian<quint32>(quint32(bytes.size() / kPageSize + 40), bytes.data() + middle.pointerAt);
        break;
    // Cuts at a page boundary, so the pages that remain are whole. The leaf and everything written
    // behind it are gone.
    case Damage::Truncated: bytes.truncate(base); break;
    }
    return bytes;
}

TEST(RepairFile, ReadsEveryTableAroundPagesThatCannotBeReadAndCountsWhatIsLost)
{
    // Truncated is left out, because this test demands an exact count of the losses. A cut file
    // has its own test at the end, where the loss is described by a row id instead.
    const DamageCase cases[] = {{"zeroed leaf", Damage::ZeroedLeaf},
                                {"garbage leaf", Damage::GarbageLeaf},
                                {"cell count", Damage::CellCount},
                                {"child pointer past the end", Damage::ChildPointer}};
    for (const DamageCase &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("loaddata.mdb"));
        makeJobFile(path);
        // Taken before the damage, as the truth against which every repaired row is judged.
        std::map<QString, Rows> before;
        {
            Database db;
            db.open(path);
            for (const QString &table : db.tableNames())
                before[table] = rowsOf(db, table);
        }
        write(path, damageNodes(path, c.damage));
        // The rows the damaged file still gives when asked by row id.
        std::map<QString, qint64> readable;
        {
            Database db;
            db.openDamaged(path);
            // Each row is asked for on its own, so that an error costs only that row. A single
            // scan would stop at the first bad page and miss the good rows behind it.
            for (const auto &[table, rows] : before)
                for (const auto &[id, row] : rows) {
                    try {
                        // A row that raises an error adds nothing to the count, and neither does
                        // one that is not found.
                        readable[table] += !db.openRecordset(QStringLiteral("SELECT * FROM main.") + QuoteName(table)
                                                                 + QStringLiteral(" WHERE rowid = ?"),
                                                             {id})
                                                .empty();
                    } catch (const Error &) {
                    }
                }
        }
        // Guards the test itself: if the damage missed the rows, all the checks below would pass
        // without proving anything.
        ASSERT_LT(readable["nodes"], 2000) << "the damage reaches rows";

        const QString target = dir.filePath(QStringLiteral("rp.mdb"));
        RepairReport report;
        ASSERT_NO_THROW(report = RepairFile(path, target));
        Database db;
        db.open(target);
        EXPECT_TRUE(db.integrityOk());
        for (const auto &[table, rows] : before) {
            SCOPED_TRACE(table.toStdString());
            const RepairedTable *t = tableOf(report, table);
            ASSERT_NE(t, nullptr);
            const Rows now = rowsOf(db, table);
            // The repair may lose rows, but it must not make any up or change them. Each one has
            // to exist in the original under the same row id with the same values.
            for (const auto &[id, row] : now) {
                ASSERT_TRUE(rows.count(id)) << "row " << id << " invented";
                EXPECT_EQ(row, rows.at(id)) << "row " << id << " changed";
            }
            EXPECT_EQ(t->copied, qint64(now.size()));
            // Rows left out as suspect are added here, because the repair did read them and chose
            // not to trust them.
            EXPECT_GE(qint64(now.size()) + t->suspect, readable[table]) << "a readable row is passed over";
            // The report has to account for the whole gap: if 1960 of 2000 rows come through,
            // unreadable and suspect must add up to 40.
            EXPECT_EQ(qint64(rows.size()) - qint64(now.size()), t->unreadable + t->suspect) << "every loss counted";
        }
        // One leaf holds only a small part of the 2000 rows, so a result below 1800 would mean
        // that the repair gave up more than the damaged page.
        EXPECT_GE(tableOf(report, QStringLiteral("nodes"))->copied, 1800);
    }
}

TEST(RepairFile, RowsOfAnotherTableUnderGenuineRowIdsAreLeftOutAsSuspect)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("loaddata.mdb"));
    makeJobFile(path);
    // Both tables are saved, since the pointer change makes one leaf of nodes part of two trees,
    // and nodes itself must come through unharmed.
    Rows areas, nodes;
    {
        Database db;
        db.open(path);
        areas = rowsOf(db, QStringLiteral("ivdareas"));
        nodes = rowsOf(db, QStringLiteral("nodes"));
    }
    // One child pointer of ivdareas now names the nodes leaf holding the
    // same row ids: its rows come back as ivdareas rows with row ids the
    // table really has.
    QByteArray bytes = contents(path);
    const QList<Leaf> areaLeaves = leaves(bytes, rootPage(path, QStringLiteral("ivdareas")));
    const QList<Leaf> nodeLeaves = leaves(bytes, rootPage(path, QStringLiteral("nodes")));
    // With three leaves or more, leaf 1 is neither the first nor the last, so genuine rows of the
    // table stand on both sides of the foreign ones.
    ASSERT_GE(areaLeaves.size(), 3);
    const Leaf &victim = areaLeaves[1];
    const Leaf *intruder = nullptr;
    // The leaves come in row id order, so the last match is the nodes leaf with the highest start
    // that is not beyond the victim's first row. That is the leaf in which this row id lies.
    for (const Leaf &l : nodeLeaves)
        if (l.firstRowId <= victim.firstRowId)
            intruder = &l;
    ASSERT_NE(intruder, nullptr);
    // Only the pointer in the parent page is overwritten. The victim leaf stays in the file
    // unchanged, but the table no longer leads to it.
    qToBigEndian<quint32>(quint32(intruder->page), bytes.data() + victim.pointerAt);
    write(path, bytes);
    {
        Database raw;
        raw.openDamaged(path);
        // The third column is the text Name in ivdareas but the integer Parent in nodes, so a
        // value that is not text betrays a foreign row. NOT INDEXED forces a scan of the table
        // itself, where the redirected pointer is met.
        const qint64 foreign =
            raw.scalar(QStringLiteral("SELECT count(*) FROM ivdareas NOT INDEXED WHERE typeof(Name) <> 'text'"))
                .integer();
        ASSERT_GT(foreign, 0) << "the scan meets nodes rows";
    }

    const QString target = dir.filePath(QStringLiteral("rp.mdb"));
    const RepairReport report = RepairFile(path, target);
    Database db;
    db.open(target);
    const Rows now = rowsOf(db, QStringLiteral("ivdareas"));
    for (const auto &[id, row] : now) {
        ASSERT_TRUE(areas.count(id)) << "row " << id << " invented";
        // Having a genuine row id is not enough. The values must be those the table held under it.
        EXPECT_EQ(row, areas.at(id)) << "row " << id << " is not the table's own";
    }
    const RepairedTable *t = tableOf(report, QStringLiteral("ivdareas"));
    ASSERT_NE(t, nullptr);
    // The foreign rows have to be counted as refused, not silently dropped.
    EXPECT_GT(t->suspect, 0);
    EXPECT_EQ(qint64(areas.size()) - qint64(now.size()), t->unreadable + t->suspect) << "every loss counted";
    EXPECT_EQ(rowsOf(db, QStringLiteral("nodes")), nodes);
}

TEST(RepairFile, AFailureNamesTheDamagedFileNotItsCopy)
{
    // A table page that cannot be read no longer fails the repair; a file
    // whose list of tables cannot be read does, naming the damaged file.
    for (const bool schemaPage : {false, true}) {
        SCOPED_TRACE(schemaPage ? "schema page" : "table page");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("loaddata.mdb"));
        makeJobFile(path);
        QByteArray bytes = contents(path);
        const qint64 page = schemaPage ? 1 : rootPage(path, QStringLiteral("nodes"));
        // The first page begins with the 100 byte file header. It is spared, so that the file
        // still passes for a database and the failure comes from the list of tables behind it.
        const qint64 from = (page - 1) * kPageSize + (page == 1 ? 100 : 0);
        // The overwritten stretch starts with the page header, so the page type is no longer valid
        // and the page cannot be read as part of a tree.
        bytes.replace(from, 200, QByteArray(200, '\x5a'));
        write(path, bytes);
        const QString target = dir.filePath(QStringLiteral("rp.mdb"));
        try {
            RepairFile(path, target);
            // Getting here means that the repair succeeded, which is right only for the damaged
            // table page.
            EXPECT_FALSE(schemaPage);
        } catch (const Error &e) {
            EXPECT_TRUE(schemaPage) << e.description().toStdString();
            // The user knows the file by its own path. The path of the copy being built would mean
            // nothing in a message.
            EXPECT_TRUE(e.description().contains(path)) << e.description().toStdString();
            EXPECT_FALSE(e.description().contains(target)) << e.description().toStdString();
        }
    }
}

// A protected file whose password table cannot be read (its page garbled)
// is repaired, and the copy is protected again with the password it was
// opened with.
TEST(RepairFile, AProtectedFileWhosePasswordTableCannotBeReadIsRepairedAndProtectedAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data1.mdb"));
    const QString password = QStringLiteral("shared pw");
    {
        Database db = Database::create(path, password);
        db.execute(QStringLiteral("CREATE TABLE acmain (ID INTEGER PRIMARY KEY, Maker TEXT)"));
        for (int i = 1; i <= 50; ++i)
            db.execute(QStringLiteral("INSERT INTO acmain (Maker) VALUES (?)"), {QStringLiteral("Maker %1").arg(i)});
    }
    // The root page is looked up while the file is whole, and the password is needed to open it.
    const qint64 page = rootPage(path, QStringLiteral("corvane_password"), password);
    QByteArray bytes = contents(path);
    bytes.replace((page - 1) * kPageSize, int(kPageSize), QByteArray(int(kPageSize), '\x5a'));
    write(path, bytes);
    {
        Database db;
        // Shows that the damage matters: the ordinary way of opening fails even with the right
        // password, so a repair really is called for.
        EXPECT_THROW(db.open(path, password), Error);
    }
    const QString target = dir.filePath(QStringLiteral("rp.mdb"));
    // The password is passed in by the caller, because it can no longer be checked against the
    // garbled table.
    ASSERT_NO_THROW(RepairFile(path, target, password));
    Database copy;
    ASSERT_NO_THROW(copy.open(target, password));
    EXPECT_EQ(copy.scalar(QStringLiteral("SELECT COUNT(*) FROM acmain")).integer(), 50);
    copy.close();
    // Opening with the right password is not proof enough, as an unprotected copy might allow that
    // too. Another password must be turned away.
    EXPECT_THROW(copy.open(target, QStringLiteral("another")), Error);
}

TEST(OpenDB, ARepairThatLostRowsTellsTheFiguresAndOffersTheBackup)
{
    // The two loaddata.mdb cases differ only in the answer given. The settings.mdb case shows how
    // the question is worded for a file other than the job file, though the content is the same.
    const std::pair<const char *, PromptAnswer> cases[] = {
        {"loaddata.mdb", PromptAnswer::No}, {"loaddata.mdb", PromptAnswer::Yes}, {"settings.mdb", PromptAnswer::No}};
    for (const auto &[file, answer] : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2").arg(QLatin1String(file), answer == PromptAnswer::Yes ? "Yes" : "No").toStdString());
        const bool jobs = QLatin1String(file) == QLatin1String("loaddata.mdb");
        TempDataFolder folder;
        ScriptedPrompt prompt;
        const QString path = folder.path(QString::fromLatin1(file));
        makeJobFile(path);
        QDir().mkpath(folder.path(QStringLiteral("Backup")));
        // The copy is made before the damage, so the backup is complete and holds all 2000 nodes.
        ASSERT_TRUE(QFile::copy(path, folder.path(QStringLiteral("Backup/")) + QString::fromLatin1(file)));
        write(path, damageNodes(path, Damage::ZeroedLeaf));
        // The answer has to be waiting before OpenDB is called, because the question is asked
        // inside that call.
        prompt.answer(answer);

        Database db;
        // The result is false for either answer: a restored backup is not the file as it was found
        // either.
        EXPECT_FALSE(OpenDB(folder.state(), db, path, QString()));
        ASSERT_TRUE(db.isOpen()) << "the program starts";
        EXPECT_EQ(folder.shutdownCalls(), 0);
        ASSERT_FALSE(prompt.records().empty());
        const QString question = prompt.records()[0].text;
        EXPECT_TRUE(prompt.records()[0].isQuestion);
        const qint64 nodes = db.scalar(QStringLiteral("SELECT count(*) FROM nodes")).integer();
        if (answer == PromptAnswer::Yes) {
            // Yes brings back the backup, and with it every row.
            EXPECT_EQ(nodes, 2000);
        } else {
            EXPECT_LT(nodes, 2000);
            // Both marks are %1, so the one number fills both places: with 1960 rows left the text
            // is "lost 40 row(s) (nodes 40)".
            const QString lost = QStringLiteral("lost %1 row(s) (nodes %1)").arg(2000 - nodes);
            // Saved jobs are mentioned only for loaddata.mdb. All 6 are still there, because
            // custdata was not damaged.
            const QString figures = jobs ? QStringLiteral("The repaired file holds 6 of the 6 saved job(s) and ") + lost
                                         : QStringLiteral("The repaired file ") + lost;
            EXPECT_TRUE(question.contains(figures)) << qPrintable(question);
            // ... and what it lacks against the Backup copy.
            EXPECT_TRUE(question.contains(QStringLiteral("%1 rows of nodes").arg(2000 - nodes)))
                << qPrintable(question);
        }
        // What the backup holds is also told in jobs for loaddata.mdb only, so the presence of
        // this phrase must match the kind of file.
        EXPECT_EQ(question.contains(QStringLiteral("holding 6 saved job(s)")), jobs) << qPrintable(question);
    }
}

TEST(OpenDB, ARepairThatLostRowsWithoutABackupStartsAndSaysWhatWasLost)
{
    // With no backup there is nothing to ask, so a single message is expected. The pairs spread
    // different kinds of damage over different file names, while the content is the same job file
    // each time.
    const std::pair<const char *, Damage> cases[] = {{"loaddata.mdb", Damage::GarbageLeaf},
                                                     {"loaddata.mdb", Damage::Truncated},
                                                     {"names.mdb", Damage::ZeroedLeaf},
                                                     {"settings.mdb", Damage::CellCount},
                                                     {"wbincust.mdb", Damage::GarbageLeaf}};
    for (const auto &[file, damage] : cases) {
        SCOPED_TRACE(file);
        TempDataFolder folder;
        ScriptedPrompt prompt;
        const QString path = folder.path(QString::fromLatin1(file));
        makeJobFile(path);
        write(path, damageNodes(path, damage));
        Database db;
        EXPECT_FALSE(OpenDB(folder.state(), db, path, QString()));
        ASSERT_TRUE(db.isOpen());
        EXPECT_EQ(folder.shutdownCalls(), 0);
        // Exactly one message, so that the loss is told once and the user is not led through
        // several boxes.
        ASSERT_EQ(prompt.messages().size(), 1);
        const qint64 kept = db.scalar(QStringLiteral("SELECT count(*) FROM nodes")).integer();
        const qint64 lost = 2000 - kept;
        EXPECT_GT(lost, 0);
        // The damage sits at the middle leaf, so even a file cut off there keeps about half of the
        // 2000 rows. Fewer than that would mean that readable rows were given up.
        EXPECT_GT(kept, 900);
        const QByteArray log = contents(folder.path(QStringLiteral("error.log")));
        if (damage == Damage::Truncated) {
            // Nothing is left that counts the rows cut off: the message says from where they are lost.
            const qint64 last = db.scalar(QStringLiteral("SELECT max(rowid) FROM nodes")).integer();
            EXPECT_TRUE(prompt.messages()[0].contains(QStringLiteral("nodes every row after row id %1").arg(last)))
                << qPrintable(prompt.messages()[0]);
            EXPECT_TRUE(log.contains(QStringLiteral("an unknown number after row id %1").arg(last).toUtf8()));
        } else {
            // Here the number of lost rows is known, and it must equal the gap between the 2000
            // original rows and those now in the table.
            EXPECT_TRUE(prompt.messages()[0].contains(QStringLiteral("lost %1 row(s) (nodes %1)").arg(lost)))
                << qPrintable(prompt.messages()[0]);
            EXPECT_TRUE(log.contains(QStringLiteral("rows that could not be read %1").arg(lost).toUtf8()));
        }
    }
}

} // namespace
