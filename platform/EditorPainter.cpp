#include "platform/EditorPainter.h"

#include "platform/EditorModel.h"
#include "platform/Glyphs.h"
#include "platform/Memo.h"

#include <algorithm>

namespace editorPainter {

namespace {

constexpr int64_t lineHeight = glyphs::lineHeight;

void drawGlyph(Bitmap& client, unsigned char byte, int64_t left, int64_t top, uint32_t color) {
    const glyphs::Reach& reach = glyphs::reach;
    const bool inside = left - reach.left >= 0 && top - reach.top >= 0 &&
                        left + glyphs::advance(byte) + reach.right <= client.width() &&
                        top + lineHeight + reach.bottom <= client.height();
    for (const PixelRun& run : glyphs::ink(byte)) {
        const int64_t x = left + run.dx, y = top + run.dy;
        if (inside)
            std::fill_n(client.row(static_cast<int>(y)) + x, run.length, color);
        else
            fillBox(client, x, y, x + run.length, y + 1, color);
    }
}

// One row at `top`: the selected part's cells in the highlight, then the
// glyphs over them, so ink reaching past a cell is never covered.
void paintRow(Bitmap& client, const EditorModel& model, size_t row, int64_t top) {
    const std::string_view bytes = model.row(row);
    const size_t start = model.rowStart(row), end = start + bytes.size();
    const size_t selectedFrom = std::clamp(model.selectionStart(), start, end) - start;
    const size_t selectedTo = std::clamp(model.selectionEnd(), start, end) - start;
    const int64_t rightEdge = client.width() + glyphs::reach.left;

    // The highlight's ends; bytes past the right edge all sit at the edge.
    int64_t penX = TMemo::margin, highlightFrom = penX, highlightTo = penX;
    size_t at = 0;
    for (;; ++at) {
        if (at == selectedFrom) highlightFrom = penX;
        if (at == selectedTo) highlightTo = penX;
        if (at == bytes.size() || penX >= rightEdge) break;
        penX += glyphs::advance(static_cast<unsigned char>(bytes[at]));
    }
    if (at < selectedFrom) highlightFrom = penX;
    if (at < selectedTo) highlightTo = penX;
    // A selected line break shows as a space's width after the row, so a
    // selection across empty lines can be seen.
    const bool breakSelected = end < model.size() && model.text()[end] == '\n' &&
                               model.selectionStart() <= end && end < model.selectionEnd();
    if (breakSelected) {
        highlightTo = penX + glyphs::advance(' ');
    }
    if (highlightTo > highlightFrom)
        fillBox(client, highlightFrom, top, highlightTo, top + lineHeight, highlight);

    penX = TMemo::margin;
    for (size_t i = 0; i < bytes.size() && penX < rightEdge; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const bool selected = i >= selectedFrom && i < selectedTo;
        drawGlyph(client, byte, penX, top, selected ? highlightedText : text);
        penX += glyphs::advance(byte);
    }
}

} // namespace

int64_t rowTop(size_t rowInView) {
    return TMemo::margin + static_cast<int64_t>(rowInView) * lineHeight;
}

size_t rowsInView(int clientHeight) {
    return static_cast<size_t>(
        std::max<int64_t>(1, (clientHeight - 2 * TMemo::margin) / lineHeight));
}

void paint(Bitmap& client, const EditorModel& model, const EditorViewState& view) {
    client.fill(background);
    for (size_t i = 0; rowTop(i) - glyphs::reach.top < client.height(); ++i)
        paintRow(client, model, view.topRow + i, rowTop(i));

    if (!view.focused || !view.caretVisible || client.isNull()) return;
    const CaretBox box = caretBox(model, view.topRow);
    // Spaces hanging past the edge keep the caret at the last column.
    const int64_t x = std::clamp<int64_t>(box.x, 0, client.width() - 1);
    fillBox(client, x, box.y, x + 1, box.y + lineHeight, caret);
}

size_t positionAt(const EditorModel& model, size_t topRow, int64_t x, int64_t y) {
    // Far beyond any row or byte, and the arithmetic below cannot overflow.
    constexpr int64_t far = INT64_MAX / 4;
    x = std::clamp(x, -far, far);
    const int64_t offset = std::clamp(y, -far, far) - TMemo::margin;
    // Rounds down for points above the first row too.
    const int64_t rowsDown = (offset >= 0 ? offset : offset - (lineHeight - 1)) / lineHeight;
    size_t row = topRow;
    if (rowsDown < 0)
        row -= std::min(topRow, static_cast<size_t>(-rowsDown));
    else
        row += std::min(static_cast<size_t>(rowsDown), SIZE_MAX - topRow);
    return model.positionAt(row, x - TMemo::margin);
}

CaretBox caretBox(const EditorModel& model, size_t topRow) {
    return boxAt(model, topRow, model.caret());
}

CaretBox boxAt(const EditorModel& model, size_t topRow, size_t position) {
    const size_t row = model.rowOf(position);
    const int64_t rowsDown =
        row >= topRow ? static_cast<int64_t>(row - topRow) : -static_cast<int64_t>(topRow - row);
    return {TMemo::margin + model.xOf(position), TMemo::margin + rowsDown * lineHeight};
}

} // namespace editorPainter
