#pragma once

#include "platform/PixelRun.h"

#include <cstdint>
#include <span>
#include <string_view>

// The surface's font: "MS Sans Serif" at its 13-pixel strike, one glyph for
// each Windows-1252 byte, pure ink without antialiasing and without kerning,
// so a line is its glyphs side by side. The data is generated from the font
// (platform/GlyphData.cpp); shells draw the editor's and the button's text
// from it too.
//
// Bytes 0x00-0x1F, tab and line breaks included, have no glyph in the font:
// each draws the font's missing-glyph box (a font without one would give an
// empty cell as wide as a space), all 32 with the same advance.

namespace glyphs {

// The line cell's height and the baseline's row in it.
constexpr int lineHeight = 13;
constexpr int ascent = 11;

// How far the ink of any glyph reaches past its cell (advance x lineHeight):
// columns left of 0 and right of the advance, rows above 0 and below the cell.
struct Reach {
    int left, top, right, bottom;
};

// Generated data (platform/GlyphData.cpp): each byte's advance and where its
// ink lies in `runs`. The 32 bytes without a glyph share one run list.
struct Glyph {
    uint16_t firstRun;
    uint8_t runCount;
    uint8_t advance;
};
extern const Glyph table[256];
extern const PixelRun runs[];
extern const Reach reach;

inline int advance(unsigned char byte) {
    return table[byte].advance;
}

// The glyph's ink, in runs relative to its cell's top-left corner.
inline std::span<const PixelRun> ink(unsigned char byte) {
    return {runs + table[byte].firstRun, table[byte].runCount};
}

// The sum of the advances.
inline int64_t textWidth(std::string_view text) {
    int64_t width = 0;
    for (char c : text)
        width += advance(static_cast<unsigned char>(c));
    return width;
}

} // namespace glyphs
