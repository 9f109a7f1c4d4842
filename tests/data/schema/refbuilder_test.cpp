/*
 * Builds the reference databases from a small made-up source folder and opens the results. The
 * source holds a password file, table schemas and CSV rows, which buildReferenceDatabases joins
 * into the output folder. The error test spoils one input at a time and checks the message and
 * that no output was left behind.
 */
#include "data/errors.h"
#include "data/schema/refbuilder.h"

#include "schemafixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;
namespace ct = corvane::testing;
using corvane::testing::writeFile;

namespace {

class RefBuilder : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeFile(path("installation.ini"), "[Database]\nPassword=Fixture-Pass-1234567\n");
        writeFile(path("schema/settings.sql"),
                  "CREATE TABLE \"settings\" (\"form\" TEXT(50) COLLATE NOCASE, \"option\" TEXT(50) COLLATE NOCASE,"
                  " \"value1\" TEXT(255) COLLATE NOCASE);\n");
        // The part before the first dot names the database, so this topic file puts walls into
        // mj8tables.mdb.
        writeFile(path("schema/mj8tables.extra.sql"),
                  "-- topic file\nCREATE TABLE \"walls\" (\"ID\" INTEGER, \"U\" DOUBLE);\n");
        // The second row leaves value1 empty, which must arrive in the database as null.
        writeFile(path("rows/settings.csv"), "form,option,value1\nfrmSetup,AutoPeak,1\nfrmSetup,Empty,\n");
        writeFile(path("rows/walls.csv"), "ID,U\n1,0.091\n");
    }
    QString path(const QString &name) const { return QDir(m_refdata.path()).filePath(name); }
    QString out() const { return QDir(m_out.path()).filePath(QStringLiteral("dbfiles")); }

    // Returns the message of a failed build, or an empty string when the build went through.
    QString buildError()
    {
        try {
            buildReferenceDatabases(m_refdata.path(), out());
        } catch (const Error &e) {
            return e.description();
        }
        return QString();
    }

    QTemporaryDir m_refdata;
    QTemporaryDir m_out;
};

} // namespace

TEST_F(RefBuilder, BuildsElevenFilesWithRowsAndPasswords)
{
    const RefBuildReport report = buildReferenceDatabases(m_refdata.path(), out());
    // Eleven files come out though the fixture has schemas for two of them. The rows are two for
    // settings and one for walls, so 3.
    EXPECT_EQ(report.files.size(), 11);
    EXPECT_EQ(report.rows, 3);
    EXPECT_TRUE(QFile::exists(QDir(out()).filePath(QStringLiteral("installation.ini"))));
    // The working folder must be gone after a finished build.
    EXPECT_FALSE(QDir(QDir(out()).filePath(QStringLiteral(".building"))).exists());

    Database settings;
    settings.open(QDir(out()).filePath(QStringLiteral("settings.mdb")));
    EXPECT_EQ(ct::columnValues(settings, QStringLiteral("settings"), QStringLiteral("value1")),
              (QStringList{"1", "<null>"}));

    Database loaddata;
    loaddata.open(QDir(out()).filePath(QStringLiteral("loaddata.mdb")));
    // No schema file here declares nodes, so the builder has to supply that table itself.
    EXPECT_TRUE(loaddata.columnExists(QStringLiteral("nodes"), QStringLiteral("SEP3perc")));

    Database mj8;
    try {
        mj8.open(QDir(out()).filePath(QStringLiteral("mj8tables.mdb")));
        ADD_FAILURE() << "a protected file opened without its password";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorNumber::WrongPassword);
    }
    mj8.open(QDir(out()).filePath(QStringLiteral("mj8tables.mdb")), QStringLiteral("Fixture-Pass-1234567"));
    EXPECT_DOUBLE_EQ(mj8.scalar(QStringLiteral("SELECT U FROM walls WHERE ID = 1")).number(), 0.091);
}

TEST_F(RefBuilder, ErrorsNameTheFileAtFault)
{
    struct Case {
        const char *file;
        const char *text;
        const char *message;
    };
    // Each case adds or overwrites one file. For flags.sql only the file name is compared, as the
    // rest of the message depends on the SQL error. The duct.sql case declares walls a second
    // time, beside mj8tables.extra.sql.
    const Case cases[] = {
        {"rows/nosuch.csv", "a\n1\n", "nosuch.csv: table nosuch is in no schema"},
        {"rows/walls.csv", "ID,Colour\n1,red\n", "walls.csv: table walls (mj8tables.mdb) has no column Colour"},
        {"schema/aridata.sql", "CREATE TABLE x (a);\n",
         "aridata.sql: aridata.mdb is not one of the program's database files"},
        {"schema/flags.sql", "CREATE TABLE broken (;\n", "flags.sql: "},
        {"schema/duct.sql", "CREATE TABLE \"walls\" (\"a\" TEXT);\n", "table walls is declared in both"},
    };
    for (const Case &c : cases) {
        // Writes the good inputs again, because an earlier case may have overwritten one of them,
        // as with rows/walls.csv, and then deleted it.
        SetUp();
        writeFile(path(QString::fromUtf8(c.file)), c.text);
        const QString message = buildError();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << c.file << ": " << qPrintable(message);
        QFile::remove(path(QString::fromUtf8(c.file)));
        // A failed build must not leave even the databases whose own sources were good, so
        // settings.mdb serves as the sign of partial output.
        EXPECT_FALSE(QFile::exists(QDir(out()).filePath(QStringLiteral("settings.mdb"))))
            << "partial output for " << c.file;
    }
    // The section is there but has no Password entry, which must stop the build instead of giving
    // files with an empty password.
    writeFile(path("installation.ini"), "[Database]\n");
    EXPECT_TRUE(buildError().contains(QStringLiteral("no shared database password")));
}
