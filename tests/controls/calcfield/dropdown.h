#pragma once

// Drives the modal calculator window from inside its own event loop: the
// steps run once the window is shown, and the window is closed (Cancel) if
// the steps left it open, so a failing test never hangs.

#include "controls/calcfield/calcdouble.h"
#include "controls/calcfield/calcwindow.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

namespace quenta::test {

inline QToolButton* key(CalcWindow* window, const char* name)
{
    auto* button = window->findChild<QToolButton*>(QLatin1String(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

inline void click(CalcWindow* window, const char* name)
{
    if (QToolButton* button = key(window, name))
        button->click();
}

inline QLineEdit* answer(CalcWindow* window)
{
    return window->findChild<QLineEdit*>(QStringLiteral("fpAns"));
}

// Opens field's drop-down (as DoClick does) and runs steps inside it.
inline void dropDown(calcDouble& field, const std::function<void(CalcWindow*)>& steps)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        CalcWindow* window = CalcWindow::existingInstance();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        ran = true;
        steps(window);
        if (window->isVisible()) {
            // Left open by the steps on purpose or by a failure: close it.
            click(window, "vaBtn1_1");
        }
    });
    field.DoClick();
    EXPECT_TRUE(ran);
}

} // namespace quenta::test
