#pragma once

#include "platform/Bitmap.h"

#include <cstddef>
#include <cstdint>

class EditorModel;

// What a shell shows of the editor besides its model.
struct EditorViewState {
    size_t topRow = 0;
    // The blink phase; the caret shows only while the editor has the focus.
    bool caretVisible = true;
    bool focused = true;
};

// Draws the editor's client area (inside its border) from the model alone,
// with the stage's glyphs, so every shell shows the same pixels and what is
// shown is what the dispatcher reads. The model must lay its rows out with
// the glyphs' advances, as TMemo does.
namespace editorPainter {

// The selection in Fusion's highlight (the same whether focused or not),
// the rest black on white.
constexpr uint32_t background = 0xFFFFFFFF;
constexpr uint32_t text = 0xFF000000;
constexpr uint32_t highlight = 0xFF308CC6;
constexpr uint32_t highlightedText = 0xFFFFFFFF;
constexpr uint32_t caret = 0xFF000000;

// Rows start `TMemo::margin` pixels in from the left and top.
int64_t rowTop(size_t rowInView);
// Rows wholly inside a client area this high (at least 1): what Page Up and
// Down move by and what keeps the caret in view.
size_t rowsInView(int clientHeight);

// The client area: a background, the rows from `view.topRow` that reach into
// it, the selection and the caret.
void paint(Bitmap& client, const EditorModel& model, const EditorViewState& view);

// The text position under a point of the client area; points above, below or
// beside the rows go to the nearest row and its nearest position.
size_t positionAt(const EditorModel& model, size_t topRow, int64_t x, int64_t y);

// Where the caret's bar goes (whether in view or not): its column and the
// top of its row in client coordinates; it is `glyphs::lineHeight` high.
struct CaretBox {
    int64_t x, y;
};
CaretBox caretBox(const EditorModel& model, size_t topRow);
// The same for a caret at `position`: where the cell of its byte starts.
CaretBox boxAt(const EditorModel& model, size_t topRow, size_t position);

} // namespace editorPainter
