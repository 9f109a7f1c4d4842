#include "data/errors.h"
#include "data/schema/installer.h"
#include "data/schema/nodecolumns.h"
#include "data/schema/schemaupgrade.h"

#include "schemafixture.h"
#include "support/scriptedprompt.h"
#include "support/tempdatafolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace corvane;
namespace ct = corvane::testing;
using corvane::testing::columnValues;

namespace {

ColumnDef text(const char *name, int width = 255)
{
    return {QString::fromLatin1(name), ColumnType::Text, width};
}
ColumnDef whole(const char *name)
{
    return {QString::fromLatin1(name), ColumnType::Long, 0};
}

// Databases in the layout of an older version: few `nodes` columns, no pipe
// table, 50-character settings values, no altitude tables.
class OlderLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppState &s = m_folder.state();
        s.dbLoadData = m_folder.createDatabase(QStringLiteral("loaddata.mdb"));
        s.dbLoadData.createTable(QStringLiteral("nodes"),
                                 {text("job", 50), whole("Node"), whole("Parent"), text("Tag", 50), text("Name"),
                                  text("RadiatorBTUH", 50), whole("doHum")});
        s.dbLoadData.execute(QStringLiteral("INSERT INTO nodes (job, Node, Tag, Name, RadiatorBTUH, doHum) VALUES "
                                            "('working', 0, 'load', 'Corvane', NULL, NULL), "
                                            "('J1', 1, 'system', 'Upstairs', '12000', 1)"));
        s.dbLoadData.createTable(QStringLiteral("custdata"), {text("job", 50), text("Name")});
        s.dbLoadData.createTable(QStringLiteral("ivdsettings"), {text("job", 50), whole("node"), text("ducttype")});
        s.dbLoadData.execute(QStringLiteral("INSERT INTO ivdsettings (job, node, ducttype) VALUES ('J1', 2, 'a|b')"));

        s.dbSettings = m_folder.createDatabase(QStringLiteral("settings.mdb"));
        s.dbSettings.createTable(QStringLiteral("settings"),
                                 {text("form", 50), text("option", 50), text("index", 50), text("value1", 50),
                                  text("value2", 50), text("value3", 50)});
        s.dbSettings.execute(QStringLiteral("INSERT INTO settings (form, option, value1, value2) VALUES "
                                            "('frmSetup', 'BaseBoardBTU', '575.5', NULL), "
                                            "('frmSetup', 'MinSaMainVel', '750', NULL), "
                                            "('frmDoor', 'sizebuttons', '3', '6.67')"));
        s.dbSettings.createTable(QStringLiteral("defaults"), {text("shadedd", 50), whole("blowertype")});
        s.dbSettings.execute(QStringLiteral("INSERT INTO defaults (shadedd, blowertype) VALUES ('Drapes|Medium', 2)"));

        s.dbNames = m_folder.createDatabase(QStringLiteral("names.mdb"));
        s.dbNames.createTable(QStringLiteral("room"), {text("Name"), whole("roworder")});
        s.dbNames.execute(QStringLiteral("INSERT INTO room (Name, roworder) VALUES ('Kitchen', 1), ('Whole House', 2), "
                                         "('Block Load', 3)"));

        s.dbWeatherCust = m_folder.createDatabase(QStringLiteral("wbincust.mdb"));
        s.dbWeatherCust.createTable(QStringLiteral("bindata_cust"), {text("State", 50), text("City", 100)});
        s.dbWeatherCust.execute(QStringLiteral("INSERT INTO bindata_cust VALUES ('Ohio', 'Dayton')"));
    }

    void upgrade()
    {
        CheckTables(m_folder.state());
        CheckEquipmentColumns(m_folder.state());
    }

    QString snapshotAll()
    {
        AppState &s = m_folder.state();
        return ct::snapshot(s.dbLoadData) + ct::snapshot(s.dbSettings) + ct::snapshot(s.dbNames)
               + ct::snapshot(s.dbWeatherCust);
    }

    ct::ScriptedPrompt m_prompt;
    ct::TempDataFolder m_folder;
};

} // namespace

TEST_F(OlderLayout, GainsEveryColumnTableAndSeedRow)
{
    upgrade();
    EXPECT_TRUE(m_prompt.messages().isEmpty()) << qPrintable(m_prompt.messages().join('\n'));
    AppState &s = m_folder.state();
    for (const NodeColumn &column : nodeColumns())
        EXPECT_TRUE(FieldExists(s.dbLoadData, QStringLiteral("nodes"), QLatin1String(column.name))) << column.name;
    EXPECT_EQ(s.dbLoadData.columnWidth(QStringLiteral("nodes"), QStringLiteral("radiatorbtuh")), 50);
    EXPECT_TRUE(FieldExists(s.dbLoadData, QStringLiteral("IntLoads"), QStringLiteral("heatloss")));
    EXPECT_TRUE(FieldExists(s.dbLoadData, QStringLiteral("custdata"), QStringLiteral("tempjob")));

    // New columns of old rows get their fixed values.
    EXPECT_EQ(columnValues(s.dbLoadData, "nodes", "humRH"), (QStringList{"35", "35"}));
    EXPECT_EQ(columnValues(s.dbLoadData, "nodes", "ductcoollat4"), (QStringList{"0", "0"}));
    struct Run {
        const char *column;
        const char *value;
    };
    for (const Run &run :
         {Run{"DuctIns2", "R4"}, Run{"DuctLeakage3", "0.12/0.24"}, Run{"DuctLoc4", "Unconditioned Area"},
          Run{"DDIndex2", "0"}, Run{"Ductheat1", "0"}, Run{"DuctType4", "0"}})
        EXPECT_EQ(columnValues(s.dbLoadData, "ivdsettings", run.column), QStringList{run.value}) << run.column;
    EXPECT_EQ(columnValues(s.dbWeatherCust, "bindata_cust", "HDCDR"), QStringList{"0"});
    EXPECT_EQ(columnValues(s.dbNames, "room", "AutoChkceil"), (QStringList{"<null>", "-1", "-1"}));
    EXPECT_EQ(columnValues(s.dbNames, "room", "AutoChkwall"), (QStringList{"<null>", "-1", "-1"}));

    EXPECT_EQ(columnValues(s.dbWeatherCust, "ACRHtg", "Feet").size(), 13);
    EXPECT_EQ(s.dbWeatherCust.scalar(QStringLiteral("SELECT Feet || ' ' || ACF FROM ACRHtg WHERE Sorder = 7")).text(),
              QStringLiteral("6000 .24"));
    EXPECT_EQ(s.dbWeatherCust.scalar(QStringLiteral("SELECT Feet || ' ' || ACF FROM ACRClg WHERE Sorder = 13")).text(),
              QStringLiteral("12000 .37"));

    // Settings values widened, rows and values kept.
    for (const char *column : {"value1", "value2", "value3"})
        EXPECT_EQ(s.dbSettings.columnWidth(QStringLiteral("settings"), QString::fromLatin1(column)), 255) << column;
    EXPECT_EQ(s.dbSettings.columnWidth(QStringLiteral("defaults"), QStringLiteral("shadedd")), 255);
    EXPECT_EQ(columnValues(s.dbSettings, "defaults", "shadedd"), QStringList{"Drapes|Medium"});
    EXPECT_EQ(s.dbSettings.scalar(QStringLiteral("SELECT value2 FROM settings WHERE form = 'frmDoor'")).text(),
              QStringLiteral("6.67"));
    EXPECT_TRUE(FieldExists(s.dbSettings, QStringLiteral("defaults"), QStringLiteral("clgsupplytemp")));
    // A settings file without the company record's table gains an empty one.
    EXPECT_TRUE(FieldExists(s.dbSettings, QStringLiteral("company"), QStringLiteral("consultant")));
    EXPECT_TRUE(columnValues(s.dbSettings, "company", "Company").isEmpty());

    // Option rows: stored values read, missing rows added with their defaults.
    EXPECT_EQ(s.gBaseboardBtuPerFt, 576);
    EXPECT_EQ(s.gDuctSizing[3], QStringLiteral("750"));
    EXPECT_EQ(s.gDuctSizing[1], QStringLiteral("700"));
    EXPECT_EQ(s.gDuctSizing[21], QStringLiteral("110"));
    EXPECT_EQ(s.gDuctSizing[16], QStringLiteral("4"));
    EXPECT_EQ(s.dbSettings.scalar(QStringLiteral("SELECT COUNT(*) FROM settings WHERE form = 'frmSetup'")).number(),
              18);
    EXPECT_EQ(s.dbSettings.scalar(QStringLiteral("SELECT value1 FROM settings WHERE option = 'SysRaSch'")).text(),
              QStringLiteral("3"));
}

TEST_F(OlderLayout, PerJobTablesGainTheirIndexes)
{
    upgrade();
    Database &job = m_folder.state().dbLoadData;
    const char *const lookups[] = {
        "SELECT * FROM nodes WHERE job = 'J1' AND Node = 1",
        "SELECT * FROM nodes WHERE job = 'J1' AND Parent = 1",
        "SELECT MAX(Node) FROM nodes WHERE job = 'working'",
        "SELECT * FROM custdata WHERE job = 'J1'",
        "SELECT * FROM ivdsettings WHERE job = 'J1' AND node = 2",
        "DELETE FROM IntLoads WHERE job = 'J1'",
    };
    for (const char *lookup : lookups) {
        Recordset plan = job.openRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + QLatin1String(lookup));
        QStringList steps;
        for (; !plan.eof(); plan.moveNext())
            steps << plan.field(QStringLiteral("detail")).text();
        EXPECT_TRUE(steps.join(' ').contains(QLatin1String("INDEX"))) << lookup << ": " << qPrintable(steps.join(' '));
    }
}

TEST_F(OlderLayout, KeepsEveryStoredValue)
{
    upgrade();
    AppState &s = m_folder.state();
    // doHum already existed: its values stay, although the humidity group was added.
    EXPECT_EQ(columnValues(s.dbLoadData, "nodes", "doHum"), (QStringList{"<null>", "1"}));
    EXPECT_EQ(columnValues(s.dbLoadData, "nodes", "RadiatorBTUH"), (QStringList{"<null>", "12000"}));
    EXPECT_EQ(columnValues(s.dbLoadData, "ivdsettings", "ducttype"), QStringList{"a|b"});
    EXPECT_EQ(columnValues(s.dbWeatherCust, "bindata_cust", "City"), QStringList{"Dayton"});
}

TEST_F(OlderLayout, SecondRunChangesNothing)
{
    upgrade();
    const QString after = snapshotAll();
    m_folder.state().gDuctSizing = {};
    upgrade();
    EXPECT_EQ(snapshotAll(), after);
    EXPECT_EQ(m_folder.state().gDuctSizing[3], QStringLiteral("750"));
    EXPECT_TRUE(m_prompt.messages().isEmpty());
}

TEST_F(OlderLayout, BaseboardOutputReadsItsLeadingNumber)
{
    struct Case {
        const char *stored;
        int expected;
        bool reported;
    };
    const Case cases[] = {
        {"575.5", 576, false}, {"574.5", 574, false}, {"600 btuh", 600, false},
        {"abc", 0, false},     {"99999", 510, true},  {nullptr, 510, true},
    };
    AppState &s = m_folder.state();
    for (const Case &c : cases) {
        m_prompt.clear();
        s.dbSettings.execute(QStringLiteral("UPDATE settings SET value1 = ? WHERE option = 'BaseBoardBTU'"),
                             {c.stored ? Value(QString::fromLatin1(c.stored)) : Value()});
        upgrade();
        EXPECT_EQ(s.gBaseboardBtuPerFt, c.expected) << (c.stored ? c.stored : "Null");
        EXPECT_EQ(m_prompt.messages().size(), c.reported ? 1 : 0) << (c.stored ? c.stored : "Null");
        // A bad value never stops the rest of the upgrade.
        EXPECT_TRUE(FieldExists(s.dbWeatherCust, QStringLiteral("ACRHtg"), QStringLiteral("Feet")));
    }
    // The stored text is left for the user to correct.
    EXPECT_TRUE(columnValues(s.dbSettings, "settings", "value1").contains("<null>"));

    // A deleted row comes back with its default.
    s.dbSettings.execute(QStringLiteral("DELETE FROM settings WHERE option = 'BaseBoardBTU'"));
    s.gBaseboardBtuPerFt = 0;
    upgrade();
    EXPECT_EQ(s.gBaseboardBtuPerFt, 510);
    Recordset row = s.dbSettings.openRecordset(QStringLiteral("SELECT * FROM settings WHERE option = 'BaseBoardBTU'"));
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.field(QStringLiteral("form")).text(), QStringLiteral("frmSetup"));
    EXPECT_EQ(row.field(QStringLiteral("value1")).text(), QStringLiteral("510"));
    EXPECT_TRUE(row.field(QStringLiteral("value2")).isNull());
}

TEST_F(OlderLayout, MissingJobTableIsReportedAndStops)
{
    AppState &s = m_folder.state();
    s.dbLoadData.dropTable(QStringLiteral("nodes"));
    upgrade();
    ASSERT_EQ(m_prompt.messages().size(), 2); // CheckTables, then CheckEquipmentColumns
    QFile log(m_folder.path(QStringLiteral("error.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_EQ(text.count(QStringLiteral(" - Form: Check Tables - Procedure: MDIForm_Load()")), 2) << qPrintable(text);
    // The steps after the failing one did not run.
    EXPECT_FALSE(FieldExists(s.dbLoadData, QStringLiteral("intloads"), QStringLiteral("job")));
    EXPECT_FALSE(FieldExists(s.dbWeatherCust, QStringLiteral("ACRClg"), QStringLiteral("Feet")));
    EXPECT_EQ(s.gBaseboardBtuPerFt, 576);
}

TEST(CurrentLayout, ShippedDatabasesPassUnchanged)
{
    ct::ScriptedPrompt prompt;
    ct::TempDataFolder folder;
    installDataFolder({ct::builtDbFiles(), folder.folder(), false});
    AppState &s = folder.state();
    s.dbLoadData.open(folder.path(QStringLiteral("loaddata.mdb")));
    s.dbSettings.open(folder.path(QStringLiteral("settings.mdb")));
    s.dbNames.open(folder.path(QStringLiteral("names.mdb")));
    s.dbWeatherCust.open(folder.path(QStringLiteral("wbincust.mdb")));
    const auto all = [&] {
        return ct::snapshot(s.dbLoadData) + ct::snapshot(s.dbSettings) + ct::snapshot(s.dbNames)
               + ct::snapshot(s.dbWeatherCust);
    };
    const QString before = all();
    CheckTables(s);
    CheckEquipmentColumns(s);
    EXPECT_EQ(all(), before);
    EXPECT_TRUE(prompt.messages().isEmpty()) << qPrintable(prompt.messages().join('\n'));
    EXPECT_EQ(s.gBaseboardBtuPerFt, 510);
    EXPECT_EQ(s.gDuctSizing[13], QStringLiteral("1"));
}
