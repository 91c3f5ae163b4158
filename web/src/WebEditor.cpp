/*
 * Turns commands, pointer gestures, wheel turns and text into calls on a TMemo, and paints that
 * memo into a bitmap of its own. Text arrives as UTF-8 and reaches the model as Windows-1252;
 * copied text goes the other way. The top row, the blink phase and the drag are kept here, while
 * text and selection stay in the model. Edits and caret moves end in changed(), which brings the
 * caret into view; the wheel only scrolls and may leave it out of sight.
 */
#include "WebEditor.h"

#include "platform/Cp1252.h"
#include "platform/Memo.h"
#include "platform/Sanitize.h"

#include <algorithm>

// The memo is held by reference, so it must outlive the editor.
WebEditor::WebEditor(TMemo& model, int width, int height) : model(model), client(width, height) {
    // As the desktop opens: the caret after the last line, in view.
    view.topRow = model.topRowShowingCaret(0, rowsInView());
}

size_t WebEditor::rowsInView() const {
    return editorPainter::rowsInView(client.height());
}

size_t WebEditor::positionAt(int64_t x, int64_t y) const {
    return editorPainter::positionAt(model, view.topRow, x, y);
}

void WebEditor::changed(int64_t now) {
    view.topRow = model.topRowShowingCaret(view.topRow, rowsInView());
    caretSince = now;
}

// Both directions are clamped before the unsigned arithmetic, so the top row cannot wrap below
// zero. With 30 rows and 10 in view the last top is 20: from row 15, ten rows down stop at 20. The
// counter rises even when the view is already at its end.
void WebEditor::scrollBy(int64_t rows) {
    const size_t count = model.rowCount(), inView = rowsInView();
    const size_t lastTop = count > inView ? count - inView : 0;
    const size_t steps = static_cast<size_t>(rows < 0 ? -rows : rows);
    if (rows < 0)
        view.topRow -= std::min(view.topRow, steps);
    else
        view.topRow = std::min(lastTop, view.topRow + std::min(steps, lastTop));
    ++scrolls;
}

void WebEditor::command(Command command, bool extend, int64_t now) {
    using Move = EditorModel::Move;
    const auto move = [&](Move how) { model.move(how, extend, rowsInView()); };
    const auto page = static_cast<int64_t>(rowsInView());
    switch (command) {
    case Command::Left:
        move(Move::Left);
        break;
    case Command::Right:
        move(Move::Right);
        break;
    case Command::WordLeft:
        move(Move::WordLeft);
        break;
    case Command::WordRight:
        move(Move::WordRight);
        break;
    case Command::Up:
        move(Move::Up);
        break;
    case Command::Down:
        move(Move::Down);
        break;
    case Command::RowStart:
        move(Move::RowStart);
        break;
    case Command::RowEnd:
        move(Move::RowEnd);
        break;
    // The view turns a page with the caret, as on the desktop.
    case Command::PageUp:
        // changed() then starts from the row already paged to, instead of scrolling just far
        // enough for the caret.
        scrollBy(-page);
        move(Move::PageUp);
        break;
    case Command::PageDown:
        scrollBy(page);
        move(Move::PageDown);
        break;
    case Command::TextStart:
        move(Move::TextStart);
        break;
    case Command::TextEnd:
        move(Move::TextEnd);
        break;
    case Command::Backspace:
        model.backspace();
        break;
    case Command::Delete:
        model.deleteForward();
        break;
    case Command::Enter:
        model.insertLineBreak();
        break;
    case Command::SelectAll:
        model.selectAll();
        break;
    case Command::Undo:
        model.undo();
        break;
    case Command::Redo:
        model.redo();
        break;
    }
    changed(now);
}

void WebEditor::type(std::string_view utf8, int64_t now) {
    model.type(sanitizeUtf8ToCp1252(utf8));
    changed(now);
}

void WebEditor::insert(std::string_view utf8, int64_t now) {
    model.insert(sanitizeUtf8ToCp1252(utf8));
    changed(now);
}

std::string WebEditor::copy() const {
    return cp1252ToUtf8(model.copy());
}

std::string WebEditor::cut(int64_t now) {
    // With nothing selected, neither the view nor the blink is touched.
    if (!model.hasSelection()) return {};
    const std::string text = cp1252ToUtf8(model.cut());
    changed(now);
    return text;
}

void WebEditor::press(int64_t x, int64_t y, bool extend, int clickCount, int64_t now) {
    const size_t position = positionAt(x, y);
    using Unit = EditorSelecting::Unit;
    selecting.press(model,
                    clickCount >= 3   ? Unit::Line
                    : clickCount == 2 ? Unit::Word
                                      : Unit::Byte,
                    position, extend);
    dragging = true;
    dragX = x, dragY = y;
    nextDragScroll = now + dragScrollMs;
    changed(now);
}

// positionAt() reads the top row and changed() may then move it, so one resting point outside the
// rows can reach further text at each call. holdDrag() scrolls by this.
void WebEditor::selectTo(int64_t x, int64_t y, int64_t now) {
    selecting.dragTo(model, positionAt(x, y));
    changed(now);
}

void WebEditor::drag(int64_t x, int64_t y, int64_t now) {
    if (!dragging) return;
    dragX = x, dragY = y;
    selectTo(x, y, now);
}

void WebEditor::drop(int64_t x, int64_t y, std::string_view utf8, int64_t now) {
    model.dropAt(positionAt(x, y), sanitizeUtf8ToCp1252(utf8));
    changed(now);
}

editorPainter::CaretBox WebEditor::caretBox() const {
    return editorPainter::caretBox(model, view.topRow);
}

// Catches up on the steps due: with the next at 1050 and now at 1160, it selects for 1050, 1100
// and 1150 and leaves 1200. After 100 steps the rest of the backlog is dropped.
void WebEditor::holdDrag(int64_t now) {
    if (!dragging || (dragY >= 0 && dragY < client.height())) return;
    for (int steps = 0; now >= nextDragScroll && steps < 100; ++steps) {
        nextDragScroll += dragScrollMs;
        selectTo(dragX, dragY, now);
    }
    if (now >= nextDragScroll) nextDragScroll = now + dragScrollMs;
}

// Fine turns add up: three of 50 make 150, which is one notch, and 30 stay for later. Division
// rounds towards zero, so downward turns keep a negative rest in the same way.
void WebEditor::wheel(int eighths) {
    constexpr int notch = 120;
    wheelEighths += eighths;
    const int notches = wheelEighths / notch;
    wheelEighths -= notches * notch;
    if (notches != 0) scrollBy(-int64_t(notches) * wheelRowsPerNotch);
}

void WebEditor::setFocused(bool on, int64_t now) {
    focused = on;
    caretSince = now;
    if (!on) dragging = false;
}

bool WebEditor::caretShown(int64_t now) const {
    // Shown for the first 500 ms after caretSince, hidden for the next 500, and so on.
    return focused && (now - caretSince) / caretBlinkMs % 2 == 0;
}

const Bitmap& WebEditor::paint(int64_t now) {
    // Focus and blink go into a copy, so the kept view holds only what scrolling needs.
    EditorViewState shown = view;
    shown.focused = focused;
    shown.caretVisible = caretShown(now);
    editorPainter::paint(client, model, shown);
    return client;
}
