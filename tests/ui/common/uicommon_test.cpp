#include "data/helpers.h"
#include "support/qtprinters.h"
#include "ui/common/messageboxprompt.h"
#include "ui/common/tablewidgetgrid.h"
#include "ui/common/windowhelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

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
    QTimer::singleShot(0, [seen, press] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box shown";
            return;
        }
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        for (QAbstractButton *b : box->buttons())
            seen->buttons << b->text().remove(QLatin1Char('&'));
        if (press.isEmpty()) {
            box->reject();
            return;
        }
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
    EXPECT_EQ(grid.cellText(2, 0), QString());
    EXPECT_EQ(grid.cellText(3, 2), QString());
    EXPECT_EQ(GridToText(grid), QStringLiteral("1/2\"\tCopper\t10\r\n\t\t\r\n3/4\"\tPEX\t"));
    EXPECT_TRUE(GridToText(grid, true).startsWith(QStringLiteral("Size\tType\tLength\r\n")));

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
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(SetTopMost(&window, false), 0);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window.geometry(), before);
    EXPECT_EQ(SetTopMost(nullptr, true), 0);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
