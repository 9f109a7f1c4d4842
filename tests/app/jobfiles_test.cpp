// The job-file dialogs in the running program, driven as a user drives them:
// Ctrl+O from the main window and from every editor, the open-job dialog over
// thirty saved jobs, delete, export and import of a transfer file, and a
// backup with a password restored over a changed job.
#include "app/startup.h"

#include "appfixture.h"
#include "data/database.h"
#include "job/job.h"
#include "jobfiles/restore.h"
#include "support/scriptedprompt.h"
#include "ui/editors/frmcustinfo.h"
#include "ui/jobfiles/filechoice.h"
#include "ui/jobfiles/frmbackup.h"
#include "ui/jobfiles/frmexpro.h"
#include "ui/jobfiles/frmopen.h"
#include "ui/jobfiles/frmrestore.h"
#include "ui/main/firstrunsetting.h"
#include "ui/main/frmmain.h"
#include "ui/main/jobtreemodel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

using namespace corvane;
namespace ct = corvane::testing;

namespace {

using ct::settle;

// Runs drive on the modal dialog D as soon as it is on screen, then closes
// it if drive left it open. shown counts the dialogs met. The watch ends
// with the main window (owner).
template <class D>
void onDialog(QObject *owner, std::function<void(D &)> drive, int *shown = nullptr)
{
    // A modal dialog blocks the statement that opens it, so the driving has to come from inside
    // the dialog's own event loop. A call to onDialog therefore goes before the click or trigger
    // that opens the dialog, and the timer fires once that nested loop runs.
    auto *timer = new QTimer(owner);
    // Shared between copies of the callback and kept alive by them, because the timeouts arrive
    // after onDialog has returned.
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, ticks, drive, shown] {
        auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!dialog) {
            // At 5 ms a tick the watch gives up after roughly five seconds. It records no failure
            // of its own, so a test that depends on the dialog has to check shown or something the
            // drive changed.
            if (++*ticks > 1000) {
                timer->stop();
                timer->deleteLater();
            }
            return;
        }
        // Stopped before drive runs: the clicks in drive can spin the event loop again, and a live
        // timer would then start drive a second time on the same dialog.
        timer->stop();
        timer->deleteLater();
        if (shown)
            ++*shown;
        drive(*dialog);
        // The dialog object is read after drive has returned, so it must outlive its own closing.
        // A failed ASSERT inside drive leaves only the lambda, and the reject here still lets the
        // blocked caller go on.
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start(5);
}

// Gives the texts of one column from top to bottom. A cell without an item would be dereferenced
// as null, so the column must be filled in each row.
QStringList column(QTableWidget *list, int col)
{
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r)
        out << list->item(r, col)->text();
    return out;
}

// Starts the whole program for each test on a data folder of its own. The tests queue prompt
// answers and file paths first, then trigger a command, because the question or file request comes
// up while that command is still running.
class JobFilesInProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }

    void SetUp() override
    {
        storeNoShowDatabaseDialog();
        StartupOptions o;
        // An empty function in place of ending the process, so that a start-up path that calls it
        // does not take the test run down with it.
        o.endProcess = [] {};
        Main(o);
        settle();
        // A fatal failure here skips the test body but TearDown still runs. It also keeps w null,
        // which job(), press() and clickTool() would dereference.
        ASSERT_TRUE(mainWindowLoaded());
        w = mainWindow();
        w->resize(1366, 768);
        // Drops whatever start-up asked or reported, so that value(0) in a test is the first
        // message the test itself caused.
        prompt().clear();
        // Stands in for the file dialog: each request is recorded, then the next queued path is
        // handed out. With nothing queued the answer is an empty path, and the request is still
        // recorded.
        setFileChooser([this](QWidget *, const FileRequest &request) {
            requests.push_back(request);
            return chosen.isEmpty() ? QString() : chosen.takeFirst();
        });
    }
    void TearDown() override
    {
        // The chooser captured this fixture, so it is taken out before the fixture goes away.
        setFileChooser({});
        destroyMainWindow();
        settle();
    }
    ct::ScriptedPrompt &prompt() { return m_folder.prompt; }
    AppState &state() { return m_folder.state(); }
    Job &job() { return *w->job(); }
    // Looks the form up again on each call and gives null if the window has none. Apart from
    // saveJobs, the callers use the result unchecked.
    FrmCustInfo *custInfo() { return qobject_cast<FrmCustInfo *>(w->findChild<FrmCustInfo *>()); }

    void press(const QString &key)
    {
        // The click goes to the viewport because that is the widget which receives mouse events in
        // an item view, and its coordinates are the viewport's.
        QTest::mouseClick(w->trvMain()->viewport(), Qt::LeftButton, Qt::NoModifier, ct::treePointOf(*w, key));
        settle();
    }
    QStringList keysOf(const QString &tag) { return ct::treeKeysOfTag(job(), tag); }
    void clickTool(const char *name)
    {
        // Cleared before the command and again after it, so that input the new item still lacks
        // does not get in the way of the next click in the tree.
        state().gPendingInput = {}; // an editor would ask for what it lacks
        w->tool(QLatin1String(name))->trigger();
        settle();
        state().gPendingInput = {};
    }
    // Saves the open job through the job form as J00 for the customer, then
    // copies it to J01..J(n-1) with their own customers and consultants.
    void saveJobs(int n)
    {
        press(QStringLiteral("custinfo"));
        FrmCustInfo *form = custInfo();
        // A failed ASSERT in this helper returns from saveJobs only; the calling test carries on
        // with the jobs missing.
        ASSERT_NE(form, nullptr);
        form->txtcust[FrmCustInfo::CustName]->setText(QStringLiteral("Customer 00"));
        form->txtcust[FrmCustInfo::CustJobNumber]->setText(QStringLiteral("J00"));
        form->txtcust[FrmCustInfo::CustJobNumber]->setFocus();
        QTest::keyClick(form->txtcust[FrmCustInfo::CustJobNumber], Qt::Key_S, Qt::ControlModifier);
        settle();
        // The copies below are made from the stored rows of J00, so the save has to be confirmed
        // first.
        ASSERT_EQ(prompt().messages().value(0), QStringLiteral("Saved job J00 successfully!"));
        prompt().clear();
        Database &db = state().dbLoadData;
        for (int i = 1; i < n; ++i) {
            // Padded to two digits, so 5 becomes J05 and the order as text is also the order by
            // number.
            const QString number = QStringLiteral("J%1").arg(i, 2, 10, QLatin1Char('0'));
            job().CopyJobRows(QStringLiteral("J00"), number);
            // Steps of 11 through 26 letters scatter the names: jobs 1, 2 and 3 get L, W and H, so
            // a list sorted by customer differs from the order of saving. From job 27 the letters
            // repeat, starting with L again.
            db.execute("UPDATE custdata SET Name = ?, salesconsultant = ? WHERE job = ?",
                       {QStringLiteral("Customer %1").arg(QChar('A' + (i * 11) % 26)),
                        i % 2 ? QStringLiteral("Pat") : QStringLiteral("Lee"), number});
        }
    }

    // Holds the prompt and the program state that the other members and the window work on.
    // Declared first, it is destroyed last.
    ct::AppDataFolder m_folder;
    FrmMain *w = nullptr;
    QStringList chosen;
    std::vector<FileRequest> requests;
};

TEST_F(JobFilesInProgram, CtrlOOpensTheDialogFromTheMainWindowAndFromEveryEditor)
{
    // One item of every kind, each shown in its editor in turn.
    const QString room = keysOf("room").value(0);
    ASSERT_FALSE(room.isEmpty());
    press(room);
    clickTool("ItemWall");
    const QString wall = keysOf("wall").value(0);
    press(wall);
    clickTool("ItemWindow");
    // Selects the wall again, so that the door is added to the wall whatever the window command
    // left selected.
    press(wall);
    clickTool("ItemDoor");
    press(room);
    clickTool("ItemCeiling");
    press(keysOf("ceiling").value(0));
    clickTool("ItemSkylight");
    press(room);
    clickTool("ItemFloor");
    QStringList keys{QStringLiteral("custinfo")};
    for (const char *tag :
         {"system", "room", "wall", "window", "door", "ceiling", "skylight", "floor", "inf", "vent", "duct"}) {
        // A kind with no item gives an empty key. That is reported here and skipped in the loop
        // below, so the remaining editors are still tried.
        keys << keysOf(QLatin1String(tag)).value(0);
        EXPECT_FALSE(keys.back().isEmpty()) << tag;
    }
    prompt().clear();
    int shown = 0;
    for (const QString &key : keys) {
        if (key.isEmpty())
            continue;
        press(key);
        state().gPendingInput = {};
        QWidget *editor = w->currentEditor();
        ASSERT_NE(editor, nullptr) << key.toStdString();
        QWidget *field = editor->findChild<QLineEdit *>();
        // An editor without a line edit takes the key press itself.
        if (!field)
            field = editor;
        field->setFocus();
        const int before = shown;
        onDialog<FrmOpen>(
            w, [](FrmOpen &d) { EXPECT_EQ(d.windowTitle(), "Corvane - File - Open"); }, &shown);
        QTest::keyClick(field, Qt::Key_O, Qt::ControlModifier);
        settle();
        EXPECT_EQ(shown, before + 1) << "Ctrl+O in the editor of " << key.toStdString() << " ("
                                     << editor->objectName().toStdString() << ")";
    }
    // And from the main window itself.
    onDialog<FrmOpen>(
        w, [](FrmOpen &) {}, &shown);
    // Keyboard shortcuts work in the active window, and the dialogs shown before may have taken
    // that role from the main window.
    QApplication::setActiveWindow(w);
    w->trvMain()->setFocus();
    QTest::keyClick(w->trvMain(), Qt::Key_O, Qt::ControlModifier);
    settle();
    // The job form and eleven item kinds make 12 keys; with the main window's own Ctrl+O that is
    // 13 dialogs.
    EXPECT_EQ(shown, int(keys.size()) + 1);
    EXPECT_TRUE(w->tool("mnuFileOpen")->isEnabled());
}

TEST_F(JobFilesInProgram, ThirtySavedJobsAreListedSearchedOpenedAndDeleted)
{
    saveJobs(30);
    // J17 is told apart by its system's name.
    state().dbLoadData.execute("UPDATE nodes SET Name = 'Upstairs' WHERE job = 'J17' AND Tag = 'system'");
    // The doubled quote is SQL for a single one, so the stored name is Zimmer O'Neil. The search
    // for o'n below then covers both an apostrophe and a difference in case.
    state().dbLoadData.execute("UPDATE custdata SET Name = 'Zimmer O''Neil' WHERE job = 'J17'");

    onDialog<FrmOpen>(w, [&](FrmOpen &d) {
        EXPECT_EQ(d.vsfg->rowCount(), 30);
        EXPECT_EQ(d.vsfg->horizontalHeaderItem(0)->text(), "Customer");
        EXPECT_EQ(d.vsfg->horizontalHeaderItem(1)->text(), "Job");
        EXPECT_EQ(d.vsfg->horizontalHeaderItem(2)->text(), "Consultant");
        const QStringList customers = column(d.vsfg, 0);
        QStringList sorted = customers;
        // Only the names are compared, not whole rows, so jobs that share a customer name may
        // stand in either order.
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        EXPECT_EQ(customers, sorted);
        // The open job keeps its rows under the job name working, and those must not show up as a
        // saved job.
        EXPECT_FALSE(column(d.vsfg, 1).contains("working", Qt::CaseInsensitive));
        EXPECT_TRUE(d.optSrch[FrmOpen::SearchCustomer]->isChecked());
        EXPECT_FALSE(d.Frame2->isVisible());

        // Typing alone does not refill; Search does.
        d.txtSrch->setText("o'n");
        EXPECT_EQ(d.vsfg->rowCount(), 30);
        QTest::mouseClick(d.vaOpen[FrmOpen::ButtonSearch], Qt::LeftButton);
        ASSERT_EQ(d.vsfg->rowCount(), 1);
        EXPECT_EQ(d.vsfg->item(0, 1)->text(), "J17");
        d.optSrch[FrmOpen::SearchJobNumber]->setChecked(true);
        d.txtSrch->setText("1");
        QTest::mouseClick(d.vaOpen[FrmOpen::ButtonSearch], Qt::LeftButton);
        EXPECT_EQ(column(d.vsfg, 1).first(), "J01"); // ordered by job number as text
        EXPECT_EQ(d.vsfg->rowCount(), 12);           // J01, J10..J19, J21
        // Looked up after the search because the rows have moved: behind J01 and J10 to J16, J17
        // is now row 8.
        const int row = int(column(d.vsfg, 1).indexOf("J17"));
        d.vsfg->selectRow(row);
        QTest::mouseClick(d.vaOpen[FrmOpen::ButtonOpen], Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    w->tool("mnuFileOpen")->trigger();
    settle();
    // The tree and the job form show J17.
    EXPECT_EQ(custInfo()->txtcust[FrmCustInfo::CustJobNumber]->text(), "J17");
    EXPECT_EQ(custInfo()->txtcust[FrmCustInfo::CustName]->text(), "Zimmer O'Neil");
    const QString system = keysOf("system").value(0);
    EXPECT_TRUE(job().tree().text(system).contains("Upstairs")) << job().tree().text(system).toStdString();
    EXPECT_EQ(w->currentEditor(), custInfo());

    // Delete, after the question.
    onDialog<FrmOpen>(w, [&](FrmOpen &d) {
        d.vsfg->selectRow(int(column(d.vsfg, 1).indexOf("J05")));
        // The answer is queued before the click, since the question is asked and answered within
        // it. No must leave all 30 rows.
        prompt().answer(PromptAnswer::No);
        QTest::mouseClick(d.vaOpen[FrmOpen::ButtonDelete], Qt::LeftButton);
        EXPECT_EQ(d.vsfg->rowCount(), 30);
        prompt().answer(PromptAnswer::Yes);
        QTest::mouseClick(d.vaOpen[FrmOpen::ButtonDelete], Qt::LeftButton);
        EXPECT_EQ(d.vsfg->rowCount(), 29);
        EXPECT_FALSE(column(d.vsfg, 1).contains("J05"));
        // The questions are kept in records() but not in messages(), so the first message is the
        // deletion notice although two questions came before it.
        EXPECT_EQ(prompt().messages().value(0), "Deleted job.");
        EXPECT_EQ(prompt().records().at(0).text, "Are you sure you want to delete job J05?");
    });
    w->tool("mnuFileOpen")->trigger();
    settle();
    EXPECT_EQ(state().dbLoadData.scalar("SELECT COUNT(*) FROM nodes WHERE job = 'J05'").number(), 0);
}

TEST_F(JobFilesInProgram, JobsExportedAndImportedThroughTheDialogs)
{
    saveJobs(3);
    QTemporaryDir out;
    // Given without an extension; the export is expected to add .mdb.
    const QString file = out.filePath("moved jobs");
    chosen << file;
    onDialog<FrmExpro>(w, [&](FrmExpro &d) {
        EXPECT_EQ(column(d.vsffind, 0), QStringList({"J00", "J01", "J02"}));
        d.vsffind->selectRow(0);
        // The second selectRow must add to the first, not replace it. Jobs J00 and J02 are then
        // exported and J01 stays out, as the import list shows later.
        d.vsffind->selectRow(2);
        QTest::mouseClick(d.vbtexp[FrmExpro::ButtonExport], Qt::LeftButton);
        EXPECT_EQ(prompt().messages().value(0), "Job Data Transfer File Saved");
    });
    w->tool("XferJob")->trigger();
    settle();
    ASSERT_TRUE(QFileInfo::exists(file + ".mdb"));
    // J02 is removed from both tables so that it can be imported, while J00 stays to collide with
    // its copy in the file.
    state().dbLoadData.execute("DELETE FROM custdata WHERE job = 'J02'");
    state().dbLoadData.execute("DELETE FROM nodes WHERE job = 'J02'");
    prompt().clear();
    chosen << file + ".mdb";
    onDialog<FrmOpen>(w, [&](FrmOpen &d) {
        EXPECT_EQ(d.vsfg->rowCount(), 2);
        d.vbtclose6->click();
        ASSERT_TRUE(d.Frame2->isVisible());
        EXPECT_EQ(column(d.vsfind, 0), QStringList({"J00", "J02"}));
        d.vsfind->selectAll();
        d.vbtclose5->click();
        // The collision on J00 is reported and does not stop the import: J02 still comes in, which
        // brings the list from two jobs back to three.
        EXPECT_EQ(prompt().messages(),
                  QStringList({"Job Number - J00 - already exists, please change Job Number, then import again.",
                               "Import Completed!"}));
        EXPECT_FALSE(d.Frame2->isVisible());
        EXPECT_EQ(column(d.vsfg, 1).size(), 3);
    });
    w->tool("mnuFileOpen")->trigger();
    settle();
    EXPECT_GT(state().dbLoadData.scalar("SELECT COUNT(*) FROM nodes WHERE job = 'J02'").number(), 0);
}

TEST_F(JobFilesInProgram, ABackupWithAPasswordRestoresTheJobAsItWas)
{
    saveJobs(2);
    Database &settings = state().dbSettings;
    // An UPDATE changes nothing in an empty table, so a row is put in first.
    if (settings.scalar("SELECT COUNT(*) FROM company").number() == 0)
        settings.execute("INSERT INTO company (Company) VALUES ('x')");
    settings.execute("UPDATE company SET Company = 'Acme Air'");
    const bool autoPeak = state().gAutoPeak;
    press(QStringLiteral("custinfo"));
    // Typed but not saved with Ctrl+S: the backup has to pick up what the form holds at that
    // moment.
    custInfo()->txtcust[FrmCustInfo::CustName]->setText(QStringLiteral("Before Backup"));
    QTemporaryDir out;
    const QString archive = out.filePath("office backup.pxk");

    // Protection on with boxes that differ, then empty: refused, nothing written.
    onDialog<FrmBackup>(w, [&](FrmBackup &d) {
        QTest::mouseClick(d.vbtexport[FrmBackup::ButtonSelectAll], Qt::LeftButton); // Select All
        d.vbtexport[FrmBackup::ButtonOptions]->click();                             // Options
        EXPECT_TRUE(d.Frame2->isVisible());
        EXPECT_TRUE(d.chkSpan->isEnabled()); // spanning goes with the "Save" dialog
        prompt().answer(PromptAnswer::Yes);
        d.chkPW->click();
        ASSERT_TRUE(d.txtPW[FrmBackup::PasswordEntry]->isEnabled());
        d.txtPW[FrmBackup::PasswordEntry]->setText("one");
        d.txtPW[FrmBackup::PasswordConfirm]->setText("two");
        QTest::mouseClick(d.vbtexport[FrmBackup::ButtonBackup], Qt::LeftButton);
        d.txtPW[FrmBackup::PasswordEntry]->clear();
        d.txtPW[FrmBackup::PasswordConfirm]->clear();
        QTest::mouseClick(d.vbtexport[FrmBackup::ButtonBackup], Qt::LeftButton);
        EXPECT_EQ(prompt().messages().size(), 2);
        EXPECT_TRUE(prompt().messages().value(0).startsWith("Error: supplied passwords do not match."));
        EXPECT_TRUE(prompt().messages().value(1).contains("password is needed"));
        // No file was asked for, so both refusals came before the choice of a location.
        EXPECT_TRUE(requests.empty());
        prompt().clear();
        d.txtPW[FrmBackup::PasswordEntry]->setText("Tulsa 2026");
        d.txtPW[FrmBackup::PasswordConfirm]->setText("Tulsa 2026");
        chosen << archive;
        QTest::mouseClick(d.vbtexport[FrmBackup::ButtonBackup], Qt::LeftButton);
        EXPECT_EQ(prompt().messages(), QStringList{"Backup completed and verified successfully! The backup is "
                                                   "password protected: its password is needed to restore it."});
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().title, "Select backup file location");
        EXPECT_FALSE(requests.back().proposed.contains(' ')) << requests.back().proposed.toStdString();
    });
    w->tool("mnuFileBackup")->trigger();
    settle();
    ASSERT_TRUE(QFileInfo::exists(archive));
    EXPECT_EQ(custInfo()->txtcust[FrmCustInfo::CustName]->text(), "Before Backup");

    // The job, the company name and an option switch change after the backup.
    settings.execute("UPDATE company SET Company = 'Other Co'");
    // The copies in memory are changed as well, so the checks at the end pass only if the restore
    // loads the values again.
    state().gCompanyName = QStringLiteral("Other Co");
    state().gAutoPeak = !autoPeak;
    custInfo()->txtcust[FrmCustInfo::CustName]->setText(QStringLiteral("After Backup"));
    press(keysOf("system").value(0));
    // Queued ahead for a question the command may ask when it adds a system.
    prompt().answer(PromptAnswer::Yes);
    clickTool("ItemSystem");
    // Counted with the added system, so the restored job must have one fewer.
    const int systems = int(keysOf("system").size());
    press(QStringLiteral("custinfo"));
    prompt().clear();
    chosen << archive;
    onDialog<FrmRestore>(w, [&](FrmRestore &d) {
        EXPECT_FALSE(d.vbtexport[FrmRestore::ButtonRestore]->isEnabled());
        QTest::mouseClick(d.vbtexport[FrmRestore::ButtonBrowse], Qt::LeftButton);
        EXPECT_TRUE(d.PasswordReqd);
        EXPECT_EQ(d.lblPW->text(), "File is password protected.");
        EXPECT_EQ(d.lblFile->text(), "office backup.pxk");
        for (QCheckBox *box : d.chkBackup)
            EXPECT_TRUE(box->isChecked() && box->isEnabled());
        d.txtPWBox->setText("wrong");
        // Each attempt to restore gets its own Yes. The wrong password is reported only after
        // that, and the dialog stays open for the second try.
        prompt().answer(PromptAnswer::Yes);
        QTest::mouseClick(d.vbtexport[FrmRestore::ButtonRestore], Qt::LeftButton);
        EXPECT_EQ(prompt().messages(), QStringList{"Error: the password provided is not correct. Aborting restore."});
        prompt().clear();
        d.txtPWBox->setText("Tulsa 2026");
        prompt().answer(PromptAnswer::Yes);
        QTest::mouseClick(d.vbtexport[FrmRestore::ButtonRestore], Qt::LeftButton);
        EXPECT_EQ(prompt().messages(), QStringList{"Restore completed!"});
        EXPECT_TRUE(d.isVisible());
    });
    w->tool("mnuFileRestore")->trigger();
    settle();
    // The tree and the job form show the restored working job.
    EXPECT_EQ(custInfo()->txtcust[FrmCustInfo::CustName]->text(), "Before Backup");
    EXPECT_EQ(int(keysOf("system").size()), systems - 1);
    // One row for each of the two saved jobs: the restore neither loses nor doubles them.
    EXPECT_EQ(state().dbLoadData.scalar("SELECT COUNT(*) FROM custdata WHERE job IN ('J00', 'J01')").number(), 2);
    // The setup files were read again.
    EXPECT_EQ(state().gCompanyName, "Acme Air");
    EXPECT_EQ(state().gAutoPeak, autoPeak);
}

} // namespace
