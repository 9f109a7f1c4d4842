// The shared calculator window before any field has opened it.

#include "controls/calcfield/calcdouble.h"
#include "controls/calcfield/calcwindow.h"

#include <gtest/gtest.h>

namespace quenta {
namespace {

TEST(CalculatorFirstUse, readingCurExpressionCreatesWindowHidden)
{
    // The assertion holds only if nothing earlier in this process has created the shared window,
    // so a test that opens a calculator must not run before this one in the same program.
    ASSERT_EQ(CalcWindow::existingInstance(), nullptr);
    calcDouble field;
    EXPECT_EQ(field.CurExpression().toString(), QString());
    CalcWindow* window = CalcWindow::existingInstance();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->engine().evaluator().expressionCount(), 1);
    EXPECT_EQ(CalcWindow::instance(), window) << "one window for every field";

    // The text stays with the field: the window's engine still has no pending expression after the
    // assignment.
    field.setCurExpression(QStringLiteral("1+"));
    EXPECT_EQ(window->engine().pendingExpression(), QString()) << "setting does not touch it";
}

} // namespace
} // namespace quenta
