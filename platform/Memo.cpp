/*
 * Sets up the editor's model to wrap rows by the stage glyphs' advances, one for each byte value.
 */
#include "platform/Memo.h"

#include "platform/Glyphs.h"

GlyphAdvances TMemo::stageAdvances() {
    GlyphAdvances advances{};
    for (int byte = 0; byte < 256; ++byte)
        advances[static_cast<size_t>(byte)] =
            static_cast<uint8_t>(glyphs::advance(static_cast<unsigned char>(byte)));
    return advances;
}

TMemo::TMemo() : EditorModel(stageAdvances(), textWidth) {}
