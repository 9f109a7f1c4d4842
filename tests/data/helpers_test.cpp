/*
 * These tests pin down the small shared helpers: unit conversion, the pending input check, file
 * name cleaning, comparisons, the Windows version rule, grid text and data folder paths. Helpers
 * that depend on settings receive an application state from a ScopedAppState or a TempDataFolder,
 * which the test sets up first. The others are called with plain values. The grid tests run on
 * FakeGrid, a TextGrid kept in memory, so that text can be copied out and in without a window.
 */
#include "data/appstate.h"
#include "data/helpers.h"
#include "support/scriptedprompt.h"
#include "support/tempdatafolder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace corvane;
using corvane::testing::ScriptedPrompt;
using corvane::testing::TempDataFolder;

namespace {

TEST(UnitConversion, InchesChosenConvertsAndRoundsHalvesToEven)
{
    ScopedAppState scope;
    scope.state().gMeasure = MeasureUnit::Inches;
    // Inches are divided by 12 and rounded to two decimals: 1 / 12 = 0.0833 gives 0.08. The entry
    // 1.5 gives exactly 0.125, a half, which goes to the even 0.12 and not to 0.13.
    EXPECT_DOUBLE_EQ(ToFeet(scope.state(), 30), 2.5);
    EXPECT_DOUBLE_EQ(ToFeet(scope.state(), 1), 0.08);
    EXPECT_DOUBLE_EQ(ToFeet(scope.state(), 1.5), 0.12);
    EXPECT_DOUBLE_EQ(FromFeet(scope.state(), 2.5), 30);
    // 0.125 ft is 1.5 in, and the result is rounded to a whole inch, 2.
    EXPECT_DOUBLE_EQ(FromFeet(scope.state(), 0.125), 2);
    EXPECT_EQ(UnitLabel(scope.state()), QStringLiteral("in"));
}

TEST(UnitConversion, FeetChosenReturnsTheArgument)
{
    ScopedAppState scope;
    scope.state().gMeasure = MeasureUnit::Feet;
    // With feet chosen nothing is converted and nothing is rounded either, so 0.125 keeps its
    // third decimal.
    EXPECT_DOUBLE_EQ(ToFeet(scope.state(), 1.5), 1.5);
    EXPECT_DOUBLE_EQ(FromFeet(scope.state(), 0.125), 0.125);
    EXPECT_EQ(UnitLabel(scope.state()), QStringLiteral("ft"));
}

TEST(CheckPendingInput, ShowsTheMessageOnlyWhileTheLockIsActive)
{
    ScopedAppState scope;
    ScriptedPrompt prompt;
    EXPECT_FALSE(CheckPendingInput(scope.state()));
    EXPECT_TRUE(prompt.records().empty());

    // The first member switches the lock on, the second is the text to show. While it is on, the
    // call returns true and shows one box.
    scope.state().gPendingInput = {true, QStringLiteral("You must set the wall direction.")};
    EXPECT_TRUE(CheckPendingInput(scope.state()));
    ASSERT_EQ(prompt.records().size(), 1u);
    EXPECT_EQ(prompt.records()[0].text, QStringLiteral("You must set the wall direction."));
    EXPECT_EQ(prompt.records()[0].icon, PromptIcon::Exclamation);
    EXPECT_EQ(prompt.records()[0].title, QStringLiteral("Corvane"));
}

TEST(SanitizeFilename, RemovesTheNineCharactersAndWritesBack)
{
    // The argument is changed in place as well as returned, so it has to be a variable, and both
    // are checked.
    QString name = QStringLiteral("Smith/Jones \"Heating\": Co");
    EXPECT_EQ(SanitizeFilename(name), QStringLiteral("SmithJones Heating Co"));
    EXPECT_EQ(name, QStringLiteral("SmithJones Heating Co"));
    QString all = QStringLiteral("a/b\\c:d*e?f\"g<h>i|j");
    EXPECT_EQ(SanitizeFilename(all), QStringLiteral("abcdefghij"));
}

TEST(SanitizeFilename, LeavesNoWayOutOfTheFolder)
{
    // Dots are stripped from the front after the forbidden characters are gone: "./.hidden" first
    // becomes "..hidden" and then "hidden". Dots further in stay, as in "A.B. Heating". Control
    // characters, 0x7f included, are removed. A name made of dots alone ends up empty, so a caller
    // has to expect an empty result.
    const struct {
        const char *name;
        const char *cleaned;
    } cases[] = {
        {"../../etc/passwd", "etcpasswd"},
        {"..\\Windows", "Windows"},
        {"./.hidden", "hidden"}, // the removed "/" must not leave a ".." behind
        {"....", ""},
        {"A.B. Heating", "A.B. Heating"},
        {"Tab\tLine\nFeed\x7f", "TabLineFeed"},
    };
    for (const auto &c : cases) {
        QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(SanitizeFilename(name), QString::fromLatin1(c.cleaned)) << c.name;
    }
}

TEST(SmallComparisons, BlankIfEqualAndIsPathComplete)
{
    // The comparison respects case: "Wall" and "wall" differ, so the first text comes back. Only
    // identical texts give the empty string.
    EXPECT_EQ(BlankIfEqual(QStringLiteral("Wall"), QStringLiteral("wall")), QStringLiteral("Wall"));
    EXPECT_EQ(BlankIfEqual(QStringLiteral("Mr. "), QStringLiteral("Mr. ")), QString());

    // A path is incomplete when a part between, before or after the bars is empty. The empty path
    // has no parts to miss and counts as complete.
    EXPECT_TRUE(IsPathComplete(QStringLiteral("a|b|c")));
    EXPECT_TRUE(IsPathComplete(QString()));
    EXPECT_FALSE(IsPathComplete(QStringLiteral("a||c")));
    EXPECT_FALSE(IsPathComplete(QStringLiteral("a|b|")));
    EXPECT_FALSE(IsPathComplete(QStringLiteral("|b")));
}

TEST(SetIfChanged, CollectsDifferencesAndIgnoresNull)
{
    // The flag gathers over several calls. The difference between "a" and "b" sets it, and the
    // equal pair after that must not clear it again.
    bool changed = false;
    SetIfChanged(Value("a"), Value("a"), changed);
    SetIfChanged(Value("a"), Value("b"), changed);
    SetIfChanged(Value(1), Value(1), changed);
    EXPECT_TRUE(changed);

    // The helper does not reset the flag, so the test does. A null on either side is no change,
    // nor is text "5" against the number 5.0, since they mean the same value.
    changed = false;
    SetIfChanged(Value(), Value("x"), changed);
    SetIfChanged(Value("x"), Value(), changed);
    SetIfChanged(Value("5"), Value(5.0), changed);
    SetIfChanged(QVariant(), QVariant(3), changed);
    EXPECT_FALSE(changed);
    SetIfChanged(QVariant(QStringLiteral("3")), QVariant(4), changed);
    EXPECT_TRUE(changed);
}

TEST(IsXP, VersionRuleAndOtherSystems)
{
    // On Windows, 5.1, 5.2 and 6.1 satisfy the rule while 5.0 and 6.0 do not, so it is not a plain
    // minimum version. Any other system gives false whatever its numbers are.
    EXPECT_FALSE(IsXPVersion(true, 6, 0));
    EXPECT_FALSE(IsXPVersion(true, 5, 0));
    EXPECT_TRUE(IsXPVersion(true, 5, 1));
    EXPECT_TRUE(IsXPVersion(true, 5, 2));
    EXPECT_TRUE(IsXPVersion(true, 6, 1));
    EXPECT_FALSE(IsXPVersion(false, 6, 1));
#ifndef Q_OS_WIN
    EXPECT_FALSE(IsXP());
#endif
}

// A grid held in memory, row 0 the headings.
class FakeGrid : public TextGrid {
public:
    FakeGrid(int cols, std::vector<std::vector<QString>> rows)
        : m_cols(cols)
        , m_rows(std::move(rows))
    {
    }
    int rows() const override { return static_cast<int>(m_rows.size()); }
    int cols() const override { return m_cols; }
    QString cellText(int row, int col) const override { return m_rows[row][col]; }
    void setCellText(int row, int col, const QString &text) override { m_rows[row][col] = text; }
    // Rows that remain keep their old text, and only added rows start blank. Code that fills the
    // grid must therefore clear leftover cells itself.
    void setRows(int rows) override { m_rows.resize(rows, std::vector<QString>(m_cols)); }

private:
    int m_cols;

public:
    // Open to the tests so that they can compare the whole grid in one step.
    std::vector<std::vector<QString>> m_rows;
};

TEST(GridText, WritesTabsAndLineBreaksWithoutTrailingSeparators)
{
    FakeGrid grid(2, {{"Size", "Length"}, {"1/2\"", "10"}, {"3/4\"", ""}});
    // The last row ends in a tab because its second cell is empty: the tab parts the two cells. No
    // line break follows the last row.
    EXPECT_EQ(GridToText(grid), QStringLiteral("1/2\"\t10\r\n3/4\"\t"));
    EXPECT_EQ(GridToText(grid, true), QStringLiteral("Size\tLength\r\n1/2\"\t10\r\n3/4\"\t"));
    FakeGrid headingsOnly(2, {{"Size", "Length"}});
    EXPECT_EQ(GridToText(headingsOnly), QString());
}

TEST(GridText, ReadsBackTheSameRowsAndKeepsTheGridForEmptyText)
{
    // Blank cells and a wholly blank row are included, because they survive only if every
    // separator is written and read back.
    FakeGrid source(3, {{"A", "B", "C"}, {"1", "2", "3"}, {"", "", ""}, {"x", "", "z"}});
    const QString text = GridToText(source);

    FakeGrid target(3, {{"A", "B", "C"}, {"old", "old", "old"}});
    // The target has one data row and the text has three, so the grid must grow. The headings in
    // row 0 are not touched.
    TextToGrid(target, text);
    EXPECT_EQ(target.m_rows, source.m_rows);

    // Empty text must not wipe out what the grid holds.
    TextToGrid(target, QString());
    EXPECT_EQ(target.m_rows, source.m_rows);

    FakeGrid single(2, {{"A", "B"}});
    // A line without a tab goes whole into the first column, and the second is left blank.
    TextToGrid(single, QStringLiteral("whole line"));
    ASSERT_EQ(single.rows(), 2);
    EXPECT_EQ(single.m_rows[1][0], QStringLiteral("whole line"));
    EXPECT_EQ(single.m_rows[1][1], QString());
}

TEST(GridText, ShorterLinesLeaveNoCellOfTheOldRows)
{
    FakeGrid grid(3, {{"A", "B", "C"}, {"old", "old", "old"}, {"old", "old", "old"}, {"old", "old", "old"}});
    // Three lines meet three old rows, so the row count does not change and resizing clears
    // nothing. Each "old" the lines do not cover must be blanked: "1\t2" gives "1", "2" and an
    // empty third cell.
    TextToGrid(grid, QStringLiteral("x\r\n\r\n1\t2"));
    const std::vector<std::vector<QString>> expected{{"A", "B", "C"}, {"x", "", ""}, {"", "", ""}, {"1", "2", ""}};
    EXPECT_EQ(grid.m_rows, expected);
}

TEST(AppStatePaths, JoinsTheDataFolderAndFindsNamesWithoutRegardToCase)
{
    TempDataFolder folder;
    folder.createDatabase(QStringLiteral("flags.mdb"));
    // The leading backslash acts as a separator and does not end up in the file name.
    EXPECT_EQ(folder.state().dataPath(QStringLiteral("\\loaddata.mdb")), folder.path(QStringLiteral("loaddata.mdb")));
    // The name is asked for with a capital F but the path found is that of the existing lower case
    // file, which matters where file names are case sensitive.
    EXPECT_EQ(folder.state().dataPath(QStringLiteral("Flags.mdb")), folder.path(QStringLiteral("flags.mdb")));
    // The result points at the handle inside the state itself. A name that belongs to none of its
    // databases gives nullptr.
    EXPECT_EQ(folder.state().handleFor(QStringLiteral("Flags.MDB")), &folder.state().dbFlags);
    EXPECT_EQ(folder.state().handleFor(QStringLiteral("other.mdb")), nullptr);
}

} // namespace
