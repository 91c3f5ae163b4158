#pragma once

#include "platform/Controls.h"
#include "platform/EditorModel.h"

// The script editor: word wrap on at the editor's text width, so its lines
// are its displayed rows. Its text is Windows-1252 bytes; what it shows is
// what the actors get.
class TMemo : public TControl, public EditorModel {
  public:
    // The pixels a row may fill: the editor's 65 less its 1-pixel border
    // and a 2-pixel margin on each side.
    static constexpr int textWidth = 59;
    // Each byte's advance in the stage's font: the editor's rows use it.
    static GlyphAdvances stageAdvances();
    static constexpr int border = 1;
    static constexpr int margin = 2;

    TMemo();
};
