/*
 * Builds a fixed-size, frameless start-up widget that stacks its labels and progress bar in one
 * column. Its constructor only sets the starting state; the bar moves when code outside the class
 * sets its value through the public pointer.
 */
#include "ui/main/frmsplash.h"

#include "data/prompt.h"
#include "ui/common/programinfo.h"
#include "ui/main/programversion.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace corvane {

FrmSplash::FrmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    auto *layout = new QVBoxLayout(this);
    lblProductName = new QLabel(kProgramTitle, this);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    QFont big = lblProductName->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    lblProductName->setFont(big);
    lblVersion = new QLabel(programVersionText(), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblcompany = new QLabel(kPublisher, this);
    lblcompany->setObjectName(QStringLiteral("lblcompany"));
    Label1 = new QLabel(QStringLiteral("Loading..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    // Twelve steps fill the bar: a value of 3 shows a quarter, 12 shows it full.
    pb->setRange(0, 12);
    pb->setValue(0);
    // The casts give the braced list one element type; QLabel and QProgressBar pointers mixed
    // would not let the loop deduce it.
    for (QWidget *w : {static_cast<QWidget *>(lblProductName), static_cast<QWidget *>(lblVersion),
                       static_cast<QWidget *>(lblcompany), static_cast<QWidget *>(Label1), static_cast<QWidget *>(pb)})
        layout->addWidget(w);
    setFixedSize(420, 220);
}

void FrmSplash::keyPressEvent(QKeyEvent *event)
{
    event->accept(); // a key press does not close the start-up screen
}

} // namespace corvane
