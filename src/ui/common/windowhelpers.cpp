#include "windowhelpers.h"

#include "data/appstate.h"
#include "data/database.h"
#include "ui/common/entryguard.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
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

namespace corvane {

void SetUpNameBox(QComboBox *box, const Database &loadData)
{
    if (!box || !box->lineEdit())
        return;
    box->setCompleter(nullptr);
    if (const std::optional<int> width = loadData.columnWidth(QStringLiteral("nodes"), QStringLiteral("Name")))
        box->lineEdit()->setMaxLength(*width);
}

} // namespace corvane
