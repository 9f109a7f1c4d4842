#pragma once
// The main window frame. The main-window subsystem fills in its menu, tool
// bar, job tree and editor area; here it carries the program's title and the
// tool-bar layout procedure the start-up calls.

#include <QMainWindow>

namespace corvane {

class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmMain(QWidget *parent = nullptr);

    // Stretches the tool bar to the window's width and refreshes its layout.
    void MDIForm_Resize();

    int toolbarRefreshes() const { return m_toolbarRefreshes; }

private:
    int m_toolbarRefreshes = 0;
};

// The one main window of the run, created on first use ("referring to the
// main window loads it"). destroyMainWindow ends it (tests, shutdown).
FrmMain *mainWindow();
bool mainWindowLoaded();
void destroyMainWindow();

} // namespace corvane
