#pragma once
// The main window: the job tree on the left, the editor of the selected item
// on the right. It carries the program's title, shows the job model's tree
// through JobTreeModel and answers the job model as its JobWindow.

#include "job/jobservices.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>

class QStackedWidget;
class QTreeView;

namespace corvane {

class EditorRegistry;
class FrmCompare;
class FrmCustInfo;
class Job;
class JobTreeModel;
class Shutdown;

class FrmMain : public QMainWindow, public JobWindow {
    Q_OBJECT
public:
    explicit FrmMain(QWidget *parent = nullptr);
    ~FrmMain() override;

    // Stretches the tool bar to the window's width and refreshes its layout.
    void MDIForm_Resize();

    int toolbarRefreshes() const { return m_toolbarRefreshes; }

    // Shows the job's tree and the editors that exist. The objects are not
    // owned; the forms become children of the editor area.
    void setupJob(Job *job, EditorRegistry *editors, FrmCustInfo *custInfo, FrmCompare *infoPane,
                  Shutdown *shutdown);

    QTreeView *trvMain() const { return m_tree; }
    Job *job() const { return m_job; }
    // The widget the editor area shows now.
    QWidget *currentEditor() const;

    // JobWindow
    void NodeClick(const QString &key) override;
    void showJobForm() override;
    void showFirstTab() override {}
    void reloadForms() override;
    void setBusyCursor(bool busy) override;
    void unloadAllForms() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Runs a UI entry point: a failure is reported, the tree flags, the
    // wait pointer and the tree's selection are put back.
    bool guardEntry(const QString &procName, const std::function<void()> &body);
    void treeClicked(const QString &key);
    void showEditor(QWidget *editor, const QString &formName);
    void selectInTree(const QString &key);

    int m_toolbarRefreshes = 0;
    Job *m_job = nullptr;
    EditorRegistry *m_editors = nullptr;
    QPointer<FrmCustInfo> m_custInfo;
    QPointer<FrmCompare> m_infoPane;
    Shutdown *m_shutdown = nullptr;
    QTreeView *m_tree = nullptr;
    JobTreeModel *m_model = nullptr;
    QStackedWidget *m_editorArea = nullptr;
    QWidget *m_emptyEditor = nullptr;
    QString m_shownKey; // the tree item whose editor is on screen
    bool m_selecting = false;
    bool m_busy = false;
};

// The one main window of the run, created on first use ("referring to the
// main window loads it"). destroyMainWindow ends it (tests, shutdown).
FrmMain *mainWindow();
bool mainWindowLoaded();
void destroyMainWindow();

} // namespace corvane
