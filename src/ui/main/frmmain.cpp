#include "ui/main/frmmain.h"

#include "data/prompt.h"

#include <QPointer>
#include <QToolBar>

namespace corvane {

namespace {

QPointer<FrmMain> g_mainWindow;

} // namespace

FrmMain::FrmMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kProgramTitle);
    resize(1024, 720);
}

void FrmMain::MDIForm_Resize()
{
    ++m_toolbarRefreshes;
    for (QToolBar *bar : findChildren<QToolBar *>())
        bar->updateGeometry();
}

FrmMain *mainWindow()
{
    if (!g_mainWindow)
        g_mainWindow = new FrmMain;
    return g_mainWindow;
}

bool mainWindowLoaded()
{
    return !g_mainWindow.isNull();
}

void destroyMainWindow()
{
    delete g_mainWindow.data();
}

} // namespace corvane
