// The start-up screen, the About box and the first-run import dialog.
#include "data/database.h"
#include "data/schema/datafolder.h"
#include "support/scriptedprompt.h"
#include "support/tempdatafolder.h"
#include "ui/main/firstrunsetting.h"
#include "ui/main/frmabout.h"
#include "ui/main/frmdatabases.h"
#include "ui/main/frmsplash.h"
#include "ui/main/programversion.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace corvane;
namespace ct = corvane::testing;

namespace {

// Exercises the forms with their surroundings replaced: lambdas stand in for program starts and
// registry lookups, a temporary folder for the drive, and a scripted prompt for message boxes. The
// import tests lay out an older installation and a data folder, click through the dialog, and
// compare file contents, messages, signals and the stored flag. Drive, settings path and data
// folder have to be in place before a dialog is built. A refused or failed import must leave the
// installed files as they were and the dialog open.
QApplication &application()
{
    static int argc = 1;
    static char name[] = "mainforms_test";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

// Creates missing parent folders and replaces an existing file. The fatal assertion leaves this
// helper, not the calling test, and is allowed here because the function returns void.
void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

TEST(ProgramVersion, PlainNumbers)
{
    EXPECT_EQ(versionText(17, 5, 5), QStringLiteral("Version 17.5.5"));
    // The parts are joined as whole numbers: 1, 10 and 0 give 1.10.0, with no padding and no
    // trailing zero dropped.
    EXPECT_EQ(versionText(1, 10, 0), QStringLiteral("Version 1.10.0"));
    EXPECT_EQ(programVersionText(), QStringLiteral("Version 1.0.0"));
}

TEST(StartupScreen, ShowsVersionAndIgnoresKeys)
{
    application();
    FrmSplash splash;
    splash.show();
    EXPECT_EQ(splash.lblProductName->text(), QStringLiteral("Corvane"));
    EXPECT_EQ(splash.lblVersion->text(), QStringLiteral("Version 1.0.0"));
    EXPECT_EQ(splash.Label1->text(), QStringLiteral("Loading..."));
    EXPECT_EQ(splash.pb->minimum(), 0);
    EXPECT_EQ(splash.pb->maximum(), 12);
    for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent delivers the key at once, so visibility can be checked without running the
        // event loop.
        QApplication::sendEvent(&splash, &press);
        EXPECT_TRUE(splash.isVisible()) << key;
    }
}

TEST(AboutBox, TitleVersionAndSystemInformation)
{
    application();
    ct::ScriptedPrompt prompt;
    // The box deletes itself after OK, as the end of this test checks, so it must be on the heap.
    auto *about = new FrmAbout;
    about->show();
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Corvane"));
    EXPECT_EQ(about->lblTitle->text(), QStringLiteral("Corvane"));
    EXPECT_EQ(about->lblVersion->text(), QStringLiteral("Version 1.0.0"));
    EXPECT_TRUE(about->lblDescription->text().startsWith(QStringLiteral("For technical support: ")));

    QStringList tried;
    // Candidates are tried in order until one starts: the first is refused, the second accepted,
    // and no message follows.
    about->sysInfoCandidates = {QStringLiteral("first"), QStringLiteral("second")};
    about->startProgram = [&](const QString &program) {
        tried << program;
        return program == QLatin1String("second");
    };
    about->cmdSysInfo->click();
    EXPECT_EQ(tried, (QStringList{"first", "second"}));
    EXPECT_TRUE(prompt.messages().isEmpty());

    // With every start refused, the user gets the message instead.
    about->startProgram = [](const QString &) { return false; };
    about->cmdSysInfo->click();
    EXPECT_EQ(prompt.messages(), QStringList{"System Information Is Unavailable At This Time"});

    // The registry's entries come first: its PATH value, else MSINFO32.EXE in
    // the folder of its MSINFO value when the folder holds it.
    QTemporaryDir tools;
    // One folder really holds the program and the other exists but is empty, so the lookup has to
    // check the file and not just the folder.
    writeFile(QDir(tools.path()).filePath(QStringLiteral("with/MSINFO32.EXE")), "program");
    QDir().mkpath(QDir(tools.path()).filePath(QStringLiteral("without")));
    struct Case {
        const char *path;
        const char *location;
        const char *started;
    };
    // In the first row PATH wins although the folder also holds the program. In the second the
    // file name is added to the folder. The third folder lacks the file and the fourth row has no
    // entries, so neither starts anything.
    const Case cases[] = {
        {"C:\\Tools\\msinfo32.exe", "with", "C:\\Tools\\msinfo32.exe"},
        {nullptr, "with", "with/MSINFO32.EXE"},
        {nullptr, "without", nullptr},
        {nullptr, nullptr, nullptr},
    };
    // With no fixed candidates left, a start can come from the registry values alone.
    about->sysInfoCandidates.clear();
    for (const Case &c : cases) {
        prompt.clear();
        tried.clear();
        // Both lambdas are set anew in each round, since this one refers to the current case and
        // would otherwise answer for an earlier one.
        about->keyValue = [&](const QString &key, const QString &name, QString &value) {
            const char *found = nullptr;
            if (key == QLatin1String("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO") && name == QLatin1String("PATH"))
                found = c.path;
            if (key == QLatin1String("SOFTWARE\\Microsoft\\Shared Tools Location") && name == QLatin1String("MSINFO")
                && c.location)
                value = QDir(tools.path()).filePath(QLatin1String(c.location));
            else
                value = QString::fromLatin1(found);
            // The result tells whether the value exists. In the last row both lookups return
            // false.
            return found || (c.location && name == QLatin1String("MSINFO"));
        };
        about->startProgram = [&](const QString &program) {
            tried << program;
            return true;
        };
        about->cmdSysInfo->click();
        // A PATH value is expected unchanged, while a path built from the folder is expected with
        // the platform's own separators.
        const QString expected = !c.started ? QString()
                                 : c.path
                                     ? QString::fromLatin1(c.started)
                                     : QDir::toNativeSeparators(QDir(tools.path()).filePath(QLatin1String(c.started)));
        EXPECT_EQ(tried, expected.isEmpty() ? QStringList{} : QStringList{expected}) << (c.path ? c.path : c.location);
        EXPECT_EQ(prompt.messages(),
                  c.started ? QStringList{} : QStringList{"System Information Is Unavailable At This Time"});
    }

    // QPointer turns null when its object is destroyed, so it can be asked after the box is gone.
    QPointer<FrmAbout> guard(about);
    about->cmdOK->click();
    QApplication::processEvents();
    // processEvents does not carry out deferred deletions here, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

namespace {

// A "drive" holding, depending on the test, an older installation's folder.
class FirstRun : public ::testing::Test {
protected:
    // Points the drive, the user settings and the data folder into this test's temporary folder,
    // so the stored flag starts unset and no real installation is found.
    void SetUp() override
    {
        application();
        m_savedDrive = qgetenv("CORVANE_DRIVE");
        qputenv("CORVANE_DRIVE", drive().toUtf8());
        // The path applies to QSettings objects made later, so it is set before the dialog or the
        // flag is used.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QDir(m_root.path()).filePath("config"));
        m_folder.state().gDataFolder = QDir(m_root.path()).filePath(QStringLiteral("data"));
        QDir().mkpath(m_folder.state().gDataFolder);
        // Plain marker texts are enough for the installed files: the tests just compare them to
        // see whether they were replaced.
        writeFile(dataFile("loaddata.mdb"), "fresh jobs");
        writeFile(dataFile("settings.mdb"), "fresh settings");
    }
    void TearDown() override
    {
        // An empty result covers both an unset and an empty variable; either way it is removed.
        if (m_savedDrive.isEmpty())
            qunsetenv("CORVANE_DRIVE");
        else
            qputenv("CORVANE_DRIVE", m_savedDrive);
    }
    QString drive() const { return QDir(m_root.path()).filePath(QStringLiteral("drive")); }
    QString dataFile(const char *name) { return QDir(m_folder.state().gDataFolder).filePath(QLatin1String(name)); }
    QString installation() const { return drive() + QStringLiteral("/Program Files/Pellix/MJ8"); }
    // A file that cannot be opened reads as empty, so comparing it with a marker text fails as
    // well.
    QByteArray contents(const QString &path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    // Declared first and so destroyed last, because the data folder used by m_folder's state lies
    // inside it.
    QTemporaryDir m_root;
    ct::ScriptedPrompt m_prompt;
    ct::TempDataFolder m_folder;
    QByteArray m_savedDrive;
};

const QString kImportError = QStringLiteral(
    "There was an Error Importing Databases, Please click BROWSE and select the folder where loaddata.mdb exists.");

// Creates a database file at path holding an empty table of each name.
void makeDatabase(const QString &path, const QStringList &tables)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The refusal cases reuse the same paths, so a text file or database from an earlier round is
    // cleared away first.
    QFile::remove(path);
    Database db = Database::create(path);
    for (const QString &table : tables)
        db.createTable(table, {{QStringLiteral("job"), ColumnType::Text, 50}});
}

// Builds the full refusal text for a path, a kind of file and a reason. Passing all three to one
// arg call fills the places in a single pass, so a percent sign in the path is not taken for
// another place.
QString notImported(const QString &path, const char *kind, const char *reason)
{
    return QStringLiteral("The file %1 is not a %2 database of this program (%3). Nothing has been imported. Please "
                          "click BROWSE and select the folder where the older installation keeps loaddata.mdb and "
                          "settings.mdb.")
        .arg(QDir::toNativeSeparators(path), QLatin1String(kind), QLatin1String(reason));
}

} // namespace

TEST_F(FirstRun, ImportsTheOlderInstallation)
{
    // Both files hold a table beyond those the import insists on, which must not stop it.
    makeDatabase(installation() + "/loaddata.mdb", {"nodes", "custdata", "ivdsettings"});
    makeDatabase(installation() + "/settings.mdb", {"settings", "defaults"});
    const QByteArray oldJobs = contents(installation() + "/loaddata.mdb");
    // The function passed in answers whether this is an upgrade; with true the import panel is
    // offered.
    FrmDatabases dialog(nullptr, [] { return true; });
    QSignalSpy proceed(&dialog, &FrmDatabases::proceed);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Corvane - Upgrade Database Import"));
    // Comparing QDir objects ignores differences in how the same path is written.
    EXPECT_EQ(QDir(dialog.selectedFolder()), QDir(installation()));
    EXPECT_EQ(dialog.pnlPath->text(), QDir::toNativeSeparators(dialog.selectedFolder()));
    EXPECT_TRUE(dialog.cmdImportDatabases->isEnabled());
    EXPECT_EQ(dialog.FileListing[FrmDatabases::ListImportLoadData]->count(), 1);
    EXPECT_EQ(dialog.FileListing[FrmDatabases::ListImportSettings]->count(), 1);

    dialog.cmdImportDatabases->click();
    EXPECT_EQ(m_prompt.messages(), QStringList{"Old Job & Setup Databases Imported Successfully!"});
    // The comparison is byte for byte, so the import has to copy the file and not rebuild it.
    EXPECT_EQ(contents(dataFile("loaddata.mdb")), oldJobs);
    // The installed files are kept until the next start-up opens the imported ones.
    EXPECT_EQ(contents(dataFile("loaddata.mdb.before-import")), QByteArray("fresh jobs"));
    EXPECT_EQ(contents(dataFile("settings.mdb.before-import")), QByteArray("fresh settings"));
    EXPECT_EQ(proceed.count(), 1);
    EXPECT_TRUE(noShowDatabaseDialog());
    EXPECT_FALSE(dialog.isVisible());
}

// Files with the right names that are not this program's job and settings
// databases are refused before anything is copied.
TEST_F(FirstRun, RefusesFilesThatAreNotItsDatabases)
{
    const QString jobs = installation() + "/loaddata.mdb";
    const QString settings = installation() + "/settings.mdb";
    const struct {
        const char *what;
        // Fills the installation folder when its round begins, not when the table is built,
        // because the cases share the same two paths.
        std::function<void()> make;
        QString refused;
        const char *kind;
        const char *reason;
    } cases[] = {
        {"two text files",
         [&] {
             // Both files are bad, yet the job file is the one named: it is checked first and the
             // import stops there.
             writeFile(jobs, "old jobs");
             writeFile(settings, "old settings");
         },
         jobs, "job", "it is not a database, or it is damaged"},
        {"a foreign database as the job file",
         [&] {
             // With both required tables absent the reason names the pair; the next case lacks one
             // and names that one.
             makeDatabase(jobs, {"customers", "orders"});
             makeDatabase(settings, {"settings"});
         },
         jobs, "job", "it has no tables nodes and custdata"},
        {"a job file without its job information table",
         [&] {
             makeDatabase(jobs, {"nodes"});
             makeDatabase(settings, {"settings"});
         },
         jobs, "job", "it has no table custdata"},
        {"a job database as the settings file",
         [&] {
             // The same tables pass for the job file and fail for the settings file, so each is
             // checked against its own list.
             makeDatabase(jobs, {"nodes", "custdata"});
             makeDatabase(settings, {"nodes", "custdata"});
         },
         settings, "settings", "it has no table settings"},
        {"an empty settings file",
         [&] {
             // The job file is good here, so the check reaches the settings file, where a file of
             // zero bytes counts as damaged.
             makeDatabase(jobs, {"nodes", "custdata"});
             writeFile(settings, "");
         },
         settings, "settings", "it is not a database, or it is damaged"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        m_prompt.clear();
        FrmDatabases dialog(nullptr, [] { return true; });
        QSignalSpy proceed(&dialog, &FrmDatabases::proceed);
        dialog.show();
        dialog.cmdImportDatabases->click();
        EXPECT_EQ(m_prompt.messages(), QStringList{notImported(c.refused, c.kind, c.reason)});
        EXPECT_EQ(contents(dataFile("loaddata.mdb")), QByteArray("fresh jobs"));
        EXPECT_EQ(contents(dataFile("settings.mdb")), QByteArray("fresh settings"));
        // The exact list shows that no half-made copy or kept old file was left behind. The data
        // folder is shared by all rounds, so a leftover would also fail later ones.
        EXPECT_EQ(QDir(m_folder.state().gDataFolder).entryList(QDir::Files),
                  (QStringList{"loaddata.mdb", "settings.mdb"}));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(proceed.count(), 0);
        EXPECT_FALSE(noShowDatabaseDialog());
    }
}

TEST_F(FirstRun, AFailedCopyReplacesNothing)
{
    // Both databases are valid, so the import passes its checks and fails while copying.
    makeDatabase(installation() + "/loaddata.mdb", {"nodes", "custdata"});
    makeDatabase(installation() + "/settings.mdb", {"settings"});
    // A folder stands where the copy of the settings file would be written.
    QDir().mkpath(dataFile("settings.mdb.importing"));
    FrmDatabases dialog(nullptr, [] { return true; });
    QSignalSpy proceed(&dialog, &FrmDatabases::proceed);
    dialog.show();
    dialog.cmdImportDatabases->click();
    EXPECT_EQ(m_prompt.messages(), QStringList{kImportError});
    // The job file must stay too, although nothing blocks its own copy: neither file is replaced
    // until both copies exist.
    EXPECT_EQ(contents(dataFile("loaddata.mdb")), QByteArray("fresh jobs"));
    EXPECT_EQ(contents(dataFile("settings.mdb")), QByteArray("fresh settings"));
    // The blocking folder is not listed, because QDir::Files leaves out directories.
    EXPECT_EQ(QDir(m_folder.state().gDataFolder).entryList(QDir::Files), (QStringList{"loaddata.mdb", "settings.mdb"}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(proceed.count(), 0);
    EXPECT_FALSE(noShowDatabaseDialog());
}

TEST_F(FirstRun, RefusesAFolderWithoutBothFiles)
{
    // This text is no database, yet the general error is expected below: a missing settings file
    // is noticed before the contents are examined.
    writeFile(installation() + "/loaddata.mdb", "old jobs");
    FrmDatabases dialog(nullptr, [] { return true; });
    QSignalSpy proceed(&dialog, &FrmDatabases::proceed);
    dialog.show();
    dialog.cmdImportDatabases->click();
    EXPECT_EQ(m_prompt.messages(), QStringList{kImportError});
    EXPECT_EQ(contents(dataFile("loaddata.mdb")), QByteArray("fresh jobs"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(proceed.count(), 0);
    EXPECT_FALSE(noShowDatabaseDialog());

    // Browsing to the right folder, then back: the import takes it from there.
    const QString other = QDir(m_root.path()).filePath(QStringLiteral("backup copy"));
    makeDatabase(other + "/loaddata.mdb", {"nodes", "custdata"});
    makeDatabase(other + "/settings.mdb", {"settings", "defaults"});
    dialog.cmdBrowse->click();
    EXPECT_TRUE(dialog.pnlBrowse->isVisible());
    EXPECT_FALSE(dialog.pnlUpgrade->isVisible());
    // Starts as true so that the false below proves the check wrote its result.
    bool locationError = true;
    // Called directly in place of picking the folder in the browse panel. It fills the browse
    // lists and remembers the folder that OK then takes over.
    dialog.DatabaseLocationCheck(locationError, other);
    EXPECT_FALSE(locationError);
    EXPECT_EQ(dialog.FileListing[FrmDatabases::ListBrowseLoadData]->count(), 1);
    EXPECT_EQ(dialog.FileListing[FrmDatabases::ListBrowseSettings]->count(), 1);
    dialog.cmdOK->click();
    EXPECT_TRUE(dialog.pnlUpgrade->isVisible());
    EXPECT_EQ(dialog.pnlPath->text(), QDir::toNativeSeparators(QDir(other).absolutePath()));
    dialog.cmdImportDatabases->click();
    EXPECT_EQ(contents(dataFile("settings.mdb")), contents(other + "/settings.mdb"));
    // The same spy has watched since the refused attempt, so one signal in total means that
    // attempt sent none.
    EXPECT_EQ(proceed.count(), 1);

    dialog.DatabaseLocationCheck(locationError, QDir(m_root.path()).filePath(QStringLiteral("no such folder")));
    EXPECT_TRUE(locationError);
}

TEST_F(FirstRun, NoEarlierInstallationSelectsTheDriveRoot)
{
    // SetUp just names the drive; the folder has to exist for the dialog to fall back to it.
    QDir().mkpath(drive());
    FrmDatabases dialog(nullptr, [] { return true; });
    dialog.show();
    EXPECT_EQ(QDir(dialog.selectedFolder()), QDir(drive()));
    EXPECT_EQ(dialog.FileListing[FrmDatabases::ListImportLoadData]->count(), 0);
    dialog.cmdImportDatabases->click();
    EXPECT_EQ(m_prompt.messages(), QStringList{kImportError});
}

TEST_F(FirstRun, NotAnUpgradeAndCloseBox)
{
    {
        FrmDatabases dialog(nullptr, [] { return false; });
        dialog.show();
        EXPECT_FALSE(dialog.pnlDataBaseImport->isVisible());
        EXPECT_TRUE(dialog.Label6->isVisible());
        QSignalSpy ended(&dialog, &FrmDatabases::endProgram);
        // Closing without a choice ends the program and leaves the flag unset, so the question
        // remains open for the next start.
        dialog.close();
        EXPECT_EQ(ended.count(), 1);
        EXPECT_FALSE(noShowDatabaseDialog());
    }
    {
        // Escape closes the dialog like its close box: the program ends.
        FrmDatabases dialog(nullptr, [] { return true; });
        dialog.show();
        QSignalSpy ended(&dialog, &FrmDatabases::endProgram);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The dialog must both disappear and report the end once; hiding alone would leave the
        // program running with no window.
        QApplication::sendEvent(&dialog, &escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(ended.count(), 1);
        EXPECT_FALSE(noShowDatabaseDialog());
    }
    // Declining the import lets the start-up go on: proceed is sent, endProgram is not, and the
    // flag is stored. This part comes last because the flag would stay set for the checks above.
    FrmDatabases dialog(nullptr, [] { return false; });
    QSignalSpy proceed(&dialog, &FrmDatabases::proceed);
    QSignalSpy ended(&dialog, &FrmDatabases::endProgram);
    dialog.show();
    dialog.cmdNotUpgrade->click();
    EXPECT_EQ(proceed.count(), 1);
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(noShowDatabaseDialog());
    QSettings stored(QSettings::UserScope, QStringLiteral("Tormeq"), QStringLiteral("Tormeq"));
    // The flag is read back past the helper function to pin its stored form, the text True.
    EXPECT_EQ(stored.value(QStringLiteral("Settings/NoShowDatabaseDialog")).toString(), QStringLiteral("True"));
    EXPECT_EQ(contents(dataFile("loaddata.mdb")), QByteArray("fresh jobs"));
}
