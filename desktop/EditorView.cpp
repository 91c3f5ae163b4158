#include "desktop/EditorView.h"

#include "desktop/EditorKeys.h"
#include "desktop/QtBitmap.h"
#include "desktop/QtText.h"
#include "platform/Glyphs.h"
#include "platform/Memo.h"
#include "platform/Sanitize.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

// What the editor can hold of any text it is given.
std::string editorBytes(const QString& text) {
    return sanitizeToCp1252(text.toStdU32String());
}

int toInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, -(1 << 24), 1 << 24));
}

} // namespace

EditorView::EditorView(TMemo& model, QWidget* parent) : QFrame(parent), model(model) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setLineWidth(TMemo::border);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    topRow = model.topRowShowingCaret(0, rowsInView());
}

size_t EditorView::rowsInView() const {
    return editorPainter::rowsInView(contentsRect().height());
}

EditorViewState EditorView::viewState() const {
    return {topRow, caretOn, hasFocus()};
}

QPoint EditorView::clientPoint(QPoint widgetPoint) const {
    return widgetPoint - contentsRect().topLeft();
}

size_t EditorView::positionAt(QPoint point) const {
    const QPoint at = clientPoint(point);
    return editorPainter::positionAt(model, topRow, at.x(), at.y());
}

QRect EditorView::caretRect() const {
    const editorPainter::CaretBox box = editorPainter::caretBox(model, topRow);
    // As painted: spaces hanging past the edge keep the caret at the last column.
    const int64_t x = std::clamp<int64_t>(box.x, 0, std::max(0, contentsRect().width() - 1));
    return QRect(contentsRect().topLeft() + QPoint(toInt(x), toInt(box.y)),
                 QSize(1, glyphs::lineHeight));
}

void EditorView::refresh() {
    changed();
}

void EditorView::changed() {
    topRow = model.topRowShowingCaret(topRow, rowsInView());
    restartBlink();
    update();
    updateMicroFocus();
}

void EditorView::scrollBy(int64_t rows) {
    const size_t count = model.rowCount(), inView = rowsInView();
    const size_t lastTop = count > inView ? count - inView : 0;
    const size_t steps = static_cast<size_t>(rows < 0 ? -rows : rows);
    if (rows < 0)
        topRow -= std::min(topRow, steps);
    else
        topRow = std::min(lastTop, topRow + std::min(steps, lastTop));
    update();
    updateMicroFocus();
}

void EditorView::restartBlink() {
    caretOn = true;
    const int flashMs = QApplication::cursorFlashTime();
    if (hasFocus() && flashMs > 0)
        blink.start(flashMs / 2, this);
    else
        blink.stop();
}

void EditorView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blink.timerId()) {
        caretOn = !caretOn;
        update();
    } else if (event->timerId() == dragScroll.timerId()) {
        selectTo(dragPoint);
    } else {
        QFrame::timerEvent(event);
    }
}

void EditorView::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    const QRect area = contentsRect();
    if (client.width() != area.width() || client.height() != area.height())
        client = Bitmap(area.width(), area.height());
    editorPainter::paint(client, model, viewState());
    QPainter painter(this);
    painter.drawImage(area.topLeft(), wrapBitmap(client));
}

void EditorView::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    topRow = model.topRowShowingCaret(topRow, rowsInView());
}

bool EditorView::event(QEvent* event) {
    // The editor's own keys are never a window's shortcut.
    if (event->type() == QEvent::ShortcutOverride &&
        editorCommandFor(*static_cast<QKeyEvent*>(event)).kind != EditorCommand::Kind::None) {
        event->accept();
        return true;
    }
    return QFrame::event(event);
}

void EditorView::keyPressEvent(QKeyEvent* event) {
    using Kind = EditorCommand::Kind;
    const EditorCommand command = editorCommandFor(*event);
    switch (command.kind) {
    case Kind::None:
        QFrame::keyPressEvent(event);
        return;
    case Kind::Type:
        model.type(editorBytes(command.text));
        break;
    case Kind::LineBreak:
        model.insertLineBreak();
        break;
    case Kind::Backspace:
        model.backspace();
        break;
    case Kind::DeleteForward:
        model.deleteForward();
        break;
    case Kind::Move:
        if (command.move == EditorModel::Move::PageUp ||
            command.move == EditorModel::Move::PageDown) {
            const auto page = static_cast<int64_t>(rowsInView());
            scrollBy(command.move == EditorModel::Move::PageUp ? -page : page);
        }
        model.move(command.move, command.extend, rowsInView());
        break;
    case Kind::Undo:
        model.undo();
        break;
    case Kind::Redo:
        model.redo();
        break;
    case Kind::Cut:
        cut();
        break;
    case Kind::Copy:
        copy();
        break;
    case Kind::Paste:
        paste();
        break;
    case Kind::SelectAll:
        model.selectAll();
        break;
    }
    event->accept();
    changed();
}

void EditorView::cut() {
    if (!model.hasSelection()) return;
    QApplication::clipboard()->setText(cp1252ToUnicode(model.cut()));
    changed();
}

void EditorView::copy() const {
    if (model.hasSelection()) QApplication::clipboard()->setText(cp1252ToUnicode(model.copy()));
}

void EditorView::paste() {
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) return;
    model.insert(editorBytes(text));
    changed();
}

void EditorView::inputMethodEvent(QInputMethodEvent* event) {
    // Only the commit changes the text; the composition stays in the input
    // method's own window, placed at the caret.
    if (!event->commitString().isEmpty()) {
        model.insert(editorBytes(event->commitString()));
        changed();
    }
    event->accept();
}

QVariant EditorView::inputMethodQuery(Qt::InputMethodQuery query) const {
    const std::string& text = model.text();
    const size_t caret = model.caret();
    const size_t breakBefore = caret > 0 ? text.rfind('\n', caret - 1) : std::string::npos;
    const size_t lineStart = breakBefore == std::string::npos ? 0 : breakBefore + 1;
    const size_t lineEnd = std::min(text.find('\n', caret), text.size());
    const auto inLine = [&](size_t position) {
        return static_cast<int>(std::clamp(position, lineStart, lineEnd) - lineStart);
    };
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return caretRect();
    case Qt::ImFont:
        return font();
    case Qt::ImHints:
        return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImSurroundingText:
        // Windows-1252 has one UTF-16 unit per byte, so offsets carry over.
        return cp1252ToUnicode(std::string_view(text).substr(lineStart, lineEnd - lineStart));
    case Qt::ImCursorPosition:
        return inLine(caret);
    case Qt::ImAnchorPosition:
        return inLine(model.anchor());
    case Qt::ImCurrentSelection:
        return cp1252ToUnicode(model.selectedText());
    default:
        return QFrame::inputMethodQuery(query);
    }
}
