#pragma once

// Stands in for the shared editor painter until it is merged: plain rows
// and a caret, no selection. Same calls, so swapping it is one include.
#include "platform/Bitmap.h"

#include <cstddef>
#include <cstdint>

class EditorModel;

struct EditorViewState {
    size_t topRow = 0;
    bool caretVisible = true;
    bool focused = true;
};

namespace editorPainter {
size_t rowsInView(int clientHeight);
void paint(Bitmap& client, const EditorModel& model, const EditorViewState& view);
size_t positionAt(const EditorModel& model, size_t topRow, int64_t x, int64_t y);
} // namespace editorPainter
