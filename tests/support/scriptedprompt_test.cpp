/*
 * Checks the two helpers that other tests lean on: the prompt's queue, records and self-made
 * failures, and the temporary folder's state, databases, hooks and removal. Inner scopes end the
 * helpers early, so that what their destructors do can be checked afterwards.
 */
#include "data/errors.h"
#include "support/scriptedprompt.h"
#include "support/tempdatafolder.h"

#include <QFileInfo>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace corvane;
using corvane::testing::ScriptedPrompt;
using corvane::testing::TempDataFolder;

namespace {

TEST(ScriptedPrompt, AnswersInOrderAndRecordsEverything)
{
    ScriptedPrompt scripted;
    EXPECT_EQ(&prompt(), &scripted);
    scripted.answer(PromptAnswer::No);
    scripted.answer(PromptAnswer::Yes);
    prompt().message(QStringLiteral("hello"), PromptIcon::Information);
    EXPECT_EQ(prompt().question(QStringLiteral("first?"), PromptButtons::YesNo), PromptAnswer::No);
    EXPECT_EQ(prompt().question(QStringLiteral("second?"), PromptButtons::YesNoCancel), PromptAnswer::Yes);
    ASSERT_EQ(scripted.records().size(), 3u);
    // The message is record 0 and the questions are records 1 and 2; messages() leaves the
    // questions out.
    EXPECT_EQ(scripted.messages(), QStringList{QStringLiteral("hello")});
    EXPECT_EQ(scripted.records()[2].text, QStringLiteral("second?"));
    EXPECT_EQ(scripted.records()[2].title, QStringLiteral("Corvane"));
}

TEST(ScriptedPrompt, UnexpectedQuestionOrUnusedAnswerFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompt scripted;
            EXPECT_EQ(prompt().question(QStringLiteral("Save?"), PromptButtons::YesNoCancel), PromptAnswer::Cancel);
        },
        "Unexpected question: Save?");
    // The unused answer is reported by the destructor, so the prompt's scope has to close inside
    // the macro's statement.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompt scripted;
            scripted.answer(PromptAnswer::Yes);
        },
        "never asked for");
}

TEST(TempDataFolder, GivesAFreshStateAndRemovesItsFolder)
{
    QString path;
    {
        TempDataFolder folder;
        path = folder.folder();
        EXPECT_EQ(appState().gDataFolder, path);
        folder.createAllDatabases();
        EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("radiator.mdb"))));
        Database db;
        // createAllDatabases protects data1.mdb, so opening it without a password throws; the same
        // object then opens it with the password from the state.
        EXPECT_THROW(db.open(folder.path(QStringLiteral("data1.mdb"))), Error);
        db.open(folder.path(QStringLiteral("data1.mdb")), folder.state().gDbPassword);
        appState().exitHook();
        EXPECT_EQ(folder.exitCalls(), 1);
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_NE(appState().gDataFolder, path);
}

} // namespace
