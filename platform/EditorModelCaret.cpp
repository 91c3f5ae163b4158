// The editor model's caret and selection commands: keys, clicks and drags.

#include "platform/EditorModel.h"

#include <algorithm>

namespace {

// Tabs and punctuation count as parts of a word.
bool inWord(char byte) {
    return byte != ' ' && byte != '\n';
}

} // namespace

void EditorModel::move(Move how, bool extend, size_t pageRows) {
    // A move ends the typing or deleting run even if the caret stays where it was.
    lastMerge = Merge::None;
    const bool vertical =
        how == Move::Up || how == Move::Down || how == Move::PageUp || how == Move::PageDown;
    if (!vertical) stickyX.reset();
    const size_t from = selection.caret;
    const bool collapse = !extend && hasSelection();
    size_t to = from;
    switch (how) {
    case Move::Left:
        // The comparison counts as 0 or 1, so the caret stops at 0 without wrapping round.
        to = collapse ? selectionStart() : from - (from > 0);
        break;
    case Move::Right:
        to = collapse ? selectionEnd() : from + (from < bytes.size());
        break;
    case Move::WordLeft:
        // In "ab cd " from 6, this skips the space to 5 and the next loop goes back to 3.
        while (to > 0 && !inWord(bytes[to - 1]))
            --to;
        while (to > 0 && inWord(bytes[to - 1]))
            --to;
        break;
    case Move::WordRight:
        while (to < bytes.size() && inWord(bytes[to]))
            ++to;
        while (to < bytes.size() && !inWord(bytes[to]))
            ++to;
        break;
    case Move::Up:
    case Move::Down:
    case Move::PageUp:
    case Move::PageDown: {
        // Kept through a run of vertical moves: starting at x 80 and crossing a row 20 wide, the
        // caret returns to 80 on a longer row.
        if (!stickyX) stickyX = xOf(from);
        const size_t row = rows.rowOf(from);
        // Paging down compares by subtraction, so a huge `pageRows` cannot overflow the sum, and
        // counts all rows only when the target row does not exist.
        size_t target = row;
        if (how == Move::Up)
            target = row > 0 ? row - 1 : row;
        else if (how == Move::Down)
            target = rows.exists(row + 1) ? row + 1 : row;
        else if (how == Move::PageUp)
            target = row - std::min(row, pageRows);
        else if (pageRows < rows.none - row && rows.exists(row + pageRows))
            target = row + pageRows;
        else
            target = rows.count() - 1;
        // Up on the first row and Down on the last stay where they are.
        if (target != row) to = positionAt(target, *stickyX);
        break;
    }
    case Move::RowStart:
        to = rows.start(rows.rowOf(from));
        break;
    case Move::RowEnd:
        to = lastCaretOnRow(rows.rowOf(from));
        break;
    case Move::TextStart:
        to = 0;
        break;
    case Move::TextEnd:
        to = bytes.size();
        break;
    }
    // Without `extend` both ends meet at `to`, so even a move that goes nowhere drops the
    // selection.
    setSelection({extend ? selection.anchor : to, to});
}

void EditorModel::moveCaret(size_t position, bool extend) {
    lastMerge = Merge::None;
    stickyX.reset();
    position = clamp(position);
    setSelection({extend ? selection.anchor : position, position});
}

void EditorModel::setCaret(size_t position, bool extend) {
    moveCaret(position, extend);
}

void EditorModel::select(size_t anchor, size_t caret) {
    lastMerge = Merge::None;
    stickyX.reset();
    setSelection({clamp(anchor), clamp(caret)});
}

void EditorModel::selectAll() {
    select(0, bytes.size());
}

void EditorModel::selectWordAt(size_t position) {
    position = clamp(position);
    // Indexes past the end match nothing, so the loops below need no bounds check there; a line
    // break is neither word nor space.
    const auto at = [&](size_t index, bool word) {
        return index < bytes.size() && (word ? inWord(bytes[index]) : bytes[index] == ' ');
    };
    // Words are tried before spaces, on both sides: in "ab  " position 2 is on a space, but the
    // word just before it is selected.
    for (bool word : {true, false}) {
        size_t begin = at(position, word)                       ? position
                       : position > 0 && at(position - 1, word) ? position - 1
                                                                : bytes.size();
        if (begin == bytes.size()) continue;
        size_t end = begin + 1;
        while (begin > 0 && at(begin - 1, word))
            --begin;
        while (at(end, word))
            ++end;
        select(begin, end);
        return;
    }
    // Reached when neither neighbour is a word byte or space, as on an empty line.
    moveCaret(position, false);
}

void EditorModel::selectLineAt(size_t position) {
    position = clamp(position);
    // Searching from before `position` keeps a click on a line break with the line it ends. At 0
    // there is nothing before, and position - 1 would wrap round.
    const size_t breakBefore = position > 0 ? bytes.rfind('\n', position - 1) : std::string::npos;
    const size_t start = breakBefore == std::string::npos ? 0 : breakBefore + 1;
    const size_t breakAfter = bytes.find('\n', position);
    select(start, breakAfter == std::string::npos ? bytes.size() : breakAfter + 1);
}

size_t EditorModel::topRowShowingCaret(size_t topRow, size_t rowsInView) const {
    const size_t caretRow = rows.rowOf(selection.caret);
    // With no rows in view, the formula below would give the row after the caret's.
    if (caretRow < topRow || rowsInView == 0) return caretRow;
    // With the caret on row 12, top row 5 and 5 rows in view, the new top is 8, showing rows 8 to
    // 12.
    if (caretRow - topRow >= rowsInView) return caretRow - rowsInView + 1;
    return topRow;
}
