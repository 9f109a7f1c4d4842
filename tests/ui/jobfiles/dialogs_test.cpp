// The backup and restore dialogs on their own, over an installed data
// folder: the stored default options and password, the password boxes, the
// options panel, the refusals, and what an archive offers for restore.
#include "jobfiles/backup.h"
#include "jobfiles/storedpassword.h"
#include "support/jobsession.h"
#include "ui/jobfiles/filechoice.h"
#include "ui/jobfiles/frmbackup.h"
#include "ui/jobfiles/frmrestore.h"
#include "ui/jobfiles/progresspanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

namespace {

// Drives the two dialogs through their own buttons, boxes and panels, then reads the result from
// the widgets, the settings table and the scripted prompt. Qt needs an application object before
// widgets exist, so one is made on first use and shared by the tests. Answers are queued before
// the click that raises the question, and messages pile up until they are cleared, so the order of
// queueing, clicking and clearing matters. The restore test first makes a real archive with the
// backup code and then feeds its path to the dialog through a replaced file chooser.
QApplication &application()
{
    // QApplication keeps references to argc and argv, so both must live as long as it does.
    static int argc = 1;
    static char name[] = "ui_jobfiles_dialogs";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

// GoogleTest builds a new fixture object for each test, so settings rows written by one test do
// not reach the next through the session.
class Dialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        application();
        // Test mode sends the standard paths to separate test locations, away from the user's own
        // folders.
        QStandardPaths::setTestModeEnabled(true);
    }
    void SetUp() override { ASSERT_TRUE(session.opened()); }
    // The chooser is set outside the fixture and may hold references to a test's local variables,
    // so it is dropped before the next test.
    void TearDown() override { setFileChooser({}); }
    AppState &state() { return session.state(); }
    ScriptedPrompt &prompt() { return session.prompt(); }
    // Reads the row directly, not through a dialog, so a test can tell the sealed form from clear
    // text.
    QString storedPassword()
    {
        return state()
            .dbSettings.scalar("SELECT value1 FROM settings WHERE form = 'backup' AND option = 'password'")
            .text();
    }
    JobSession session;
};

TEST_F(Dialogs, BackupOpensWithProtectionOffAndSpanningOnForTheSaveDialog)
{
    FrmBackup d(state());
    EXPECT_EQ(d.windowTitle(), "Corvane - Backup");
    EXPECT_FALSE(d.chkPW->isChecked());
    for (QLineEdit *box : d.txtPW) {
        EXPECT_EQ(box->text(), FrmBackup::kDisabledText);
        EXPECT_EQ(box->echoMode(), QLineEdit::Normal);
        EXPECT_FALSE(box->isEnabled());
    }
    EXPECT_TRUE(d.chkSpan->isChecked());
    EXPECT_TRUE(d.chkSpan->isEnabled());
    EXPECT_TRUE(d.chkVerify->isChecked());
    EXPECT_TRUE(d.optSave[FrmBackup::SaveDialog]->isChecked());
    // The dialog is not shown here, so isVisible would be false whatever the panel's state;
    // isVisibleTo tells whether it would appear with the dialog.
    EXPECT_FALSE(d.Frame2->isVisibleTo(&d));
    for (QCheckBox *box : d.chkBackup)
        EXPECT_FALSE(box->isChecked());

    // No group ticked: nothing happens beyond the message.
    d.vbtexport[FrmBackup::ButtonBackup]->click();
    EXPECT_EQ(prompt().messages(), QStringList{"You must select at least one item to back up!"});
    // Ticking protection and answering No leaves it off.
    prompt().answer(PromptAnswer::No);
    // The click ticks the box and raises the question; the queued No must untick it again.
    d.chkPW->click();
    EXPECT_FALSE(d.chkPW->isChecked());
    EXPECT_EQ(d.txtPW[FrmBackup::PasswordEntry]->text(), FrmBackup::kDisabledText);
    // The CD goes with spanning off.
    d.optSave[FrmBackup::SaveCd]->setChecked(true);
    EXPECT_FALSE(d.chkSpan->isChecked());
    EXPECT_FALSE(d.chkSpan->isEnabled());
    d.optSave[FrmBackup::SaveDialog]->setChecked(true);
    EXPECT_TRUE(d.chkSpan->isChecked());
    EXPECT_TRUE(d.chkSpan->isEnabled());
}

TEST_F(Dialogs, AClearTextPasswordOfAnOlderVersionIsUsedAndSealedAtTheNextSave)
{
    // The rows go in before the dialog is built, because it takes its defaults from them.
    state().dbSettings.execute(
        "INSERT INTO settings (form, option, value1) VALUES ('backup', 'password', 'old plain')");
    state().dbSettings.execute("INSERT INTO settings (form, option, value1) VALUES ('backup', 'verify', '0')");
    {
        FrmBackup d(state());
        EXPECT_TRUE(d.chkPW->isChecked());
        for (QLineEdit *box : d.txtPW) {
            EXPECT_EQ(box->text(), "old plain");
            EXPECT_EQ(box->echoMode(), QLineEdit::Password);
            EXPECT_TRUE(box->isEnabled());
        }
        EXPECT_FALSE(d.chkVerify->isChecked());
        // The options panel stays open while the boxes differ.
        d.vbtexport[FrmBackup::ButtonOptions]->click();
        EXPECT_TRUE(d.Frame2->isVisibleTo(&d));
        d.txtPW[FrmBackup::PasswordConfirm]->setText("other");
        // This second click would close the panel; the refusal leaves the button checked.
        d.vbtexport[FrmBackup::ButtonOptions]->click();
        EXPECT_TRUE(d.vbtexport[FrmBackup::ButtonOptions]->isChecked());
        EXPECT_EQ(prompt().messages(), QStringList{"Error: passwords do not match. Please correct or disable them."});
        // Save Default refuses them too, then stores the sealed form.
        d.vbtexport[FrmBackup::ButtonSaveDefault]->click();
        EXPECT_EQ(storedPassword(), "old plain");
        d.txtPW[FrmBackup::PasswordConfirm]->setText("old plain");
        prompt().answer(PromptAnswer::Yes);
        d.vbtexport[FrmBackup::ButtonSaveDefault]->click();
        EXPECT_EQ(prompt().messages().last(), "Saved.");
    }
    // The sealed text itself is not compared, just its marker; the new dialog below proves that it
    // can be turned back into the password.
    EXPECT_TRUE(storedPassword().startsWith(jobfiles::kStoredPasswordMarker));
    FrmBackup again(state());
    EXPECT_TRUE(again.chkPW->isChecked());
    EXPECT_EQ(again.txtPW[FrmBackup::PasswordEntry]->text(), "old plain");

    // Protection off at Save Default removes the row.
    again.chkPW->click();
    again.vbtexport[FrmBackup::ButtonSaveDefault]->click();
    // Counting shows that the row is gone, not merely blank.
    EXPECT_EQ(state()
                  .dbSettings.scalar("SELECT COUNT(*) FROM settings WHERE form = 'backup' AND option = 'password'")
                  .number(),
              0);
}

TEST_F(Dialogs, RestoreOffersWhatTheArchiveHoldsAndRefusesWithoutATick)
{
    QTemporaryDir out;
    const QString archive = QDir(out.path()).filePath("Smith & Sons.pxk");
    jobfiles::BackupRequest request;
    // The third group alone goes into the archive, which is why index 2 is the one expected to be
    // enabled and ticked below.
    request.groups = {false, false, true, false};
    request.verify = false;
    request.archivePath = archive;
    ASSERT_EQ(jobfiles::RunBackup(state(), request), jobfiles::kZipOk);
    prompt().clear();
    // The first path does not exist, so the dialog has to ask twice. Once the list is used up the
    // chooser returns an empty name.
    QStringList answers{QDir(out.path()).filePath("missing.pxk"), archive};
    setFileChooser([&](QWidget *, const FileRequest &) { return answers.isEmpty() ? QString() : answers.takeFirst(); });
    int restored = 0;
    FrmRestore d(state(), [&](const jobfiles::RestoreResult &) { ++restored; });
    EXPECT_FALSE(d.vbtexport[FrmRestore::ButtonRestore]->isEnabled());
    d.vbtexport[FrmRestore::ButtonBrowse]->click(); // a missing file is asked for again
    EXPECT_TRUE(answers.isEmpty());
    // A single ampersand in a label marks a shortcut key, so the one in the file name is doubled
    // to be shown.
    EXPECT_EQ(d.lblFile->text(), "Smith && Sons.pxk");
    EXPECT_FALSE(d.PasswordReqd);
    EXPECT_EQ(d.lblPW->text(), "File is not password protected.");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.chkBackup[i]->isEnabled(), i == 2) << i;
        EXPECT_EQ(d.chkBackup[i]->isChecked(), i == 2) << i;
    }
    EXPECT_EQ(jobfiles::LastLocation(state().dbSettings, jobfiles::kRestoreForm), out.path() + "/");
    d.vbtexport[FrmRestore::ButtonSelectNone]->click();
    d.vbtexport[FrmRestore::ButtonRestore]->click();
    EXPECT_EQ(prompt().messages(), QStringList{"You must select at least one item to restore!"});
    d.vbtexport[FrmRestore::ButtonSelectAll]->click(); // Select All ticks only what the archive holds
    EXPECT_FALSE(d.chkBackup[0]->isChecked());
    EXPECT_TRUE(d.chkBackup[2]->isChecked());
    prompt().clear();
    prompt().answer(PromptAnswer::No);
    d.vbtexport[FrmRestore::ButtonRestore]->click();
    EXPECT_EQ(prompt().messages(), QStringList{"Aborted."});
    prompt().answer(PromptAnswer::Yes);
    d.vbtexport[FrmRestore::ButtonRestore]->click();
    EXPECT_EQ(prompt().messages().last(), "Restore completed!");
    // One call in total: the refusal without a tick and the No answer must not have reported a
    // restore.
    EXPECT_EQ(restored, 1);
    EXPECT_FALSE(d.frameProgress->isVisible());
}

} // namespace
