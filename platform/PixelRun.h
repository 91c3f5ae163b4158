#pragma once

#include <cstdint>

// A horizontal run of pixels, relative to the top-left corner of a shape's
// cell: the glyph data and the ellipse data are lists of these.
struct PixelRun {
    int8_t dx;
    int8_t dy;
    uint8_t length;
};
