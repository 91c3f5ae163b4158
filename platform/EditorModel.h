#pragma once

#include "platform/EditorUndo.h"
#include "platform/RowLayout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The script editor without a toolkit: Windows-1252 text with '\n' between
// lines, its displayed rows under our own wrap rule (see RowLayout), a caret
// and selection, and undo. A shell turns input into these calls and draws the
// rows; the dispatcher reads and deletes the rows as lines.
//
// Positions are byte offsets 0..size(); any position given is clamped. Bytes
// given are stored as they are but for line breaks: CR LF, CR, VT and FF
// become '\n' (shells sanitise Unicode first, see Sanitize.h).
//
// A caret at a wrap point shows at the start of the row it begins; the caret
// commands keep a caret meant for a wrapped row's end before that row's last
// byte instead.
class EditorModel {
  public:
    static constexpr size_t defaultUndoBudgetBytes = size_t(32) << 20;

    EditorModel(const GlyphAdvances& advances, int wrapWidthPixels,
                size_t undoBudgetBytes = defaultUndoBudgetBytes);
    EditorModel(const EditorModel&) = delete;
    EditorModel& operator=(const EditorModel&) = delete;

    const std::string& text() const { return bytes; }
    size_t size() const { return bytes.size(); }
    // Takes a whole new text with the caret after its end; not undoable, and
    // the history is cleared (the program's own start-up fill).
    void load(std::string_view text);
    // The same as one undoable edit (opening a file).
    void replaceAll(std::string_view text);

    // Displayed rows, a final empty row included (at least one). Counting
    // lays out all rows; the queries of one row lay out only up to it.
    size_t rowCount() const { return rows.count(); }
    // Rows outside 0..rowCount()-1 are empty and start at size().
    size_t rowStart(size_t row) const;
    size_t rowLength(size_t row) const;
    // The row's bytes without its line break; valid until the next change.
    std::string_view row(size_t row) const;
    size_t rowOf(size_t position) const { return rows.rowOf(position); }
    // Pixels from the start of its row to `position`.
    int64_t xOf(size_t position) const;
    // The position nearest to `x` on `row` (clamped to the rows): a hit on
    // the right half of a glyph goes after it.
    size_t positionAt(size_t row, int64_t x) const;

    // The dispatcher's lines: the displayed rows less a final empty one.
    size_t lineCount() const;
    std::string line(size_t index) const { return std::string(row(index)); }
    // Removes the text from the start up to the start of row `count` (all of
    // it when there is no such row), as one undoable edit.
    void deleteLeadingRows(size_t count);

    size_t caret() const { return selection.caret; }
    size_t anchor() const { return selection.anchor; }
    bool hasSelection() const { return selection.anchor != selection.caret; }
    size_t selectionStart() const;
    size_t selectionEnd() const;
    std::string_view selectedText() const;

    enum class Move {
        Left,
        Right,
        // A word is a run of bytes other than space and line break: WordLeft
        // goes to the start of the word before the caret (or the one it is
        // in), WordRight past the end of this word and the spaces and line
        // breaks after it.
        WordLeft,
        WordRight,
        // Up and down by displayed row, keeping the x where vertical moves
        // began.
        Up,
        Down,
        RowStart,
        RowEnd,
        PageUp, // by `pageRows` rows
        PageDown,
        TextStart,
        TextEnd,
    };
    // With `extend` (Shift) the anchor stays; without it a selection is
    // dropped, and Left and Right stop at its start and end.
    void move(Move how, bool extend = false, size_t pageRows = 1);
    // A click (extend false) or a drag or Shift+click (extend true).
    void setCaret(size_t position, bool extend = false);
    void select(size_t anchor, size_t caret);
    void selectAll();
    // A double click: the word at or just before `position`, or the run of
    // spaces there.
    void selectWordAt(size_t position);
    // A triple click: the typed line holding `position` (all of its rows)
    // and its line break.
    void selectLineAt(size_t position);
    // The first row to show so that the caret's row is among `rowsInView`
    // rows from `topRow`, scrolling as little as possible.
    size_t topRowShowingCaret(size_t topRow, size_t rowsInView) const;

    // Typed text replacing the selection. Typing merges into one undo step
    // with the typing just before it, unless the caret moved, another edit
    // came between, or a line break was typed: Enter is a step of its own.
    void type(std::string_view text);
    // Pasted or committed text replacing the selection: one step of its own.
    void insert(std::string_view text);
    // Enter and Shift+Enter alike.
    void insertLineBreak() { insert("\n"); }
    // The selection, or one byte before (after) the caret. Consecutive
    // backspaces merge into one step, as do consecutive forward deletes.
    void backspace();
    void deleteForward();
    void deleteSelection();
    std::string copy() const { return std::string(selectedText()); }
    std::string cut();
    // Dropped text at `position`: the selection is dropped, the text goes in
    // there and the caret after it.
    void dropAt(size_t position, std::string_view text);

    bool canUndo() const { return history.canUndo(); }
    bool canRedo() const { return history.canRedo(); }
    // The text, caret and selection as they were before (after) the step.
    void undo();
    void redo();
    const EditorUndo& undoHistory() const { return history; }

    // Changes with every change of text, caret or selection: the shell
    // redraws when it differs from what it last drew.
    uint64_t revision() const { return changes; }

  private:
    enum class Merge { None, Typing, Backspace, DeleteForward };

    // Keeps what goes in `removed` when given.
    void replace(size_t position, size_t removedLength, std::string_view inserted,
                 std::string* removed = nullptr);
    void edit(size_t position, size_t removedLength, std::string_view inserted, Selection after,
              Merge merge);
    bool mergeInto(size_t position, size_t removedLength, std::string_view inserted,
                   Selection after, Merge merge);
    void setSelection(Selection next);
    void moveCaret(size_t position, bool extend);
    // The last position the caret commands leave on the row (see above).
    size_t lastCaretOnRow(size_t row) const;
    size_t clamp(size_t position) const {
        return position < bytes.size() ? position : bytes.size();
    }

    std::string bytes;
    RowLayout rows; // reads `bytes`, so comes after it
    Selection selection;
    EditorUndo history;
    Merge lastMerge = Merge::None;
    std::optional<int64_t> stickyX;
    uint64_t changes = 0;
};
