/*
 * Draws the visible rows of the editor's text with its caret, and maps a client point back to a
 * text position. The model supplies rows, caret and horizontal distances, while the view state
 * says which row is on top. Painting adds the margin and positionAt subtracts it, so the two must
 * change together.
 */
#include "EditorPlaceholder.h"

#include "platform/EditorModel.h"
#include "platform/Glyphs.h"
#include "platform/Memo.h"

#include <algorithm>

namespace editorPainter {

// Counts whole rows, and at least 1 even when the client is too low for one.
size_t rowsInView(int clientHeight) {
    return static_cast<size_t>(std::max(1, (clientHeight - 2 * TMemo::margin) / glyphs::lineHeight));
}

void paint(Bitmap& client, const EditorModel& model, const EditorViewState& view) {
    client.fill(0xFFFFFFFF);
    // One row more than fits whole, for the one cut off at the bottom. The loop can run past the
    // last line, so the model must accept such row numbers.
    const size_t rows = rowsInView(client.height()) + 1;
    for (size_t i = 0; i < rows; ++i) {
        const std::string_view bytes = model.row(view.topRow + i);
        int64_t penX = TMemo::margin;
        const int64_t top = TMemo::margin + int64_t(i) * glyphs::lineHeight;
        for (char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            for (const PixelRun& run : glyphs::ink(byte)) {
                const int64_t y = top + run.dy;
                // Clipping is done here per pixel, and positions are 64-bit so that a very long
                // row does not overflow the pen.
                if (y < 0 || y >= client.height()) continue;
                for (int64_t x = penX + run.dx; x < penX + run.dx + run.length; ++x)
                    if (x >= 0 && x < client.width()) client.setPixel(int(x), int(y), 0xFF000000);
            }
            penX += glyphs::advance(byte);
        }
    }
    if (!view.focused || !view.caretVisible) return;
    const size_t caretRow = model.rowOf(model.caret());
    // Tested before the subtraction below, which would wrap around for a caret above the view
    // because the rows are unsigned.
    if (caretRow < view.topRow || caretRow >= view.topRow + rows) return;
    const int64_t x = TMemo::margin + model.xOf(model.caret());
    const int64_t top = TMemo::margin + int64_t(caretRow - view.topRow) * glyphs::lineHeight;
    for (int64_t y = top; y < top + glyphs::lineHeight; ++y)
        if (x >= 0 && x < client.width() && y >= 0 && y < client.height())
            client.setPixel(int(x), int(y), 0xFF000000);
}

size_t positionAt(const EditorModel& model, size_t topRow, int64_t x, int64_t y) {
    // Points above the first row count as that row; a negative value would turn into a huge one in
    // the size_t cast.
    const int64_t row = std::max<int64_t>(0, (y - TMemo::margin) / glyphs::lineHeight);
    return model.positionAt(topRow + size_t(row), x - TMemo::margin);
}

} // namespace editorPainter
