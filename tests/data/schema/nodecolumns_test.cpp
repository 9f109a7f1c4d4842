/*
 * Checks the single list of columns from which the nodes table is made. The list is tested for
 * double names and for its leading columns, then looked up by name for type and width, and last
 * used to create a real table whose row is read back.
 */
#include "data/schema/nodecolumns.h"

#include "support/tempdatafolder.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace corvane;
namespace ct = corvane::testing;

TEST(NodeColumns, OneDeclarationOfEveryColumn)
{
    const auto columns = nodeColumns();
    EXPECT_GE(columns.size(), 210u);
    QSet<QString> seen;
    for (const NodeColumn &column : columns) {
        // SQLite compares column names without regard to case, so two names that differ only in
        // case would clash when the table is created.
        const QString key = QString::fromLatin1(column.name).toLower();
        EXPECT_FALSE(seen.contains(key)) << column.name << " declared twice";
        seen.insert(key);
    }
    const QStringList identity{"job", "Node", "Parent", "Tag", "Name"};
    EXPECT_EQ(nodeColumnNames().mid(0, 5), identity);
    EXPECT_STREQ(nodecol::HeatLoad, "HeatLoad");
    EXPECT_STREQ(nodecol::radiatorbtuh, "radiatorbtuh");
}

TEST(NodeColumns, KindsAndWidths)
{
    struct Case {
        const char *name;
        ColumnType type;
        int width;
    };
    // Several names are written in another case than their declaration, such as RadiatorBTUH for
    // radiatorbtuh, so the lookup must ignore case. Text columns carry a width; the other types,
    // Memo included, give 0.
    const Case cases[] = {
        {"JOB", ColumnType::Text, 50},       {"node", ColumnType::Integer, 0},
        {"unsaved", ColumnType::YesNo, 0},   {"partstd", ColumnType::Double, 0},
        {"Radiator", ColumnType::Memo, 0},   {"RadiatorBTUH", ColumnType::Text, 50},
        {"Floortype", ColumnType::Text, 50}, {"doHum", ColumnType::Long, 0},
        {"DDIndex", ColumnType::Long, 0},    {"Ductcoolsens3", ColumnType::Text, 255},
        {"AEDMessage", ColumnType::Memo, 0}, {"clgsupplytemp", ColumnType::Double, 0},
        {"SEQchk", ColumnType::YesNo, 0},    {"SEP2SHR", ColumnType::Text, 255},
        {"aed20", ColumnType::Double, 0},    {"roomloads", ColumnType::Memo, 0},
    };
    for (const Case &c : cases) {
        const NodeColumn *column = findNodeColumn(QString::fromLatin1(c.name));
        // ASSERT ends the test here, because the next lines would dereference a null pointer.
        ASSERT_NE(column, nullptr) << c.name;
        EXPECT_EQ(column->type, c.type) << c.name;
        EXPECT_EQ(column->width, c.width) << c.name;
    }
    // Names that only resemble declared ones give null: aed20 exists, aed7 does not.
    EXPECT_EQ(findNodeColumn(QStringLiteral("aed7")), nullptr);
    EXPECT_EQ(findNodeColumn(QStringLiteral("Garage4")), nullptr);
}

TEST(NodeColumns, CreatesTheJobTable)
{
    ct::TempDataFolder folder;
    Database db = folder.createDatabase(QStringLiteral("loaddata.mdb"));
    db.createTable(QStringLiteral("nodes"), nodeColumnDefs());
    EXPECT_EQ(db.columns(QStringLiteral("nodes")).size(), qsizetype(nodeColumns().size()));
    EXPECT_EQ(db.columnWidth(QStringLiteral("nodes"), QStringLiteral("radiatorbtuh")), 50);
    // -999 in a partition column and text in a text column read back as stored.
    db.execute(QStringLiteral("INSERT INTO nodes (job, Node, Tag, partstd, ductheat1) VALUES (?, ?, ?, ?, ?)"),
               {QStringLiteral("working"), 1, QStringLiteral("wall"), -999.0, QStringLiteral("0")});
    // The row was stored with job working and is asked for as WORKING, so the job column has to
    // compare without case.
    Recordset row = db.openRecordset(QStringLiteral("SELECT * FROM nodes WHERE job = 'WORKING'"));
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.field(QStringLiteral("PARTSTD")).number(), -999.0);
    // The text 0 looks like a number but must stay text in a text column. Parent was left out of
    // the INSERT and therefore reads as null.
    EXPECT_EQ(row.field(QStringLiteral("ductheat1")).kind(), Value::Kind::Text);
    EXPECT_TRUE(row.field(QStringLiteral("Parent")).isNull());
}
