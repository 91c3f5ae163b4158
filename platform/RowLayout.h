#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Pixels per Windows-1252 byte in the editor's font.
using GlyphAdvances = std::array<uint8_t, 256>;

// The editor's displayed rows, kept in step with its text edit by edit.
//
// The wrap rule: a line wider than the wrap width breaks after its last run
// of spaces that still starts on the row; those spaces stay on the row and do
// not count towards its width. A word that does not fit the rest of a row
// starts the next one, and is broken inside only when it does not fit a whole
// row (as many bytes as fit, at least one). Only byte 0x20 is a space; no
// other byte is a break opportunity. An empty line is one empty row, so text
// ending in '\n' ends with an empty row.
class RowLayout {
  public:
    static constexpr size_t none = static_cast<size_t>(-1);

    RowLayout(const GlyphAdvances& advances, int wrapWidthPixels);

    // Lays out the whole text afresh.
    void reset(std::string_view text);
    // After text[position, position + removed) was replaced by `inserted`
    // bytes; `text` is the new text. Re-wraps only the rows the edit can reach:
    // from two rows before it to where the rows fall back in step with the old
    // ones, at the latest the end of the edited line.
    void update(std::string_view text, size_t position, size_t removed, size_t inserted);

    // At least 1: an empty text is one empty row.
    size_t count() const { return starts.size(); }
    // `row` must be below count().
    size_t start(size_t row) const { return starts[row]; }
    // The end of the row's bytes, its line break left out.
    size_t end(std::string_view text, size_t row) const;
    // True when the row is the last of its line (followed by a line break or
    // the end of the text), false when the line wraps on to the next row.
    bool endsLine(std::string_view text, size_t row) const;
    // The row holding the byte at `position`; a wrap point belongs to the row
    // it starts. Positions past the end give the last row.
    size_t rowOf(size_t position) const;

    int advance(unsigned char byte) const { return advances[byte]; }

    // The start of the row after the one starting at `rowStart`, or `none`
    // when that row is the text's last. Depends on the bytes from `rowStart`
    // on only.
    size_t nextRowStart(std::string_view text, size_t rowStart) const;

  private:
    GlyphAdvances advances;
    int64_t wrapWidth;
    std::vector<size_t> starts{0};
};
