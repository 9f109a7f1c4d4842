/*
 * Builds a two-panel dialog around one selected folder, m_selected, which both panels and the
 * import rely on. The constructor tries the candidate folders through DatabaseLocationCheck, and a
 * double-click in the folder tree takes the same path; an accepted folder refills the four file
 * lists. importDatabases takes its file names from those lists, has the files checked, copies them
 * and ends in notUpgrade. notUpgrade sets m_goOn before it closes the dialog, because closeEvent
 * picks the signal to emit from that flag.
 */
#include "ui/main/frmdatabases.h"

#include "ui/common/entryguard.h"

#include "data/appstate.h"
#include "data/prompt.h"
#include "data/schema/databaseimport.h"
#include "data/schema/datafolder.h"
#include "ui/main/firstrunsetting.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace corvane {

namespace {

// Shown both when a file is absent from the selected folder and when the copy fails.
const QString kImportError = QStringLiteral(
    "There was an Error Importing Databases, Please click BROWSE and select the folder where loaddata.mdb exists.");
// The two files an import brings.
enum ImportedFile { LoadDataFile, SettingsFile };
// Indexed by ImportedFile, so the order must follow the enum: kImported[SettingsFile] is entry 1,
// "settings.mdb".
const QStringList kImported{QStringLiteral("loaddata.mdb"), QStringLiteral("settings.mdb")};

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Stands in for hasImportRights when the constructor is given none. A data folder that does not
// exist counts as not writable.
bool dataFolderWritable()
{
    const QFileInfo folder(appState().gDataFolder);
    return folder.isDir() && folder.isWritable();
}

} // namespace

// The constructor stops at the first entry it can enter, so the specific folders come before the
// general ones and the root of the drive comes last. With "C:" on Windows the last entry is "C:\".
QStringList FrmDatabases::candidateFolders(const QString &drive)
{
    const QString s = QDir::separator();
    return {drive + s + QStringLiteral("Program Files (x86)") + s + QStringLiteral("Pellix") + s
                + QStringLiteral("MJ8"),
            drive + s + QStringLiteral("Program Files") + s + QStringLiteral("Pellix") + s + QStringLiteral("MJ8"),
            drive + s + QStringLiteral("Program Files (x86)"), drive + s + QStringLiteral("Program Files"), drive + s};
}

// The widgets and the folder model must exist before the search near the end, because
// DatabaseLocationCheck uses m_folders, Dir1, pnlPath and all four lists.
FrmDatabases::FrmDatabases(QWidget *parent, std::function<bool()> hasImportRights)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDatabases"));
    setWindowTitle(QStringLiteral("Corvane - Upgrade Database Import"));
    auto *layout = new QVBoxLayout(this);

    cmdNotUpgrade =
        makeButton(this, "cmdNotUpgrade",
                   QStringLiteral("Click Here if this is NOT an Upgrade...You do NOT want to Import Old Jobs"));
    cmdNotUpgrade->setStyleSheet(QStringLiteral("background-color: red; color: white;"));
    layout->addWidget(cmdNotUpgrade);

    pnlUpgrade = new QGroupBox(QStringLiteral("Notice for UPGRADES Only"), this);
    pnlUpgrade->setObjectName(QStringLiteral("pnlUpgrade"));
    auto *upgrade = new QVBoxLayout(pnlUpgrade);
    Label1 =
        makeLabel(pnlUpgrade, "Label1",
                  QStringLiteral("If you are UPGRADING a Previously Installed Version of this Program AND you want "
                                 "to Import Your Old Jobs and Settings:"));
    upgrade->addWidget(Label1);

    pnlDataBaseImport = new QFrame(pnlUpgrade);
    pnlDataBaseImport->setObjectName(QStringLiteral("pnlDataBaseImport"));
    auto *import = new QVBoxLayout(pnlDataBaseImport);
    Label2 = makeLabel(pnlDataBaseImport, "Label2", QStringLiteral("Database Folder:"));
    pnlPath = makeLabel(pnlDataBaseImport, "pnlPath", QString());
    pnlPath->setFrameShape(QFrame::Panel);
    lblDesc[DescImportFiles] = makeLabel(pnlDataBaseImport, "lblDesc2", QStringLiteral("Database Files Found:"));
    FileListing[ListImportLoadData] = new QListWidget(pnlDataBaseImport);
    FileListing[ListImportSettings] = new QListWidget(pnlDataBaseImport);
    cmdBrowse = makeButton(pnlDataBaseImport, "cmdBrowse", QStringLiteral("Browse..."));
    cmdImportDatabases = makeButton(pnlDataBaseImport, "cmdImportDatabases",
                                    QStringLiteral("Click Here to Import Databases"));
    // Stays disabled until the search below has accepted a folder.
    cmdImportDatabases->setEnabled(false);
    // The element type is spelled out because the list mixes pointers to different widget classes,
    // from which no common type can be deduced.
    for (QWidget *w :
         std::initializer_list<QWidget *>{Label2, pnlPath, lblDesc[DescImportFiles], FileListing[ListImportLoadData],
                                          FileListing[ListImportSettings], cmdBrowse, cmdImportDatabases})
        import->addWidget(w);
    upgrade->addWidget(pnlDataBaseImport);

    Label5 = makeLabel(pnlUpgrade, "Label5",
                       QStringLiteral("You need to do the following to \"Run as Administrator\""));
    Label6 = makeLabel(pnlUpgrade, "Label6", QStringLiteral("1.) Shut Down the Program Now"));
    Label7 = makeLabel(pnlUpgrade, "Label7",
                       QStringLiteral("2.) Next, Right-Click on the program Icon and click on Properties"));
    Label8 = makeLabel(pnlUpgrade, "Label8", QStringLiteral("3.) Next, Click on the Compatibility Tab"));
    Label9 = makeLabel(pnlUpgrade, "Label9", QStringLiteral("4.) Next, Check the \"Run program As Administrator\""));
    Label10 = makeLabel(pnlUpgrade, "Label10", QStringLiteral("5.) Finally, Click OK then restart the program."));
    for (QLabel *l : {Label5, Label6, Label7, Label8, Label9, Label10})
        upgrade->addWidget(l);
    layout->addWidget(pnlUpgrade);

    pnlBrowse = new QGroupBox(this);
    pnlBrowse->setObjectName(QStringLiteral("pnlBrowse"));
    auto *browse = new QVBoxLayout(pnlBrowse);
    lblDesc[DescLocator] = makeLabel(pnlBrowse, "lblDesc1", QStringLiteral("Database Folder Locator:"));
    lblDesc[DescFolderAbove] = makeLabel(pnlBrowse, "lblDesc3",
                                         QStringLiteral("Double-Click the folder above to Select the folder...."));
    // The filter lets through folders and drives but no files; the files found appear in the lists
    // instead. The empty root path makes the model start at the drives rather than inside one
    // folder.
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_folders->setRootPath(QString());
    Dir1 = new QTreeView(pnlBrowse);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setModel(m_folders);
    // Column 0, the folder name, stays visible; the details in the other columns are hidden.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        Dir1->hideColumn(column);
    lblDesc[DescFolderBelow] = makeLabel(pnlBrowse, "lblDesc4",
                                         QStringLiteral("Double-Click the folder below to Select the folder...."));
    lblDesc[DescBrowseFiles] = makeLabel(pnlBrowse, "lblDesc0", QStringLiteral("Database Files Found:"));
    FileListing[ListBrowseLoadData] = new QListWidget(pnlBrowse);
    FileListing[ListBrowseSettings] = new QListWidget(pnlBrowse);
    cmdOK = makeButton(pnlBrowse, "cmdOK", QStringLiteral("Click Here to Select Folder for Database Import"));
    for (QWidget *w : std::initializer_list<QWidget *>{
             lblDesc[DescLocator], lblDesc[DescFolderAbove], Dir1, lblDesc[DescFolderBelow], lblDesc[DescBrowseFiles],
             FileListing[ListBrowseLoadData], FileListing[ListBrowseSettings], cmdOK})
        browse->addWidget(w);
    layout->addWidget(pnlBrowse);
    // The two panels take turns: cmdBrowse shows this one and hides pnlUpgrade, and cmdOK swaps
    // them back.
    pnlBrowse->hide();
    // The numbers follow the Listing enum, not the order of creation: ListBrowseSettings is
    // created last but becomes "FileListing2". Every entry must be filled by now, since each one
    // is dereferenced.
    for (int i = 0; i < ListCount; ++i)
        FileListing[i]->setObjectName(QStringLiteral("FileListing%1").arg(i));

    connect(cmdBrowse, &QPushButton::clicked, this, [this] {
        pnlBrowse->show();
        pnlUpgrade->hide();
    });
    // This button selects nothing itself. The folder was already taken by the double-click, so a
    // row that is merely highlighted does not change m_selected.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        pnlBrowse->hide();
        pnlUpgrade->show();
    });
    // The handlers run as entry points: a failure is reported and the
    // dialog stays.
    connect(Dir1, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        GuardEntry(objectName(), QStringLiteral("Dir1_DblClick"), [&] { enterFolder(index); });
    });
    connect(cmdImportDatabases, &QPushButton::clicked, this, [this] {
        GuardEntry(objectName(), QStringLiteral("cmdImportDatabases_Click"), [this] { importDatabases(); });
    });
    connect(cmdNotUpgrade, &QPushButton::clicked, this,
            [this] { GuardEntry(objectName(), QStringLiteral("cmdNotUpgrade_Click"), [this] { notUpgrade(); }); });

    // The older installation's folder, or the first of the fallbacks that exists.
    for (const QString &folder : candidateFolders(programDrive())) {
        bool locationError = true;
        // A folder is accepted when it can be entered, whether or not it holds the two files. The
        // search still ends there, and importDatabases reports a missing file later.
        DatabaseLocationCheck(locationError, folder);
        if (!locationError) {
            pnlPath->setText(QDir::toNativeSeparators(m_selected));
            cmdImportDatabases->setEnabled(true);
            cmdImportDatabases->setStyleSheet(QStringLiteral("background-color: #008000; color: white;"));
            break;
        }
    }
    // Without the right to write the data folder, the instructions replace
    // the import controls.
    const bool mayImport = hasImportRights ? hasImportRights() : dataFolderWritable();
    pnlDataBaseImport->setVisible(mayImport);
    for (QLabel *l : {Label5, Label6, Label7, Label8, Label9, Label10})
        l->setVisible(!mayImport);
}

// A rejected path leaves m_selected, the tree and the lists as they were, so the previous
// selection stays usable. The executable test on a folder asks whether it may be entered.
void FrmDatabases::DatabaseLocationCheck(bool &locationError, const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir() || !info.isExecutable()) {
        locationError = true;
        return;
    }
    locationError = false;
    m_selected = info.absoluteFilePath();
    // Moves the tree to the folder as well, which matters when the path came from the search and
    // not from a double-click.
    const QModelIndex index = m_folders->index(m_selected);
    if (index.isValid())
        Dir1->setCurrentIndex(index);
    showFiles();
}

// The outcome is not passed on: a folder that cannot be entered simply leaves the earlier
// selection in place.
void FrmDatabases::enterFolder(const QModelIndex &index)
{
    bool locationError = true;
    DatabaseLocationCheck(locationError, m_folders->filePath(index));
}

// Fills the import panel and the folder panel alike, so both show the same result after the panels
// are swapped. Each list ends up with one row or none, and importDatabases relies on that.
void FrmDatabases::showFiles()
{
    pnlPath->setText(QDir::toNativeSeparators(m_selected));
    const QDir folder(m_selected);
    const auto list = [&](QListWidget *listing, const QString &name) {
        listing->clear();
        // Name filters ignore case unless told otherwise, so a file stored as "LoadData.MDB" is
        // found too. The list keeps the name as it is on disk, from which the source path is built
        // later.
        const QStringList found = folder.entryList({name}, QDir::Files);
        if (!found.isEmpty())
            listing->addItem(found.first());
    };
    list(FileListing[ListImportLoadData], kImported[LoadDataFile]);
    list(FileListing[ListBrowseLoadData], kImported[LoadDataFile]);
    list(FileListing[ListImportSettings], kImported[SettingsFile]);
    list(FileListing[ListBrowseSettings], kImported[SettingsFile]);
}

void FrmDatabases::importDatabases()
{
    // Also protects the item(0) calls below, which return null for an empty list.
    if (FileListing[ListImportLoadData]->count() == 0 || FileListing[ListImportSettings]->count() == 0) {
        prompt().message(kImportError);
        return;
    }
    // Each file is checked before anything is replaced; the files it
    // replaces are kept until the next start-up has opened the imported ones.
    const QDir source(m_selected);
    const QStringList sources{source.filePath(FileListing[ListImportLoadData]->item(0)->text()),
                              source.filePath(FileListing[ListImportSettings]->item(0)->text())};
    // A value here is the text of the problem; an empty optional means the files may be imported.
    if (const std::optional<QString> problem = CheckImportSources(sources)) {
        prompt().message(*problem);
        return;
    }
    // A failed copy leaves the dialog open and stores nothing about skipping it, so the user can
    // pick another folder and try again.
    if (!ImportDatabases(sources, appState().gDataFolder)) {
        prompt().message(kImportError);
        return;
    }
    prompt().message(QStringLiteral("Old Job & Setup Databases Imported Successfully!"));
    // A finished import ends exactly as the "not an upgrade" button does.
    notUpgrade();
}

// The shared way on into the program. m_goOn has to be true before close(), or closeEvent would
// emit endProgram().
void FrmDatabases::notUpgrade()
{
    storeNoShowDatabaseDialog();
    hide();
    // Lets the hidden window vanish from the screen before the receivers of proceed() start their
    // work.
    QApplication::processEvents();
    m_goOn = true;
    close();
}

void FrmDatabases::reject()
{
    // QDialog's own reject only hides the dialog, which would leave the
    // program running without any window.
    close();
}

// QDialog's own handler is not called: for a visible dialog it calls reject(), which here would
// call close() again.
void FrmDatabases::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (m_finished)
        return;
    // Set before the signal goes out, so a receiver that closes the dialog again causes no second
    // signal.
    m_finished = true;
    if (m_goOn)
        emit proceed();
    else
        emit endProgram();
}

} // namespace corvane
