/*
 * Shows the model in a framed widget and passes keys, clipboard and input-method text on to it.
 * Edits go to the model first and then through changed(), which brings the caret into view,
 * restarts its blinking and asks for a repaint. Painting, hit testing and caret placement all
 * measure from the shared topRow, so it has to be settled before any of them is used. Coordinates
 * handed to editorPainter are relative to the contents rectangle, and those returned to callers
 * are the widget's.
 */
#include "desktop/EditorView.h"

#include "desktop/EditorAccessible.h"
#include "desktop/EditorKeys.h"
#include "desktop/QtBitmap.h"
#include "desktop/QtText.h"
#include "platform/Glyphs.h"
#include "platform/Memo.h"
#include "platform/Sanitize.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

// What the editor can hold of any text it is given.
std::string editorBytes(const QString& text) {
    // Going through UTF-32 makes a character beyond the basic plane one code point, not two
    // surrogates.
    return sanitizeToCp1252(text.toStdU32String());
}

int toInt(int64_t value) {
    // Clamped before narrowing, so a far-off coordinate stays far off instead of wrapping, and
    // adding the frame's offset can't overflow an int.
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
    // A static local runs its initialiser once, so the factory is installed once however many
    // views are built.
    static const bool accessible = [] {
        QAccessible::installFactory(&EditorAccessible::create);
        return true;
    }();
    (void)accessible;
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
    // The upper bound is kept at 0 or more because std::clamp needs ordered bounds, even in a view
    // without width. With a width of 300, a caret at 310 is drawn at 299.
    const editorPainter::CaretBox box = editorPainter::caretBox(model, topRow);
    // As painted: spaces hanging past the edge keep the caret at the last column.
    const int64_t x = std::clamp<int64_t>(box.x, 0, std::max(0, contentsRect().width() - 1));
    return QRect(contentsRect().topLeft() + QPoint(toInt(x), toInt(box.y)),
                 QSize(1, glyphs::lineHeight));
}

QRect EditorView::cellRect(size_t position) const {
    const editorPainter::CaretBox box = editorPainter::boxAt(model, topRow, position);
    const std::string& text = model.text();
    // A line break and the end of the text have no glyph to measure, so their cell is one pixel
    // wide, like the caret.
    const bool onRow = position < text.size() && text[position] != '\n';
    const int width = onRow ? glyphs::advance(static_cast<unsigned char>(text[position])) : 1;
    return QRect(contentsRect().topLeft() + QPoint(toInt(box.x), toInt(box.y)),
                 QSize(width, glyphs::lineHeight));
}

void EditorView::scrollToShow(size_t position) {
    // With topRow 5 and 10 rows in view, row 25 gives topRow 16, making it the last row shown.
    // Rows above the view are tested first because row - topRow is unsigned and would wrap.
    const size_t row = model.rowOf(position), inView = rowsInView();
    if (row < topRow)
        topRow = row;
    else if (row - topRow >= inView)
        topRow = row - inView + 1;
    update();
}

void EditorView::refresh() {
    // Filling comes first: changed() then has the last word on topRow, so the caret ends up in
    // view.
    keepRowsBelowFilled();
    changed();
}

void EditorView::keepRowsBelowFilled() {
    // Lays out every row: only for changes from outside and resizes, not on
    // each key.
    const size_t count = model.rowCount(), inView = rowsInView();
    // With 50 rows and 20 in view topRow is at most 30; when all rows fit it becomes 0.
    topRow = std::min(topRow, count > inView ? count - inView : 0);
}

void EditorView::changed() {
    // This must precede updateMicroFocus(), since the input method then asks for caretRect(),
    // which depends on topRow.
    topRow = model.topRowShowingCaret(topRow, rowsInView());
    restartBlink();
    update();
    updateMicroFocus();
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent moved(this, static_cast<int>(model.caret()));
        QAccessible::updateAccessibility(&moved);
    }
}

// Moves the view but not the caret, which may leave the view until the next changed().
void EditorView::scrollBy(int64_t rows) {
    const size_t count = model.rowCount(), inView = rowsInView();
    const size_t lastTop = count > inView ? count - inView : 0;
    const size_t steps = static_cast<size_t>(rows < 0 ? -rows : rows);
    // Both directions are bounded before the arithmetic because topRow is unsigned: from row 2,
    // five rows up stops at 0. Going down, capping steps at lastTop also keeps the sum from
    // overflowing.
    if (rows < 0)
        topRow -= std::min(topRow, steps);
    else
        topRow = std::min(lastTop, topRow + std::min(steps, lastTop));
    update();
    updateMicroFocus();
}

void EditorView::restartBlink() {
    // The caret is lit at once, so it stays visible while keys keep restarting the timer.
    caretOn = true;
    // The flash time covers a whole on-and-off cycle, so each half lasts 500 ms of 1000. Zero or
    // less means no blinking, and the caret then stays lit.
    const int flashMs = QApplication::cursorFlashTime();
    if (hasFocus() && flashMs > 0)
        blink.start(flashMs / 2, this);
    else
        blink.stop();
}

void EditorView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blink.timerId()) {
        caretOn = !caretOn;
        // Only the bar changes: the screen gets a one-pixel column.
        update(caretRect());
    } else if (event->timerId() == dragScroll.timerId()) {
        // The pointer may be still, so its last point is used again; measured against the topRow
        // of the moment, it can reach further text on each tick.
        selectTo(dragPoint);
    } else {
        QFrame::timerEvent(event);
    }
}

void EditorView::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    const QRect area = contentsRect();
    // The bitmap is kept between paints and replaced only when the contents size differs.
    if (client.width() != area.width() || client.height() != area.height())
        client = Bitmap(area.width(), area.height());
    editorPainter::paint(client, model, viewState());
    QPainter painter(this);
    // On a dense screen each pixel covers whole device pixels, unsmoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(area.topLeft(), wrapBitmap(client));
}

void EditorView::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // A taller view shows more of the rows above rather than empty space
    // below the last.
    keepRowsBelowFilled();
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
    // The same mapping as in event(), so a key claimed from the shortcuts there is also handled
    // here.
    const EditorCommand command = editorCommandFor(*event);
    switch (command.kind) {
    case Kind::None:
        // The base class leaves the event ignored, which lets it travel on to the parent; hence
        // the return before accept().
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
        // The view scrolls by a page before the model gets the same row count, so that view and
        // caret travel together rather than the caret running to an edge.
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
    // Without a selection the clipboard keeps what it holds.
    if (!model.hasSelection()) return;
    QApplication::clipboard()->setText(cp1252ToUnicode(model.cut()));
    changed();
}

void EditorView::copy() const {
    if (model.hasSelection()) QApplication::clipboard()->setText(cp1252ToUnicode(model.copy()));
}

void EditorView::paste() {
    const QString text = QApplication::clipboard()->text();
    // A clipboard without text, such as one holding an image, must not reach the model as an empty
    // insertion.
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
    // The caret's line, at most `around` bytes each side: an input method
    // needs the context near the caret, and a query comes with every key.
    constexpr size_t around = 1024;
    const std::string_view text = model.text();
    const size_t caret = model.caret();
    // Taking the smaller of caret and around keeps the unsigned start from wrapping near the
    // beginning. With the caret at 3000, before covers 1976 to 2999; a last break at index 1000 in
    // it puts lineStart at 1976 + 1001 = 2977.
    const std::string_view before =
        text.substr(caret - std::min(caret, around), std::min(caret, around));
    const std::string_view after = text.substr(caret, around);
    const size_t breakBefore = before.rfind('\n');
    const size_t lineStart =
        caret - before.size() + (breakBefore == std::string_view::npos ? 0 : breakBefore + 1);
    // A failed find gives npos, the largest size_t, so the smaller value is then the end of the
    // window.
    const size_t lineEnd = caret + std::min(after.find('\n'), after.size());
    // The anchor can lie on another line or beyond the window, so it is clamped before the
    // unsigned subtraction. For a line from 40 to 60, an anchor at 10 reports 0 and one at 75
    // reports 20.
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
        return cp1252ToUnicode(text.substr(lineStart, lineEnd - lineStart));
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
