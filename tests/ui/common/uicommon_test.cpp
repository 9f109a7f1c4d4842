/*
 * Exercises the shared window helpers against real Qt widgets: message boxes, a table behind a
 * grid adapter, the stay-on-top flag and the guard around event handlers. A modal box blocks the
 * test that opens it, so each answer is queued beforehand and runs inside the box's own event
 * loop, leaving a record to check once the box has closed. The guard test reads its reports from a
 * scripted prompt instead. The application object built in main must exist before the tests create
 * widgets.
 */
#include "data/helpers.h"
#include "support/qtprinters.h"
#include "data/errors.h"
#include "support/scriptedprompt.h"
#include "support/tempdatafolder.h"
#include "ui/common/entryguard.h"
#include "ui/common/messageboxprompt.h"
#include "ui/common/tablewidgetgrid.h"
#include "ui/common/windowhelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvane;

namespace {

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Waits for the next message box, records it and presses the button with
// `press` as its text (or closes it with Escape when press is empty).
SeenBox *answerNextBox(const QString &press)
{
    auto *seen = new SeenBox;
    // A zero timer fires only once an event loop runs, here the one started by the modal box, so
    // this must be called before the prompt. The lambda holds a bare pointer, and the caller has
    // to keep the record alive until the box closes.
    QTimer::singleShot(0, [seen, press] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box shown";
            return;
        }
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        // Button texts may carry a mnemonic marker, so "&Yes" is recorded as "Yes". text() returns
        // a copy, and the button itself keeps its marker.
        for (QAbstractButton *b : box->buttons())
            seen->buttons << b->text().remove(QLatin1Char('&'));
        if (press.isEmpty()) {
            box->reject();
            return;
        }
        // The text must match exactly; with no match nothing is clicked and the box stays open,
        // blocking the test.
        for (QAbstractButton *b : box->buttons())
            if (b->text().remove(QLatin1Char('&')) == press)
                b->click();
    });
    return seen;
}

TEST(MessageBoxPrompt, MessageCarriesTheProgramTitleUnlessGivenOne)
{
    MessageBoxPrompt prompt;
    std::unique_ptr<SeenBox> seen(answerNextBox(QStringLiteral("OK")));
    prompt.message(QStringLiteral("Error: unknown database password."), PromptIcon::Critical);
    EXPECT_EQ(seen->title, QStringLiteral("Corvane"));
    EXPECT_EQ(seen->text, QStringLiteral("Error: unknown database password."));
    EXPECT_EQ(seen->icon, QMessageBox::Critical);

    seen.reset(answerNextBox(QStringLiteral("OK")));
    prompt.message(QStringLiteral("x"), PromptIcon::Exclamation, QStringLiteral("Error"));
    EXPECT_EQ(seen->title, QStringLiteral("Error"));
    EXPECT_EQ(seen->icon, QMessageBox::Warning);
}

TEST(MessageBoxPrompt, QuestionReturnsTheButtonPressedAndCancelWhenClosed)
{
    MessageBoxPrompt prompt;
    std::unique_ptr<SeenBox> seen(answerNextBox(QStringLiteral("No")));
    EXPECT_EQ(prompt.question(QStringLiteral("Would you like to save the current job?"), PromptButtons::YesNoCancel),
              PromptAnswer::No);
    EXPECT_EQ(seen->buttons.size(), 3);
    EXPECT_EQ(seen->icon, QMessageBox::Question);

    seen.reset(answerNextBox(QStringLiteral("Yes")));
    EXPECT_EQ(prompt.question(QStringLiteral("q"), PromptButtons::YesNo), PromptAnswer::Yes);

    // Closing without a click gives Cancel where that button exists, and No for a plain Yes/No
    // box.
    seen.reset(answerNextBox(QString()));
    EXPECT_EQ(prompt.question(QStringLiteral("q"), PromptButtons::YesNoCancel), PromptAnswer::Cancel);
    seen.reset(answerNextBox(QString()));
    EXPECT_EQ(prompt.question(QStringLiteral("q"), PromptButtons::YesNo), PromptAnswer::No);
}

TEST(TableWidgetGrid, GridTextRoundTripsThroughATableWidget)
{
    QTableWidget table(0, 3);
    table.setHorizontalHeaderLabels({QStringLiteral("Size"), QStringLiteral("Type"), QStringLiteral("Length")});
    TableWidgetGrid grid(&table);

    TextToGrid(grid, QStringLiteral("1/2\"\tCopper\t10\r\n\t\t\r\n3/4\"\tPEX"));
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.item(0, 1)->text(), QStringLiteral("Copper"));
    // Grid rows run one ahead of table rows: row 2 here is the blank middle line, table row 1.
    // Columns agree, so (3, 2) is the cell that the short last line never supplied.
    EXPECT_EQ(grid.cellText(2, 0), QString());
    EXPECT_EQ(grid.cellText(3, 2), QString());
    // Short rows are padded to the column count: the two cells of the last line gain one trailing
    // tab to make three.
    EXPECT_EQ(GridToText(grid), QStringLiteral("1/2\"\tCopper\t10\r\n\t\t\r\n3/4\"\tPEX\t"));
    EXPECT_TRUE(GridToText(grid, true).startsWith(QStringLiteral("Size\tType\tLength\r\n")));

    // Empty text leaves the table as it was, so the three rows remain.
    TextToGrid(grid, QString());
    EXPECT_EQ(table.rowCount(), 3);

    // Refilling with fewer and shorter lines keeps nothing of the old rows.
    TextToGrid(grid, QStringLiteral("1\"\r\n\tCPVC"));
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(GridToText(grid), QStringLiteral("1\"\t\t\r\n\tCPVC\t"));
}

TEST(SetTopMost, TogglesTheBandWithoutMovingTheWindow)
{
    QWidget window;
    window.setGeometry(40, 50, 300, 200);
    window.show();
    const QRect before = window.geometry();
    EXPECT_NE(SetTopMost(&window, true), 0);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window.geometry(), before);
    // Qt hides a visible window when its flags change, so the helper has to show it again.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(SetTopMost(&window, false), 0);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window.geometry(), before);
    // Zero is the result both for clearing the flag and for a null window.
    EXPECT_EQ(SetTopMost(nullptr, true), 0);
}

TEST(EntryGuard, AFailureIsReportedAndTheStateAtEntryComesBack)
{
    corvane::testing::TempDataFolder folder;
    corvane::testing::ScriptedPrompt prompt;
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug mode" : "normal");
        folder.state().gDebugMode = debug; // inner traps let go; the guard still catches
        prompt.clear();
        // The flags start with opposite values, so resetting both to false would not pass for
        // restoring them.
        bool busy = false;
        bool loading = true;
        int resets = 0;
        const bool ran = EntryGuard(QStringLiteral("frmTest"), QStringLiteral("cmdGo_Click"), {&busy, &loading})
                             .onFailure([&] { ++resets; })
                             .run([&] {
                                 busy = true;
                                 loading = false;
                                 // The throw leaves this push without a matching pop, while the
                                 // scoped cursor is released by unwinding. A depth of 0 afterwards
                                 // shows that the guard undid the bare push too.
                                 pushBusyCursor();
                                 const BusyCursor scoped;
                                 throw Error(ErrorNumber::FieldTooSmall, QStringLiteral("too long"));
                             });
        EXPECT_FALSE(ran);
        EXPECT_FALSE(busy);
        EXPECT_TRUE(loading);
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(busyCursorDepth(), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        ASSERT_EQ(prompt.messages().size(), 1);
        for (const char *part : {"3163", "too long", "frmTest", "cmdGo_Click"})
            EXPECT_TRUE(prompt.messages().front().contains(QLatin1String(part))) << part;
    }
    // The loop ends with debug mode on, so it is switched off for the remaining checks.
    folder.state().gDebugMode = false;

    // Work that ends normally keeps what it changed and reports nothing.
    prompt.clear();
    bool flag = false;
    EXPECT_TRUE(GuardEntry(QStringLiteral("frmTest"), QStringLiteral("ok"), [&] { flag = true; }, {&flag}));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(prompt.messages().isEmpty());
    // A standard exception is reported as well.
    EXPECT_FALSE(GuardEntry(QStringLiteral("frmTest"), QStringLiteral("std"),
                            [] { throw std::runtime_error("boom"); }));
    // The successful call added no message, so the count is 1.
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages().front().contains(QStringLiteral("boom")));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
