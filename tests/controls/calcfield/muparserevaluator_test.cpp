// The muparser evaluator behind the calculator's interface.

#include "controls/calcfield/muparserevaluator.h"

#include <cmath>

#include <gtest/gtest.h>

namespace quenta {
namespace {

// All rows reuse the one expression at index 0, so each setText must replace the text compiled
// before it. A stale compilation would show up as the previous row's value.
TEST(MuParserEvaluator, compilesAndEvaluatesTheCalculatorsTexts)
{
    MuParserEvaluator evaluator;
    const int index = evaluator.addExpression(QStringLiteral("Ex1"), QString(), QString());
    EXPECT_EQ(index, 0);
    EXPECT_EQ(evaluator.text(index), QString());

    struct Case {
        const char* text;
        double value;
    };
    // The rows include a sign straight after an operator: 12+-3 reads as 12+(-3), which is 9, and
    // 12--3 as 12-(-3), which is 15.
    for (const Case& row : {Case{"12+3", 15}, Case{"12+-3", 9}, Case{"12--3", 15}, Case{"1.5*4", 6},
                            Case{"1e+20*2", 2e20}, Case{"-3/4", -0.75}}) {
        evaluator.setText(index, QString::fromUtf8(row.text));
        QString error;
        ASSERT_TRUE(evaluator.compile(index, &error)) << row.text << ": " << error.toStdString();
        double value = 0;
        ASSERT_TRUE(evaluator.evaluate(index, &value, &error)) << row.text;
        EXPECT_DOUBLE_EQ(value, row.value) << row.text;
    }

    evaluator.setText(index, QStringLiteral("12/0"));
    double value = 0;
    // A null error pointer is accepted by both calls when the caller does not want the text.
    ASSERT_TRUE(evaluator.compile(index, nullptr));
    ASSERT_TRUE(evaluator.evaluate(index, &value, nullptr));
    EXPECT_TRUE(std::isinf(value)) << "division by zero is a value, left to the caller";
}

TEST(MuParserEvaluator, reportsTextsThatDoNotCompile)
{
    MuParserEvaluator evaluator;
    const int index = evaluator.addExpression(QStringLiteral("Ex1"), QString(), QString());
    // The comma in 12,5 is not taken as a decimal sign, and an empty text is an error too, not a
    // zero.
    for (const char* text : {"12+", "", "12,5", "abc"}) {
        evaluator.setText(index, QString::fromUtf8(text));
        QString error;
        EXPECT_FALSE(evaluator.compile(index, &error)) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
        double value = 0;
        EXPECT_FALSE(evaluator.evaluate(index, &value, &error)) << "not compiled: " << text;
    }
    // Only index 0 was added, so 5 is out of range and must give false.
    EXPECT_FALSE(evaluator.compile(5, nullptr)) << "no such expression";
}

} // namespace
} // namespace quenta
