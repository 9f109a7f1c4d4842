#include "windowhelpers.h"

#include "data/appstate.h"
#include "ui/common/entryguard.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

namespace corvane {

void OpenDocument(const QString &fileName)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(appState().dataPath(fileName)));
}

int SetTopMost(QWidget *window, bool onTop)
{
    if (!window)
        return 0;
    // Changing window flags hides the window; keep its place and size and show it again.
    const QRect geometry = window->geometry();
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window->setGeometry(geometry);
    if (visible)
        window->show();
    return onTop && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? 1 : 0;
}

BusyCursor::BusyCursor()
{
    pushBusyCursor();
}

BusyCursor::~BusyCursor()
{
    popBusyCursor();
}

} // namespace corvane
