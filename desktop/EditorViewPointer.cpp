// The editor view's mouse, wheel, focus, context menu and drops.

#include "desktop/EditorView.h"

#include "platform/Memo.h"
#include "platform/Sanitize.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Up to twenty extensions of the selection a second while the pointer is held outside the rows.
constexpr int dragScrollMs = 50;

} // namespace

// The point is resolved with the topRow on screen now; changed() may scroll afterwards, so the
// same point can mean a later position on the next call.
void EditorView::selectTo(QPoint point) {
    selecting.dragTo(model, positionAt(point));
    changed();
}

void EditorView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    const size_t position = positionAt(point);
    // Qt reports the third press of a triple click as an ordinary press. It counts as one only if
    // it comes soon after a double click and close to where that happened.
    const bool tripleClick =
        sinceDoubleClick.isValid() &&
        sinceDoubleClick.elapsed() < QApplication::doubleClickInterval() &&
        (point - lastPress).manhattanLength() < QApplication::startDragDistance();
    // Cleared on each left press, so another triple click needs a new double click first.
    sinceDoubleClick.invalidate();
    if (tripleClick)
        selecting.press(model, EditorSelecting::Unit::Line, position);
    else
        selecting.press(model, EditorSelecting::Unit::Byte, position,
                        event->modifiers() & Qt::ShiftModifier);
    lastPress = point;
    dragging = true;
    changed();
}

// Qt sends this in place of the second press, so it has to set up the drag itself, as
// mousePressEvent does.
void EditorView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QFrame::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    selecting.press(model, EditorSelecting::Unit::Word, positionAt(point));
    sinceDoubleClick.start();
    lastPress = point;
    dragging = true;
    changed();
}

void EditorView::mouseMoveEvent(QMouseEvent* event) {
    // Moves count only for a drag begun by a press in this view and not ended since by a release
    // or a loss of focus.
    if (!dragging || !(event->buttons() & Qt::LeftButton)) {
        QFrame::mouseMoveEvent(event);
        return;
    }
    // Kept for the dragScroll ticks, because a pointer held still sends no more moves.
    dragPoint = event->position().toPoint();
    selectTo(dragPoint);
    // Held above or below the rows, the selection goes on growing.
    const QRect area = contentsRect();
    if (dragPoint.y() < area.top() || dragPoint.y() > area.bottom())
        dragScroll.start(dragScrollMs, this);
    else
        dragScroll.stop();
}

void EditorView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging = false;
        dragScroll.stop();
    }
    QFrame::mouseReleaseEvent(event);
}

void EditorView::wheelEvent(QWheelEvent* event) {
    // A notch is 120 eighths of a degree; touchpads send parts of one.
    constexpr int notch = 120;
    // What is left after whole notches is carried over: three deltas of 50 add up to 150, which
    // scrolls one notch and keeps 30. Division truncates toward zero, so -150 likewise gives -1
    // and keeps -30.
    wheelEighths += event->angleDelta().y();
    const int notches = wheelEighths / notch;
    wheelEighths -= notches * notch;
    // A positive delta means the wheel turned away from the user, which goes up, hence the minus:
    // one notch at 3 lines calls scrollBy(-3).
    if (notches != 0) scrollBy(-int64_t(notches) * QApplication::wheelScrollLines());
    event->accept();
}

void EditorView::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    restartBlink();
    update();
}

void EditorView::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    blink.stop();
    // The button's release may go to another window, so the drag ends here and can't resume on a
    // later move.
    dragging = false;
    dragScroll.stop();
    update();
}

void EditorView::setExtraActions(const QList<QAction*>& actions) {
    extraActions = actions;
}

QMenu* EditorView::createContextMenu() {
    auto* menu = new QMenu(this);
    // The keys are only text after the tab, not shortcuts of the action, so keyPressEvent stays
    // the one place that handles them.
    const auto add = [&](const QString& text, QKeySequence keys, bool enabled, auto run) {
        QAction* action = menu->addAction(text + '\t' + keys.toString(QKeySequence::NativeText));
        action->setEnabled(enabled);
        // The lambda copies run because the action outlives this function. With the view as
        // context, the connection ends when the view is destroyed.
        connect(action, &QAction::triggered, this, [this, run] {
            run();
            changed();
        });
    };
    // Qt may return null here, so Paste tests the pointer before asking for text.
    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    add(tr("&Undo"), QKeySequence::Undo, model.canUndo(), [this] { model.undo(); });
    add(tr("&Redo"), QKeySequence::Redo, model.canRedo(), [this] { model.redo(); });
    menu->addSeparator();
    add(tr("Cu&t"), QKeySequence::Cut, model.hasSelection(), [this] { cut(); });
    add(tr("&Copy"), QKeySequence::Copy, model.hasSelection(), [this] { copy(); });
    add(tr("&Paste"), QKeySequence::Paste, clipboard && clipboard->hasText(), [this] { paste(); });
    add(tr("Delete"), QKeySequence::Delete, model.hasSelection(),
        [this] { model.deleteSelection(); });
    menu->addSeparator();
    add(tr("Select All"), QKeySequence::SelectAll, model.size() > 0, [this] { model.selectAll(); });
    if (!extraActions.isEmpty()) {
        menu->addSeparator();
        // addActions() leaves ownership alone, so deleting the menu doesn't delete these.
        menu->addActions(extraActions);
    }
    return menu;
}

void EditorView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createContextMenu();
    // popup() returns while the menu is still open, so the menu has to delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // From the keyboard's menu key it opens at the caret.
    const bool fromKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    menu->popup(fromKeyboard ? mapToGlobal(caretRect().bottomLeft()) : event->globalPos());
    event->accept();
}

void EditorView::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData()->hasText()) return event->ignore();
    // The text is copied in; the source keeps its own.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void EditorView::dragMoveEvent(QDragMoveEvent* event) {
    // Each move is answered anew, so the test and the copy action are repeated from the enter
    // event.
    if (!event->mimeData()->hasText()) return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void EditorView::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasText()) return event->ignore();
    // The drop point is resolved before the text changes, and the text goes through the same
    // conversion as typed or pasted text.
    model.dropAt(positionAt(event->position().toPoint()),
                 sanitizeToCp1252(event->mimeData()->text().toStdU32String()));
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Focus comes before changed(), whose restartBlink() starts the timer only in a focused view.
    setFocus(Qt::OtherFocusReason);
    changed();
}
