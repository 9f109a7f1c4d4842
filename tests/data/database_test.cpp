/*
 * Exercises the Database, Recordset and Transaction classes on real SQLite files in temporary
 * folders and checks values, error numbers and what is left on disk. The fixture gives each of its
 * tests a new file with one custdata table, so no rows pass between tests; tests about passwords,
 * opening, compacting and guarding make their own files, because how the file is made or opened is
 * what they check. Expected failures go through errorNumberOf, which turns a thrown Error into a
 * number to compare. Inside a test the order counts: rows are read back as inserted, and later
 * steps build on the state earlier ones left.
 */
#include "data/checkedfiles.h"
#include "data/database.h"
#include "data/errors.h"
#include "support/tempdatafolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace corvane;
using corvane::testing::TempDataFolder;

namespace {

// Runs f and gives the number of the Error it throws, or 0 when it returns normally, so comparing
// with 0 means "this succeeds". An exception of another type is not caught here and fails the
// test.
long errorNumberOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Error &e) {
        return e.number();
    }
    return 0;
}

// A job table as the program declares it: text columns of fixed width.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = folder.createDatabase(QStringLiteral("loaddata.mdb"));
        // The width of 10 for name is small on purpose: a later test needs a text of 11 characters
        // to be refused. Types without a declared width pass 0.
        db.createTable(QStringLiteral("custdata"), {{QStringLiteral("job"), ColumnType::Text, 50},
                                                    {QStringLiteral("name"), ColumnType::Text, 10},
                                                    {QStringLiteral("notes"), ColumnType::Memo, 0},
                                                    {QStringLiteral("node"), ColumnType::Long, 0},
                                                    {QStringLiteral("small"), ColumnType::Integer, 0},
                                                    {QStringLiteral("area"), ColumnType::Double, 0},
                                                    {QStringLiteral("done"), ColumnType::YesNo, 0}});
    }

    // Sets two columns and leaves the other five Null. Both values go in as parameters, so
    // apostrophes need no care, and the SQL text is the same on each call, which the test of
    // compiled statements relies on.
    void insert(const QString &job, const Value &name)
    {
        db.execute(QStringLiteral("INSERT INTO custdata (job, name) VALUES (?, ?)"), {job, name});
    }

    // Members are destroyed in reverse order, so db is gone before folder is. Keep folder declared
    // first.
    TempDataFolder folder;
    Database db;
};

TEST_F(DatabaseTest, TextComparesWithoutRegardToCaseAndFirstRowIsStorageOrder)
{
    // The lower-case row goes in first. A match that respected case would find only the third row
    // and give "c"; counting 2 and reading "b" shows that both spellings match and that the
    // earlier row leads.
    insert(QStringLiteral("working"), Value("b"));
    insert(QStringLiteral("Job1"), Value("a"));
    insert(QStringLiteral("WORKING"), Value("c"));

    Recordset rs = db.openRecordset(QStringLiteral("SELECT name FROM custdata WHERE job = 'WORKING'"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.field(QStringLiteral("NAME")).text(), QStringLiteral("b"));

    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT count(*) FROM custdata WHERE job = ?"), {QStringLiteral("job1")}).number(), 1);
    // scalar reads the first column of the first row, here the job that sorts lowest.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT job FROM custdata ORDER BY job")).text(), QStringLiteral("Job1"));
}

TEST_F(DatabaseTest, NullEmptyTextApostrophesAndNumbersAsTextRoundTrip)
{
    // Value() is Null, while Value(QString()) is a text of length zero, even though the QString
    // itself is a null one. The two must stay apart in the file and on the way back.
    insert(QStringLiteral("1"), Value());
    insert(QStringLiteral("2"), Value(QString()));
    insert(QStringLiteral("O'Brien's job"), Value("-5"));
    insert(QStringLiteral("4"), Value("1.50"));

    Recordset rs = db.openRecordset(QStringLiteral("SELECT job, name FROM custdata"));
    EXPECT_TRUE(rs.field(QStringLiteral("name")).isNull());
    rs.moveNext();
    EXPECT_FALSE(rs.field(QStringLiteral("name")).isNull());
    EXPECT_EQ(rs.field(QStringLiteral("name")).text(), QString());
    rs.moveNext();
    EXPECT_EQ(rs.field(QStringLiteral("job")).text(), QStringLiteral("O'Brien's job"));
    // A text column hands back text even when it looks like a number. Passing through a number
    // would turn "1.50" into 1.5 and lose the last zero.
    EXPECT_EQ(rs.field(QStringLiteral("name")).kind(), Value::Kind::Text);
    EXPECT_EQ(rs.field(QStringLiteral("name")).text(), QStringLiteral("-5"));
    rs.moveNext();
    EXPECT_EQ(rs.field(QStringLiteral("name")).text(), QStringLiteral("1.50"));

    // In SQL a Null is not equal to '', so each of these two conditions finds exactly one row: job
    // 1 for the first and job 2 for the second.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM custdata WHERE name IS NULL")).number(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM custdata WHERE name = ''")).number(), 1);
    // A value typed by the user goes in as a parameter, never into the SQL text.
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT name FROM custdata WHERE job = ?"), {QStringLiteral("o'brien's JOB")}).text(),
        QStringLiteral("-5"));
    // The statement has one placeholder and gets no value. SQLite would take an unbound parameter
    // as Null and quietly delete nothing, so the wrapper must report the wrong count instead.
    EXPECT_EQ(errorNumberOf([&] { db.execute(QStringLiteral("DELETE FROM custdata WHERE job = ?"), {}); }), 3061);
}

TEST_F(DatabaseTest, RepeatedTextsReadBackExactly)
{
    // A column's text equal to one of its recent texts shares its storage:
    // texts that differ only in case, in one letter, in length, or beyond
    // ASCII at the same length in bytes must still read as stored, and so
    // must texts that come back in turn.
    const Value texts[] = {Value("wall"),
                           Value("wall"),
                           Value("wal"),
                           Value("walls"),
                           Value("wald"),
                           Value("Wald"),
                           Value(QString()),
                           Value(),
                           Value(QString()),
                           Value(QString()),
                           Value(QString::fromUtf8("\xc3\x84"
                                                   "b")),
                           Value(QString::fromUtf8("\xc3\x84"
                                                   "b")),
                           Value("abc"),
                           Value(QString::fromUtf8("ab\xc3\xa9")),
                           Value("abc"),
                           Value(),
                           Value("window"),
                           Value("door"),
                           Value("wall"),
                           Value("window"),
                           Value("Window"),
                           Value("door"),
                           Value("wall")};
    // The list places "Äb" just before "abc": both take three bytes in UTF-8 (C3 84 62 and 61 62
    // 63), so comparing lengths alone would confuse them. Its literal is split after \x84 because
    // b is a hex digit and would be read as part of the escape.
    for (const Value &text : texts)
        insert(QStringLiteral("working"), text);
    // Ordering by rowid gives the rows in the order they were inserted, so the n-th row belongs to
    // the n-th entry of texts. Name is selected first and is therefore field 0.
    Recordset rs = db.openRecordset(QStringLiteral("SELECT name, job FROM custdata ORDER BY rowid"));
    ASSERT_EQ(rs.recordCount(), int(std::size(texts)));
    for (const Value &text : texts) {
        // Names the expected text in a failure message, since all rows run through the same three
        // checks.
        SCOPED_TRACE(text.text().toStdString());
        EXPECT_EQ(rs.field(0), text);
        // Null is checked on its own as well, so that Null and empty text cannot pass for each
        // other whatever the comparison above does with them.
        EXPECT_EQ(rs.field(0).isNull(), text.isNull());
        // The job column holds one text throughout and shows that the changing names beside it do
        // not disturb its value.
        EXPECT_EQ(rs.field(1), Value("working"));
        // After the last row this step lands on the end of the set, which is allowed; only a
        // further step would throw.
        rs.moveNext();
    }
}

TEST_F(DatabaseTest, RecordsetNavigatesAndFinds)
{
    // An empty set is at its beginning and its end at once, and reading a field there throws
    // instead of giving Null.
    Recordset none = db.openRecordset(QStringLiteral("SELECT * FROM custdata"));
    EXPECT_TRUE(none.eof());
    EXPECT_TRUE(none.bof());
    EXPECT_EQ(errorNumberOf([&] { none.field(QStringLiteral("job")); }), ErrorNumber::NoCurrentRecord);

    insert(QStringLiteral("a"), Value("x"));
    insert(QStringLiteral("b"), Value("Y"));
    insert(QStringLiteral("c"), Value("y"));
    // Only row c gets a node; a and b keep Null there, which the searches below use.
    db.execute(QStringLiteral("UPDATE custdata SET node = 7 WHERE job = 'c'"));
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM custdata"));
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(errorNumberOf([&] { rs.field(QStringLiteral("nosuch")); }), ErrorNumber::ItemNotFound);
    // A set from openRecordset is for reading only. Changes need one from openTable, as in the
    // next test.
    EXPECT_EQ(errorNumberOf([&] { rs.setField(QStringLiteral("job"), Value("z")); }), ErrorNumber::ReadOnly);

    // findFirst starts at the first row and ignores case in both the column name and the text, so
    // "y" stops at "Y" in row b. findNext goes on after the current row and reaches c; a third
    // search has no rows left.
    EXPECT_TRUE(rs.findFirst(QStringLiteral("NAME"), Value("y")));
    EXPECT_EQ(rs.field(QStringLiteral("job")).text(), QStringLiteral("b"));
    EXPECT_TRUE(rs.findNext(QStringLiteral("name"), Value("y")));
    EXPECT_EQ(rs.field(QStringLiteral("job")).text(), QStringLiteral("c"));
    EXPECT_FALSE(rs.findNext(QStringLiteral("name"), Value("y")));
    EXPECT_EQ(rs.field(QStringLiteral("job")).text(), QStringLiteral("c")); // no match: position kept
    // The search value is text and the column a number, yet "7" finds 7: the two are compared by
    // value and not by kind.
    EXPECT_TRUE(rs.findFirst(QStringLiteral("node"), Value("7")));
    EXPECT_FALSE(rs.findFirst(QStringLiteral("name"), Value()));
    EXPECT_FALSE(rs.findFirst(QStringLiteral("name"), Value(QString()))); // "" is not Null
    // Null finds Null here, unlike "= NULL" in SQL, which matches nothing. Rows a and b both have
    // no node, and the search from the start takes a.
    EXPECT_TRUE(rs.findFirst(QStringLiteral("node"), Value()));
    EXPECT_EQ(rs.field(QStringLiteral("job")).text(), QStringLiteral("a"));

    // The first step past the last row only sets eof. Stepping again from there is the error.
    rs.moveLast();
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(errorNumberOf([&] { rs.moveNext(); }), ErrorNumber::NoCurrentRecord);
}

TEST_F(DatabaseTest, UpdatableRecordsetAddsEditsAndDeletesThroughParameters)
{
    insert(QStringLiteral("working"), Value("first"));
    // The condition is written without WHERE and takes its values separately. "WORKING" selects
    // the row stored as "working".
    Recordset rs = db.openTable(QStringLiteral("custdata"), QStringLiteral("job = ?"), {QStringLiteral("WORKING")});
    ASSERT_EQ(rs.recordCount(), 1);

    // addNew starts a pending row, setField fills it and update writes it. The current row does
    // not change, so moveLast is needed below to see the new one.
    rs.addNew();
    rs.setField(QStringLiteral("job"), Value("working"));
    rs.setField(QStringLiteral("NAME"), Value("it's new"));
    // Values are converted to the type of the column: the text "2.5" lies halfway between 2 and 3
    // and becomes 2, the even one, where rounding up would give 3.
    rs.setField(QStringLiteral("small"), Value("2.5"));
    rs.setField(QStringLiteral("area"), Value("12.25"));
    rs.setField(QStringLiteral("done"), Value(true));
    rs.update();
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.field(QStringLiteral("name")).text(), QStringLiteral("first")); // position kept

    rs.moveLast();
    EXPECT_EQ(rs.field(QStringLiteral("name")).text(), QStringLiteral("it's new"));
    EXPECT_EQ(rs.field(QStringLiteral("small")).number(), 2); // halves to even
    // A column that was not set between addNew and update is stored as Null.
    EXPECT_TRUE(rs.field(QStringLiteral("notes")).isNull());

    rs.moveFirst();
    rs.edit();
    // Storing an empty text must replace the Null with '', which the count on the database itself
    // confirms.
    rs.setField(QStringLiteral("notes"), Value(QString()));
    rs.update();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM custdata WHERE notes = ''")).number(), 1);
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT done FROM custdata WHERE name = ?"), {QStringLiteral("it's new")}).number(),
        -1);

    // Bad values are refused by setField itself, before update writes anything: "eleven char" has
    // 11 characters for a width of 10, "wide" is no number, and 40000 exceeds 32767, the largest
    // 16-bit integer.
    rs.edit();
    EXPECT_EQ(errorNumberOf([&] { rs.setField(QStringLiteral("name"), Value("eleven char")); }),
              ErrorNumber::FieldTooSmall);
    EXPECT_EQ(errorNumberOf([&] { rs.setField(QStringLiteral("area"), Value("wide")); }), 3421);
    EXPECT_EQ(errorNumberOf([&] { rs.setField(QStringLiteral("small"), Value(40000)); }), ErrorNumber::Overflow);
    // Ends the pending edit, so the update at the end of the test finds nothing to write.
    rs.cancelUpdate();

    // After a delete the following row becomes the current one, so the added row can be read
    // without a move.
    rs.deleteRecord();
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("name")).text(), QStringLiteral("it's new"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM custdata")).number(), 1);
    // With no edit or addNew pending, update throws instead of doing nothing.
    EXPECT_EQ(errorNumberOf([&] { rs.update(); }), 3020);
}

TEST_F(DatabaseTest, TableDefinitionsAndDeclaredWidths)
{
    // Names of tables and columns are looked up without regard to case. Asking for a column of a
    // table that does not exist gives false and does not throw.
    EXPECT_TRUE(db.tableExists(QStringLiteral("CUSTDATA")));
    EXPECT_FALSE(db.tableExists(QStringLiteral("nodes")));
    EXPECT_TRUE(db.columnExists(QStringLiteral("custdata"), QStringLiteral("JOB")));
    EXPECT_FALSE(db.columnExists(QStringLiteral("custdata"), QStringLiteral("DesignCfm")));
    EXPECT_FALSE(db.columnExists(QStringLiteral("nosuch"), QStringLiteral("job")));
    EXPECT_EQ(db.columnWidth(QStringLiteral("custdata"), QStringLiteral("job")), 50);
    // A column whose type has no width gives nullopt, not 0.
    EXPECT_EQ(db.columnWidth(QStringLiteral("custdata"), QStringLiteral("node")), std::nullopt);

    // fromTypeWord turns a written type into a column definition: "text" alone gets a width of
    // 255, "text (100)" gets 100, and "integer" becomes Long, not the smaller Integer type.
    db.addColumn(QStringLiteral("custdata"),
                 ColumnDef::fromTypeWord(QStringLiteral("DesignCfm"), QStringLiteral("text")));
    db.addColumn(QStringLiteral("custdata"),
                 ColumnDef::fromTypeWord(QStringLiteral("Ratio"), QStringLiteral("text (100)")));
    db.addColumn(QStringLiteral("custdata"),
                 ColumnDef::fromTypeWord(QStringLiteral("Count"), QStringLiteral("integer")));
    EXPECT_EQ(db.columnWidth(QStringLiteral("custdata"), QStringLiteral("designcfm")), 255);
    EXPECT_EQ(db.columnWidth(QStringLiteral("custdata"), QStringLiteral("ratio")), 100);
    const auto cols = db.columns(QStringLiteral("custdata"));
    EXPECT_EQ(cols.last().type, ColumnType::Long);
    // A name that differs only in case from an existing column counts as the same column.
    EXPECT_EQ(errorNumberOf([&] {
                  db.addColumn(QStringLiteral("custdata"), {QStringLiteral("designCFM"), ColumnType::Text, 50});
              }),
              ErrorNumber::FieldExists);
    // The refusal comes from reading the type word; no database is involved in this call, so the
    // extra text never reaches an SQL statement.
    EXPECT_EQ(errorNumberOf([&] { ColumnDef::fromTypeWord(QStringLiteral("x"), QStringLiteral("text; DROP")); }),
              ErrorNumber::DatabaseEngine);

    EXPECT_EQ(errorNumberOf([&] { db.createTable(QStringLiteral("CustData"), {{QStringLiteral("a")}}); }),
              ErrorNumber::TableExists);
    db.createTable(QStringLiteral("TmpNodes"), {{QStringLiteral("job"), ColumnType::Text, 50}});
    // Listed names keep the spelling they were created with, while dropTable below accepts another
    // one.
    EXPECT_EQ(db.tableNames(), (QStringList{QStringLiteral("custdata"), QStringLiteral("TmpNodes")}));
    db.dropTable(QStringLiteral("tmpnodes"));
    // Dropping a missing table and selecting from one, as in the next check, report different
    // error numbers.
    EXPECT_EQ(errorNumberOf([&] { db.dropTable(QStringLiteral("TmpNodes")); }), ErrorNumber::TableNotFound);
    EXPECT_EQ(errorNumberOf([&] { db.openRecordset(QStringLiteral("SELECT * FROM nodes")); }),
              ErrorNumber::InputTableNotFound);
}

TEST_F(DatabaseTest, TransactionGuardRollsBackUnlessCommittedAndNests)
{
    {
        // A Transaction that goes out of scope without commit undoes its own changes. The inner
        // one ends that way and takes only "dropped" with it; the outer one is still open and
        // commits "kept".
        Transaction outer(db);
        insert(QStringLiteral("kept"), Value());
        {
            Transaction inner(db);
            insert(QStringLiteral("dropped"), Value());
        }
        outer.commit();
    }
    {
        Transaction lost(db);
        insert(QStringLiteral("lost"), Value());
    }
    // Neither the committed nor the abandoned transaction may leave one open on the connection.
    EXPECT_FALSE(db.inTransaction());
    Recordset rs = db.openRecordset(QStringLiteral("SELECT job FROM custdata"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field(0).text(), QStringLiteral("kept"));
    // Committing with no transaction open is an error, not a silent success.
    EXPECT_EQ(errorNumberOf([&] { db.commit(); }), 3034);
}

TEST_F(DatabaseTest, RepeatedStatementsAreCompiledOnceAndFollowTableChanges)
{
    // Walks SQLite's own list of statements prepared on this connection, so the count does not
    // depend on what the wrapper believes it keeps. A null statement starts the walk.
    const auto preparedStatements = [&] {
        int count = 0;
        for (sqlite3_stmt *st = sqlite3_next_stmt(db.handle(), nullptr); st; st = sqlite3_next_stmt(db.handle(), st))
            ++count;
        return count;
    };
    // How often the one compiled statement of that text has run; 0 when none is kept.
    const auto runsOf = [&](const char *sql) {
        // The SQL is compared exactly, so the text passed in must be the one used by insert(). The
        // last argument of sqlite3_stmt_status is 0 so that reading the counter does not reset it.
        for (sqlite3_stmt *st = sqlite3_next_stmt(db.handle(), nullptr); st; st = sqlite3_next_stmt(db.handle(), st))
            if (qstrcmp(sqlite3_sql(st), sql) == 0)
                return sqlite3_stmt_status(st, SQLITE_STMTSTATUS_RUN, 0);
        return 0;
    };
    const QString select = QStringLiteral("SELECT * FROM custdata WHERE job = ?");
    insert(QStringLiteral("a"), Value("x"));
    // Taken after the first insert, so the INSERT statement is already counted and the hundred
    // further ones must add nothing.
    const int once = preparedStatements();
    for (int i = 0; i < 100; ++i)
        insert(QStringLiteral("b"), Value(QString::number(i)));
    EXPECT_EQ(preparedStatements(), once);
    // One insert before the loop and a hundred in it make 101 runs of one statement. Compiling it
    // again would have started a new counter.
    EXPECT_EQ(runsOf("INSERT INTO custdata (job, name) VALUES (?, ?)"), 101) << "the loop's statement is compiled once";
    // Here arg puts the number into the SQL text itself, which makes a hundred different
    // statements. Older ones have to be given up for the total to stay within the limit.
    for (int i = 0; i < 100; ++i)
        db.scalar(QStringLiteral("SELECT %1 FROM custdata WHERE job = ?").arg(i), {QStringLiteral("b")});
    EXPECT_LE(preparedStatements(), 40) << "the cache is bounded";

    // A column added after the statement was cached shows in its next result.
    EXPECT_EQ(db.openRecordset(select, {QStringLiteral("a")}).fieldCount(), 7);
    // The same select has just run with seven columns, so its compiled form is the one that must
    // notice the change.
    db.addColumn(QStringLiteral("custdata"), {QStringLiteral("extra"), ColumnType::Text, 5});
    Recordset rs = db.openRecordset(select, {QStringLiteral("a")});
    EXPECT_EQ(rs.fieldCount(), 8);
    EXPECT_TRUE(rs.hasField(QStringLiteral("extra")));
    EXPECT_EQ(rs.field(QStringLiteral("name")).text(), QStringLiteral("x"));
    // So does a column renamed, which leaves the count of columns as it was.
    db.execute(QStringLiteral("ALTER TABLE custdata RENAME COLUMN extra TO other"));
    rs = db.openRecordset(select, {QStringLiteral("a")});
    EXPECT_EQ(rs.fieldCount(), 8);
    // The count of columns is 8 both before and after the rename, so only the names can show that
    // the result is current.
    EXPECT_TRUE(rs.hasField(QStringLiteral("other")));
    EXPECT_FALSE(rs.hasField(QStringLiteral("extra")));

    // A failure while running leaves the statement ready for the next values.
    db.execute(QStringLiteral("CREATE UNIQUE INDEX custdata_name ON custdata (name)"));
    // The names so far, "x" and "0" to "99", differ from each other, so the unique index could be
    // built. A second "x" now fails while the statement runs, and the same statement must then
    // accept "y".
    EXPECT_EQ(errorNumberOf([&] { insert(QStringLiteral("c"), Value("x")); }), ErrorNumber::DuplicateKey);
    EXPECT_EQ(errorNumberOf([&] { db.execute(select, {}); }), 3061);
    insert(QStringLiteral("c"), Value("y"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM custdata WHERE job = ?"), {QStringLiteral("c")}).number(),
              1);

    // Cached statements neither keep a table from being dropped nor outlive the connection.
    db.dropTable(QStringLiteral("custdata"));
    // The text is that of an earlier, successful select; with the table gone it must fail and not
    // answer from what was kept.
    EXPECT_EQ(errorNumberOf([&] { db.openRecordset(select, {QStringLiteral("a")}); }), ErrorNumber::InputTableNotFound);
    db.createTable(QStringLiteral("custdata"),
                   {{QStringLiteral("job"), ColumnType::Text, 50}, {QStringLiteral("name"), ColumnType::Text, 10}});
    insert(QStringLiteral("a"), Value("new"));
    // The path is read while the file is open and used to open it again. The two rows counted at
    // the end are "new", from before the close, and "again", from after it.
    const QString path = db.path();
    db.close();
    db.open(path);
    insert(QStringLiteral("a"), Value("again"));
    EXPECT_EQ(db.openRecordset(select, {QStringLiteral("a")}).recordCount(), 2);
}

TEST_F(DatabaseTest, ViewsAndTempViewOverAnAttachedFile)
{
    insert(QStringLiteral("Job1"), Value("built-in"));
    // The apostrophe and the space in the file name check that attach copes with a path that would
    // end a quoted SQL string early.
    const QString otherPath = folder.path(QStringLiteral("it's other.mdb"));
    {
        // The inner scope closes this connection before the file is attached to the other one.
        Database other = Database::create(otherPath);
        other.createTable(QStringLiteral("custdata"), {{QStringLiteral("job"), ColumnType::Text, 50},
                                                       {QStringLiteral("name"), ColumnType::Text, 10}});
        other.execute(QStringLiteral("INSERT INTO custdata VALUES ('Job1', 'user')"));
    }
    db.createView(QStringLiteral("names_only"), QStringLiteral("SELECT name FROM custdata"));
    EXPECT_TRUE(db.viewExists(QStringLiteral("NAMES_ONLY")));

    // The attached file's tables are reached through the name cust. The view over both files has
    // to be a TEMP one, since SQLite does not let a view stored in a file refer to another
    // attached database.
    db.attach(otherPath, QStringLiteral("cust"));
    db.createTempView(
        QStringLiteral("bindata"),
        QStringLiteral("SELECT job, name FROM main.custdata UNION ALL SELECT job, name FROM cust.custdata"));
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT * FROM bindata")).recordCount(), 2);

    // Built again (as at every start), then the attachment and the TEMP view
    // come back whenever the handle opens again.
    db.createTempView(QStringLiteral("BINDATA"), QStringLiteral("SELECT job, name FROM cust.custdata"));
    // Creating the view under a name that differs only in case replaces it: two rows came from
    // both files, one comes from the attached file alone.
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT * FROM bindata")).recordCount(), 1);
    // SQLite forgets attachments and TEMP views with the connection, so open has to make both
    // again, the attachment first because the view reads from it.
    db.open(db.path());
    EXPECT_TRUE(db.viewExists(QStringLiteral("bindata")));
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT * FROM bindata WHERE name = 'USER'")).recordCount(), 1);
    // A second connection to the same file sees the stored view but not the TEMP one, which shows
    // that the latter was not written to the file.
    Database plain;
    plain.open(db.path());
    EXPECT_FALSE(plain.viewExists(QStringLiteral("bindata")));
    EXPECT_TRUE(plain.viewExists(QStringLiteral("names_only")));

    db.dropView(QStringLiteral("bindata"));
    EXPECT_FALSE(db.viewExists(QStringLiteral("bindata")));
    // A plain ATTACH in SQLite would create the missing file. Here it must fail and, as checked
    // next, leave no file behind.
    EXPECT_EQ(errorNumberOf([&] { db.attach(folder.path(QStringLiteral("missing.mdb")), QStringLiteral("m")); }),
              ErrorNumber::CannotOpenFile);
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("missing.mdb"))));
}

TEST(DatabasePassword, ProtectedFileNeedsItsPasswordAndNeverStoresIt)
{
    TempDataFolder folder;
    const QString path = folder.path(QStringLiteral("mj8tables.mdb"));
    const QString secret = QStringLiteral("s3cret-Value");
    {
        Database db = Database::create(path, secret);
        EXPECT_TRUE(db.isProtected());
        db.createTable(QStringLiteral("t"), {{QStringLiteral("a")}});
        EXPECT_EQ(db.tableNames(), QStringList{QStringLiteral("t")});
    }
    Database db;
    EXPECT_EQ(errorNumberOf([&] { db.open(path, QStringLiteral("wrong")); }), ErrorNumber::WrongPassword);
    EXPECT_EQ(errorNumberOf([&] { db.open(path); }), ErrorNumber::WrongPassword);
    // Unlike the data in the tables, a password respects case: the right letters in capitals are
    // still wrong.
    EXPECT_EQ(errorNumberOf([&] { db.open(path, QStringLiteral("S3CRET-VALUE")); }), ErrorNumber::WrongPassword);
    EXPECT_FALSE(db.isOpen());
    db.open(path, secret);
    EXPECT_TRUE(db.isOpen());
    db.close();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Searches the raw bytes on disk, after the connection is closed, for the password in UTF-8.
    EXPECT_FALSE(file.readAll().contains(secret.toUtf8()));

    // An unprotected file opens with any password; removing protection works.
    db.open(path, secret);
    db.setPassword(QString());
    db.close();
    db.open(path);
    EXPECT_FALSE(db.isProtected());
}

TEST(DatabaseOpen, MissingEmptyAndDamagedFilesHaveTheirNumbers)
{
    TempDataFolder folder;
    Database db;
    EXPECT_EQ(errorNumberOf([&] { db.open(folder.path(QStringLiteral("none.mdb"))); }), ErrorNumber::CannotOpenFile);
    // Opening must not create the file it could not find.
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("none.mdb"))));

    QFile empty(folder.path(QStringLiteral("empty.mdb")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // SQLite itself takes a file of zero bytes for a new, empty database, so this error depends on
    // a check by open.
    EXPECT_EQ(errorNumberOf([&] { db.open(empty.fileName()); }), ErrorNumber::DatabaseDamaged);

    QFile junk(folder.path(QStringLiteral("junk.mdb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The content lacks the header with which an SQLite file begins.
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    EXPECT_EQ(errorNumberOf([&] { db.open(junk.fileName()); }), ErrorNumber::DatabaseDamaged);

    // A failed open leaves an open handle as it was.
    Database good = folder.createDatabase(QStringLiteral("good.mdb"));
    const QString goodPath = good.path();
    // The new file must prove readable before the old connection is given up, so a failure keeps
    // both the connection and its path.
    EXPECT_EQ(errorNumberOf([&] { good.open(junk.fileName()); }), ErrorNumber::DatabaseDamaged);
    EXPECT_TRUE(good.isOpen());
    EXPECT_EQ(good.path(), goodPath);
}

// Damages a page of the file past the first (the open's first read still
// succeeds; the full check fails); with keepTimes the file keeps its size and
// modification time, as if nothing had changed it.
void damagePage(const QString &path, bool keepTimes)
{
    // The times are read before the file is touched, as writing changes them. A failing ASSERT
    // here ends only this function, not the test that called it.
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray header = file.read(100);
    // The SQLite header holds the page size in bytes 16 and 17, high byte first: 0x10 and 0x00
    // give 16 * 256 + 0 = 4096. Without the casts a byte of 0x80 or more could count as negative.
    const int pageSize = (static_cast<unsigned char>(header[16]) << 8) | static_cast<unsigned char>(header[17]);
    // With pages of 4096 bytes the file must exceed 16384, so the 100 bytes written from 8192 on
    // lie inside it and its size stays the same.
    ASSERT_GT(file.size(), 4 * pageSize);
    file.seek(2 * pageSize); // the third page's header
    file.write(QByteArray(100, '\xff'));
    // Closing writes out what is buffered. It has to come before the times are put back, or the
    // late write would change them again.
    file.close();
    if (keepTimes) {
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }
}

TEST(DatabaseOpen, AFileFoundSoundInACheckedFilesScopeIsCheckedAgainOnlyWhenChanged)
{
    TempDataFolder folder;
    const QString path = folder.path(QStringLiteral("loaddata.mdb"));
    {
        Database db = Database::create(path);
        db.createTable(QStringLiteral("t"), {{QStringLiteral("a"), ColumnType::Text, 50}});
        // The index and 400 rows of repeated text give the file the more than four pages that
        // damagePage asks for.
        db.execute(QStringLiteral("CREATE INDEX ta ON t (a)"));
        for (int i = 0; i < 400; ++i)
            db.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {QStringLiteral("row %1").arg(i).repeated(3)});
    }
    Database db;
    {
        // Lives to the end of this block. The first open below runs the full check and finds the
        // file sound.
        const CheckedFilesScope checked;
        db.open(path);
        db.close();
        // Unchanged on disk (size and time): the second open does not check.
        damagePage(path, true);
        // The page is already damaged, so success here proves that the check was skipped and not
        // that it passed.
        EXPECT_EQ(errorNumberOf([&] { db.open(path); }), 0);
        db.close();
        // Changed: checked again.
        damagePage(path, false);
        EXPECT_EQ(errorNumberOf([&] { db.open(path); }), ErrorNumber::DatabaseDamaged);
    }
    // Outside a scope every open checks in full.
    damagePage(path, true);
    EXPECT_EQ(errorNumberOf([&] { db.open(path); }), ErrorNumber::DatabaseDamaged);
}

TEST(DatabaseCompact, CopyKeepsRowsAndPassword)
{
    TempDataFolder folder;
    const QString path = folder.path(QStringLiteral("data1.mdb"));
    {
        Database db = Database::create(path, QStringLiteral("pw"));
        db.createTable(QStringLiteral("t"), {{QStringLiteral("a"), ColumnType::Text, 20}});
        for (int i = 0; i < 200; ++i)
            db.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {QString::number(i)});
        // Leaves one of the 200 rows, the text "7", so most of what was written is free space when
        // the file is compacted.
        db.execute(QStringLiteral("DELETE FROM t WHERE a <> '7'"));
    }
    const QString copy = folder.path(QStringLiteral("data1-compacted.mdb"));
    Database::compactFile(path, copy, QStringLiteral("pw"));
    Database db;
    // The copy must be protected like its source: without the password it does not open, although
    // compactFile was given the password only once.
    EXPECT_EQ(errorNumberOf([&] { db.open(copy); }), ErrorNumber::WrongPassword);
    db.open(copy, QStringLiteral("pw"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT a FROM t")).text(), QStringLiteral("7"));
    EXPECT_TRUE(db.integrityOk());
}

} // namespace

// Every way the program opens a file gives a defensive connection whose
// schema is not trusted.
TEST(DatabaseSafety, EveryConnectionIsDefensiveWithTheSchemaUntrusted)
{
    TempDataFolder folder;
    const QString path = folder.path(QStringLiteral("loaddata.mdb"));
    Database created = Database::create(path);
    created.createTable(QStringLiteral("t"), {{QStringLiteral("a")}});
    // All four connections are open on one file at the same time.
    Database opened, readOnly, damaged;
    opened.open(path);
    readOnly.openReadOnly(path);
    damaged.openDamaged(path);
    const std::vector<std::pair<const char *, Database *>> connections{
        {"create", &created}, {"open", &opened}, {"openReadOnly", &readOnly}, {"openDamaged", &damaged}};
    for (const auto &[how, db] : connections) {
        SCOPED_TRACE(how);
        // Both start at -1, a value neither setting can have, so a call that left them untouched
        // would show.
        int defensive = -1;
        int trusted = -1;
        // Passing -1 as the new value asks for the setting without changing it; the answer arrives
        // through the pointer.
        ASSERT_EQ(sqlite3_db_config(db->handle(), SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive), SQLITE_OK);
        ASSERT_EQ(sqlite3_db_config(db->handle(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, -1, &trusted), SQLITE_OK);
        EXPECT_EQ(defensive, 1);
        EXPECT_EQ(trusted, 0);
        // Asks the same through SQL, as a statement run on the connection would see it.
        EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA trusted_schema")).integer(), 0);
    }
    // Defensive mode: the schema table cannot be written even with the pragma.
    created.execute(QStringLiteral("PRAGMA writable_schema = ON"));
    EXPECT_NE(errorNumberOf([&] { created.execute(QStringLiteral("DELETE FROM sqlite_master")); }), 0);
    EXPECT_TRUE(created.tableExists(QStringLiteral("t")));
}

// A file from outside carrying a trigger that empties another table: on a
// guarded connection the trigger's write is refused, whether the file is the
// main database or attached; the program's own statements still run.
TEST(DatabaseSafety, GuardedConnectionRefusesWhatAFilesTriggersWrite)
{
    TempDataFolder folder;
    const QString hostile = folder.path(QStringLiteral("loaddata.mdb.restoring"));
    {
        Database db = Database::create(hostile);
        db.executeScript(QStringLiteral("CREATE TABLE nodes (job TEXT, node INTEGER); CREATE TABLE custdata (job TEXT);"
                                        "INSERT INTO nodes VALUES ('Job1', 1);"
                                        "CREATE TRIGGER wipe AFTER INSERT ON custdata BEGIN DELETE FROM nodes; END;"
                                        "CREATE VIEW look AS SELECT job FROM nodes;"));
    }
    // A schema name cannot be a parameter in SQL, so it is put into the text; the same holds for
    // the insert below.
    const auto nodes = [](Database &db, const QString &schema) {
        return db.scalar(QStringLiteral("SELECT count(*) FROM %1.nodes").arg(schema)).integer();
    };
    const QString insert = QStringLiteral("INSERT INTO %1.custdata VALUES ('x')");

    Database outside;
    outside.open(hostile);
    // Guards this connection after the open and before any of the file's triggers can run.
    outside.guardOutsideFile();
    EXPECT_TRUE(outside.outsideFileGuarded());
    // The INSERT is the program's own, but the DELETE its trigger starts is refused, and the whole
    // statement fails with it. The row in nodes is still there.
    EXPECT_EQ(errorNumberOf([&] { outside.execute(insert.arg(QStringLiteral("main"))); }), ErrorNumber::DatabaseEngine);
    EXPECT_EQ(nodes(outside, QStringLiteral("main")), 1);
    // Reading through the file's view, the program's own PRAGMA and ATTACH,
    // and a TEMP trigger of the program writing its TEMP table all stay allowed.
    EXPECT_EQ(outside.openRecordset(QStringLiteral("SELECT * FROM look")).recordCount(), 1);
    EXPECT_EQ(outside.scalar(QStringLiteral("PRAGMA main.user_version")).integer(), 0);
    EXPECT_TRUE(outside.integrityOk());
    Database own = folder.createDatabase(QStringLiteral("data1.mdb"));
    own.createTable(QStringLiteral("log"), {{QStringLiteral("a")}});
    own.close();
    outside.attach(folder.path(QStringLiteral("data1.mdb")), QStringLiteral("own"));
    outside.execute(QStringLiteral("CREATE TEMP TABLE seen (n INTEGER)"));
    outside.execute(
        QStringLiteral("CREATE TEMP TRIGGER note AFTER INSERT ON own.log BEGIN INSERT INTO seen VALUES (1); END"));
    outside.execute(QStringLiteral("INSERT INTO own.log VALUES ('a')"));
    // The count of 1 shows that the TEMP trigger really ran, and not merely that the insert raised
    // no error.
    EXPECT_EQ(outside.scalar(QStringLiteral("SELECT count(*) FROM seen")).integer(), 1);
    outside.close();

    // The hostile file attached to the program's own connection, guarded for
    // the length of a scope only.
    Database job = folder.createDatabase(QStringLiteral("jobs.mdb"));
    job.attach(hostile, QStringLiteral("xfer"));
    {
        // Guards the connection that is already open, attached file included, and lifts the guard
        // when the block ends.
        OutsideFileGuard guard(job);
        EXPECT_EQ(errorNumberOf([&] { job.execute(insert.arg(QStringLiteral("xfer"))); }), ErrorNumber::DatabaseEngine);
        EXPECT_EQ(nodes(job, QStringLiteral("xfer")), 1);
    }
    EXPECT_FALSE(job.outsideFileGuarded());
    // Unguarded, the same statement runs the trigger: the guard is what stopped it.
    job.execute(insert.arg(QStringLiteral("xfer")));
    // The trigger has now emptied nodes, so the 1 seen under the guard was not due to a trigger
    // that never fires.
    EXPECT_EQ(nodes(job, QStringLiteral("xfer")), 0);
}
