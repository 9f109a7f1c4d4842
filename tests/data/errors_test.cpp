/*
 * These tests drive the error reporting helpers and compare what reaches the two places a user or
 * maintainer looks, the error.log file and the message box. Most of them build a TempDataFolder,
 * so that the log lands in a folder of its own, and a ScriptedPrompt, which records each box
 * instead of showing it. They then make the report and read both back. The formatting functions
 * errorLogLine and errorBoxText are also called directly, without folder or prompt. The last test
 * covers missing input, which is worded without an error number and can be gathered into one
 * message by a batch object.
 */
#include "data/appstate.h"
#include "data/errors.h"
#include "support/scriptedprompt.h"
#include "support/tempdatafolder.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace corvane;
using corvane::testing::ScriptedPrompt;
using corvane::testing::TempDataFolder;

namespace {

// Gives the whole log as raw bytes, opened without text translation so that the "\r\n" line ends
// can be checked on every platform. A log that cannot be opened comes back empty, so a report that
// wrote nothing shows up as a failed comparison.
QByteArray readLog(const TempDataFolder &folder)
{
    QFile log(folder.path(QStringLiteral("error.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return log.readAll();
}

TEST(ErrorLog, LineMatchesTheTemplateByteForByte)
{
    // The arguments come as time, number, description, source, form, procedure, but the line puts
    // form and procedure right after the time. Quotes inside the description are written as they
    // are, not doubled, although the whole line stands in quotes.
    EXPECT_EQ(errorLogLine(QStringLiteral("12/27/2026 3:04:05 PM"), QStringLiteral("3078"),
                           QStringLiteral("Say \"hi\""), QStringLiteral("Database"), QStringLiteral("frmRoom"),
                           QStringLiteral("LoadNode(n12)"))
                  .toUtf8(),
              QByteArray("\"12/27/2026 3:04:05 PM - Form: frmRoom - Procedure: LoadNode(n12) - Errnum: 3078"
                         " - Errdesc: Say \"hi\" - Source: Database\"\r\n"));
}

TEST(ReportError, AppendsOneLinePerReportAndShowsEachBox)
{
    TempDataFolder folder;
    ScriptedPrompt prompt;
    ReportError(QStringLiteral("13"), QStringLiteral("Type mismatch"), QStringLiteral("Corvane"),
                QStringLiteral("modMain"), QStringLiteral("DBCompact()"));
    // Null form and procedure names are accepted. Their labels stay in the line with nothing after
    // them, which is why the pattern below has two spaces after "Form:" and "Procedure:".
    ReportError(QStringLiteral("6"), QStringLiteral("An \"odd\" value"), QStringLiteral("Corvane"), QString(),
                QString());

    const QByteArray log = readLog(folder);
    // The time comes from the clock, so only its shape can be tested. The anchors at both ends
    // make the two lines the entire log, in the order of the reports.
    const QRegularExpression line(QStringLiteral(
        "^\"\\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2}:\\d{2} [AP]M - Form: modMain - Procedure: DBCompact\\(\\)"
        " - Errnum: 13 - Errdesc: Type mismatch - Source: Corvane\"\r\n"
        "\"\\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2}:\\d{2} [AP]M - Form:  - Procedure:  - Errnum: 6"
        " - Errdesc: An \"odd\" value - Source: Corvane\"\r\n$"));
    EXPECT_TRUE(line.match(QString::fromUtf8(log)).hasMatch()) << log.toStdString();

    // An ASSERT, because the lines below index the records and must not run when a box is missing.
    ASSERT_EQ(prompt.records().size(), 2u);
    EXPECT_EQ(prompt.records()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(prompt.records()[0].icon, PromptIcon::Critical);
    EXPECT_EQ(prompt.records()[0].text,
              QStringLiteral("Error in procedure DBCompact().\r\nForm: modMain\r\nError Number: 13\r\n"
                             "Description: Type mismatch\r\nSource: Corvane\r\n\r\n"
                             "Please record this information and call technical support."));
    // With no names given the sentence keeps its frame: the full stop follows the space directly,
    // and the form line ends after its label.
    EXPECT_TRUE(prompt.records()[1].text.startsWith(QStringLiteral("Error in procedure .\r\nForm: \r\n")));
}

TEST(LogError, WritesTheLineWithoutABox)
{
    TempDataFolder folder;
    ScriptedPrompt prompt;
    LogError(Error(3265, QStringLiteral("No column '0'"), QStringLiteral("Corvane")), QStringLiteral("modCalc"),
             QStringLiteral("GetDBData"));
    const QString log = QString::fromUtf8(readLog(folder));
    // Only the end of the line is compared, since it begins with the current time. The procedure
    // name is written as the caller passed it, here without parentheses.
    EXPECT_TRUE(log.endsWith(QStringLiteral(" - Form: modCalc - Procedure: GetDBData - Errnum: 3265 - Errdesc: No "
                                            "column '0' - Source: Corvane\"\r\n")))
        << log.toStdString();
    // One line end in the whole log means exactly one line was written.
    EXPECT_EQ(log.count(QStringLiteral("\r\n")), 1);
    EXPECT_TRUE(prompt.records().empty());
}

TEST(ReportError, MissingDataFolderStillShowsTheBox)
{
    TempDataFolder folder;
    // The data folder now names a directory that was never made, so the log cannot be opened. The
    // user must still see the box, and the failed write must not turn into an error of its own or
    // create the file.
    folder.state().gDataFolder = folder.path(QStringLiteral("no-such-folder"));
    ScriptedPrompt prompt;
    ReportError(makeError(5), QStringLiteral("modMain"), QStringLiteral("Main()"));
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("no-such-folder/error.log"))));
    EXPECT_EQ(prompt.records().size(), 1u);
}

TEST(LogError, AppendsTheReportLineWithoutABox)
{
    TempDataFolder folder;
    ScriptedPrompt prompt;
    LogError(Error(3021, QStringLiteral("No row"), QStringLiteral("Database")), QStringLiteral("modCalc"),
             QStringLiteral("GetDBData()"));
    EXPECT_TRUE(readLog(folder).contains("Form: modCalc - Procedure: GetDBData() - Errnum: 3021 - Errdesc: No row"
                                         " - Source: Database\"\r\n"));
    EXPECT_TRUE(prompt.records().empty());
}

// Follows one prompt and one log through four calls in a row, so the record counts and indexes
// below depend on the order of the calls.
TEST(Trap, ReportsAndReturnsTheFallbackUnlessDebugMode)
{
    TempDataFolder folder;
    ScriptedPrompt prompt;
    // The return type is spelled out because a body that only throws would otherwise be deduced as
    // void, and Trap needs an int to match the fallback.
    const auto failing = []() -> int {
        throw Error(3021, QStringLiteral("No current record."), QStringLiteral("Database"));
    };

    // The error does not leave Trap: it is shown and logged, and the caller gets the fallback -1.
    EXPECT_EQ(Trap(QStringLiteral("frmRoom"), QStringLiteral("SaveNode()"), failing, -1), -1);
    ASSERT_EQ(prompt.records().size(), 1u);
    EXPECT_TRUE(prompt.records()[0].text.contains(QStringLiteral("Error Number: 3021")));
    EXPECT_TRUE(readLog(folder).contains("Procedure: SaveNode() - Errnum: 3021"));

    // A call that succeeds gives its own result, 7, and not the fallback. It adds no box either,
    // which is why the next failure is record 1.
    EXPECT_EQ(Trap(
                  QStringLiteral("frmRoom"), QStringLiteral("SaveNode()"), [] { return 7; }, -1),
              7);
    // Exceptions other than Error are caught too, and their what() text becomes the description.
    // TrapVoid has no value to hand back, so it reports failure as false.
    EXPECT_FALSE(TrapVoid(QStringLiteral("modMain"), QStringLiteral("X()"), [] { throw std::runtime_error("boom"); }));
    EXPECT_TRUE(prompt.records()[1].text.contains(QStringLiteral("Description: boom")));

    // In debug mode the exception passes through to the caller untouched. The two boxes from
    // before and the unchanged log show that nothing was reported on the way.
    folder.state().gDebugMode = true;
    const QByteArray before = readLog(folder);
    EXPECT_THROW(Trap(QStringLiteral("frmRoom"), QStringLiteral("SaveNode()"), failing, -1), Error);
    EXPECT_EQ(prompt.records().size(), 2u);
    EXPECT_EQ(readLog(folder), before);
}

} // namespace

// Only the text is built here, so neither a folder nor a prompt is needed. For the disk full
// number the closing advice takes the place of the request to call support.
TEST(ReportError, AFullDiskSaysWhatToDoInsteadOfCallingSupport)
{
    const QString box = errorBoxText(QString::number(ErrorNumber::DiskFull), QStringLiteral("The disk is full"),
                                     QStringLiteral("Database"), QStringLiteral("modMain"),
                                     QStringLiteral("SaveJob()"));
    EXPECT_TRUE(box.endsWith(QStringLiteral("Free some disk space, then try again."))) << box.toStdString();
    EXPECT_FALSE(box.contains(QStringLiteral("technical support")));
}

namespace {

TEST(MissingInput, IsAPlainMessageAndABatchNamesEveryItemOnceInOneMessage)
{
    TempDataFolder folder;
    ScriptedPrompt prompt;
    const QString fix = QStringLiteral("Enter it on the system's page.");
    // Makes the same kind of error for any system. Only the description varies while the fix text
    // is shared, and that shared fix is what lets the batch put the systems together.
    auto missing = [&](const QString &system) {
        return Error::missingInput(94, QStringLiteral("System \"%1\" has no supply temperature.").arg(system), fix,
                                   QStringLiteral("arCFMReport"));
    };
    // Alone: what is missing and where to enter it, no error number and no
    // call for support; the log keeps its line.
    ReportError(missing("S1"), QStringLiteral("arCFMReport"), QStringLiteral("ReportStart()"));
    ASSERT_EQ(prompt.records().size(), 1u);
    EXPECT_EQ(prompt.records()[0].text, QStringLiteral("System \"S1\" has no supply temperature.\n\n") + fix);
    EXPECT_NE(prompt.records()[0].icon, PromptIcon::Critical);
    EXPECT_TRUE(readLog(folder).contains("Errnum: 94"));

    // In a batch: one message at its end, each system named once, the
    // descriptions of one fix together; a fault is still its own box.
    prompt.clear();
    {
        // The message appears when this object goes out of scope, so the braces around it are part
        // of the test: the check after them sees what the end of the batch showed.
        MissingInputBatch outer;
        // Four errors are thrown, but S1 comes twice and must be named once, at its first place.
        for (const char *system : {"S1", "S2", "S1", "S16"})
            TrapVoid(QStringLiteral("arCFMReport"), QStringLiteral("ReportStart()"), [&] { throw missing(system); });
        {
            // A batch inside another shows nothing when it ends. Its entry is passed on to the
            // outer one, as the single record counted below proves.
            MissingInputBatch inner;
            ReportError(Error::missingInput(5, QStringLiteral("Room \"Den\" has no width."),
                                            QStringLiteral("Enter the room's width."), QString()),
                        QString(), QString());
        }
        // An ordinary error is not held back by the batch and gets its box at once, ahead of the
        // gathered message.
        ReportError(Error(13, QStringLiteral("Type mismatch")), QString(), QString());
        ASSERT_EQ(prompt.records().size(), 1u); // only the fault so far
        EXPECT_TRUE(prompt.records()[0].text.contains("Error Number: 13"));
    }
    ASSERT_EQ(prompt.records().size(), 2u);
    const QString text = prompt.records()[1].text;
    // Descriptions with the same fix stand on lines of their own, followed by a blank line and the
    // fix once. Groups are parted by a blank line and keep the order in which they first came.
    EXPECT_EQ(text, QStringLiteral("System \"S1\" has no supply temperature.\nSystem \"S2\" has no supply "
                                   "temperature.\nSystem \"S16\" has no supply temperature.\n\n")
                        + fix + QStringLiteral("\n\nRoom \"Den\" has no width.\n\nEnter the room's width."));
    EXPECT_FALSE(text.contains("Error Number"));
    EXPECT_FALSE(text.contains("technical support"));
}

} // namespace
