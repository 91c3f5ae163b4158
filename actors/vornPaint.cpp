#include "actors/vornUnit.h"

#include "platform/Canvas.h"
#include "platform/ImageList.h"

void Tbob::paint(TCanvas& canvas, const TImageList& sprites) const {
    // The frame on its white tile, which hides whatever lay beneath.
    canvas.Draw(x, y, sprites.Tile(pict));
    if (text.empty()) return;

    // 64-bit so that a bubble near the 32-bit limits stays defined.
    const int64_t left = x, top = y;
    constexpr uint32_t black = 0xFF000000, white = 0xFFFFFFFF;
    canvas.Ellipse(left - 6, top - 21, left + 5, top - 6);
    canvas.Ellipse(left + 53, top - 21, left + 64, top - 6);
    canvas.Rectangle(left, top - 21, left + 58, top - 6);
    if (bubble == 0) canvas.Rectangle(left + 7, top - 8, left + 10, top);
    canvas.setPenColor(white);
    canvas.Rectangle(left, top - 20, left + 58, top - 7);
    canvas.setPenColor(black);
    canvas.TextOut(left, top - 20, text);
    if (bubble == 1) {
        canvas.Ellipse(left, top - 8, left + 8, top);
        canvas.Ellipse(left + 4, top - 5, left + 10, top + 1);
    }
}
