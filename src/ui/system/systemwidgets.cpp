#include "ui/system/systemwidgets.h"

#include "controls/calcfield/calcdouble.h"
#include "ui/common/objectnames.h"
#include "ui/editors/rtftext.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextBrowser>

namespace corvane {

const QString kSystemInputStyle = QStringLiteral("QLineEdit { background: rgb(255, 255, 128); }");
const QString kSystemRedText = QStringLiteral("QLineEdit { color: rgb(255, 0, 0); }");

namespace {

class CaptionClick : public QObject {
public:
    CaptionClick(QAbstractButton *button, QObject *parent)
        : QObject(parent)
        , m_button(button)
    {
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && m_button->isEnabled())
            m_button->click();
        return false;
    }

private:
    QAbstractButton *m_button;
};

} // namespace

QLineEdit *systemCell(QWidget *parent, const QString &objectName, bool readOnly)
{
    auto *e = named(new QLineEdit(parent), objectName);
    e->setReadOnly(readOnly);
    e->setMinimumWidth(64);
    return e;
}

quenta::calcDouble *systemCalcField(QWidget *parent, const char *name, int index)
{
    auto *f = named(new quenta::calcDouble(parent), element(name, index));
    f->setIndex(index);
    return f;
}

QWidget *wrappedOption(QRadioButton *button, const QString &caption, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    button->setParent(row);
    button->setAccessibleName(caption);
    button->setToolTip(caption);
    auto *label = new QLabel(caption, row);
    label->setWordWrap(true);
    label->installEventFilter(new CaptionClick(button, label));
    layout->addWidget(button, 0, Qt::AlignTop);
    layout->addWidget(label, 1);
    return row;
}

QScrollArea *scrolledPage(QWidget *page)
{
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(page);
    return area;
}

void showSystemHelp(QTextBrowser *pane, const QString &path)
{
    QFile file(path);
    pane->setHtml(file.open(QIODevice::ReadOnly) ? RtfToHtml(file.readAll()) : QString());
}

SignalsBlocked::SignalsBlocked(const std::vector<QObject *> &objects)
{
    for (QObject *o : objects)
        if (o)
            m_was.emplace_back(o, o->blockSignals(true));
}

SignalsBlocked::~SignalsBlocked()
{
    for (auto it = m_was.rbegin(); it != m_was.rend(); ++it)
        it->first->blockSignals(it->second);
}

} // namespace corvane
