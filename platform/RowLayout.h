#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Pixels per Windows-1252 byte in the editor's font.
using GlyphAdvances = std::array<uint8_t, 256>;

// The editor's displayed rows, kept in step with its text edit by edit.
//
// The wrap rule: a line wider than the wrap width breaks after its last run
// of spaces that still starts on the row; those spaces stay on the row and do
// not count towards its width. A word that does not fit the rest of a row
// starts the next one, and is broken inside only when it does not fit a whole
// row (as many bytes as fit; a row's first byte always fits). Only byte 0x20
// is a space; no other byte is a break opportunity. An empty line is one empty
// row, so text ending in '\n' ends with an empty row.
//
// An edit re-wraps from two rows before it until the rows fall back in step
// with the old ones. Inside one very long line that can take the rest of the
// line, so after `eagerRows` rows past the edit the rest is left to be laid
// out when a query reaches it; work near the edit never pays for it.
class RowLayout {
  public:
    static constexpr size_t none = static_cast<size_t>(-1);
    static constexpr size_t defaultEagerRows = 256;

    // Reads `text` whenever it lays rows out; the owner keeps it alive.
    RowLayout(const std::string& text, const GlyphAdvances& advances, int wrapWidthPixels,
              size_t eagerRows = defaultEagerRows);
    RowLayout(const RowLayout&) = delete;
    RowLayout& operator=(const RowLayout&) = delete;

    // Lays out the whole text afresh.
    void reset();
    // An edit of text[position, position + removed) to `inserted` bytes: call
    // aboutToEdit() before changing the text and edited() after.
    void aboutToEdit(size_t position);
    void edited(size_t position, size_t removed, size_t inserted);

    // At least 1: an empty text is one empty row. Lays out all rows.
    size_t count() const {
        settle();
        return starts.size();
    }
    // Lays out no further than `row`.
    bool exists(size_t row) const {
        return (row <= unsettled && row < starts.size()) || row < count();
    }
    // `row` must exist.
    size_t start(size_t row) const {
        if (row > unsettled) settle();
        return starts[row];
    }
    // The end of the row's bytes, its line break left out.
    size_t end(size_t row) const {
        if (!exists(row + 1)) return text.size();
        const size_t next = start(row + 1);
        return text[next - 1] == '\n' ? next - 1 : next;
    }
    // True when the row is the last of its line (followed by a line break or
    // the end of the text), false when the line wraps on to the next row.
    bool endsLine(size_t row) const { return !exists(row + 1) || text[start(row + 1) - 1] == '\n'; }
    // The row holding the byte at `position`; a wrap point belongs to the row
    // it starts. Positions past the end give the last row.
    size_t rowOf(size_t position) const;

    int advance(unsigned char byte) const { return advances[byte]; }

    // The start of the row after the one starting at `rowStart`, or `none`
    // when that row is the text's last. Depends on the bytes from `rowStart`
    // on only.
    size_t nextRowStart(size_t rowStart) const;

  private:
    void settle() const {
        if (unsettled != none) layOutUnsettled();
    }
    void layOutUnsettled() const;
    void relayout(size_t first, size_t position, size_t removed, size_t inserted,
                  bool bounded) const;
    size_t rowAt(size_t position) const;

    const std::string& text;
    GlyphAdvances advances;
    std::array<bool, 256> spaceOrBreak{};
    int64_t wrapWidth;
    size_t eagerRows;
    // Laid out on demand, hence mutable. Rows up to `unsettled` are right;
    // those after it are the old rows moved, right only from where the
    // layout from `unsettled` falls back in step with them. `none` (above
    // every row) when all are right.
    mutable std::vector<size_t> starts{0};
    mutable size_t unsettled = none;
};
