#pragma once
// The first-run import dialog: finds an older installation's job and settings
// databases (loaddata.mdb, settings.mdb), lets the user browse for another
// folder, checks the two files and copies them into the data folder (the
// checks and the copy are databaseimport.h's), or lets the user declare
// that this is not an upgrade. Proceeding stores "NoShowDatabaseDialog" and
// emits proceed(); closing the dialog any other way emits endProgram().

#include <QDialog>

#include <array>
#include <functional>

class QFileSystemModel;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeView;

namespace corvane {

class FrmDatabases : public QDialog {
    Q_OBJECT
public:
    // hasImportRights: whether the user may import (the data folder can be
    // written); the import controls are hidden otherwise. Empty: decided from
    // the data folder.
    explicit FrmDatabases(QWidget *parent = nullptr, std::function<bool()> hasImportRights = {});

    // Makes path the selected folder; locationError is false when that
    // worked, true when the folder does not exist or cannot be entered.
    void DatabaseLocationCheck(bool &locationError, const QString &path);
    QString selectedFolder() const { return m_selected; }
    bool goOn() const { return m_goOn; }

    // The folders tried when the dialog opens, in order, on the program's drive.
    static QStringList candidateFolders(const QString &drive);

    QPushButton *cmdNotUpgrade;
    QGroupBox *pnlUpgrade;
    QLabel *Label1;
    QFrame *pnlDataBaseImport;
    QLabel *Label2;
    QLabel *pnlPath;
    // FileListing: the job file and the settings file found, on the import
    // panel and on the folder panel.
    enum Listing { ListImportLoadData, ListImportSettings, ListBrowseSettings, ListBrowseLoadData, ListCount };
    std::array<QListWidget *, ListCount> FileListing{};
    QPushButton *cmdBrowse;
    QPushButton *cmdImportDatabases;
    // lblDesc: "Database Files Found:" of the folder panel, the folder
    // locator's title, "Database Files Found:" of the import panel and the
    // notes above and below the folder tree.
    enum Description { DescBrowseFiles, DescLocator, DescImportFiles, DescFolderAbove, DescFolderBelow, DescCount };
    std::array<QLabel *, DescCount> lblDesc{};
    QLabel *Label5, *Label6, *Label7, *Label8, *Label9, *Label10;
    QGroupBox *pnlBrowse;
    QTreeView *Dir1;
    QPushButton *cmdOK;

    // Escape: the dialog closes as with its close box, which ends the program.
    void reject() override;

signals:
    void proceed();
    void endProgram();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void importDatabases();
    void notUpgrade();
    void showFiles();
    void enterFolder(const QModelIndex &index);

    QFileSystemModel *m_folders;
    QString m_selected;
    bool m_goOn = false;
    bool m_finished = false;
};

} // namespace corvane
