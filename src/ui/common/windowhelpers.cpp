#include "windowhelpers.h"

#include "data/appstate.h"
#include "data/database.h"
#include "data/schema/nodecolumns.h"
#include "ui/common/entryguard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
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

// The radio buttons a radio button is one choice among: its button group's,
// else the auto-exclusive ones of its parent; empty when it stands alone.
QList<QAbstractButton *> radioSiblings(QRadioButton *radio)
{
    QList<QAbstractButton *> buttons;
    if (QButtonGroup *group = radio->group()) {
        if (group->exclusive())
            buttons = group->buttons();
    } else if (radio->autoExclusive() && radio->parentWidget()) {
        for (QRadioButton *other : radio->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
            if (other->autoExclusive() && !other->group())
                buttons << other;
    }
    return buttons;
}

// One Tab stop for a set of radio buttons, as on every desktop: the ticked
// one (the first when none is ticked); the arrow keys move among them, and
// each still takes a click.
void setRadioStops(QRadioButton *radio)
{
    const QList<QAbstractButton *> buttons = radioSiblings(radio);
    if (buttons.size() < 2)
        return;
    QAbstractButton *stop = buttons.front();
    for (QAbstractButton *button : buttons)
        if (button->isChecked())
            stop = button;
    for (QAbstractButton *button : buttons)
        if (button->focusPolicy() != Qt::NoFocus)
            button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void followRadioStops(QRadioButton *radio)
{
    if (radio->property("corvaneRadioStops").toBool())
        return;
    radio->setProperty("corvaneRadioStops", true);
    QObject::connect(radio, &QAbstractButton::toggled, radio, [radio] { setRadioStops(radio); });
    setRadioStops(radio);
}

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
    if (auto *radio = qobject_cast<QRadioButton *>(target); radio && radio->focusPolicy() != Qt::NoFocus) {
        // Every button of the set keeps its place in the order; the one
        // that is a Tab stop follows the tick.
        followRadioStops(radio);
        order << radio;
        return;
    }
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

// The reading order kept on a form: set again each time the form is shown,
// and followed by the Tab keys of its stops themselves. The order of focus
// of a control made of parts (a calculator field's text box and button)
// does not always follow QWidget::setTabOrder, so a stop's Tab goes to the
// next stop of the order here; an item view keeps its own Tab among its
// cells.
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
        if (watched == m_form && event->type() == QEvent::Show) {
            apply();
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & ~Qt::KeypadModifier);
        const bool backward = key->key() == Qt::Key_Backtab
                              || (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ShiftModifier);
        if (!forward && !backward)
            return false;
        const int at = m_order.indexOf(qobject_cast<QWidget *>(watched));
        if (at < 0)
            return false;
        // Past the form's last (or first) stop the Tab goes on as usual.
        for (int i = forward ? at + 1 : at - 1; i >= 0 && i < int(m_order.size()); i += forward ? 1 : -1) {
            QWidget *next = m_order[i];
            if (next && next->isVisibleTo(m_form) && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)) {
                next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
        return false;
    }

private:
    void apply()
    {
        for (QWidget *stop : std::as_const(m_order))
            if (stop)
                stop->removeEventFilter(this);
        m_order.clear();
        for (QWidget *stop : SetReadingTabOrder(m_form)) {
            m_order << stop;
            // An item view moves among its cells with Tab.
            auto *view = qobject_cast<QAbstractItemView *>(stop);
            if (!view || !view->tabKeyNavigation())
                stop->installEventFilter(this);
        }
    }

    QWidget *m_form;
    QList<QPointer<QWidget>> m_order;
};

} // namespace

QList<QWidget *> SetReadingTabOrder(QWidget *form)
{
    QList<QWidget *> order;
    QSet<QWidget *> seen{form};
    if (QLayout *layout = form->layout())
        collectLayout(layout, order, seen);
    for (QWidget *child : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        collectWidget(child, order, seen);
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    return order;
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
