#include "windowhelpers.h"

#include "data/appstate.h"
#include "data/database.h"
#include "data/schema/nodecolumns.h"
#include "ui/common/entryguard.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QLineEdit>
#include <QSet>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace corvane {

bool OpenDocument(const QString &fileName)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(appState().dataPath(fileName)));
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

namespace {

void collectWidget(QWidget *widget, QList<QWidget *> &order, QSet<QWidget *> &seen);

void collectLayout(QLayout *layout, QList<QWidget *> &order, QSet<QWidget *> &seen)
{
    QList<QLayoutItem *> items;
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        // Row by row, left to right, an item spanning rows at its first row.
        QList<std::pair<std::pair<int, int>, QLayoutItem *>> cells;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            cells.push_back({{row, column}, grid->itemAt(i)});
        }
        std::stable_sort(cells.begin(), cells.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &cell : cells)
            items << cell.second;
    } else if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        for (int row = 0; row < form->rowCount(); ++row)
            for (QFormLayout::ItemRole role :
                 {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
                if (QLayoutItem *item = form->itemAt(row, role))
                    items << item;
    } else {
        for (int i = 0; i < layout->count(); ++i)
            items << layout->itemAt(i);
    }
    for (QLayoutItem *item : items) {
        if (QWidget *widget = item->widget())
            collectWidget(widget, order, seen);
        else if (QLayout *inner = item->layout())
            collectLayout(inner, order, seen);
    }
}

void collectWidget(QWidget *widget, QList<QWidget *> &order, QSet<QWidget *> &seen)
{
    if (seen.contains(widget) || widget->isWindow())
        return;
    seen.insert(widget);
    QWidget *target = widget;
    while (target->focusProxy())
        target = target->focusProxy();
    if (target != widget || (widget->focusPolicy() & Qt::TabFocus)) {
        auto *edit = qobject_cast<QLineEdit *>(target);
        if (edit && edit->isReadOnly()) {
            edit->setFocusPolicy(Qt::ClickFocus);
            return;
        }
        if (target->focusPolicy() & Qt::TabFocus)
            order << target;
        return; // a control of its own: its parts are no stops of the form
    }
    if (QLayout *layout = widget->layout())
        collectLayout(layout, order, seen);
    for (QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        collectWidget(child, order, seen);
}

class ReadingTabOrder : public QObject {
public:
    explicit ReadingTabOrder(QWidget *form)
        : QObject(form)
        , m_form(form)
    {
        form->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_form && event->type() == QEvent::Show)
            SetReadingTabOrder(m_form);
        return false;
    }

private:
    QWidget *m_form;
};

} // namespace

void SetReadingTabOrder(QWidget *form)
{
    QList<QWidget *> order;
    QSet<QWidget *> seen{form};
    if (QLayout *layout = form->layout())
        collectLayout(layout, order, seen);
    for (QWidget *child : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        collectWidget(child, order, seen);
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void KeepReadingTabOrder(QWidget *form)
{
    new ReadingTabOrder(form);
}

void SetUpNameBox(QComboBox *box, const Database &loadData)
{
    if (!box || !box->lineEdit())
        return;
    box->setCompleter(nullptr);
    if (const std::optional<int> width = loadData.columnWidth(QStringLiteral("nodes"), QLatin1String(nodecol::Name)))
        box->lineEdit()->setMaxLength(*width);
}

} // namespace corvane
