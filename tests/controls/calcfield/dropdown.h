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

// Runs open(), which opens a drop-down, and runs steps inside the window.
inline void runOpened(const std::function<void()>& open, const std::function<void(CalcWindow*)>& steps)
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
    open();
    EXPECT_TRUE(ran) << "no calculator opened";
}

// Opens field's drop-down (as DoClick does) and runs steps inside it.
inline void dropDown(calcDouble& field, const std::function<void(CalcWindow*)>& steps)
{
    runOpened([&] { field.DoClick(); }, steps);
}

} // namespace quenta::test
