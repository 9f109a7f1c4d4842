// The drop-down sequence and the shared calculator window, driven through a
// host form on the offscreen screen.

#include "dropdown.h"

#include "controls/calcfield/numberfield.h"
#include "controls/calcfield/olecolor.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace quenta {
namespace {

using test::answer;
using test::click;
using test::dropDown;
using test::runOpened;

// Gives each test a visible form with two number fields. The calculator window is shared by all
// tests in the process, so what one test leaves in it would reach the next unless the destructor
// clears it.
class DropDownTest : public ::testing::Test {
protected:
    DropDownTest()
    {
        host.setGeometry(0, 0, 300, 200);
        // The host is the parent and deletes both fields, so the fixture has no delete of its own.
        field = new calcDouble(&host);
        field->setGeometry(10, 10, 120, 24);
        // A second field lets a test check what passes from one field's opening to another's.
        other = new calcDouble(&host);
        other->setGeometry(10, 50, 120, 24);
        host.show();
    }
    ~DropDownTest() override
    {
        // Leave the shared window as a new opening expects it.
        if (CalcWindow* window = CalcWindow::existingInstance()) {
            // Both keys are needed: Clear resets the entry, the pending expression and the duct
            // inputs but keeps the memory register.
            window->engine().pressKey(CalcKey::MemoryClear);
            window->engine().pressKey(CalcKey::Clear);
        }
    }

    QWidget host;
    // Plain pointers into the host's children, valid as long as the host lives.
    calcDouble* field = nullptr;
    calcDouble* other = nullptr;
};

TEST_F(DropDownTest, okWritesResultAndRaisesChangeAfterClosing)
{
    field->setText(QStringLiteral("12"));
    // The index comes back as the first argument of Change, which is checked at the end.
    field->setIndex(2);
    // The spy is set up after setText, so the Change of the starting text is not counted.
    QSignalSpy change(field, &calcDouble::Change);
    // -1 cannot come from a count, so a callback that did not run fails the check for 0.
    int changesWhileOpen = -1;
    dropDown(*field, [&](CalcWindow* window) {
        EXPECT_TRUE(window->isModal());
        EXPECT_EQ(answer(window)->text(), QStringLiteral("12"));
        // Counted before the first click, so this shows that opening the window raises no Change
        // by itself.
        changesWhileOpen = change.count();
        // The number after "vaFunc_" is the key's CalcKey value: 6 is +, 9 is / and 12 is =.
        click(window, "vaFunc_6"); // +
        click(window, "vaNum_3");
        click(window, "vaBtn1_0"); // OK with the operator still pending
        EXPECT_FALSE(window->isVisible());
    });
    EXPECT_EQ(field->Text(), QStringLiteral("15"));
    EXPECT_EQ(changesWhileOpen, 0);
    // One Change from the new text, one from the closing of the window.
    ASSERT_EQ(change.count(), 2);
    EXPECT_EQ(change.last().at(0).toInt(), 2);
}

TEST_F(DropDownTest, cancelKeepsTextAndStillRaisesChange)
{
    field->setText(QStringLiteral("8"));
    QSignalSpy change(field, &calcDouble::Change);
    // The 9 changes the window's own entry and Cancel drops it. The one Change counted below comes
    // from the closing, as the text stays the same.
    dropDown(*field, [](CalcWindow* window) {
        click(window, "vaNum_9");
        click(window, "vaBtn1_1");
    });
    EXPECT_EQ(field->Text(), QStringLiteral("8"));
    EXPECT_EQ(change.count(), 1);
}

TEST_F(DropDownTest, typedEnterTwiceAccepts)
{
    field->setText(QStringLiteral("0"));
    dropDown(*field, [](CalcWindow* window) {
        QTest::keyClicks(answer(window), QStringLiteral("6*7"));
        QTest::keyClick(answer(window), Qt::Key_Return);
        // The first Return works out 6 x 7 and leaves the window open; the second accepts the 42.
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(answer(window)->text(), QStringLiteral("42"));
        QTest::keyClick(answer(window), Qt::Key_Return);
        EXPECT_FALSE(window->isVisible());
    });
    EXPECT_EQ(field->Text(), QStringLiteral("42"));
}

TEST_F(DropDownTest, reopeningDropsPendingExpressionAndEnter)
{
    field->setText(QStringLiteral("12"));
    dropDown(*field, [](CalcWindow* window) {
        // The order matters: Enter clicked after the + would work the expression out and leave
        // nothing pending.
        QTest::keyClick(answer(window), Qt::Key_Return); // Enter pending
        click(window, "vaFunc_6");                       // then "12+" pending
        click(window, "vaBtn1_1");
    });
    EXPECT_EQ(field->CurExpression().toString(), QStringLiteral("12+"))
        << "a cancelled calculation leaves its pending text";

    other->setText(QStringLiteral("5"));
    dropDown(*other, [](CalcWindow* window) {
        // The window is shared, so the "12+" read from the first field above has to be gone by
        // now. Had it stayed, this field would end up with 17 instead of 5.
        EXPECT_EQ(window->engine().pendingExpression(), QString());
        QTest::keyClick(answer(window), Qt::Key_Return);
        EXPECT_TRUE(window->isVisible()) << "the first Enter of an opening only works out";
        EXPECT_EQ(answer(window)->text(), QStringLiteral("5"));
        click(window, "vaBtn1_0");
    });
    EXPECT_EQ(other->Text(), QStringLiteral("5")) << "12+ of the first field was not applied";
    EXPECT_EQ(field->Text(), QStringLiteral("12"));
}

TEST_F(DropDownTest, evaluatorErrorShowsInWindowAndNeverReachesField)
{
    field->setText(QStringLiteral("12"));
    QSignalSpy change(field, &calcDouble::Change);
    dropDown(*field, [](CalcWindow* window) {
        click(window, "vaFunc_9"); // /
        click(window, "vaNum_0");
        click(window, "vaFunc_12"); // =
        EXPECT_TRUE(window->engine().hasError());
        EXPECT_TRUE(answer(window)->text().startsWith(QStringLiteral("Error")));
        // The display holds error text here, so OK must neither close the window nor write to the
        // field.
        click(window, "vaBtn1_0");
        EXPECT_TRUE(window->isVisible()) << "OK on an error keeps the window open";
        click(window, "vaNum_4"); // usable again
        EXPECT_EQ(answer(window)->text(), QStringLiteral("4"));
        click(window, "vaFunc_9");
        click(window, "vaNum_0");
        // No = is clicked this time: OK itself runs into the division by zero, which takes another
        // path to the same refusal.
        click(window, "vaBtn1_0"); // OK works out 4/0: error again
        EXPECT_TRUE(window->isVisible());
        click(window, "vaBtn1_1");
    });
    EXPECT_EQ(field->Text(), QStringLiteral("12"));
    // Two refused OKs and one Cancel add up to a single Change.
    EXPECT_EQ(change.count(), 1) << "only the closing";
}

TEST_F(DropDownTest, clearEntryEmptiesFocusedInputOnly)
{
    field->setShowDuctCalc(true);
    field->setText(QStringLiteral("12"));
    dropDown(*field, [](CalcWindow* window) {
        // A widget has the keyboard focus only while its window is active, and CE chooses its
        // target by focus.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        auto* length = window->findChild<QLineEdit*>(QStringLiteral("fpDuct_2"));
        length->setText(QStringLiteral("10"));
        click(window, "vaFunc_5"); // CE with the answer field focused
        EXPECT_EQ(answer(window)->text(), QString());
        EXPECT_EQ(length->text(), QStringLiteral("10"));
        // The emptied entry counts as 0, so the register stays at 0 and does not take the earlier
        // 12.
        click(window, "vaFunc_2"); // M+ of the emptied entry adds nothing
        EXPECT_EQ(window->engine().memory(), 0);

        // The duct panel is hidden at first because ShowDuctCalcFirst is not set. It has to be
        // shown before its input can take the focus.
        click(window, "vaMode_1");
        length->setFocus();
        // Lets waiting focus events through before the click, since CE acts on the input that has
        // the focus at that moment.
        QCoreApplication::processEvents();
        click(window, "vaFunc_5");
        EXPECT_EQ(length->text(), QString());
        // The engine keeps its own text for each duct input, so emptying the line edit has to
        // reach it as well.
        EXPECT_EQ(window->engine().ductText(DuctInput::Length), QString());
        click(window, "vaBtn1_0");
    });
    EXPECT_EQ(field->Text(), QStringLiteral("0")) << "an emptied entry reads as 0";
}

TEST_F(DropDownTest, memoryCarriesAcrossFieldsAndOpenings)
{
    field->setText(QStringLiteral("5"));
    dropDown(*field, [](CalcWindow* window) {
        click(window, "vaFunc_2"); // M+
        // isVisibleTo asks whether the label would show if the window did, so the answer does not
        // depend on the window's own state.
        EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("fpMem"))->isVisibleTo(window));
        // Cancel drops the entry but does not undo M+.
        click(window, "vaBtn1_1");
    });
    // Starting from 0 makes sure that the 5 written at the end comes from the register.
    other->setText(QStringLiteral("0"));
    dropDown(*other, [](CalcWindow* window) {
        EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("fpMem"))->isVisibleTo(window));
        click(window, "vaFunc_1"); // MR
        click(window, "vaBtn1_0");
    });
    EXPECT_EQ(other->Text(), QStringLiteral("5"));
}

TEST_F(DropDownTest, resultKeptInsideFieldLimitsAndDecimals)
{
    field->setMaxValue(QStringLiteral("100"));
    field->setDecimalPlaces(2);
    field->setText(QStringLiteral("0"));
    dropDown(*field, [](CalcWindow* window) {
        // The inputs are set through the engine because this field opens without the duct panel.
        window->engine().setDuctText(DuctInput::Diameter, QStringLiteral("6"));
        window->engine().setDuctText(DuctInput::CircularLength, QStringLiteral("10"));
        click(window, "vaFunc_17");
        click(window, "vaBtn1_0");
    });
    // The duct adds 3.14159265 x 6 x 10 / 12 = 15.70796325 to 0, and two decimal places make that
    // 15.71.
    EXPECT_EQ(field->Text(), QStringLiteral("15.71"));
    // This opening starts from the field's 15.71, and 15.71 x 9 = 141.39 is above the maximum. The
    // field gets the limit instead, written with its two decimals.
    dropDown(*field, [](CalcWindow* window) {
        click(window, "vaFunc_8"); // *
        click(window, "vaNum_9");
        click(window, "vaBtn1_0");
    });
    EXPECT_EQ(field->Text(), QStringLiteral("100.00"));
}

TEST_F(DropDownTest, layoutFollowsDuctSettings)
{
    // The first two members are the settings of a row, the other three what the window must then
    // show.
    struct Layout {
        bool duct;
        bool ductFirst;
        bool modesVisible;
        bool ductPanelVisible;
        int heightTwips;
    };
    const Layout layouts[] = {
        {false, false, false, false, CalcWindow::HeightTwips},
        {false, true, false, false, CalcWindow::HeightTwips}, // keypad only, whatever ductFirst says
        {true, false, true, false, CalcWindow::HeightWithDuctTwips},
        {true, true, true, true, CalcWindow::HeightWithDuctTwips},
    };
    // The same field and window serve all rows, so each row sets both settings again and a later
    // row also checks that the layout changes back.
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(testing::Message() << "ShowDuctCalc " << layout.duct << " first " << layout.ductFirst);
        field->setShowDuctCalc(layout.duct);
        field->setShowDuctCalcFirst(layout.ductFirst);
        dropDown(*field, [&](CalcWindow* window) {
            auto* keypad = window->findChild<QFrame*>(QStringLiteral("frameCalc_0"));
            auto* duct = window->findChild<QFrame*>(QStringLiteral("frameCalc_1"));
            auto* rectangular = window->findChild<QFrame*>(QStringLiteral("frameCalc_2"));
            EXPECT_EQ(test::key(window, "vaMode_0")->isVisible(), layout.modesVisible);
            EXPECT_EQ(duct->isVisible(), layout.ductPanelVisible);
            // The keypad and the duct panel share the window: exactly one of them shows.
            EXPECT_EQ(keypad->isVisible(), !layout.ductPanelVisible);
            if (layout.ductPanelVisible) {
                EXPECT_TRUE(rectangular->isVisible()) << "the duct panel opens on Rectangular";
            }
            EXPECT_EQ(window->heightTwips(), layout.heightTwips);
            click(window, "vaBtn1_1");
        });
    }
    field->setShowConversions(true);
    dropDown(*field, [](CalcWindow* window) { click(window, "vaBtn1_1"); });
    // The setting does not outlast an opening: turned on just before, it reads false afterwards.
    EXPECT_FALSE(field->ShowConversions());
}

TEST_F(DropDownTest, keysNeverTakeFocus)
{
    // No opening is needed, because the focus policy can be read from a window that is not shown.
    CalcWindow* window = CalcWindow::instance();
    const auto buttons = window->findChildren<QToolButton*>();
    // A lower bound of 55 buttons, so that the loop below cannot pass by finding none.
    EXPECT_GE(buttons.size(), 19 + 10 + 10 + 10 + 4 + 2);
    // A key that took the focus would take it away from the input being edited, and CE and the
    // duct digits work on the focused input.
    for (QToolButton* button : buttons)
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();
}

TEST_F(DropDownTest, ductDigitKeysTypeIntoFocusedInput)
{
    field->setShowDuctCalc(true);
    field->setShowDuctCalcFirst(true);
    dropDown(*field, [](CalcWindow* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        auto* width = window->findChild<QLineEdit*>(QStringLiteral("fpDuct_0"));
        auto* height = window->findChild<QLineEdit*>(QStringLiteral("fpDuct_1"));
        // The duct panel is showing, but the digit has no input to go to and is dropped.
        click(window, "vaDNum_7");
        EXPECT_EQ(width->text(), QStringLiteral("0")) << "no duct input has the focus";

        width->setFocus();
        QCoreApplication::processEvents();
        // The active field's number is the same as the one in the input's object name, here 0 for
        // "fpDuct_0".
        EXPECT_EQ(window->activeDuctField(), 0);
        // The input holds "0" at first. Selecting it makes the first digit replace that text.
        width->selectAll();
        click(window, "vaDNum_1"); // replaces the selected text
        click(window, "vaDNum_2");
        EXPECT_EQ(width->text(), QStringLiteral("12"));
        EXPECT_TRUE(width->hasFocus()) << "the input keeps the focus";

        height->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(window->activeDuctField(), 1);
        height->selectAll();
        click(window, "vaDNum_6");
        // Set without moving the focus, so the height stays the active input while Add is clicked.
        window->findChild<QLineEdit*>(QStringLiteral("fpDuct_2"))->setText(QStringLiteral("10"));
        click(window, "vaFunc_15"); // Add (+)
        // 2 x (12 + 6) x 10 / 12 = 30, added to a display of 0.
        EXPECT_EQ(window->engine().display(), QStringLiteral("30"));

        answer(window)->setFocus();
        QCoreApplication::processEvents();
        // Leaving the duct inputs for the answer field clears the active input and disables the
        // duct digit keys, so a later digit cannot land in the input used last.
        EXPECT_EQ(window->activeDuctField(), CalcWindow::NoDuctField);
        EXPECT_FALSE(test::key(window, "vaDNum_1")->isEnabled());
        click(window, "vaBtn1_0");
    });
    EXPECT_EQ(field->Text(), QStringLiteral("30"));
}

TEST_F(DropDownTest, ductInputsTakeNoThousandsSeparator)
{
    field->setShowDuctCalc(true);
    field->setShowDuctCalcFirst(true);
    dropDown(*field, [](CalcWindow* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        auto* length = window->findChild<QLineEdit*>(QStringLiteral("fpDuct_2"));
        length->setFocus();
        length->selectAll();
        // Typed as real key presses, because the comma has to be stopped at the keyboard: the
        // digits around it stay.
        QTest::keyClicks(length, QStringLiteral("1,200"));
        EXPECT_EQ(length->text(), QStringLiteral("1200")) << "the comma would make it read as 0";
        window->engine().setDuctText(DuctInput::Width, QStringLiteral("12"));
        window->engine().setDuctText(DuctInput::Height, QStringLiteral("6"));
        click(window, "vaFunc_15");
        // 2 x (12 + 6) x 1200 / 12 = 3600, which shows that the full length reached the engine.
        EXPECT_EQ(window->engine().display(), QStringLiteral("3600"));
        click(window, "vaBtn1_1");
    });
}

TEST_F(DropDownTest, hostFormClosedWhileWindowOpen)
{
    // A form of its own on the heap, because it is deleted while the calculator is open. The
    // fixture's host could not be deleted that way.
    auto* form = new QWidget;
    auto* formField = new calcDouble(form);
    form->show();
    QSignalSpy change(formField, &calcDouble::Change);
    // DoClick does not return until the window closes, so the timer is set first and fires while
    // the window is open. It deletes the form together with its field and then clicks OK.
    QTimer::singleShot(0, [form] {
        delete form;
        test::click(CalcWindow::existingInstance(), "vaBtn1_0");
    });
    // With the field gone there is nothing to write to, and DoClick returns a null value.
    // formField must not be used after this line.
    EXPECT_TRUE(formField->DoClick().isNull());
    EXPECT_EQ(change.count(), 0);
    // The shared window does not belong to the deleted form: it is still there, just closed.
    EXPECT_FALSE(CalcWindow::existingInstance()->isVisible());
}

// Fields near each edge of the screen's work area: below or above, left- or
// right-aligned, as the placement rule says.
TEST_F(DropDownTest, windowOpensBesideFieldWithinWorkArea)
{
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    struct Corner {
        const char* name;
        QPoint fieldPosition; // on the screen
        bool above;
        bool rightAligned;
    };
    // The offsets leave too little room for the calculator at the far edges. A field 120 wide at
    // right - 130 has about 10 pixels beside it, and one 24 high at bottom - 40 has about 16
    // below.
    const Corner corners[] = {
        {"topLeft", {work.left() + 20, work.top() + 20}, false, false},
        {"bottomLeft", {work.left() + 20, work.bottom() - 40}, true, false},
        {"topRight", {work.right() - 130, work.top() + 20}, false, true},
        {"bottomRight", {work.right() - 130, work.bottom() - 40}, true, true},
    };
    for (const Corner& corner : corners) {
        SCOPED_TRACE(corner.name);
        // Without a frame the form's contents start at the position given, so no title bar shifts
        // the field away from the corner.
        QWidget form(nullptr, Qt::FramelessWindowHint);
        form.setGeometry(corner.fieldPosition.x(), corner.fieldPosition.y(), 120, 24);
        calcDouble edgeField(&form);
        edgeField.setGeometry(0, 0, 120, 24);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Measured from the inner field, since the placement starts from its origin.
        const QPoint origin = edgeField.innerField()->mapToGlobal(QPoint(0, 0));
        QRect opened;
        dropDown(edgeField, [&](CalcWindow* window) {
            // Read while the window is open, and checked after it has closed.
            opened = window->geometry();
            click(window, "vaBtn1_1");
        });
        const int border = 2; // twice the field's 1-pixel border
        if (corner.above)
            EXPECT_EQ(opened.top(), origin.y() - opened.height() - border);
        else
            EXPECT_EQ(opened.top(), origin.y() + 24 - border);
        if (corner.rightAligned)
            EXPECT_EQ(opened.left(), origin.x() + 120 - opened.width() - border);
        else
            EXPECT_EQ(opened.left(), origin.x() - border);
    }
}

TEST_F(DropDownTest, hiddenPopUpInstanceOpensAtItsPlace)
{
    calcDouble popUp(&host);
    // A hidden field has no button to click, yet its geometry still says where the window belongs.
    popUp.hide();
    popUp.setGeometry(40, 80, 100, 22);
    popUp.setText(QStringLiteral("3"));
    QPoint opened;
    dropDown(popUp, [&](CalcWindow* window) {
        opened = window->pos();
        click(window, "vaFunc_8");
        click(window, "vaNum_2");
        click(window, "vaBtn1_0");
    });
    const QPoint origin = popUp.innerField()->mapToGlobal(QPoint(0, 0));
    // Below the field and left-aligned: 22 is the field's height, and the 2 is twice its 1-pixel
    // border.
    EXPECT_EQ(opened, QPoint(origin.x() - 2, origin.y() + 22 - 2));
    EXPECT_EQ(popUp.DoubleValue(), 6);
}

TEST_F(DropDownTest, theKeyboardOpensTheCalculatorAsTheButtonDoes)
{
    // The key presses go to the inner line edit, where the user's typing arrives.
    QLineEdit* line = field->innerField()->lineEdit();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } openers[] = {{Qt::Key_F4, Qt::NoModifier}, {Qt::Key_Down, Qt::AltModifier}};
    for (const auto& opener : openers) {
        // Set again for each opener, because the first round leaves 42 in the field.
        field->setText(QStringLiteral("21"));
        runOpened([&] { QTest::keyClick(line, opener.key, opener.modifiers); },
                  [&](CalcWindow* window) {
                      EXPECT_EQ(answer(window)->text(), QStringLiteral("21"));
                      click(window, "vaFunc_8"); // *
                      click(window, "vaNum_2");
                      click(window, "vaBtn1_0");
                  });
        EXPECT_EQ(field->Text(), QStringLiteral("42"));
    }

    // Keys that open nothing: plain Down, F4 with the button hidden, and an
    // F4 the host takes for a shortcut of its own.
    int opened = 0;
    // The timer is queued before the key is pressed. If the key opens the window, the timer fires
    // while it is open, counts it and cancels it, so the test does not hang.
    const auto opensNothing = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTimer::singleShot(0, [&] {
            CalcWindow* window = CalcWindow::existingInstance();
            if (window && window->isVisible()) {
                ++opened;
                click(window, "vaBtn1_1");
            }
        });
        QTest::keyClick(line, key, modifiers);
        // When nothing opens, the timer is still waiting. It is run here so that it cannot fire
        // during the next key's check.
        QApplication::processEvents();
    };
    opensNothing(Qt::Key_Down, Qt::NoModifier);
    opensNothing(Qt::Key_F4, Qt::ShiftModifier);
    field->setButtonHide(true);
    opensNothing(Qt::Key_F4, Qt::NoModifier);
    // The button is shown again, so that the last F4 can be stopped by the KeyDown handler alone.
    field->setButtonHide(false);
    // The key code is passed by reference: setting it to 0 tells the field that the host has used
    // the key.
    const auto connection = QObject::connect(field, &calcDouble::KeyDown, [](int, short& keyCode, short&) {
        if (keyCode == 115) // F4
            keyCode = 0;
    });
    opensNothing(Qt::Key_F4, Qt::NoModifier);
    // The handler swallows F4 for as long as it is connected.
    QObject::disconnect(connection);
    EXPECT_EQ(opened, 0);
}

TEST_F(DropDownTest, aResultOutsideTheLimitsGoesToTheLimitWithTheErrorLook)
{
    field->setMaxValue(QStringLiteral("100"));
    field->setText(QStringLiteral("60"));
    dropDown(*field, [&](CalcWindow* window) {
        click(window, "vaFunc_8"); // *
        click(window, "vaNum_2");
        click(window, "vaBtn1_0");
    });
    // 60 x 2 = 120 is above the maximum, so the field takes 100 and shows that the result was
    // refused.
    EXPECT_EQ(field->Text(), QStringLiteral("100"));
    EXPECT_TRUE(field->innerField()->showsRefusal());
    EXPECT_EQ(field->innerField()->lineEdit()->palette().color(QPalette::Base), errorBackground());

    // This opening starts from the 100 put in by the limit: 100 / 4 = 25 is allowed, so the error
    // look has to go away.
    dropDown(*field, [&](CalcWindow* window) {
        click(window, "vaFunc_9"); // /
        click(window, "vaNum_4");
        click(window, "vaBtn1_0");
    });
    EXPECT_EQ(field->Text(), QStringLiteral("25"));
    EXPECT_FALSE(field->innerField()->showsRefusal()) << "a result inside the limits is taken as it is";
}

} // namespace
} // namespace quenta
