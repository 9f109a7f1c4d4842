// The glass factor lookups on the shipped tables (job at latitude 40).

#include "glassfixture.h"

#include "data/errors.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::glass;
using corvane::testing::GlassFixture;

namespace {

// Checks the solar, cooling load and shade line factors that the glass component reads from the
// reference tables, with expected values for latitude 40. A load month and an orientation word
// choose the table and column, and an hour is added for the hourly lookups. Missing keys differ by
// lookup: an unknown word throws, while an hour outside the table gives 0 for the cooling load
// factor but throws for the shade line. Each test builds its own fixture, since some change the
// reference data.
struct PsfCase {
    int month;
    const char *orientation;
    double expected;
};

TEST(LookupPSF, WestFoldsOntoEastAndOctoberHasItsOwnTable)
{
    GlassFixture f;
    // July, latitude 40: N 35, NE 135, E 216, SE 196, S 149, Horiz 247.
    // October: N 14, NE 38, E 128, SE 231, S 335, Horiz 123.
    const PsfCase cases[] = {
        {0, "n", 35},   {0, "NE", 135}, {0, "nw", 135}, {0, "e", 216},     {0, "w", 216},
        {0, "se", 196}, {0, "sw", 196}, {0, "s", 149},  {0, "horiz", 247}, {0, "HORIZ", 247},
        {1, "w", 128},  {1, "s", 335},  {2, "sw", 231}, {1, "Horiz", 123},
    };
    // Month 2 reads the October table here, 231 for sw, whereas LookupMonthlySLM rejects it.
    for (const PsfCase &c : cases)
        EXPECT_EQ(f.glass().LookupPSF(c.month, c.orientation), c.expected) << c.month << " " << c.orientation;
    EXPECT_THROW(f.glass().LookupPSF(0, "err"), Error);
}

TEST(LookupPSF, LatitudeWithoutATableRowFails)
{
    GlassFixture f;
    // Removes the July row only; October still answers 14 below, so neither month's table stands
    // in for the other.
    f.changeReference("DELETE FROM clgpsf WHERE Latitude = 40");
    EXPECT_THROW(f.glass().LookupPSF(0, "n"), Error);
    EXPECT_EQ(f.glass().LookupPSF(1, "n"), 14);
}

TEST(LookupPSF, OrientationWordsMatchByTheirCapitalsAsUnicodeDefinesThem)
{
    GlassFixture f;
    // Plain words of any case, and words whose capitals are plain letters
    // (long s, dotless i), name a column; anything else names none.
    const PsfCase cases[] = {
        {0, "Se", 196}, {0, "hOrIz", 247}, {0, "\u017Fe", 196}, {0, "\u017Fw", 196}, {0, "hor\u0131z", 247},
    };
    // Decoding as UTF-8 keeps the long s and dotless i intact; long s plus w capitalises to SW,
    // which folds onto SE and gives 196.
    for (const PsfCase &c : cases)
        EXPECT_EQ(f.glass().LookupPSF(c.month, QString::fromUtf8(c.orientation)), c.expected) << c.orientation;
    EXPECT_EQ(f.glass().LookupHourlyCLF(QString::fromUtf8("\u017Fw"), 15, false), 0.6);
    // These near misses show that words are neither trimmed nor matched by their beginning.
    for (const char *word : {"", " n", "nn", "north", "horizon", "horizontal", "n\u00e9"}) {
        EXPECT_THROW(f.glass().LookupPSF(0, QString::fromUtf8(word)), Error) << word;
        EXPECT_THROW(f.glass().LookupHourlyCLF(QString::fromUtf8(word), 12, true), Error) << word;
    }
}

TEST(LookupHourlyCLF, ReadsTheShadedOrUnshadedTableByHourAndGivesZeroOutsideIt)
{
    GlassFixture f;
    // The last argument switches tables: for n at hour 8, false gives 0.48 and true gives 0.65.
    EXPECT_EQ(f.glass().LookupHourlyCLF("n", 8, false), 0.48);
    EXPECT_EQ(f.glass().LookupHourlyCLF("n", 8, true), 0.65);
    EXPECT_EQ(f.glass().LookupHourlyCLF("SW", 15, false), 0.6);
    EXPECT_EQ(f.glass().LookupHourlyCLF("w", 15, true), 0.72);
    EXPECT_EQ(f.glass().LookupHourlyCLF("horiz", 12, false), 0.66);
    EXPECT_EQ(f.glass().LookupHourlyCLF("Horiz", 12, true), 0.85);
    // Hours before or after the table are a factor of 0, not an error, so they add no solar gain.
    EXPECT_EQ(f.glass().LookupHourlyCLF("n", 7, false), 0);
    EXPECT_EQ(f.glass().LookupHourlyCLF("n", 21, true), 0);
    EXPECT_THROW(f.glass().LookupHourlyCLF("", 12, false), Error);
}

TEST(LookupHourlySLM, FoldsTheHourOntoTheFourTableHoursAndWritesItBack)
{
    GlassFixture f;
    // Each table hour serves itself and its neighbours, and 18 also takes hour 20.
    const int folds[][2] = {{8, 9},   {9, 9},   {10, 9},  {11, 12}, {12, 12}, {13, 12}, {14, 15},
                            {15, 15}, {16, 15}, {17, 18}, {18, 18}, {19, 18}, {20, 18}};
    for (const auto &fold : folds) {
        // The lookup overwrites its hour argument, so it needs a variable, set again before each
        // call.
        int hour = fold[0];
        f.glass().LookupHourlySLM(0, "s", hour);
        EXPECT_EQ(hour, fold[1]) << fold[0];
    }
    // Latitude 40, July: "9" ne 2.4, "18" n 0.8; October: "12" se 1.11.
    int hour = 8;
    EXPECT_EQ(f.glass().LookupHourlySLM(0, "ne", hour), 2.4);
    hour = 20;
    EXPECT_EQ(f.glass().LookupHourlySLM(0, "n", hour), 0.8);
    hour = 13;
    EXPECT_EQ(f.glass().LookupHourlySLM(1, "se", hour), 1.11);

    // One hour too early already throws, where LookupHourlyCLF would return 0.
    hour = 7;
    EXPECT_THROW(f.glass().LookupHourlySLM(0, "n", hour), Error);
    // A valid hour again, so that only the word can cause the failure.
    hour = 12;
    EXPECT_THROW(f.glass().LookupHourlySLM(0, "err", hour), Error);
}

TEST(LookupMonthlySLM, ReadsTheShadeLineRowOfTheLoadMonth)
{
    GlassFixture f;
    // Shade line latitude 40: July s 2.6, e 0.81; October s 0.73.
    EXPECT_EQ(f.glass().LookupMonthlySLM(0, "s"), 2.6);
    EXPECT_EQ(f.glass().LookupMonthlySLM(0, "e"), 0.81);
    EXPECT_EQ(f.glass().LookupMonthlySLM(1, "s"), 0.73);
    EXPECT_THROW(f.glass().LookupMonthlySLM(2, "s"), Error);
    // A direction word is a column name to find, never SQL text.
    try {
        f.glass().LookupMonthlySLM(0, "s FROM SLM; DROP TABLE SLM; --");
        // Without this, a call that returned normally would pass unnoticed.
        ADD_FAILURE() << "no such column";
    } catch (const Error &e) {
        // The error number shows that the word failed as an unknown column and not as a broken
        // statement.
        EXPECT_EQ(e.number(), ErrorNumber::ItemNotFound);
    }
    EXPECT_TRUE(f.state().dbMJ8Tables.tableExists("SLM"));
}

} // namespace
