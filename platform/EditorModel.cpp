/*
 * Applies edits to the editor's byte buffer while keeping its row layout, undo history, selection
 * and change counter in step. Editing commands work out a range, a replacement and the selection
 * to leave, and hand them to edit(), which folds them into the last undo step or records a new
 * one. Those edits, undo and redo all change the text through replace(), which tells the layout;
 * load() bypasses it and resets the layout instead. Row queries ask the layout, which reads the
 * same buffer.
 */
#include "platform/EditorModel.h"

#include "platform/Sanitize.h"

#include <algorithm>

EditorModel::EditorModel(const GlyphAdvances& advances, int wrapWidthPixels, size_t undoBudgetBytes)
    : rows(bytes, advances, wrapWidthPixels), history(undoBudgetBytes) {}

void EditorModel::load(std::string_view text) {
    history.clear(); // first, so the memory it frees can take the new text
    bytes.assign(text);
    normalizeLineBreaksInPlace(bytes);
    rows.reset();
    lastMerge = Merge::None;
    stickyX.reset();
    // Set after the line breaks are normalised, since CR LF shrinks from two bytes to one.
    selection = {bytes.size(), bytes.size()};
    ++changes;
}

void EditorModel::replaceAll(std::string_view text) {
    const std::string clean = normalizeLineBreaks(text);
    edit(0, bytes.size(), clean, {clean.size(), clean.size()}, Merge::None);
}

size_t EditorModel::rowStart(size_t row) const {
    return rows.exists(row) ? rows.start(row) : bytes.size();
}

size_t EditorModel::rowLength(size_t row) const {
    return rows.exists(row) ? rows.end(row) - rows.start(row) : 0;
}

std::string_view EditorModel::row(size_t row) const {
    // An empty view at the end of the text, in agreement with rowStart().
    if (!rows.exists(row)) return std::string_view(bytes).substr(bytes.size());
    const size_t start = rows.start(row);
    return std::string_view(bytes).substr(start, rows.end(row) - start);
}

int64_t EditorModel::xOf(size_t position) const {
    position = clamp(position);
    int64_t x = 0;
    // The sum starts at the row's first byte, so x begins again at 0 on a wrapped row, and the
    // glyph at `position` is left out.
    for (size_t at = rows.start(rows.rowOf(position)); at < position; ++at)
        x += rows.advance(static_cast<unsigned char>(bytes[at]));
    return x;
}

size_t EditorModel::positionAt(size_t row, int64_t x) const {
    if (!rows.exists(row)) row = rows.count() - 1;
    // Far enough for any row, and 2 * x cannot overflow.
    x = std::clamp(x, int64_t(-1), INT64_MAX / 4);
    // For a first glyph 10 wide, x = 4 gives 8 < 10 and stops before it, while x = 5 gives 10 and
    // goes past it. Doubling both sides avoids halving an odd width.
    const size_t end = rows.end(row);
    size_t position = rows.start(row);
    for (int64_t left = 0; position < end; ++position) {
        const int glyph = rows.advance(static_cast<unsigned char>(bytes[position]));
        if (2 * x < 2 * left + glyph) break; // the glyph's left half
        left += glyph;
    }
    return std::min(position, lastCaretOnRow(row));
}

// If the next row of a wrapped line starts at 10, the answer is 9.
size_t EditorModel::lastCaretOnRow(size_t row) const {
    if (rows.endsLine(row)) return rows.end(row);
    // A caret at the wrap point would show on the next row.
    return rows.start(row + 1) - 1;
}

size_t EditorModel::lineCount() const {
    // A final empty row (text ending in a line break, or no text) is no line.
    const size_t count = rows.count();
    // "a\n" has rows starting at 0 and 2, and 2 is its size, so it counts as one line; empty text
    // counts as none.
    return rows.start(count - 1) == bytes.size() ? count - 1 : count;
}

void EditorModel::deleteLeadingRows(size_t count) {
    const size_t end = rowStart(count);
    // Nothing to remove, so no empty undo step is recorded.
    if (end == 0) return;
    // Keeps the selection on the same bytes: with 6 bytes removed, a caret at 9 goes to 3 and one
    // at 4 goes to 0.
    const auto moved = [end](size_t position) { return position < end ? 0 : position - end; };
    edit(0, end, {}, {moved(selection.anchor), moved(selection.caret)}, Merge::None);
}

size_t EditorModel::selectionStart() const {
    return std::min(selection.anchor, selection.caret);
}

size_t EditorModel::selectionEnd() const {
    return std::max(selection.anchor, selection.caret);
}

std::string_view EditorModel::selectedText() const {
    return std::string_view(bytes).substr(selectionStart(), selectionEnd() - selectionStart());
}

void EditorModel::type(std::string_view text) {
    const std::string clean = normalizeLineBreaks(text);
    // Empty input returns before the edit, so it does not delete the selection.
    if (clean.empty()) return;
    const size_t start = selectionStart();
    const size_t end = start + clean.size();
    // Merge::None also ends up in lastMerge, so what is typed after the break starts a new step
    // too.
    const bool breaksLine = clean.find('\n') != std::string::npos;
    edit(start, selectionEnd() - start, clean, {end, end},
         breaksLine ? Merge::None : Merge::Typing);
}

void EditorModel::insert(std::string_view text) {
    const std::string clean = normalizeLineBreaks(text);
    if (clean.empty()) return;
    const size_t start = selectionStart();
    const size_t end = start + clean.size();
    edit(start, selectionEnd() - start, clean, {end, end}, Merge::None);
}

void EditorModel::backspace() {
    if (hasSelection()) return deleteSelection();
    const size_t at = selection.caret;
    if (at == 0) return;
    edit(at - 1, 1, {}, {at - 1, at - 1}, Merge::Backspace);
}

void EditorModel::deleteForward() {
    if (hasSelection()) return deleteSelection();
    const size_t at = selection.caret;
    if (at == bytes.size()) return;
    edit(at, 1, {}, {at, at}, Merge::DeleteForward);
}

void EditorModel::deleteSelection() {
    if (!hasSelection()) return;
    const size_t start = selectionStart();
    edit(start, selectionEnd() - start, {}, {start, start}, Merge::None);
}

std::string EditorModel::cut() {
    // Copied first, because the deletion removes the selected bytes and collapses the selection.
    std::string taken = copy();
    deleteSelection();
    return taken;
}

void EditorModel::dropAt(size_t position, std::string_view text) {
    const std::string clean = normalizeLineBreaks(text);
    if (clean.empty()) return;
    position = clamp(position);
    const size_t end = position + clean.size();
    edit(position, 0, clean, {end, end}, Merge::None);
}

void EditorModel::undo() {
    // Ends the current run even when there is nothing to undo, so later typing cannot join an
    // older step.
    lastMerge = Merge::None;
    stickyX.reset();
    const EditStep* step = history.undo();
    if (!step) return;
    // The step's inserted bytes are what now stands at its position. The selection follows the
    // text because setSelection() clamps to the current size.
    replace(step->position, step->inserted.size(), step->removed);
    setSelection(step->before);
}

void EditorModel::redo() {
    lastMerge = Merge::None;
    stickyX.reset();
    const EditStep* step = history.redo();
    if (!step) return;
    replace(step->position, step->removed.size(), step->inserted);
    setSelection(step->after);
}

void EditorModel::replace(size_t position, size_t removedLength, std::string_view inserted,
                          std::string* removed) {
    rows.aboutToEdit(position);
    // A removed length equal to the size means that `position` is 0.
    if (removed && removedLength == bytes.size()) {
        // All of it, as a parse or opening a file takes it: the buffer itself
        // goes into the history.
        *removed = std::move(bytes);
        // `inserted` must not point into `bytes`, whose contents have just been moved away.
        bytes.assign(inserted);
    } else {
        if (removed) removed->assign(bytes, position, removedLength);
        bytes.replace(position, removedLength, inserted);
    }
    rows.edited(position, removedLength, inserted.size());
    ++changes;
}

void EditorModel::edit(size_t position, size_t removedLength, std::string_view inserted,
                       Selection after, Merge merge) {
    stickyX.reset();
    if (merge != Merge::None && merge == lastMerge &&
        mergeInto(position, removedLength, inserted, after, merge))
        return;
    // `selection` is still the one from before the edit, which undo restores; replace() fills in
    // the removed bytes next.
    EditStep step{position, {}, std::string(inserted), selection, after};
    replace(position, removedLength, inserted, &step.removed);
    history.push(std::move(step));
    setSelection(after);
    lastMerge = merge;
}

// Each refusal comes before the step or the text is touched, so edit() can still record the change
// as a new step.
bool EditorModel::mergeInto(size_t position, size_t removedLength, std::string_view inserted,
                            Selection after, Merge merge) {
    EditStep* step = history.last();
    if (!step) return false;
    const size_t costBefore = EditorUndo::cost(*step);
    switch (merge) {
    case Merge::Typing:
        // A step at 5 that inserted "ab" accepts more text only at 7. Typing over a selection
        // removes bytes and so starts a step, which later typing may join.
        if (removedLength != 0 || step->position + step->inserted.size() != position) return false;
        step->inserted += inserted;
        break;
    case Merge::Backspace:
        // The new gap must end where the last one began: after a removal at 8, one byte removed at
        // 7 fits, as 7 + 1 is 8.
        if (!inserted.empty() || !step->inserted.empty() ||
            step->position != position + removedLength)
            return false;
        // From the second backspace on, the removed bytes are held last to first, so each further
        // one is appended instead of shifting the whole string.
        if (!step->removedBackwards) {
            std::reverse(step->removed.begin(), step->removed.end());
            step->removedBackwards = true;
        }
        // Reads the range backwards: with 10 bytes, position 6 and length 1, it starts 3 from the
        // end, at byte 6.
        step->removed.append(bytes.rbegin() +
                                 static_cast<ptrdiff_t>(bytes.size() - position - removedLength),
                             bytes.rbegin() + static_cast<ptrdiff_t>(bytes.size() - position));
        step->position = position;
        break;
    case Merge::DeleteForward:
        // Forward deletes leave the caret in place, so a continued run has the same position and
        // its bytes append in text order.
        if (!inserted.empty() || !step->inserted.empty() || step->position != position)
            return false;
        step->removed.append(bytes, position, removedLength);
        break;
    case Merge::None:
        return false;
    }
    // The step's `before` stays untouched, so undo goes back to where the whole run began.
    step->after = after;
    // The removed bytes are not asked for here: the switch saved them while they were still in the
    // buffer.
    replace(position, removedLength, inserted);
    setSelection(after);
    history.grew(EditorUndo::cost(*step) - costBefore);
    return true;
}

void EditorModel::setSelection(Selection next) {
    next = {clamp(next.anchor), clamp(next.caret)};
    // An unchanged selection does not count as a change, so a move that goes nowhere causes no
    // redraw.
    if (next == selection) return;
    selection = next;
    ++changes;
}
