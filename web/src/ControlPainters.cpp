/*
 * Paints the two controls in layers, later ones covering earlier ones, so the order of the calls
 * decides which edge wins where they meet. Both share a shaded face whose greys change while
 * pressed. The tempo bar takes its layout from TempoBarGeometry, which also answers which part
 * lies under a point, so picture and mouse agree.
 */
#include "ControlPainters.h"

#include "Palette.h"
#include "Pixels.h"

#include "platform/Controls.h"
#include "platform/Glyphs.h"

#include <array>

namespace controlPainters {

namespace {

using Part = TempoBarGeometry::Part;

// Rows y1..y2-1 shaded from the top grey to the bottom one.
void face(Bitmap& target, int x1, int y1, int x2, int y2, bool down) {
    const int top = down ? palette::pressedTop : palette::faceTop;
    const int bottom = down ? palette::pressedBottom : palette::faceBottom;
    const int rows = y2 - y1;
    for (int y = y1; y < y2; ++y) {
        // Integer steps from top to bottom: 16 rows of an unpressed face run 253, 252 and so on to
        // 238. A single row takes the top grey, which avoids dividing by zero.
        const int level = rows > 1 ? top + (bottom - top) * (y - y1) / (rows - 1) : top;
        fillBox(target, x1, y, x2, y + 1, palette::grey(uint8_t(level)));
    }
}

// A small solid triangle pointing left or right, its tip at (tipX, cy).
void arrow(Bitmap& target, int tipX, int cy, bool left) {
    constexpr int half = 3;
    // Columns grow away from the tip, 1, 3, 5 and 7 pixels tall.
    for (int i = 0; i <= half; ++i) {
        const int x = left ? tipX + i : tipX - i;
        fillBox(target, x, cy - i, x + 1, cy + i + 1, palette::arrow);
    }
}

} // namespace

void button(Bitmap& target, std::string_view caption, bool down, bool focused) {
    const int w = target.width(), h = target.height();
    face(target, 1, 1, w - 1, h - 1, down);
    pixels::frame(target, 0, 0, w, h, palette::buttonOutline);
    fillBox(target, 1, h - 1, w - 1, h, palette::buttonBottom);
    // Rounded corners: the outer pixel shows what lies beneath.
    for (const auto [x, y, dx, dy] :
         {std::array{0, 0, 1, 1}, std::array{w - 1, 0, -1, 1}, std::array{0, h - 1, 1, -1},
          std::array{w - 1, h - 1, -1, -1}}) {
        // dx and dy point inwards: for the top right corner (w - 1, 0) the inner pixel is (w - 2,
        // 1).
        fillBox(target, x, y, x + 1, y + 1, palette::clear);
        fillBox(target, x + dx, y + dy, x + dx + 1, y + dy + 1, palette::buttonCorner);
    }
    // Drawn after the corners, because this frame runs through their inner pixels and replaces
    // them.
    if (focused) pixels::frame(target, 1, 1, w - 1, h - 1, palette::focus);
    const int shift = down ? 1 : 0;
    // Centred, and moved one pixel right and down while pressed: a 31-pixel caption on a 75-pixel
    // button starts at 22, or at 23 when down. A caption wider than the button gets a negative
    // start and is clipped.
    const int left = (w - static_cast<int>(glyphs::textWidth(caption))) / 2 + shift;
    const int top = (h - glyphs::lineHeight) / 2 + shift;
    pixels::text(target, left, top, caption, palette::text);
}

void tempoBar(Bitmap& target, const TScrollBar& bar, Part pressed, bool focused) {
    const TempoBarGeometry geometry(bar);
    const int w = target.width(), h = target.height();
    const int lessEnd = geometry.troughLeft(), moreStart = geometry.troughRight();
    fillBox(target, 0, 0, w, h, palette::trough);

    // With a 14-pixel arrow the face fills columns 0 to 12 and the border column 13, so the trough
    // starts at 14. Paging parts get no pressed look.
    face(target, 0, 0, lessEnd - 1, h, pressed == Part::LessArrow);
    fillBox(target, lessEnd - 1, 0, lessEnd, h, palette::partBorder);
    arrow(target, lessEnd / 2 - 2, h / 2, true);
    face(target, moreStart + 1, 0, w, h, pressed == Part::MoreArrow);
    fillBox(target, moreStart, 0, moreStart + 1, h, palette::partBorder);
    arrow(target, moreStart + (w - moreStart) / 2 + 2, h / 2, false);

    const int thumb = geometry.thumbLeft(), thumbEnd = thumb + TempoBarGeometry::thumbLength;
    face(target, thumb + 1, 1, thumbEnd - 1, h, pressed == Part::Thumb);
    // The frame is one row taller than the bar, so its bottom edge falls outside and is clipped;
    // the thumb's face runs down to the last row.
    pixels::frame(target, thumb, 0, thumbEnd, h + 1, palette::partBorder);
    if (focused) pixels::frame(target, thumb + 2, 2, thumbEnd - 2, h - 2, palette::focus);
    // Last, so that the top line also covers the arrows and the thumb.
    fillBox(target, 0, 0, w, 1, palette::barTop);
}

} // namespace controlPainters
