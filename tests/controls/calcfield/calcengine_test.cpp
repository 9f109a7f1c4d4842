// Key sequences on the calculator's key logic: what the display and the
// pending expression show afterwards.

#include "controls/calcfield/calcengine.h"

#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

namespace quenta {
namespace {

// Runs a script of space-separated steps:
//   digits ("12")             typed with the keypad's digit keys
//   "MC" "MR" "M+" "M-" "C" "CE" "+" "-" "*" "/" "%" "1/x" "=" "." "+/-"
//                             the function keys
//   "RectAdd" "RectDel" "CircAdd" "CircDel"
//                             the duct surface-area keys
//   "W=12" "H=6" "L=10" "D=6" "CL=10"
//                             a duct input's text
//   "type:<chars>"            characters typed in the answer field
//   "Enter"                   Enter typed in the answer field
void run(CalcEngine& engine, const QString& script, int* accepts = nullptr)
{
    // The position in this list is cast straight to CalcKey, so the order here must match the
    // enum: "MC" is 0, "+" is 6, "=" is 12 and "CircDel" is 18. A name put in the wrong place
    // would press a different key without any failure in run itself.
    static const QStringList keys = {"MC", "MR",  "M+", "M-", "C",   "CE",      "+",       "-",       "*",      "/",
                                     "%",  "1/x", "=",  ".",  "+/-", "RectAdd", "RectDel", "CircAdd", "CircDel"};
    // Positions again stand for enum values, here DuctInput: "W" is 0, "L" is 2 and "CL" is 4.
    static const QStringList ducts = {"W", "H", "L", "D", "CL"};
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool digits = false;
        // A 64-bit parse is needed because one sequence types 9000000000, which does not fit in 32
        // bits.
        step.toLongLong(&digits);
        // The parse also accepts a sign, so a step such as "-3" would pass as digits. The sign
        // checks send it on to the key lookup, where it fails as an unknown step.
        if (digits && !step.startsWith(QLatin1Char('-')) && !step.startsWith(QLatin1Char('+'))) {
            for (QChar c : step)
                engine.pressDigit(c.digitValue());
        } else if (step == QLatin1String("Enter")) {
            // typeCharacter stands first in the condition so that Enter is typed even when the
            // caller passes no counter.
            if (engine.typeCharacter(QLatin1Char('\r')) == TypedResult::Accept && accepts)
                ++*accepts;
        } else if (step.startsWith(QLatin1String("type:"))) {
            // This branch comes before the test for '=', so "type:12-3=" is typed character by
            // character and not split like a duct input.
            for (QChar c : step.mid(5))
                engine.typeCharacter(c);
        } else if (step.contains(QLatin1Char('='))) {
            // "W=12" splits into "W" and "12". A plain "=" splits into two empty parts, and an
            // empty name is no duct input, so it goes on to the Equals key below.
            const QStringList parts = step.split(QLatin1Char('='));
            if (parts.size() == 2 && ducts.contains(parts[0])) {
                engine.setDuctText(static_cast<DuctInput>(ducts.indexOf(parts[0])), parts[1]);
                // Without this the step would reach the assertion below, which lets nothing but a
                // plain "=" through.
                continue;
            }
            // A failed ASSERT returns from run alone: the rest of the script is skipped, but the
            // calling test goes on to its own checks.
            ASSERT_EQ(step, QLatin1String("=")) << "unknown step " << step.toStdString();
            engine.pressKey(CalcKey::Equals);
        } else {
            // An unknown step gives -1, which has to be caught before the cast to CalcKey.
            const int index = static_cast<int>(keys.indexOf(step));
            ASSERT_GE(index, 0) << "unknown step " << step.toStdString();
            engine.pressKey(static_cast<CalcKey>(index));
        }
    }
}

struct Sequence {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    const char* field; // the field's text when the window opens
    const char* keys;
    const char* display;
    const char* pending;
    // Rows that expect no error leave this out.
    bool error = false;
};

// A failing case names itself and its keys instead of printing raw bytes.
void PrintTo(const Sequence& s, std::ostream* os)
{
    *os << s.name << " (field \"" << s.field << "\", keys \"" << s.keys << "\")";
}

class KeySequence : public ::testing::TestWithParam<Sequence> {};

TEST_P(KeySequence, givesDisplayAndPendingExpression)
{
    const Sequence& row = GetParam();
    CalcEngine engine;
    // The opening comes first because it sets the starting number: with "12.5" in the field, "* 2
    // =" works out 25.
    engine.beginOpening(QString::fromUtf8(row.field));
    run(engine, QString::fromUtf8(row.keys));
    EXPECT_EQ(engine.display().toStdString(), row.display);
    EXPECT_EQ(engine.pendingExpression().toStdString(), row.pending);
    EXPECT_EQ(engine.hasError(), row.error);
}

INSTANTIATE_TEST_SUITE_P(
    Calculator, KeySequence,
    ::testing::Values(
        Sequence{"operatorWaitsForSecondNumber", "0", "12 + 3", "3", "12+"},
        Sequence{"equalsWorksOutChain", "0", "12 + 3 =", "15", ""},
        Sequence{"chainKeepsOperatorPrecedence", "0", "12 + 3 * 2 =", "18", ""},
        Sequence{"secondOperatorReplacesFirst", "0", "12 + - 3 =", "9", ""},
        Sequence{"plusThenTimes", "0", "12 + * 3 =", "36", ""}, Sequence{"equalsAloneShowsNumber", "7", "=", "7", ""},
        Sequence{"fieldTextIsStartingNumber", "12.5", "* 2 =", "25", ""},
        Sequence{"negativeSecondNumber", "0", "12 * 5 +/- =", "-60", ""},
        Sequence{"percentDividesByHundred", "0", "50 %", "0.5", ""},
        Sequence{"digitAfterPercentStartsNewNumber", "0", "50 % 2", "2", ""},
        Sequence{"reciprocal", "0", "4 1/x", "0.25", ""},
        Sequence{"reciprocalOfZeroKeepsDisplay", "0", "0 1/x", "0", ""},
        Sequence{"digitAfterReciprocalStartsNewNumber", "0", "4 1/x 5", "5", ""},
        Sequence{"digitAfterOperatorStartsNewNumber", "0", "12 + 4", "4", "12+"},
        Sequence{"digitAfterEqualsExtendsNumber", "0", "12 + 3 = 4", "154", ""},
        Sequence{"digitAfterMemoryRecallExtendsNumber", "0", "5 M+ C MR 3", "53", ""},
        Sequence{"digitAfterSignExtendsNumber", "0", "5 +/- 3", "-53", ""},
        Sequence{"typedLowerCaseClears", "0", "12 + 3 type:c", "0", ""},
        Sequence{"typedCapitalCIgnored", "0", "12 type:C", "12", ""},
        Sequence{"typedLettersIgnored", "0", "12 type:xz", "12", ""},
        Sequence{"typedMinusSubtracts", "0", "type:12-3=", "9", ""},
        Sequence{"typedOperatorsChain", "0", "type:6*7", "7", "6*"},
        Sequence{"pointStartsDecimal", "0", "1 . 5 + 1 =", "2.5", ""},
        Sequence{"pointAfterOperatorStartsNewNumber", "0", "12 + . 5 =", "12.5", ""},
        Sequence{"secondPointIgnored", "0", "1 . 5 . 2", "1.52", ""},
        Sequence{"clearEntryReadsAsZero", "0", "12 + 3 CE =", "12", ""},
        Sequence{"clearKeepsMemory", "0", "5 M+ C MR", "5", ""},
        Sequence{"memoryRecallIsNewNumberForOperator", "0", "3 M+ C 12 + MR * 2 =", "18", ""},
        Sequence{"divisionByZeroIsError", "0", "12 / 0 =", "Error: cannot divide by 0", "", true},
        Sequence{"digitAfterErrorStartsOver", "0", "12 / 0 = 5", "5", ""},
        Sequence{"operatorAfterErrorIgnored", "0", "12 / 0 = +", "Error: cannot divide by 0", "", true},
        Sequence{"clearEndsError", "0", "12 / 0 = C", "0", ""},
        Sequence{"overflowIsError", "0",
                 "9000000000 * 9000000000 * 9000000000 * 9000000000 =", "Error: number too large", "", true},
        Sequence{"rectangularDuctAdds", "0", "W=12 H=6 L=10 RectAdd", "30", ""},
        Sequence{"circularDuctAddsAfterRectangular", "0", "W=12 H=6 L=10 RectAdd D=6 CL=10 CircAdd", "45.70796325", ""},
        Sequence{"circularDuctRemoves", "0", "W=12 H=6 L=10 RectAdd D=6 CL=10 CircAdd CircDel", "30", ""},
        Sequence{"rectangularDuctRemoves", "100", "W=12 H=6 L=10 RectDel", "70", ""},
        Sequence{"ductSumUsedInCalculation", "0", "W=12 H=6 L=10 RectAdd * 2 =", "60", ""},
        Sequence{"ductKeysKeepPendingExpression", "0", "5 + W=12 H=6 L=10 RectAdd", "35", "5+"},
        Sequence{"clearResetsDuctInputs", "0", "W=12 H=6 L=10 C RectAdd", "0", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalcEngineMemory, indicatorFollowsRegister)
{
    CalcEngine engine;
    engine.beginOpening(QStringLiteral("0"));
    EXPECT_FALSE(engine.memoryIndicatorVisible());
    run(engine, QStringLiteral("5 M+"));
    EXPECT_TRUE(engine.memoryIndicatorVisible());
    // The display still holds the 5 of the step before, so the register goes back to 5 - 5 = 0.
    run(engine, QStringLiteral("M-"));
    EXPECT_FALSE(engine.memoryIndicatorVisible()) << "M+ then M- of the same number";
    EXPECT_EQ(engine.memory(), 0);
    // M+ puts 5 back first, so that MC has something to clear. MC alone would pass on the 0
    // already there.
    run(engine, QStringLiteral("M+ MC"));
    EXPECT_FALSE(engine.memoryIndicatorVisible());
    EXPECT_EQ(engine.memory(), 0);
}

TEST(CalcEngineMemory, registerAndDuctInputsSurviveReopening)
{
    CalcEngine engine;
    engine.beginOpening(QStringLiteral("7"));
    // No digit is pressed, so M+ stores the 7 that came from the field's text.
    run(engine, QStringLiteral("M+ W=12"));
    // Opening with 0 makes sure that the 7 shown after MR comes from the register and not from the
    // field.
    engine.beginOpening(QStringLiteral("0"));
    EXPECT_EQ(engine.memory(), 7);
    EXPECT_TRUE(engine.memoryIndicatorVisible());
    EXPECT_EQ(engine.ductText(DuctInput::Width), QStringLiteral("12"));
    run(engine, QStringLiteral("MR"));
    EXPECT_EQ(engine.display(), QStringLiteral("7"));
}

TEST(CalcEngineEnter, firstEvaluatesSecondAccepts)
{
    CalcEngine engine;
    engine.beginOpening(QStringLiteral("0"));
    int accepts = 0;
    run(engine, QStringLiteral("12 + 3 Enter"), &accepts);
    EXPECT_EQ(engine.display(), QStringLiteral("15"));
    EXPECT_EQ(accepts, 0);
    // The pending Enter is kept in the engine, so it carries over from one call of run to the
    // next.
    run(engine, QStringLiteral("Enter"), &accepts);
    EXPECT_EQ(accepts, 1);
    EXPECT_EQ(engine.display(), QStringLiteral("15"));
}

TEST(CalcEngineEnter, otherKeyBetweenEntersStartsOver)
{
    CalcEngine engine;
    engine.beginOpening(QStringLiteral("0"));
    int accepts = 0;
    // The digit key 3 drops the pending Enter, which makes the second Enter a first one again.
    run(engine, QStringLiteral("12 Enter 3 Enter"), &accepts);
    EXPECT_EQ(accepts, 0);
    // Function keys are clicks, not typing: they leave a pending Enter alone.
    run(engine, QStringLiteral("M+ Enter"), &accepts);
    EXPECT_EQ(accepts, 1);
}

TEST(CalcEngineOpening, dropsPendingExpressionAndEnterFromLastField)
{
    CalcEngine engine;
    engine.beginOpening(QStringLiteral("0"));
    int accepts = 0;
    // Enter typed, then the "+" key clicked: both an Enter and "12+" pending.
    run(engine, QStringLiteral("12 Enter +"), &accepts);
    EXPECT_EQ(engine.pendingExpression(), QStringLiteral("12+"));
    EXPECT_TRUE(engine.enterPressed());

    // Both leftovers would show below: a kept Enter would make the next one accept, and a kept
    // "12+" would turn the 2 into 14.
    engine.beginOpening(QStringLiteral("2"));
    EXPECT_EQ(engine.pendingExpression(), QString());
    run(engine, QStringLiteral("Enter"), &accepts);
    EXPECT_EQ(accepts, 0) << "the first Enter of an opening only works out";
    EXPECT_EQ(engine.display(), QStringLiteral("2"));
}

TEST(CalcEngineAccept, refusesErrorAndWorksOutPending)
{
    CalcEngine engine;
    engine.beginOpening(QStringLiteral("0"));
    run(engine, QStringLiteral("12 + 3"));
    // accept works out the pending 12 + 3 itself, so no "=" is needed before it.
    EXPECT_TRUE(engine.accept());
    EXPECT_EQ(engine.display(), QStringLiteral("15"));

    // The accepted 15 is still the current number, so this asks for 15 / 0.
    run(engine, QStringLiteral("/ 0"));
    EXPECT_FALSE(engine.accept());
    EXPECT_TRUE(engine.hasError());
    EXPECT_EQ(engine.pendingExpression(), QString());
    // A digit after an error starts a new number, so the display reads 8.
    run(engine, QStringLiteral("8"));
    EXPECT_TRUE(engine.accept()) << "the window is usable again after an error";
    EXPECT_EQ(engine.display(), QStringLiteral("8"));
}

TEST(CalcEngineLocale, expressionsUseDecimalPointWhateverTheLocale)
{
    // A default-constructed QLocale takes the current default, so it must be made before
    // setDefault changes it.
    const QLocale saved;
    // German writes the decimal point as a comma, which would show in "1.5+" or "3.75" if the
    // engine followed the locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CalcEngine engine;
    engine.beginOpening(QStringLiteral("1.5"));
    run(engine, QStringLiteral("+ 2 . 25"));
    EXPECT_EQ(engine.pendingExpression(), QStringLiteral("1.5+"));
    run(engine, QStringLiteral("="));
    EXPECT_EQ(engine.display(), QStringLiteral("3.75"));
    // The default locale belongs to the whole process, so later tests would run in German without
    // this. A failed EXPECT does not leave the test, so the line is still reached.
    QLocale::setDefault(saved);
}

TEST(CalcEngineOpening, unreadableFieldTextStartsAtZero)
{
    CalcEngine engine;
    engine.beginOpening(QStringLiteral("abc"));
    EXPECT_EQ(engine.display(), QStringLiteral("0"));
    // A null string stands for a field without text: the sum below is 0 + 2.
    engine.beginOpening(QString());
    run(engine, QStringLiteral("+ 2 ="));
    EXPECT_EQ(engine.display(), QStringLiteral("2"));
}

} // namespace
} // namespace quenta
