#include "ui/jobfiles/progresspanel.h"

#include "ui/common/objectnames.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

ProgressPanel::ProgressPanel(const QString &fixedText, bool cancellable, QWidget *dialog)
    : QFrame(dialog)
{
    setObjectName(QStringLiteral("frameProgress"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    const char *texts[] = {nullptr, "Processing file:", "", ""};
    for (int i = 0; i < LineTotal; ++i) {
        lblInProgress[i] = named(new QLabel(i == LineFixed ? fixedText : QLatin1String(texts[i]), this),
                                 element("lblInProgress", i));
        layout->addWidget(lblInProgress[i]);
    }
    pb = named(new QProgressBar(this), "pb");
    pb->setRange(0, 100);
    layout->addWidget(pb);
    if (cancellable) {
        cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");
        layout->addWidget(cmdCancel, 0, Qt::AlignRight);
        connect(cmdCancel, &QPushButton::clicked, this, [this] { m_cancel = true; });
    }
    layout->addStretch();
    hide();
    dialog->installEventFilter(this);
}

void ProgressPanel::begin()
{
    m_cancel = false;
    lblInProgress[LineCount]->clear();
    lblInProgress[LineFile]->clear();
    pb->setValue(0);
    setGeometry(parentWidget()->rect());
    raise();
    show();
    QApplication::processEvents();
}

void ProgressPanel::end()
{
    hide();
}

void ProgressPanel::setPhase(const QString &text)
{
    lblInProgress[LinePhase]->setText(text);
    QApplication::processEvents();
}

void ProgressPanel::setFile(const QString &spec)
{
    lblInProgress[LineFile]->setText(spec);
    QApplication::processEvents();
}

void ProgressPanel::setCount(int total, int done, int percent)
{
    pb->setValue(percent);
    lblInProgress[LineCount]->setText(QStringLiteral("%1 of %2 completed.").arg(done).arg(total));
    QApplication::processEvents();
}

bool ProgressPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        setGeometry(parentWidget()->rect());
    return QFrame::eventFilter(watched, event);
}

} // namespace corvane
