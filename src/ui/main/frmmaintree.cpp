// The job tree's handlers: a press opens the item, the right button shows the
// tree's menu, expanding and collapsing is stored, and a drag with the mouse
// moves or copies an item (Ctrl copies; in tablet drag mode a small menu
// asks). The drag is the tree's own: the press arms it, a move of more than
// ten pixels over a draggable item starts it, the rows the paste rules accept
// light up under the pointer, and the release over one of them drops.
#include "ui/main/frmmain.h"

#include "data/appstate.h"
#include "data/helpers.h"
#include "job/job.h"
#include "job/nodekey.h"
#include "job/nodelookups.h"
#include "ui/main/jobtreemodel.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QTreeView>

namespace corvane {

namespace {

// The distance a press must travel before it becomes a drag, in pixels.
constexpr int kDragDistance = 10;

} // namespace

bool FrmMain::isDraggableTag(const QString &tag)
{
    const ItemKind kind = kindOfTag(tag);
    return kind == ItemKind::Zone || kind == ItemKind::Room || IsComponentKind(kind);
}

bool FrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (m_tree && watched == m_tree->viewport()) {
        bool handled = false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // A press whose handling failed is not handed on to the view,
            // which would select the item that could not be opened.
            handled = true;
            guardEntry(QStringLiteral("trvMain_MouseDown"),
                       [&] { handled = treeMousePress(static_cast<QMouseEvent *>(event)); });
            return handled;
        case QEvent::MouseMove:
            guardEntry(QStringLiteral("trvMain_MouseMove"),
                       [&] { handled = treeMouseMove(static_cast<QMouseEvent *>(event)); });
            return handled;
        case QEvent::MouseButtonRelease:
            guardEntry(QStringLiteral("trvMain_MouseUp"),
                       [&] { handled = treeMouseRelease(static_cast<QMouseEvent *>(event)); });
            return handled;
        default: break;
        }
    }
    if (m_splitter && watched == m_splitter->handle(1) && event->type() == QEvent::MouseMove && state().gTreeBusy)
        return true; // the splitter stays while a tree-wide operation runs
    if (m_splitter && watched == m_splitter->handle(1) && event->type() == QEvent::MouseButtonRelease) {
        // Every release of the splitter stores the pane width.
        guardEntry(QStringLiteral("picSize_MouseUp"), [&] { picSize_MouseUp(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

bool FrmMain::treeMousePress(QMouseEvent *event)
{
    if (m_inMouseDown)
        return true;
    m_inMouseDown = true;
    struct Clear {
        bool &flag;
        ~Clear() { flag = false; }
    } clear{m_inMouseDown};

    const QModelIndex index = m_tree->indexAt(event->position().toPoint());
    if (!index.isValid())
        return false; // empty space: selection, editor and drag state stay
    // A press on the branch sign opens or closes the branch, as the view does.
    const QRect rect = m_tree->visualRect(index);
    if (event->position().toPoint().x() < rect.left())
        return false;
    if (CheckPendingInput(state()))
        return true;

    const QString key = m_model->keyForIndex(index);
    const QString tag = m_job->tree().tag(key);
    if (isDraggableTag(tag)) {
        m_dragKey = key;
        m_dragStart = event->position().toPoint();
        m_dragCopy = event->modifiers().testFlag(Qt::ControlModifier);
    } else {
        m_dragKey.clear();
        m_dragStart = QPoint(-1, -1);
    }
    if (event->button() == Qt::LeftButton) {
        m_job->tree().select(key);
        NodeClick(key);
    } else if (event->button() == Qt::RightButton) {
        m_job->tree().select(key);
        NodeClick(key);
        if (key != kCustInfoKey && key != kSetupKey) {
            const ItemKind kind = kindOfTag(m_job->store().GetNodeTag(QString::number(NodeIdOf(key))));
            if (kind != ItemKind::Infiltration && kind != ItemKind::Ventilation && kind != ItemKind::Duct
                && kind != ItemKind::Load)
                m_popups.value(QStringLiteral("popTreeRight"))->popup(event->globalPosition().toPoint());
        }
    }
    return true;
}

bool FrmMain::treeMouseMove(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (!m_dragging) {
        if (event->buttons() != Qt::LeftButton || m_inMouseDown)
            return false;
        const QModelIndex index = m_tree->indexAt(pos);
        if (!index.isValid() || m_dragKey.isEmpty() || m_dragStart == QPoint(-1, -1))
            return false;
        if (!isDraggableTag(m_job->tree().tag(m_model->keyForIndex(index))))
            return false;
        const QPoint delta = pos - m_dragStart;
        if (delta.x() * delta.x() + delta.y() * delta.y() <= kDragDistance * kDragDistance)
            return false;
        m_dragging = true;
        m_dragCopy = m_dragCopy || event->modifiers().testFlag(Qt::ControlModifier);
        m_tree->viewport()->setCursor(m_dragCopy ? Qt::DragCopyCursor : Qt::DragMoveCursor);
    }
    // The item under the pointer lights up when the paste rules accept the
    // dragged item there.
    const QString key = m_model->keyForIndex(m_tree->indexAt(pos));
    QString message;
    const QString target = !key.isEmpty() && m_job->CanPasteHere(m_dragKey, key, message) ? key : QString();
    if (target != m_dropKey) {
        m_dropKey = target;
        m_tree->viewport()->update();
    }
    return true;
}

bool FrmMain::treeMouseRelease(QMouseEvent *)
{
    const bool wasDragging = m_dragging;
    if (wasDragging)
        treeDrop();
    m_dragKey.clear();
    m_dragStart = QPoint(-1, -1);
    if (!m_dropKey.isEmpty()) {
        m_dropKey.clear();
        m_tree->viewport()->update();
    }
    return wasDragging;
}

void FrmMain::treeDrop()
{
    const QString source = m_dragKey;
    const QString target = m_dropKey;
    const bool copy = m_dragCopy;
    resetDrag();
    // An item dropped on itself changes nothing; keys decide, not texts.
    if (target.isEmpty() || source.isEmpty() || source == target)
        return;
    AppState &s = state();
    if (s.gTabletDrag) {
        s.gClipboardKey = source;
        s.gDropTargetKey = target;
        QApplication::processEvents();
        QMenu *menu = m_popups.value(QStringLiteral("popDrag"));
        const QPoint at = QCursor::pos() - QPoint(menu->sizeHint().width() / 2, menu->sizeHint().height() / 2);
        menu->popup(at);
        return;
    }
    // The job checks the rules again as it carries the drop out, then
    // selects, opens and expands the target.
    m_job->DropItem(source, target, copy);
}

void FrmMain::resetDrag()
{
    m_dragKey.clear();
    m_dragStart = QPoint(-1, -1);
    m_dragging = false;
    m_dragCopy = false;
    m_inMouseDown = false;
    if (!m_dropKey.isEmpty() && m_tree) {
        m_dropKey.clear();
        m_tree->viewport()->update();
    }
    m_dropKey.clear();
    if (m_tree)
        m_tree->viewport()->unsetCursor();
}

void FrmMain::trvMain_Expand(const QString &key)
{
    if (CheckPendingInput(state()))
        return;
    m_job->tree().setExpanded(key, true);
}

void FrmMain::trvMain_Collapse(const QString &key)
{
    if (CheckPendingInput(state()))
        return;
    // The roots (job form, settings, job root) never stay collapsed.
    if (m_job->tree().parentKey(key).isEmpty()) {
        m_tree->setExpanded(m_model->indexForKey(key), true);
        return;
    }
    m_job->tree().setExpanded(key, false);
}

} // namespace corvane
