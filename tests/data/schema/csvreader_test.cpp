/*
 * Parses literal CSV texts with parseCsv and compares the header, the fields or the thrown Error's
 * description with expected text. The field helper shows a null field as <null>, so one table of
 * plain strings can hold both values and nulls.
 */
#include "data/errors.h"
#include "data/schema/csvreader.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

QString field(const CsvTable &table, size_t row, size_t column)
{
    const CsvField &f = table.rows.at(row).at(column);
    return f ? *f : QStringLiteral("<null>");
}

} // namespace

TEST(CsvReader, QuotingAndNulls)
{
    // The text starts with a byte order mark, which must not become part of the column name a. The
    // empty last field before \r\n must come out null, not as a carriage return, and a quoted
    // empty field is null too.
    const CsvTable table = parseCsv(QStringLiteral("\xFEFF"
                                                   "a,b,c\n"
                                                   "1,\"x, y\",\"say \"\"hi\"\"\"\n"
                                                   ",\"two\nlines\",\r\n"
                                                   "\"\",O'Brien,-1\n"));
    EXPECT_EQ(table.header, (QStringList{"a", "b", "c"}));
    ASSERT_EQ(table.rows.size(), 3u);
    struct Case {
        size_t row, column;
        const char *expected;
    };
    const Case cases[] = {
        {0, 0, "1"},      {0, 1, "x, y"},   {0, 2, "say \"hi\""}, {1, 0, "<null>"}, {1, 1, "two\nlines"},
        {1, 2, "<null>"}, {2, 0, "<null>"}, {2, 1, "O'Brien"},    {2, 2, "-1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(field(table, c.row, c.column), QString::fromUtf8(c.expected)) << c.row << "," << c.column;
}

TEST(CsvReader, MalformedFilesNameTheLine)
{
    struct Case {
        const char *text;
        const char *message;
    };
    const Case cases[] = {
        {"a,b\n1,2\n3\n", "rows.csv, line 3: 1 fields where the header has 2"},
        {"a,b\n1,\"open\n", "rows.csv, line 2: a quoted field is not closed"},
        {"a,,b\n", "rows.csv, line 1: the header has an empty column name"},
    };
    for (const Case &c : cases) {
        try {
            parseCsv(QString::fromUtf8(c.text), QStringLiteral("rows.csv"));
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const Error &e) {
            EXPECT_EQ(e.description(), QString::fromUtf8(c.message));
        }
    }
}
